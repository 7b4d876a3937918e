// The typeface screen through the headless program: downloading from the reference store
// server, installing, choosing (and the reading page laid out again for it), failing
// downloads, resuming a cut-off download at start, touches that change nothing, the refresh
// keeping the scroll position, and the rows' layout at the three screen classes.
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "TypefaceRun.h"
#include "tests/support/HttpProxy.h"

namespace fs = std::filesystem;
using tf::Data;

namespace {

const char* const kMing = "文鼎明体";          // ID 2, uming.zip -> uming.ttc
const char* const kKai = "文鼎楷体";           // ID 3, ukai.zip -> ukai.ttc
const char* const kZenhei = "文泉驿正黑";      // ID 4, zenhei.zip -> wqy-zenhei.ttc
const char* const kDefault = "文泉驿微米黑";   // ID 1, in use from the first start
const char* const kDownloadFailed = "下载失败，请刷新后重试";
const char* const kUnpackFailed = "解压缩失败，请重新下载";

std::string tap(float x, float y) {
    char line[64];
    std::snprintf(line, sizeof line, "tap %.1f %.1f\n", x, y);
    return line;
}
std::string tapRow(const tf::ShownRow* row) { return row ? tap(row->cx(), row->cy()) : ""; }

std::string stateOf(const support::Dump& dump, const std::string& name) {
    auto rows = tf::shownRows(dump);
    const tf::ShownRow* row = tf::rowNamed(rows, name);
    return row ? row->state : "(no row)";
}

bool hasToast(const support::Dump& dump, const std::string& text) {
    for (const std::string& t : dump.toasts())
        if (t == text) return true;
    return false;
}

// The store server behind a proxy that sends every answer slowly: ten pieces over `spread`.
class SlowStore {
public:
    explicit SlowStore(std::chrono::milliseconds spread)
        : proxy_(server_.url(), [this, spread](const support::HttpRequest& request) {
              return std::optional<support::HttpAnswer>(proxy_.forwardSlowly(request, spread, true));
          }) {}
    std::string url() const { return server_.url().empty() ? "" : proxy_.url(); }

private:
    support::StoreServer server_;
    support::HttpProxy proxy_;
};

// The rows of the table as a fresh start shows them (the route's last screen).
std::vector<tf::ShownRow> firstRows(const Data& d, const std::string& route) {
    d.run(route + "dump rows.json\n");
    return tf::shownRows(support::Dump(d.file("rows.json")));
}

}   // namespace

TEST(Typefaces, DownloadInstallChooseAndReadInIt) {
    SlowStore server(std::chrono::milliseconds(1000));   // the downloading state lasts a second
    ASSERT_FALSE(server.url().empty());
    Data d("choose", server.url());
    const tf::Route& route = tf::routeFor(d.size);
    ASSERT_TRUE(route.ok()) << route.why;
    auto rows = firstRows(d, route.script);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_NE(tf::rowNamed(rows, kMing), nullptr);

    // The book was opened on the way with the first typeface: its page breaks are cached for it.
    auto record = support::query(d.db(), "SELECT bookID, readsection FROM susrecord WHERE read = 1");
    ASSERT_EQ(record.size(), 1u);
    const std::string bookID = record[0]["bookID"], section = record[0]["readsection"];
    const fs::path bookDb = support::packageDir(d.data()) / bookID / (bookID + ".db");
    EXPECT_FALSE(support::query(bookDb, "SELECT * FROM sussection WHERE typemodel = 1").empty());

    ASSERT_EQ(d.run(route.script + tapRow(tf::rowNamed(rows, kMing)) + "wait 0.1\ndump downloading.json\n" +
                    "wait 6\ndump installed.json\n" + tapRow(tf::rowNamed(rows, kMing)) +
                    "wait 0.1\ndump chosen.json\nkey back\nwait 1\ndump page.json\nshot page.png\n"),
              0)
        << support::readFile(d.file("stderr.txt"));

    EXPECT_EQ(stateOf(support::Dump(d.file("downloading.json")), kMing), "type_007.png");
    EXPECT_EQ(stateOf(support::Dump(d.file("installed.json")), kMing), "type_002.png");
    support::Dump chosen(d.file("chosen.json"));
    EXPECT_EQ(stateOf(chosen, kMing), "type_003.png");
    EXPECT_EQ(stateOf(chosen, kDefault), "type_002.png");
    EXPECT_EQ(d.flags(2), "1/1/1");
    EXPECT_EQ(d.flags(1), "1/1/0");
    EXPECT_TRUE(fs::exists(d.typefaceDir() / "uming.ttc"));
    EXPECT_FALSE(fs::exists(d.typefaceDir() / "uming.zip"));   // the package is deleted once unpacked

    // Back on the reading page: the text is set in the new typeface and the section's page
    // breaks were computed again for its ID.
    support::Dump page(d.file("page.json"));
    auto inMing = page.find([](const rapidjson::Value& n) {
        std::string font = support::Dump::str(n, "font");
        return font.size() >= 18 && font.ends_with("typeface/uming.ttc");
    });
    EXPECT_GE(inMing.size(), 5u) << "reading page lines in the chosen typeface";
    EXPECT_FALSE(
        support::query(bookDb, "SELECT * FROM sussection WHERE sectionID = " + section + " AND typemodel = 2").empty());
}

// A slow download: the row shows a rising percentage, then the installed state in the same
// moment the download ends, not at the table's next refresh.
TEST(Typefaces, ADownloadingRowShowsItsPercentageThenTheInstalledStateAtOnce) {
    SlowStore server(std::chrono::milliseconds(2000));
    ASSERT_FALSE(server.url().empty());
    Data d("progress", server.url());
    const tf::Route& route = tf::routeFor(d.size);
    ASSERT_TRUE(route.ok()) << route.why;
    auto rows = firstRows(d, route.script);
    ASSERT_NE(tf::rowNamed(rows, kMing), nullptr);
    constexpr int kDumps = 35;
    std::string script = route.script + tapRow(tf::rowNamed(rows, kMing));
    for (int i = 0; i < kDumps; ++i) script += "wait 0.1\ndump at" + std::to_string(i) + ".json\n";
    ASSERT_EQ(d.run(script), 0) << support::readFile(d.file("stderr.txt"));

    std::vector<int> percents;
    bool installed = false;
    for (int i = 0; i < kDumps; ++i) {
        support::Dump at(d.file("at" + std::to_string(i) + ".json"));
        std::string state = stateOf(at, kMing);
        auto percent = at.byName("ProgressMark@Percent");
        auto bar = at.byName("ProgressMark@Bar");
        if (installed || state == "type_002.png") {
            installed = true;
            EXPECT_EQ(state, "type_002.png") << "moment " << i;
            continue;
        }
        EXPECT_EQ(state, "type_007.png") << "moment " << i;
        EXPECT_TRUE(!percent.empty() || !bar.empty()) << "moment " << i << ": downloading without progress";
        if (percent.empty()) continue;
        std::string text = support::Dump::str(*percent[0], "text");
        ASSERT_EQ(text.back(), '%') << text;
        int p = std::stoi(text);
        if (!percents.empty()) EXPECT_GE(p, percents.back()) << "never falls back";
        percents.push_back(p);
    }
    EXPECT_TRUE(installed);
    EXPECT_GE(std::set<int>(percents.begin(), percents.end()).size(), 4u) << "the percentage rises";
    EXPECT_EQ(d.flags(2), "1/1/0");
}

TEST(Typefaces, FailingDownloadToastsAndResetsTheRow) {
    support::StoreServer server;
    ASSERT_FALSE(server.url().empty());
    const std::string closed = tf::closedPortUrl();
    ASSERT_FALSE(closed.empty());
    struct Case {
        const char* what;
        std::string link;
        std::string typeface;
        const char* toast;
    };
    const Case cases[] = {
        {"nothing listens", closed + "shucheng/typeface/zenhei.zip", "zenhei.zip", kDownloadFailed},
        {"no such package (404)", server.url() + "shucheng/typeface/missing.zip", "zenhei.zip", kDownloadFailed},
        // The package arrives but cannot be stored (its folder does not exist), so it is not unpacked.
        {"package not stored", server.url() + "shucheng/typeface/zenhei.zip", "nofolder/zenhei.zip", kUnpackFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data d("fail", server.url());
        ASSERT_TRUE(
            d.sql("UPDATE sustypeface SET typelink = '" + c.link + "', typeface = '" + c.typeface + "' WHERE ID = 4"));
        const tf::Route& route = tf::routeFor(d.size);
        ASSERT_TRUE(route.ok()) << route.why;
        auto rows = firstRows(d, route.script);
        ASSERT_NE(tf::rowNamed(rows, kZenhei), nullptr);
        ASSERT_EQ(d.run(route.script + tapRow(tf::rowNamed(rows, kZenhei)) + "wait 1\ndump toast.json\n" +
                        "wait 3\ndump after.json\n"),
                  0);
        EXPECT_TRUE(hasToast(support::Dump(d.file("toast.json")), c.toast));
        EXPECT_EQ(stateOf(support::Dump(d.file("after.json")), kZenhei), "type_006.png");
        EXPECT_EQ(d.flags(4), "0/0/0");
        EXPECT_EQ(d.flags(1), "1/1/1");   // the typeface in use stays chosen
        EXPECT_FALSE(fs::exists(d.typefaceDir() / "zenhei.zip"));
        EXPECT_FALSE(fs::exists(d.typefaceDir() / "wqy-zenhei.ttc"));
    }
}

// The shipped links name the build's store; with the store at another address
// (FOLIVRA_STORE_URL) they are fetched from there. When that store is down, downloads of two
// rows fail with one toast on the screen.
TEST(Typefaces, ShippedLinksFollowTheStoreAddress) {
    support::StoreServer server;
    ASSERT_FALSE(server.url().empty());
    Data d("moved", "");
    auto shipped = support::query(d.db(), "SELECT typelink FROM sustypeface WHERE ID = 2");
    ASSERT_EQ(shipped.size(), 1u);
    ASSERT_FALSE(shipped[0]["typelink"].starts_with(server.url())) << "the column keeps the build's address";
    const tf::Route& route = tf::routeFor(d.size);
    ASSERT_TRUE(route.ok()) << route.why;
    auto rows = firstRows(d, route.script);
    ASSERT_EQ(rows.size(), 4u);

    d.storeUrl = server.url();
    ASSERT_EQ(d.run(route.script + tapRow(tf::rowNamed(rows, kMing)) + "wait 4\ndump moved.json\n"), 0)
        << support::readFile(d.file("stderr.txt"));
    EXPECT_EQ(stateOf(support::Dump(d.file("moved.json")), kMing), "type_002.png");
    EXPECT_EQ(d.flags(2), "1/1/0");
    EXPECT_TRUE(fs::exists(d.typefaceDir() / "uming.ttc"));

    d.storeUrl = tf::closedPortUrl();
    ASSERT_EQ(d.run(route.script + tapRow(tf::rowNamed(rows, kKai)) + tapRow(tf::rowNamed(rows, kZenhei)) +
                    "wait 1\ndump down.json\n"),
              0);
    EXPECT_EQ(support::Dump(d.file("down.json")).toasts(), std::vector<std::string>{kDownloadFailed});
    EXPECT_EQ(d.flags(3), "0/0/0");
    EXPECT_EQ(d.flags(4), "0/0/0");
}

TEST(Typefaces, CutOffDownloadsAreResumedAtStart) {
    support::StoreServer server;
    ASSERT_FALSE(server.url().empty());
    Data d("resume", server.url());
    // Row 3 was cut off mid-download; row 4's resumed fetch fails and puts it back.
    ASSERT_TRUE(d.sql("UPDATE sustypeface SET downfinish = 1 WHERE ID IN (3, 4)"));
    ASSERT_TRUE(d.sql("UPDATE sustypeface SET typelink = '" + tf::closedPortUrl() + "x.zip' WHERE ID = 4"));
    ASSERT_EQ(d.run("wait 4\n"), 0);
    EXPECT_EQ(d.flags(3), "1/1/0");
    EXPECT_TRUE(fs::exists(d.typefaceDir() / "ukai.ttc"));
    EXPECT_FALSE(fs::exists(d.typefaceDir() / "ukai.zip"));
    EXPECT_EQ(d.flags(4), "0/0/0");
    EXPECT_EQ(d.flags(2), "0/0/0");   // never requested: not fetched
    EXPECT_FALSE(fs::exists(d.typefaceDir() / "uming.ttc"));
}

TEST(Typefaces, TouchingADownloadingRowOrTheRowInUseChangesNothing) {
    tf::SilentServer silent;   // accepts and never answers: the download stays in flight
    ASSERT_FALSE(silent.url().empty());
    Data d("touch", silent.url());
    const tf::Route& route = tf::routeFor(d.size);
    ASSERT_TRUE(route.ok()) << route.why;
    auto rows = firstRows(d, route.script);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(d.run(route.script + tapRow(tf::rowNamed(rows, kKai)) + "wait 0.2\ndump a.json\n" +
                    tapRow(tf::rowNamed(rows, kKai)) + "wait 0.2\n" + tapRow(tf::rowNamed(rows, kDefault)) +
                    "wait 3.2\ndump b.json\n"),
              0);
    support::Dump a(d.file("a.json")), b(d.file("b.json"));
    EXPECT_EQ(stateOf(a, kKai), "type_007.png");
    for (const support::Dump* dump : {&a, &b}) {
        EXPECT_EQ(stateOf(*dump, kKai), "type_007.png");
        EXPECT_EQ(stateOf(*dump, kDefault), "type_003.png");
        EXPECT_EQ(stateOf(*dump, kMing), "type_006.png");
        EXPECT_TRUE(dump->toasts().empty());
    }
    // Leaving the program cuts the download off: the row still waits to be resumed.
    EXPECT_EQ(d.flags(3), "1/0/0");
    EXPECT_EQ(d.flags(1), "1/1/1");
}

TEST(Typefaces, RefreshesKeepTheScrollPosition) {
    Data d("scroll", "");
    // Enough installed rows to scroll (the seeded four fit on any screen).
    for (int i = 1; i <= 20; ++i)
        ASSERT_TRUE(
            d.sql("INSERT INTO sustypeface (name, path, type, sprite, size, typelink, typeface, downfinish,"
                  " typefinish, typemodel) VALUES ('字体" +
                  std::to_string(i) + "', 'hksjt.ttf', '黑体', 'type_sample_001.png', '1MB', '', '', 1, 1, 0)"));
    const tf::Route& route = tf::routeFor(d.size);
    ASSERT_TRUE(route.ok()) << route.why;
    const std::string scrolled = route.script + "swipe 360 400 360 900 0.5\nwait 1\ndump a.json\n";
    ASSERT_EQ(d.run(scrolled), 0);
    auto before = tf::shownRows(support::Dump(d.file("a.json")));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(tf::rowNamed(before, kDefault), nullptr) << "the swipe scrolled the table";
    // Choose a row in the middle of the screen: its touch refreshes at once, and 3 s later
    // the timer refreshes again.
    const tf::ShownRow target = before[before.size() / 2];
    ASSERT_EQ(d.run(scrolled + tap(target.cx(), target.cy()) + "wait 0.1\ndump b.json\nwait 3.2\ndump c.json\n"), 0);
    for (const char* name : {"b.json", "c.json"}) {
        SCOPED_TRACE(name);
        auto after = tf::shownRows(support::Dump(d.file(name)));
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].name, before[i].name);
            EXPECT_FLOAT_EQ(after[i].y, before[i].y);
        }
        EXPECT_EQ(stateOf(support::Dump(d.file(name)), target.name), "type_003.png");
    }
    auto chosen = support::query(d.db(), "SELECT name FROM sustypeface WHERE typemodel = 1");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["name"], target.name);
}

// The four states at the three screen classes: every row holds its icon, name, size and state
// picture inside the row, side by side without overlapping, and inside the screen.
TEST(Typefaces, RowsAtTheThreeScreenClasses) {
    tf::SilentServer silent;
    ASSERT_FALSE(silent.url().empty());
    for (const char* size : {"720x1280", "1080x1920", "1536x2048"}) {
        SCOPED_TRACE(size);
        Data d("look", silent.url(), size);
        ASSERT_TRUE(d.sql("UPDATE sustypeface SET downfinish = 1, typefinish = 1 WHERE ID = 2"));   // installed
        const tf::Route& route = tf::routeFor(size);
        ASSERT_TRUE(route.ok()) << route.why;
        // Row 3 is touched on the screen; its download is never answered.
        const auto shown = firstRows(d, route.script);
        const tf::ShownRow* kai = tf::rowNamed(shown, kKai);
        ASSERT_NE(kai, nullptr);
        ASSERT_EQ(d.run(route.script + tapRow(kai) + "wait 0.2\ndump rows.json\nshot typefaces.png\n"), 0);
        support::Dump dump(d.file("rows.json"));
        int w = 0, h = 0;
        std::sscanf(size, "%dx%d", &w, &h);
        auto rows = tf::shownRows(dump);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(stateOf(dump, kDefault), "type_003.png");
        EXPECT_EQ(stateOf(dump, kMing), "type_002.png");
        EXPECT_EQ(stateOf(dump, kKai), "type_007.png");
        EXPECT_EQ(stateOf(dump, kZenhei), "type_006.png");
        for (const tf::ShownRow& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_GE(row.x, 0);
            EXPECT_LE(row.x + row.w, w + 0.5f);
            EXPECT_GT(row.y, 0);
            EXPECT_LE(row.y + row.h, h);
            ASSERT_EQ(row.parts.size(), 4u);   // icon, name, size, status
            for (size_t i = 0; i < row.parts.size(); ++i) {
                const auto& p = row.parts[i];
                EXPECT_GE(p[0], row.x - 0.5f);
                EXPECT_LE(p[0] + p[2], row.x + row.w + 0.5f);
                EXPECT_GE(p[1], row.y - 0.5f);
                EXPECT_LE(p[1] + p[3], row.y + row.h + 0.5f);
                if (i > 0) {
                    EXPECT_GE(p[0], row.parts[i - 1][0] + row.parts[i - 1][2] - 0.5f) << "part " << i;
                }
            }
        }
        // Rows follow each other top-down without overlapping, starting under the head bar.
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i].y + rows[i].h, rows[i - 1].y + 0.5f);
    }
}
