/*
 * Turns the command line into an Options value and derives the data and asset directories from it.
 * parseOptions() walks the arguments once, returns at the first bad one with a message in `error`,
 * and tests how options fit together only after the loop. writablePath() and assetDirectory() take
 * the parsed options and fall back to the environment or to places near the executable; the
 * directories they answer with end in a slash.
 */
#include "Options.h"

#include <cstdlib>
#include <filesystem>

namespace desktop {

namespace {
bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    // Both sides of the first 'x' must be filled: "x720" and "720x" fail here. A second 'x' falls
    // into b, where the digit test refuses it.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    std::string a = text.substr(0, x), b = text.substr(x + 1);
    if (a.find_first_not_of("0123456789") != std::string::npos ||
        b.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // With six digits at most, up to 999999, atoi cannot overflow an int.
    if (a.size() > 6 || b.size() > 6) return false;
    w = std::atoi(a.c_str());
    h = std::atoi(b.c_str());
    return true;
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}
}   // namespace

std::string usage() {
    return "usage: folivra [OPTION]... [FILE.txt]...\n"
           "       folivra --headless --size WxH --script FILE [OPTION]...\n"
           "Folivra, a reader for Chinese books in plain text.\n"
           "\n"
           "  --size WxH      frame size: 720x1280 (phone, the default), 1080x1920, 1536x2048\n"
           "  --data DIR      where books and settings live (default $XDG_DATA_HOME or ~/.local/share)\n"
           "  --assets DIR    the packaged assets (default: found beside the program)\n"
           "  --headless      run without a window, driven by --script\n"
           "  --script FILE   the headless driver's commands, one a line\n"
           "  --clock EPOCH   run the wall clock from EPOCH (seconds since 1970) on the frame clock\n"
           "  --help          show this help and exit\n"
           "  --version       show the version and exit\n"
           "  FILE.txt        a text file to put on the shelf\n"
           "\n"
           "Reading: Right/Page Down/Space/J next page, Left/Page Up/Shift+Space/K previous page,\n"
           "Enter or M menu, Ctrl+= and Ctrl+- font size, Ctrl+D night. Lists: Up/Down, Page Up/Down,\n"
           "the wheel. Ctrl+F store search, F11 full screen, Escape back.\n";
}

std::string versionText() { return std::string("folivra ") + FOLIVRA_VERSION + "\n"; }

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option or a file. The value's form is not examined: after "--data", even
        // "--headless" is taken as the directory.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                o.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--") {
            // Starts one past the "--" itself; when that is the last argument, the range is empty
            // and nothing is added.
            o.files.insert(o.files.end(), args.begin() + long(i) + 1, args.end());
            break;
        } else if (a.empty() || a[0] != '-' || a == "-") {
            // An empty argument and a lone "-" count as file names, not as unknown options.
            o.files.push_back(a);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--size") {
            if (!value(v)) return o;
            int w = 0, h = 0;
            if (!parseSize(v, w, h)) {
                o.error = "bad --size '" + v + "': expected WxH, for example 1080x1920";
                return o;
            }
            // parseSize() lets small numbers and zeros through, as in "0x800", so the lower bound
            // is enforced here.
            if (w < 100 || h < 100) {
                o.error = "bad --size '" + v + "': the frame must be at least 100x100";
                return o;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--script") {
            if (!value(o.script)) return o;
        } else if (a == "--clock") {
            if (!value(v)) return o;
            // Twelve digits fit a long long with room to spare. A minus sign is refused, so a
            // given clock cannot collide with -1, the mark for the real clock.
            if (v.empty() || v.size() > 12 || v.find_first_not_of("0123456789") != std::string::npos) {
                o.error = "bad --clock '" + v + "': expected seconds since 1970";
                return o;
            }
            o.clockStart = std::atoll(v.c_str());
        } else if (a == "--data") {
            if (!value(o.data)) return o;
        } else if (a == "--assets") {
            if (!value(o.assets)) return o;
        } else {
            o.error = "unknown option '" + a + "'";
            return o;
        }
    }
    // Help and version skip the pairing tests below, so "--headless --help" is accepted without a
    // script. An error found in the loop has already returned by now.
    if (o.help || o.version) return o;
    if (o.headless && o.script.empty()) o.error = "--headless needs --script FILE";
    if (!o.headless && !o.script.empty()) o.error = "--script needs --headless";
    return o;
}

namespace {
// The program's paths are absolute: the file utilities look relative names up in the asset
// search paths, so a relative data directory would be taken for an asset.
std::string absoluteDirectory(const std::string& path) {
    std::error_code ec;
    // Relative paths are resolved against the current directory, and "." and ".." are folded as
    // text: from /home/u, "../books" becomes "/home/books/". If the call fails, the path is kept
    // as given.
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return withSlash(ec ? path : full.lexically_normal().string());
}
}   // namespace

std::string writablePath(const Options& options) {
    if (!options.data.empty()) return absoluteDirectory(options.data);
    // A variable that is set but empty counts as unset, here and for HOME below. Without HOME the
    // data goes to .local/share under the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return absoluteDirectory(xdg);
    const char* home = std::getenv("HOME");
    return absoluteDirectory(std::string(home && *home ? home : ".") + "/.local/share");
}

std::string assetDirectory(const Options& options, const std::string& exeDir) {
    if (!options.assets.empty()) return absoluteDirectory(options.assets);
    std::error_code ec;
    const std::string installed = exeDir + "/" + FOLIVRA_SHARE_FROM_BIN + "/assets";
    // The order decides: the first candidate that is a directory wins. Passing ec makes a missing
    // one answer false instead of throwing.
    for (const std::string& candidate : {installed, exeDir + "/../assets", exeDir + "/assets"})
        if (std::filesystem::is_directory(candidate, ec))
            return withSlash(std::filesystem::weakly_canonical(candidate, ec).string());
    return "";
}

}   // namespace desktop
