// Cover pictures: the local file, else the default cover while the picture is downloaded.
#include "ui/PicturePop.h"

#include <cstdio>
#include <new>

#include "engine2d/FileUtils.h"
#include "engine2d/HttpClient.h"
#include "engine2d/LayerColor.h"
#include "engine2d/PictureHeader.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Texture.h"
#include "platform/AppProtocol.h"
#include "storage/FileWrite.h"
#include "storage/Limits.h"
#include "storage/PathRule.h"
#include "storage/SQLProtocol.h"
#include "ui/Frames.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

namespace {
constexpr const char* kDefaultCover = StoreFrames::kDefaultCover;
constexpr int kReadTimeout = 10;   // seconds without data before the download gives up

// A picture the cover may show: a regular file within the cover limits whose header states a
// size within them, so decoding it cannot cost more than the limit allows.
bool withinCoverLimits(const std::string& path) {
    auto* files = e2d::FileUtils::getInstance();
    long size = files->getFileSize(path);
    int width = 0, height = 0;
    return size > 0 && uint64_t(size) <= Limits::kCoverBytes && !files->isDirectoryExist(path) &&
           e2d::readPictureSize(path, width, height) && width > 0 && height > 0 && width <= Limits::kCoverSide &&
           height <= Limits::kCoverSide;
}

// true when the file is a picture within the limits that decodes (the trial texture is
// autoreleased).
bool decodes(const std::string& path) { return withinCoverLimits(path) && e2d::Texture::createWithFile(path); }
}   // namespace

PicturePop* PicturePop::create_picturePop_node(const std::string& file, const std::string& address, float width,
                                               float height) {
    return ScreenFactory::create<PicturePop>(
        [&](PicturePop* pop) { return pop->init_picturePop(file, address, width, height); });
}

bool PicturePop::init_picturePop(const std::string& file, const std::string& address, float width, float height) {
    if (!init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    width_ = width;
    height_ = height;
    setContentSize(e2d::Size(width, height));
    container_ = UiElements::layer(width, height, 0, 0);
    if (container_) addChild(container_);
    // The file name comes from a package or the store and the answer is written there: a name
    // that could lead outside the package directory gets the default cover and no download.
    path_ = PathRule::join(SQLProtocol::FileUtils_CreateOfDirectory(), file);
    address_ = AppProtocol::ToUtf8(address);
    if (!path_.empty() && !isFileExist(path_)) draw_picturePop_http();
    draw_store_cover();
    return true;
}

bool PicturePop::isFileExist(const std::string& path) { return e2d::FileUtils::getInstance()->isFileExist(path); }

void PicturePop::draw_picturePop_http() {
    if (address_.empty()) return;   // nothing to ask for: the default cover stays
    auto* request = new (std::nothrow) e2d::HttpRequest();
    if (!request) return;
    request->setUrl(address_);
    request->setRequestType(e2d::HttpRequest::Type::POST);
    request->setRequestData("", 0);
    request->setMaxResponseSize(Limits::kCoverBytes);
    request->setResponseCallback(this, [this](e2d::HttpClient* client, e2d::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    e2d::HttpClient* client = e2d::HttpClient::getInstance();
    client->setTimeoutForRead(kReadTimeout);
    client->sendImmediate(request);
    request->release();   // the client keeps it until the callback has run
}

void PicturePop::draw_store_cover() {
    if (!container_) return;
    container_->removeAllChildren();
    e2d::Sprite* cover = !path_.empty() && withinCoverLimits(path_) ? e2d::Sprite::create(path_) : nullptr;
    if (cover && cover->getContentSize().width <= 0) cover = nullptr;   // not a picture
    if (cover) {
        cover->getTexture()->setAntiAliasTexParameters();
    } else {
        cover = UiElements::sprite(kDefaultCover);
    }
    if (!cover) return;
    UiElements::fill(cover, e2d::Size(width_, height_));
    UiElements::centre(cover);
    container_->addChild(cover);
}

void PicturePop::onHttpRequestCompleted(e2d::HttpClient*, e2d::HttpResponse* response) {
    if (!response || !response->isSucceed()) return;
    const std::vector<char>* body = response->getResponseData();
    if (!body || body->empty() || path_.empty()) return;
    // Kept only when it is a picture that decodes: anything else is not taken for the cover,
    // so the next display asks for it again.
    std::string partial = path_ + ".part";
    FileWrite out(partial);
    bool written = out.write(body->data(), body->size());
    written = out.close() && written;
    if (!written || !decodes(partial) || std::rename(partial.c_str(), path_.c_str()) != 0) {
        std::remove(partial.c_str());
        return;
    }
    draw_store_cover();
}
