// The store's navigation bar: the host's tab is drawn selected and does nothing, the store tabs
// replace the screen at once, the bookshelf tab slides the shelf in from the left.
#include "tests/e2e_store/test_lists_support.h"

namespace {

using namespace lists_e2e;

const std::string kOpenStore =
    std::string("wait 0.3\n") + Phone::kShelfStore + "\nuntil SearchPop@LayerColor 5\nwait 0.3\n";

// The icon of a tab: its frame, tint and centre.
struct Icon {
    std::string frame;
    std::vector<int> color;
    std::pair<float, float> centre;
};
std::vector<Icon> icons(const support::Dump& d, const std::vector<std::string>& frames) {
    std::vector<Icon> out;
    for (const std::string& f : frames)
        for (auto* n : d.byFrame(f)) {
            std::vector<int> c;
            for (auto& v : (*n)["color"].GetArray()) c.push_back(v.GetInt());
            out.push_back({f, c, support::Dump::centre(*n)});
        }
    return out;
}

TEST(NavigationBar, TabsSwitchScreensWithTheirTransitions) {
    ListWorld world("navigation");
    ASSERT_TRUE(world.up());
    const std::string tapCategory = Phone::tab(Phone::kCategory), tapShelf = Phone::tab(Phone::kBookshelf);
    ASSERT_EQ(world.run(kOpenStore + "dump recommend.json\n" + Phone::tab(Phone::kRecommend) +
                        "\nwait 0.3\ndump same.json\n" + tapCategory + "\ndump category.json\n" +
                        Phone::tab(Phone::kPopular) + "\ndump popular.json\nwait 0.3\n" + Phone::tab(Phone::kSearch) +
                        "\ndump search.json\n" + tapShelf + "\ndump sliding.json\nwait 0.4\ndump shelf.json\nquit\n"),
              0)
        << world.stderrText();

    // On the recommended screen its tab is the selected icon, tinted ef6b63; the other four are plain.
    support::Dump recommend = world.dump("recommend.json");
    auto tabs = icons(recommend, {"install_020.png", "install_022.png", "install_019.png", "install_018.png",
                                  "install_026.png", "install_017.png"});
    ASSERT_EQ(tabs.size(), 5u);
    for (const Icon& icon : tabs) {
        bool selected = icon.frame == "install_022.png";
        EXPECT_EQ(icon.color, selected ? (std::vector<int>{0xef, 0x6b, 0x63}) : (std::vector<int>{255, 255, 255}))
            << icon.frame;
    }
    EXPECT_EQ(tabs[1].centre.first, 216.0f);   // tab t = 720 / 5 = 144: the second tab is centred at 216
    EXPECT_EQ(tabs[4].centre.first, 648.0f);   // the search tab starts at 4 x 144 = 576

    // The selected tab has no button: touching it leaves the same screen; the run sent only the
    // recommended and the popular list.
    auto selectedTab = recommend.find([](const rapidjson::Value& n) {
        if (!n.HasMember("children")) return false;
        for (auto& c : n["children"].GetArray())
            if (support::Dump::str(c, "frame") == "install_022.png") return true;
        return false;
    });
    ASSERT_EQ(selectedTab.size(), 1u);
    for (auto& c : (*selectedTab[0])["children"].GetArray()) EXPECT_NE(support::Dump::str(c, "class"), "Menu");
    EXPECT_EQ(screenClass(world.dump("same.json")), "BookRecommend");
    EXPECT_EQ(world.proxy().listBodies(),
              (std::vector<std::string>{listBody("search", 0, 10), sortedBody("search", 0)}));

    // Store tabs switch at once (no transition scene right after the touch).
    for (auto [file, screen] : std::vector<std::pair<std::string, std::string>>{
             {"category.json", "BookCategory"}, {"popular.json", "BookPopular"}, {"search.json", "BookSearch"}}) {
        support::Dump d = world.dump(file);
        EXPECT_EQ(rootClass(d), "Scene") << file;
        EXPECT_EQ(screenClass(d), screen) << file;
    }
    // The bookshelf slides in from the left.
    support::Dump sliding = world.dump("sliding.json");
    EXPECT_EQ(rootClass(sliding), "TransitionSlideInL");
    EXPECT_EQ(screenClass(sliding), "BookSelf");
    support::Dump shelf = world.dump("shelf.json");
    EXPECT_EQ(rootClass(shelf), "Scene");
    EXPECT_EQ(screenClass(shelf), "BookSelf");
}

TEST(NavigationBar, TabWidthOnALargePhone) {
    ListWorld world("navigation_1080");
    world.setSize("1080x1920");
    ASSERT_EQ(world.run("wait 0.3\ntap 1005 1845\nwait 1\ndump bar.json\nquit\n"), 0);
    support::Dump bar = world.dump("bar.json");
    EXPECT_EQ(screenClass(bar), "BookRecommend");
    auto search = bar.byFrame("install_026.png");
    ASSERT_EQ(search.size(), 1u);
    EXPECT_EQ(support::Dump::centre(*search[0]).first, 864.0f + 108.0f);   // 216-wide tabs, the fifth at x = 864
}

}   // namespace
