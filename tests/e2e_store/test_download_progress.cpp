// How far a download is, on the detail's 下载中 button: through a slow proxy, a percentage that
// rises while the package comes (a moving bar when it declares no length), then 阅读 as soon as
// the book is installed, not at the detail's next refresh.
#include "tests/e2e_store/test_detail_support.h"

namespace {

using detail_e2e::actionState;
using detail_e2e::PackageProxy;
using detail_e2e::StoreWorld;

constexpr int kDumps = 40;
constexpr double kEvery = 0.1;   // seconds between dumps

// The detail as the download goes: the action state and what the progress mark shows.
struct Moment {
    std::string state;
    std::string percent;   // "42%", "" when no percentage is shown
    float barX = -1;       // the moving bar's left edge; -1 when there is none
};

Moment momentOf(const support::Dump& d) {
    Moment m{actionState(d)};
    if (auto percent = d.byName("ProgressMark@Percent"); !percent.empty())
        m.percent = support::Dump::str(*percent[0], "text");
    if (auto bar = d.byName("ProgressMark@Bar"); !bar.empty()) m.barX = (*bar[0])["box"][0].GetFloat();
    return m;
}

// Opens the detail of recommended row `row`, has its package sent slowly (`mode`, over 2 s),
// taps the download button and dumps the detail every kEvery seconds.
std::vector<Moment> downloadSlowly(StoreWorld& world, size_t row, PackageProxy::Packages mode) {
    auto books = detail_e2e::recommended();
    EXPECT_GT(books.size(), row);
    if (books.size() <= row) return {};
    std::string toDetail = world.toDetail(books, int(row));
    EXPECT_FALSE(toDetail.empty()) << world.stderrText();
    EXPECT_EQ(world.run(toDetail + "dump open.json\nquit\n"), 0) << world.stderrText();
    support::Dump open = world.dump("open.json");   // the nodes below point into it
    auto button = open.byFrame("store_016.png");
    if (button.empty()) return {};
    world.proxy().packages(mode, 2.0);   // ten pieces, 0.2 s apart
    auto [x, y] = support::Dump::centre(*button[0]);
    std::string script = toDetail + "tap " + StoreWorld::num(x) + " " + StoreWorld::num(y) + "\n";
    for (int i = 0; i < kDumps; ++i)
        script += "wait " + std::to_string(kEvery) + "\ndump at" + std::to_string(i) + ".json\n";
    EXPECT_EQ(world.run(script + "quit\n"), 0) << world.stderrText();
    std::vector<Moment> moments;
    for (int i = 0; i < kDumps; ++i) moments.push_back(momentOf(world.dump("at" + std::to_string(i) + ".json")));
    return moments;
}

// From the first moment the mark moved on, every moment shows the download going with its mark,
// until 阅读, which then stays: the button turns the moment the mark goes.
size_t expectReadRightAfterTheMark(const std::vector<Moment>& moments, bool sized) {
    size_t first = 0;
    while (first < moments.size() && moments[first].state != "downloading") ++first;
    size_t read = first;
    while (read < moments.size() && moments[read].state == "downloading") {
        bool shown = sized ? !moments[read].percent.empty() : moments[read].barX >= 0;
        // The bar may stand in for the percentage before the answer's headers are in.
        EXPECT_TRUE(shown || moments[read].barX >= 0) << "moment " << read << ": downloading without progress";
        ++read;
    }
    EXPECT_LT(first, moments.size()) << "never downloading";
    EXPECT_LT(read, moments.size()) << "never read";
    for (size_t i = read; i < moments.size(); ++i) EXPECT_EQ(moments[i].state, "read") << "moment " << i;
    return read;
}

TEST(DownloadProgress, ASlowPackageShowsARisingPercentageThenReadAtOnce) {
    StoreWorld world("progress_sized");
    ASSERT_TRUE(world.serverUp());
    std::vector<Moment> moments = downloadSlowly(world, 1, PackageProxy::Packages::Slow);
    ASSERT_EQ(moments.size(), size_t(kDumps));

    size_t read = expectReadRightAfterTheMark(moments, true);
    std::vector<int> percents;
    for (const Moment& m : moments)
        if (!m.percent.empty()) {
            const std::string prefix = "下载中 ";
            ASSERT_EQ(m.percent.rfind(prefix, 0), 0u) << m.percent;
            ASSERT_EQ(m.percent.back(), '%') << m.percent;
            int p = std::stoi(m.percent.substr(prefix.size()));
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 100);
            if (!percents.empty()) EXPECT_GE(p, percents.back()) << "never falls back";
            percents.push_back(p);
        }
    std::set<int> distinct(percents.begin(), percents.end());
    EXPECT_GE(distinct.size(), 4u) << "the percentage rises as the pieces come";
    EXPECT_LT(percents.front(), 50);
    EXPECT_GE(read, 10u) << "the download took its time";
    auto rows = world.shelfRows(detail_e2e::recommended()[1].storename());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["bookfinish"], "1");
}

TEST(DownloadProgress, APackageWithoutALengthShowsAMovingBar) {
    StoreWorld world("progress_unsized");
    ASSERT_TRUE(world.serverUp());
    std::vector<Moment> moments = downloadSlowly(world, 2, PackageProxy::Packages::SlowUnsized);
    ASSERT_EQ(moments.size(), size_t(kDumps));

    expectReadRightAfterTheMark(moments, false);
    std::set<float> places;
    for (const Moment& m : moments) {
        EXPECT_EQ(m.percent, "") << "no length, no percentage";
        if (m.barX >= 0) places.insert(m.barX);
    }
    EXPECT_GE(places.size(), 5u) << "the bar moves";
}

}   // namespace
