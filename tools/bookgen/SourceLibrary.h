// The texts of the chinese-poetry package, read from its unpacked "dist" directory. Every
// JSON file is turned into a flat list of pieces (a poem, an essay, a chapter of a classic)
// that keep the titles of the containers they stood in (卷, 体, ...), so the book builder can
// cut them into chapters without knowing each file's layout.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace bookgen {

struct SourcePiece {
    std::vector<std::string> path;   // titles of the enclosing containers, outermost first
    std::string group;               // the piece's own section ("国风・周南"), or ""
    std::string title;               // poem or chapter title, or ""
    std::string author;
    std::string source;                    // the work an essay is taken from ("《左傳》")
    std::vector<std::string> paragraphs;   // raw text, one paragraph each
};

struct SourceSet {
    std::vector<SourcePiece> pieces;   // in file order, files in natural name order
    std::string abstract;              // the file's own abstract or description, if any
};

class SourceLibrary {
public:
    explicit SourceLibrary(std::string distDir);

    // Reads every file of the given patterns ("quantangshi/poet.tang.*.json": '*' in the file
    // name only) and the poets' biographies, on up to `threads` threads. False with error()
    // set when a pattern matches nothing or a file cannot be parsed.
    bool load(const std::vector<std::string>& patterns, int threads);

    // The pieces of a loaded pattern; nullptr when it was not loaded.
    const SourceSet* find(const std::string& pattern) const;
    // The biography of a Tang poet or Song ci writer as the package gives it; "" if none.
    std::string biography(const std::string& author) const;

    const std::string& error() const { return error_; }

private:
    std::vector<std::string> expand(const std::string& pattern) const;

    std::string dist_;
    std::map<std::string, SourceSet> sets_;
    std::map<std::string, std::string> biographies_;
    std::string error_;
};

}   // namespace bookgen
