// The import's file browser: listing a folder, and where browsing starts.
#include "library/TxtFolder.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine2d/ConfigHome.h"
#include "engine2d/Utf8.h"
#include "library/ImportErrors.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// At least one digit stays: "007" becomes "7" and "000" becomes "0".
std::string_view digitsWithoutZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

// Natural order: runs of digits compare as numbers, ASCII letters without case; the bytes
// decide between names that are equal so.
bool naturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            std::string_view na = digitsWithoutZeros(std::string_view(a).substr(i, endA - i));
            std::string_view nb = digitsWithoutZeros(std::string_view(b).substr(j, endB - j));
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare as numbers byte by byte. Nothing is converted to an integer, so a run of any
            // length cannot overflow: "2" sorts before "10" because 1 digit is fewer than 2.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = endA;
            j = endB;
            continue;
        }
        // The cast matters for the bytes of UTF-8 names: where char is signed they are negative,
        // and std::tolower is undefined for such values.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[j]));
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    // At least one name is used up here, and the one with nothing left comes first: "a" before
    // "a1".
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    // "a01" and "a1" get this far as equals. Comparing the bytes keeps the order strict, which
    // std::sort needs, and makes it independent of the order readdir returns.
    return a < b;
}

bool isTextFileName(const std::string& name) {
    if (name.size() < 5) return false;   // a name besides the extension
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".txt";
}

// Absolute, without "." and ".." steps and without a trailing "/" (but "/").
std::string normalised(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(folder.empty() ? "/" : folder, ec);
    if (ec) p = folder;
    // This works on the text of the path alone and does not resolve links. "/a/b/../c/" becomes
    // "/a/c/", and the loop below then drops the last slash.
    std::string out = p.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Listing a folder needs reading it, opening its files needs entering it.
bool readable(const std::string& path) { return isFolder(path) && access(path.c_str(), R_OK | X_OK) == 0; }

std::string unquoted(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

}   // namespace

TxtFolderListing TxtFolder::read(const std::string& folder) {
    TxtFolderListing listing;
    listing.path = normalised(folder);
    // parent_path() of "/" is "/" again, so the root is handled apart to give it no parent.
    listing.parent = listing.path == "/" ? "" : std::filesystem::path(listing.path).parent_path().string();
    struct stat st {};
    if (stat(listing.path.c_str(), &st) != 0) {
        // A folder on the way that this user may not enter hides what lies below it.
        listing.error = errno == EACCES ? ImportErrors::kFolderUnreadable : ImportErrors::kFolderMissing;
        return listing;
    }
    if (!S_ISDIR(st.st_mode)) {
        listing.error = ImportErrors::kFolderMissing;
        return listing;
    }
    // Read permission alone would let opendir succeed, but the stat of each entry below needs
    // permission to enter the folder. Without this check such a folder would look empty instead of
    // unreadable.
    DIR* dir = access(listing.path.c_str(), R_OK | X_OK) == 0 ? opendir(listing.path.c_str()) : nullptr;
    if (!dir) {
        listing.error = ImportErrors::kFolderUnreadable;
        return listing;
    }
    const std::string prefix = listing.path == "/" ? "/" : listing.path + "/";
    // Sorting uses the raw name, because different names on disk can become the same display name
    // once sanitised.
    std::vector<std::pair<std::string, TxtFolderEntry>> found;   // raw name, entry
    while (const dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        // This also drops "." and "..", which readdir returns as well.
        if (name.empty() || name[0] == '.') continue;
        TxtFolderEntry entry;
        entry.path = prefix + name;
        struct stat es {};
        if (stat(entry.path.c_str(), &es) != 0) continue;   // vanished, or a link to nothing
        entry.folder = S_ISDIR(es.st_mode);
        if (!entry.folder && !(S_ISREG(es.st_mode) && isTextFileName(name))) continue;
        entry.size = entry.folder ? 0 : uint64_t(es.st_size);
        entry.name = e2d::utf8::sanitize(name);
        found.emplace_back(name, std::move(entry));
    }
    closedir(dir);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second.folder != b.second.folder) return a.second.folder;
        return naturalLess(a.first, b.first);
    });
    listing.entries.reserve(found.size());
    for (auto& [name, entry] : found) listing.entries.push_back(std::move(entry));
    listing.ok = true;
    return listing;
}

std::string TxtFolder::homeFolder() {
    const char* home = std::getenv("HOME");
    // A relative or empty HOME is ignored in favour of the password file.
    if (home && home[0] == '/') return normalised(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return normalised(pw->pw_dir);
    return "/";
}

std::string TxtFolder::userFolder(const std::string& key) {
    const std::string home = homeFolder();
    const std::string file = e2d::configHome(home) + "/user-dirs.dirs";
    std::ifstream in(file);
    const std::string wanted = "XDG_" + key + "_DIR";
    std::string found;
    // When the file cannot be opened, the first getline fails, the loop is skipped and the result
    // is "".
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const size_t eq = line.find('=', start);
        if (eq == std::string::npos || line.substr(start, eq - start) != wanted) continue;
        // The value runs from after the "=" to the last character that is not a blank or CR. If
        // the "=" itself is that character, the length comes to 0 and the value is empty.
        std::string value = unquoted(line.substr(eq + 1, line.find_last_not_of(" \t\r") + 1 - (eq + 1)));
        // "$HOME" must be the whole value or be followed by "/", so "$HOMEX/a" is not expanded. It
        // then does not start with "/" and counts as no folder.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) value = home + value.substr(5);
        // A later line with an unusable value also clears what an earlier one set.
        found = value.empty() || value[0] != '/' ? std::string() : normalised(value);   // the last line wins
    }
    // Both sides went through normalised(), so a trailing slash as in "$HOME/" does not hide that
    // they are equal.
    return found == home ? std::string() : found;
}

std::string TxtFolder::startFolder(const std::string& lastUsed) {
    // All four candidates are worked out before the first is tested, so user-dirs.dirs is read
    // twice even when lastUsed is usable.
    for (const std::string& folder : {lastUsed, userFolder("DOCUMENTS"), userFolder("DOWNLOAD"), homeFolder()})
        if (!folder.empty() && readable(folder)) return normalised(folder);
    return "/";
}

std::string TxtFolder::displayPath(const std::string& path) {
    const std::string home = homeFolder();
    // The slash after home keeps a sibling such as "/home/u2" from matching "/home/u". With "/" as
    // home, every path is shown in full.
    if (home == "/" || (path != home && path.rfind(home + "/", 0) != 0)) return e2d::utf8::sanitize(path);
    std::string shown = "~";
    // Appends what follows the home part: "/home/u/a" gives "~/a", and home itself adds nothing
    // and stays "~".
    shown.append(path, home.size(), std::string::npos);
    return e2d::utf8::sanitize(shown);
}
