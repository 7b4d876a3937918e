// The packages and the catalogue the build generated (targets default_books and
// store_catalog), read from the build tree.
#include "ZipContents.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/Utf8.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

// Opens the finished zip archives and the JSON catalogue under two directories fixed at compile
// time, and holds them to the layout the reader expects. checkPackage does the shared work: it
// reads one archive, follows its descriptor to each chapter text and hands back the chapter count,
// so a caller can compare that count with a known number or with the catalogue. The catalogue test
// goes from every listed book to its cover and package on disk, then counts the files there to
// show that none is left over.
const std::string kAssets = std::string(FOLIVRA_BINARY_DIR) + "/assets/";
const std::string kStore = std::string(FOLIVRA_CATALOG_DIR) + "/";

// Every byte belongs to a well-formed UTF-8 character (what the reader walks).
bool wellFormedUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const e2d::utf8::Step step = e2d::utf8::step(s, i);
        // A genuine U+FFFD in the text takes three bytes, so a replacement of length 1 can only
        // stand for a byte that could not be decoded. Testing the code point alone would reject
        // texts that really contain that character.
        if (step.length == 1 && step.cp == e2d::utf8::kReplacement) return false;
        i += step.length;
    }
    return true;
}

// Checks one book package; returns the number of chapters (0 on failure).
std::size_t checkPackage(const std::string& path, const std::string& expectedName) {
    const auto entries = readZip(path);
    EXPECT_GE(entries.size(), 4u) << path;
    // EXPECT_GE records a failure but does not stop the function, so this return keeps the fixed
    // indexes below in range. Four is the smallest complete package: descriptor, cover, directory
    // and one chapter.
    if (entries.size() < 4) return 0;
    EXPECT_EQ(entries[0].name, "init.txt");
    EXPECT_EQ(entries[1].name, "cover.png");
    EXPECT_EQ(entries[1].data.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << path;
    EXPECT_EQ(entries[2].name, "text/");
    std::map<std::string, const ZipEntry*> byName;
    // The map points into entries, which is const and outlives it. If a name occurred twice, the
    // later entry would win.
    for (const auto& e : entries) byName[e.name] = &e;

    rapidjson::Document d;
    d.Parse(entries[0].data.c_str());
    EXPECT_FALSE(d.HasParseError()) << path;
    if (d.HasParseError() || !d.IsObject()) return 0;
    EXPECT_EQ(std::string(d["mingcheng"].GetString()), expectedName);
    EXPECT_STREQ(d["fengmian"].GetString(), "cover.png");
    const auto& chapters = d["zhangjie"];
    EXPECT_TRUE(chapters.IsArray() && chapters.Size() > 0) << path;
    for (const auto& c : chapters.GetArray()) {
        const std::string title = c["biaoti"].GetString(), lujing = c["lujing"].GetString();
        EXPECT_FALSE(title.empty());
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(lujing.rfind("/text/", 0), 0u) << lujing;
        // Descriptor paths start with a slash and entry names do not: "/text/001.txt" is looked up
        // as "text/001.txt".
        auto it = byName.find(lujing.substr(1));
        EXPECT_NE(it, byName.end()) << path << " lacks " << lujing;
        if (it == byName.end()) continue;
        const std::string& text = it->second->data;
        EXPECT_FALSE(text.empty()) << lujing;
        EXPECT_TRUE(wellFormedUtf8(text)) << path << lujing;
        EXPECT_EQ(text.back(), '\n');
        // Each paragraph ends in one newline, so two in a row would mean an empty paragraph.
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << "blank line in " << path << lujing;
        // These are characters that cleanParagraph drops or turns into full-width forms, so
        // finding one means a text missed that step.
        EXPECT_EQ(text.find_first_of("\r\t @"), std::string::npos) << path << lujing;
    }
    return chapters.Size();
}

TEST(GeneratedAssets, DefaultBooksAreCompletePackages) {
    const std::pair<const char*, const char*> books[] = {
        {"books/lunyu.zip", "论语"}, {"books/daxue.zip", "大学"}, {"books/zhongyong.zip", "中庸"}};
    for (const auto& [file, name] : books) EXPECT_GT(checkPackage(kAssets + file, name), 0u);
    EXPECT_EQ(checkPackage(kAssets + "books/lunyu.zip", "论语"), 20u);   // its twenty 篇
}

TEST(GeneratedAssets, TypefacePackagesHoldTheFontBytes) {
    struct Case {
        std::string zip, entry, font;
    };
    const Case cases[] = {
        {kAssets + "typeface.zip", "hksjt.ttf", e2d::kDefaultFontPath},
        {kStore + "shucheng/typeface/uming.zip", "uming.ttc", "/usr/share/fonts/truetype/arphic/uming.ttc"},
        {kStore + "shucheng/typeface/ukai.zip", "ukai.ttc", "/usr/share/fonts/truetype/arphic/ukai.ttc"},
        {kStore + "shucheng/typeface/zenhei.zip", "wqy-zenhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"},
    };
    for (const auto& c : cases) {
        const auto entries = readZip(c.zip);
        ASSERT_EQ(entries.size(), 1u) << c.zip;
        EXPECT_EQ(entries[0].name, c.entry);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole font files into
        // the test log.
        EXPECT_TRUE(entries[0].data == support::readFile(c.font)) << c.zip;
    }
}

TEST(GeneratedStore, CatalogueListsCompleteBooksInEveryCategory) {
    rapidjson::Document d;
    d.Parse(support::readFile(kStore + "catalog.json").c_str());
    ASSERT_FALSE(d.HasParseError());
    const char* ids[] = {"sishu", "tangshi", "songci", "mengxue", "guwen", "shichu", "yuanqu", "huajian"};
    const char* names[] = {"四书五经", "唐诗", "宋词", "蒙学", "古文", "诗经楚辞", "元曲", "五代词"};
    ASSERT_EQ(d["categories"].Size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // ids and names are parallel arrays compared by index, so the order of the categories is
        // checked too.
        EXPECT_STREQ(d["categories"][i]["id"].GetString(), ids[i]);
        EXPECT_STREQ(d["categories"][i]["name"].GetString(), names[i]);
    }

    const auto& books = d["books"];
    EXPECT_GE(books.Size(), 60u);
    std::map<std::string, int> perCategory;
    std::set<std::string> slugs, storenames;
    for (const auto& b : books.GetArray()) {
        const std::string slug = b["slug"].GetString(), name = b["mingcheng"].GetString(),
                          author = b["zuozhe"].GetString();
        EXPECT_TRUE(slugs.insert(slug).second) << slug;
        // insert gives false in second for a value already present, so two books with the same
        // name and author fail here even when their slugs differ.
        EXPECT_TRUE(storenames.insert(name + "-" + author).second) << name << "-" << author;
        EXPECT_EQ(name.find('/'), std::string::npos);   // the name-author pair names a file
        EXPECT_EQ(author.find('/'), std::string::npos);
        ++perCategory[b["category"].GetString()];
        EXPECT_EQ(std::string(b["fengmian"].GetString()), "cover/" + slug + ".png");
        EXPECT_EQ(std::string(b["package"].GetString()), "book/" + slug + ".zip");
        const std::string cover = kStore + "shucheng/" + b["fengmian"].GetString();
        EXPECT_EQ(support::readFile(cover).compare(0, 4, "\x89PNG"), 0) << cover;
        const std::string package = kStore + "shucheng/" + b["package"].GetString();
        const std::size_t chapters = checkPackage(package, name);
        // A package that checkPackage gives up on counts as 0 chapters and so fails here as well.
        // The cast makes both sides signed.
        EXPECT_EQ(static_cast<long>(chapters), b["chapters"].GetInt64()) << slug;
        const std::string size = b["daxiao"].GetString();
        // The length test asks for something in front of the unit, since "KB" alone is two bytes
        // long.
        EXPECT_TRUE(size.size() > 2 && (size.ends_with("KB") || size.ends_with("MB"))) << size;
        // size() counts bytes. A common Chinese character takes three, so a purely Chinese
        // description needs at least eleven characters to pass.
        EXPECT_GT(std::string(b["jianjie"].GetString()).size(), 30u) << slug;
        EXPECT_GT(b["popularity"].GetInt64(), 0) << slug;
        EXPECT_GT(b["characters"].GetInt64(), 0) << slug;
    }
    // This has to come before the loop below, because operator[] inserts an absent id with count 0
    // and would hide a missing category. Eight keys, together with three or more books for each
    // known id, also rule out an unknown category.
    EXPECT_EQ(perCategory.size(), 8u);
    for (const char* id : ids) EXPECT_GE(perCategory[id], 3) << id;
    EXPECT_EQ(perCategory["tangshi"], 27);
    // The default books are in the store too, under the same name and author.
    for (const char* storename : {"论语-孔子", "大学-曾子", "中庸-子思"})
        EXPECT_TRUE(storenames.count(storename)) << storename;

    ASSERT_TRUE(d["recommend"].IsArray());
    EXPECT_GE(d["recommend"].Size(), 10u);
    for (const auto& slug : d["recommend"].GetArray()) EXPECT_TRUE(slugs.count(slug.GetString()));

    // Nothing else lies in the package and cover folders.
    for (const char* folder : {"shucheng/book", "shucheng/cover"}) {
        std::size_t files = 0;
        for (const auto& e : std::filesystem::directory_iterator(kStore + folder)) {
            (void)e;
            ++files;
        }
        // Slugs are unique and both paths are built from the slug, so equal counts leave no room
        // for a stray file.
        EXPECT_EQ(files, books.Size()) << folder;
    }
    EXPECT_NE(support::readFile(kStore + "promo/push.html").find("<html"), std::string::npos);
}

}   // namespace
