// The download node of one store book: package request, stored package, unpacking.
#include "store/StoreLinkPop.h"

#include <cstdio>

#include "engine/BookProtocol.h"
#include "engine2d/HttpClient.h"
#include "platform/AppProtocol.h"
#include "platform/ShareProtocol.h"
#include "storage/Limits.h"
#include "storage/PathRule.h"
#include "storage/SQLBook.h"
#include "storage/SQLProtocol.h"
#include "store/StoreProtocol.h"
#include "ui/DownloadProgress.h"
#include "ui/ScreenFactory.h"

const char* const StoreLinkPop::kDownloadFailed = "下载失败，请刷新后重试";
const char* const StoreLinkPop::kUnpackFailed = "解压缩失败，请重新下载";

StoreLinkPop* StoreLinkPop::create_storeLinkPop_node(const std::string& bookID, const std::string& link,
                                                     const std::string& bookname) {
    // The request holds it from here until its answer was handled.
    return ScreenFactory::create<StoreLinkPop>(
        [&](StoreLinkPop* node) { return node->init_storeLinkPop(bookID, link, bookname); });
}

bool StoreLinkPop::init_storeLinkPop(const std::string& bookID, const std::string& link, const std::string& bookname) {
    if (!Node::init()) return false;
    // Rows come from the working database. The bookID names a directory that a failure removes
    // recursively, and bookname the package file: a name that could reach outside the package
    // directory is not downloaded (and not touched).
    if (!PathRule::isPlainName(bookID) || !PathRule::isPlainName(bookname)) return false;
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
    // Streamed to disk beside the package's name, never held in memory, and refused beyond the
    // package limit.
    e2d::HttpRequest* request = StoreProtocol::post(
        address, "", "", this,
        [this](e2d::HttpClient* client, e2d::HttpResponse* response) { onHttpRequestCompleted(client, response); },
        true, StoreProtocol::Dispatch::Immediate, partialPath(), Limits::kPackageBytes);
    DownloadProgress::started(DownloadProgress::bookKey(bookID_), request);
}

std::string StoreLinkPop::partialPath() const { return path_ + ".part"; }

void StoreLinkPop::onHttpRequestCompleted(e2d::HttpClient*, e2d::HttpResponse* response) {
    // The client leaves no file behind a failed answer; an empty one is removed here.
    bool arrived = response && response->isSucceed() && response->getResponseSize() > 0;
    if (!arrived || std::rename(partialPath().c_str(), path_.c_str()) != 0) {
        SQLProtocol::FileUtils_RemoveOfFile(partialPath());
        abandon(false, kDownloadFailed);
        return;
    }
    if (!SQLBook::update_book_storefinish(bookID_)) {
        abandon(true, kUnpackFailed);
        return;
    }
    if (!BookProtocol::FileUtils_BookOfZipToJson(bookID_, bookname_)) {
        abandon(true, kUnpackFailed);
        return;
    }
    DownloadProgress::ended(DownloadProgress::bookKey(bookID_), true);   // the screens show 阅读 at once
}

void StoreLinkPop::abandon(bool files, const char* message) {
    // The row goes first. When it cannot be deleted (a full disk, a locked database), the
    // package and the directory stay with it, so the next start either installs the book or
    // removes it with its row; it is never left "downloading" with nothing to resume.
    if (SQLBook::del_book_bookself(bookID_) && files) {
        SQLProtocol::FileUtils_RemoveOfDirectory(bookID_);
        SQLProtocol::FileUtils_RemoveOfFile(path_);
    }
    DownloadProgress::ended(DownloadProgress::bookKey(bookID_), false);
    ShareProtocol::toast(message);
}
