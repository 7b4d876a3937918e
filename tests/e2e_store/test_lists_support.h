// Shared steps of the list, search, category and navigation end-to-end tests.
//
//   StoreProxy   a loopback proxy in front of the reference server that records the body of
//                every list request ("shucheng/phone") and can hold those requests back for a
//                while, so a test sees exactly what was sent and can act while a page loads
//   ListWorld    a data directory after one start, the server and its proxy, driver runs
//   Phone        the places a finger touches at 720 x 1280 (the layout the tests run at)
#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support/E2E.h"

namespace lists_e2e {

namespace fs = std::filesystem;

// "http://127.0.0.1:PORT/" of a port that nothing listens on.
inline std::string closedPortUrl() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
}

class StoreProxy {
public:
    explicit StoreProxy(const std::string& upstream) {
        auto colon = upstream.rfind(':');
        upstreamPort_ = colon == std::string::npos ? 0 : std::atoi(upstream.c_str() + colon + 1);
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 16) != 0) return;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~StoreProxy() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (auto& t : workers_) t.join();
        ::close(listener_);
    }
    StoreProxy(const StoreProxy&) = delete;
    StoreProxy& operator=(const StoreProxy&) = delete;

    const std::string& url() const { return url_; }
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
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }

private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            workers_.emplace_back([this, client] { serve(client); });
        }
    }

    // The Content-Length of a message head; -1 when it declares none.
    static long contentLength(std::string head) {
        for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
        auto at = head.find("content-length:");
        return at == std::string::npos ? -1 : std::strtol(head.c_str() + at + 15, nullptr, 10);
    }

    static bool readSome(int fd, std::string& into, int timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[16384];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        into.append(buf, size_t(n));
        return true;
    }

    void serve(int client) {
        std::string in;
        size_t end = std::string::npos;
        while ((end = in.find("\r\n\r\n")) == std::string::npos)
            if (!readSome(client, in, 5000)) return (void)::close(client);
        std::string head = in.substr(0, end);
        long declared = contentLength(head);
        size_t length = declared < 0 ? 0 : size_t(declared);
        while (in.size() < end + 4 + length)
            if (!readSome(client, in, 5000)) break;
        std::string body = in.substr(end + 4, length);
        std::string requestLine = head.substr(0, head.find("\r\n"));
        std::string method = requestLine.substr(0, requestLine.find(' '));
        std::string path = requestLine.substr(method.size() + 1);
        path = path.substr(0, path.find(' '));
        if (path == "/shucheng/phone") {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                bodies_.push_back(body);
            }
            // Held in short steps, so a proxy going away does not wait out a long hold.
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdMs_.load());
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::string canned;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (path == "/shucheng/phone") canned = canned_;
        }
        std::string out = path == "/shucheng/phone" && failLists_
                              ? std::string(
                                    "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n"
                                    "Connection: close\r\n\r\n")
                          : canned.empty() ? forward(method, path, body)
                                           : "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(canned.size()) +
                                                 "\r\nConnection: close\r\n\r\n" + canned;
        for (size_t sent = 0; sent < out.size();) {
            ssize_t n = ::write(client, out.data() + sent, out.size() - sent);
            if (n <= 0) break;
            sent += size_t(n);
        }
        ::close(client);
    }

    std::string forward(const std::string& method, const std::string& path, const std::string& body) {
        int up = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(upstreamPort_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        if (::connect(up, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            std::string request = method + " " + path +
                                  " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
            if (::write(up, request.data(), request.size()) == ssize_t(request.size())) {
                // Read the head, then exactly the declared body (or up to the close).
                size_t end = std::string::npos;
                while ((end = answer.find("\r\n\r\n")) == std::string::npos)
                    if (!readSome(up, answer, 5000)) break;
                long length = end == std::string::npos ? 0 : contentLength(answer.substr(0, end));
                while (end != std::string::npos && (length < 0 || answer.size() < end + 4 + size_t(length)))
                    if (!readSome(up, answer, 5000)) break;
            }
        }
        ::close(up);
        return answer;
    }

    int listener_ = -1, upstreamPort_ = 0;
    std::string url_;
    std::atomic<bool> stop_{false};
    std::atomic<int> holdMs_{0};
    std::atomic<bool> failLists_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<std::string> bodies_;
    std::string canned_;
};

// Touch points at 720 x 1280 (phone class: head bar 100, tab bar 100, list cells 102, category
// rows 102). The tests check in the dumps that the expected node lies under each of them.
namespace Phone {
constexpr const char* kSize = "720x1280";
constexpr const char* kShelfStore = "tap 670 1230";   // the shelf's store button
constexpr const char* kShelfSearch = "tap 570 1230";  // the shelf's search button
inline std::string tab(int column) { return "tap " + std::to_string(72 + 144 * column) + " 50"; }
enum Tab { kBookshelf, kRecommend, kCategory, kPopular, kSearch };
inline std::string categoryRow(int i) { return "tap 360 " + std::to_string(1130 - 102 * i); }
constexpr const char* kSearchBox = "tap 310 1130";
constexpr const char* kSearchButton = "tap 670 1130";
}  // namespace Phone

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
    explicit ListWorld(const std::string& tag, const fs::path& catalog = e2e::storeCatalog())
        : dir_(tag), server_(catalog), proxy_(server_.url()) {
        run("wait 0.1\nquit\n", "");
    }
    const fs::path& path() const { return dir_.path(); }

    // Runs a script at 720 x 1280 against the proxy (or `url`); the exit status.
    int run(const std::string& script) { return run(script, proxy_.url()); }
    int run(const std::string& script, const std::string& url) {
        e2e::Run r;
        r.data = dir_ / "data";
        r.workDir = dir_.path();
        r.script = script;
        r.size = size_;
        r.storeUrl = url.empty() ? closedPortUrl() : url;
        return e2e::runFolivra(r);
    }
    void setSize(const std::string& size) { size_ = size; }  // WxH of the next runs
    bool up() const { return !server_.url().empty() && !proxy_.url().empty(); }
    StoreProxy& proxy() { return proxy_; }
    std::string stderrText() const { return e2e::slurp(dir_ / "stderr.txt"); }
    e2e::Dump dump(const std::string& file) const { return e2e::Dump(dir_ / file); }
    fs::path db() const { return e2e::workingDb(dir_ / "data"); }
    bool exec(const std::string& sql) const { return e2e::exec(db(), sql); }
    std::vector<e2e::Row> query(const std::string& sql) const { return e2e::query(db(), sql); }
    // The storeIDs and names of a cached list, in order.
    std::vector<std::string> cached(const std::string& key) const {
        std::vector<std::string> out;
        for (auto& r : query("SELECT storeID, name FROM susstore_" + key + " ORDER BY storeID"))
            out.push_back(r["storeID"] + ":" + r["name"]);
        return out;
    }
    e2e::Row category(const std::string& key) const {
        auto rows = query("SELECT * FROM suscategory WHERE categoryID = '" + key + "'");
        return rows.empty() ? e2e::Row{} : rows[0];
    }

private:
    e2e::TempDir dir_;
    e2e::StoreServer server_;
    StoreProxy proxy_;
    std::string size_ = Phone::kSize;
};

// Names of the book rows a dump shows, in drawing order, each once (a book whose author has
// its name, such as 孟子, shows the text twice).
inline std::vector<std::string> shownNames(const e2e::Dump& d, const std::vector<std::string>& candidates) {
    std::vector<std::string> out;
    for (const std::string& t : d.texts())
        for (const std::string& c : candidates)
            if (t == c && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

// Nodes named `name` in a dump.
inline size_t count(const e2e::Dump& d, const std::string& name) { return d.byName(name).size(); }

// The class of the running scene's root ("Scene", or a transition such as "TransitionSlideInL").
inline std::string rootClass(const e2e::Dump& d) { return d.ok() ? e2e::Dump::str(d.root()["scene"], "class") : ""; }

// The screen object of the running scene: the root scene's first child, or the incoming
// scene's while a transition runs (a transition dumps the outgoing, then the incoming scene).
inline std::string screenClass(const e2e::Dump& d) {
    if (!d.ok()) return "";
    const rapidjson::Value* scene = &d.root()["scene"];
    auto children = [](const rapidjson::Value* n) {
        return n->HasMember("children") && (*n)["children"].IsArray() && !(*n)["children"].Empty();
    };
    if (rootClass(d).rfind("Transition", 0) == 0 && children(scene))
        scene = &(*scene)["children"][(*scene)["children"].Size() - 1];
    return children(scene) ? e2e::Dump::str((*scene)["children"][0], "class") : "";
}

}  // namespace lists_e2e

namespace lists_e2e {

// Names of the catalogue's books: the recommended list in order, or one category's books.
inline std::vector<std::string> catalogueNames(const std::string& list) {
    std::vector<std::string> out;
    rapidjson::Document d;
    d.Parse(e2e::slurp(e2e::storeCatalog() / "catalog.json").c_str());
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

}  // namespace lists_e2e
