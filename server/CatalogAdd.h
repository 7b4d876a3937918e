// CatalogAdd: the operator's command that stocks the store from a text file,
//   folivra-store --add FILE.txt --category ID [--catalog DIR] [--popularity N] [--font FILE]
// The file is converted as the reader's own import converts it (library/, txtconvert): its
// chapters are packed into DIR/shucheng/book/<slug>.zip by tools/common's package writer, with
// the plain cover carrying the title, also kept as DIR/shucheng/cover/<slug>.png, and one book
// entry is added to DIR/catalog.json (written whole under a temporary name, then renamed). The
// slug is "txt-" and the first 12 hex digits of the file's SHA-256. A server reads the
// catalogue when it starts: one that runs serves the book after a restart.
#pragma once
#include <cstdint>
#include <string>

struct CatalogAddRequest {
    std::string file;         // the text file
    std::string category;     // an id of the catalogue's categories
    std::string catalogDir;   // holds catalog.json and shucheng/
    std::string font;         // the cover's font
    int64_t popularity = 0;
};

// False, with nothing changed and a one-line reason in error, when the file cannot be
// converted, the category is unknown, the book is in the catalogue already (the same file, or
// the same title and author), its package would be larger than the reader downloads, or a
// file cannot be written. On success added says what was added.
bool addTextBook(const CatalogAddRequest& request, std::string& added, std::string& error);
