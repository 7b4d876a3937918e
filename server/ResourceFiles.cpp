// Safe mapping of request paths to files of the catalogue directory.
#include "server/ResourceFiles.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "server/PercentDecoding.h"

namespace {

// realpath(3) as a string; "" when the path does not exist.
std::string canonical(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return "";
    return buffer;
}

bool isInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace

bool ResourceFiles::open(const std::string& dir) {
    root_ = canonical(dir);
    return !root_.empty();
}

bool ResourceFiles::decode(std::string_view text, std::string& out) { return percentDecode(text, out, false); }

bool ResourceFiles::isSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7f || c == '\\') return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::string ResourceFiles::resolve(std::string_view requestPath) const {
    if (root_.empty()) return "";
    std::string path;
    if (!decode(requestPath, path)) return "";
    if (path.empty() || path[0] != '/') return "";
    path.erase(0, 1);
    if (!isSafeRelative(path)) return "";

    size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string area = path.substr(0, slash);
    if (area != "shucheng" && area != "promo") return "";

    // Both the folder and the file are compared after following every link, so a link that
    // leads out of the catalogue (or from one folder into the other) is refused.
    const std::string folder = canonical(root_ + "/" + area);
    if (folder.empty() || !isInside(folder, root_)) return "";
    const std::string file = canonical(root_ + "/" + path);
    if (file.empty() || !isInside(file, folder)) return "";
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
    return file;
}
