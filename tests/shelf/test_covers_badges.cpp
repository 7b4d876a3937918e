// Cover pictures (local file, default cover, a download that fails) and the store badge.
#include <fstream>

#include "CannedServer.h"
#include "ShelfFixture.h"
#include "platform/HostBridge.h"
#include "storage/Limits.h"
#include "store/LocalPop.h"
#include "ui/PicturePop.h"

namespace {

using CoverTest = ShelfFixture;

TEST_F(CoverTest, AnExistingFileIsShownWithoutARequest) {
    // A copy of a sheet texture stands in for a cover picture.
    std::string texture = e2d::FileUtils::getInstance()->fullPathForFilename("bookself/book_iphone.png");
    ASSERT_FALSE(texture.empty());
    std::filesystem::create_directories(package() + "bookcover");
    std::filesystem::copy_file(texture, package() + "bookcover/a.png");
    PicturePop* pop = PicturePop::create_picturePop_node("bookcover/a.png", "http://127.0.0.1:1/a.png", 120, 160);
    ASSERT_NE(pop, nullptr);
    auto shown = sprites(pop, "bookcover/a.png");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(sprites(pop, "store_010.png").empty());
    EXPECT_FLOAT_EQ(shown[0]->getBoundingBox().size.width, 120);
    EXPECT_FLOAT_EQ(shown[0]->getBoundingBox().size.height, 160);
    e2d::HttpClient* client = e2d::HttpClient::existingInstance();
    EXPECT_TRUE(client == nullptr || !client->hasPendingRequests());
}

TEST_F(CoverTest, AMissingFileShowsTheDefaultCoverAndAFailedDownloadKeepsIt) {
    // The host converts the address; here it hands it back as it is.
    HostBridge::registerMethod("ToUtf8", HostBridge::kStringToString, [](const std::string& a) { return a; });
    PicturePop* pop = PicturePop::create_picturePop_node("1/cover.png", "http://127.0.0.1:1/cover.png", 120, 160);
    ASSERT_NE(pop, nullptr);
    runScene(pop);
    EXPECT_EQ(sprites(pop, "store_010.png").size(), 1u);
    // The client is made by the first request, so the download was asked for; a refused
    // connection may already have failed during the frames above, so it need not be pending.
    e2d::HttpClient* client = e2d::HttpClient::existingInstance();
    ASSERT_NE(client, nullptr) << "no download was asked for";
    ASSERT_TRUE(client->waitForIdle(10));
    EXPECT_EQ(sprites(pop, "store_010.png").size(), 1u);
    EXPECT_FALSE(e2d::FileUtils::getInstance()->isFileExist(package() + "1/cover.png"));
    HostBridge::unregisterAll();
}

// What a cover download keeps: a picture within the limits that decodes, under the cover's own
// name; nothing for an answer that is no picture or too large, and nothing at all for a file
// name that would leave the package directory.
TEST_F(CoverTest, OnlyAPictureWithinTheLimitsIsKept) {
    HostBridge::registerMethod("ToUtf8", HostBridge::kStringToString, [](const std::string& a) { return a; });
    struct Case {
        const char* what;
        std::string file, answer;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"a picture", "bookcover/a.png", pngPicture(60, 80), true},
        {"an answer that is no picture", "bookcover/b.png", "<html>busy</html>", false},
        {"a picture wider than the limit", "bookcover/c.png", pngPicture(Limits::kCoverSide + 1, 1), false},
        // Beside the package directory, inside this test's own folder.
        {"a file name that climbs out", "bookcover/../../escaped.png", pngPicture(60, 80), false},
    };
    std::filesystem::create_directories(package() + "bookcover");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CannedServer server(c.answer);
        PicturePop* pop = PicturePop::create_picturePop_node(c.file, server.url() + "cover.png", 120, 160);
        ASSERT_NE(pop, nullptr);
        runScene(pop);
        ASSERT_TRUE(e2d::HttpClient::getInstance()->waitForIdle(10));
        const std::string path = package() + c.file;
        EXPECT_EQ(std::filesystem::exists(path), c.kept);
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
        EXPECT_EQ(sprites(pop, "store_010.png").size(), c.kept ? 0u : 1u);
        if (c.kept) {
            EXPECT_EQ(sprites(pop, c.file).size(), 1u);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "escaped.png"));
    HostBridge::unregisterAll();
}

// A cover file already there but beyond the limits is never decoded: the default cover shows.
TEST_F(CoverTest, ALocalPictureBeyondTheLimitsShowsTheDefaultCover) {
    std::filesystem::create_directories(package() + "bookcover");
    for (const auto& [file, picture] : {std::pair{"wide.png", pngPicture(Limits::kCoverSide + 1, 1)},
                                        std::pair{"tall.png", pngPicture(1, Limits::kCoverSide + 1)},
                                        std::pair{"fits.png", pngPicture(Limits::kCoverSide, 1)}}) {
        SCOPED_TRACE(file);
        std::ofstream(package() + "bookcover/" + file, std::ios::binary) << picture;
        PicturePop* pop = PicturePop::create_picturePop_node(std::string("bookcover/") + file, "", 120, 160);
        ASSERT_NE(pop, nullptr);
        bool fits = std::string(file) == "fits.png";
        EXPECT_EQ(sprites(pop, "store_010.png").size(), fits ? 0u : 1u);
        EXPECT_EQ(sprites(pop, file).size(), fits ? 1u : 0u);
    }
}

using BadgeTest = ShelfFixture;

TEST_F(BadgeTest, AStoreNameNotOnTheShelfShowsNothing) {
    LocalPop* pop = LocalPop::create_localPop_node("无名-佚名", 60, 30);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getChildrenCount(), 0u);
    EXPECT_FALSE(pop->isRefreshing());
}

TEST_F(BadgeTest, AnInstallingBookTurnsInstalledAtTheNextLookUp) {
    ASSERT_TRUE(SQLBook::insert_book_model("20260101100000", "论语", "孔子", "", "", "", "论语-孔子", "", "", "1", true,
                                           "20260101100000.zip", "", "1"));
    LocalPop* pop = LocalPop::create_localPop_node("论语-孔子", 60, 30);
    ASSERT_NE(pop, nullptr);
    runScene(pop);
    EXPECT_EQ(sprites(pop, "store_031.png").size(), 1u);
    EXPECT_EQ(sprites(pop, "store_029.png").size(), 1u);
    EXPECT_TRUE(pop->isRefreshing());
    frames(200);   // a look-up with nothing changed
    EXPECT_EQ(sprites(pop, "store_031.png").size(), 1u);
    ASSERT_TRUE(SQLBook::update_book_bookfinish("20260101100000", "论语", "", "20260101100000"));
    frames(200);
    EXPECT_TRUE(pop->isInstalledShown());
    EXPECT_EQ(sprites(pop, "store_030.png").size(), 1u);
    EXPECT_TRUE(sprites(pop, "store_031.png").empty());
    EXPECT_FALSE(pop->isRefreshing());
    // The badge fills the pop-up.
    auto back = sprites(pop, "store_029.png");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(back[0]->getBoundingBox().size.width, 60);
}

TEST_F(BadgeTest, AnInstalledBookShowsTheInstalledBadgeAtOnce) {
    addBook("7", "大学", "", "大学-曾子");
    LocalPop* pop = LocalPop::create_localPop_node("大学-曾子", 60, 30);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(sprites(pop, "store_030.png").size(), 1u);
    EXPECT_FALSE(pop->isRefreshing());
}

}   // namespace
