// Fuzzes the text import's converter: the input is a text file's bytes. Its encoding is
// detected, it is converted to UTF-8 in one piece and again in two pieces cut at a place the
// first byte chooses, cut into paragraphs and grouped into chapters.
// Checked: both conversions give the same text, which is well-formed UTF-8 without control
// characters other than tab, CR and LF; every paragraph is trimmed, holds no line end and at
// most the longest paragraph's characters; the chapters follow each other without overlap,
// each with a title and at least one paragraph, and a paragraph outside every chapter is a
// heading (an entry of a table of contents).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine2d/Utf8.h"
#include "library/ChapterSplit.h"
#include "library/HeadingRules.h"
#include "library/TextEncoding.h"
#include "library/TextLines.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string convert(const TextEncoding& encoding, std::string_view bytes, size_t cut) {
    TextDecoder decoder(encoding);
    std::string text;
    decoder.decode(bytes.substr(0, cut), cut == bytes.size(), text);
    if (cut < bytes.size()) decoder.decode(bytes.substr(cut), true, text);
    return text;
}

bool wellFormed(const std::string& text) {
    // Re-encoding the decoded characters gives the same bytes only for well-formed UTF-8
    // without U+FFFD standing for a broken sequence.
    for (char32_t c : e2d::utf8::decode(text)) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (c == 0x7F || c == 0xFEFF) return false;
    }
    return e2d::utf8::encode(e2d::utf8::decode(text)) == text;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    EncodingProbe probe;
    probe.feed(bytes.substr(0, size / 2));
    probe.feed(bytes.substr(size / 2));
    probe.finish();
    TextEncoding encoding;
    if (!probe.decide(encoding)) return 0;   // binary
    check(encoding.bomLength <= size);
    const std::string_view body = bytes.substr(encoding.bomLength);
    const std::string text = convert(encoding, body, body.size());
    check(convert(encoding, body, size ? data[0] % (body.size() + 1) : 0) == text);
    check(wellFormed(text));

    const std::vector<std::string_view> paragraphs = TextLines::paragraphs(text);
    for (std::string_view p : paragraphs) {
        check(!p.empty() && TextLines::trim(p) == p);
        check(p.find_first_of("\r\n") == std::string_view::npos);
        check(TextLines::characters(p) <= TextLines::kLongestParagraph);
    }
    const std::vector<TxtChapter> chapters = ChapterSplit::split(paragraphs, 4096);
    size_t next = 0;
    for (const TxtChapter& c : chapters) {
        check(!c.title.empty() && c.first >= next && c.first < c.end && c.end <= paragraphs.size());
        for (size_t i = next; i < c.first; ++i)
            check(HeadingRules::classify(paragraphs[i]).kind != HeadingRules::Kind::None);
        next = c.end;
    }
    for (size_t i = next; i < paragraphs.size(); ++i)
        check(HeadingRules::classify(paragraphs[i]).kind != HeadingRules::Kind::None);
    check(paragraphs.empty() == chapters.empty());
    return 0;
}
