// The store server program (folivra-store) as a child process on a free loopback port: started
// with --port 0, its address read from the line it prints, within a time-out; stopped with a
// signal when the object goes, killed when it does not exit in time. Its stderr is kept.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Paths.h"
#include "tests/support/TempDir.h"

namespace support {

class StoreServer {
public:
    // Serves `catalog` (a folder with catalog.json; the build's catalogue unless told), with the
    // `extra` arguments after --port 0.
    explicit StoreServer(const std::filesystem::path& catalog = storeCatalog(),
                         const std::vector<std::string>& extra = {});
    ~StoreServer();
    StoreServer(const StoreServer&) = delete;
    StoreServer& operator=(const StoreServer&) = delete;

    // Whether it printed its address in time.
    bool ok() const { return port_ != 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/", or "" when the server did not start.
    std::string url() const;
    std::string log() const;   // its stderr so far
    // Sends the signal and waits up to 5 s; the exit status, or -1 when it had to be killed.
    int stop(int signal = 15);

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::unique_ptr<TempDir> logDir_;
};

}   // namespace support
