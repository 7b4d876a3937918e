// The path rule for outside names.
#include "storage/PathRule.h"

#include <cctype>
#include <filesystem>

namespace {

// Decides whether an outside name may become a file path, first by its text alone and then, in
// join, against the real folder tree. isPlainName narrows isSafeName to one component, while
// plainName rewrites text instead of refusing it. join reports a refusal as an empty string.
bool isSeparator(char c) { return c == '/' || c == '\\'; }

}   // namespace

bool PathRule::isSafeName(std::string_view name) {
    if (name.empty() || isSeparator(name[0])) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;
    size_t start = 0;
    // Running up to and including size() also covers the empty part after a trailing separator.
    // "a..b" passes, because a component must equal ".." and not merely contain it.
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool PathRule::isPlainName(std::string_view name) {
    if (!isSafeName(name) || name == ".") return false;
    for (char c : name)
        if (isSeparator(c)) return false;
    return true;
}

std::string PathRule::plainName(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (isSeparator(c) || c == '\0') c = '_';
    for (size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at)) name.replace(at, 2, "__");
    return name;
}

std::string PathRule::join(const std::string& directory, std::string_view name) {
    if (!isSafeName(name)) return "";
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string joined = directory + std::string(name);
    // Resolving follows symbolic links that already exist on the way, so a link planted
    // inside the folder cannot carry a write outside it.
    std::string base = fs::weakly_canonical(directory, ec).string();
    if (ec || base.empty()) return "";
    std::string resolved = fs::weakly_canonical(joined, ec).string();
    if (ec) return "";
    // The closing slash keeps a sibling out: with base "/books", the path "/books2/x" would
    // otherwise match as a prefix.
    if (base.back() != '/') base += '/';
    if (resolved.compare(0, base.size(), base) != 0 || resolved.size() == base.size()) return "";
    return joined;
}
