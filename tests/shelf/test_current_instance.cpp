// A screen's current instance names it while it lives and nothing once it is gone: a pop-up
// or a late answer that asks for its host finds none instead of a destroyed screen.
#include "ShelfFixture.h"
#include "shelf/BookAbout.h"
#include "shelf/BookSelf.h"

namespace {

using CurrentInstanceTest = ShelfFixture;

TEST_F(CurrentInstanceTest, ALeftScreenIsNoLongerTheCurrentOneAndANewerOneStays) {
    auto* director = e2d::Director::getInstance();
    director->runWithScene(BookSelf::create_bookSelf_scene());
    frames(1);
    BookSelf* shelf = BookSelf::create_bookSelf_static();
    ASSERT_NE(shelf, nullptr);

    // A second shelf made while the first is shown is the current one from then on; the first
    // leaving does not take it away.
    director->replaceScene(BookSelf::create_bookSelf_scene());
    BookSelf* second = BookSelf::create_bookSelf_static();
    ASSERT_NE(second, shelf);
    frames(2);
    EXPECT_EQ(BookSelf::create_bookSelf_static(), second);

    director->replaceScene(BookAbout::create_bookAbout_scene());
    frames(2);
    EXPECT_EQ(BookSelf::create_bookSelf_static(), nullptr);
    EXPECT_NE(BookAbout::create_bookAbout_static(), nullptr);
}

}   // namespace
