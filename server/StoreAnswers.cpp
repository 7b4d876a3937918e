// The store endpoint's answers, written with RapidJSON so every name and text is escaped.
#include "server/StoreAnswers.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "server/StoreRequest.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Has static lifetime because listOf and searchScope return references; an unknown category then
// answers with an empty array.
const std::vector<size_t> kNoBooks;

// The returned list holds indices into catalog.books(), which listReply turns into records.
const std::vector<size_t>& listOf(const Catalog& catalog, const StoreRequest& request) {
    if (request.fenlei == "search") return request.sorted ? catalog.popular() : catalog.recommended();
    const std::vector<size_t>* books = catalog.category(request.fenlei);
    return books ? *books : kNoBooks;
}

// The books a search looks through: all of them, or one category's.
const std::vector<size_t>& searchScope(const Catalog& catalog, const StoreRequest& request) {
    // request.sorted plays no part in a search: popular() stands for all books.
    if (request.fenlei == "search") return catalog.popular();
    const std::vector<size_t>* books = catalog.category(request.fenlei);
    return books ? *books : kNoBooks;
}

// member comes from the client as fenlei; the writer escapes it, and StoreRequest::parse has
// already refused it if it was not UTF-8.
std::string listReply(const Catalog& catalog, const std::string& member, const std::vector<size_t>& books,
                      uint64_t page, uint64_t count) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key(member.data(), static_cast<rapidjson::SizeType>(member.size()));
    writer.StartArray();
    // page and count are at most 10^9 each, so the product fits in 64 bits.
    const uint64_t first = page * count;
    // With 25 books, page 2 and count 10, first is 20 and books 20 to 24 are written; a count of 0
    // writes none.
    for (uint64_t i = first; i < books.size() && i < first + count; ++i) {
        const std::string& record = catalog.books()[books[i]].record;
        // A record is JSON text already and is copied in unescaped, so it must be one complete
        // object.
        writer.RawValue(record.data(), record.size(), rapidjson::kObjectType);
    }
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

}   // namespace

std::string StoreAnswers::errorBody(std::string_view message) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("error");
    writer.String(message.data(), static_cast<rapidjson::SizeType>(message.size()));
    writer.EndObject();
    return buffer.GetString();
}

// A body that parse refuses gets 400; past that point every answer is 200, even for a book or
// category that does not exist.
StoreReply StoreAnswers::answer(const Catalog& catalog, std::string_view body) {
    StoreRequest request;
    std::string error;
    if (!StoreRequest::parse(body, request, error)) return {400, errorBody(error)};

    switch (request.kind) {
    case StoreRequest::Kind::Link: {
        const CatalogBook* book = catalog.find(request.mingcheng, request.zuozhe);
        if (!book) return {200, "{}"};
        rapidjson::StringBuffer buffer;
        Writer writer(buffer);
        writer.StartObject();
        writer.Key("url");
        writer.String(book->package.data(), static_cast<rapidjson::SizeType>(book->package.size()));
        writer.EndObject();
        return {200, buffer.GetString()};
    }
    case StoreRequest::Kind::Search: {
        // Filtering comes before paging, so page numbers count matches, not the books looked
        // through.
        const std::vector<size_t> found = catalog.search(request.key, searchScope(catalog, request));
        return {200, listReply(catalog, request.fenlei, found, request.page, request.count)};
    }
    case StoreRequest::Kind::List: break;
    }
    return {200, listReply(catalog, request.fenlei, listOf(catalog, request), request.page, request.count)};
}
