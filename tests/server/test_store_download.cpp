// Download links and the files below shucheng/ and promo/, and the paths that must be refused.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

#include "StoreFixture.h"

using namespace storetest;

namespace {

// Asks the shared fixture server for download links and files, and compares status, headers and
// bytes with what the fixture catalogue holds. A download takes two steps: a body from linkBody
// goes to the phone endpoint, and the relative url in the answer is then fetched below /shucheng/.
// linkBody pastes its arguments into the JSON as they are, so callers must pass names with quotes
// and backslashes already escaped. The refusal tests write their requests by hand and look for
// leaked text in the raw response as well as at the status.
std::string linkBody(const std::string& fenlei, const std::string& nameJson, const std::string& authorJson) {
    return "json={\"fenlei\":\"" + fenlei + "\",\"mingcheng\":\"" + nameJson + "\",\"zuozhe\":\"" + authorJson +
           "\",\"xiazai\":\"1\"}";
}

}   // namespace

TEST(StoreDownload, LinkAnswersThePackagePathForNameAndAuthor) {
    // ASSERT ends the test here, so a server that failed to start gives one failure instead of one
    // for each request below.
    ASSERT_TRUE(server().ok());
    struct Case {
        const char* what;
        std::string body, answer;
    };
    // The odd title is escaped twice, once for C++ and once for JSON: the server receives 说\"文\\解字
    // and must look up 说"文\解字. The last three cases show that name and author must both match in
    // full.
    const Case cases[] = {
        {"a category book", linkBody("sishu", "论语", "孔子"), "{\"url\":\"book/lunyu.zip\"}"},
        {"a listed book sends fenlei search", linkBody("search", "东坡词", "苏轼"), "{\"url\":\"book/sushi.zip\"}"},
        {"escaped name", linkBody("search", "说\\\"文\\\\解字", "许慎"), "{\"url\":\"book/odd.zip\"}"},
        {"right name, wrong author", linkBody("search", "论语", "孟子"), "{}"},
        {"unknown book", linkBody("search", "红楼梦", "曹雪芹"), "{}"},
        {"a part of the name is not the book", linkBody("search", "论", "孔子"), "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply reply = post(server().port(), "/shucheng/phone", c.body);
        // A book that is not found is still a 200, with an empty object as its answer; the client
        // tells the cases apart by the missing url.
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, c.answer);
    }
}

TEST(StoreDownload, LinkUrlFetchesThePackageThatUnpacks) {
    ASSERT_TRUE(server().ok());
    // The book with a quote and a backslash in its title is used so that escaping is tested all
    // the way from the request to the name inside the package.
    Reply link = post(server().port(), "/shucheng/phone", linkBody("sishu", "说\\\"文\\\\解字", "许慎"));
    rapidjson::Document doc;
    doc.Parse(link.body.c_str());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("url") && doc["url"].IsString()) << link.body;

    // The client posts an empty body to the resource base + url.
    Reply package = post(server().port(), std::string("/shucheng/") + doc["url"].GetString(), "");
    ASSERT_EQ(package.status, 200);
    EXPECT_EQ(package.contentType, "application/zip");
    const std::string expected = support::readFile(catalogue().dir + "/shucheng/book/odd.zip");
    // Reply starts contentLength at -1, so a length that was never filled in cannot pass for the
    // file's size.
    EXPECT_EQ(package.contentLength, static_cast<long long>(expected.size()));
    EXPECT_EQ(package.body, expected);
    std::string name;
    size_t chapters = 0;
    // The scratch directory is the parent of the served catalogue directory, not the catalogue
    // itself.
    ASSERT_TRUE(readPackage(package.body, catalogue().root, name, chapters));
    EXPECT_EQ(name, "说\"文\\解字");
    EXPECT_EQ(chapters, 1u);
    // GET must return the same bytes as the client's POST with an empty body.
    EXPECT_EQ(get(server().port(), std::string("/shucheng/") + doc["url"].GetString()).body, expected);
}

TEST(StoreDownload, ServesFilesWithTypeAndLength) {
    ASSERT_TRUE(server().ok());
    struct Case {
        std::string path, type, bytes;
    };
    // The bytes are compared exactly, so the covers need not be real images: "\x89PNG cover of
    // lunyu" is 19 bytes. In the escaped path %79 is the letter y, which leads to the same file.
    const Case cases[] = {
        {"/shucheng/cover/lunyu.png", "image/png", "\x89PNG cover of lunyu"},
        {"/shucheng/cover/alias.png", "image/png", "\x89PNG cover of lunyu"},     // a link that stays inside
        {"/shucheng/cover/lun%79u.png", "image/png", "\x89PNG cover of lunyu"},   // an escaped letter
        {"/promo/push.html", "text/html; charset=utf-8", "<html><body>推广</body></html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (bool usePost : {false, true}) {
            Reply reply = usePost ? post(server().port(), c.path, "") : get(server().port(), c.path);
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.contentType, c.type);
            EXPECT_EQ(reply.contentLength, static_cast<long long>(c.bytes.size()));
            EXPECT_EQ(reply.body, c.bytes);
        }
    }
}

TEST(StoreDownload, RefusesPathsOutsideTheServedFolders) {
    ASSERT_TRUE(server().ok());
    // Some of these, such as ./cover/lunyu.png or the names with %00, come close to a real file
    // that may be served. A 200 for them would reveal no secret, so it is the status check that
    // catches them.
    const char* attempts[] = {
        "/shucheng/../catalog.json",
        "/shucheng/book/../../catalog.json",
        "/shucheng/%2e%2e/catalog.json",
        "/shucheng/%2E%2E/%2E%2E/outside/secret.txt",
        "/shucheng/..%2fcatalog.json",
        "/shucheng/.%2e/catalog.json",
        "/shucheng/%252e%252e/catalog.json",   // decoded once only: a name "%2e%2e"
        "/shucheng\\..\\catalog.json",
        "/shucheng/book/..\\..\\catalog.json",
        "/shucheng/book/%5c..%5c..%5ccatalog.json",
        "/shucheng//etc/passwd",
        "/shucheng/%2fetc%2fpasswd",
        "/shucheng/./cover/lunyu.png",
        "/shucheng/cover/lunyu.png%00.txt",
        "/shucheng/cover/lunyu.png%00",
        "/shucheng/cover/lunyu.png%",
        "/shucheng/cover/lunyu.png%zz",
        "/shucheng/leak.txt",   // links out of the catalogue
        "/shucheng/leakdir/secret.txt",
        "/shucheng/cat.json",   // a link out of shucheng/ into the catalogue root
        "/catalog.json",
        "/etc/passwd",
        "/shucheng/",
        "/shucheng/book",
        "/shucheng/book/",
        "/promo",
        "/shucheng/book/nosuch.zip",
        "/",
    };
    for (const char* path : attempts) {
        SCOPED_TRACE(path);
        // A raw socket is needed because libcurl by default removes dot segments from a URL before
        // sending it, and the server would not see the path under test.
        const std::string response = rawExchange(
            server().port(), std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const long status = statusOf(response);
        EXPECT_TRUE(status == 404 || status == 403 || status == 400) << response;
        EXPECT_EQ(response.find(catalogue().secret), std::string::npos);
        EXPECT_EQ(response.find("\"recommend\""), std::string::npos);   // no catalog.json
        // The JSON error body is required with a 404 only; a 400 or 403 may carry another body.
        if (status == 404) {
            EXPECT_NE(response.find("{\"error\":"), std::string::npos) << response;
        }
    }
}

TEST(StoreDownload, AbsoluteFormRequestTargetsAreNotFiles) {
    ASSERT_TRUE(server().ok());
    for (const char* target : {"http://127.0.0.1/../catalog.json", "file:///etc/passwd", "*"}) {
        SCOPED_TRACE(target);
        const std::string response = rawExchange(
            server().port(), std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(response.find(catalogue().secret), std::string::npos);
        // "root:" is how the first line of /etc/passwd usually begins on Unix, so finding it would
        // mean the file: target had been opened.
        EXPECT_EQ(response.find("root:"), std::string::npos);
        // Any outcome but 200 passes, since the test does not fix which refusal these targets get.
        EXPECT_NE(statusOf(response), 200) << response;
    }
}
