/*
 * Keeps the window's geometry as a small text file and decides where the window opens. Loading
 * reads the file and hands its text to the parser, which gives nothing unless both width and
 * height are usable; saving formats the geometry and writes it beside the target before renaming.
 * placeWindow then fits the loaded geometry to the present displays, or works out a fresh size
 * when there is none or its corner is on no display.
 */
#include "WindowState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine2d/ConfigHome.h"

namespace desktop {

using e2d::WindowGeometry;

namespace {
constexpr int kMinSize = 120, kMaxSize = 16384, kMaxCoordinate = 65536;

bool parseInt(const std::string& text, int low, int high, int& out) {
    // Seven characters hold every allowed value ("-65536" has six) and keep strtol far from
    // overflow. On failure `out` is left untouched.
    if (text.empty() || text.size() > 7) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (!end || *end != '\0' || v < low || v > high) return false;
    out = int(v);
    return true;
}

std::string trim(const std::string& s) {
    // Stripping "\r" lets a file with Windows line ends parse, since it is read in binary mode.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}
}   // namespace

std::string windowStatePath() {
    const char* home = std::getenv("HOME");
    const std::string base = e2d::configHome(home ? home : "");
    return base.empty() ? "" : base + "/folivra/window.ini";
}

std::optional<WindowGeometry> parseWindowState(const std::string& text) {
    WindowGeometry g;
    bool hasX = false, hasY = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        int v = 0;
        // A bad later x or y clears its flag and so cancels an earlier good one, whereas a bad
        // size or switch leaves the earlier value. Sizes out of range are refused, not clamped:
        // width=100 is ignored.
        if (key == "x") hasX = parseInt(value, -kMaxCoordinate, kMaxCoordinate, g.x);
        else if (key == "y") hasY = parseInt(value, -kMaxCoordinate, kMaxCoordinate, g.y);
        else if (key == "width" && parseInt(value, kMinSize, kMaxSize, v)) g.width = v;
        else if (key == "height" && parseInt(value, kMinSize, kMaxSize, v)) g.height = v;
        else if (key == "fullscreen" && parseInt(value, 0, 1, v)) g.fullscreen = v == 1;
        else if (key == "maximised" && parseInt(value, 0, 1, v)) g.maximised = v == 1;
    }
    if (g.width == 0 || g.height == 0) return std::nullopt;
    // One coordinate alone is no position, so the window is centred on both axes.
    if (!hasX || !hasY) g.x = g.y = WindowGeometry::kCentred;
    return g;
}

std::string formatWindowState(const WindowGeometry& g) {
    std::ostringstream out;
    out << "[window]\n";
    // A centred window is written without x and y, which the parser reads back as centred.
    if (g.x != WindowGeometry::kCentred && g.y != WindowGeometry::kCentred) out << "x=" << g.x << "\ny=" << g.y << "\n";
    out << "width=" << g.width << "\nheight=" << g.height << "\nfullscreen=" << (g.fullscreen ? 1 : 0)
        << "\nmaximised=" << (g.maximised ? 1 : 0) << "\n";
    return out.str();
}

std::optional<WindowGeometry> loadWindowState(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(4096, '\0');   // the file is a few lines; more is not ours
    in.read(text.data(), std::streamsize(text.size()));
    // A short file sets the stream's fail state, so the count of bytes read decides the length,
    // not the stream's state.
    text.resize(size_t(in.gcount()));
    return parseWindowState(text);
}

bool saveWindowState(const std::string& path, const WindowGeometry& geometry) {
    if (path.empty() || geometry.width <= 0 || geometry.height <= 0) return false;
    std::error_code ec;
    std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << formatWindowState(geometry);
        // Flushed before the test, so an error in the buffered write shows up here. A folder that
        // could not be made shows up too, as a file that did not open.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

WindowGeometry placeWindow(const std::optional<WindowGeometry>& saved, const e2d::Size& frame,
                           const std::vector<e2d::Rect>& displays) {
    if (saved && saved->width > 0 && saved->height > 0) {
        for (const e2d::Rect& d : displays) {
            bool centred = saved->x == WindowGeometry::kCentred;
            // A centred window has no corner to test and takes the first display. Otherwise a
            // 1200x900 window at (2000, 100) skips a 1920-wide main display and, on a 1280x700 one
            // beside it, becomes 1200x700 at the same corner.
            if (!centred && !d.containsPoint(e2d::Vec2(float(saved->x), float(saved->y)))) continue;
            WindowGeometry g = *saved;
            g.width = std::min(g.width, int(d.size.width));
            g.height = std::min(g.height, int(d.size.height));
            return g;
        }
    }
    WindowGeometry g;
    // Of a window whose display is gone only full screen is kept; its size and maximised state are
    // dropped.
    g.fullscreen = saved && saved->fullscreen;
    float zoom = 1;
    if (!displays.empty() && frame.width > 0 && frame.height > 0)
        zoom = std::min(
            {1.0f, 0.95f * displays[0].size.width / frame.width, 0.95f * displays[0].size.height / frame.height});
    // A display of zero size would give a zoom of 0; the frame then keeps its own size. Normally a
    // 450x800 frame on 1366x728 gets 0.95 * 728 / 800 = 0.8645, so 389x692.
    if (zoom <= 0) zoom = 1;
    g.width = std::max(1, int(std::lround(frame.width * zoom)));
    g.height = std::max(1, int(std::lround(frame.height * zoom)));
    return g;
}

}   // namespace desktop
