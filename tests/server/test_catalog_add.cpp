// The operator stocks the store from a text file (folivra-store --add): the book's package,
// cover and catalogue entry, served by the server; and what is refused, changing nothing.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "StoreFixture.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"

using namespace storetest;
namespace fs = std::filesystem;

namespace {

const char* kCatalog = R"({"categories": [{"id": "xiaoshuo", "name": "小说"}], "recommend": [], "books": []})";

// The novel's chapters under headings, in GB18030 as an older site would give it.
const std::string kNovel =
    libtest::encode("作者：李四\r\n第一章 开始\r\n　　天亮了。\r\n第二章 结束\r\n　　天黑了。\r\n", "GB18030");

// Runs folivra-store with the arguments; its exit status.
int run(const std::vector<std::string>& args) {
    std::string command = support::quoted(support::storeProgram());
    for (const std::string& a : args) command.append(" ").append(support::quoted(a));
    return support::shell(command + " >/dev/null 2>&1");
}

}   // namespace

TEST(CatalogAdd, ATextFileBecomesABookTheStoreServes) {
    support::TempDir folder("catalog");
    const std::string dir = folder.path().string();
    writeFile(dir + "/catalog.json", kCatalog);
    const std::string txt = dir + "/天亮.txt";
    writeFile(txt, kNovel);
    ASSERT_EQ(run({"--catalog", dir, "--add", txt, "--category", "xiaoshuo", "--popularity", "70"}), 0);

    rapidjson::Document doc;
    doc.Parse(support::readFile(dir + "/catalog.json").c_str());
    ASSERT_TRUE(doc.IsObject());
    ASSERT_EQ(doc["books"].Size(), 1u);
    const rapidjson::Value& book = doc["books"][0];
    const std::string slug = book["slug"].GetString();
    EXPECT_EQ(slug.substr(0, 4), "txt-");
    EXPECT_STREQ(book["mingcheng"].GetString(), "天亮");
    EXPECT_STREQ(book["zuozhe"].GetString(), "李四");
    EXPECT_STREQ(book["category"].GetString(), "xiaoshuo");
    EXPECT_EQ(book["popularity"].GetInt64(), 70);
    EXPECT_EQ(book["chapters"].GetInt(), 3);   // 前言 (the author line) and the two chapters
    EXPECT_EQ(support::readFile(dir + "/shucheng/" + book["fengmian"].GetString()).substr(0, 4), "\x89PNG");

    // The server answers its link and serves the package, which holds the chapters.
    ServerProcess store(dir);
    ASSERT_TRUE(store.ok()) << store.log();
    const Reply link =
        post(store.port(), "/shucheng/phone",
             "json={\"fenlei\":\"xiaoshuo\",\"mingcheng\":\"天亮\",\"zuozhe\":\"李四\",\"xiazai\":\"1\"}");
    EXPECT_EQ(link.body, "{\"url\":\"book/" + slug + ".zip\"}");
    const Reply package = get(store.port(), "/shucheng/book/" + slug + ".zip");
    ASSERT_EQ(package.status, 200);
    std::string name;
    size_t chapters = 0;
    ASSERT_TRUE(readPackage(package.body, dir, name, chapters));
    EXPECT_EQ(name, "天亮");
    EXPECT_EQ(chapters, 3u);
}

TEST(CatalogAdd, WhatIsRefusedChangesNothing) {
    support::TempDir folder("catalog");
    const std::string dir = folder.path().string();
    writeFile(dir + "/catalog.json", kCatalog);
    const std::string txt = dir + "/天亮.txt", binary = dir + "/图.txt", namesake = dir + "/sub/天亮.txt";
    writeFile(txt, kNovel);
    writeFile(binary, std::string("\x89PNG\r\n\x1a\n\0\0\0\r", 12));
    ASSERT_EQ(run({"--catalog", dir, "--add", txt, "--category", "xiaoshuo"}), 0);
    const std::string catalog = support::readFile(dir + "/catalog.json");
    const size_t files = std::distance(fs::recursive_directory_iterator(dir), fs::recursive_directory_iterator());

    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
    };
    const std::vector<Case> cases = {
        {"the same file again", {"--add", txt, "--category", "xiaoshuo"}, 1},
        {"the same title and author", {"--add", namesake, "--category", "xiaoshuo"}, 1},
        {"an unknown category", {"--add", binary, "--category", "wuxia"}, 1},
        {"not a text file", {"--add", binary, "--category", "xiaoshuo"}, 1},
        {"a file that is not there", {"--add", dir + "/没有.txt", "--category", "xiaoshuo"}, 1},
        {"a font that cannot be loaded", {"--add", txt + ".b", "--category", "xiaoshuo", "--font", "/no/font"}, 1},
        {"no category", {"--add", txt}, 2},
    };
    // Other bytes: a new book, under the same name and under another.
    fs::create_directory(dir + "/sub");
    writeFile(namesake, kNovel + "\r\n");
    writeFile(txt + ".b", kNovel + "\r\n\r\n");
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--catalog", dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), c.status) << c.what;
        EXPECT_EQ(support::readFile(dir + "/catalog.json"), catalog) << c.what;
        EXPECT_EQ(size_t(std::distance(fs::recursive_directory_iterator(dir), fs::recursive_directory_iterator())),
                  files + 3)   // the test's own folder and text files
            << c.what;
    }
}
