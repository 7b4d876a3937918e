// The tests' HTTP proxy: libmicrohttpd in front, libcurl behind.
#include "tests/support/HttpProxy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace support {

namespace {

// Hop-by-hop headers and those the two libraries write themselves.
bool passedOn(const std::string& lowerName) {
    // Names must come in lower case, as "Host" would not match "host". The same list filters the
    // client's headers on the way up and the server's on the way back.
    for (const char* own :
         {"host", "connection", "content-length", "transfer-encoding", "expect", "keep-alive", "date"})
        if (lowerName == own) return false;
    return true;
}

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

size_t collectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    // libcurl treats a count other than the one it offered as a write error and ends the transfer.
    return size * count;
}

// Header lines of the answer; a new status line (after a 100 Continue) starts them again.
size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(target);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) headers.clear();
    // The blank line that ends a header block has no colon and adds nothing. Splitting at the
    // first colon leaves later ones, as in a URL, in the value.
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (passedOn(lower(line.substr(0, colon)))) headers.emplace_back(line.substr(0, colon), value);
    }
    // Left-out lines count as taken too, or libcurl would abort the transfer.
    return size * count;
}

}   // namespace

HttpProxy::HttpProxy(std::string upstream, Intercept intercept)
    : upstream_(std::move(upstream)), intercept_(std::move(intercept)) {
    // A local static runs once, even when proxies are built on several threads, and before the
    // first easy handle is made.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
    if (!upstream_.empty() && upstream_.back() == '/') upstream_.pop_back();
    // Comes last because requests may arrive, and call handle() on other threads, as soon as the
    // server exists.
    server_ = std::make_unique<HttpServer>([this](const HttpRequest& request) { return handle(request); });
}

std::vector<HttpRequest> HttpProxy::seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

HttpAnswer HttpProxy::handle(const HttpRequest& request) {
    {
        // The lock covers the recording alone. Held during the intercept, which may pause, it
        // would block the other requests and seen().
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(request);
    }
    if (intercept_)
        if (std::optional<HttpAnswer> answer = intercept_(request)) return std::move(*answer);
    return forward(request);
}

// Each call has its own easy handle and only reads the proxy's members, so request threads can run
// it side by side without the mutex.
HttpAnswer HttpProxy::forward(const HttpRequest& request) const {
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) return HttpAnswer{502};
    const std::string url = upstream_ + request.path;
    curl_slist* headers = nullptr;
    // The names are already in lower case, as passedOn() needs. The list copies each string, so
    // the temporary may go.
    for (const auto& [name, value] : request.headers)
        if (passedOn(name)) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // A header with nothing after the colon takes out the one libcurl would add itself, so no
    // upload waits for a 100 Continue.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps "/a/../b" as the client sent it; libcurl would otherwise shorten it.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    // Without this libcurl may use signals for timeouts, which does not go with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so the request must live until the transfer
        // ends. The explicit size lets a body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    long status = 0;
    // A failed transfer leaves the status at 0, and whatever part of the answer had arrived is
    // dropped for a 502.
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (status == 0) return HttpAnswer{502};
    answer.status = int(status);
    return answer;
}

HttpAnswer HttpProxy::forwardSlowly(const HttpRequest& request, std::chrono::milliseconds spread,
                                    bool declareLength) const {
    // The whole answer is fetched before the first piece goes out. It is shared because the stream
    // runs after this call has returned.
    auto whole = std::make_shared<HttpAnswer>(forward(request));
    if (whole->status != 200 || whole->body.empty()) return *whole;
    HttpAnswer answer{200};
    if (declareLength) answer.length = whole->body.size();
    // Rounded up, so it is at least 1: 95 bytes give nine pieces of 10 and one of 5, while 11
    // bytes give only six pieces.
    const size_t piece = (whole->body.size() + 9) / 10;
    struct Progress {
        size_t sent = 0, pieceEnd = 0;   // bytes sent; where the piece being sent ends
    };
    // On the heap, so that copies of the stream function share one position.
    auto at = std::make_shared<Progress>();
    answer.stream = [this, whole, piece, at, gap = spread / 10](char* out, size_t room) -> size_t {
        const size_t size = whole->body.size();
        if (at->sent >= size) return 0;
        // Both start at 0, so the first piece waits for a gap as well.
        if (at->sent == at->pieceEnd) {   // a new piece: after the gap
            if (!pause(gap)) return 0;
            at->pieceEnd = std::min(size, at->sent + piece);
        }
        // A piece may need several calls: with a piece of 100 and room for 40, they give 40, 40
        // and 20, and only the first waits.
        size_t n = std::min(room, at->pieceEnd - at->sent);
        std::memcpy(out, whole->body.data() + at->sent, n);
        at->sent += n;
        return n;
    };
    return answer;
}

}   // namespace support
