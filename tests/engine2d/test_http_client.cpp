// The HTTP client against a loopback server started by the test (the tests' HTTP server, one
// thread per connection so slow answers can overlap).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine2d/Director.h"
#include "engine2d/HttpClient.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TempDir.h"

using namespace e2d;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Routes: /slow?ms=N&id=X (answers "slow:X" after N ms), /echo (answers the body), /missing
// (404), /stall (answers after 3 s), /trickle (6 bytes, one every 300 ms), /redirect (to
// /slow), /redirect-file (to a file: address), /huge (declares 10 GB and sends zeros until the
// client goes), /endless (zeros without a declared length until the client goes).
class LoopbackServer {
public:
    struct Hit {
        std::string method, path, body;
        Clock::time_point begin, end;
    };

    LoopbackServer() : server_([this](const support::HttpRequest& request) { return handle(request); }) {}

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.port()) + path;
    }
    std::vector<Hit> hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }
    void clearHits() {
        std::lock_guard lock(mutex_);
        hits_.clear();
    }

private:
    static support::HttpAnswer answer(int code, const std::string& body) { return {code, body}; }

    static std::string query(const std::string& path, const std::string& key) {
        size_t at = path.find(key + "=");
        if (at == std::string::npos) return "";
        size_t from = at + key.size() + 1;
        return path.substr(from, path.find('&', from) - from);
    }

    support::HttpAnswer handle(const support::HttpRequest& request) {
        Hit hit{request.method, request.path, request.body, Clock::now(), {}};
        const std::string route = hit.path.substr(0, hit.path.find('?'));
        // Recorded before any answer goes out: once it is sent, the client may start its next
        // transfer, or the test read the hits, before this thread runs again. Only /slow waits
        // first, so that its end stamp tells when its answer left.
        if (route != "/slow") {
            hit.end = Clock::now();
            record(hit);
        }

        if (route == "/slow") {
            server_.pause(std::chrono::milliseconds(std::stoi(query(hit.path, "ms"))));
            hit.end = Clock::now();
            record(hit);
            return answer(200, "slow:" + query(hit.path, "id"));
        }
        if (route == "/echo") return answer(200, request.body);
        if (route == "/stall") {
            server_.pause(std::chrono::milliseconds(3000));
            return answer(200, "late");
        }
        if (route == "/trickle") {
            support::HttpAnswer trickle;
            trickle.length = 6;
            trickle.stream = [this, left = std::string("abcdef")](char* out, size_t) mutable {
                if (left.empty() || !server_.pause(std::chrono::milliseconds(300))) return size_t(0);
                out[0] = left[0];
                left.erase(0, 1);
                return size_t(1);
            };
            return trickle;
        }
        if (route == "/huge") return support::endlessZeros(10737418240ull);
        if (route == "/endless") return support::endlessZeros(std::nullopt);
        if (route == "/redirect") return {302, "", {{"Location", "/slow?ms=0&id=redirected"}}};
        if (route == "/redirect-file") return {302, "", {{"Location", "file:///etc/hostname"}}};
        return answer(404, "not here");
    }

    void record(const Hit& hit) {
        std::lock_guard lock(mutex_);
        hits_.push_back(hit);
    }

    std::mutex mutex_;
    std::vector<Hit> hits_;
    support::HttpServer server_;   // last: stopped first, while the hits still stand
};

// What one callback saw.
struct Outcome {
    bool called = false, succeed = false;
    long code = 0;
    std::string tag, body, error;
    std::thread::id thread;
};

class Watched : public Ref {
public:
    explicit Watched(bool* alive) : alive_(alive) { *alive_ = true; }
    ~Watched() override { *alive_ = false; }

private:
    bool* alive_;
};

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new LoopbackServer(); }
    static void TearDownTestSuite() {
        HttpClient::destroyInstance();
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        server->clearHits();
        client()->setTimeoutForRead(10);
        client()->setTimeoutForConnect(5);
    }
    void TearDown() override { EXPECT_TRUE(client()->waitForIdle(10)); }

    static HttpClient* client() { return HttpClient::getInstance(); }

    // Builds a request whose callback records into `out`; the caller sends and releases it.
    static HttpRequest* request(const std::string& path, Outcome* out, const std::string& tag = "",
                                HttpRequest::Type type = HttpRequest::Type::POST, const std::string& body = "") {
        auto* r = new HttpRequest();
        r->setUrl(server->url(path));
        r->setRequestType(type);
        r->setRequestData(body.data(), body.size());
        r->setTag(tag);
        r->setResponseCallback(nullptr, [out](HttpClient*, HttpResponse* response) {
            out->called = true;
            out->succeed = response->isSucceed();
            out->code = response->getResponseCode();
            out->tag = response->getHttpRequest()->getTag();
            out->body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            out->error = response->getErrorBuffer();
            out->thread = std::this_thread::get_id();
        });
        return r;
    }

    static void sendImmediate(HttpRequest* r) {
        client()->sendImmediate(r);
        r->release();
    }

    static LoopbackServer* server;
};
LoopbackServer* HttpClientTest::server = nullptr;

TEST_F(HttpClientTest, OutcomeOfEachKindOfAnswer) {
    struct Case {
        const char* path;
        bool succeed;
        long code;
        const char* body;
    };
    const Case cases[] = {
        {"/slow?ms=0&id=a", true, 200, "slow:a"},
        {"/missing", false, 404, "not here"},
        {"/redirect", true, 200, "slow:redirected"},
        {"/redirect-file", false, 302, ""},   // redirects go to http and https only
    };
    std::vector<Outcome> out(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        sendImmediate(request(cases[i].path, &out[i], "tag" + std::to_string(i)));
    ASSERT_TRUE(client()->waitForIdle(5));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_TRUE(out[i].called);
        EXPECT_EQ(out[i].succeed, cases[i].succeed) << out[i].error;
        EXPECT_EQ(out[i].code, cases[i].code);
        EXPECT_EQ(out[i].tag, "tag" + std::to_string(i));
        if (cases[i].succeed) {
            EXPECT_EQ(out[i].body, cases[i].body);
        } else {
            EXPECT_FALSE(out[i].error.empty());
        }
    }
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    LoopbackServer* closed = new LoopbackServer();
    std::string url = closed->url("/slow?ms=0");
    delete closed;   // nobody listens on that port any more
    Outcome out;
    HttpRequest* r = request("/", &out);
    r->setUrl(url);
    sendImmediate(r);
    ASSERT_TRUE(client()->waitForIdle(5));
    EXPECT_TRUE(out.called);
    EXPECT_FALSE(out.succeed);
    EXPECT_EQ(out.code, 0);
}

TEST_F(HttpClientTest, PostBodyArrivesByteForByte) {
    const std::string body = std::string("json={\"key\":\"书名 & a+b=%20\"}\r\n") + std::string(1, '\0') + "tail";
    Outcome post, empty, get;
    sendImmediate(request("/echo", &post, "p", HttpRequest::Type::POST, body));
    sendImmediate(request("/echo", &empty, "e", HttpRequest::Type::POST, ""));
    sendImmediate(request("/echo", &get, "g", HttpRequest::Type::GET));
    ASSERT_TRUE(client()->waitForIdle(5));
    EXPECT_EQ(post.body, body);
    EXPECT_TRUE(empty.succeed);
    EXPECT_EQ(empty.body, "");
    EXPECT_TRUE(get.succeed);

    std::vector<std::string> methods;
    for (const auto& hit : server->hits()) {
        methods.push_back(hit.method);
        if (hit.method == "POST" && !hit.body.empty()) {
            EXPECT_EQ(hit.body, body);
        }
    }
    std::sort(methods.begin(), methods.end());
    EXPECT_EQ(methods, (std::vector<std::string>{"GET", "POST", "POST"}));
}

TEST_F(HttpClientTest, ImmediateRequestsOverlap) {
    Outcome a, b;
    auto start = Clock::now();
    sendImmediate(request("/slow?ms=400&id=a", &a));
    sendImmediate(request("/slow?ms=400&id=b", &b));
    ASSERT_TRUE(client()->waitForIdle(5));
    double elapsed = secondsSince(start);
    EXPECT_TRUE(a.succeed && b.succeed);
    EXPECT_GE(elapsed, 0.4);
    EXPECT_LT(elapsed, 0.7) << "two 0.4 s answers should take about 0.4 s side by side";
}

TEST_F(HttpClientTest, QueuedRequestsRunOneAtATimeInOrder) {
    std::vector<std::string> order;
    auto start = Clock::now();
    for (const char* id : {"1", "2", "3"}) {
        auto* r = new HttpRequest();
        r->setUrl(server->url(std::string("/slow?ms=150&id=") + id));
        r->setRequestType(HttpRequest::Type::POST);
        r->setTag(id);
        r->setResponseCallback(nullptr, [&order](HttpClient*, HttpResponse* response) {
            order.push_back(response->getHttpRequest()->getTag());
        });
        client()->send(r);
        r->release();
    }
    EXPECT_TRUE(client()->hasPendingRequests());
    ASSERT_TRUE(client()->waitForIdle(5));
    EXPECT_FALSE(client()->hasPendingRequests());
    EXPECT_GE(secondsSince(start), 0.45);
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3"}));

    auto hits = server->hits();
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i)
        EXPECT_NE(hits[i].path.find("id=" + std::to_string(i + 1)), std::string::npos);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i].begin, hits[i - 1].end) << "queued transfers overlapped";
}

// The read time-out is idle time: a silent server fails after it, a slow but steady body
// that takes longer than the time-out in total still arrives.
TEST_F(HttpClientTest, ReadTimeOutMeansNoDataForThatLong) {
    client()->setTimeoutForRead(1);
    Outcome stalled, trickled;
    auto start = Clock::now();
    sendImmediate(request("/stall", &stalled));
    sendImmediate(request("/trickle", &trickled));
    client()->setTimeoutForRead(10);   // taken at send time; later changes do not matter
    ASSERT_TRUE(client()->waitForIdle(5));
    EXPECT_LT(secondsSince(start), 2.8);
    EXPECT_FALSE(stalled.succeed);
    EXPECT_TRUE(trickled.succeed) << trickled.error;
    EXPECT_EQ(trickled.body, "abcdef");
}

// The read time-out is the client's own: a silent answer fails right after it (libcurl's
// low-speed average would take seconds longer).
TEST_F(HttpClientTest, ReadTimeOutFiresOnTime) {
    client()->setTimeoutForRead(2);
    Outcome stalled;
    auto start = Clock::now();
    sendImmediate(request("/slow?ms=6000&id=late", &stalled));
    ASSERT_TRUE(client()->waitForIdle(8));
    double elapsed = secondsSince(start);
    EXPECT_FALSE(stalled.succeed);
    EXPECT_GE(elapsed, 2.0);
    EXPECT_LT(elapsed, 2.5) << stalled.error;
}

// A body may be streamed into a file and held to a size: a declared length over the limit is
// refused before the body, a body that grows past it is cut off, and a failed answer leaves no
// file behind.
TEST_F(HttpClientTest, BodiesGoToFilesWithinTheirLimit) {
    support::TempDir folder("http");
    const std::string dir = folder.path().string();
    // A file on a full disk: a link to /dev/full (a failed answer removes the link only).
    std::filesystem::create_symlink("/dev/full", dir + "/full.part");
    struct Case {
        const char* path;
        std::string file;   // "" keeps the body in memory
        uint64_t limit;
        bool succeed;
        uint64_t maxReceived;
    };
    const std::vector<Case> cases = {
        {"/slow?ms=0&id=file", dir + "/a.part", 0, true, 9},
        {"/slow?ms=0&id=file", dir + "/b.part", 9, true, 9},
        {"/slow?ms=0&id=file", dir + "/c.part", 8, false, 0},
        {"/huge", dir + "/d.part", 1 << 20, false, 0},
        {"/huge", "", 1 << 20, false, 0},
        {"/endless", dir + "/e.part", 1 << 20, false, 1 << 20},
        {"/endless", "", 1 << 20, false, 1 << 20},
        {"/missing", dir + "/f.part", 0, false, 8},
        {"/slow?ms=0&id=file", dir + "/full.part", 0, false, 9},
        {"/slow?ms=0&id=file", dir + "/no/such/dir", 0, false, 0},
    };
    std::vector<Outcome> out(cases.size());
    std::vector<uint64_t> received(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        HttpRequest* r = request(cases[i].path, &out[i]);
        r->setResponseFile(cases[i].file);
        r->setMaxResponseSize(cases[i].limit);
        r->setResponseCallback(nullptr, [&, i](HttpClient*, HttpResponse* response) {
            out[i].called = true;
            out[i].succeed = response->isSucceed();
            out[i].body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            out[i].error = response->getErrorBuffer();
            received[i] = response->getResponseSize();
        });
        sendImmediate(r);
    }
    ASSERT_TRUE(client()->waitForIdle(10));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.path) + " into '" + c.file + "' limit " + std::to_string(c.limit));
        EXPECT_TRUE(out[i].called);
        EXPECT_EQ(out[i].succeed, c.succeed) << out[i].error;
        EXPECT_LE(received[i], c.maxReceived);
        if (c.file.empty()) {
            EXPECT_LE(out[i].body.size(), c.maxReceived);
        } else {
            EXPECT_TRUE(out[i].body.empty()) << "a streamed body is not held in memory";
            EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(c.file)), c.succeed);
        }
        if (c.succeed && !c.file.empty()) {
            std::ifstream in(c.file);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "slow:file");
        }
    }
}

TEST_F(HttpClientTest, CallbackRunsOnMainThreadAndKeepsTargetAlive) {
    bool targetAlive = false, requestAlive = false;
    auto* target = new Watched(&targetAlive);

    struct WatchedRequest : HttpRequest {
        explicit WatchedRequest(bool* alive) : alive_(alive) { *alive_ = true; }
        ~WatchedRequest() override { *alive_ = false; }
        bool* alive_;
    };
    auto* r = new WatchedRequest(&requestAlive);
    r->setUrl(server->url("/slow?ms=100&id=x"));
    r->setRequestType(HttpRequest::Type::POST);
    bool aliveInCallback = false;
    std::thread::id callbackThread;
    r->setResponseCallback(target, [&](HttpClient*, HttpResponse*) {
        aliveInCallback = targetAlive;
        callbackThread = std::this_thread::get_id();
    });
    target->release();   // the owner (a scene) lets go of the sender
    client()->sendImmediate(r);
    r->release();   // the sender lets go of its request
    EXPECT_TRUE(targetAlive);
    EXPECT_TRUE(requestAlive);

    // Nothing runs until the main thread dispatches.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(client()->hasPendingRequests());
    EXPECT_FALSE(aliveInCallback);
    client()->dispatchResponseCallbacks();
    EXPECT_TRUE(aliveInCallback);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_FALSE(targetAlive) << "the target is released once its callback ran";
    EXPECT_FALSE(requestAlive);
    EXPECT_FALSE(client()->hasPendingRequests());
}

// The director's frame loop delivers answers, and reports outstanding work meanwhile.
TEST_F(HttpClientTest, FrameLoopDeliversCallbacks) {
    Outcome out;
    sendImmediate(request("/slow?ms=50&id=f", &out, "frame"));
    Director* director = Director::getInstance();
    EXPECT_TRUE(director->hasPendingWork());
    auto start = Clock::now();
    while (!out.called && secondsSince(start) < 5) {
        director->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(out.succeed);
    EXPECT_EQ(out.body, "slow:f");
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    EXPECT_FALSE(director->hasPendingWork());
}

TEST_F(HttpClientTest, DestroyingTheClientReleasesWhatIsPending) {
    bool targetAlive = false;
    auto* target = new Watched(&targetAlive);
    Outcome out;
    HttpRequest* r = request("/stall", &out);
    r->setResponseCallback(target, [&out](HttpClient*, HttpResponse*) { out.called = true; });
    target->release();
    sendImmediate(r);
    auto start = Clock::now();
    HttpClient::destroyInstance();   // aborts the stalled transfer rather than waiting for it
    EXPECT_LT(secondsSince(start), 2.0);
    EXPECT_FALSE(out.called);
    EXPECT_FALSE(targetAlive);
}

}   // namespace
