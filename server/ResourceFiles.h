// The files the store serves: everything below "shucheng/" (packages, covers, typeface
// packages) and "promo/" (the promotion page) of the catalogue directory, and nothing else.
// A request path is percent-decoded here (the HTTP layer passes it on undecoded) and refused
// when it could name anything outside those two folders.
#pragma once
#include <string>
#include <string_view>

class ResourceFiles {
public:
    // Remembers the canonical catalogue root; false when dir does not exist.
    bool open(const std::string& dir);

    // The canonical path of the regular file that a request path such as
    // "/shucheng/book/a.zip" names, or "" when it is refused or missing. Refused: bad or
    // encoded-NUL escapes, "." and ".." segments (also when percent-encoded), empty segments,
    // backslashes, control bytes, paths outside "shucheng/" and "promo/", and files whose
    // real location (after following symlinks) is outside the folder they were asked from.
    std::string resolve(std::string_view requestPath) const;

    // Percent-decodes text into out; false on a malformed escape. out may then hold any byte.
    static bool decode(std::string_view text, std::string& out);
    // True for a relative path of plain segments: one the path rule (PathRule::isSafeName)
    // takes, and moreover no empty or "." segment (so no trailing "/"), no backslash, no byte
    // below 0x20 nor 0x7f.
    static bool isSafeRelative(std::string_view path);

private:
    std::string root_;   // canonical, without trailing "/"
};
