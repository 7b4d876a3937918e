// The store protocol's addresses, bodies, sending and answer handling.
#include "store/StoreProtocol.h"

#include <rapidjson/document.h>

#include <cstdio>

#include "engine/JsonText.h"
#include "engine2d/HttpClient.h"
#include "engine2d/HttpResponse.h"
#include "platform/StoreAddress.h"
#include "storage/PathRule.h"
#include "storage/SQLStore.h"

namespace {

// Without recursion and within the nesting limit, so no hostile answer can exhaust the stack;
// invalid UTF-8 makes the body "not JSON".
bool parse(const std::string& body, rapidjson::Document& doc) { return JsonText::parse(body, doc, true); }

// A member that is present and a string; anything else counts as missing.
bool stringMember(const rapidjson::Value& object, const char* name, std::string& out) {
    // FindMember may only be called on a JSON object, so callers check IsObject first. The
    // iterator is compared with MemberEnd before its value is read, and out keeps its old content
    // when the answer is false.
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return false;
    // Copies by length, so a string with an embedded NUL is not cut short.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

}   // namespace

std::string StoreProtocol::storeBase() { return StoreAddress::base(); }

std::string StoreProtocol::currentAddress(const std::string& address) { return StoreAddress::current(address); }

// Turns a row count into a zero-based page request that starts exactly after the rows shown. A
// page begins at page * count, so count is lowered from most until it divides shown. With 15 rows
// and most 10, count falls to 5 and page is 3, which asks for records 15 to 19; with 17 rows it
// falls to 1 and page is 17.
void StoreProtocol::nextPage(int shown, int most, int& page, int& count) {
    // At least 1, since the loop below divides by count.
    count = most < 1 ? 1 : most;
    if (shown <= 0) {
        page = 0;
        return;
    }
    while (shown % count != 0) --count;   // ends at 1 at the latest
    page = shown / count;
}

// Replays the requests a list would have made had every answer been full, and compares the total
// with the rows held. With firstSize 15 and pages of 10, the totals run 15, 20, 30, because the
// second request can only ask for 5. Two answers and 20 rows therefore give true, two answers and
// 18 rows false.
bool StoreProtocol::lastPageWasFull(int rows, int answers, int firstSize) {
    if (answers < 1 || firstSize < 1) return false;
    int full = firstSize;   // records after a run of full answers
    // Stops once the total passes rows: it only grows, so equality is out of reach and a large
    // answer count costs no extra rounds.
    for (int k = 1; k < answers && full <= rows; ++k) {
        int page = 0, count = 0;
        // Must use the same paging rule as the requests themselves, or the totals drift from what
        // was asked for.
        nextPage(full, kPageSize, page, count);
        full += count;
    }
    return rows == full;
}

std::string StoreProtocol::storeEndpoint() { return storeBase() + "shucheng/phone"; }
std::string StoreProtocol::resourceBase() { return storeBase() + "shucheng/"; }

std::string StoreProtocol::jsonEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so the bytes of multi-byte UTF-8 characters are 0x80 or more and pass through
    // unchanged. As signed char they would be negative and fall into the control character branch.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", c);
                out += code;
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

// Page and count travel as JSON strings, not as numbers.
std::string StoreProtocol::listBody(const std::string& fenlei, int page, int count) {
    return "json={\"fenlei\":\"" + jsonEscape(fenlei) + "\",\"page\":\"" + std::to_string(page) +
           "\",\"countOfEachPage\":\"" + std::to_string(count) + "\"}";
}

std::string StoreProtocol::sortedListBody(const std::string& fenlei, int page, int count, int paixu) {
    return "json={\"fenlei\":\"" + jsonEscape(fenlei) + "\",\"page\":\"" + std::to_string(page) +
           "\",\"countOfEachPage\":\"" + std::to_string(count) + "\",\"paixu\":\"" + std::to_string(paixu) + "\"}";
}

std::string StoreProtocol::searchBody(const std::string& fenlei, const std::string& key, int page, int count) {
    return "json={\"fenlei\":\"" + jsonEscape(fenlei) + "\",\"key\":\"" + jsonEscape(key) + "\",\"page\":\"" +
           std::to_string(page) + "\",\"countOfEachPage\":\"" + std::to_string(count) + "\"}";
}

// Name and author go out under the same member names, mingcheng and zuozhe, that storeListAnswer
// reads from a list record.
std::string StoreProtocol::linkBody(const std::string& fenlei, const std::string& name, const std::string& author) {
    return "json={\"fenlei\":\"" + jsonEscape(fenlei) + "\",\"mingcheng\":\"" + jsonEscape(name) + "\",\"zuozhe\":\"" +
           jsonEscape(author) + "\",\"xiazai\":\"1\"}";
}

// listKey matters only for Category, where it is the fenlei, and for Search, where it is the
// keyword. Recommend and Popular both ask for "search" and differ only in the paixu member.
std::string StoreProtocol::listRequestBody(StoreListKind kind, const std::string& listKey, int page, int count) {
    switch (kind) {
    case StoreListKind::Recommend: return listBody("search", page, count);
    case StoreListKind::Category: return sortedListBody(listKey, page, count, 1);
    case StoreListKind::Popular: return sortedListBody("search", page, count, 1);
    case StoreListKind::Search: return searchBody("search", listKey, page, count);
    }
    return "";
}

// Has to match the fenlei that listRequestBody sends for the same kind: the tag comes back with
// the response, and storeListAnswer uses it as the name of the member holding the records.
std::string StoreProtocol::listTag(StoreListKind kind, const std::string& listKey) {
    return kind == StoreListKind::Category ? listKey : "search";
}

// The three fixed lists were requested with fenlei "search", so their books are asked for under it
// too; a category key is its own fenlei.
std::string StoreProtocol::linkFenlei(const std::string& categoryKey) {
    if (categoryKey == "recommend" || categoryKey == "popular" || categoryKey == "search") return "search";
    return categoryKey;
}

e2d::HttpRequest* StoreProtocol::post(const std::string& url, const std::string& body, const std::string& tag,
                                      e2d::Ref* target, e2d::HttpRequest::Callback callback, bool readTimeout10,
                                      Dispatch dispatch, const std::string& responseFile, uint64_t maxBytes) {
    auto* request = new e2d::HttpRequest();
    request->setUrl(url);
    request->setRequestType(e2d::HttpRequest::Type::POST);
    request->setRequestData(body.data(), body.size());
    request->setResponseFile(responseFile);
    request->setMaxResponseSize(maxBytes);
    request->setResponseCallback(target, std::move(callback));
    request->setTag(tag);
    e2d::HttpClient* client = e2d::HttpClient::getInstance();
    // Set on the shared client, not on the request, so it has to precede the send. Without the
    // flag the client's current value applies.
    if (readTimeout10) client->setTimeoutForRead(10);
    if (dispatch == Dispatch::Immediate) client->sendImmediate(request);
    else client->send(request);
    request->release();   // the client holds it until the callback has run
    // The caller gets a borrowed pointer: its own reference is already given up, so it must not
    // release the request.
    return request;
}

std::string StoreProtocol::bodyOf(e2d::HttpResponse* response) {
    if (!response) return {};
    const std::vector<char>* data = response->getResponseData();
    return data ? std::string(data->begin(), data->end()) : std::string();
}

std::string StoreProtocol::tagOf(e2d::HttpResponse* response) {
    if (!response || !response->getHttpRequest()) return {};
    return response->getHttpRequest()->getTag();
}

// Returns 0 without touching the table when the body is not a JSON object, has no array under the
// tag, or holds no usable record.
int StoreProtocol::storeListAnswer(const std::string& body, const std::string& tag, const std::string& key,
                                   const std::string& day) {
    rapidjson::Document doc;
    if (!parse(body, doc) || !doc.IsObject()) return 0;
    // The name value only refers to the tag's characters, which outlive this lookup.
    auto list = doc.FindMember(rapidjson::Value(tag.c_str(), rapidjson::SizeType(tag.size())));
    if (list == doc.MemberEnd() || !list->value.IsArray()) return 0;
    std::vector<SQLStore::StoreRow> rows;
    for (const rapidjson::Value& record : list->value.GetArray()) {
        if (!record.IsObject()) continue;
        SQLStore::StoreRow row;
        // One missing or non-string member drops this record alone; the others are still stored.
        // Empty strings are accepted.
        if (!stringMember(record, "mingcheng", row.name) || !stringMember(record, "daxiao", row.size) ||
            !stringMember(record, "jianjie", row.profile) || !stringMember(record, "zuozhe", row.author) ||
            !stringMember(record, "fengmian", row.coverPath))
            continue;
        rows.push_back(std::move(row));
    }
    return rows.empty() ? 0 : SQLStore::insert_store_models(rows, resourceBase(), coverDirectory(), key, day);
}

// url is written only for Link. NotJson means the body did not parse, Ignored that it parsed but
// has no string member url.
StoreProtocol::LinkAnswer StoreProtocol::readLinkAnswer(const std::string& body, std::string& url) {
    rapidjson::Document doc;
    if (!parse(body, doc)) return LinkAnswer::NotJson;
    std::string path;
    if (!doc.IsObject() || !stringMember(doc, "url", path)) return LinkAnswer::Ignored;
    url = resourceBase() + path;
    return LinkAnswer::Link;
}

std::string StoreProtocol::coverFile(const std::string& storename) {
    return std::string(coverDirectory()) + SQLStore::cover_file_name(storename) + ".png";
}

// Keeps the given path only if it is the cover directory followed by a file name that plainName
// leaves unchanged; anything else is replaced by the path derived from storename.
std::string StoreProtocol::safeBooksprite(const std::string& booksprite, const std::string& storename) {
    const std::string dir = coverDirectory();
    // Strictly longer, so the bare directory without a file name is not accepted.
    bool safe = booksprite.size() > dir.size() && booksprite.compare(0, dir.size(), dir) == 0;
    if (safe) {
        // Safe when the path rule would leave the file name as it is.
        std::string file = booksprite.substr(dir.size());
        safe = PathRule::plainName(file) == file;
    }
    return safe ? booksprite : coverFile(storename);
}
