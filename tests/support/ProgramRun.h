// One run of a program with the headless driver (the folivra program by default, or the
// driver's demo): writes the script into the run's folder and runs
//   PROGRAM --headless --size SIZE --data DATA [--assets DIR] [--clock T] --script script.txt EXTRA
// there, so relative shot and dump files land beside the script; stderr goes to stderr.txt.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/Paths.h"

namespace support {

// Fields are set by name: runProgram({.script = ..., .workDir = ...}).
struct Run {
    std::filesystem::path data{};                                // --data; default: workDir/data
    std::string script{};                                        // the driver script
    std::string size = "720x1280";                               // --size
    std::string storeUrl{};                                      // FOLIVRA_STORE_URL for the program, when set
    std::filesystem::path workDir{};                             // the run's folder; default: data/..
    std::string program{};                                       // default: the folivra program of the build
    std::optional<std::filesystem::path> assets = assetsDir();   // no --assets when empty
    long long clock = 0;                                         // --clock, when not 0
    std::string env{};     // words put before the program through env(1): NAME=VALUE
                           // settings, or a command that wraps the program
    std::string extra{};   // further arguments, as shell words
};

struct RunResult {
    int status = -1;   // the exit status; -1 when the program did not exit normally
    std::string err;   // what it wrote on stderr
};

RunResult runProgram(const Run& run);

// The exit status of a shell command; -1 when it did not exit normally.
int shell(const std::string& command);

// The text quoted for the shell (in single quotes).
std::string quoted(const std::string& text);

}   // namespace support
