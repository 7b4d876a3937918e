// What the pages of a reading session share follows every stored setting without being told:
// a font step, the punctuation rule, day or night and the brightness reach the next page's
// metrics, background and overlay; nothing is read again while no setting changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ReaderApplication.h"
#include "engine2d/Director.h"
#include "engine2d/FileUtils.h"
#include "engine2d/GLView.h"
#include "engine2d/Ref.h"
#include "engine2d/SpriteFrameCache.h"
#include "reader/ReadingStyle.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLStaff.h"
#include "ui/AdjustPop.h"

namespace {

namespace fs = std::filesystem;

class ReadingStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = fs::temp_directory_path() / ("folivra_readingstyle_" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        auto* files = e2d::FileUtils::getInstance();
        files->setWritablePath(data_.string() + "/");
        files->setSearchPaths({std::string(FOLIVRA_BINARY_DIR) + "/assets"});
        ReaderApplication::runFilePhase();
        view_ = e2d::GLView::createHeadless(720, 1280);
        ASSERT_NE(view_, nullptr);
        e2d::Director::getInstance()->setOpenGLView(view_);
        ReaderApplication::init_Game_Resources();
        ReadingStyle::forgetAll();
    }
    void TearDown() override {
        e2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        e2d::Director::getInstance()->setOpenGLView(nullptr);
        e2d::AutoreleasePool::drain();   // no frame runs here, so nothing else releases the measuring sprites
        std::error_code ec;
        fs::remove_all(data_, ec);
    }

    fs::path data_;
    e2d::GLView* view_ = nullptr;
};

TEST_F(ReadingStyleTest, StoredSettingsReachTheNextPageWithoutBeingForgotten) {
    const float size = ReadingStyle::metrics().bodySize;
    const float again = ReadingStyle::metrics().bodySize;
    EXPECT_EQ(again, size);
    ASSERT_TRUE(SQLStaff::update_staff_fontmodelPlus());
    EXPECT_EQ(ReadingStyle::metrics().bodySize, size + 1);

    const bool rule = ReadingStyle::metrics().kinsoku;
    ASSERT_TRUE(SQLStaff::update_staff_kinsoku(!rule));
    EXPECT_EQ(ReadingStyle::metrics().kinsoku, !rule);

    int dayID = 0, nightID = 0;
    std::string dayFrame, nightFrame;
    ASSERT_TRUE(SQLStaff::update_staff_nightModel(false));
    ReadingStyle::background(dayID, dayFrame);
    ASSERT_TRUE(SQLStaff::update_staff_nightModel(true));
    ReadingStyle::background(nightID, nightFrame);
    EXPECT_NE(dayID, nightID) << "the night page shows the night background";

    ASSERT_TRUE(SQLStaff::update_staff_screenmodel(50));
    EXPECT_FLOAT_EQ(AdjustPop::brightness(), 50);
    ASSERT_TRUE(SQLStaff::update_staff_screenmodel(120));
    EXPECT_FLOAT_EQ(AdjustPop::brightness(), 120);
}

}   // namespace
