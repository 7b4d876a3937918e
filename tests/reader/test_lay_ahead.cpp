// The chapter across an edge of the page's chapter is read and laid out in the two frames after
// the page is shown, not during the turn; a turn that comes first does it itself and lands where it
// would have; a page that is leaving lays nothing out. The program starts headless as it
// does for a user, with a book of three chapters of several pages that the test installs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ReaderApplication.h"
#include "engine/BookProtocol.h"
#include "engine/ChapterPage.h"
#include "engine2d/Director.h"
#include "engine2d/FileUtils.h"
#include "engine2d/GLView.h"
#include "reader/BookChapter.h"
#include "reader/ReadingStyle.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLFlip.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLRecord.h"
#include "tools/common/BookPackage.h"

namespace {

namespace fs = std::filesystem;
const char* const kBook = "layahead";
constexpr float kFrame = 1.0f / 60;

e2d::Director* director() { return e2d::Director::getInstance(); }
void frame() { director()->mainLoop(kFrame, true); }

// A chapter of several pages: paragraphs of characters of one to four bytes.
std::string chapterText(int chapter) {
    std::string text;
    for (int p = 0; p < 60; ++p) {
        text += "第" + std::to_string(chapter) + "章第" + std::to_string(p) + "段：";
        for (int k = 0; k < 6; ++k) text += "天地玄黄，宇宙洪荒。Café 𠀀𠀁 ";
        text += "\n";
    }
    return text;
}

class LayAhead : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = fs::temp_directory_path() / ("folivra_layahead_" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        auto* files = e2d::FileUtils::getInstance();
        files->setWritablePath(data_.string() + "/");
        files->setSearchPaths({std::string(FOLIVRA_BINARY_DIR) + "/assets"});
        app_ = new ReaderApplication();
        app_->initGLContextAttrs();
        e2d::GLView* view = e2d::GLView::createHeadless(720, 1280);
        ASSERT_NE(view, nullptr);
        director()->setOpenGLView(view);
        view->setDesignResolutionSize(720, 1280, e2d::ResolutionPolicy::SHOW_ALL);
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        frame();
        ASSERT_TRUE(SQLFlip::update_flip_model(4));   // turns without a transition

        tools::BookPackageContent book{"三章", "", {}};
        for (int c = 1; c <= 3; ++c) book.chapters.push_back({"第" + std::to_string(c) + "章", chapterText(c)});
        const std::string bookname = std::string(kBook) + ".zip";
        ASSERT_TRUE(tools::writeBookPackage(SQLProtocol::FileUtils_CreateOfDirectory() + bookname, book));
        const std::string now = SQLProtocol::getCurrentTime();
        ASSERT_TRUE(SQLBook::insert_book_model(kBook, "三章", "测试", "", "", "", "三章-测试", "", "", now, true,
                                               bookname, "", now));
        ASSERT_TRUE(SQLBook::update_book_storefinish(kBook));
        ASSERT_TRUE(BookProtocol::FileUtils_BookOfZipToJson(kBook, bookname));
        ASSERT_TRUE(SQLRecord::update_record_read(kBook, now));
    }
    static void TearDownTestSuite() {
        director()->purgeScenes();
        director()->setOpenGLView(nullptr);
        delete app_;
        fs::remove_all(data_);
    }

    // A first opening at a page of the section (laid out first by an opening at its page 1).
    static BookChapter* openAt(int section, int page) {
        int paragraph = 0, couple = 0;
        if (!ChapterPage::isLaidOut(kBook, section, ReadingStyle::metrics())) {
            SQLRecord::update_record_model(kBook, section, 1, 0, 0);
            director()->replaceScene(BookChapter::create_bookchapter_scene(kBook));
            frame();
        }
        SQLChapter::get_chapter_chapterID(kBook, section, page, paragraph, couple);
        SQLRecord::update_record_model(kBook, section, page, paragraph, couple);
        director()->replaceScene(BookChapter::create_bookchapter_scene(kBook));
        frame();
        return BookChapter::create_bookchapter_static();
    }
    static int pages(int section) {
        int count = 0;
        SQLChapter::get_chapter_page(kBook, section, count);
        return count;
    }
    static bool laidOut(int section) { return ChapterPage::isLaidOut(kBook, section, ReadingStyle::metrics()); }

    static fs::path data_;
    static ReaderApplication* app_;
};

fs::path LayAhead::data_;
ReaderApplication* LayAhead::app_ = nullptr;

TEST_F(LayAhead, TheNeighbourIsLaidOutAfterTheTurnAndTheNextTurnLandsOnIt) {
    struct Case {
        const char* what;
        bool forward;   // onto chapter 1's last page, then into chapter 2; or from chapter 3 back
        bool idle;      // frames between the two turns
    };
    const Case cases[] = {{"forward, with frames between", true, true},
                          {"forward, the second turn at once", true, false},
                          {"backward, with frames between", false, true},
                          {"backward, the second turn at once", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int section = c.forward ? 1 : 3;
        ASSERT_TRUE(openAt(section, 1));
        const int count = pages(section);
        ASSERT_GE(count, 3);
        BookChapter* page = openAt(section, c.forward ? count - 1 : 2);
        ASSERT_TRUE(page);
        SQLChapter::delete_chapter_table(kBook, 2);   // false when it was never laid out
        ASSERT_FALSE(laidOut(2));

        if (c.forward) page->jumpToPlus();
        else page->jumpToReduction();
        frame();
        page = BookChapter::create_bookchapter_static();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->section(), section);
        EXPECT_EQ(page->page(), c.forward ? count : 1);
        EXPECT_TRUE(c.forward ? page->hasNext() : page->hasPrevious());
        EXPECT_FALSE(laidOut(2)) << "the turn's frame laid the neighbour out";
        if (c.idle) {
            frame();   // its text
            frame();   // its layout
            EXPECT_TRUE(laidOut(2)) << "the frames after the turn did not lay the neighbour out";
        }

        if (c.forward) page->jumpToPlus();
        else page->jumpToReduction();
        EXPECT_TRUE(laidOut(2));
        frame();
        page = BookChapter::create_bookchapter_static();
        ASSERT_TRUE(page);
        const int expectedPage = c.forward ? 1 : pages(2);
        EXPECT_EQ(page->section(), 2);
        EXPECT_EQ(page->page(), expectedPage);
        int readSection = 0, readPage = 0, paragraph = -1, couple = -1, startParagraph = -2, startCouple = -2;
        ASSERT_TRUE(SQLRecord::get_record_model(kBook, readSection, readPage, paragraph, couple));
        ASSERT_TRUE(SQLChapter::get_chapter_chapterID(kBook, 2, expectedPage, startParagraph, startCouple));
        EXPECT_EQ(readSection, 2);
        EXPECT_EQ(readPage, expectedPage);
        EXPECT_EQ(paragraph, startParagraph);
        EXPECT_EQ(couple, startCouple);
        if (c.forward) EXPECT_EQ(paragraph + couple, 0) << "chapter 2 begins at its first line";
        else EXPECT_GT(paragraph, 0) << "the last page of chapter 2 begins inside it";
    }
}

TEST_F(LayAhead, APageThatIsLeavingLaysNothingOut) {
    ASSERT_TRUE(openAt(1, 1));
    const int count = pages(1);
    BookChapter* page = openAt(1, count);   // the last page: chapter 2 is its neighbour
    ASSERT_TRUE(page);
    SQLChapter::delete_chapter_table(kBook, 2);
    ASSERT_FALSE(laidOut(2));
    page = openAt(1, count);
    ASSERT_TRUE(page);
    page->jumpToBookSelf();
    frame();
    frame();
    EXPECT_FALSE(laidOut(2));
}

}   // namespace
