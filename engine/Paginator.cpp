#include "engine/Paginator.h"

namespace {

struct StartCollector {
    std::vector<PageStart> pages;
    void page(const PageStart& start) { pages.push_back(start); }
};

}  // namespace

std::vector<PageStart> Paginator::pageStarts(const std::vector<std::string>& paragraphs, const PageStyle& style) {
    StartCollector sink;
    paginate(paragraphs, style, sink);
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
            LineBreaker::breakLines(paragraphs[i], widths, style.K, style.TW, style.indent);
        size_t j = (i == first && startCouple > 0) ? static_cast<size_t>(startCouple) : 0;
        for (; j < lines.size(); ++j) {
            height += style.LH;
            if (height > style.TH) {
                ++counter;
                height = style.LH;
            }
            // Once past the page no later line can belong to it.
            if (counter > page) break;
            if (counter == page) {
                e2d::VariantMap record;
                record["chapter"] = std::move(lines[j]);
                record["segment"] = j == 0;
                records.emplace_back(std::move(record));
            }
        }
        height += style.PS;
        if (counter > page) break;
    }
    return records;
}
