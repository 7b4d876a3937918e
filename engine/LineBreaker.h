// The walk through a paragraph that breaks it into lines, and the walk that cuts a text to a
// width. Both step through the text one UTF-8 character at a time (engine2d/Utf8.h: one to
// four bytes; an invalid byte is one U+FFFD). ASCII CR, LF, TAB and SPACE are skipped, except
// the SPACE between two words of western text ("Harry Potter": wordSpace), which is a character
// with its measured width: a line may break after it and never before it, and a line that ends
// there keeps it at its end, past the width if need be, without showing it.
//
// Widths: ASCII characters, the measured set and characters of two or four bytes add their
// stretched width (UnitWidthCache); every other character adds K.
//
// Line breaking: W starts at 2K with the indent, else 0. When W reaches the line width (>=)
// the line so far ends and W restarts at the character's width. Without the punctuation rule
// that is all, and a line can end empty (when the first character alone reaches the width).
// With the rule (TextUnits.h has the classes) a line never begins with a closing mark and
// never ends with an opening one, and a run of Latin letters and digits stays whole: where the
// break would fall between two characters that must stay together, it moves back to the last
// place where a break is allowed, so that at most two characters (a run of letters counting
// as one) go down to the next line with the one that did not fit. When that is impossible a
// closing mark stays at the end of the line, past the width, and any other character starts
// the next line. No line is ever empty.
//
// Lines are reported as byte ranges of the paragraph; their text holds the characters with one
// SPACE between a run of western characters (ASCII, Latin letters of two bytes) and its
// neighbours. Without the rule that SPACE also stands at the start of a line that begins such a
// run and at the end of a line whose run the next line's character follows; with the rule it
// stands only inside lines.
//
// Cutting stops when W exceeds the maximum (>); the full-width digits count K there. With the
// rule a cut that would end before a closing mark, after an opening one or inside a run of
// letters moves back the same way (and is kept when it cannot).
#pragma once
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextUnits.h"
#include "engine/UnitWidthCache.h"
#include "engine2d/Utf8.h"

// One line of a paragraph: bytes [begin, end). An empty line has begin == end.
struct LineRange {
    size_t begin = 0, end = 0;
    bool operator==(const LineRange&) const = default;
};

class LineBreaker {
public:
    // The lines of a paragraph.
    static std::vector<std::string> breakLines(std::string_view paragraph, const UnitWidthCache& widths, float K,
                                               float lineWidth, bool indent, bool kinsoku = false);
    // The number of lines breakLines would give, without building them (pagination).
    static int countLines(std::string_view paragraph, const UnitWidthCache& widths, float K, float lineWidth,
                          bool indent, bool kinsoku = false);
    // Where the lines are.
    static std::vector<LineRange> lineRanges(std::string_view paragraph, const UnitWidthCache& widths, float K,
                                             float lineWidth, bool indent, bool kinsoku = false);
    // The longest beginning of the text that fits maxWidth, in the line breaker's spacing.
    static std::string cut(std::string_view text, const UnitWidthCache& widths, float K, float maxWidth,
                           bool kinsoku = false);

    // Whether the byte at i is a SPACE kept between two words of western text: the character
    // before it is western (ASCII other than whitespace and "@", or a Latin letter of two bytes)
    // and so is the next one after any further SPACE or TAB. Only the first SPACE of a run is.
    static bool wordSpace(const unsigned char* p, size_t n, size_t i);
    static bool wordSpace(std::string_view text, size_t i) {
        return wordSpace(reinterpret_cast<const unsigned char*>(text.data()), text.size(), i);
    }
    // Whether a western character ends at `end` (begins at `at`) in the text.
    static bool westernBefore(const unsigned char* p, size_t end);
    static bool westernAt(const unsigned char* p, size_t n, size_t at);

    // One character as the walks see it.
    struct Unit {
        float width;
        uint32_t length;   // bytes
        uint8_t cls;       // textunits::Class
        bool skipped;      // ASCII CR, LF, TAB, SPACE
    };
    static Unit unitAt(const unsigned char* p, size_t n, const UnitWidthCache& widths, float K, bool withDigits);
    // A skipped unit at i that is a word SPACE as the walks take it; any other unit as it is.
    static Unit keptSpace(Unit u, const unsigned char* p, size_t n, size_t i, const UnitWidthCache& widths) {
        if (!u.skipped || p[i] != ' ' || !wordSpace(p, n, i)) return u;
        return {widths.ascii(' '), 1, textunits::kClosing, false};
    }

    // The walk itself. Sink: line(begin, end) for each line in order.
    template <class Sink>
    static void walk(std::string_view p, const UnitWidthCache& widths, float K, float L, bool indent, bool kinsoku,
                     Sink& sink);
};

inline LineBreaker::Unit LineBreaker::unitAt(const unsigned char* p, size_t n, const UnitWidthCache& widths, float K,
                                             bool withDigits) {
    const unsigned char c = p[0];
    // Most characters of a Chinese text: a three-byte character that is never measured nor
    // classed (every lead byte but E0 and ED, which need a closer look, and E2, E3, EF).
    if (textunits::kTables.plainLead[c] && n >= 3) {
        uint16_t tail;
        std::memcpy(&tail, p + 1, 2);
        if ((tail & 0xC0C0) == 0x8080) return {K, 3, textunits::kNone, false};
    }
    if (c < 0x80) {
        bool space = c == '\r' || c == '\n' || c == '\t' || c == ' ';
        return {widths.ascii(c), 1, textunits::classOfAscii(c), space};
    }
    e2d::utf8::Step s = e2d::utf8::step(p, n);
    if (s.length == 3) {
        // Only characters beginning E2, E3 or EF can be measured or classed.
        if (c != 0xE2 && c != 0xE3 && c != 0xEF) return {K, 3, textunits::kNone, false};
        int index = textunits::measuredIndex(p, withDigits);
        return {index >= 0 ? widths.measured(index) : K, 3, textunits::classOfThreeByte(p), false};
    }
    if (s.length == 1) return {K, 1, textunits::kNone, false};   // an invalid byte: one U+FFFD
    return {widths.other(s.cp), s.length, textunits::classOfOther(s.cp), false};
}

template <class Sink>
void LineBreaker::walk(std::string_view text, const UnitWidthCache& widths, float K, float L, bool indent, bool kinsoku,
                       Sink& sink) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    float W = indent ? 2 * K : 0;
    size_t lineBegin = 0, lineEnd = 0;
    bool lineHasText = false;
    size_t i = 0;
    if (!kinsoku) {
        while (i < n) {
            Unit u = keptSpace(unitAt(p + i, n - i, widths, K, true), p, n, i, widths);
            if (!u.skipped && p[i] == ' ') {
                // A word SPACE ends the line it fills; the next line starts after it.
                W += u.width;
                lineEnd = i + 1;
                lineHasText = true;
                if (W >= L) {
                    sink.line(lineBegin, lineEnd);
                    lineBegin = i + 1;
                    W = 0;
                    lineHasText = false;
                }
                i += 1;
                continue;
            }
            if (!u.skipped) {
                W += u.width;
                if (W >= L) {
                    sink.line(lineBegin, lineEnd);
                    lineBegin = i;
                    W = u.width;
                }
                lineEnd = i + u.length;
                lineHasText = true;
            }
            i += u.length;
        }
        if (lineHasText) sink.line(lineBegin, lineEnd);
        return;
    }

    // The last place on the current line where a break is allowed, and what lies after it.
    struct Candidate {
        bool valid = false;
        size_t begin = 0;     // the first character after the break
        size_t lineEnd = 0;   // where the line would end
        float width = 0;      // width of the characters from begin on
        int units = 0;        // those characters, a run of letters counting once
    } cand;
    uint8_t previous = textunits::kNone;
    while (i < n) {
        Unit u = keptSpace(unitAt(p + i, n - i, widths, K, true), p, n, i, widths);
        if (u.skipped) {
            i += u.length;
            continue;
        }
        bool breakable = lineHasText && textunits::breakAllowed(previous, u.cls);
        W += u.width;
        if (W >= L && lineHasText) {
            if (breakable) {
                sink.line(lineBegin, lineEnd);
                lineBegin = i;
                W = u.width;
                cand.valid = false;
            } else if (cand.valid && cand.units <= 2 && cand.width + u.width < L) {
                sink.line(lineBegin, cand.lineEnd);
                lineBegin = cand.begin;
                W = cand.width + u.width;
                cand.valid = false;
            } else if (!(u.cls & (textunits::kClosing | textunits::kGlue))) {
                sink.line(lineBegin, lineEnd);   // nowhere to move back to
                lineBegin = i;
                W = u.width;
                cand.valid = false;
            }   // else a closing mark stays at the end of the line
        } else if (breakable) {
            cand = Candidate{true, i, lineEnd, 0, 0};
        }
        if (cand.valid) {
            cand.width += u.width;
            bool continuesRun = (u.cls & textunits::kAlnum) && (previous & textunits::kAlnum);
            if (!continuesRun && !(u.cls & textunits::kGlue)) ++cand.units;
        }
        lineEnd = i + u.length;
        lineHasText = true;
        previous = u.cls;
        i += u.length;
    }
    if (lineHasText) sink.line(lineBegin, lineEnd);
}
