#include "engine/LineBreaker.h"

namespace {

struct LineCollector {
    std::vector<std::string> lines;
    std::string current;
    void append(const char* s, size_t n) { current.append(s, n); }
    void space() { current += ' '; }
    void endLine() {
        lines.push_back(std::move(current));
        current.clear();
    }
};

struct LineCounter {
    int count = 0;
    void append(const char*, size_t) {}
    void space() {}
    void endLine() { ++count; }
};

}  // namespace

std::vector<std::string> LineBreaker::breakLines(std::string_view paragraph, const UnitWidthCache& widths,
                                                 float K, float lineWidth, bool indent) {
    LineCollector sink;
    walk(paragraph, widths, K, lineWidth, indent, sink);
    return std::move(sink.lines);
}

int LineBreaker::countLines(std::string_view paragraph, const UnitWidthCache& widths, float K,
                            float lineWidth, bool indent) {
    LineCounter sink;
    walk(paragraph, widths, K, lineWidth, indent, sink);
    return sink.count;
}

std::string LineBreaker::cut(std::string_view text, const UnitWidthCache& widths, float K, float maxWidth) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    std::string result;
    float W = 0;
    bool asciiRun = false;
    size_t i = 0;
    while (i < n) {
        unsigned char c = bytes[i];
        if (c >= 0x80) {
            size_t len = n - i < 3 ? n - i : 3;
            int index = len == 3 ? UnitWidthCache::measuredIndex(bytes + i, false) : -1;
            W += index >= 0 ? widths.measured(index) : K;
            if (W > maxWidth) break;
            if (asciiRun) result += ' ';
            result.append(text.data() + i, len);
            asciiRun = false;
            i += len;
            continue;
        }
        ++i;
        if (c == '\r' || c == '\n' || c == '\t' || c == ' ') continue;
        W += widths.ascii(c);
        if (W > maxWidth) break;
        if (!asciiRun) result += ' ';
        result += static_cast<char>(c);
        asciiRun = true;
    }
    return result;
}
