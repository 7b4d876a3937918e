// PicturePop: a cover picture of a given size. The picture is the file P + file (P the package
// directory; a file name the path rule refuses gets the default cover and no download); when
// that file is missing the pop-up shows the default cover "store_010.png" and asks for the
// picture at the address (POST, empty body, read time-out 10 s, sent at once, at most
// Limits::kCoverBytes). A successful answer that is a picture within the cover limits and
// decodes is written to file + ".part", renamed to the file and shown; anything else leaves the
// default cover and no file. A local file beyond the limits is never decoded. The request keeps
// the pop-up alive until its answer arrived, so a download that ends after the row was recycled
// still stores the file for the next display.
#pragma once
#include <string>

#include "engine2d/Node.h"

namespace e2d {
class HttpClient;
class HttpResponse;
class LayerColor;
class SpriteFrameCache;
}   // namespace e2d

class PicturePop : public e2d::Node {
public:
    // file: path below the package directory; address: the picture on the store server
    // (converted with AppProtocol::ToUtf8 before the request). nullptr on failure.
    static PicturePop* create_picturePop_node(const std::string& file, const std::string& address, float width,
                                              float height);
    bool init_picturePop(const std::string& file, const std::string& address, float width, float height);

    static bool isFileExist(const std::string& path);   // the engine's file-exists check
    void draw_picturePop_http();                        // starts the download
    void draw_store_cover();                            // the file, or the default cover
    void onHttpRequestCompleted(e2d::HttpClient* client, e2d::HttpResponse* response);

    const std::string& localPath() const { return path_; }
    const std::string& address() const { return address_; }

protected:
    PicturePop() = default;
    friend class ScreenFactory;

private:
    e2d::SpriteFrameCache* cache_ = nullptr;
    e2d::LayerColor* container_ = nullptr;   // owned by the tree
    float width_ = 0, height_ = 0;
    std::string path_, address_;
};
