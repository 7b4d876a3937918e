// Runs independent generation tasks (one book, one typeface package) on a few threads.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace bookgen {

// A task answers false and sets its message when it fails.
using Task = std::function<bool(std::string& message)>;

// Runs the tasks on `threads` threads (at least one). After the first failure no further task
// is started; false with that task's message in `error`.
bool runTasks(const std::vector<Task>& tasks, int threads, std::string& error);

}  // namespace bookgen
