// One HTTP request of the engine's client: address, method, raw body, tag and the completion
// callback with its target. The target is retained from setResponseCallback until the
// callback has run (or the request is destroyed), so a sender stays alive while its request
// is outstanding. Fields must not change after the request was handed to the client.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine2d/Ref.h"

namespace e2d {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;
    ~HttpRequest() override { clearResponseCallback(); }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // The body, byte for byte (no encoding is applied).
    void setRequestData(const char* data, size_t len) { data_.assign(data, data + len); }
    const std::vector<char>& getRequestData() const { return data_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // The answer's body is streamed into this file instead of memory (created or truncated
    // when the transfer starts, removed again when it fails). "" keeps the body in memory.
    void setResponseFile(const std::string& path) { file_ = path; }
    const std::string& getResponseFile() const { return file_; }
    // The largest body taken: a declared Content-Length above it is refused before the body,
    // and a body that grows past it is cut off; both are failures. 0: no limit.
    void setMaxResponseSize(uint64_t bytes) { maxBytes_ = bytes; }
    uint64_t getMaxResponseSize() const { return maxBytes_; }

    // How much of the answer's body has arrived: written by the client's worker while the
    // transfer runs, readable from any thread. The expected size is the declared
    // Content-Length, -1 while none is known (or when the answer declares none).
    uint64_t getReceivedBytes() const { return received_.load(); }
    int64_t getExpectedBytes() const { return expected_.load(); }
    void setProgress(uint64_t received, int64_t expected) {
        received_.store(received);
        expected_.store(expected);
    }

    // target may be null. A previous target is released.
    void setResponseCallback(Ref* target, Callback callback) {
        if (target) target->retain();
        clearResponseCallback();
        target_ = target;
        callback_ = std::move(callback);
    }
    Ref* getTarget() const { return target_; }
    const Callback& getCallback() const { return callback_; }
    // Drops the callback and releases the target (the client calls it after the callback).
    void clearResponseCallback() {
        callback_ = nullptr;
        Ref* old = target_;
        target_ = nullptr;
        if (old) old->release();
    }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::string tag_;
    std::string file_;
    uint64_t maxBytes_ = 0;
    std::atomic<uint64_t> received_{0};
    std::atomic<int64_t> expected_{-1};
    Ref* target_ = nullptr;
    Callback callback_;
};

}   // namespace e2d
