// The reading page's steps: metrics, pagination with the cache, page content from the cache,
// placement of one page's lines, and the message lines of list cells. A layout is cached only
// when all its page rows were stored.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/BookProtocol.h"
#include "engine/ChapterPage.h"
#include "engine2d/Label.h"
#include "engine2d/Node.h"
#include "engine2d/Ref.h"
#include "storage/SQLBack.h"
#include "storage/SQLChapter.h"
#include "storage/SQLFormat.h"
#include "storage/SQLStaff.h"
#include "storage/SQLType.h"

using enginetest::kFont;
using enginetest::ordinary;

TEST(PagePlacement, StretchedLineHeight) {
    EXPECT_FLOAT_EQ(ChapterPage::stretchedLineHeight(2, 10, 30, 10, 330), 31) << "full page";
    EXPECT_FLOAT_EQ(ChapterPage::stretchedLineHeight(0, 2, 30, 0, 100), 30) << "room for one more line";
    EXPECT_FLOAT_EQ(ChapterPage::stretchedLineHeight(0, 3, 30, 0, 120), 30) << "one more line just fits";
    EXPECT_FLOAT_EQ(ChapterPage::stretchedLineHeight(0, 3, 30, 0, 100), 100.0f / 3);
}

TEST(PagePlacement, LetterSpacing) {
    const float K = 10, TW = 500;
    EXPECT_FLOAT_EQ(ChapterPage::letterSpacing(TW, TW - 0.5f * K, 0, K, 20), 0.5f * K / 20);
    EXPECT_EQ(ChapterPage::letterSpacing(TW, TW - 3 * K, 0, K, 20), 0);
    EXPECT_EQ(ChapterPage::letterSpacing(TW, TW - 2 * K, 0, K, 20), 0)
        << "a shortfall of exactly 2 K keeps its spacing";
    EXPECT_FLOAT_EQ(ChapterPage::letterSpacing(TW, TW - 3 * K, 2 * K, K, 20), K / 20) << "the indent counts";
    EXPECT_FLOAT_EQ(ChapterPage::letterSpacing(TW, TW + 4, 0, K, 8), -0.5f) << "too wide: squeezed";
    EXPECT_EQ(ChapterPage::letterSpacing(TW, 0, TW, K, 0), 0) << "an empty line";
}

TEST(PagePlacement, PlacesLabelsOfOnePage) {
    ChapterMetrics m;
    m.bodyFont = kFont;
    m.bodySize = 25;
    m.bodyColor = e2d::Color3B(1, 2, 3);
    m.K = BookProtocol::FileUtils_BookOfTTF("阅", kFont, 25);
    m.LH = 30;
    m.PS = 10;
    m.TW = 12 * m.K;
    m.TH = 115;
    m.indent = true;
    ChapterPageContent page;
    auto record = [](const std::string& text, bool segment) {
        e2d::VariantMap r;
        r["chapter"] = text;
        r["segment"] = segment;
        return e2d::Variant(r);
    };
    // First line: 9 characters after the 2 K indent, about 1 K short: spaced out. Second: 12
    // characters, about full. Third: a new paragraph's short line, natural spacing.
    page.records = {record(ordinary(9), true), record(ordinary(12), false), record(ordinary(3), true)};
    page.segmentcount = 1;
    e2d::Node* area = e2d::Node::create();
    ChapterPage::place(area, page, m);
    ASSERT_EQ(area->getChildrenCount(), 3u);
    // 1 × 10 + 3 × 30 + 30 > 115: stretched to 30 + (115 − 10 − 90) / 3 = 35.
    const float LH = 35;
    auto width = [&](int n) { return BookProtocol::FileUtils_BookOfTTF(ordinary(n), kFont, 25); };
    struct Expect {
        const char* name;
        float x, y, kerning;
    };
    const Expect expected[] = {{"BookChapter@0", 2 * m.K, 115 - LH, (m.TW - width(9) - 2 * m.K) / 9},
                               {"BookChapter@1", 0, 115 - 2 * LH, (m.TW - width(12)) / 12},
                               {"BookChapter@2", 2 * m.K, 115 - 3 * LH - 10, 0}};
    ASSERT_LT(m.TW - width(9) - 2 * m.K, 2 * m.K);
    ASSERT_GT(m.TW - width(9) - 2 * m.K, 0.5f * m.K);
    for (const auto& e : expected) {
        auto* label = dynamic_cast<e2d::Label*>(area->getChildByName(e.name));
        ASSERT_NE(label, nullptr) << e.name;
        EXPECT_FLOAT_EQ(label->getPositionX(), e.x) << e.name;
        EXPECT_FLOAT_EQ(label->getPositionY(), e.y) << e.name;
        EXPECT_NEAR(label->getAdditionalKerning(), e.kerning, 1e-4) << e.name;
        EXPECT_EQ(label->getAnchorPoint(), e2d::Vec2(0, 0));
        EXPECT_FLOAT_EQ(label->getContentSize().height, LH);
        EXPECT_EQ(label->getColor(), m.bodyColor);
    }
    e2d::AutoreleasePool::drain();   // the area and its labels
}

// With the punctuation rule every line that does not end its paragraph is set to the full
// width, however short; a paragraph's last line keeps its spacing unless it is too wide.
TEST(PagePlacement, WithTheRuleLinesEndAtTheRightMargin) {
    const float TW = 500;
    EXPECT_FLOAT_EQ(ChapterPage::justifiedSpacing(TW, TW - 60, 0, 20, false), 3);
    EXPECT_FLOAT_EQ(ChapterPage::justifiedSpacing(TW, TW - 60, 40, 20, false), 1) << "the indent counts";
    EXPECT_EQ(ChapterPage::justifiedSpacing(TW, TW - 60, 0, 20, true), 0) << "a paragraph's last line";
    EXPECT_FLOAT_EQ(ChapterPage::justifiedSpacing(TW, TW + 8, 0, 16, true), -0.5f) << "too wide: squeezed";
    EXPECT_FLOAT_EQ(ChapterPage::justifiedSpacing(TW, TW + 8, 0, 16, false), -0.5f);
    EXPECT_EQ(ChapterPage::justifiedSpacing(TW, 0, 0, 0, false), 0) << "an empty line";

    ChapterMetrics m;
    m.bodyFont = kFont;
    m.bodySize = 25;
    m.K = BookProtocol::FileUtils_BookOfTTF("阅", kFont, 25);
    m.LH = 30;
    m.TW = 12 * m.K;
    m.TH = 300;
    m.kinsoku = true;
    auto record = [](const std::string& text, bool segment, bool last) {
        e2d::VariantMap r;
        r["chapter"] = text;
        r["segment"] = segment;
        r["last"] = last;
        return e2d::Variant(r);
    };
    // Eight characters (4 K short) not ending the paragraph, then its last line, then a line
    // that ends the page but not its paragraph.
    ChapterPageContent page;
    page.records = {record(ordinary(8), true, false), record(ordinary(3), false, true),
                    record(ordinary(5), true, false), record("读 Harry Potter 吧", true, false)};
    e2d::Node* area = e2d::Node::create();
    ChapterPage::place(area, page, m);
    auto label = [&](const char* name) { return dynamic_cast<e2d::Label*>(area->getChildByName(name)); };
    ASSERT_TRUE(label("BookChapter@0") && label("BookChapter@1") && label("BookChapter@2"));
    for (const char* name : {"BookChapter@0", "BookChapter@2"}) {
        e2d::Label* l = label(name);
        EXPECT_NEAR(l->getPositionX() + l->getContentSize().width, m.TW, 1e-3) << name << " ends at the margin";
    }
    EXPECT_EQ(label("BookChapter@1")->getAdditionalKerning(), 0);
    // A line with western words widens its gaps and keeps each word's letters together: of 16
    // characters, the 9 inside "Harry" and "Potter" get no extra space.
    e2d::Label* words = label("BookChapter@3");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->kernedCount(), 16 - 9);
    EXPECT_NEAR(words->getPositionX() + words->getContentSize().width, m.TW, 1e-3) << "ends at the margin";
    const float natural = BookProtocol::FileUtils_BookOfTTF("读 Harry Potter 吧", kFont, 25);
    EXPECT_NEAR(words->getAdditionalKerning(), (m.TW - words->getPositionX() - natural) / 7, 1e-3);
    e2d::AutoreleasePool::drain();   // the area and its labels
}

TEST(MessageLines, RecordsOfADescription) {
    const std::string text = ordinary(25);   // K 10, width 100: 9 + 9 + 7
    auto all = BookProtocol::FileUtils_BookOfMsgToVector(text, kFont, 25, 10, 100, false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].asMap().at("detail").asString(), ordinary(9));
    EXPECT_TRUE(all[0].asMap().at("segment").asBool());
    EXPECT_FALSE(all[1].asMap().at("segment").asBool());
    EXPECT_TRUE(BookProtocol::FileUtils_BookOfMsgToVector("", kFont, 25, 10, 100, false).empty());

    struct Case {
        float lineHeight, maxHeight;
        size_t records;
    };
    for (const Case& c : {Case{20, 50, 2}, Case{20, 60, 3}, Case{20, 59.9f, 2}, Case{20, 19, 0}, Case{20, 1000, 3}})
        EXPECT_EQ(BookProtocol::FileUtils_BookOfMsgToVector(text, kFont, 25, 10, c.lineHeight, 100, c.maxHeight, false)
                      .size(),
                  c.records)
            << c.lineHeight << " / " << c.maxHeight;
}

class MessageRuleTest : public enginetest::PackageFixture {};

// Descriptions and titles of the lists follow the reader's punctuation setting: with it on, no
// line starts with a closing mark and every line but the last is marked to fill the width.
TEST_F(MessageRuleTest, DescriptionsFollowThePunctuationSetting) {
    const std::string text = "天地玄黄宇宙洪荒。日月盈昃辰宿列张。";   // K 10, width 100
    struct Case {
        int rule;
        std::vector<std::string> lines;
        std::vector<bool> fill;
    };
    // 。 measures 28.75; the rule takes 荒 down with it.
    for (const Case& c : {Case{0, {"天地玄黄宇宙洪荒", "。日月盈昃辰宿列", "张。"}, {false, false, false}},
                          Case{1, {"天地玄黄宇宙洪", "荒。日月盈昃辰宿", "列张。"}, {true, true, false}}}) {
        enginetest::exec(workingDb(), "UPDATE susstaff SET kinsoku = " + std::to_string(c.rule));
        std::vector<std::string> lines;
        std::vector<bool> fill;
        for (const auto& r : BookProtocol::FileUtils_BookOfMsgToVector(text, kFont, 25, 10, 100, false)) {
            lines.push_back(r.asMap().at("detail").asString());
            fill.push_back(BookProtocol::FileUtils_BookOfFill(r.asMap()));
        }
        EXPECT_EQ(lines, c.lines) << "rule " << c.rule;
        EXPECT_EQ(fill, c.fill) << "rule " << c.rule;
    }
}

class ChapterCacheTest : public enginetest::PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        std::string text;
        for (int i = 0; i < 40; ++i) text += ordinary(20 + i * 3) + "，“" + ordinary(5) + "。”\n";
        makeBook("5", {{"/text/001.txt", text}, {"/text/002.txt", "短章。\n"}});
        paragraphs = BookProtocol::FileUtils_BookOfTxt("5", 1);
        ASSERT_EQ(paragraphs.size(), 40u);
    }
    int open(e2d::Size visible = e2d::Size(720, 1280)) {
        return ChapterPage::paginate("5", 1, paragraphs, ChapterPage::metrics(visible, 0, 100));
    }
    // The key of the current settings has the expected font size, format and typeface, and is
    // the one stored for the section.
    bool keyStored(int font, int format, int type, e2d::Size visible = e2d::Size(720, 1280)) {
        SectionKey key = ChapterPage::metrics(visible, 0, 100).key();
        EXPECT_EQ(key.fontmodel, font);
        EXPECT_EQ(key.formatmodel, format);
        EXPECT_EQ(key.typemodel, type);
        return SQLChapter::check_section_chapterExist("5", 1, key);
    }
    // Marks page 1's row, so a recomputation (which rewrites it) shows.
    void mark() { ASSERT_TRUE(SQLChapter::update_chapter_model("5", 1, 1, 999)); }
    bool marked() {
        int p = 0, c = 0, count = 0;
        bool segment = false;
        return SQLChapter::get_chapter_chapterID("5", 1, 1, p, c, segment, count) && count == 999;
    }
    std::vector<std::string> paragraphs;
};

TEST_F(ChapterCacheTest, KeyedOnSizeFormatAndTypefaceButNotBackground) {
    int pages = open();
    ASSERT_GT(pages, 1);
    int stored = 0;
    ASSERT_TRUE(SQLChapter::get_chapter_page("5", 1, stored));
    EXPECT_EQ(stored, pages);
    EXPECT_TRUE(keyStored(25, 1, 1));

    mark();
    EXPECT_EQ(open(), pages) << "same style: the cache answers";
    EXPECT_TRUE(marked());

    ASSERT_TRUE(SQLBack::update_back_backModel(2, false));
    EXPECT_EQ(open(), pages) << "background only";
    ASSERT_TRUE(SQLBack::update_back_backModel(3, true));
    EXPECT_EQ(open(), pages) << "night mode";
    EXPECT_TRUE(marked()) << "background and mode are not part of the key";

    ASSERT_TRUE(SQLStaff::update_staff_fontmodelPlus());
    int bigger = open();
    EXPECT_FALSE(marked()) << "font size changed";
    EXPECT_GE(bigger, pages);
    EXPECT_TRUE(keyStored(26, 1, 1));
    ASSERT_TRUE(SQLStaff::update_staff_fontmodelSub());
    EXPECT_FALSE(keyStored(25, 1, 1)) << "one layout per section";
    ASSERT_TRUE(SQLStaff::update_staff_fontmodelPlus());

    mark();
    ASSERT_TRUE(SQLFormat::update_format_model(2));
    open();
    EXPECT_FALSE(marked()) << "format changed";
    EXPECT_TRUE(keyStored(26, 2, 1));

    mark();
    ASSERT_TRUE(SQLType::update_type_model(2));
    open();
    EXPECT_FALSE(marked()) << "typeface changed";
    EXPECT_TRUE(keyStored(26, 2, 2));

    mark();
    ASSERT_TRUE(SQLStaff::update_staff_fontmodelSub());
    open();
    EXPECT_FALSE(marked()) << "back to the earlier size: computed again";
}

TEST_F(ChapterCacheTest, LayoutWhosePagesCannotBeStoredLeavesNoKey) {
    const std::string book = packageDir() + "5/5.db";
    ASSERT_TRUE(SQLChapter::create_chapter_table("5", 1));
    enginetest::exec(book,
                     "CREATE TRIGGER refuse AFTER INSERT ON suschapter_1 WHEN NEW.chapterID = 2 "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    int pages = open();
    ASSERT_GT(pages, 1);
    int stored = -1;
    ASSERT_TRUE(SQLChapter::get_chapter_page("5", 1, stored));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(keyStored(25, 1, 1)) << "the section is not cached";

    enginetest::exec(book, "DROP TRIGGER refuse");
    EXPECT_EQ(open(), pages) << "laid out again";
    ASSERT_TRUE(SQLChapter::get_chapter_page("5", 1, stored));
    EXPECT_EQ(stored, pages);
    EXPECT_TRUE(keyStored(25, 1, 1));
}

// The text area and the punctuation rule are part of the key too: a window of another size, or
// the rule switched, lays the section out again, and going back does as well.
TEST_F(ChapterCacheTest, KeyedOnTextAreaAndPunctuationRule) {
    const e2d::Size tall(720, 1280), short_(720, 1000), wide(736, 1280);
    int pages = open(tall);
    EXPECT_TRUE(keyStored(25, 1, 1, tall));
    struct Step {
        const char* name;
        e2d::Size visible;
        bool rule;
    };
    for (const Step& step : {Step{"shorter", short_, false}, Step{"taller again", tall, false},
                             Step{"wider", wide, false}, Step{"rule on", tall, true}, Step{"rule off", tall, false}}) {
        mark();
        ASSERT_TRUE(SQLStaff::update_staff_kinsoku(step.rule));
        open(step.visible);
        EXPECT_FALSE(marked()) << step.name;
        EXPECT_TRUE(keyStored(25, 1, 1, step.visible)) << step.name;
    }
    EXPECT_EQ(open(tall), pages);
    EXPECT_EQ(ChapterPage::metrics(short_, 0, 100).key().heightmodel + 280,
              ChapterPage::metrics(tall, 0, 100).key().heightmodel);
}

TEST_F(ChapterCacheTest, ContentFollowsTheCachedStarts) {
    ChapterMetrics m = ChapterPage::metrics(e2d::Size(720, 1280), 0, 100);
    int pages = ChapterPage::paginate("5", 1, paragraphs, m);
    ASSERT_GT(pages, 2);
    auto page2 = ChapterPage::content("5", 1, 2, paragraphs, m);
    int p = -1, c = -1;
    ASSERT_TRUE(SQLChapter::get_chapter_chapterID("5", 1, 2, p, c));
    EXPECT_EQ(page2.paragraph, p);
    EXPECT_EQ(page2.couple, c);
    EXPECT_FALSE(page2.records.empty());

    // A page without a row is drawn from (0, 0) with no paragraph spacings.
    auto beyond = ChapterPage::content("5", 1, pages + 1, paragraphs, m);
    auto first = ChapterPage::content("5", 1, 1, paragraphs, m);
    EXPECT_EQ(beyond.paragraph, 0);
    EXPECT_EQ(beyond.couple, 0);
    EXPECT_EQ(beyond.segmentcount, 0);
    EXPECT_EQ(beyond.records, first.records);
}

TEST_F(ChapterCacheTest, MetricsFollowFormatAndStyle) {
    ChapterMetrics m = ChapterPage::metrics(e2d::Size(720, 1280), 10, 100);
    EXPECT_EQ(m.bodySize, 25);
    EXPECT_EQ(m.topSize, 18);
    EXPECT_FLOAT_EQ(m.K, BookProtocol::FileUtils_BookOfTTF("阅", m.bodyFont, 25));
    EXPECT_GT(m.H, m.K * 0.9f);
    // Format 1: margins 1 K / 1 H, line height 1.5 H, spacing 0.5 K, indent.
    EXPECT_FLOAT_EQ(m.left, m.K);
    EXPECT_FLOAT_EQ(m.right, m.K);
    EXPECT_FLOAT_EQ(m.top, m.H);
    EXPECT_FLOAT_EQ(m.bottom, m.H);
    EXPECT_FLOAT_EQ(m.LH, 1.5f * m.H);
    EXPECT_FLOAT_EQ(m.PS, 0.5f * m.K);
    EXPECT_TRUE(m.indent);
    EXPECT_FLOAT_EQ(m.topBandHeight, 1.2f * m.Ht);
    EXPECT_FLOAT_EQ(m.TW, 720 - 2 * m.K);
    EXPECT_FLOAT_EQ(m.TH, 1280 - 2 * m.H - m.topBandHeight - 100 - 10);
    EXPECT_FLOAT_EQ(m.origin.x, m.K);
    EXPECT_FLOAT_EQ(m.origin.y, 100 + m.H);
    EXPECT_FLOAT_EQ(m.topHalfWidth, m.TW / 2);
    EXPECT_EQ(m.bodyColor, e2d::Color3B(40, 35, 255));
}
