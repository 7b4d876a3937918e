// One request body of the store endpoint, "json=" followed by a JSON object, read into its
// parts. The client sends the object raw (not URL-encoded); a body whose object arrives
// form-encoded ("json=%7B...", with "+" for spaces) is decoded first. That form is recognised
// by its first byte alone: a raw object begins with "{" (or white space), never with "%", so
// a raw body is never decoded and a key such as "100%" or "a+b" stays as it was sent.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct StoreRequest {
    enum class Kind { List, Search, Link };

    Kind kind = Kind::List;
    std::string fenlei;    // "search" or a categoryID; names the member of a list answer
    bool sorted = false;   // "paixu" "1": for fenlei "search" the popular list
    std::string key;       // search: the text looked for in names and authors
    uint64_t page = 0;     // list and search: page number and page size
    uint64_t count = 0;
    std::string mingcheng;   // link: book name and author
    std::string zuozhe;

    // The largest page number and page size taken; a larger one is a bad request.
    static constexpr uint64_t kMaxNumber = 1000000000;

    // Reads body. A body with "xiazai" is a link request, else one with "key" is a search,
    // else a list request. Numbers may be decimal strings ("0") or JSON integers. Texts must
    // be UTF-8 once unescaped (a lone surrogate escape such as "\udc00" is not). On failure
    // answers false and a short reason in error; out is then unspecified.
    static bool parse(std::string_view body, StoreRequest& out, std::string& error);
};
