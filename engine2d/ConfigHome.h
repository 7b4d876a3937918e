// The folder of the user's settings files by the XDG rule: $XDG_CONFIG_HOME when it is an
// absolute path, else HOME/.config; "" when there is neither. Header only, for the desktop
// program and the import's file browser alike.
#pragma once
#include <cstdlib>
#include <string>

namespace e2d {

inline std::string configHome(const std::string& home) {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
    return home.empty() ? std::string() : home + "/.config";
}

}   // namespace e2d
