// Line breaking and cutting: the line texts of the walk's ranges, and the cutter.
#include "engine/LineBreaker.h"

namespace {

bool skippedAscii(unsigned char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

// Characters set apart from Chinese text by a SPACE: ASCII and the Latin letters of two bytes.
bool western(char32_t cp) { return cp < 0x80 || (cp < 0x800 && (textunits::classOfOther(cp) & textunits::kAlnum)); }

// Builds the text of each line from its range, in order: the characters (an invalid byte as
// U+FFFD) with the SPACE that sets a run of western characters apart from its neighbours.
struct LineTextBuilder {
    std::string_view text;
    bool kinsoku;
    bool trailingSpace = true;   // without the rule: the SPACE after a run ending the line
    std::vector<std::string> lines;
    bool lastWestern = false;   // the last character before the current line is western

    void line(size_t begin, size_t end) {
        std::string out;
        out.reserve(end - begin + 4);
        bool first = true;
        for (size_t i = begin; i < end;) {
            e2d::utf8::Step s = e2d::utf8::step(text, i);
            if (s.cp == ' ' && LineBreaker::wordSpace(text, i)) {
                // Between two words; not shown at the end of a line.
                if (!first && i + 1 < end) out += ' ';
                i += 1;
                continue;
            }
            if (!(s.cp < 0x80 && skippedAscii(static_cast<unsigned char>(s.cp)))) {
                bool west = western(s.cp);
                // Without the rule the SPACE before a run stays even at the start of a line; the
                // SPACE after a run belongs to the line the run ends on (see trailing below).
                if (west && !lastWestern && !(kinsoku && first)) out += ' ';
                if (!west && lastWestern && !first) out += ' ';
                if (s.length == 1 && s.cp >= 0x80) e2d::utf8::append(out, e2d::utf8::kReplacement);
                else out.append(text.data() + i, s.length);
                lastWestern = west;
                first = false;
            }
            i += s.length;
        }
        if (!kinsoku && trailingSpace && !first && lastWestern && nextIsChinese(end)) out += ' ';
        lines.push_back(std::move(out));
    }

    // The next character after `from` that is not skipped is not western.
    bool nextIsChinese(size_t from) const {
        for (size_t i = from; i < text.size();) {
            e2d::utf8::Step s = e2d::utf8::step(text, i);
            if (!(s.cp < 0x80 && skippedAscii(static_cast<unsigned char>(s.cp)))) return !western(s.cp);
            i += s.length;
        }
        return false;
    }
};

struct LineCounter {
    int count = 0;
    void line(size_t, size_t) { ++count; }
};

struct RangeCollector {
    std::vector<LineRange> ranges;
    void line(size_t begin, size_t end) { ranges.push_back({begin, end}); }
};

}   // namespace

bool LineBreaker::westernBefore(const unsigned char* p, size_t end) {
    if (end == 0) return false;
    // A western character is one or two bytes long; westernAt reads it within [.., end).
    const bool continuation = end >= 2 && (p[end - 1] & 0xC0) == 0x80;
    return westernAt(p, end, end - (continuation ? 2 : 1));
}

bool LineBreaker::westernAt(const unsigned char* p, size_t n, size_t at) {
    if (at >= n) return false;
    if (p[at] < 0x80) return p[at] > ' ' && p[at] != 0x7F && p[at] != '@';
    e2d::utf8::Step s = e2d::utf8::step(p + at, n - at);
    return s.length == 2 && western(s.cp);
}

bool LineBreaker::wordSpace(const unsigned char* p, size_t n, size_t i) {
    if (i >= n || p[i] != ' ' || !westernBefore(p, i)) return false;
    size_t next = i + 1;
    while (next < n && (p[next] == ' ' || p[next] == '\t')) ++next;
    return westernAt(p, n, next);
}

std::vector<std::string> LineBreaker::breakLines(std::string_view paragraph, const UnitWidthCache& widths, float K,
                                                 float lineWidth, bool indent, bool kinsoku) {
    LineTextBuilder sink{paragraph, kinsoku};
    walk(paragraph, widths, K, lineWidth, indent, kinsoku, sink);
    return std::move(sink.lines);
}

int LineBreaker::countLines(std::string_view paragraph, const UnitWidthCache& widths, float K, float lineWidth,
                            bool indent, bool kinsoku) {
    LineCounter sink;
    walk(paragraph, widths, K, lineWidth, indent, kinsoku, sink);
    return sink.count;
}

std::vector<LineRange> LineBreaker::lineRanges(std::string_view paragraph, const UnitWidthCache& widths, float K,
                                               float lineWidth, bool indent, bool kinsoku) {
    RangeCollector sink;
    walk(paragraph, widths, K, lineWidth, indent, kinsoku, sink);
    return std::move(sink.ranges);
}

std::string LineBreaker::cut(std::string_view text, const UnitWidthCache& widths, float K, float maxWidth,
                             bool kinsoku) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    float W = 0;
    size_t end = 0;          // the cut so far: bytes [0, end)
    size_t allowedEnd = 0;   // the last end at which the rule allows a cut
    int sinceAllowed = 0;    // characters after it, a run of letters counting once
    bool any = false;
    uint8_t previous = textunits::kNone;
    for (size_t i = 0; i < n;) {
        Unit u = keptSpace(unitAt(p + i, n - i, widths, K, false), p, n, i, widths);
        if (!u.skipped) {
            bool allowed = any && textunits::breakAllowed(previous, u.cls);
            if (allowed) {
                allowedEnd = end;
                sinceAllowed = 0;
            }
            W += u.width;
            if (W > maxWidth) {
                // With the rule, a cut between two characters that belong together moves back.
                if (kinsoku && any && !allowed && allowedEnd > 0 && sinceAllowed <= 2) end = allowedEnd;
                break;
            }
            bool continuesRun = (u.cls & textunits::kAlnum) && (previous & textunits::kAlnum);
            if (!continuesRun && !(u.cls & textunits::kGlue)) ++sinceAllowed;
            end = i + u.length;
            any = true;
            previous = u.cls;
        }
        i += u.length;
    }
    LineTextBuilder sink{text, kinsoku, false};
    sink.line(0, end);
    return std::move(sink.lines.front());
}
