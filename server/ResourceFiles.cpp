// Safe mapping of request paths to files of the catalogue directory.
#include "server/ResourceFiles.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "server/PercentDecoding.h"
#include "storage/PathRule.h"

bool ResourceFiles::open(const std::string& dir) {
    char root[PATH_MAX];
    root_ = realpath(dir.c_str(), root) ? root : "";
    return !root_.empty();
}

bool ResourceFiles::decode(std::string_view text, std::string& out) { return percentDecode(text, out, false); }

// The path rule, and a request path's own limits: plain segments of printable bytes.
bool ResourceFiles::isSafeRelative(std::string_view path) {
    if (!PathRule::isSafeName(path)) return false;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == ".") return false;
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

    // Both the folder and the file are compared after following every link (the path rule's
    // join), so a link that leads out of the catalogue (or from one folder into the other) is
    // refused.
    const std::string folder = PathRule::join(root_ + "/", area);
    const std::string joined = folder.empty() ? "" : PathRule::join(folder + "/", path.substr(slash + 1));
    char file[PATH_MAX];
    if (joined.empty() || !realpath(joined.c_str(), file)) return "";
    struct stat info {};
    if (stat(file, &info) != 0 || !S_ISREG(info.st_mode)) return "";
    return file;
}
