// TextFit: a one-line text cut to a width for a label (a file name, a folder path): whole
// characters are kept from the start (or, for a path, from the end) and "…" marks where the
// rest was; a text that fits is kept as it is. Widths are the labels' own measurement.
#pragma once
#include <string>

class TextFit {
public:
    enum class Keep { Start, End };
    static std::string fit(const std::string& text, const std::string& font, float size, float width,
                           Keep keep = Keep::Start);
};
