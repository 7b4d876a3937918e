// One typeface download.
#include "shelf/TypeLinkPop.h"

#include <cstdio>
#include <new>

#include "engine/BookProtocol.h"
#include "engine2d/HttpRequest.h"
#include "engine2d/HttpResponse.h"
#include "platform/AppProtocol.h"
#include "platform/ShareProtocol.h"
#include "platform/StoreAddress.h"
#include "storage/Limits.h"
#include "storage/PathRule.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLType.h"
#include "ui/DownloadProgress.h"
#include "ui/ScreenFactory.h"

namespace {
const char* const kDownloadFailed = "下载失败，请刷新后重试";
const char* const kUnpackFailed = "解压缩失败，请重新下载";

}   // namespace

TypeLinkPop* TypeLinkPop::create_typeLinkPop_node(int ID, const std::string& typelink, const std::string& typeface) {
    // The request holds its own reference until the answer.
    return ScreenFactory::create<TypeLinkPop>(
        [&](TypeLinkPop* pop) { return pop->init_typeLinkPop(ID, typelink, typeface); });
}

bool TypeLinkPop::init_typeLinkPop(int ID, const std::string& typelink, const std::string& typeface) {
    if (!Node::init()) return false;
    ID_ = ID;
    typelink_ = typelink;
    typeface_ = typeface;
    // The package file name comes from the typeface table; a package that could not be stored
    // inside the typeface directory is not downloaded, and fails as one that cannot be unpacked.
    if (!PathRule::isPlainName(typeface)) {
        fail(kUnpackFailed);
        return false;
    }
    path_ = SQLProtocol::FileUtils_CreateOfDirectory("typeface") + typeface;
    draw_typeLinkPop_http();
    return true;
}

void TypeLinkPop::draw_typeLinkPop_http() {
    e2d::HttpRequest* request = new (std::nothrow) e2d::HttpRequest();
    if (!request) return;
    // The shipped links name the build's store; a store moved by FOLIVRA_STORE_URL serves them.
    request->setUrl(AppProtocol::ToUtf8(StoreAddress::current(typelink_)));
    request->setRequestType(e2d::HttpRequest::Type::POST);
    request->setRequestData("", 0);
    // Streamed to disk, never held in memory, and refused beyond the package limit.
    request->setResponseFile(path_ + ".part");
    request->setMaxResponseSize(Limits::kPackageBytes);
    request->setResponseCallback(this, [this](e2d::HttpClient* client, e2d::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    request->setTag("");
    e2d::HttpClient* client = e2d::HttpClient::getInstance();
    client->setTimeoutForRead(kReadTimeout);
    client->sendImmediate(request);
    DownloadProgress::started(DownloadProgress::typefaceKey(ID_), request);
    request->release();   // the client holds the request until its callback has run
}

void TypeLinkPop::onHttpRequestCompleted(e2d::HttpClient*, e2d::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        ShareProtocol::toast(kDownloadFailed);
        SQLType::update_type_downfinish(ID_, false);
        DownloadProgress::ended(DownloadProgress::typefaceKey(ID_), false);
        return;
    }
    std::string partial = path_ + ".part";
    if (response->getResponseSize() == 0 || std::rename(partial.c_str(), path_.c_str()) != 0) {
        SQLProtocol::FileUtils_RemoveOfFile(partial);
        fail(kDownloadFailed);
        return;
    }
    if (!BookProtocol::FileUtils_TypeOfZip(ID_, "typeface", typeface_)) {
        fail(kUnpackFailed);
        return;
    }
    DownloadProgress::ended(DownloadProgress::typefaceKey(ID_), true);   // the row shows it at once
}

void TypeLinkPop::fail(const std::string& message) {
    SQLProtocol::FileUtils_RemoveOfFile(path_);
    SQLType::update_type_downfinish(ID_, false);
    DownloadProgress::ended(DownloadProgress::typefaceKey(ID_), false);
    ShareProtocol::toast(message);
}
