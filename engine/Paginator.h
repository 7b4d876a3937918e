// The layout walks behind pagination and page content, free of the database: pagination
// stacks the lines of the paragraphs into pages of height TH and reports each page once it is
// complete; page content walks again from a page start and keeps the lines of one page.
// Both add the same heights from the same line, so page content reproduces the lines that
// pagination put on that page.
#pragma once
#include <string>
#include <vector>

#include "engine/LineBreaker.h"
#include "engine/UnitWidthCache.h"
#include "engine2d/Variant.h"

// Where a page begins and how many paragraphs end on it.
struct PageStart {
    int chapterID = 1;      // page number, from 1
    int paragraph = 0;      // paragraph of the page's first line
    int couple = 0;         // that line's index within its paragraph
    bool segment = true;    // the first line is the first line of its paragraph
    int segmentcount = 0;   // paragraphs that end on the page
    bool operator==(const PageStart&) const = default;
};

// The body style and page metrics that decide the layout.
struct PageStyle {
    std::string font;
    float fontSize = 0;
    float K = 0;    // character width
    float LH = 0;   // line height
    float PS = 0;   // paragraph spacing
    float TW = 0;   // text width (the line width)
    float TH = 0;   // text height
    bool indent = false;
    bool kinsoku = false;   // the punctuation rule of the line breaker (LineBreaker.h)
    bool operator==(const PageStyle&) const = default;
};

class Paginator {
public:
    // Sink: page(start) once for each page, when it is complete (where it begins and how many
    // paragraphs end on it), in page order. Returns the number of pages; 1, with no page
    // reported, when there are no paragraphs.
    template <class Sink>
    static int paginate(const std::vector<std::string>& paragraphs, const PageStyle& style, Sink& sink);

    // The page starts of the whole chapter (what pagination stores), without the database.
    static std::vector<PageStart> pageStarts(const std::vector<std::string>& paragraphs, const PageStyle& style);

    // The page records {"chapter": line, "segment": first line of its paragraph, "last": last
    // line of its paragraph} of page `page` when that page begins at (startParagraph, startCouple).
    static e2d::VariantList pageContent(const std::vector<std::string>& paragraphs, const PageStyle& style, int page,
                                        int startParagraph, int startCouple);

    // A place in a paragraph as a character: the number of characters before line `couple`
    // (the last line when there are fewer), and back: the line that holds character `offset`
    // (the last line when the paragraph is shorter). Both 0 for an empty paragraph.
    static int characterOfLine(const std::string& paragraph, const PageStyle& style, int couple);
    static int lineOfCharacter(const std::string& paragraph, const PageStyle& style, int offset);
};

template <class Sink>
int Paginator::paginate(const std::vector<std::string>& paragraphs, const PageStyle& style, Sink& sink) {
    if (paragraphs.empty()) return 1;
    const UnitWidthCache& widths = UnitWidthCache::get(style.font, style.fontSize);
    PageStart page;   // page 1 begins at paragraph 0, line 0
    float height = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        int lines = LineBreaker::countLines(paragraphs[i], widths, style.K, style.TW, style.indent, style.kinsoku);
        for (int j = 0; j < lines; ++j) {
            height += style.LH;
            if (height > style.TH) {
                sink.page(page);
                page = PageStart{page.chapterID + 1, static_cast<int>(i), j, j == 0, 0};
                height = style.LH;
            }
        }
        height += style.PS;
        ++page.segmentcount;
    }
    sink.page(page);
    return page.chapterID;
}
