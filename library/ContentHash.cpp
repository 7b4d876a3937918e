// SHA-256 through OpenSSL's digest interface.
#include "library/ContentHash.h"

#include <openssl/evp.h>

// A failed set-up or feed sticks in failed_, so later feeds do nothing and finish returns "",
// which leaves callers one result to check.
ContentHash::ContentHash() : context_(EVP_MD_CTX_new()) {
    failed_ = !context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1;
}

ContentHash::~ContentHash() { EVP_MD_CTX_free(context_); }

void ContentHash::feed(std::string_view bytes) {
    if (!failed_ && EVP_DigestUpdate(context_, bytes.data(), bytes.size()) != 1) failed_ = true;
}

std::string ContentHash::finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (failed_ || EVP_DigestFinal_ex(context_, digest, &length) != 1) return "";
    failed_ = true;   // a context is finished once
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0xA7 indexes digits at 10 and then 7, giving "a7".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}
