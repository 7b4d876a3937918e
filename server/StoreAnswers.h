// Answers of the store endpoint "shucheng/phone": a request body in, a JSON reply out.
//   list, fenlei "search"             the recommended list ("paixu" "1": the popular list)
//   list, fenlei = a categoryID       that category's books, popular first (with or without paixu)
//   search                            books whose name or author holds "key", popular first,
//                                     among all books (fenlei "search") or one category
// Each as {"<fenlei>": [record, ...]}, page n of size c holding records n*c .. n*c+c-1 (an
// empty array past the end or for an unknown categoryID). Link: {"url": "<package path below
// shucheng/>"} for the book of that exact name and author, {} when there is none.
// A body that cannot be read gets 400 and {"error": "<reason>"}.
#pragma once
#include <string>
#include <string_view>

#include "server/Catalog.h"

struct StoreReply {
    int status = 200;
    std::string body;   // JSON text
};

class StoreAnswers {
public:
    static StoreReply answer(const Catalog& catalog, std::string_view body);
    static std::string errorBody(std::string_view message);   // {"error": message}
};
