// The confirmation dialogs' layout, the deletion of the marked books, and the about screen's
// icon placement.
#include "ShelfFixture.h"
#include "platform/AppProtocol.h"
#include "shelf/BookAbout.h"
#include "shelf/ManagePop.h"
#include "shelf/QuitPop.h"
#include "ui/ScreenMetrics.h"

namespace {

using DialogTest = ShelfFixture;

// Layout lengths are read from sprite widths, even where a test uses the result as a height, as
// for the button row and the head. The frames must already be in the cache, which the fixture's
// SetUp sees to.
float frameWidth(const char* frame) {
    return AppProtocol::SpriteFrame_getContentSize_Width(e2d::SpriteFrameCache::getInstance(), frame);
}

// The screen box of the layer holding the sprite of `frame` (its parent).
e2d::Rect boxOf(e2d::Node* root, const std::string& frame) {
    // Measures the first match in draw order when a frame is shown more than once. A frame that
    // isn't shown gives a zero Rect instead of a null access.
    auto found = ShelfFixture::sprites(root, frame);
    if (found.empty() || !found[0]->getParent()) return e2d::Rect();
    e2d::Node* layer = found[0]->getParent();
    return layer->getWorldBoundingBox();
}

TEST_F(DialogTest, TheDialogSitsAtTheBottomButtonsFirstHeadOnTop) {
    QuitPop* pop = QuitPop::create_quitPop_node();
    ASSERT_NE(pop, nullptr);
    runScene(pop);
    float s = frameWidth("default_017.png"), head = frameWidth("quit_interval_004.png"),
          button = frameWidth("quit_interval_003.png");
    // The two buttons and the separator of width s share the screen's 720: with s = 2 each button
    // is 359 wide. A button height of 100 makes the body 120 high.
    float body = 1.2f * button, bw = (720 - s) * 0.5f;
    ASSERT_GT(s, 0);
    ASSERT_GT(button, 0);
    e2d::Rect title = boxOf(pop, "quit_007.png");     // title area, inside the head
    e2d::Rect message = boxOf(pop, "quit_008.png");   // body
    e2d::Rect separator = boxOf(pop, "default_005.png");
    EXPECT_FLOAT_EQ(message.origin.y, button);
    EXPECT_FLOAT_EQ(message.size.height, body);
    // Heights stack up from the bottom edge: button, body, a gap of s, head. For button 100 and s
    // 2 the title starts at 100 + 120 + 2 = 222.
    EXPECT_FLOAT_EQ(title.origin.y, button + body + s);
    EXPECT_FLOAT_EQ(title.size.height, head);
    EXPECT_FLOAT_EQ(title.size.width, frameWidth("quit_interval_001.png"));
    EXPECT_FLOAT_EQ(separator.origin.x, bw);
    EXPECT_FLOAT_EQ(separator.size.width, s);
    // Confirm on the left, cancel on the right, both button width wide at the bottom edge.
    e2d::Rect confirm = boxOf(pop, "quit_001.png"), cancel = boxOf(pop, "quit_002.png");
    EXPECT_FLOAT_EQ(confirm.origin.x, 0);
    EXPECT_FLOAT_EQ(cancel.origin.x, bw + s);
    EXPECT_FLOAT_EQ(confirm.origin.y, 0);
    EXPECT_FLOAT_EQ(cancel.size.width, bw);
    EXPECT_FLOAT_EQ(cancel.size.height, button);
    // The dim layer covers the whole screen first.
    auto* dim = dynamic_cast<e2d::LayerColor*>(pop->getChildren().front());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getContentSize(), e2d::Size(720, 1280));
    EXPECT_EQ(dim->getOpacity(), 150);
}

TEST_F(DialogTest, TheDeleteDialogHasACancellingAreaAboveIt) {
    ManagePop* pop = ManagePop::create_managePop_node();
    ASSERT_NE(pop, nullptr);
    float s = frameWidth("default_017.png"), head = frameWidth("quit_interval_004.png"),
          button = frameWidth("quit_interval_003.png");
    // Two gaps of s count here: button 100, head 80 and s 2 give 120 + 100 + 80 + 4 = 304, which
    // leaves 976 of the 1280 for the area above.
    float height = 1.2f * button + button + head + 2 * s;
    // The invisible area: the last element layer, from the dialog's top to the screen's.
    e2d::Node* above = nullptr;
    // There is no break, so later children overwrite earlier ones and the last child above y = 0
    // is kept. An element added after the area at a positive height would be picked instead.
    for (e2d::Node* child : pop->getChildren())
        if (child->getPositionY() > 0) above = child;
    ASSERT_NE(above, nullptr);
    EXPECT_FLOAT_EQ(above->getPositionY(), height);
    EXPECT_FLOAT_EQ(above->getContentSize().height, 1280 - height);
}

TEST_F(DialogTest, DeletingRemovesTheMarkedBooksWithTheirDirectoriesOnly) {
    addBook("1", "论语");
    addBook("2", "大学");
    addBook("3", "中庸");
    ASSERT_TRUE(SQLBook::update_book_bookdelete(std::string("1")));
    ASSERT_TRUE(SQLBook::update_book_bookdelete(std::string("3")));
    // The result counts the deleted books, here the two marked ones; book 2 lies between them and
    // must keep its row and its files.
    EXPECT_EQ(ManagePop::deleteMarkedBooks(), 2);
    e2d::VariantList shelf;
    ASSERT_TRUE(SQLBook::get_book_rectord(1, shelf));
    ASSERT_EQ(shelf.size(), 1u);
    EXPECT_EQ(shelf[0].asMap().at("bookID").asString(), "2");
    auto* files = e2d::FileUtils::getInstance();
    EXPECT_FALSE(files->isDirectoryExist(package() + "1"));
    EXPECT_FALSE(files->isDirectoryExist(package() + "3"));
    EXPECT_TRUE(files->isFileExist(package() + "2/init.txt"));
    EXPECT_TRUE(files->isFileExist(package() + "2/2.db"));
    EXPECT_EQ(ManagePop::deleteMarkedBooks(), 0);   // nothing marked any more
}

using AboutTest = ShelfFixture;

TEST_F(AboutTest, TheIconsTopEdgeLiesSevenEighthsOfItsHeightBelowTheHeadBar) {
    BookAbout* about = BookAbout::init_bookAbout_scene();
    ASSERT_NE(about, nullptr);
    ASSERT_GT(about->iconHeight(), 0);
    EXPECT_FLOAT_EQ(about->headY(), 1280 - frameWidth("default_011.png"));
    // iconY is the lower edge, so the height is added to reach the top. With headY 1200 and an
    // icon 80 high, the top lies at 1200 - 70 = 1130 and iconY at 1050.
    EXPECT_FLOAT_EQ(about->iconY() + about->iconHeight(), about->headY() - 0.875f * about->iconHeight());
    auto icon = sprites(about, "about_004.png");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_FLOAT_EQ(icon[0]->getParent()->getPositionY(), about->iconY());
}

}   // namespace
