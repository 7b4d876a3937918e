/*
 * Turns a stored chapter into labels on the reading page. The metrics are built first and handed
 * to every later step; the chapter's paragraphs are then read and converted, paginated into the
 * cache, and one page's lines are fetched from its cached start and placed. Pagination and page
 * content must be given the same paragraphs and metrics, because a cached start is a paragraph and
 * line position that only fits the text and widths it was computed from. The class keeps no state
 * of its own: what lasts between calls is in the chapter cache and the reading record.
 */
#include "engine/ChapterPage.h"

#include <cmath>
#include <cstdio>

#include "engine/BookProtocol.h"
#include "engine2d/Font.h"
#include "engine2d/Label.h"
#include "storage/SQLChapter.h"
#include "storage/SQLFormat.h"
#include "storage/SQLRecord.h"
#include "storage/SQLType.h"

namespace {

// Its width becomes K, the unit of the paragraph indent and of the spacing threshold in
// letterSpacing. Another character would change the layout, while key() holds no field for it.
const char* const kReference = "阅";

// Width and height of the reference character as a one-line label in that style.
void referenceSize(const std::string& font, float size, float& width, float& height) {
    // With a font that cannot be loaded both width and height come out as 0.
    width = BookProtocol::FileUtils_BookOfTTF(kReference, font, size);
    e2d::FontFace* face = e2d::FontFace::get(font, size);
    height = face ? face->lineHeight() : 0;
}

}   // namespace

// The order matters: the top style gives Ht and so the top band, the body style gives K and H,
// these give the margins, and only then can the text area be computed. With height 800, margins of
// 10, a band of 24, a bar of 50 and a status strip of 20, TH is 686.
ChapterMetrics ChapterPage::metrics(const e2d::Size& visible, float statusHeight, float bottomBarHeight) {
    ChapterMetrics m;
    m.visible = visible;
    m.statusHeight = statusHeight;
    m.topFont = BookProtocol::TypeFace_TopMessage_model(m.topSize, m.topColor);
    float topWidth = 0;
    referenceSize(m.topFont, m.topSize, topWidth, m.Ht);
    m.topBandHeight = 1.2f * m.Ht;
    m.bottomBarHeight = bottomBarHeight;
    m.bodyFont = BookProtocol::TypeFace_Chapter_model(m.bodySize, m.bodyColor);
    referenceSize(m.bodyFont, m.bodySize, m.K, m.H);
    BookProtocol::TypeFace_Chapter_Side(m.K, m.H, m.left, m.right, m.top, m.bottom, m.LH, m.PS, m.indent);
    m.TW = visible.width - m.left - m.right;
    m.TH = visible.height - m.top - m.bottom - m.topBandHeight - m.bottomBarHeight - m.statusHeight;
    // The area is centred, so x is the mean of the two side margins: 30 and 10 give 20. The y is
    // counted from the bottom of the screen, above the bar and the bottom margin.
    m.origin = e2d::Vec2((visible.width - m.TW) / 2, m.bottomBarHeight + m.bottom);
    m.topHalfWidth = m.TW / 2;
    // Both numbers go into the cache key, so pages laid out under another format or typeface are
    // not taken for pages of this one.
    SQLFormat::get_format_formatModel(m.formatID);
    SQLType::get_type_typeModel(m.typefaceID);
    m.kinsoku = BookProtocol::TypeFace_Kinsoku();
    m.script = BookProtocol::TypeFace_Script();
    return m;
}

std::vector<std::string> ChapterPage::paragraphs(const std::string& bookID, int sectionID, const ChapterMetrics& m) {
    std::vector<std::string> text = BookProtocol::FileUtils_BookOfTxt(bookID, sectionID);
    // Conversion comes before any line breaking, so pagination and drawing see the same
    // characters.
    ChineseScript::convert(text, m.script);
    return text;
}

SectionKey ChapterMetrics::key() const {
    return SectionKey{static_cast<int>(bodySize),
                      formatID,
                      typefaceID,
                      static_cast<int>(std::lround(TW)),
                      static_cast<int>(std::lround(TH)),
                      kinsoku ? 1 : 0,
                      static_cast<int>(script)};
}

int ChapterPage::paginate(const std::string& bookID, int sectionID, const std::vector<std::string>& paragraphs,
                          const ChapterMetrics& m, bool* laidOut) {
    if (!SQLChapter::check_chapter_table(bookID, sectionID)) SQLChapter::create_chapter_table(bookID, sectionID);
    SectionKey key = m.key();
    int pages = 0;
    bool cached = SQLChapter::check_section_chapterExist(bookID, sectionID, key);
    if (cached) {
        SQLChapter::get_chapter_page(bookID, sectionID, pages);
    } else {
        // Pages of the earlier layout go first, so that the count read back below can be compared
        // with the new layout alone.
        SQLChapter::delete_chapter_table(bookID, sectionID);
        pages = BookProtocol::FileUtils_BookOfChapterToPage(bookID, sectionID, paragraphs, m.bodyFont, m.bodySize, m.K,
                                                            m.LH, m.PS, m.TW, m.TH, m.indent, m.kinsoku);
        // The key vouches for the page rows, so it is written only when they were all stored;
        // otherwise the section is laid out again on its next opening.
        int stored = 0;
        // With 12 pages laid out and 11 read back, no key is written.
        if (paragraphs.empty() || (SQLChapter::get_chapter_page(bookID, sectionID, stored) && stored == pages))
            SQLChapter::insert_section_model(bookID, sectionID, key);
    }
    if (laidOut) *laidOut = !cached;
    // Runs for cached sections too, so the reading record gets the page count on each call.
    SQLRecord::update_record_page(bookID, sectionID, pages);
    return pages;
}

// Makes the same test as paginate, but creates no table and lays nothing out.
bool ChapterPage::isLaidOut(const std::string& bookID, int sectionID, const ChapterMetrics& m) {
    return SQLChapter::check_section_chapterExist(bookID, sectionID, m.key());
}

ChapterPageContent ChapterPage::content(const std::string& bookID, int sectionID, int page,
                                        const std::vector<std::string>& paragraphs, const ChapterMetrics& m) {
    ChapterPageContent out;
    // A failed lookup resets the whole start, so no partly filled position reaches the walk below.
    if (!SQLChapter::get_chapter_chapterID(bookID, sectionID, page, out.paragraph, out.couple, out.segment,
                                           out.segmentcount))
        out = ChapterPageContent{};
    out.records = BookProtocol::FileUtils_BookOfChapterToVector(bookID, sectionID, page, paragraphs, m.bodyFont,
                                                                m.bodySize, m.K, m.LH, m.PS, m.TW, m.TH, m.indent,
                                                                out.paragraph, out.couple, m.kinsoku);
    return out;
}

// With TH 100, LH 20, PS 5, four lines and two spacings, 90 is used and a fifth line would not
// fit, so each line gets 20 + 10 / 4 = 22.5. Three lines without spacings use 60, leave room for
// another and keep 20. A page that overruns TH gets a smaller height than LH.
float ChapterPage::stretchedLineHeight(int segmentcount, int lines, float LH, float PS, float TH) {
    if (lines <= 0) return LH;
    float used = segmentcount * PS + lines * LH;
    if (used + LH > TH) return LH + (TH - used) / lines;
    return LH;
}

// With TW 360, width 330, x 0, K 20 and 15 characters, the remaining 30 is under 2 K and gives 2
// each. At 40 or more the line stays ragged, as the end of a paragraph does. A line that is too
// wide gives a negative spacing.
float ChapterPage::letterSpacing(float TW, float width, float x, float K, int characters) {
    float remaining = TW - width - x;
    if (remaining < 2 * K && characters > 0) return remaining / characters;
    return 0;
}

// There is no 2 K threshold here: 60 left over 30 characters gives 2 each. A last line keeps its
// natural width unless it is too wide; 6 over with 12 characters gives -0.5.
float ChapterPage::justifiedSpacing(float TW, float width, float x, int characters, bool lastOfParagraph) {
    float remaining = TW - width - x;
    if (characters <= 0 || (lastOfParagraph && remaining >= 0)) return 0;
    return remaining / characters;
}

// Only adds labels; those of a page placed earlier stay in the text area until the caller removes
// them.
void ChapterPage::place(e2d::Node* textArea, const ChapterPageContent& page, const ChapterMetrics& m) {
    const auto& records = page.records;
    if (!textArea || records.empty()) return;
    int count = static_cast<int>(records.size());
    float lineHeight = stretchedLineHeight(page.segmentcount, count, m.LH, m.PS, m.TH);
    float y = m.TH;
    for (int k = 0; k < count; ++k) {
        const e2d::VariantMap& record = records[k].asMap();
        auto text = record.find("chapter");
        auto segment = record.find("segment");
        auto last = record.find("last");
        bool first = segment != record.end() && segment->second.asBool();
        // Labels are anchored at the bottom, so y drops by a line before placing, starting from
        // the top edge TH. A paragraph opening the page gets no spacing above it.
        y -= lineHeight;
        if (k > 0 && first) y -= m.PS;
        float x = first && m.indent ? 2 * m.K : 0;
        float width = 0;
        e2d::Label* label =
            BookProtocol::FileUtils_BookOfTTF(text != record.end() ? text->second.asString() : std::string(),
                                              m.bodyFont, m.bodySize, m.bodyColor, lineHeight, width);
        // The y has already moved, so a skipped line leaves its gap and the lines below keep their
        // places.
        if (!label) continue;
        bool lastOfParagraph = last == record.end() || last->second.asBool();
        if (m.kinsoku) {
            // Justified: the gaps between characters and words widen, the letters of a word stay.
            label->setWordsWhole(true);
            // The count is taken after words are set whole, so the remainder is divided under the
            // same setting the label is drawn with.
            label->setAdditionalKerning(justifiedSpacing(m.TW, width, x, label->kernedCount(), lastOfParagraph));
        } else {
            label->setAdditionalKerning(letterSpacing(m.TW, width, x, m.K, label->getStringLength()));
        }
        label->setAnchorPoint(e2d::Vec2(0, 0));
        label->setPosition(x, y);
        char name[32];
        std::snprintf(name, sizeof name, "BookChapter@%d", k);
        label->setName(name);
        textArea->addChild(label);
    }
}
