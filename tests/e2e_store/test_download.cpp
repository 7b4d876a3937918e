// Downloads started on the detail screen: they finish after the detail was left, a refused
// package toasts and removes the shelf row (so the next visit offers the download again), and a
// download resumed at start-up shows the downloading state until the book is ready.
#include "tests/e2e_store/test_detail_support.h"

namespace {

using detail_e2e::actionState;
using detail_e2e::PackageProxy;
using detail_e2e::StoreWorld;

std::string actionButton(const support::Dump& d) {
    auto button = d.byFrame("store_016.png");
    if (button.empty()) return "";
    auto [x, y] = support::Dump::centre(*button[0]);
    return StoreWorld::num(x) + " " + StoreWorld::num(y);
}

// The store-state badges of the list row of `name`: "installing", "installed" or "".
std::string badge(const support::Dump& d, const std::string& name) {
    for (auto* cell : d.byName("SearchPop@LayerColor")) {
        bool mine = false;
        std::string state;
        StoreWorld::walk(*cell, [&](const rapidjson::Value& n) {
            mine = mine || support::Dump::str(n, "text") == name;
            if (support::Dump::str(n, "frame") == "store_031.png") state = "installing";
            if (support::Dump::str(n, "frame") == "store_030.png") state = "installed";
        });
        if (mine) return state;
    }
    return "";
}

TEST(Download, FinishesAfterTheDetailWasLeft) {
    StoreWorld world("download_left");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 3u);
    const auto& book = books[2];
    std::string toDetail = world.toDetail(books, 2);
    ASSERT_FALSE(toDetail.empty()) << world.stderrText();
    ASSERT_EQ(world.run(toDetail + "dump open.json\nquit\n"), 0) << world.stderrText();
    std::string button = actionButton(world.dump("open.json"));
    ASSERT_FALSE(button.empty());

    // The package is held back 1.5 s: the list is back on screen long before it arrives.
    world.proxy().packages(PackageProxy::Packages::Delay, 1.5);
    ASSERT_EQ(world.run(toDetail + "tap " + button +
                        "\nwait 0.2\nkey back\nwait 0.5\ndump list.json\nwait 3.5\n"
                        "dump later.json\nquit\n"),
              0)
        << world.stderrText();
    support::Dump list = world.dump("list.json");
    EXPECT_TRUE(list.byName("DetailPop@LayerColor").empty());   // the detail is gone
    EXPECT_EQ(badge(list, book.name), "installing");
    EXPECT_EQ(badge(world.dump("later.json"), book.name), "installed");

    ASSERT_EQ(world.run("wait 0.3\ndump shelf.json\nquit\n"), 0) << world.stderrText();
    auto shelf = world.dump("shelf.json").texts();
    EXPECT_NE(std::find(shelf.begin(), shelf.end(), book.name), shelf.end());   // listed on the shelf

    auto rows = world.shelfRows(book.storename());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["storefinish"], "1");
    EXPECT_EQ(rows[0]["bookfinish"], "1");
    EXPECT_EQ(world.records(rows[0]["bookID"]).size(), 1u);
}

TEST(Download, RefusedPackageToastsRemovesTheRowAndOffersTheDownloadAgain) {
    StoreWorld world("download_refused");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 4u);
    const auto& book = books[3];
    std::string toDetail = world.toDetail(books, 3);
    ASSERT_FALSE(toDetail.empty()) << world.stderrText();
    ASSERT_EQ(world.run(toDetail + "dump open.json\nquit\n"), 0) << world.stderrText();
    std::string button = actionButton(world.dump("open.json"));
    ASSERT_FALSE(button.empty());

    world.proxy().packages(PackageProxy::Packages::Refuse);
    ASSERT_EQ(world.run(toDetail + "tap " + button + "\nwait 0.5\ndump failed.json\nquit\n"), 0) << world.stderrText();
    support::Dump failed = world.dump("failed.json");
    EXPECT_EQ(failed.toasts(), std::vector<std::string>{"下载失败，请刷新后重试"});
    EXPECT_EQ(actionState(failed), "downloading");   // until the user leaves
    EXPECT_TRUE(world.shelfRows(book.storename()).empty());
    EXPECT_TRUE(support::query(world.db(), "SELECT * FROM susrecord WHERE name = '" + book.name + "'").empty());
    for (auto& entry : std::filesystem::directory_iterator(world.package()))   // no book package left
        if (entry.path().filename() != "typeface.zip") {
            EXPECT_NE(entry.path().extension(), ".zip") << entry.path();
        }

    ASSERT_EQ(world.run(toDetail + "dump again.json\nquit\n"), 0) << world.stderrText();
    EXPECT_EQ(actionState(world.dump("again.json")), "download");
}

TEST(Download, ResumedAtStartShowsDownloadingUntilReady) {
    StoreWorld world("download_resumed");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 5u);
    const auto& book = books[4];
    std::string toDetail = world.toDetail(books, 4);
    ASSERT_FALSE(toDetail.empty()) << world.stderrText();

    // Left by a run that stopped after writing the row; the next start fetches the package,
    // which the proxy holds back until the detail is open.
    const std::string bookID = "2026122293020";
    ASSERT_TRUE(world.insertCutOffDownload(bookID, book, world.url() + "shucheng/book/" + book.slug + ".zip"));
    world.proxy().packages(PackageProxy::Packages::Delay, 4);
    ASSERT_EQ(world.run(toDetail + "dump open.json\nwait 4.5\ndump ready.json\nquit\n"), 0) << world.stderrText();
    EXPECT_EQ(actionState(world.dump("open.json")), "downloading");
    EXPECT_EQ(actionState(world.dump("ready.json")), "read");
    auto rows = world.shelfRows(book.storename());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["bookID"], bookID);
    EXPECT_EQ(rows[0]["bookfinish"], "1");
}

}   // namespace
