// TxtFolder: what the import's file browser shows of a folder on the computer: its subfolders
// and its text files (".txt" in any letter case), hidden entries (a leading ".") left out,
// folders first, then files, each in natural order ("第2卷" before "第10卷"). Every entry
// keeps its path as the bytes on disk, so a name that is not UTF-8 still opens and imports;
// its name for display has U+FFFD for each byte that is not.
//
// Where the browser starts: the folder it showed last, else the XDG Documents folder, else
// the Downloads folder (both from user-dirs.dirs), else the home folder, else "/"; the first of
// them that can be read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TxtFolderEntry {
    std::string name;   // for display (valid UTF-8)
    std::string path;   // the entry's path on disk
    bool folder = false;
    uint64_t size = 0;   // bytes of a file; 0 for a folder
};

struct TxtFolderListing {
    bool ok = false;
    std::string error;    // !ok: why the folder cannot be shown (ImportErrors), for the toast
    std::string path;     // the folder, absolute and without a trailing "/" (except "/")
    std::string parent;   // its parent; "" for "/"
    std::vector<TxtFolderEntry> entries;
};

class TxtFolder {
public:
    // The folder's entries. Fails (entries empty) when the folder is missing, is no folder, or
    // cannot be listed or entered by this user; entries that vanish or cannot be looked at
    // while it is read are left out.
    static TxtFolderListing read(const std::string& folder);

    // The first readable of: lastUsed, XDG Documents, XDG Downloads, home, "/".
    static std::string startFolder(const std::string& lastUsed);

    // An XDG user folder ("DOCUMENTS", "DOWNLOAD") as user-dirs.dirs below $XDG_CONFIG_HOME
    // (else ~/.config) names it; "" when it names none, or only the home folder itself.
    static std::string userFolder(const std::string& key);
    static std::string homeFolder();   // $HOME, else the user's entry in the password file

    // The path as the browser's path strip shows it: the home folder as "~", valid UTF-8.
    static std::string displayPath(const std::string& path);
};
