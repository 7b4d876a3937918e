// TaskPool: the one thread pool of the generators. Runs independent pieces of work (one sprite
// sheet, one source file, one book, one typeface package) on a few threads, each thread taking
// the next piece until none is left.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tools {

enum class OnFailure { Continue, Stop };

// Runs work(i) for every i from 0 to count - 1 on `threads` threads (at least one). With
// OnFailure::Stop no piece is started after one answered false. True when every piece that
// ran answered true.
bool runParallel(size_t count, int threads, const std::function<bool(size_t)>& work, OnFailure onFailure);

// A task answers false and sets its message when it fails.
using Task = std::function<bool(std::string& message)>;

// Runs the tasks as runParallel does with OnFailure::Stop; false with the first failed task's
// message in `error`.
bool runTasks(const std::vector<Task>& tasks, int threads, std::string& error);

}   // namespace tools
