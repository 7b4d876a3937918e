// The store server child process of the tests.
#include "tests/support/StoreServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/Files.h"
#include "tests/support/Paths.h"

namespace support {

namespace {
constexpr int kStartMs = 10000;   // to print "listening on http://127.0.0.1:PORT/"
// How long stop() waits after its signal before it kills the process.
constexpr int kStopMs = 5000;
}   // namespace

StoreServer::StoreServer(const std::filesystem::path& catalog, const std::vector<std::string>& extra)
    : logDir_(std::make_unique<TempDir>("store-log")) {
    // Port 0 leaves the choice to the system; the real port is read from the line the server
    // prints.
    std::vector<std::string> args = {storeProgram(), "--catalog", catalog.string(), "--port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of args, which must not change before the exec.
    // Everything is built before the fork so that the child has little left to do.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string logFile = logDir_->file("stderr.txt");

    int out[2];
    // The pipe's own descriptors close at the exec, while the copy made on the child's standard
    // output stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) ::dup2(log, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    // Reads until a full line is there, as it may come in parts. The time limit covers the whole
    // wait, and a server that exits early ends it, since the parent has closed its own write end.
    while (pid_ > 0 && line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd wait{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, int(left.count())) <= 0) break;
        char buffer[256];
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, size_t(n));
    }
    ::close(out[0]);
    const std::string prefix = "listening on http://127.0.0.1:";
    auto at = line.find(prefix);
    if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + prefix.size());
}

StoreServer::~StoreServer() { stop(); }

std::string StoreServer::url() const { return ok() ? "http://127.0.0.1:" + std::to_string(port_) + "/" : ""; }

std::string StoreServer::log() const { return readFile(logDir_->path() / "stderr.txt"); }

// Gives the exit status, or -1 when there is no child, a signal ended it or it had to be killed.
// Clearing pid_ once the child is reaped makes a second call, such as the destructor's, do
// nothing.
int StoreServer::stop(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    // Checks every 10 ms, at most 500 times, so a quick exit is not held up for the full wait.
    for (int waited = 0; waited < kStopMs; waited += 10) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return -1;
}

}   // namespace support
