// ImportQueue: text files put on the shelf one after another (TxtImport) on a worker thread
// of the queue's own, so that the thread that adds them (the main thread) keeps drawing. A
// batch is what was added since the queue was last idle: files added while it works join the
// batch behind the one being imported, and the batch's results are taken together once its
// last file is done.
//
// add, cancel, progress and takeFinished are called from one thread (the main thread);
// the worker only imports.
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "library/TxtImport.h"

class ImportQueue {
public:
    struct Done {
        std::string path;
        TxtImportResult result;
    };
    struct Progress {
        size_t file = 0;       // the file being imported, from 1 (0: none)
        size_t files = 0;      // files in the batch
        std::string path;      // of the file being imported
        double fraction = 0;   // of that file's import, 0 to 1
    };

    // coverFont as TxtImportOptions takes it ("" for the default typeface).
    explicit ImportQueue(std::string coverFont = "") : coverFont_(std::move(coverFont)) {}
    ~ImportQueue();   // cancels and waits for the worker
    ImportQueue(const ImportQueue&) = delete;
    ImportQueue& operator=(const ImportQueue&) = delete;

    void add(const std::vector<std::string>& paths);
    // The file being imported stops and leaves nothing behind; the waiting files are not
    // imported. Their results say kCancelled. Files added afterwards are imported.
    void cancel();
    bool busy() const;         // a file of the batch is being imported or waits
    bool hasResults() const;   // results wait to be taken
    Progress progress() const;
    // The finished batch's results in the order the files were added; empty while the batch
    // is still at work, and once they were taken.
    std::vector<Done> takeFinished();
    void wait();   // until the batch is done

private:
    void work();

    const std::string coverFont_;
    mutable std::mutex mutex_;
    std::deque<std::string> waiting_;
    std::string current_;
    std::vector<Done> finished_;
    bool running_ = false;
    std::atomic<bool> cancel_ = false;
    std::atomic<uint64_t> done_ = 0, total_ = 0;
    std::thread worker_;
};
