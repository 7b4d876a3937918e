// A loopback HTTP proxy in front of a server, for tests that watch or change what a program
// and its server say to each other: every request is recorded, then answered by `intercept`
// when it has an answer, else passed on with libcurl and the server's answer sent back as it
// came (status, headers, body). The proxy itself is an HttpServer, one thread per request.
#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/HttpServer.h"

namespace support {

class HttpProxy {
public:
    // Called on the request's own thread; may pause() (a held answer) before it answers.
    using Intercept = std::function<std::optional<HttpAnswer>(const HttpRequest&)>;

    // upstream: "http://HOST:PORT/".
    explicit HttpProxy(std::string upstream, Intercept intercept = {});
    HttpProxy(const HttpProxy&) = delete;
    HttpProxy& operator=(const HttpProxy&) = delete;

    bool ok() const { return server_->ok(); }
    std::string url() const { return server_->url(); }
    std::vector<HttpRequest> seen() const;
    bool pause(std::chrono::milliseconds time) const { return server_->pause(time); }

    // The upstream's answer to the request (status 502 when it gives none).
    HttpAnswer forward(const HttpRequest& request) const;
    // The same answer sent slowly: a body of status 200 in ten pieces, one every tenth of
    // `spread`, declaring its length or not (then the closed connection ends it).
    HttpAnswer forwardSlowly(const HttpRequest& request, std::chrono::milliseconds spread, bool declareLength) const;

private:
    HttpAnswer handle(const HttpRequest& request);

    std::string upstream_;
    Intercept intercept_;
    mutable std::mutex mutex_;
    std::vector<HttpRequest> seen_;
    std::unique_ptr<HttpServer> server_;   // last: stopped first, while the rest still stands
};

}   // namespace support
