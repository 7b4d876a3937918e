// The HTTP side of the store: a libmicrohttpd daemon with a thread pool that answers the store
// endpoint from the catalogue and serves the catalogue's files. Request bodies are limited (a
// larger one is refused with 413 before it is read), every request is logged as one line on
// stderr, and no input can make it fail: bad requests get a 4xx answer with a JSON error.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/Catalog.h"
#include "server/ResourceFiles.h"

struct MHD_Daemon;
struct MHD_Connection;

class StoreServer {
public:
    struct Options {
        std::string host = "127.0.0.1";   // an IPv4 address
        uint16_t port = 8770;             // 0: any free port (see port())
        unsigned threads = 0;             // 0: one per core, 2 .. 16
        size_t bodyLimit = 8 * 1024;      // largest request body read, in bytes
        bool log = true;                  // one line per request on stderr
    };

    // Both must outlive the server; they are only read.
    StoreServer(const Catalog& catalog, const ResourceFiles& files) : catalog_(catalog), files_(files) {}
    ~StoreServer() { stop(); }
    StoreServer(const StoreServer&) = delete;
    StoreServer& operator=(const StoreServer&) = delete;

    // Binds and starts the worker threads; false with a reason in error when that fails.
    bool start(const Options& options, std::string& error);
    uint16_t port() const { return port_; }   // the bound port once started
    void stop();                              // waits for running requests; safe to repeat

private:
    friend struct MhdCallbacks;   // the daemon's C callbacks, in the .cpp
    struct Exchange;
    bool respond(MHD_Connection* connection, Exchange& exchange);

    const Catalog& catalog_;
    const ResourceFiles& files_;
    Options options_;
    MHD_Daemon* daemon_ = nullptr;
    uint16_t port_ = 0;
};
