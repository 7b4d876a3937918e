// The command line of the folivra program:
//   folivra [--size WxH] [--data DIR] [--assets DIR]                  a window
//   folivra --headless --size WxH --script FILE [--data DIR] [--assets DIR] [--clock EPOCH]
// --clock EPOCH starts the application's wall clock at EPOCH (seconds since 1970) and runs it
// on the frame clock, so that runs that depend on dates and times repeat exactly.
// A size below 100x100 or unparsable, an unknown option or a missing value is refused with
// a message (the program exits with status 2).
#pragma once
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    int width = 720, height = 1280;
    std::string script, data, assets;
    long long clockStart = -1;   // --clock; -1 = the real clock
    std::string error;   // "" when the command line is good
    bool ok() const { return error.empty(); }
};

Options parseOptions(const std::vector<std::string>& args);   // args without the program name
std::string usage();

// The writable path: --data, else $XDG_DATA_HOME, else ~/.local/share/ (ends with "/").
std::string writablePath(const Options& options);
// The asset directory: --assets, else <exe dir>/../assets, else <exe dir>/assets ("" if none).
std::string assetDirectory(const Options& options, const std::string& exeDir);

}  // namespace desktop
