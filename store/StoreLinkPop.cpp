// The download node of one store book: package request, stored package, unpacking.
#include "store/StoreLinkPop.h"

#include <cstdio>
#include <new>

#include "app/SQLProtocol.h"
#include "engine/BookProtocol.h"
#include "engine2d/HttpClient.h"
#include "platform/AppProtocol.h"
#include "platform/ShareProtocol.h"
#include "storage/SQLBook.h"
#include "store/StoreProtocol.h"

const char* const StoreLinkPop::kDownloadFailed = "下载失败，请刷新后重试";
const char* const StoreLinkPop::kUnpackFailed = "解压缩失败，请重新下载";

namespace {

// Writes the whole body to `path`, replacing an older file; false when any byte is missing.
bool writeWhole(const std::string& path, const std::vector<char>& body) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(body.data(), 1, body.size(), file) == body.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

// A name that stays one entry of the package directory: not empty, no separator, not "." or
// "..". The bookID names a directory that a failure removes recursively, so an empty or
// climbing name must never reach that removal.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

StoreLinkPop* StoreLinkPop::create_storeLinkPop_node(const std::string& bookID, const std::string& link,
                                                     const std::string& bookname) {
    StoreLinkPop* node = new (std::nothrow) StoreLinkPop();
    if (node && node->init_storeLinkPop(bookID, link, bookname)) {
        node->autorelease();   // the request holds it from here until its answer was handled
        return node;
    }
    delete node;
    return nullptr;
}

bool StoreLinkPop::init_storeLinkPop(const std::string& bookID, const std::string& link, const std::string& bookname) {
    if (!Node::init()) return false;
    // Rows come from the working database; one that could name a path outside the package
    // directory is not downloaded (and not touched).
    if (!plainName(bookID) || !plainName(bookname)) return false;
    bookID_ = bookID;
    link_ = link;
    bookname_ = bookname;
    path_ = SQLProtocol::FileUtils_CreateOfDirectory() + bookname_;
    draw_storeLinkPop_http();
    return true;
}

void StoreLinkPop::draw_storeLinkPop_http() {
    std::string address = AppProtocol::ToUtf8(link_);
    if (address.empty()) address = link_;   // no host conversion available: the link as stored
    StoreProtocol::post(address, "", "", this,
                        [this](e2d::HttpClient* client, e2d::HttpResponse* response) {
                            onHttpRequestCompleted(client, response);
                        },
                        true, StoreProtocol::Dispatch::Immediate);
}

void StoreLinkPop::onHttpRequestCompleted(e2d::HttpClient*, e2d::HttpResponse* response) {
    if (!response || !response->isSucceed() || response->getResponseData()->empty()) {
        abandon(false, kDownloadFailed);
        return;
    }
    // A package that cannot be stored whole is a failed download; the partial file goes.
    if (!writeWhole(path_, *response->getResponseData())) {
        SQLProtocol::FileUtils_RemoveOfFile(path_);
        abandon(false, kDownloadFailed);
        return;
    }
    if (!SQLBook::update_book_storefinish(bookID_)) {
        abandon(true, kUnpackFailed);
        return;
    }
    if (!BookProtocol::FileUtils_BookOfZipToJson(bookID_, bookname_)) abandon(true, kUnpackFailed);
}

void StoreLinkPop::abandon(bool directory, const char* message) {
    SQLBook::del_book_bookself(bookID_);
    if (directory) {
        SQLProtocol::FileUtils_RemoveOfDirectory(bookID_);
        // The row is gone, so nothing would ever retry or delete the package: remove it too.
        SQLProtocol::FileUtils_RemoveOfFile(path_);
    }
    ShareProtocol::toast(message);
}
