// ReaderStatusLine: where the reader is, under the page's text. In the bottom margin, between
// the bottom bar and the text area (which it leaves as it is): the page within the chapter
// ("3/12") at the left margin, the book's progress ("45.0%": the chapters before this one and
// the part of this one read up to the end of the page shown) and the clock ("10:30") ending at
// the right margin. All three in the top line's font, size and colour, centred on the middle of
// the margin. The clock follows the application clock (SQLProtocol::getClock) and turns over
// at each full minute; the rest is drawn anew with every page.
//
// Node "BookChapter@StatusLine" with the labels "StatusLine@Page", "StatusLine@Progress" and
// "StatusLine@Clock".
#pragma once
#include <ctime>
#include <string>

#include "engine/ChapterPage.h"
#include "engine2d/Node.h"

namespace e2d {
class Label;
}

class ReaderStatusLine : public e2d::Node {
public:
    static constexpr const char* kName = "BookChapter@StatusLine";

    // The line for page `page` of `pages` in chapter `section` of `chapters`, laid out in `m`.
    static ReaderStatusLine* create(const ChapterMetrics& m, int section, int chapters, int page, int pages);
    void recolour(const e2d::Color3B& colour);   // day/night or background changed

    static std::string pageText(int page, int pages);                                  // "3/12"
    static std::string progressText(int section, int chapters, int page, int pages);   // "45.0%"
    static std::string clockText(std::time_t time);                                    // local "HH:MM"

private:
    bool init(const ChapterMetrics& m, int section, int chapters, int page, int pages);
    e2d::Label* addLabel(const std::string& text, const char* name, float anchorX, float x);
    void showClock();   // the clock's text now, and the next turn at the following minute

    ChapterMetrics m_;
    float y_ = 0, gap_ = 0;
};
