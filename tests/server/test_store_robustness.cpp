// Bad input of every kind: the server answers 4xx with a JSON error, or closes the
// connection, and keeps answering correctly afterwards. Also start-up, shutdown and the log.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "StoreFixture.h"
#include "server/Catalog.h"

using namespace storetest;

namespace {

// Sends malformed, oversized, random and simultaneous requests and checks that each is refused or
// answered as expected. Tests that use the shared server for bad input end with expectHealthy,
// which posts this valid request and counts the books, so damage shows up in the test that caused
// it. Tests that read the log or stop the server start a process of their own, since stopping the
// shared one would break the tests after them. The last test also calls Catalog::load directly to
// see the reason for each refusal.
const std::string kRecommended = "json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"10\"}";

// The server still gives the full recommended list.
void expectHealthy() {
    // An ASSERT that fails here leaves only this helper; the calling test goes on. The four names
    // expected below are the fixture's recommended books.
    Reply reply = post(server().port(), "/shucheng/phone", kRecommended);
    ASSERT_EQ(reply.status, 200);
    bool ok = false;
    EXPECT_EQ(recordNames(reply.body, "search", ok).size(), 4u);
    EXPECT_TRUE(ok);
}

bool isJsonError(const std::string& body) {
    rapidjson::Document doc;
    doc.Parse(body.c_str());
    // The order matters: RapidJSON may only be asked for a member once the value is known to be an
    // object, and for a string length once the member is known to be a string. An empty message
    // does not count as an error text.
    return !doc.HasParseError() && doc.IsObject() && doc.HasMember("error") && doc["error"].IsString() &&
           doc["error"].GetStringLength() > 0;
}

}   // namespace

TEST(StoreRobustness, BodiesThatAreNotJsonObjectsGet400) {
    ASSERT_TRUE(server().ok());
    // The body with a zero byte is given its length, 5 + 1 + 2 = 8, because a plain literal would
    // end at the zero and repeat the "json=" case. The page size 1000000001 is one above a value
    // that the list tests show to be accepted. Page numbers may be strings or JSON numbers, so the
    // bad values come in both forms.
    const std::string bodies[] = {
        "",
        "json=",
        "json",
        "{\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"10\"}",   // no json= prefix
        "JSON={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"10\"}",
        "xml=<a/>",
        "json=[]",
        "json=\"search\"",
        "json=42",
        "json=null",
        "json={",
        "json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"10\"",     // truncated
        "json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"10\"}x",   // trailing bytes
        "json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"10\"}{}",
        "json={'fenlei':'search'}",
        std::string("json={\"fenlei\":\"\xff\xfe\",\"page\":\"0\",\"countOfEachPage\":\"10\"}"),   // not UTF-8
        std::string("json={\"fenlei\":\"search\",\"key\":\"\xc3\",\"page\":\"0\",\"countOfEachPage\":\"10\"}"),
        // Lone surrogate escapes, which unescape to bytes that are not UTF-8.
        "json={\"fenlei\":\"\\udc00\",\"page\":\"0\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"key\":\"a\\udfffb\",\"page\":\"0\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"mingcheng\":\"论语\",\"zuozhe\":\"\\udddd\",\"xiazai\":\"1\"}",
        std::string("json=\0{}", 8),
        "json=%7B%22fenlei",   // form-encoded, truncated
        "json=%7B%zz%7D",      // a malformed escape
        "json={}",             // no fenlei
        "json={\"fenlei\":7,\"page\":\"0\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\"}",   // no page numbers
        "json={\"fenlei\":\"search\",\"page\":\"-1\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"page\":-1,\"countOfEachPage\":10}",
        "json={\"fenlei\":\"search\",\"page\":\"1.5\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"page\":1.5,\"countOfEachPage\":10}",
        "json={\"fenlei\":\"search\",\"page\":\"\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"page\":\" 1\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"page\":\"abc\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"99999999999999999999\"}",
        "json={\"fenlei\":\"search\",\"page\":0,\"countOfEachPage\":1e300}",
        "json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"1000000001\"}",
        "json={\"fenlei\":\"search\",\"page\":true,\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"key\":5,\"page\":\"0\",\"countOfEachPage\":\"10\"}",
        "json={\"fenlei\":\"search\",\"xiazai\":\"1\"}",   // a link without name and author
        "json={\"fenlei\":\"search\",\"mingcheng\":1,\"zuozhe\":\"孔子\",\"xiazai\":\"1\"}",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        Reply reply = post(server().port(), "/shucheng/phone", body);
        // Exactly 400 is required, so neither an empty list nor a dropped connection passes for a
        // refusal.
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        EXPECT_TRUE(isJsonError(reply.body)) << reply.body;
    }
    expectHealthy();
}

TEST(StoreRobustness, RefusesOversizedBodiesWithoutReadingThem) {
    ASSERT_TRUE(server().ok());
    // Just within the limit is read (and is a bad body); one byte more is refused.
    const std::string fits = "json={\"fenlei\":\"" + std::string(8192 - 18, 'a') + "\"}";
    // The text around the letters is 16 bytes before and 2 after, hence 8192 - 18 = 8174 letters.
    // If the wrapper is changed, this check fails before the limit is tested at the wrong size.
    ASSERT_EQ(fits.size(), 8192u);
    // The body is valid JSON but has no page numbers, so a 400 shows that it was read and parsed;
    // a limit set one byte too low would give 413.
    EXPECT_EQ(post(server().port(), "/shucheng/phone", fits).status, 400);
    // A trailing space is harmless in JSON, so size is the only new reason to refuse these 8193
    // bytes.
    Reply large = post(server().port(), "/shucheng/phone", fits + " ");
    EXPECT_EQ(large.status, 413);
    EXPECT_TRUE(isJsonError(large.body)) << large.body;

    // A declared length of 10 GB (and one that overflows) is answered at once, with no body sent.
    for (const char* length : {"10000000000", "99999999999999999999999999", "-1", "12abc"}) {
        SCOPED_TRACE(length);
        // Written by hand because the declared length must disagree with the body: only the 7
        // bytes of json={} follow. A server that waited for the rest would give no status in time.
        const std::string response =
            rawExchange(server().port(), std::string("POST /shucheng/phone HTTP/1.1\r\nHost: x\r\nContent-Length: ") +
                                             length + "\r\n\r\njson={}");
        const long status = statusOf(response);
        EXPECT_TRUE(status == 413 || status == 400) << response;
    }
    // A chunked body that grows past the limit ends the exchange.
    std::string chunked = "POST /shucheng/phone HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    // 400 is hexadecimal for 1024, so the chunks add up to 20 * 1024 = 20480 bytes, well over
    // 8192. No total is declared, so the server can notice the excess only while reading.
    for (int i = 0; i < 20; ++i) chunked += "400\r\n" + std::string(1024, 'z') + "\r\n";
    chunked += "0\r\n\r\n";
    const std::string response = rawExchange(server().port(), chunked);
    // Status 0 is accepted because the server may drop the connection while the client is still
    // sending, leaving no answer to read.
    EXPECT_TRUE(statusOf(response) == 0 || statusOf(response) == 413) << response.substr(0, 200);
    expectHealthy();
}

TEST(StoreRobustness, SurvivesGarbage) {
    ASSERT_TRUE(server().ok());
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. The values
    // are cut with % and & because the standard's distribution classes may give different results
    // from one library to another.
    std::mt19937 random(20261222);
    // Random bytes as bodies, some after a valid prefix.
    for (int i = 0; i < 200; ++i) {
        std::string body = (i % 2) ? "json={\"fenlei\":" : "";
        // At most 2047 random bytes follow a prefix of 15, so the body stays below the size limit
        // and a 413 would be wrong.
        const size_t length = random() % 2048;
        for (size_t j = 0; j < length; ++j) body.push_back(static_cast<char>(random() & 0xff));
        Reply reply = post(server().port(), "/shucheng/phone", body);
        EXPECT_TRUE(reply.status == 400 || reply.status == 200) << i;
    }
    // Bytes that are not HTTP, or HTTP cut short, straight down a socket.
    std::vector<std::string> raw = {
        "",
        "\r\n\r\n",
        "garbage garbage garbage\r\n\r\n",
        "GET",
        "POST /shucheng/phone HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\njson={\"fe",
        "POST /shucheng/phone HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
        "GET /shucheng/cover/lunyu.png HTTP/9.9\r\n\r\n",
        "GET /" + std::string(100000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(200000, 'b') + "\r\n\r\n",
        std::string("GET /shucheng/\0/x HTTP/1.1\r\nHost: x\r\n\r\n", 39),
    };
    // Fifty random strings join the ten written above, which makes 60 connections. The random
    // numbers are drawn here, before any thread starts, because the generator must not be shared
    // between threads without a lock.
    for (int i = 0; i < 50; ++i) {
        std::string bytes;
        for (int j = 0; j < 300; ++j) bytes.push_back(static_cast<char>(random() & 0xff));
        raw.push_back(bytes);
    }
    // Some of these leave the daemon waiting for the rest of a request until its connection
    // time-out, so they are sent all at once and the client does not wait for an answer long.
    std::vector<std::string> responses(raw.size());
    std::vector<std::thread> senders;
    // i is captured by value because the loop changes it while the threads run. responses already
    // has its full size, so each thread writes its own element, nothing is moved, and no lock is
    // needed.
    for (size_t i = 0; i < raw.size(); ++i)
        senders.emplace_back([&, i] { responses[i] = rawExchange(server().port(), raw[i], 500); });
    // All threads must be joined before responses is read, and before the vector is destroyed,
    // since destroying a thread that is still joinable ends the program.
    for (std::thread& s : senders) s.join();
    // No answer at all is also accepted here; what must not happen is a 200. The message is cut to
    // 60 bytes because some inputs are over 100000 bytes long.
    for (size_t i = 0; i < raw.size(); ++i) EXPECT_NE(statusOf(responses[i]), 200) << raw[i].substr(0, 60);
    // Other methods, and the endpoint asked with GET.
    for (const char* method : {"PUT", "DELETE", "PATCH", "OPTIONS"}) {
        const std::string response = rawExchange(
            server().port(), std::string(method) + " /shucheng/phone HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(statusOf(response), 405) << method;
    }
    // The endpoint refuses GET although files below shucheng/ can be fetched with it, so the
    // allowed methods depend on the path.
    EXPECT_EQ(get(server().port(), "/shucheng/phone").status, 405);
    expectHealthy();
}

TEST(StoreRobustness, AnswersManyClientsAtOnce) {
    ASSERT_TRUE(server().ok());
    // The threads only count their good replies, and the one check is made on the main thread
    // after the joins.
    std::atomic<int> good{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 16; ++t) {
        clients.emplace_back([&good, t] {
            for (int i = 0; i < 25; ++i) {
                // Odd rounds fetch a package and even rounds ask for a list. (t + i) % 3 keeps to
                // pages 0 to 2 of the 27 books, each of which has records. With 16 clients against
                // four worker threads, requests have to share the workers.
                Reply reply = (i % 2) ? post(server().port(), "/shucheng/book/lunyu.zip", "")
                                      : post(server().port(), "/shucheng/phone",
                                             "json={\"fenlei\":\"tangshi\",\"page\":\"" + std::to_string((t + i) % 3) +
                                                 "\",\"countOfEachPage\":\"10\",\"paixu\":\"1\"}");
                if (reply.status == 200 && !reply.body.empty()) ++good;
            }
        });
    }
    for (std::thread& c : clients) c.join();
    // 16 clients with 25 requests each make 400, so a single lost or refused request fails the
    // test.
    EXPECT_EQ(good.load(), 16 * 25);
}

TEST(StoreRobustness, LogsOneShortLinePerRequest) {
    // A process of its own keeps the requests of other tests out of the log whose lines are
    // counted below.
    ServerProcess own(catalogue().dir);
    ASSERT_TRUE(own.ok());
    post(own.port(), "/shucheng/phone", kRecommended);
    // The 3000 letters followed by a control byte try both log rules at once: the length of a line
    // and the bytes allowed in it. The reply is not checked here.
    post(own.port(), "/shucheng/phone", "json={\"fenlei\":\"" + std::string(3000, 'k') + "\x01\"}");
    get(own.port(), "/shucheng/book/nosuch.zip");
    // The server is stopped before the log is read, so that the log is complete and includes the
    // stop line.
    EXPECT_EQ(own.stop(), 0);
    const std::string log = own.log();
    EXPECT_NE(log.find("POST /shucheng/phone 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /shucheng/book/nosuch.zip 404 "), std::string::npos) << log;
    // The long body shows as a short prefix only, and no control byte reaches the log.
    EXPECT_EQ(log.find(std::string(200, 'k')), std::string::npos);
    EXPECT_EQ(log.find('\x01'), std::string::npos);
    size_t lines = 0;
    for (char c : log) lines += c == '\n';
    // The lines named here make five, so the limit of six leaves room for one more. A server that
    // logged several lines per request would go over it.
    EXPECT_LE(lines, 6u) << log;   // start-up, three requests, stop
}

TEST(StoreRobustness, StopsCleanlyOnTermAndInt) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // A new process for each signal, as the first one has already ended when SIGINT is tried.
        ServerProcess own(catalogue().dir);
        ASSERT_TRUE(own.ok());
        EXPECT_EQ(post(own.port(), "/shucheng/phone", kRecommended).status, 200);
        // Status 0 means the program caught the signal and returned normally; with the default
        // action the signal itself would have ended it.
        EXPECT_EQ(own.stop(signal), 0) << own.log();
        EXPECT_NE(own.log().find("stopped by signal"), std::string::npos);
    }
}

TEST(StoreRobustness, RefusesToStartWithoutAReadableCatalogue) {
    support::TempDir folder("catalog");
    const std::string dir = folder.path().string();
    struct Case {
        const char* what;
        std::string json;      // "" : no catalog.json at all
        std::string message;   // part of the reason given
    };
    // Each JSON text is meant to fail for one reason, and message is the part of the error that
    // names it. The book without an author, for example, has the other fields of the books below
    // it, so the error must mention "zuozhe".
    const Case cases[] = {
        {"missing", "", "cannot read"},
        {"not JSON", "{\"categories\": [", "invalid JSON"},
        {"not an object", "[]", "not a JSON object"},
        {"no books", "{\"categories\":[],\"recommend\":[]}", "\"books\""},
        {"book without author",
         "{\"categories\":[{\"id\":\"a\"}],\"recommend\":[],\"books\":[{\"slug\":\"x\",\"mingcheng\":\"n\","
         "\"daxiao\":\"1KB\",\"jianjie\":\"j\",\"fengmian\":\"cover/x.png\",\"package\":\"book/x.zip\","
         "\"category\":\"a\",\"popularity\":1}]}",
         "\"zuozhe\""},
        {"unknown category",
         "{\"categories\":[{\"id\":\"a\"}],\"recommend\":[],\"books\":[{\"slug\":\"x\",\"mingcheng\":\"n\","
         "\"zuozhe\":\"z\",\"daxiao\":\"1KB\",\"jianjie\":\"j\",\"fengmian\":\"cover/x.png\",\"package\":\"book/"
         "x.zip\","
         "\"category\":\"b\",\"popularity\":1}]}",
         "unknown category"},
        {"package path leaving the catalogue",
         "{\"categories\":[{\"id\":\"a\"}],\"recommend\":[],\"books\":[{\"slug\":\"x\",\"mingcheng\":\"n\","
         "\"zuozhe\":\"z\",\"daxiao\":\"1KB\",\"jianjie\":\"j\",\"fengmian\":\"cover/x.png\",\"package\":\"../x.zip\","
         "\"category\":\"a\",\"popularity\":1}]}",
         "unsafe path"},
        {"recommend naming no book", "{\"categories\":[],\"recommend\":[\"ghost\"],\"books\":[]}", "ghost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the previous case is removed first; otherwise a case with empty json would
        // load that one. On the first pass there is nothing to remove, and the result is ignored.
        std::remove((dir + "/catalog.json").c_str());
        if (!c.json.empty()) writeFile(dir + "/catalog.json", c.json);
        Catalog catalog;
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(catalog.load(dir, error, warnings));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // After a failed load the catalogue must hold no books, not even those read before the
        // error was found.
        EXPECT_TRUE(catalog.books().empty());
    }
    // The program itself exits with status 2 and says why.
    std::remove((dir + "/catalog.json").c_str());
    // The directory has no catalog.json now, so the process ends by itself during start-up. stop()
    // is still called, because it returns the exit status: 2 here, against 0 for a normal stop.
    ServerProcess missing(dir);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.stop(), 2);
    EXPECT_NE(missing.log().find("cannot read"), std::string::npos) << missing.log();
}
