/*
 * Worker threads claim task indices from one shared counter, so each task is started at most once;
 * the first failure stores its message under the lock and stops further claims, and joining all
 * threads before returning lets the caller read `error` freely.
 */
#include "tools/bookgen/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace bookgen {

bool runTasks(const std::vector<Task>& tasks, int threads, std::string& error) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex lock;
    auto work = [&] {
        for (std::size_t i; !failed && (i = next++) < tasks.size();) {
            std::string message;
            if (!tasks[i](message)) {
                std::lock_guard<std::mutex> guard(lock);
                if (!failed.exchange(true)) error = message;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    return !failed;
}

}  // namespace bookgen
