// Plain sockets on 127.0.0.1 for tests, kept to the cases no HTTP library can play:
//   LoopbackListener  a listening socket on a free port; on its own it accepts connections
//                     into the backlog and never answers (a server that hangs)
//   closedPortUrl     an address nothing listens on (a server that is down)
//   rawExchange       bytes sent exactly as given (requests no proper client would send)
#pragma once
#include <string>

namespace support {

class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 16);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/", or "" when no socket could be had.
    std::string url() const;
    // A connection that arrives within timeoutMs, or -1.
    int accept(int timeoutMs) const;

private:
    int fd_ = -1;
    int port_ = 0;
};

// "http://127.0.0.1:PORT/" of a port that was free a moment ago and that nothing listens on.
std::string closedPortUrl();

// Sends the bytes as they are, half-closes, and reads until the server closes or waitMs pass.
std::string rawExchange(int port, const std::string& bytes, int waitMs = 5000);
// The status code of a raw answer; 0 when it has no HTTP status line.
long statusOf(const std::string& rawAnswer);

}   // namespace support
