// The generators' thread pool.
#include "tools/common/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace tools {

bool runParallel(size_t count, int threads, const std::function<bool(size_t)>& work, OnFailure onFailure) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // The stop flag is tested before an index is taken, so pieces already running still
        // finish. The atomic increment hands each index to one worker.
        for (size_t i; !(failed && onFailure == OnFailure::Stop) && (i = next++) < count;)
            if (!work(i)) failed = true;
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(worker);
    // The workers use this function's locals by reference, so they must all end before it returns.
    for (auto& t : pool) t.join();
    return !failed;
}

bool runTasks(const std::vector<Task>& tasks, int threads, std::string& error) {
    std::mutex lock;
    return runParallel(
        tasks.size(), threads,
        [&](size_t i) {
            std::string message;
            if (tasks[i](message)) return true;
            std::lock_guard<std::mutex> guard(lock);
            // The first non-empty message to get the lock wins; text already in error is kept.
            if (error.empty()) error = message;
            return false;
        },
        OnFailure::Stop);
}

}   // namespace tools
