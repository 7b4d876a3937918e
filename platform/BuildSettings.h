// BuildSettings: the settings of the build, the CMake cache variables of the same names
// (FOLIVRA_STORE_URL, FOLIVRA_PROMO_URL, FOLIVRA_SHARE_*), written into one generated file when
// the build is configured (BuildSettings.cpp.in). The sharing credentials go to the sharing
// SDK only: they are never logged or shown.
#pragma once

struct BuildSettings {
    static const char* const kStoreUrl;            // the store server's base address, ending with "/"
    static const char* const kPromoUrl;            // the promotion site's base address
    static const char* const kShareAppKey;         // sharing SDK application key
    static const char* const kShareWeChatId;       // WeChat application ID
    static const char* const kShareWeChatSecret;   // WeChat application secret
    static const char* const kShareQqId;           // QQ application ID
    static const char* const kShareQqKey;          // QQ application key
};
