// Page layout: margins from the chosen format, pagination into the book's page table, the
// lines of one page, the lines of a short description, and the label makers.
#include "engine/BookProtocol.h"
#include "engine/Paginator.h"
#include "engine/UnitWidthCache.h"
#include "engine2d/Label.h"
#include "storage/SQLChapter.h"
#include "storage/SQLFormat.h"

namespace {

// Collects the page rows as the walk reports them; they are written together when the walk
// ends. A failed write is not reported here: the section then has no rows and is laid out
// again on its next opening.
struct PageRowCollector {
    std::vector<SQLChapter::PageRow> rows;
    void page(const PageStart& p) { rows.push_back({p.chapterID, p.paragraph, p.couple, p.segment, p.segmentcount}); }
};

PageStyle makeStyle(const std::string& font, float fontSize, float K, float LH, float PS, float TW, float TH,
                    bool indent, bool kinsoku) {
    return PageStyle{font, fontSize, K, LH, PS, TW, TH, indent, kinsoku};
}

}   // namespace

void BookProtocol::TypeFace_Chapter_Side(float K, float H, float& left, float& right, float& top, float& bottom,
                                         float& lineHeight, float& paragraphSpacing, bool& indent) {
    // Without a chosen format every value reads as 0 (no margins, no spacing, no indent).
    e2d::VariantMap format;
    SQLFormat::get_format_model(format);
    auto value = [&format](const char* key) {
        auto it = format.find(key);
        return it == format.end() ? 0.0f : it->second.asFloat();
    };
    left = value("leftside") * K;
    right = value("rightside") * K;
    top = value("upside") * H;
    bottom = value("downside") * H;
    lineHeight = value("vertical") * H;
    paragraphSpacing = value("paragraph") * K;
    auto it = format.find("indent");
    indent = it != format.end() && it->second.asBool();
}

int BookProtocol::FileUtils_BookOfChapterToPage(const std::string& bookID, int sectionID,
                                                const std::vector<std::string>& paragraphs, const std::string& font,
                                                float fontSize, float K, float LH, float PS, float TW, float TH,
                                                bool indent, bool kinsoku) {
    PageRowCollector pages;
    int count = Paginator::paginate(paragraphs, makeStyle(font, fontSize, K, LH, PS, TW, TH, indent, kinsoku), pages);
    if (!pages.rows.empty()) SQLChapter::insert_chapter_models(bookID, sectionID, pages.rows);
    return count;
}

e2d::VariantList BookProtocol::FileUtils_BookOfChapterToVector(const std::string&, int, int page,
                                                               const std::vector<std::string>& paragraphs,
                                                               const std::string& font, float fontSize, float K,
                                                               float LH, float PS, float TW, float TH, bool indent,
                                                               int startParagraph, int startCouple, bool kinsoku) {
    return Paginator::pageContent(paragraphs, makeStyle(font, fontSize, K, LH, PS, TW, TH, indent, kinsoku), page,
                                  startParagraph, startCouple);
}

e2d::VariantList BookProtocol::FileUtils_BookOfMsgToVector(const std::string& text, const std::string& font,
                                                           float fontSize, float K, float lineWidth, bool indent) {
    e2d::VariantList records;
    if (text.empty()) return records;
    bool kinsoku = TypeFace_Kinsoku();
    std::vector<std::string> lines = FileUtils_BookOfParagraph(text, font, fontSize, K, lineWidth, indent, kinsoku);
    for (size_t i = 0; i < lines.size(); ++i) {
        e2d::VariantMap record;
        record["detail"] = std::move(lines[i]);
        record["segment"] = i == 0;
        // With the punctuation rule every line but the text's last is set to the full width.
        record["fill"] = kinsoku && i + 1 < lines.size();
        records.emplace_back(std::move(record));
    }
    return records;
}

e2d::VariantList BookProtocol::FileUtils_BookOfMsgToVector(const std::string& text, const std::string& font,
                                                           float fontSize, float K, float lineHeight, float lineWidth,
                                                           float maxHeight, bool indent) {
    e2d::VariantList records = FileUtils_BookOfMsgToVector(text, font, fontSize, K, lineWidth, indent);
    size_t fit = 0;
    while (fit < records.size() && static_cast<float>(fit + 1) * lineHeight <= maxHeight) ++fit;
    records.resize(fit);
    return records;
}

bool BookProtocol::FileUtils_BookOfFill(const e2d::VariantMap& record) {
    auto fill = record.find("fill");
    return fill != record.end() && fill->second.asBool();
}

e2d::Label* BookProtocol::FileUtils_BookOfTTF(const std::string& text, const std::string& font, float fontSize,
                                              const e2d::Color3B& color) {
    e2d::Label* label = e2d::Label::createWithTTF(text, font, fontSize);
    if (label) label->setColor(color);
    return label;
}

e2d::Label* BookProtocol::FileUtils_BookOfTTF(const std::string& text, const std::string& font, float fontSize,
                                              const e2d::Color3B& color, float height, float& width) {
    // No width limit, so the line never wraps; the text sits at the top of the given height.
    e2d::Label* label = e2d::Label::createWithTTF(text, font, fontSize, e2d::Size(0, height), e2d::TextHAlignment::LEFT,
                                                  e2d::TextVAlignment::TOP);
    width = 0;
    if (!label) return nullptr;
    label->setColor(color);
    width = label->getContentSize().width;
    return label;
}
