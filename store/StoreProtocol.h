// StoreProtocol: the client side of the conversation with the store server, shared by the
// store screens (lists, search, detail, downloads).
//
//   addresses   base B = $FOLIVRA_STORE_URL when set, else the build setting; endpoint
//               B + "shucheng/phone"; resource base B + "shucheng/"; a stored address on
//               the build's base (the shipped typeface links) is fetched from B
//   paging      the next page asks for the records after those shown, in the server's rule
//               (page p of c records holds records p*c .. p*c+c-1)
//   bodies      the four "json=" forms, every %s written as JSON string content (quotes,
//               backslashes and control characters escaped) so outside text cannot change
//               the structure of the body
//   sending     one POST of the engine's client with body, tag, target and callback; an
//               optional 10 s read time-out; immediate or queued dispatch
//   answers     a list answer becomes rows of the list's cache table; a link answer gives
//               the package path
//
// A record member that is not a string counts as missing, so its record is skipped; no answer
// body can make these functions fail harder than "nothing stored".
#pragma once
#include <string>
#include <vector>

#include "engine2d/HttpRequest.h"
#include "storage/Limits.h"
#include "store/StoreListKind.h"

namespace e2d {
class HttpResponse;
}

class StoreProtocol {
public:
    // ---- Addresses -------------------------------------------------------------------------
    static std::string storeBase();       // B, ending with "/" (StoreAddress::base)
    static std::string storeEndpoint();   // B + "shucheng/phone"
    static std::string resourceBase();    // B + "shucheng/"
    static const char* coverDirectory() { return "bookcover/"; }
    // `address` with the build's store base replaced by B when it starts with it (the stored
    // form keeps the build's base); any other address unchanged (StoreAddress::current).
    static std::string currentAddress(const std::string& address);

    // ---- Paging ----------------------------------------------------------------------------
    static constexpr int kPageSize = 10;   // every list request but the first search
    static constexpr int kFirstSearchSize = 15;
    static int firstPageSize(bool search) { return search ? kFirstSearchSize : kPageSize; }
    // The next request after `shown` records: count = the largest of most..1 that divides
    // `shown`, page = shown / count (so a first search of 15 goes on with 5 records, then 10
    // at a time). Nothing shown: page 0 of `most`.
    static void nextPage(int shown, int most, int& page, int& count);
    // Whether a list of `rows` records after `answers` counted answers ended with a full page:
    // every answer held all the records it asked for, the first `firstSize`, the next ones as
    // nextPage chose them with at most kPageSize.
    static bool lastPageWasFull(int rows, int answers, int firstSize);

    // ---- Bodies ----------------------------------------------------------------------------
    static std::string jsonEscape(const std::string& text);   // JSON string content
    static std::string listBody(const std::string& fenlei, int page, int count);
    static std::string sortedListBody(const std::string& fenlei, int page, int count, int paixu);
    static std::string searchBody(const std::string& fenlei, const std::string& key, int page, int count);
    static std::string linkBody(const std::string& fenlei, const std::string& name, const std::string& author);
    // fenlei of a book's link request: "recommend", "popular" and "search" are sent as "search".
    static std::string linkFenlei(const std::string& categoryKey);
    // The body of a request for `count` records from page `page` of a list of `kind`: the
    // recommended list, the category list of `listKey` (sorted), the popular list (sorted) or
    // the search for the keyword `listKey`. Its tag (listTag) is the category for a category
    // list, "search" for the others.
    static std::string listRequestBody(StoreListKind kind, const std::string& listKey, int page, int count);
    static std::string listTag(StoreListKind kind, const std::string& listKey);

    // ---- Sending ---------------------------------------------------------------------------
    enum class Dispatch { Immediate, Queued };
    // POSTs `body` to `url` with `tag`; `target` is retained until `callback` has run. With
    // `readTimeout10` the shared client's read time-out is set to 10 s first. The answer goes
    // to memory, or streams into `responseFile` when one is named, and may hold at most
    // `maxBytes` (a store answer by default). Answers the request sent, which the client holds
    // until the callback has run (retain it to keep it longer).
    static e2d::HttpRequest* post(const std::string& url, const std::string& body, const std::string& tag,
                                  e2d::Ref* target, e2d::HttpRequest::Callback callback, bool readTimeout10,
                                  Dispatch dispatch, const std::string& responseFile = "",
                                  uint64_t maxBytes = Limits::kAnswerBytes);

    // ---- Answers ---------------------------------------------------------------------------
    static std::string bodyOf(e2d::HttpResponse* response);   // the answer bytes as a string
    static std::string tagOf(e2d::HttpResponse* response);    // the request's tag, "" if none

    // Appends the records of a list answer to the cache table of `key` (member `tag` must be
    // an array of records). Answers the number of rows stored; 0 when the body is not a JSON
    // object with that array. Records lacking one of the five string members are skipped.
    static int storeListAnswer(const std::string& body, const std::string& tag, const std::string& key,
                               const std::string& day);

    // Download-link answer: NotJson (toast), Link with `url` filled (resource base + "url"),
    // or Ignored (JSON without a string "url").
    enum class LinkAnswer { NotJson, Link, Ignored };
    static LinkAnswer readLinkAnswer(const std::string& body, std::string& url);

    // ---- Cover file ------------------------------------------------------------------------
    // "bookcover/" + storename + ".png" with the storename made a plain name by the path rule
    // (PathRule::plainName), so the file always lies inside "bookcover/".
    static std::string coverFile(const std::string& storename);
    // The row's "booksprite" when it is a safe name inside "bookcover/", else coverFile of
    // the row's "storename".
    static std::string safeBooksprite(const std::string& booksprite, const std::string& storename);
};
