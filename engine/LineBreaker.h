// The walk through a paragraph that breaks it into lines, and the walk that cuts a text to a
// width. Both step through the text in units: a byte below 0x80 is one unit; a byte of 0x80 or
// above starts a unit of three bytes (shorter only at the end of the text), taken as it is.
//
// Line breaking: W starts at 2K with the indent, else 0. A three-byte unit adds its stretched
// width when it is in the measured set, else K; an ASCII character other than CR, LF, TAB and
// SPACE adds its stretched width; those four are skipped. When W reaches the line width (>=)
// the line so far is ended (even when empty) and W restarts at the unit's width. A SPACE of no
// width goes in before an ASCII run and before the three-byte unit after one.
//
// Cutting stops when W exceeds the maximum (>); the full-width digits count K there.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/UnitWidthCache.h"

class LineBreaker {
public:
    // The lines of a paragraph.
    static std::vector<std::string> breakLines(std::string_view paragraph, const UnitWidthCache& widths,
                                               float K, float lineWidth, bool indent);
    // The number of lines breakLines would give, without building them (pagination).
    static int countLines(std::string_view paragraph, const UnitWidthCache& widths, float K,
                          float lineWidth, bool indent);
    // The longest beginning of the text that fits maxWidth, in the line breaker's spacing.
    static std::string cut(std::string_view text, const UnitWidthCache& widths, float K, float maxWidth);

    // The walk itself. Sink: append(const char*, size_t) adds bytes to the current line,
    // space() adds the uncounted SPACE, endLine() ends the current line.
    template <class Sink>
    static void walk(std::string_view p, const UnitWidthCache& widths, float K, float L, bool indent, Sink& sink);
};

template <class Sink>
void LineBreaker::walk(std::string_view p, const UnitWidthCache& widths, float K, float L, bool indent,
                       Sink& sink) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(p.data());
    const size_t n = p.size();
    float W = indent ? 2 * K : 0;
    bool asciiRun = false;
    bool lineHasText = false;
    size_t i = 0;
    while (i < n) {
        unsigned char c = bytes[i];
        if (c >= 0x80) {
            size_t len = n - i < 3 ? n - i : 3;
            if (asciiRun) {
                sink.space();
                lineHasText = true;
            }
            int index = len == 3 ? UnitWidthCache::measuredIndex(bytes + i, true) : -1;
            float w = index >= 0 ? widths.measured(index) : K;
            W += w;
            if (W >= L) {
                sink.endLine();
                lineHasText = false;
                W = w;
            }
            sink.append(p.data() + i, len);
            lineHasText = true;
            asciiRun = false;
            i += len;
            continue;
        }
        ++i;
        if (c == '\r' || c == '\n' || c == '\t' || c == ' ') continue;
        float w = widths.ascii(c);
        W += w;
        if (W >= L) {
            sink.endLine();
            lineHasText = false;
            W = w;
        }
        if (!asciiRun) sink.space();
        sink.append(p.data() + i - 1, 1);
        lineHasText = true;
        asciiRun = true;
    }
    if (lineHasText) sink.endLine();
}
