// Page starts, page content and places as characters: the layout walks over a chapter.
#include "engine/Paginator.h"

#include <algorithm>

#include "engine2d/Utf8.h"

namespace {

// The sink behind pageStarts. It copies each start, because paginate goes on to overwrite its one
// PageStart with the next page.
struct StartCollector {
    std::vector<PageStart> pages;
    void page(const PageStart& start) { pages.push_back(start); }
};

}   // namespace

std::vector<PageStart> Paginator::pageStarts(const std::vector<std::string>& paragraphs, const PageStyle& style) {
    StartCollector sink;
    paginate(paragraphs, style, sink);
    // Returning a member of a local would copy the vector, so the move is spelled out.
    return std::move(sink.pages);
}

e2d::VariantList Paginator::pageContent(const std::vector<std::string>& paragraphs, const PageStyle& style, int page,
                                        int startParagraph, int startCouple) {
    e2d::VariantList records;
    if (paragraphs.empty()) return records;
    const UnitWidthCache& widths = UnitWidthCache::get(style.font, style.fontSize);
    int counter = page;
    float height = 0;
    size_t first = startParagraph > 0 ? static_cast<size_t>(startParagraph) : 0;
    for (size_t i = first; i < paragraphs.size(); ++i) {
        std::vector<std::string> lines =
            LineBreaker::breakLines(paragraphs[i], widths, style.K, style.TW, style.indent, style.kinsoku);
        size_t j = (i == first && startCouple > 0) ? static_cast<size_t>(startCouple) : 0;
        for (; j < lines.size(); ++j) {
            height += style.LH;
            // A line that fills TH exactly still fits. With LH 30, PS 10 and TH 100, a two-line
            // paragraph leaves 70, the next line reaches 100 and stays, and the one after makes
            // 130 and opens a page at height 30.
            if (height > style.TH) {
                ++counter;
                height = style.LH;
            }
            // Once past the page no later line can belong to it.
            if (counter > page) break;
            if (counter == page) {
                e2d::VariantMap record;
                // Moving the text out leaves lines.size() unchanged, so the "last" test below
                // still holds.
                record["chapter"] = std::move(lines[j]);
                record["segment"] = j == 0;
                record["last"] = j + 1 == lines.size();
                records.emplace_back(std::move(record));
            }
        }
        // Spacing is added without a test against TH: it can push the next line over, but never
        // opens a page itself.
        height += style.PS;
        // The break above leaves only the line loop; this one ends the walk over paragraphs.
        if (counter > page) break;
    }
    return records;
}

namespace {

std::vector<LineRange> rangesOf(const std::string& paragraph, const PageStyle& style) {
    return LineBreaker::lineRanges(paragraph, UnitWidthCache::get(style.font, style.fontSize), style.K, style.TW,
                                   style.indent, style.kinsoku);
}

}   // namespace

int Paginator::characterOfLine(const std::string& paragraph, const PageStyle& style, int couple) {
    std::vector<LineRange> ranges = rangesOf(paragraph, style);
    if (ranges.empty() || couple <= 0) return 0;
    size_t line = std::min(static_cast<size_t>(couple), ranges.size() - 1);
    // begin is a byte offset, so the bytes before it are counted as characters: 30 bytes of
    // three-byte ideographs give 10.
    return static_cast<int>(e2d::utf8::length(std::string_view(paragraph).substr(0, ranges[line].begin)));
}

int Paginator::lineOfCharacter(const std::string& paragraph, const PageStyle& style, int offset) {
    std::vector<LineRange> ranges = rangesOf(paragraph, style);
    // The last line that begins at or before the character (an empty line holds nothing).
    int line = 0;
    size_t at = 0;
    int characters = 0;
    for (size_t j = 0; j < ranges.size(); ++j) {
        for (; at < ranges[j].begin; at += e2d::utf8::step(paragraph, at).length) ++characters;
        if (characters > offset) break;
        line = static_cast<int>(j);
    }
    return line;
}
