// TypeLinkPop: one download of one typeface package. Not added to any screen: the HTTP
// request retains it as its callback target until the answer arrived, so a download outlives
// the screen that started it (and start-up uses it to resume cut-off downloads).
//
// A link on the build's store address is fetched from the current store base (the column
// keeps the shipped form). On success the package streams to P + "typeface/" + typeface +
// ".part" (at most Limits::kPackageBytes), is renamed to its name and unpacked there, which
// marks the row installed. A failed request or an empty answer resets the row to "not
// downloaded" and toasts "下载失败，请刷新后重试"; a package that cannot be unpacked is removed,
// the row reset, and "解压缩失败，请重新下载" toasted. The request is registered with
// DownloadProgress under the row's key while it runs, and the end is told there.
#pragma once
#include <string>

#include "engine2d/HttpClient.h"
#include "engine2d/Node.h"

class TypeLinkPop : public e2d::Node {
public:
    TypeLinkPop() = default;

    // Starts the download of row ID at once; the node lives until the request completes.
    static TypeLinkPop* create_typeLinkPop_node(int ID, const std::string& typelink, const std::string& typeface);
    bool init_typeLinkPop(int ID, const std::string& typelink, const std::string& typeface);
    void draw_typeLinkPop_http();   // POST, empty body, read time-out 100 s, immediate
    void onHttpRequestCompleted(e2d::HttpClient* client, e2d::HttpResponse* response);

    static constexpr int kReadTimeout = 100;   // seconds without data before the request fails

private:
    void fail(const std::string& message);   // remove the package, reset the row, toast

    int ID_ = 0;
    std::string typelink_;
    std::string typeface_;
    std::string path_;   // P + "typeface/" + typeface
};
