// Start-up to the shelf against a bare SDL program, in one run: the programs are started as
// processes in turn, RUNS times each after one untimed first start that installs the default
// books; the report gives the median wall time of each, their ratio to the bare program and
// the median peak memory (maximum resident set). Timed: the real program, headless, with a
// script that quits at once (start-up, the shelf built and its first frame run, undrawn as
// every headless frame is), and bench_startup_shelf, the same start with the shelf then
// drawn once.
// Run: <build>/bench/bench_startup [--size WxH] [--runs N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double ms = 0;
    double peakMB = 0;
    bool ok = false;
};

// Starts the program and waits for it: wall time and peak memory.
Sample run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Sample s;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            s.peakMB = double(usage.ru_maxrss) / 1024.0;
            s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return s;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Series {
    const char* name;
    std::vector<std::string> args;
    std::vector<double> ms, peak;
};

}   // namespace

int main(int argc, char** argv) {
    int w = 1536, h = 2048, runs = 15;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &w, &h);
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    namespace fs = std::filesystem;
    const std::string bin = FOLIVRA_BINARY_DIR;
    const std::string assets = bin + "/assets";
    fs::path data = fs::temp_directory_path() / ("folivra_bench_startup_" + std::to_string(::getpid()));
    fs::create_directories(data);
    const std::string script = (data / "quit.txt").string();
    std::ofstream(script) << "quit\n";
    const std::string W = std::to_string(w), H = std::to_string(h), size = W + "x" + H;

    std::vector<Series> series = {
        {"bare SDL program", {bin + "/bench/bench_bare_sdl", W, H}, {}, {}},
        {"folivra to the shelf",
         {bin + "/desktop/folivra", "--headless", "--size", size, "--data", data.string(), "--assets", assets,
          "--script", script},
         {},
         {}},
        {"... and the shelf drawn", {bin + "/bench/bench_startup_shelf", W, H, data.string(), assets}, {}, {}},
    };
    if (!run(series[1].args).ok) {   // the first start installs the default books
        std::fprintf(stderr, "bench_startup: the first start failed\n");
        return 1;
    }
    for (int i = 0; i < runs; ++i)
        for (Series& s : series) {
            Sample sample = run(s.args);
            if (!sample.ok) {
                std::fprintf(stderr, "bench_startup: %s failed\n", s.name);
                return 1;
            }
            s.ms.push_back(sample.ms);
            s.peak.push_back(sample.peakMB);
        }
    std::printf("start-up at %dx%d, medians of %d runs\n", w, h, runs);
    for (const Series& s : series)
        std::printf("  %-28s %8.1f ms  %6.1f MB peak\n", s.name, median(s.ms), median(s.peak));
    double bare = median(series[0].ms);
    for (size_t i = 1; i < series.size(); ++i)
        std::printf("  %-28s %8.2f x the bare program\n", series[i].name, bare > 0 ? median(series[i].ms) / bare : 0.0);
    fs::remove_all(data);
    return 0;
}
