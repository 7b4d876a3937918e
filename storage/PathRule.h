// PathRule: the one rule for names that come from outside — package entries, the descriptor's
// chapter and cover paths, cover and package file names, book IDs, typeface file names.
//
// A safe name is a relative path: not empty, no NUL byte, not starting with "/" or "\", no drive
// prefix ("C:"), and no ".." component, "/" and "\" both counting as separators. A joined path
// must moreover stay inside its folder once symbolic links on the way are resolved.
#pragma once
#include <string>
#include <string_view>

class PathRule {
public:
    // A relative path that may have several components.
    static bool isSafeName(std::string_view name);
    // A safe name of one component: no separator, and not ".".
    static bool isPlainName(std::string_view name);
    // `text` made into one component: "/", "\" and NUL become "_", and every ".." becomes "__".
    // Any other text is kept as it is; the result of a non-empty text is a plain name.
    static std::string plainName(std::string_view text);
    // directory (ending in "/") + name, when name is safe and the joined path, resolved, lies
    // inside the resolved directory; "" otherwise.
    static std::string join(const std::string& directory, std::string_view name);
};
