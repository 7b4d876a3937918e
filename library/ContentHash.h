// ContentHash: the SHA-256 of a byte stream fed in pieces, as lower-case hex. It tells whether
// two files hold the same bytes (a file already on the shelf, a file changed while it was read).
#pragma once
#include <string>
#include <string_view>

struct evp_md_ctx_st;

class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    void feed(std::string_view bytes);
    // The 64 hex digits of everything fed; "" when the hash could not be computed.
    std::string finish();

private:
    evp_md_ctx_st* context_;
    bool failed_ = false;
};
