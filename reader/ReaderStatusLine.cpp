// The reading page's status line: page in the chapter, progress in the book, clock.
#include "reader/ReaderStatusLine.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/BookProtocol.h"
#include "engine2d/Label.h"
#include "storage/SQLProtocol.h"

namespace {
// Builds three labels in the page's bottom margin and keeps the clock among them current. init
// lays out the page and progress texts once, then calls showClock, which makes the clock label,
// sets the progress label to the left of it and schedules itself for the next minute. Labels are
// found again by the names below, so no pointers to them are kept.
const char* const kPage = "StatusLine@Page";
const char* const kProgress = "StatusLine@Progress";
const char* const kClock = "StatusLine@Clock";
const char* const kTick = "StatusLine@tick";
}   // namespace

std::string ReaderStatusLine::pageText(int page, int pages) {
    // The total is raised to the page if it is smaller: page 5 of 3 gives "5/5".
    return std::to_string(page) + "/" + std::to_string(std::max(pages, page));
}

std::string ReaderStatusLine::progressText(int section, int chapters, int page, int pages) {
    double percent = 0;
    if (chapters > 0) {
        // Section 5 of 10 at page 1 of 2 gives (4 + 0.5) / 10, "45.0%". Without a page count the
        // chapter counts as fully read, "50.0%".
        double part = pages > 0 ? std::clamp(double(page) / pages, 0.0, 1.0) : 1.0;
        percent = std::clamp((section - 1 + part) / chapters * 100, 0.0, 100.0);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    return text;
}

std::string ReaderStatusLine::clockText(std::time_t time) {
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", parts.tm_hour, parts.tm_min);
    return text;
}

ReaderStatusLine* ReaderStatusLine::create(const ChapterMetrics& m, int section, int chapters, int page, int pages) {
    ReaderStatusLine* line = new (std::nothrow) ReaderStatusLine();
    // The line goes to autorelease only once init succeeded; until then it is deleted here.
    if (line && line->init(m, section, chapters, page, pages)) {
        line->autorelease();
        return line;
    }
    delete line;
    return nullptr;
}

bool ReaderStatusLine::init(const ChapterMetrics& m, int section, int chapters, int page, int pages) {
    if (!Node::init()) return false;
    setName(kName);
    // addLabel reads m_ and y_, so both are set before the first label.
    m_ = m;
    y_ = m.bottomBarHeight + m.bottom / 2;
    gap_ = BookProtocol::FileUtils_BookOfTTF("阅", m.topFont, m.topSize);
    addLabel(pageText(page, pages), kPage, 0, m.left);
    addLabel(progressText(section, chapters, page, pages), kProgress, 1, 0);
    // Must come after the progress label, whose x of 0 is only replaced in here.
    showClock();
    return true;
}

e2d::Label* ReaderStatusLine::addLabel(const std::string& text, const char* name, float anchorX, float x) {
    e2d::Label* label = BookProtocol::FileUtils_BookOfTTF(text, m_.topFont, m_.topSize, m_.topColor);
    if (!label) return nullptr;
    label->setAnchorPoint(e2d::Vec2(anchorX, 0.5f));
    label->setPosition(x, y_);
    addChild(label, 0, name);
    return label;
}

void ReaderStatusLine::showClock() {
    std::time_t now = SQLProtocol::getClock();
    removeChildByName(kClock);
    float right = m_.visible.width - m_.right;
    e2d::Label* clock = addLabel(clockText(now), kClock, 1, right);
    if (e2d::Node* progress = getChildByName(kProgress))
        progress->setPosition(right - (clock ? clock->getContentSize().width : 0) - gap_, y_);
    // At the next full minute of the application's clock (which may run on the frame clock).
    scheduleOnce([this](float) { showClock(); }, float(60 - now % 60), kTick);
}

void ReaderStatusLine::recolour(const e2d::Color3B& colour) {
    // Kept for the clock labels that showClock builds later.
    m_.topColor = colour;
    for (const char* name : {kPage, kProgress, kClock})
        if (e2d::Node* label = getChildByName(name)) label->setColor(colour);
}
