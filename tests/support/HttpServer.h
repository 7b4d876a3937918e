// A loopback HTTP server for tests on libmicrohttpd, one thread per connection, so a handler
// may take its time (hold an answer back, trickle a body) without holding up other requests.
// Every answer closes its connection. HttpProxy (HttpProxy.h) builds on it.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct MHD_Daemon;

namespace support {

struct HttpServerState;

struct HttpRequest {
    std::string method;
    std::string path;   // as sent, with the query and any %-escapes
    std::string body;
    std::map<std::string, std::string> headers;   // names in lower case
};

struct HttpAnswer {
    int status = 200;
    std::string body{};
    std::vector<std::pair<std::string, std::string>> headers{};   // besides Content-Length
    // A body made while it is sent, in place of `body`: fills at most `room` bytes and answers
    // how many; 0 ends it. With `length` the answer declares that Content-Length whatever the
    // stream gives; without, it declares none and the end of the body is the closed connection.
    std::function<size_t(char* out, size_t room)> stream{};
    std::optional<uint64_t> length{};
};

// Zeros without end (until the client hangs up or the server stops), declaring `length`.
HttpAnswer endlessZeros(std::optional<uint64_t> length);

class HttpServer {
public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;
    explicit HttpServer(Handler handler);
    ~HttpServer();   // stops: handlers that pause() wake, streams end
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool ok() const { return port_ != 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/", or "" when the server did not start.
    std::string url() const;
    // Waits `time`, waking early when the server stops; false when it stopped.
    bool pause(std::chrono::milliseconds time) const;
    bool stopping() const;

private:
    HttpServerState* state_;
    MHD_Daemon* daemon_ = nullptr;
    int port_ = 0;
};

}   // namespace support
