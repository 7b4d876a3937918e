// StoreLinkPop: the download of one store book. A plain node that is never added to a scene:
// its package request keeps it alive until the answer has been handled. The answer streams to
// bookname + ".part" in the package directory (at most Limits::kPackageBytes), is renamed to
// bookname once whole, marked stored on the shelf row and unpacked by the book engine; every
// failure removes the shelf row (and then, after the package was written, the book's directory
// and package) and toasts at once through the platform toast, as there is no screen. While it
// runs, the request is registered with DownloadProgress under the book's key, and the end is
// told there (installed or not) so that a detail showing the book turns to 阅读 at once.
//
// Used by the detail screen when a download starts and by the start-up for every store book
// whose package never arrived.
#pragma once
#include <string>

#include "engine2d/Node.h"

namespace e2d {
class HttpClient;
class HttpResponse;
}   // namespace e2d

class StoreLinkPop : public e2d::Node {
public:
    StoreLinkPop() = default;

    // Creates the node and sends the package request at once. nullptr when the node cannot
    // be made (nothing is sent then).
    static StoreLinkPop* create_storeLinkPop_node(const std::string& bookID, const std::string& link,
                                                  const std::string& bookname);
    bool init_storeLinkPop(const std::string& bookID, const std::string& link, const std::string& bookname);

    void draw_storeLinkPop_http();   // POST with empty body, read time-out 10 s, immediate
    void onHttpRequestCompleted(e2d::HttpClient* client, e2d::HttpResponse* response);

    const std::string& getPath() const { return path_; }

    // The two messages of a failed download.
    static const char* const kDownloadFailed;   // "下载失败，请刷新后重试"
    static const char* const kUnpackFailed;     // "解压缩失败，请重新下载"

private:
    // Deletes the shelf row and reading record, then, with `files`, the book's directory and
    // package; toasts `message`.
    void abandon(bool files, const char* message);
    std::string partialPath() const;   // where the package arrives: path + ".part"

    std::string bookID_, link_, bookname_, path_;
};
