// The steps of the reading page, for the reading scene to call: the page metrics from the
// current styles and format, a chapter's text in the chosen characters, pagination of a
// chapter with the book's pagination cache, the
// content of one page from its cached start, and the placement of that page's lines into the
// text area.
#pragma once
#include <string>
#include <vector>

#include "engine/ChineseScript.h"
#include "engine/Paginator.h"
#include "engine2d/Types.h"
#include "engine2d/Variant.h"
#include "storage/SQLChapter.h"

namespace e2d {
class Node;
}

struct ChapterMetrics {
    e2d::Size visible;        // visible size of the screen
    float statusHeight = 0;   // status strip
    std::string topFont;      // top line: book name and chapter title
    float topSize = 0;
    e2d::Color3B topColor;
    float Ht = 0;                // height of the reference character in the top-line style
    float topBandHeight = 0;     // 1.2 × Ht
    float bottomBarHeight = 0;   // width of the frame "default_016.png"
    std::string bodyFont;        // body text
    float bodySize = 0;
    e2d::Color3B bodyColor;
    float K = 0, H = 0;                               // width and height of the reference character "阅"
    float left = 0, right = 0, top = 0, bottom = 0;   // margins
    float LH = 0, PS = 0;                             // line height, paragraph spacing
    bool indent = false;
    float TW = 0, TH = 0;               // text area width and height
    e2d::Vec2 origin;                   // text area origin
    float topHalfWidth = 0;             // TW / 2: the top line texts are cut to it
    int formatID = 0, typefaceID = 0;   // the chosen format and typeface (0 when none)
    bool kinsoku = false;               // the punctuation rule of the line breaker
    Script script = Script::Original;   // the characters the text is shown in

    PageStyle pageStyle() const { return {bodyFont, bodySize, K, LH, PS, TW, TH, indent, kinsoku}; }
    // The pagination cache key of a layout in these metrics.
    SectionKey key() const;
};

// One page as drawn: its records and where it begins in the cache.
struct ChapterPageContent {
    e2d::VariantList records;   // {"chapter": line, "segment": first line of its paragraph}
    int paragraph = 0, couple = 0;
    bool segment = true;
    int segmentcount = 0;
};

class ChapterPage {
public:
    // The metrics for a screen of the visible size with the given status strip and bottom bar.
    static ChapterMetrics metrics(const e2d::Size& visible, float statusHeight, float bottomBarHeight);

    // The paragraphs of a chapter (BookProtocol::FileUtils_BookOfTxt) in the metrics' script:
    // read and converted once for all the pages of the chapter.
    static std::vector<std::string> paragraphs(const std::string& bookID, int sectionID, const ChapterMetrics& metrics);

    // Pagination with the cache: lays the section out only when its cache key (metrics.key())
    // is missing; stores the page count in the reading record and returns it. `laidOut`, when
    // given, tells whether the section was laid out now.
    static int paginate(const std::string& bookID, int sectionID, const std::vector<std::string>& paragraphs,
                        const ChapterMetrics& metrics, bool* laidOut = nullptr);
    // The section's cached pages were laid out in these metrics.
    static bool isLaidOut(const std::string& bookID, int sectionID, const ChapterMetrics& metrics);

    // The lines of a page, walked from the page's start in the cache; a page without a row is
    // drawn from (0, 0) with segmentcount 0.
    static ChapterPageContent content(const std::string& bookID, int sectionID, int page,
                                      const std::vector<std::string>& paragraphs, const ChapterMetrics& metrics);

    // Adds one label per record to the text area, named "BookChapter@<index>", anchored at its
    // bottom left; a full page stretches its line height. Without the punctuation rule a line
    // that falls short of the text width by less than 2 K is spaced out to the full width; with
    // it every line but the last of its paragraph is, and any line wider than the text width is
    // squeezed into it.
    static void place(e2d::Node* textArea, const ChapterPageContent& page, const ChapterMetrics& metrics);

    // Placement maths. The line height of a page of `lines` lines holding `segmentcount`
    // paragraph spacings: stretched to fill TH when one more line would not fit.
    static float stretchedLineHeight(int segmentcount, int lines, float LH, float PS, float TH);
    // Extra spacing per character for a line of natural width `width` drawn at x.
    static float letterSpacing(float TW, float width, float x, float K, int characters);
    // The same with the punctuation rule: to the full width unless the line ends its paragraph.
    static float justifiedSpacing(float TW, float width, float x, int characters, bool lastOfParagraph);
};
