// libcurl, loaded when the HTTP client first needs it rather than when the program starts.
// libcurl brings some forty libraries of its own (TLS, Kerberos, LDAP, SSH, ...); loading them
// took about a quarter of the start-up to the shelf, which makes no request. This file gives
// the libcurl functions the HTTP client calls, each passing its call on to the library that
// the first of them loads (libcurl.so.4, the soname of Debian's libcurl4). Without the library
// every function fails the way libcurl's own do when they cannot start: a null handle or a
// "failed init" code, so requests fail and are reported as any failed request is.
//
// curl_easy_setopt and curl_easy_getinfo take one argument whose type the option names (the
// ranges of CURLOPTTYPE_* and CURLINFO_*); it is read as that type and passed on as such.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

struct Library {
    CURLcode (*global_init)(long);
    void (*global_cleanup)();
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned, int, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
};

template <class F>
bool find(void* handle, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

// The library with every function found, or null when it cannot be loaded whole.
const Library* library() {
    static Library lib;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        loaded =
            find(handle, "curl_global_init", lib.global_init) &&
            find(handle, "curl_global_cleanup", lib.global_cleanup) && find(handle, "curl_easy_init", lib.easy_init) &&
            find(handle, "curl_easy_cleanup", lib.easy_cleanup) && find(handle, "curl_easy_setopt", lib.easy_setopt) &&
            find(handle, "curl_easy_perform", lib.easy_perform) &&
            find(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
            find(handle, "curl_easy_strerror", lib.easy_strerror) &&
            find(handle, "curl_slist_append", lib.slist_append) &&
            find(handle, "curl_slist_free_all", lib.slist_free_all) &&
            find(handle, "curl_multi_init", lib.multi_init) && find(handle, "curl_multi_cleanup", lib.multi_cleanup) &&
            find(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
            find(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
            find(handle, "curl_multi_perform", lib.multi_perform) && find(handle, "curl_multi_poll", lib.multi_poll) &&
            find(handle, "curl_multi_info_read", lib.multi_info_read);
    });
    return loaded ? &lib : nullptr;
}

}   // namespace

// curl_easy_setopt and curl_easy_getinfo stand in parentheses, so that curl.h's macros that
// check their argument count leave them alone.
extern "C" {

CURLcode curl_global_init(long flags) { return library() ? library()->global_init(flags) : CURLE_FAILED_INIT; }

void curl_global_cleanup() {
    if (library()) library()->global_cleanup();
}

CURL* curl_easy_init() { return library() ? library()->easy_init() : nullptr; }

void curl_easy_cleanup(CURL* handle) {
    if (library()) library()->easy_cleanup(handle);
}

CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...) {
    if (!library()) return CURLE_FAILED_INIT;
    va_list ap;
    va_start(ap, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT) rc = library()->easy_setopt(handle, option, va_arg(ap, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        rc = library()->easy_setopt(handle, option, va_arg(ap, curl_off_t));
    else rc = library()->easy_setopt(handle, option, va_arg(ap, void*));   // data, callback or blob
    va_end(ap);
    return rc;
}

CURLcode curl_easy_perform(CURL* handle) { return library() ? library()->easy_perform(handle) : CURLE_FAILED_INIT; }

CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...) {
    if (!library()) return CURLE_FAILED_INIT;
    va_list ap;
    va_start(ap, info);
    CURLcode rc = library()->easy_getinfo(handle, info, va_arg(ap, void*));   // every kind is a pointer
    va_end(ap);
    return rc;
}

const char* curl_easy_strerror(CURLcode code) {
    return library() ? library()->easy_strerror(code) : "libcurl (libcurl.so.4) could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return library() ? library()->slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (library()) library()->slist_free_all(list);
}

CURLM* curl_multi_init() { return library() ? library()->multi_init() : nullptr; }

CURLMcode curl_multi_cleanup(CURLM* multi) {
    return library() ? library()->multi_cleanup(multi) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    return library() ? library()->multi_add_handle(multi, handle) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    return library() ? library()->multi_remove_handle(multi, handle) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return library() ? library()->multi_perform(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready) {
    return library() ? library()->multi_poll(multi, extra, count, timeoutMs, ready) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    return library() ? library()->multi_info_read(multi, left) : nullptr;
}

}   // extern "C"
