// Fuzzes chapter text and paragraphs: the input's first three bytes choose the font size, the
// line width and the page height, the rest is a chapter file. It is normalised and split into
// paragraphs, broken into lines, cut to a width, paginated and read back page by page.
// Checked: the line count without building lines is the number of lines; the pages read back
// hold every line exactly once, in order; and, for text of ASCII and three-byte characters,
// breaking and cutting keep every character that is not white space, in order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/BookProtocol.h"
#include "engine/LineBreaker.h"
#include "engine/Paginator.h"
#include "engine/UnitWidthCache.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/Utf8.h"
#include "fuzz/FuzzHome.h"

namespace {

const std::string kFont = e2d::kDefaultFontPath;
constexpr float kSizes[] = {17, 25, 49.5f};

// The bytes the walks keep: all but CR, LF, TAB and SPACE.
std::string visible(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\t' && c != ' ') out += c;
    return out;
}

// ASCII and well-formed three-byte UTF-8 only: the units of the walks are then characters.
bool asciiOrThreeByte(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const e2d::utf8::Step s = e2d::utf8::step(text, i);
        if (s.length == 2 || s.length == 4 || (s.length == 1 && s.cp != static_cast<unsigned char>(text[i])))
            return false;
        i += s.length;
    }
    return true;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line;
    return out;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    PageStyle style;
    style.font = kFont;
    style.fontSize = kSizes[data[0] % 3];
    style.K = BookProtocol::FileUtils_BookOfTTF("阅", kFont, style.fontSize);
    style.TW = style.K * static_cast<float>(1 + data[1] % 40);
    style.LH = 1.5f * style.fontSize;
    style.TH = style.LH * static_cast<float>(1 + data[2] % 20);
    style.PS = 0.5f * style.K;
    style.indent = data[1] & 0x80;
    const UnitWidthCache& widths = UnitWidthCache::get(kFont, style.fontSize);

    std::string text(fuzz::asText(data + 3, size - 3));
    std::vector<std::string> paragraphs =
        BookProtocol::FileUtils_BookOfSplit(BookProtocol::FileUtils_BookOfReadToChapter(text), "@@", true);

    std::vector<std::string> allLines;
    for (const std::string& paragraph : paragraphs) {
        std::vector<std::string> lines = LineBreaker::breakLines(paragraph, widths, style.K, style.TW, style.indent);
        if (LineBreaker::countLines(paragraph, widths, style.K, style.TW, style.indent) != int(lines.size()))
            fuzz::fail("countLines differs from breakLines");
        bool characters = asciiOrThreeByte(paragraph);
        if (characters && visible(joined(lines)) != visible(paragraph)) fuzz::fail("line breaking lost or added text");
        std::string cut = LineBreaker::cut(paragraph, widths, style.K, style.TW);
        if (characters && visible(paragraph).rfind(visible(cut), 0) != 0) fuzz::fail("a cut is not a beginning");
        allLines.insert(allLines.end(), lines.begin(), lines.end());
    }

    std::vector<std::string> pagedLines;
    for (const PageStart& start : Paginator::pageStarts(paragraphs, style))
        for (const e2d::Variant& record :
             Paginator::pageContent(paragraphs, style, start.chapterID, start.paragraph, start.couple))
            pagedLines.push_back(record.asMap().at("chapter").asString());
    if (pagedLines != allLines) fuzz::fail("the pages do not hold every line exactly once");
    return 0;
}
