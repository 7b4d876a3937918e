// The kept connections: a short list, most recently used first.
#include "storage/SQLConnection.h"

#include <pthread.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "storage/SQLUpgrade.h"

namespace {

// The working database, the seed database and the open book's, with room for one more (the
// shelf reads a line from every book's database).
constexpr size_t kKept = 4;

struct Connection {
    std::string path;
    sqlite3* handle = nullptr;
};

// Each thread keeps connections of its own (a text import runs on a worker thread), closed when
// the thread ends; for the main thread that is when the program exits, which also folds the
// logs back into the database files.
struct KeptConnections {
    std::vector<Connection> list;
    ~KeptConnections() {
        for (const Connection& c : list) sqlite3_close(c.handle);
    }
};

std::vector<Connection>& kept();

// A forked child must not touch its parent's connections (their locks belong to the parent,
// and closing them would remove the parent's log): it puts them aside, never to be used or
// closed (kept reachable, so that no leak checker takes them for lost).
void setAsideInChild() {
    static auto* parents = new std::vector<Connection>();
    std::vector<Connection>& list = kept();
    parents->insert(parents->end(), list.begin(), list.end());
    list.clear();
}

std::vector<Connection>& kept() {
    static const bool registered = pthread_atfork(nullptr, nullptr, setAsideInChild) == 0;
    (void)registered;
    thread_local KeptConnections connections;
    return connections.list;
}

bool hasMoved(sqlite3* handle) {
    int moved = 0;
    return sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

sqlite3* open(const std::string& path) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return nullptr;
    }
    // A file that cannot switch its journal (read only, for example) keeps the one it has.
    sqlite3_exec(handle, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    // Another thread's or program's write holds the file for a moment: wait for it, not fail.
    sqlite3_busy_timeout(handle, 2000);
    SQLUpgrade::apply(handle);
    return handle;
}

}   // namespace

sqlite3* SQLConnection::get(const std::string& path) {
    std::vector<Connection>& list = kept();
    auto it = std::find_if(list.begin(), list.end(), [&](const Connection& c) { return c.path == path; });
    // The log files beside a file that was removed or replaced are still the old file's, and
    // SQLite leaves them when the connection closes: they go too, or the new file would be
    // read through the old file's log.
    if (it != list.end() && hasMoved(it->handle)) {
        sqlite3_close(it->handle);
        std::remove((path + "-wal").c_str());
        std::remove((path + "-shm").c_str());
        list.erase(it);
        it = list.end();
    }
    if (it == list.end()) {
        sqlite3* handle = open(path);
        if (!handle) return nullptr;
        if (list.size() >= kKept) {
            sqlite3_close(list.back().handle);
            list.pop_back();
        }
        list.insert(list.begin(), Connection{path, handle});
        return handle;
    }
    std::rotate(list.begin(), it, it + 1);
    return list.front().handle;
}

void SQLConnection::closeAll() {
    std::vector<Connection>& list = kept();
    for (const Connection& c : list) sqlite3_close(c.handle);
    list.clear();
}
