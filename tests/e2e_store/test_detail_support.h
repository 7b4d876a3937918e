// Shared steps of the detail and download end-to-end tests: a data directory that has been
// through one start, the reference server on a free port behind a small proxy that can hold
// back or refuse the book packages, driver runs with their dumps, the way from the shelf to a
// row's detail, and the shelf rows the runs leave behind.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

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

#include "tests/e2e_support/E2E.h"

namespace detail_e2e {

namespace fs = std::filesystem;

// One store book of the catalogue, by its recommended-list position.
struct CatalogueBook {
    std::string slug, name, author;
    std::string storename() const { return name + "-" + author; }
};

// The recommended list of the catalogue the build wrote (slug, name, author in list order).
inline std::vector<CatalogueBook> recommended(const fs::path& catalog = e2e::storeCatalog()) {
    std::vector<CatalogueBook> out;
    rapidjson::Document d;
    d.Parse(e2e::slurp(catalog / "catalog.json").c_str());
    if (!d.IsObject() || !d.HasMember("recommend") || !d.HasMember("books")) return out;
    for (auto& slug : d["recommend"].GetArray()) {
        for (auto& b : d["books"].GetArray()) {
            if (b["slug"].GetString() != std::string(slug.GetString())) continue;
            out.push_back({b["slug"].GetString(), b["mingcheng"].GetString(), b["zuozhe"].GetString()});
        }
    }
    return out;
}

// A loopback HTTP proxy in front of the store server. Every request is passed on with
// "Connection: close"; requests for book packages ("/shucheng/book/") can be held back for a
// while, refused with 404, or answered with zeros without end (declaring 10 GB, or declaring
// no length). The request lines and bodies it saw are kept for checks.
class PackageProxy {
public:
    enum class Packages { Pass, Delay, Refuse, Huge, Endless };

    explicit PackageProxy(std::string upstream) : upstream_(std::move(upstream)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
        accepting_ = std::thread([this] { acceptLoop(); });
    }
    ~PackageProxy() {
        stop_ = true;
        if (accepting_.joinable()) accepting_.join();
        for (auto& t : workers_) t.join();
        if (listener_ >= 0) ::close(listener_);
    }

    const std::string& url() const { return url_; }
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
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    static bool sendAll(int fd, const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }

    void acceptLoop() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) workers_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        std::string request;
        char buf[4096];
        size_t headEnd;
        while ((headEnd = request.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return (void)::close(client);
            request.append(buf, size_t(n));
        }
        std::string head = request.substr(0, headEnd);
        size_t length = 0;
        for (const char* key : {"Content-Length:", "content-length:"}) {
            auto at = head.find(key);
            if (at != std::string::npos) length = std::stoul(head.substr(at + std::strlen(key)));
        }
        while (request.size() < headEnd + 4 + length) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        std::string line = head.substr(0, head.find("\r\n"));
        std::string method = line.substr(0, line.find(' '));
        std::string path = line.substr(method.size() + 1, line.rfind(' ') - method.size() - 1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(method + " " + path + " " + request.substr(headEnd + 4));
        }
        bool package = path.rfind("/shucheng/book/", 0) == 0;
        bool link = request.find("\"xiazai\"", headEnd) != std::string::npos;
        std::string lists;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lists = lists_;
        }
        if (!lists.empty() && !link && path == "/shucheng/phone") {
            sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(lists.size()) + "\r\nConnection: close\r\n\r\n" + lists);
            return (void)::close(client);
        }
        if (refuseLinks_ && link) {
            sendAll(client, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return (void)::close(client);
        }
        if (package && mode_ == Packages::Refuse) {
            sendAll(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return (void)::close(client);
        }
        if (package && (mode_ == Packages::Huge || mode_ == Packages::Endless)) {
            sendAll(client, mode_ == Packages::Huge ? "HTTP/1.1 200 OK\r\nContent-Length: 10737418240\r\n\r\n"
                                                    : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const std::string zeros(65536, '\0');
            while (!stop_ && sendAll(client, zeros)) {}   // until the reader hangs up
            return (void)::close(client);
        }
        if (package && mode_ == Packages::Delay)
            std::this_thread::sleep_for(std::chrono::milliseconds(int(delay_ * 1000)));
        // Pass it on with the connection closed after the answer.
        std::string out = line + "\r\nConnection: close\r\n";
        size_t from = head.find("\r\n") + 2;
        while (from < head.size()) {
            size_t to = head.find("\r\n", from);
            if (to == std::string::npos) to = head.size();
            std::string h = head.substr(from, to - from);
            if (h.rfind("Connection:", 0) != 0 && h.rfind("connection:", 0) != 0) out += h + "\r\n";
            from = to + 2;
        }
        out += "\r\n" + request.substr(headEnd + 4);
        std::string answer = forward(out);
        sendAll(client, answer);
        ::close(client);
    }

    std::string forward(const std::string& bytes) {
        auto colon = upstream_.rfind(':');
        if (colon == std::string::npos) return "";
        int port = std::stoi(upstream_.substr(colon + 1));
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && sendAll(fd, bytes)) {
            char buf[8192];
            ssize_t n;
            while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) answer.append(buf, size_t(n));
        }
        if (fd >= 0) ::close(fd);
        return answer;
    }

    std::string upstream_, url_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<Packages> mode_{Packages::Pass};
    std::atomic<double> delay_{0};
    std::atomic<bool> refuseLinks_{false};
    std::thread accepting_;
    std::vector<std::thread> workers_;   // touched by the accepting thread only until the join
    std::mutex mutex_;
    std::vector<std::string> seen_;
    std::string lists_;   // guarded by mutex_
};

// A data directory after one start, the server and the proxy; every run goes through it.
class StoreWorld {
public:
    explicit StoreWorld(const std::string& tag, std::string size = "720x1280")
        : dir_(tag), size_(std::move(size)), proxy_(hostPort(server_.url())) {
        run("wait 0.1\nquit\n");
    }

    // Runs a script headless against the proxy; the exit status.
    int run(const std::string& script) {
        e2e::Run r;
        r.data = dir_ / "data";
        r.workDir = dir_.path();
        r.script = script;
        r.size = size_;
        r.storeUrl = proxy_.url();
        return e2e::runFolivra(r);
    }
    std::string stderrText() const { return e2e::slurp(dir_ / "stderr.txt"); }
    e2e::Dump dump(const std::string& file) const { return e2e::Dump(dir_ / file); }

    fs::path db() const { return e2e::workingDb(dir_ / "data"); }
    fs::path package() const { return e2e::packageDir(dir_ / "data"); }
    const fs::path& work() const { return dir_.path(); }
    const std::string& url() const { return proxy_.url(); }
    PackageProxy& proxy() { return proxy_; }
    bool serverUp() const { return !server_.url().empty() && !proxy_.url().empty(); }

    std::vector<e2e::Row> shelfRows(const std::string& storename) const {
        return e2e::query(db(), "SELECT * FROM susbook WHERE storename = '" + storename + "'");
    }
    std::vector<e2e::Row> records(const std::string& bookID) const {
        return e2e::query(db(), "SELECT * FROM susrecord WHERE bookID = '" + bookID + "'");
    }
    // A store row as the detail leaves it when a download starts: storefinish 0, property 1.
    bool insertCutOffDownload(const std::string& bookID, const CatalogueBook& book, const std::string& link,
                              int storefinish = 0) const {
        return e2e::exec(db(), "INSERT INTO susbook (bookID, name, author, size, profile, category, storename, "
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
        e2e::Dump shelf = dump("shelf.json");   // the nodes below point into it
        auto store = shelf.byFrame("book_007.png");
        if (store.empty()) return "";
        auto [sx, sy] = e2e::Dump::centre(*store[0]);
        return "wait 0.3\ntap " + num(sx) + " " + num(sy) + "\nwait 1.2\n";
    }
    // A category's list: the recommended list, the categories tab, the category's row.
    std::string toCategory(const std::string& categoryName) {
        std::string script = toRecommended();
        if (script.empty()) return "";
        run(script + "dump tabs.json\nquit\n");
        e2e::Dump tabs = dump("tabs.json");
        auto tab = tabs.byFrame("install_019.png");
        if (tab.empty()) return "";
        auto [tx, ty] = e2e::Dump::centre(*tab[0]);
        script += "tap " + num(tx) + " " + num(ty) + "\nwait 1\n";
        run(script + "dump categories.json\nquit\n");
        e2e::Dump categories = dump("categories.json");
        for (auto* cell : categories.byName("CategoryPop@LayerColor")) {
            bool mine = false;
            walk(*cell, [&](const rapidjson::Value& n) { mine = mine || e2e::Dump::str(n, "text") == categoryName; });
            if (!mine) continue;
            auto [cx, cy] = e2e::Dump::centre(*cell);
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
            e2e::Dump list = dump("list.json");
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
    static std::string topName(const e2e::Dump& d) {
        float top = contentTop(d);
        for (auto* cell : d.byName("SearchPop@LayerColor")) {
            auto b = box(*cell);
            if (std::fabs(b[1] + b[3] - top) >= 1.5f) continue;
            std::string first;
            walk(*cell, [&](const rapidjson::Value& n) {
                if (first.empty()) first = e2e::Dump::str(n, "text");
            });
            return first;
        }
        return "";
    }

    // The screen box of the list cell whose name label says `name`.
    static std::optional<std::vector<float>> cellOf(const e2e::Dump& d, const std::string& name) {
        for (auto* cell : d.byName("SearchPop@LayerColor")) {
            bool has = false;
            walk(*cell, [&](const rapidjson::Value& n) { has = has || e2e::Dump::str(n, "text") == name; });
            if (has) return box(*cell);
        }
        return std::nullopt;
    }
    // Index in `books` of the list row whose cell touches the top of the content area.
    static int topRow(const e2e::Dump& d, const std::vector<CatalogueBook>& books) {
        float top = contentTop(d);
        for (size_t i = 0; i < books.size(); ++i) {
            auto cell = cellOf(d, books[i].name);
            if (cell && std::fabs((*cell)[1] + (*cell)[3] - top) < 1.5f) return int(i);
        }
        return -1;
    }
    // The content area lies between the head bar and the navigation bar (when there is one).
    static float contentTop(const e2e::Dump& d) {
        auto head = d.byFrame("default_007.png");
        return head.empty() ? 0 : box(*head[0])[1];
    }
    static float contentBottom(const e2e::Dump& d) {
        float bottom = 0;
        for (auto* tab : d.find([](const rapidjson::Value& n) { return e2e::Dump::str(n, "frame").rfind("install_", 0) == 0; }))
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
    static std::string hostPort(const std::string& url) {
        // "http://127.0.0.1:PORT/" -> "127.0.0.1:PORT"
        auto from = url.find("//");
        if (from == std::string::npos) return "";
        std::string rest = url.substr(from + 2);
        return rest.substr(0, rest.find('/'));
    }

    e2e::TempDir dir_;
    std::string size_;
    e2e::StoreServer server_;
    PackageProxy proxy_;
};

// The state the detail's action area shows: "download", "downloading", "read" or "".
inline std::string actionState(const e2e::Dump& d) {
    if (!d.byFrame("store_019.png").empty()) return "read";
    if (!d.byFrame("store_020.png").empty()) return "downloading";
    if (!d.byFrame("store_018.png").empty()) return "download";
    return "";
}

}  // namespace detail_e2e
