// Shared steps of the detail and download end-to-end tests: a data directory that has been
// through one start, the reference server on a free port behind the tests' proxy, set to hold
// back or refuse the book packages, driver runs with their dumps, the way from the shelf to a
// row's detail, and the shelf rows the runs leave behind.
#pragma once
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/E2E.h"
#include "tests/support/HttpProxy.h"

namespace detail_e2e {

namespace fs = std::filesystem;

// One store book of the catalogue, by its recommended-list position.
struct CatalogueBook {
    std::string slug, name, author;
    std::string storename() const { return name + "-" + author; }
};

// The recommended list of the catalogue the build wrote (slug, name, author in list order).
inline std::vector<CatalogueBook> recommended(const fs::path& catalog = support::storeCatalog()) {
    std::vector<CatalogueBook> out;
    rapidjson::Document d;
    d.Parse(support::readFile(catalog / "catalog.json").c_str());
    if (!d.IsObject() || !d.HasMember("recommend") || !d.HasMember("books")) return out;
    for (auto& slug : d["recommend"].GetArray()) {
        for (auto& b : d["books"].GetArray()) {
            if (b["slug"].GetString() != std::string(slug.GetString())) continue;
            out.push_back({b["slug"].GetString(), b["mingcheng"].GetString(), b["zuozhe"].GetString()});
        }
    }
    return out;
}

// The proxy in front of the store server. Requests for book packages ("/shucheng/book/") can
// be held back for a while, refused with 404, answered with zeros without end (declaring
// 10 GB, or declaring no length), or passed on slowly: the package in ten pieces spread over
// the delay, declaring its length (Slow) or not (SlowUnsized); download-link requests can be refused and list requests
// answered by the test. The request lines and bodies it saw are kept for checks.
class PackageProxy {
public:
    enum class Packages { Pass, Delay, Refuse, Huge, Endless, Slow, SlowUnsized };

    explicit PackageProxy(const std::string& upstream)
        : proxy_(upstream, [this](const support::HttpRequest& request) { return intercept(request); }) {}

    std::string url() const { return proxy_.url(); }
    void packages(Packages mode, double delaySeconds = 0) {
        mode_ = mode;
        delay_ = delaySeconds;
    }
    // Download-link requests (bodies with "xiazai") answered with 500 instead of passed on.
    void refuseLinks(bool refuse) { refuseLinks_ = refuse; }
    // List requests (other POSTs to the endpoint) answered with `body` instead of passed on.
    void answerLists(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        lists_ = body;
    }
    // "POST /shucheng/phone json={...}" for every request seen so far.
    std::vector<std::string> seen() const {
        std::vector<std::string> out;
        for (const support::HttpRequest& r : proxy_.seen()) out.push_back(r.method + " " + r.path + " " + r.body);
        return out;
    }

private:
    std::optional<support::HttpAnswer> intercept(const support::HttpRequest& request) {
        const bool package = request.path.rfind("/shucheng/book/", 0) == 0;
        const bool link = request.body.find("\"xiazai\"") != std::string::npos;
        if (!link && request.path == "/shucheng/phone") {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!lists_.empty()) return support::HttpAnswer{200, lists_, {{"Content-Type", "application/json"}}};
        }
        if (refuseLinks_ && link) return support::HttpAnswer{500};
        if (!package) return std::nullopt;
        switch (mode_.load()) {
        case Packages::Refuse: return support::HttpAnswer{404};
        case Packages::Huge: return support::endlessZeros(10737418240ull);
        case Packages::Endless: return support::endlessZeros(std::nullopt);
        case Packages::Delay: proxy_.pause(spread()); break;
        case Packages::Slow: return proxy_.forwardSlowly(request, spread(), true);
        case Packages::SlowUnsized: return proxy_.forwardSlowly(request, spread(), false);
        case Packages::Pass: break;
        }
        return std::nullopt;
    }

    std::chrono::milliseconds spread() const { return std::chrono::milliseconds(int(delay_ * 1000)); }

    std::atomic<Packages> mode_{Packages::Pass};
    std::atomic<double> delay_{0};
    std::atomic<bool> refuseLinks_{false};
    std::mutex mutex_;
    std::string lists_;          // guarded by mutex_
    support::HttpProxy proxy_;   // last: stopped first, while the settings above still stand
};

// A data directory after one start, the server and the proxy; every run goes through it.
class StoreWorld {
public:
    explicit StoreWorld(const std::string& tag, std::string size = "720x1280")
        : dir_(tag), size_(std::move(size)), proxy_(server_.url()) {
        run("wait 0.1\nquit\n");
    }

    // Runs a script headless against the proxy; the exit status.
    int run(const std::string& script) {
        return support::runProgram({.data = dir_ / "data",
                                    .script = script,
                                    .size = size_,
                                    .storeUrl = proxy_.url(),
                                    .workDir = dir_.path()})
            .status;
    }
    std::string stderrText() const { return support::readFile(dir_ / "stderr.txt"); }
    support::Dump dump(const std::string& file) const { return support::Dump(dir_ / file); }

    fs::path db() const { return support::workingDb(dir_ / "data"); }
    fs::path package() const { return support::packageDir(dir_ / "data"); }
    const fs::path& work() const { return dir_.path(); }
    std::string url() const { return proxy_.url(); }
    PackageProxy& proxy() { return proxy_; }
    bool serverUp() const { return !server_.url().empty() && !proxy_.url().empty(); }

    std::vector<support::Row> shelfRows(const std::string& storename) const {
        return support::query(db(), "SELECT * FROM susbook WHERE storename = '" + storename + "'");
    }
    std::vector<support::Row> records(const std::string& bookID) const {
        return support::query(db(), "SELECT * FROM susrecord WHERE bookID = '" + bookID + "'");
    }
    // A store row as the detail leaves it when a download starts: storefinish 0, property 1.
    bool insertCutOffDownload(const std::string& bookID, const CatalogueBook& book, const std::string& link,
                              int storefinish = 0) const {
        return support::exec(db(),
                             "INSERT INTO susbook (bookID, name, author, size, profile, category, storename, "
                             "storesprite, storelink, storetime, storefinish, property, bookname, booksprite, "
                             "booktime) VALUES ('" +
                                 bookID + "', '" + book.name + "', '" + book.author + "', '1KB', '', 'search', '" +
                                 book.storename() + "', '', '" + link + "', '" + bookID + "', " +
                                 std::to_string(storefinish) + ", 1, '" + bookID + ".zip', 'bookcover/x.png', '" +
                                 bookID + "')");
    }

    // Scripts that lead from the shelf to a screen. Each looks at the screens on the way with
    // short runs of its own; "" when a step cannot be found.
    // The recommended list: the shelf's store button.
    std::string toRecommended() {
        run("wait 0.3\ndump shelf.json\nquit\n");
        support::Dump shelf = dump("shelf.json");   // the nodes below point into it
        auto store = shelf.byFrame("book_007.png");
        if (store.empty()) return "";
        auto [sx, sy] = support::Dump::centre(*store[0]);
        return "wait 0.3\ntap " + num(sx) + " " + num(sy) + "\nwait 1.2\n";
    }
    // A category's list: the recommended list, the categories tab, the category's row.
    std::string toCategory(const std::string& categoryName) {
        std::string script = toRecommended();
        if (script.empty()) return "";
        run(script + "dump tabs.json\nquit\n");
        support::Dump tabs = dump("tabs.json");
        auto tab = tabs.byFrame("install_019.png");
        if (tab.empty()) return "";
        auto [tx, ty] = support::Dump::centre(*tab[0]);
        script += "tap " + num(tx) + " " + num(ty) + "\nwait 1\n";
        run(script + "dump categories.json\nquit\n");
        support::Dump categories = dump("categories.json");
        for (auto* cell : categories.byName("CategoryPop@LayerColor")) {
            bool mine = false;
            walk(*cell,
                 [&](const rapidjson::Value& n) { mine = mine || support::Dump::str(n, "text") == categoryName; });
            if (!mine) continue;
            auto [cx, cy] = support::Dump::centre(*cell);
            return script + "tap " + num(cx) + " " + num(cy) + "\nwait 1.2\n";
        }
        return "";
    }
    // From a list shown by `script`, the detail of the row named `name` (scrolling when the row
    // is not in view).
    std::string toRow(std::string script, const std::string& name) {
        if (script.empty()) return "";
        for (int attempt = 0; attempt < 4; ++attempt) {
            run(script + "dump list.json\nquit\n");
            support::Dump list = dump("list.json");
            auto cell = cellOf(list, name);
            float top = contentTop(list), bottom = contentBottom(list);
            if (!cell) {   // not built yet: a screenful further down
                script += "swipe 100 " + num(bottom + 10) + " 100 " + num(top - 10) + " 0.5\nwait 0.3\n";
                continue;
            }
            float cellBottom = (*cell)[1], cellTop = (*cell)[1] + (*cell)[3];
            if (cellBottom >= bottom && cellTop <= top)
                return script + "tap " + num((*cell)[0] + (*cell)[2] / 2) + " " + num((cellBottom + cellTop) / 2) +
                       "\nwait 1\n";
            // Drag the list so that the cell's centre comes to the middle of the content area.
            float d = (top + bottom) / 2 - (cellBottom + cellTop) / 2;
            float from = d > 0 ? bottom + 10 : top - 10;
            float to = std::clamp(from + d, bottom + 10, top - 10);
            script += "swipe 100 " + num(from) + " 100 " + num(to) + " 0.5\nwait 0.3\n";
        }
        return "";
    }
    // The detail of the recommended list's row `row`.
    std::string toDetail(const std::vector<CatalogueBook>& books, int row) {
        return toRow(toRecommended(), books[size_t(row)].name);
    }

    // The first text of the list cell at the top of the content area (the book's name).
    static std::string topName(const support::Dump& d) {
        float top = contentTop(d);
        for (auto* cell : d.byName("SearchPop@LayerColor")) {
            auto b = box(*cell);
            if (std::fabs(b[1] + b[3] - top) >= 1.5f) continue;
            std::string first;
            walk(*cell, [&](const rapidjson::Value& n) {
                if (first.empty()) first = support::Dump::str(n, "text");
            });
            return first;
        }
        return "";
    }

    // The screen box of the list cell whose name label says `name`.
    static std::optional<std::vector<float>> cellOf(const support::Dump& d, const std::string& name) {
        for (auto* cell : d.byName("SearchPop@LayerColor")) {
            bool has = false;
            walk(*cell, [&](const rapidjson::Value& n) { has = has || support::Dump::str(n, "text") == name; });
            if (has) return box(*cell);
        }
        return std::nullopt;
    }
    // Index in `books` of the list row whose cell touches the top of the content area.
    static int topRow(const support::Dump& d, const std::vector<CatalogueBook>& books) {
        float top = contentTop(d);
        for (size_t i = 0; i < books.size(); ++i) {
            auto cell = cellOf(d, books[i].name);
            if (cell && std::fabs((*cell)[1] + (*cell)[3] - top) < 1.5f) return int(i);
        }
        return -1;
    }
    // The content area lies between the head bar and the navigation bar (when there is one).
    static float contentTop(const support::Dump& d) {
        auto head = d.byFrame("default_007.png");
        return head.empty() ? 0 : box(*head[0])[1];
    }
    static float contentBottom(const support::Dump& d) {
        float bottom = 0;
        for (auto* tab :
             d.find([](const rapidjson::Value& n) { return support::Dump::str(n, "frame").rfind("install_", 0) == 0; }))
            bottom = std::max(bottom, box(*tab)[1] + box(*tab)[3]);
        return bottom;
    }
    static std::vector<float> box(const rapidjson::Value& n) {
        const auto& b = n["box"];
        return {b[0].GetFloat(), b[1].GetFloat(), b[2].GetFloat(), b[3].GetFloat()};
    }
    static void walk(const rapidjson::Value& n, const std::function<void(const rapidjson::Value&)>& visit) {
        visit(n);
        if (n.HasMember("children") && n["children"].IsArray())
            for (auto& c : n["children"].GetArray()) walk(c, visit);
    }
    static std::string num(float v) { return std::to_string(int(std::lround(v))); }

private:
    support::TempDir dir_;
    std::string size_;
    support::StoreServer server_;
    PackageProxy proxy_;
};

// The state the detail's action area shows: "download", "downloading", "read" or "".
inline std::string actionState(const support::Dump& d) {
    if (!d.byFrame("store_019.png").empty()) return "read";
    if (!d.byFrame("store_020.png").empty()) return "downloading";
    if (!d.byFrame("store_018.png").empty()) return "download";
    return "";
}

}   // namespace detail_e2e
