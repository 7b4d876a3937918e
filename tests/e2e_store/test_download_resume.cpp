// A store download cut off after its shelf row was written (the program stopped before the
// package arrived) is fetched again at the next start; a resumed download that fails removes
// the row and toasts at once.
#include "tests/e2e_store/test_detail_support.h"

namespace {

using detail_e2e::StoreWorld;

TEST(DownloadResume, CutOffDownloadIsFetchedAgainAtStart) {
    StoreWorld world("resume");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 3u);
    const auto& book = books[2];
    const std::string bookID = "2026122293015";
    ASSERT_TRUE(world.insertCutOffDownload(bookID, book, world.url() + "shucheng/book/" + book.slug + ".zip"));

    ASSERT_EQ(world.run("wait 1\ndump d.json\nquit\n"), 0) << world.stderrText();

    auto rows = world.shelfRows(book.name + "-" + book.author);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["bookID"], bookID);
    EXPECT_EQ(rows[0]["storefinish"], "1");
    EXPECT_EQ(rows[0]["bookfinish"], "1");
    // Entered on the shelf: a reading record, the unpacked descriptor, no package left over.
    auto records = world.records(bookID);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["name"], book.name);
    EXPECT_TRUE(std::filesystem::exists(world.package() / bookID / "init.txt"));
    EXPECT_FALSE(std::filesystem::exists(world.package() / (bookID + ".zip")));
    EXPECT_TRUE(world.dump("d.json").toasts().empty());
}

TEST(DownloadResume, FailuresRemoveTheRowAndToast) {
    StoreWorld world("resume_fail");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 4u);
    // A closed port (the server is asked for a free one, then it is gone) and a package the
    // catalogue does not have (404).
    std::string closed;
    {
        support::StoreServer gone;
        closed = gone.url();
    }
    ASSERT_FALSE(closed.empty());
    const std::string refusedID = "2026122293016", missingID = "2026122293017";
    ASSERT_TRUE(world.insertCutOffDownload(refusedID, books[2], closed + "shucheng/book/" + books[2].slug + ".zip"));
    ASSERT_TRUE(world.insertCutOffDownload(missingID, books[3], world.url() + "shucheng/book/no-such-book.zip"));

    ASSERT_EQ(world.run("wait 0.5\ndump d.json\nquit\n"), 0) << world.stderrText();

    for (const std::string& id : {refusedID, missingID}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(support::query(world.db(), "SELECT * FROM susbook WHERE bookID = '" + id + "'").empty());
        EXPECT_TRUE(world.records(id).empty());
        EXPECT_FALSE(std::filesystem::exists(world.package() / (id + ".zip")));
    }
    auto toasts = world.dump("d.json").toasts();
    ASSERT_FALSE(toasts.empty());
    for (const auto& t : toasts) EXPECT_EQ(t, "下载失败，请刷新后重试");
}

TEST(DownloadResume, PackageThatIsNoZipRemovesRowDirectoryAndFile) {
    StoreWorld world("resume_bad");
    ASSERT_TRUE(world.serverUp());
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 3u);
    const std::string bookID = "2026122293018";
    // A cover picture is a successful, non-empty answer that is not a book package.
    ASSERT_TRUE(world.insertCutOffDownload(bookID, books[2], world.url() + "shucheng/cover/" + books[2].slug + ".png"));

    ASSERT_EQ(world.run("wait 0.5\ndump d.json\nquit\n"), 0) << world.stderrText();

    EXPECT_TRUE(support::query(world.db(), "SELECT * FROM susbook WHERE bookID = '" + bookID + "'").empty());
    EXPECT_TRUE(world.records(bookID).empty());
    EXPECT_FALSE(std::filesystem::exists(world.package() / bookID));
    EXPECT_FALSE(std::filesystem::exists(world.package() / (bookID + ".zip")));
    EXPECT_EQ(world.dump("d.json").toasts(), std::vector<std::string>{"解压缩失败，请重新下载"});
}

// A package answer beyond the download limit (declaring 10 GB, or zeros without a declared
// length) is refused while it streams: the row goes, the user is told, nothing is left on
// disk, and the next start has nothing to fetch again.
TEST(DownloadResume, PackagesBeyondTheLimitAreRefused) {
    using Packages = detail_e2e::PackageProxy::Packages;
    for (Packages mode : {Packages::Huge, Packages::Endless}) {
        SCOPED_TRACE(mode == Packages::Huge ? "declares 10 GB" : "no declared length");
        StoreWorld world("resume_huge");
        ASSERT_TRUE(world.serverUp());
        auto books = detail_e2e::recommended();
        ASSERT_GE(books.size(), 3u);
        const std::string bookID = "2026122293019";
        ASSERT_TRUE(
            world.insertCutOffDownload(bookID, books[2], world.url() + "shucheng/book/" + books[2].slug + ".zip"));
        world.proxy().packages(mode);
        ASSERT_EQ(world.run("wait 1.5\ndump d.json\nquit\n"), 0) << world.stderrText();
        EXPECT_TRUE(support::query(world.db(), "SELECT * FROM susbook WHERE bookID = '" + bookID + "'").empty());
        EXPECT_EQ(world.dump("d.json").toasts(), std::vector<std::string>{"下载失败，请刷新后重试"});
        for (const char* left : {".zip", ".zip.part"})
            EXPECT_FALSE(std::filesystem::exists(world.package() / (bookID + left))) << left;
        EXPECT_FALSE(std::filesystem::exists(world.package() / bookID));
    }
}

}   // namespace
