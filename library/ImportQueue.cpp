// Text imports one after another on a worker thread.
#include "library/ImportQueue.h"

#include <algorithm>
#include <utility>

#include "library/ImportErrors.h"

// Paths wait in waiting_ until a single worker takes them from the front, imports each with the
// mutex released and puts its result in finished_. Adding to an idle queue starts a new worker.
// The mutex guards both lists, current_ and running_, while cancel_ and the byte counts are atomic
// because the import uses them without it.
ImportQueue::~ImportQueue() {
    cancel();
    wait();
}

void ImportQueue::add(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.insert(waiting_.end(), paths.begin(), paths.end());
    if (running_) return;
    // Joining under the mutex cannot deadlock: the worker clears running_ in its last locked
    // block. Without the join, assigning over a joinable std::thread would end the program.
    if (worker_.joinable()) worker_.join();   // a worker that has finished its last batch
    running_ = true;
    worker_ = std::thread([this] { work(); });
}

void ImportQueue::work() {
    for (;;) {
        std::string path;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_.empty()) {
                running_ = false;
                current_.clear();
                return;
            }
            path = current_ = waiting_.front();
            waiting_.pop_front();
            // Reset under the same lock as the pop, so a later cancel reaches this file and an
            // earlier one does not.
            cancel_ = false;
            done_ = 0;
            total_ = 0;
        }
        TxtImportOptions options;
        options.coverFont = coverFont_;
        options.cancel = &cancel_;
        options.progress = [this](uint64_t done, uint64_t total) {
            total_ = total;
            done_ = done;
        };
        TxtImportResult result = TxtImport::importFile(path, options);
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back({path, std::move(result)});
        current_.clear();
    }
}

void ImportQueue::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancel_ = true;
    for (const std::string& path : waiting_) {
        TxtImportResult result;
        result.error = ImportErrors::kCancelled;
        finished_.push_back({path, result});
    }
    waiting_.clear();
}

bool ImportQueue::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

bool ImportQueue::hasResults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !finished_.empty();
}

ImportQueue::Progress ImportQueue::progress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    Progress p;
    if (current_.empty()) return p;
    // With two results in and three paths waiting, this is file 3 of 6.
    p.file = finished_.size() + 1;
    p.files = p.file + waiting_.size();
    p.path = current_;
    const uint64_t total = total_, done = done_;
    p.fraction = total == 0 ? 0 : std::min(1.0, double(done) / double(total));
    return p;
}

std::vector<ImportQueue::Done> ImportQueue::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_) return {};
    return std::exchange(finished_, {});
}

void ImportQueue::wait() {
    if (worker_.joinable()) worker_.join();
}
