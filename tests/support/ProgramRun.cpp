// Headless program runs for tests.
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/Files.h"

namespace support {

namespace fs = std::filesystem;

// A single quote cannot stand inside single quotes, so each one closes the text, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int shell(const std::string& command) {
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

RunResult runProgram(const Run& run) {
    // Either folder can be derived from the other: data "/t/a/data" alone runs in "/t/a", and
    // workDir "/t/a" alone puts the data in "/t/a/data".
    const fs::path work = !run.workDir.empty() ? run.workDir : run.data.parent_path();
    const fs::path data = !run.data.empty() ? run.data : work / "data";
    fs::create_directories(work);
    writeFile(work / "script.txt", run.script);
    std::string command = "cd " + quoted(work.string()) + " && env ";
    if (!run.storeUrl.empty()) command += "FOLIVRA_STORE_URL=" + quoted(run.storeUrl) + " ";
    // The environment words and the extra arguments go in unquoted, so the shell splits them;
    // paths are quoted and may hold spaces.
    command += run.env + " " + quoted(run.program.empty() ? folivraProgram() : run.program) + " --headless --size " +
               run.size + " --data " + quoted(data.string());
    if (run.assets && !run.assets->empty()) command += " --assets " + quoted(run.assets->string());
    if (run.clock) command += " --clock " + std::to_string(run.clock);
    // Both file names are relative and land in the run's folder because the command starts with
    // cd.
    command += " --script script.txt " + run.extra + " 2> stderr.txt";
    RunResult result;
    result.status = shell(command);
    result.err = readFile(work / "stderr.txt");
    return result;
}

}   // namespace support
