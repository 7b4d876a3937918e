// The loopback HTTP server of the tests on libmicrohttpd.
#include "tests/support/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <thread>

namespace support {

// Shared by the server object and the library's threads: onRequest gets it as its first argument,
// and each open stream points at the flag. It therefore has to outlive the daemon.
struct HttpServerState {
    HttpServer::Handler handler;
    std::atomic<bool> stopping{false};
};

namespace {

// The raw path, %-escapes and all (the server's own code decides what they mean).
size_t keepEscapes(void*, MHD_Connection*, char* text) { return std::strlen(text); }

// Runs once per header. A name that comes twice keeps its last value, as the map entry is
// overwritten.
MHD_Result collectHeader(void* target, MHD_ValueKind, const char* key, const char* value) {
    std::string name = key;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    (*static_cast<std::map<std::string, std::string>*>(target))[name] = value ? value : "";
    return MHD_YES;
}

// Puts the query back together from the parsed arguments: a with value 1 and b without a value
// give "?a=1&b". An empty value that is not null keeps its equals sign.
MHD_Result collectArgument(void* target, MHD_ValueKind, const char* key, const char* value) {
    std::string& query = *static_cast<std::string*>(target);
    query += query.empty() ? '?' : '&';
    query += key;
    if (value) query.append("=").append(value);
    return MHD_YES;
}

// Made on the heap for one response and deleted by freeStream when the library lets go of that
// response.
struct Stream {
    std::function<size_t(char*, size_t)> fill;
    const std::atomic<bool>* stopping;
};

// The position argument is not used, since the fill function keeps its own place.
ssize_t readStream(void* cls, uint64_t, char* out, size_t room) {
    auto* stream = static_cast<Stream*>(cls);
    // Looked at before each block, so even a stream without end stops once the server does.
    if (stream->stopping->load()) return MHD_CONTENT_READER_END_WITH_ERROR;
    size_t n = stream->fill(out, room);
    // A plain 0 would mean "nothing yet" to libmicrohttpd, which would ask again, so the end needs
    // its own code.
    return n == 0 ? MHD_CONTENT_READER_END_OF_STREAM : static_cast<ssize_t>(n);
}

void freeStream(void* cls) { delete static_cast<Stream*>(cls); }

MHD_Response* responseOf(HttpAnswer& answer, const std::atomic<bool>& stopping) {
    MHD_Response* response = nullptr;
    if (answer.stream) {
        response =
            MHD_create_response_from_callback(answer.length ? *answer.length : MHD_SIZE_UNKNOWN, 64 * 1024, readStream,
                                              new Stream{std::move(answer.stream), &stopping}, freeStream);
        // Without a length: no chunks, the body ends where the connection does.
        if (response && !answer.length)
            MHD_set_response_options(response, MHD_RF_HTTP_1_0_COMPATIBLE_STRICT, MHD_RO_END);
    } else {
        // The answer is a local of onRequest and is gone before the body is sent, hence the copy.
        response = MHD_create_response_from_buffer(answer.body.size(), answer.body.data(), MHD_RESPMEM_MUST_COPY);
    }
    if (!response) return nullptr;
    for (const auto& [name, value] : answer.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    return response;
}

// Gathers one request over the several calls of onRequest; the connection's context pointer owns
// it until onCompleted.
struct Exchange {
    HttpRequest request;
};

// The library calls this repeatedly for one request: first with an empty context once the headers
// are in, then with each part of the body, and last with an upload size of 0. Only that last call
// runs the handler, so it sees the complete body.
MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* upload, size_t* uploadSize, void** context) {
    auto* state = static_cast<HttpServerState*>(cls);
    if (!*context) {
        auto* exchange = new Exchange;
        exchange->request.method = method;
        std::string query;
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collectArgument, &query);
        // The library hands over the URL without its query, so the rebuilt one is added.
        exchange->request.path = url + query;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &exchange->request.headers);
        *context = exchange;
        return MHD_YES;
    }
    auto* exchange = static_cast<Exchange*>(*context);
    if (*uploadSize) {
        // The size must be set to 0 after taking the bytes, which tells the library that all of
        // them were used.
        exchange->request.body.append(upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    HttpAnswer answer = state->handler(exchange->request);
    MHD_Response* response = responseOf(answer, state->stopping);
    // Refusing here makes the library close the connection without an answer.
    if (!response) return MHD_NO;
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    // Gives up only this function's reference; the queued response keeps its own until it has been
    // sent.
    MHD_destroy_response(response);
    return queued;
}

// Also called for a request that was broken off, so the gathered request is freed either way.
void onCompleted(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*context);
    *context = nullptr;
}

}   // namespace

HttpAnswer endlessZeros(std::optional<uint64_t> length) {
    HttpAnswer answer;
    answer.length = length;
    answer.stream = [](char* out, size_t room) {
        std::memset(out, 0, room);
        return room;
    };
    return answer;
}

HttpServer::HttpServer(Handler handler) : state_(new HttpServerState{std::move(handler)}) {
    // The port stays 0, so the system picks a free one, and the loopback address keeps the server
    // off other interfaces.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    daemon_ = MHD_start_daemon(MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ITC, 0,
                               nullptr, nullptr, onRequest, state_, MHD_OPTION_SOCK_ADDR, &address,
                               MHD_OPTION_NOTIFY_COMPLETED, onCompleted, nullptr, MHD_OPTION_UNESCAPE_CALLBACK,
                               keepEscapes, nullptr, MHD_OPTION_CONNECTION_TIMEOUT, 30u, MHD_OPTION_END);
    // With port_ still 0, ok() is false and url() is empty.
    if (!daemon_) return;
    // Asks for the port the system chose.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : 0;
}

HttpServer::~HttpServer() {
    // The flag goes up first, since stopping the daemon waits for its connection threads: paused
    // handlers and running streams must see it to finish. The state goes last because those
    // threads use it until then.
    state_->stopping = true;
    if (daemon_) MHD_stop_daemon(daemon_);
    delete state_;
}

std::string HttpServer::url() const { return ok() ? "http://127.0.0.1:" + std::to_string(port_) + "/" : ""; }

bool HttpServer::stopping() const { return state_->stopping; }

// Sleeps in steps of 5 ms, so a stop is noticed after about one step even in a long wait. The
// steady clock keeps changes of the system time out of it.
bool HttpServer::pause(std::chrono::milliseconds time) const {
    const auto until = std::chrono::steady_clock::now() + time;
    while (!state_->stopping && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !state_->stopping;
}

}   // namespace support
