// Settings shared by the pages of a reading session.
#include "reader/ReadingStyle.h"

#include <optional>
#include <tuple>

#include "engine2d/Director.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/AppProtocol.h"
#include "storage/SQLBack.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLStaff.h"
#include "storage/SettingsVersion.h"
#include "ui/AdjustPop.h"
#include "ui/Frames.h"

namespace {

struct Background {
    int ID = 0;
    std::string frame;
};

struct Cache {
    unsigned long settings = 0;   // the settings version the metrics and background were read at
    std::optional<ChapterMetrics> metrics;
    std::optional<Background> background;
    std::optional<std::pair<std::string, Script>> nameOf;   // bookID and script the name belongs to
    std::string name;
    std::optional<std::tuple<std::string, int, Script>> titleOf;
    std::string title;
};

// The cache, with what the settings decide dropped when a setting changed since it was read.
Cache& cache() {
    static Cache c;
    if (c.settings != SettingsVersion::current()) {
        c.metrics.reset();
        c.background.reset();
        c.settings = SettingsVersion::current();
    }
    return c;
}

// The page metrics of the director's visible size, the platform's status strip and the bottom
// bar's frame.
ChapterMetrics screenMetrics() {
    float bottomBar =
        AppProtocol::SpriteFrame_getContentSize_Width(e2d::SpriteFrameCache::getInstance(), DefaultFrames::kBarHeight);
    return ChapterPage::metrics(e2d::Director::getInstance()->getVisibleSize(), AppProtocol::statusBar_height(),
                                bottomBar);
}

}   // namespace

const ChapterMetrics& ReadingStyle::metrics() {
    Cache& c = cache();
    if (!c.metrics) c.metrics = screenMetrics();
    return *c.metrics;
}

void ReadingStyle::background(int& ID, std::string& frame) {
    Cache& c = cache();
    if (!c.background) {
        Background b;
        if (!SQLBack::get_back_back(b.ID, b.frame, SQLStaff::get_staff_backModel())) b = Background{};
        c.background = b;
    }
    ID = c.background->ID;
    frame = c.background->frame;
}

const std::string& ReadingStyle::bookName(const std::string& bookID) {
    Cache& c = cache();
    std::pair<std::string, Script> key{bookID, metrics().script};
    if (!c.nameOf || *c.nameOf != key) {
        c.name.clear();
        SQLBook::get_book_name(bookID, c.name);
        c.name = ChineseScript::convert(c.name, key.second);
        c.nameOf = key;
    }
    return c.name;
}

const std::string& ReadingStyle::chapterTitle(const std::string& bookID, int section) {
    Cache& c = cache();
    std::tuple<std::string, int, Script> key{bookID, section, metrics().script};
    if (!c.titleOf || *c.titleOf != key) {
        c.title.clear();
        SQLChapter::get_directory_title(bookID, section, c.title);
        c.title = ChineseScript::convert(c.title, std::get<2>(key));
        c.titleOf = key;
    }
    return c.title;
}

void ReadingStyle::forgetAll() {
    cache() = Cache{};
    AdjustPop::forgetBrightness();
}
