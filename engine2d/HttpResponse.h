// The answer to one HttpRequest, handed to its callback on the main thread. Success means the
// transfer completed and the status is below 400; otherwise getErrorBuffer() says why. The body
// is in getResponseData(), or in the request's response file when it named one.
#pragma once
#include <string>
#include <vector>

#include "engine2d/HttpRequest.h"

namespace e2d {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {
        if (request_) request_->retain();
    }
    ~HttpResponse() override {
        if (request_) request_->release();
    }

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return code_; }
    std::vector<char>* getResponseData() { return &data_; }
    // Bytes of body received, in memory or in the response file.
    uint64_t getResponseSize() const { return size_; }
    void setResponseSize(uint64_t bytes) { size_ = bytes; }
    const std::string& getErrorBuffer() const { return error_; }

    // Filled by the client's worker before the response reaches the main thread.
    void setResult(bool succeed, long code, std::string error) {
        succeed_ = succeed;
        code_ = code;
        error_ = std::move(error);
    }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long code_ = 0;
    uint64_t size_ = 0;
    std::vector<char> data_;
    std::string error_;
};

}   // namespace e2d
