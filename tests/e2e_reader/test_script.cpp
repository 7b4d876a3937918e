// The 原文 / 简体 / 繁體 choice of the reading-settings panel on a book in traditional
// characters: the page, the chapter title and the catalog are shown in the chosen characters,
// the layout key follows the choice, and the reader stays on the same words.
#include <fstream>

#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

// The same four passages in traditional and in simplified characters.
const char* const kTraditional[] = {
    "學而時習之，不亦說乎？有朋自遠方來，不亦樂乎？人不知而不慍，不亦君子乎？",
    "其為人也孝弟，而好犯上者，鮮矣；不好犯上而好作亂者，未之有也。君子務本，本立而道生。",
    "吾日三省吾身：為人謀而不忠乎？與朋友交而不信乎？傳不習乎？",
    "道千乘之國，敬事而信，節用而愛人，使民以時。",
};
const char* const kSimplified[] = {
    "学而时习之，不亦说乎？有朋自远方来，不亦乐乎？人不知而不愠，不亦君子乎？",
    "其为人也孝弟，而好犯上者，鲜矣；不好犯上而好作乱者，未之有也。君子务本，本立而道生。",
    "吾日三省吾身：为人谋而不忠乎？与朋友交而不信乎？传不习乎？",
    "道千乘之国，敬事而信，节用而爱人，使民以时。",
};
constexpr int kParagraphs = 48;

// The chapter: numbered passages, one a line; `joined` gives them without line breaks.
std::string chapterOf(const char* const (&passages)[4], bool joined) {
    std::string text;
    for (int i = 0; i < kParagraphs; ++i) text += std::to_string(i + 1) + passages[i % 4] + (joined ? "" : "\n");
    return text;
}

std::string pageText(const support::Dump& d) {
    std::string out;
    for (const auto& line : lineTexts(d))
        for (char c : line)
            if (c != ' ') out += c;
    return out;
}

std::string textOf(const support::Dump& d, const char* name) {
    const Node* n = first(d.byName(name));
    return n ? support::Dump::str(*n, "text") : "";
}

// Every text in the catalog's rows.
std::string catalogTexts(const support::Dump& d) {
    std::string out;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (n.HasMember("text")) out += support::Dump::str(n, "text") + "|";
        if (n.HasMember("children"))
            for (auto& c : n["children"].GetArray()) walk(c);
    };
    for (const Node* row : d.byName("CatalogPop@LayerColor")) walk(*row);
    return out;
}

class ScriptChoice : public Reader {
protected:
    void SetUp() override {
        Reader::SetUp();
        auto rows = support::query(bookDb(), "SELECT path FROM susdirectory WHERE sectionID=1");
        ASSERT_FALSE(rows.empty());
        std::ofstream(support::packageDir(data()) / book() / rows[0]["path"].substr(1), std::ios::trunc)
            << chapterOf(kTraditional, false);
        execBook("UPDATE susdirectory SET title='學而篇' WHERE sectionID=1");
        execBook("DELETE FROM sussection");
        ASSERT_EQ(places().scripts.size(), 3u);
    }
    std::string scriptKey() {
        auto rows = support::query(bookDb(), "SELECT scriptmodel FROM sussection WHERE sectionID=1");
        return rows.size() == 1 ? rows[0]["scriptmodel"] : "rows: " + std::to_string(rows.size());
    }
    static std::string readPanel() { return tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n"; }
    static std::string catalog() {
        return tapAt(kClosingArea) + "wait 0.3\n" + tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(0)) + "wait 0.6\n";
    }
};

// Where `page` starts in `chapter` (it must occur there once).
size_t where(const std::string& chapter, const std::string& page) {
    size_t at = chapter.find(page);
    EXPECT_NE(at, std::string::npos) << page;
    if (at != std::string::npos) EXPECT_EQ(chapter.find(page, at + 1), std::string::npos) << "not unique: " << page;
    return at;
}

TEST_F(ScriptChoice, ATraditionalChapterReadsInSimplifiedAndBackOnTheSameWords) {
    const std::string traditional = chapterOf(kTraditional, true), simplified = chapterOf(kSimplified, true);
    run(open() + tapAt(kRightZone) + "wait 0.5\n" + tapAt(kRightZone) + "wait 0.5\ndump before.json\n" + readPanel() +
        tapAt(places().scripts[1]) + "wait 0.3\ndump simplified.json\n" + catalog() + "dump catalog.json\n");
    EXPECT_EQ(scriptKey(), "1");
    EXPECT_EQ(support::query(db(), "SELECT scriptmodel FROM susstaff")[0]["scriptmodel"], "1");
    support::Dump before = dump("before.json"), shown = dump("simplified.json");
    std::string page = pageText(before);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(textOf(before, "BookChapter@TopOfRight"), "學而篇");
    // Same characters in number: the page in simplified is the same stretch of the chapter.
    size_t at = where(traditional, page);
    EXPECT_GT(at, 0u) << "the third page";
    EXPECT_EQ(pageText(shown), simplified.substr(at, page.size()));
    EXPECT_EQ(textOf(shown, "BookChapter@TopOfRight"), "学而篇");
    std::string rows = catalogTexts(dump("catalog.json"));
    EXPECT_NE(rows.find("学而篇"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("學而篇"), std::string::npos) << rows;

    // Back to the characters as written: the same words again, under the key of the original.
    run(open() + "dump reopened.json\n" + readPanel() + tapAt(places().scripts[0]) + "wait 0.3\ndump original.json\n" +
        tapAt(kClosingArea) + "wait 0.3\n" + tapAt(kRightZone) + "wait 0.5\ndump next.json\n");
    EXPECT_EQ(scriptKey(), "0");
    EXPECT_EQ(pageText(dump("reopened.json")), simplified.substr(at, page.size())) << "the choice is kept";
    EXPECT_EQ(pageText(dump("original.json")), page);
    EXPECT_EQ(textOf(dump("original.json"), "BookChapter@TopOfRight"), "學而篇");
    std::string next = pageText(dump("next.json"));
    EXPECT_EQ(where(traditional, next), at + page.size()) << "the next page goes on where this one ended";

    // 繁體 on a traditional text leaves it as it is (the chosen characters are the book's).
    run(open() + readPanel() + tapAt(places().scripts[2]) + "wait 0.3\ndump traditional.json\n");
    EXPECT_EQ(scriptKey(), "2");
    EXPECT_EQ(pageText(dump("traditional.json")), traditional.substr(at + page.size(), next.size()));
}

}   // namespace
}   // namespace reader_e2e
