// One typeface download.
#include "shelf/TypeLinkPop.h"

#include <fstream>
#include <new>

#include "app/SQLProtocol.h"
#include "engine/BookProtocol.h"
#include "engine2d/HttpRequest.h"
#include "engine2d/HttpResponse.h"
#include "platform/AppProtocol.h"
#include "platform/ShareProtocol.h"
#include "storage/SQLType.h"

namespace {
const char* const kDownloadFailed = "下载失败，请刷新后重试";
const char* const kUnpackFailed = "解压缩失败，请重新下载";

// Writes the whole body, replacing the file; false when it cannot be written completely.
bool writeFile(const std::string& path, const std::vector<char>& body) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(body.data(), std::streamsize(body.size()));
    return bool(out);
}
}  // namespace

TypeLinkPop* TypeLinkPop::create_typeLinkPop_node(int ID, const std::string& typelink, const std::string& typeface) {
    TypeLinkPop* pop = new (std::nothrow) TypeLinkPop();
    if (pop && pop->init_typeLinkPop(ID, typelink, typeface)) {
        pop->autorelease();   // the request holds its own reference until the answer
        return pop;
    }
    delete pop;
    return nullptr;
}

bool TypeLinkPop::init_typeLinkPop(int ID, const std::string& typelink, const std::string& typeface) {
    if (!Node::init()) return false;
    ID_ = ID;
    typelink_ = typelink;
    typeface_ = typeface;
    path_ = SQLProtocol::FileUtils_CreateOfDirectory("typeface") + typeface;
    draw_typeLinkPop_http();
    return true;
}

void TypeLinkPop::draw_typeLinkPop_http() {
    e2d::HttpRequest* request = new (std::nothrow) e2d::HttpRequest();
    if (!request) return;
    request->setUrl(AppProtocol::ToUtf8(typelink_));
    request->setRequestType(e2d::HttpRequest::Type::POST);
    request->setRequestData("", 0);
    request->setResponseCallback(this, [this](e2d::HttpClient* client, e2d::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    request->setTag("");
    e2d::HttpClient* client = e2d::HttpClient::getInstance();
    client->setTimeoutForRead(kReadTimeout);
    client->sendImmediate(request);
    request->release();   // the client holds the request until its callback has run
}

void TypeLinkPop::onHttpRequestCompleted(e2d::HttpClient*, e2d::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        ShareProtocol::toast(kDownloadFailed);
        SQLType::update_type_downfinish(ID_, false);
        return;
    }
    const std::vector<char>& body = *response->getResponseData();
    if (body.empty()) {
        fail(kDownloadFailed);
        return;
    }
    // A package that could not be written whole is not handed to the unpacking, which would
    // mark the typeface installed as soon as it could delete the file.
    if (!writeFile(path_, body) || !BookProtocol::FileUtils_TypeOfZip(ID_, "typeface", typeface_))
        fail(kUnpackFailed);
}

void TypeLinkPop::fail(const std::string& message) {
    SQLProtocol::FileUtils_RemoveOfFile(path_);
    SQLType::update_type_downfinish(ID_, false);
    ShareProtocol::toast(message);
}
