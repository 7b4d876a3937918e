// A sanity check of the catalogue the build writes (build/catalog, or FOLIVRA_STORE_CATALOG):
// the server accepts it and answers the lists and a download the reader will ask for.
// Skipped when that catalogue has not been built.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "StoreFixture.h"

using namespace storetest;

namespace {

// Starts a server of its own on a built catalogue and walks through it as a reader would: lists,
// pages, then one book's cover, link and package, and last the typeface archives. The directory
// comes from the environment variable if it is set, otherwise from the path compiled in. The book
// is not named in the test but taken from the first recommended record, so its name must be
// escaped again before it goes into the link request.
std::string realCatalogue() {
    if (const char* dir = std::getenv("FOLIVRA_STORE_CATALOG")) return dir;
    return FOLIVRA_CATALOG_DIR;
}

// Text as JSON string content (the catalogue's names hold no control characters).
std::string escaped(const std::string& text) {
    // A byte-by-byte walk is enough for UTF-8, because the bytes of a multi-byte character are all
    // 0x80 or above and cannot equal a quote or backslash. 说"文\解字 becomes 说\"文\\解字.
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}   // namespace

TEST(StoreRealCatalogue, ServesListsPagesAndPackages) {
    const std::string dir = realCatalogue();
    // The check comes before the server is started, so a missing catalogue skips the test instead
    // of failing it at start-up.
    if (!std::filesystem::exists(dir + "/catalog.json")) GTEST_SKIP() << "no catalogue at " << dir;
    ServerProcess own(dir);
    ASSERT_TRUE(own.ok()) << own.log();
    auto names = [&](const std::string& body, const std::string& member) {
        Reply reply = post(own.port(), "/shucheng/phone", body);
        bool ok = false;
        std::vector<std::string> found = recordNames(reply.body, member, ok);
        // Only the first 200 bytes of the answer are printed, as a list from a real catalogue can
        // be long.
        EXPECT_TRUE(ok) << body << " -> " << reply.body.substr(0, 200);
        return found;
    };
    EXPECT_EQ(names("json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"10\"}", "search").size(), 10u);
    EXPECT_EQ(names("json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"10\",\"paixu\":\"1\"}", "search")
                  .size(),
              10u);
    // These sizes hold only while the tangshi category has exactly 27 books: 10 + 10 + 7, then an
    // empty page.
    const size_t pageSizes[] = {10, 10, 7, 0};
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(names("json={\"fenlei\":\"tangshi\",\"page\":\"" + std::to_string(page) +
                            "\",\"countOfEachPage\":\"10\",\"paixu\":\"1\"}",
                        "tangshi")
                      .size(),
                  pageSizes[page])
            << "page " << page;
    for (const char* category : {"sishu", "tangshi", "songci", "mengxue", "guwen", "shichu", "yuanqu", "huajian"})
        EXPECT_GE(names(std::string("json={\"fenlei\":\"") + category +
                            "\",\"page\":\"0\",\"countOfEachPage\":\"10\",\"paixu\":\"1\"}",
                        category)
                      .size(),
                  3u)
            << category;

    // The first recommended book: its cover, its link and its package.
    Reply list =
        post(own.port(), "/shucheng/phone", "json={\"fenlei\":\"search\",\"page\":\"0\",\"countOfEachPage\":\"1\"}");
    rapidjson::Document doc;
    doc.Parse(list.body.c_str());
    ASSERT_TRUE(doc.IsObject() && doc["search"].IsArray() && doc["search"].Size() == 1);
    // This refers to memory owned by doc. The link answer is therefore parsed into a second
    // document, because parsing it into doc would invalidate book, which is still read further
    // down.
    const rapidjson::Value& book = doc["search"][0];
    EXPECT_EQ(post(own.port(), std::string("/shucheng/") + book["fengmian"].GetString(), "").contentType, "image/png");
    const std::string body = "json={\"fenlei\":\"search\",\"mingcheng\":\"" + escaped(book["mingcheng"].GetString()) +
                             "\",\"zuozhe\":\"" + escaped(book["zuozhe"].GetString()) + "\",\"xiazai\":\"1\"}";
    Reply link = post(own.port(), "/shucheng/phone", body);
    rapidjson::Document url;
    url.Parse(link.body.c_str());
    ASSERT_TRUE(url.IsObject() && url.HasMember("url") && url["url"].IsString()) << link.body;
    Reply package = post(own.port(), std::string("/shucheng/") + url["url"].GetString(), "");
    ASSERT_EQ(package.status, 200);
    // The package is unpacked with a temporary directory as scratch space, away from the catalogue
    // under test.
    support::TempDir scratch("scratch");
    std::string name;
    size_t chapters = 0;
    EXPECT_TRUE(readPackage(package.body, scratch.path().string(), name, chapters));
    EXPECT_EQ(name, book["mingcheng"].GetString());
    EXPECT_GT(chapters, 0u);

    for (const char* typeface : {"uming", "ukai", "zenhei"}) {
        Reply reply = get(own.port(), std::string("/shucheng/typeface/") + typeface + ".zip");
        EXPECT_EQ(reply.status, 200) << typeface;
        // PK are the first two bytes of a zip archive, so this tells an archive from an error body
        // without unpacking it.
        EXPECT_EQ(reply.body.substr(0, 2), "PK") << typeface;
    }
    // The server must still be able to end normally, with exit status 0, after all the requests
    // above.
    EXPECT_EQ(own.stop(), 0);
}
