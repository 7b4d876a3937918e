// The open database connections of the storage layer: one per database file, opened on its
// first use and kept open, so that a storage call costs its statement and not an open, a
// schema read and a journal of its own. Only SQLAccess uses it.
//
// Every connection is set up for a desktop program: write-ahead log with synchronous=NORMAL
// (a commit waits for no disk flush; a program that is killed loses nothing committed, a power
// cut can only lose the last commits, never the file's integrity), and older files are
// brought up to date (SQLUpgrade::apply) when they are opened.
//
// A file that was removed or replaced behind the connection's back is noticed on the next use
// and opened again (a missing directory then fails the open, as any unopenable file does). A
// few connections are kept, the least recently used is closed first. Each thread has its own
// (so storage calls may run on any thread), closed when the thread ends: the main thread's when
// the program exits, which also folds the log back into the database file. A connection waits
// up to 2 s for a write of another thread or program to end. A child process made by fork()
// never uses its parent's connections.
#pragma once
#include <string>

struct sqlite3;

class SQLConnection {
public:
    // The connection to the database file at path; nullptr when it cannot be opened.
    static sqlite3* get(const std::string& path);
    static void closeAll();   // the calling thread's; later calls open again
};
