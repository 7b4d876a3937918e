// Cover pictures: the local file, else the default cover while the picture is downloaded.
#include "shelf/PicturePop.h"

#include <new>

#include "app/SQLProtocol.h"
#include "engine2d/FileUtils.h"
#include "engine2d/HttpClient.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "engine2d/Texture.h"
#include "platform/AppProtocol.h"
#include "ui/UiElements.h"

namespace {
constexpr const char* kDefaultCover = "store_010.png";
constexpr int kReadTimeout = 10;   // seconds without data before the download gives up
}  // namespace

// Returns an autoreleased node, or nullptr when allocation or init fails. The caller has to add it
// to the tree or retain it, or it goes away with the autorelease pool.
PicturePop* PicturePop::create_picturePop_node(const std::string& file, const std::string& address, float width,
                                               float height) {
    auto* pop = new (std::nothrow) PicturePop();
    if (pop && pop->init_picturePop(file, address, width, height)) {
        pop->autorelease();
        return pop;
    }
    delete pop;
    return nullptr;
}

// path_ and address_ are set before the download and the cover are started, since both read them.
// A missing container_ doesn't fail init; the node then stays empty.
bool PicturePop::init_picturePop(const std::string& file, const std::string& address, float width, float height) {
    if (!init()) return false;
    cache_ = e2d::SpriteFrameCache::getInstance();
    width_ = width;
    height_ = height;
    setContentSize(e2d::Size(width, height));
    container_ = UiElements::layer(width, height, 0, 0);
    if (container_) addChild(container_);
    path_ = SQLProtocol::FileUtils_CreateOfDirectory() + file;
    address_ = AppProtocol::ToUtf8(address);
    // An empty file name names the package directory itself: there is no picture to keep.
    if (!file.empty() && !isFileExist(path_)) draw_picturePop_http();
    // Runs whether or not a download was started, so there is a cover at once; a finished download
    // calls it again to replace the default.
    draw_store_cover();
    return true;
}

bool PicturePop::isFileExist(const std::string& path) { return e2d::FileUtils::getInstance()->isFileExist(path); }

// Asks for the picture with a POST that has an empty body. The answer arrives in
// onHttpRequestCompleted, and until then the cover already drawn stays.
void PicturePop::draw_picturePop_http() {
    if (address_.empty()) return;   // nothing to ask for: the default cover stays
    auto* request = new (std::nothrow) e2d::HttpRequest();
    if (!request) return;
    request->setUrl(address_);
    request->setRequestType(e2d::HttpRequest::Type::POST);
    request->setRequestData("", 0);
    request->setResponseCallback(this, [this](e2d::HttpClient* client, e2d::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    e2d::HttpClient* client = e2d::HttpClient::getInstance();
    // The limit is set on the client, not on this single request.
    client->setTimeoutForRead(kReadTimeout);
    client->sendImmediate(request);
    request->release();   // the client keeps it until the callback has run
}

// Rebuilds the cover from what is on disk now. The old one is removed first, so a second call
// after a download replaces the default cover instead of stacking on it.
void PicturePop::draw_store_cover() {
    if (!container_) return;
    container_->removeAllChildren();
    // A directory must not be loaded as a picture, and path_ is one when the file name is empty.
    bool local = isFileExist(path_) && !e2d::FileUtils::getInstance()->isDirectoryExist(path_);
    e2d::Sprite* cover = local ? e2d::Sprite::create(path_) : nullptr;
    if (cover && cover->getContentSize().width <= 0) cover = nullptr;   // not a picture
    if (cover) {
        // A cover is resized to the node's box, so its texture is smoothed to avoid jagged edges.
        cover->getTexture()->setAntiAliasTexParameters();
    } else {
        // Reached when there is no local file, when it can't be loaded, or when the loaded sprite
        // has no width.
        cover = UiElements::sprite(kDefaultCover);
    }
    if (!cover) return;
    UiElements::fill(cover, e2d::Size(width_, height_));
    UiElements::centre(cover);
    container_->addChild(cover);
}

// A failed request, an empty body or a failed write each end here without a redraw, so the cover
// already shown stays. The bytes go to path_ before the redraw because draw_store_cover reads the
// picture from that file, not from the response.
void PicturePop::onHttpRequestCompleted(e2d::HttpClient*, e2d::HttpResponse* response) {
    if (!response || !response->isSucceed()) return;
    const std::vector<char>* body = response->getResponseData();
    if (!body || body->empty()) return;
    if (!e2d::FileUtils::getInstance()->writeDataToFile(body->data(), body->size(), path_)) return;
    draw_store_cover();
}
