// The command line of the folivra program:
//   folivra [--size WxH] [--data DIR] [--assets DIR] [FILE.txt]...    a window
//   folivra --headless --size WxH --script FILE [--data DIR] [--assets DIR] [--clock EPOCH]
//   folivra --help | --version
// --clock EPOCH starts the application's wall clock at EPOCH (seconds since 1970) and runs it
// on the frame clock, so that runs that depend on dates and times repeat exactly. Arguments
// that are no option (and all after "--") are files to open, as the desktop's "Open with"
// passes them. A size below 100x100 or unparsable, an unknown option or a missing value is
// refused with a message and the help (the program exits with status 2).
#pragma once
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    int width = 720, height = 1280;
    std::string script, data, assets;
    long long clockStart = -1;   // --clock; -1 = the real clock
    bool help = false, version = false;
    std::vector<std::string> files;
    std::string error;   // "" when the command line is good
    bool ok() const { return error.empty(); }
};

Options parseOptions(const std::vector<std::string>& args);   // args without the program name
std::string usage();                                          // the help: every option with one line each
std::string versionText();                                    // "folivra 0.1.0"

// The writable path: --data, else $XDG_DATA_HOME, else ~/.local/share/ (ends with "/").
std::string writablePath(const Options& options);
// The asset directory: --assets, else the first directory of <exe dir>/../share/folivra/assets
// (installed), <exe dir>/../assets (the build tree), <exe dir>/assets; "" if none is there.
std::string assetDirectory(const Options& options, const std::string& exeDir);

}   // namespace desktop
