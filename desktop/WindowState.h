// The window's size and place between runs, in the XDG config folder:
//   $XDG_CONFIG_HOME/folivra/window.ini, else ~/.config/folivra/window.ini
//
//   [window]
//   x=120
//   y=40
//   width=450
//   height=800
//   fullscreen=0
//   maximised=0
//
// Reading is forgiving: unknown keys and lines are skipped; a file without a usable size (or
// none at all) gives nothing, and the window then opens centred at the size that fits the
// display. Writing goes through a temporary file renamed over the old one, so a full disk
// leaves the old file as it was. Headless runs neither read nor write it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine2d/GLView.h"

namespace desktop {

std::string windowStatePath();   // "" when neither XDG_CONFIG_HOME nor HOME is set

std::optional<e2d::WindowGeometry> parseWindowState(const std::string& text);
std::string formatWindowState(const e2d::WindowGeometry& geometry);
std::optional<e2d::WindowGeometry> loadWindowState(const std::string& path);
bool saveWindowState(const std::string& path, const e2d::WindowGeometry& geometry);   // false on failure

// Where the window opens for a frame of `frame` units on displays with these usable areas
// (the first is the main one). A remembered window whose top-left corner lies on one of them
// comes back there, no larger than that display; otherwise the window is centred, the frame
// scaled down (never up) to 95 % of the main display's usable area.
e2d::WindowGeometry placeWindow(const std::optional<e2d::WindowGeometry>& saved, const e2d::Size& frame,
                                const std::vector<e2d::Rect>& displays);

}   // namespace desktop
