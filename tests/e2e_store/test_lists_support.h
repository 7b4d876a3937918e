// Shared steps of the list, search, category and navigation end-to-end tests.
//
//   StoreProxy   the tests' proxy in front of the reference server: it keeps the body of every
//                list request ("shucheng/phone") and can hold those requests back for a while,
//                answer them itself or refuse them, so a test sees exactly what was sent and
//                can act while a page loads
//   ListWorld    a data directory after one start, the server and its proxy, driver runs
//   Phone        the places a finger touches at 720 x 1280 (the layout the tests run at)
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/E2E.h"
#include "tests/support/HttpProxy.h"
#include "tests/support/Loopback.h"

namespace lists_e2e {

namespace fs = std::filesystem;

using support::closedPortUrl;

// The proxy in front of the store server; what it does with list requests can be changed
// while a test runs.
class StoreProxy {
public:
    explicit StoreProxy(const std::string& upstream)
        : proxy_(upstream, [this](const support::HttpRequest& request) { return intercept(request); }) {}

    std::string url() const { return proxy_.url(); }
    // List requests are answered this much later (cover and package requests are not held).
    void holdLists(double seconds) { holdMs_ = int(seconds * 1000); }
    // List requests get this answer instead of the server's (empty: forward them).
    void answerLists(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        canned_ = body;
    }
    // List requests are refused with status 500 and no body while set.
    void failLists(bool fail) { failLists_ = fail; }
    std::vector<std::string> listBodies() {
        std::vector<std::string> bodies;
        for (const support::HttpRequest& request : proxy_.seen())
            if (isList(request)) bodies.push_back(request.body);
        return bodies;
    }

private:
    static bool isList(const support::HttpRequest& request) { return request.path == "/shucheng/phone"; }

    std::optional<support::HttpAnswer> intercept(const support::HttpRequest& request) {
        if (!isList(request)) return std::nullopt;
        proxy_.pause(std::chrono::milliseconds(holdMs_.load()));
        if (failLists_) return support::HttpAnswer{500};
        std::lock_guard<std::mutex> lock(mutex_);
        if (canned_.empty()) return std::nullopt;
        return support::HttpAnswer{200, canned_};
    }

    std::atomic<int> holdMs_{0};
    std::atomic<bool> failLists_{false};
    std::mutex mutex_;
    std::string canned_;         // guarded by mutex_
    support::HttpProxy proxy_;   // last: stopped first, while the settings above still stand
};

// Touch points at 720 x 1280 (phone class: head bar 100, tab bar 100, list cells 102, category
// rows 102). The tests check in the dumps that the expected node lies under each of them.
namespace Phone {
constexpr const char* kSize = "720x1280";
constexpr const char* kShelfStore = "tap 670 1230";    // the shelf's store button
constexpr const char* kShelfSearch = "tap 570 1230";   // the shelf's search button
inline std::string tab(int column) { return "tap " + std::to_string(72 + 144 * column) + " 50"; }
enum Tab { kBookshelf, kRecommend, kCategory, kPopular, kSearch };
inline std::string categoryRow(int i) { return "tap 360 " + std::to_string(1130 - 102 * i); }
constexpr const char* kSearchBox = "tap 310 1130";
constexpr const char* kSearchButton = "tap 670 1130";
}   // namespace Phone

// The list body of a request as the screens send it.
inline std::string listBody(const std::string& fenlei, int page, int count) {
    return "json={\"fenlei\":\"" + fenlei + "\",\"page\":\"" + std::to_string(page) + "\",\"countOfEachPage\":\"" +
           std::to_string(count) + "\"}";
}
inline std::string sortedBody(const std::string& fenlei, int page) {
    return "json={\"fenlei\":\"" + fenlei + "\",\"page\":\"" + std::to_string(page) +
           "\",\"countOfEachPage\":\"10\",\"paixu\":\"1\"}";
}
inline std::string searchBody(const std::string& key, int page, int count) {
    return "json={\"fenlei\":\"search\",\"key\":\"" + key + "\",\"page\":\"" + std::to_string(page) +
           "\",\"countOfEachPage\":\"" + std::to_string(count) + "\"}";
}

class ListWorld {
public:
    // The server serves `catalog` (the reference catalogue unless a test wrote its own).
    explicit ListWorld(const std::string& tag, const fs::path& catalog = support::storeCatalog())
        : dir_(tag), server_(catalog), proxy_(server_.url()) {
        run("wait 0.1\nquit\n", "");
    }
    const fs::path& path() const { return dir_.path(); }

    // Runs a script at 720 x 1280 against the proxy (or `url`); the exit status.
    int run(const std::string& script) { return run(script, proxy_.url()); }
    int run(const std::string& script, const std::string& url) {
        return support::runProgram({.data = dir_ / "data",
                                    .script = script,
                                    .size = size_,
                                    .storeUrl = url.empty() ? closedPortUrl() : url,
                                    .workDir = dir_.path()})
            .status;
    }
    void setSize(const std::string& size) { size_ = size; }   // WxH of the next runs
    bool up() const { return !server_.url().empty() && !proxy_.url().empty(); }
    StoreProxy& proxy() { return proxy_; }
    std::string stderrText() const { return support::readFile(dir_ / "stderr.txt"); }
    support::Dump dump(const std::string& file) const { return support::Dump(dir_ / file); }
    fs::path db() const { return support::workingDb(dir_ / "data"); }
    bool exec(const std::string& sql) const { return support::exec(db(), sql); }
    std::vector<support::Row> query(const std::string& sql) const { return support::query(db(), sql); }
    // The storeIDs and names of a cached list, in order.
    std::vector<std::string> cached(const std::string& key) const {
        std::vector<std::string> out;
        for (auto& r : query("SELECT storeID, name FROM susstore_" + key + " ORDER BY storeID"))
            out.push_back(r["storeID"] + ":" + r["name"]);
        return out;
    }
    support::Row category(const std::string& key) const {
        auto rows = query("SELECT * FROM suscategory WHERE categoryID = '" + key + "'");
        return rows.empty() ? support::Row{} : rows[0];
    }

private:
    support::TempDir dir_;
    support::StoreServer server_;
    StoreProxy proxy_;
    std::string size_ = Phone::kSize;
};

// Names of the book rows a dump shows, in drawing order, each once (a book whose author has
// its name, such as 孟子, shows the text twice).
inline std::vector<std::string> shownNames(const support::Dump& d, const std::vector<std::string>& candidates) {
    std::vector<std::string> out;
    for (const std::string& t : d.texts())
        for (const std::string& c : candidates)
            if (t == c && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

// Nodes named `name` in a dump.
inline size_t count(const support::Dump& d, const std::string& name) { return d.byName(name).size(); }

// The class of the running scene's root ("Scene", or a transition such as "TransitionSlideInL").
inline std::string rootClass(const support::Dump& d) {
    return d.ok() ? support::Dump::str(d.root()["scene"], "class") : "";
}

// The screen object of the running scene: the root scene's first child, or the incoming
// scene's while a transition runs (a transition dumps the outgoing, then the incoming scene).
inline std::string screenClass(const support::Dump& d) {
    if (!d.ok()) return "";
    const rapidjson::Value* scene = &d.root()["scene"];
    auto children = [](const rapidjson::Value* n) {
        return n->HasMember("children") && (*n)["children"].IsArray() && !(*n)["children"].Empty();
    };
    if (rootClass(d).rfind("Transition", 0) == 0 && children(scene))
        scene = &(*scene)["children"][(*scene)["children"].Size() - 1];
    return children(scene) ? support::Dump::str((*scene)["children"][0], "class") : "";
}

}   // namespace lists_e2e

namespace lists_e2e {

// Names of the catalogue's books: the recommended list in order, or one category's books.
inline std::vector<std::string> catalogueNames(const std::string& list) {
    std::vector<std::string> out;
    rapidjson::Document d;
    d.Parse(support::readFile(support::storeCatalog() / "catalog.json").c_str());
    if (!d.IsObject() || !d.HasMember("books") || !d.HasMember("recommend")) return out;
    auto nameOf = [&](const std::string& slug) -> std::string {
        for (auto& b : d["books"].GetArray())
            if (slug == b["slug"].GetString()) return b["mingcheng"].GetString();
        return "";
    };
    if (list == "recommend") {
        for (auto& slug : d["recommend"].GetArray()) out.push_back(nameOf(slug.GetString()));
    } else {
        for (auto& b : d["books"].GetArray())
            if (b.HasMember("category") && b["category"].IsString() && list == b["category"].GetString())
                out.push_back(b["mingcheng"].GetString());
    }
    return out;
}

}   // namespace lists_e2e
