// The libmicrohttpd daemon of the store and its request handling.
#include "server/StoreServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "server/StoreAnswers.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr size_t kLoggedBytes = 80;   // how much of a path or body a log line shows

// The ending is compared with its case, so "A.ZIP" falls through to application/octet-stream.
const char* contentTypeOf(const std::string& path) {
    static const std::pair<const char*, const char*> types[] = {{".zip", "application/zip"},
                                                                {".png", "image/png"},
                                                                {".jpg", "image/jpeg"},
                                                                {".jpeg", "image/jpeg"},
                                                                {".json", kJson},
                                                                {".html", "text/html; charset=utf-8"},
                                                                {".txt", "text/plain; charset=utf-8"},
                                                                {".css", "text/css"},
                                                                {".ttf", "font/ttf"},
                                                                {".ttc", "font/collection"},
                                                                {".svg", "image/svg+xml"}};
    for (const auto& [ext, type] : types) {
        size_t n = std::strlen(ext);
        if (path.size() >= n && path.compare(path.size() - n, n, ext) == 0) return type;
    }
    return "application/octet-stream";
}

// A short, printable form of untrusted text for the log: control bytes and backslashes are
// escaped, and anything past kLoggedBytes is cut off with "...".
std::string loggable(std::string_view text) {
    std::string out;
    // The limit counts bytes of text, not of the result: 80 control bytes come out as 320
    // characters, since each turns into four, such as "\x0a" for a line feed.
    for (size_t i = 0; i < text.size() && i < kLoggedBytes; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (text.size() > kLoggedBytes) out += "...";
    return out;
}

// The request path is decoded by ResourceFiles, where "%2e%2e" and "%00" can be refused;
// libmicrohttpd's own decoding would hand over "..", or a path cut short at a NUL.
size_t keepEscapes(void*, MHD_Connection*, char* text) { return std::strlen(text); }

}   // namespace

// What one request has gathered between the daemon's calls.
struct StoreServer::Exchange {
    // Taken when the daemon first reports the request, so the logged time includes reading the
    // body.
    Clock::time_point begin = Clock::now();
    std::string method;
    std::string path;
    std::string body;
    bool tooLarge = false;
    bool answered = false;   // a response is queued; later calls only drain the connection
    // A 0 in the log line tells that no answer was chosen.
    unsigned status = 0;
    // Size of the answer's body, not a count of bytes sent: a HEAD request or a dropped connection
    // logs the full size.
    uint64_t bytes = 0;
};

// Connects libmicrohttpd to StoreServer. The daemon calls request several times for one request:
// first with a null *context once the headers are in, then for the pieces of the body, and at last
// with *uploadSize 0, when the answer is due. The Exchange made in the first call travels in
// *context, and completed frees it.
struct MhdCallbacks {
    static MHD_Result request(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                              const char* upload, size_t* uploadSize, void** context) {
        auto* server = static_cast<StoreServer*>(cls);
        auto* exchange = static_cast<StoreServer::Exchange*>(*context);
        if (!exchange) {
            exchange = new StoreServer::Exchange();
            exchange->method = method;
            exchange->path = url;
            *context = exchange;
            // A declared length over the limit is refused before any of the body is read.
            const char* length =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            if (length) {
                char* end = nullptr;
                // strtoull reports overflow through errno but does not clear it on success, so an
                // old value would refuse a good length.
                errno = 0;
                unsigned long long declared = std::strtoull(length, &end, 10);
                if (errno != 0 || end == length || declared > server->options_.bodyLimit) {
                    exchange->tooLarge = true;
                    return server->respond(connection, *exchange) ? MHD_YES : MHD_NO;
                }
            }
            return MHD_YES;
        }
        // Setting *uploadSize to 0 reports the piece as consumed; bytes still counted there would
        // be handed over again.
        if (*uploadSize > 0) {
            // A body without a declared length (chunked) that grows too large.
            if (exchange->answered) {
                *uploadSize = 0;
                return MHD_YES;
            }
            // Tested before the append, so body never exceeds bodyLimit: with a limit of 1000 and
            // 900 gathered, a piece of 100 is kept and one of 101 refused.
            if (exchange->body.size() + *uploadSize > server->options_.bodyLimit) {
                exchange->tooLarge = true;
                *uploadSize = 0;
                return server->respond(connection, *exchange) ? MHD_YES : MHD_NO;
            }
            exchange->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        return server->respond(connection, *exchange) ? MHD_YES : MHD_NO;
    }

    // Runs for requests that broke off as well, so this is the one place that deletes the
    // Exchange.
    static void completed(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode reason) {
        auto* server = static_cast<StoreServer*>(cls);
        auto* exchange = static_cast<StoreServer::Exchange*>(*context);
        if (!exchange) return;
        *context = nullptr;
        if (server->options_.log) {
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - exchange->begin).count();
            char figures[96];
            std::snprintf(figures, sizeof figures, " %u %lluB %.2fms", exchange->status,
                          static_cast<unsigned long long>(exchange->bytes), ms);
            std::string line = exchange->method;
            line += ' ';
            line += loggable(exchange->path);
            line += figures;
            if (!exchange->body.empty()) {
                line += ' ';
                line += loggable(exchange->body);
            }
            if (reason != MHD_REQUEST_TERMINATED_COMPLETED_OK) line += " (connection closed early)";
            line += "\n";
            std::fputs(line.c_str(), stderr);   // one call, so lines of parallel requests never mix
        }
        delete exchange;
    }
};

namespace {

// Destroying gives up just this function's reference: a queued response lives on until the daemon
// is done with it, and one that was not queued is freed here, with its file descriptor if it has
// one. False makes request return MHD_NO, which closes the connection.
bool queue(MHD_Connection* connection, unsigned status, MHD_Response* response) {
    if (!response) return false;
    bool ok = MHD_queue_response(connection, status, response) == MHD_YES;
    MHD_destroy_response(response);
    return ok;
}

// body is often a temporary that is gone before the daemon sends, hence the copy.
MHD_Response* textResponse(const std::string& body, const char* type) {
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (response) MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type);
    return response;
}

}   // namespace

// Queues the one answer of a request, tested in this order: too large, store endpoint, wrong
// method, file. Pool threads run it for several requests at once, so what belongs to one request
// is kept in exchange, not in the server.
bool StoreServer::respond(MHD_Connection* connection, Exchange& exchange) {
    if (exchange.answered) return true;
    exchange.answered = true;
    auto sendJson = [&](unsigned status, const std::string& body) {
        exchange.status = status;
        exchange.bytes = body.size();
        return queue(connection, status, textResponse(body, kJson));
    };
    if (exchange.tooLarge)
        return sendJson(MHD_HTTP_CONTENT_TOO_LARGE, StoreAnswers::errorBody("request body too large"));

    const bool isGet = exchange.method == "GET" || exchange.method == "HEAD";
    const bool isPost = exchange.method == "POST";
    // Compared undecoded and before the files, so a GET here is told to use POST rather than
    // looked up as a file.
    if (exchange.path == "/shucheng/phone") {
        if (!isPost) return sendJson(MHD_HTTP_METHOD_NOT_ALLOWED, StoreAnswers::errorBody("use POST"));
        StoreReply reply = StoreAnswers::answer(catalog_, exchange.body);
        return sendJson(reply.status, reply.body);
    }
    if (!isGet && !isPost) return sendJson(MHD_HTTP_METHOD_NOT_ALLOWED, StoreAnswers::errorBody("use GET or POST"));

    // resolve gives "" for a refused path as for a missing file, so both end in the same 404.
    const std::string file = files_.resolve(exchange.path);
    int fd = file.empty() ? -1 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // Checks the opened descriptor, since the file may have been replaced after resolve looked;
    // the size sent comes from the same descriptor.
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) return sendJson(MHD_HTTP_NOT_FOUND, StoreAnswers::errorBody("not found"));
    // The response owns fd from here on and closes it when it is done.
    MHD_Response* response = MHD_create_response_from_fd64(static_cast<uint64_t>(info.st_size), fd);
    // Without a response nothing took fd over, so it is closed here.
    if (!response) {
        ::close(fd);
        return false;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, contentTypeOf(file));
    exchange.status = MHD_HTTP_OK;
    exchange.bytes = static_cast<uint64_t>(info.st_size);
    return queue(connection, MHD_HTTP_OK, response);
}

bool StoreServer::start(const Options& options, std::string& error) {
    stop();
    // Set before the daemon starts, because its threads read options_ as soon as a request comes
    // in.
    options_ = options;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(options.port);
    // Takes dotted numbers only: "localhost" is refused, as no name is looked up.
    if (inet_pton(AF_INET, options.host.c_str(), &address.sin_addr) != 1) {
        error = "not an IPv4 address: " + options.host;
        return false;
    }
    unsigned threads = options.threads;
    // hardware_concurrency may answer 0, which becomes 2; 64 cores become 16. A number set in
    // options is taken as it is.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);

    daemon_ = MHD_start_daemon(MHD_USE_AUTO | MHD_USE_INTERNAL_POLLING_THREAD, options.port, nullptr, nullptr,
                               &MhdCallbacks::request, this, MHD_OPTION_SOCK_ADDR,
                               reinterpret_cast<sockaddr*>(&address), MHD_OPTION_THREAD_POOL_SIZE, threads,
                               MHD_OPTION_CONNECTION_TIMEOUT, 15u,   // idle or stalled clients
                               MHD_OPTION_CONNECTION_LIMIT, 1024u, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
                               static_cast<size_t>(64 * 1024),   // headers included
                               MHD_OPTION_NOTIFY_COMPLETED, &MhdCallbacks::completed, this,
                               MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr, MHD_OPTION_END);
    if (!daemon_) {
        error = "cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + std::strerror(errno);
        return false;
    }
    // With port 0 the system picks a free port, so the real one is asked of the daemon.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : options.port;
    return true;
}

void StoreServer::stop() {
    if (!daemon_) return;
    // Returns after the daemon's threads have ended, so no callback uses this object afterwards;
    // the null pointer makes a repeated stop do nothing.
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}
