// The reading menu: one settings panel at a time above the bar, the opening item in the
// accent colour, the closing area ending above the panel, and a tap there closing the menu.
#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

// Tint of the icon drawn over a bar item (its last sprite child).
std::vector<int> iconTint(const support::Dump& d, const std::string& item) {
    const Node* layer = first(d.byName(item));
    if (!layer || !layer->HasMember("children")) return {};
    std::vector<int> tint;
    for (auto& c : (*layer)["children"].GetArray())
        if (support::Dump::str(c, "class") == "Sprite") tint = colour(c);
    return tint;
}

TEST_F(Reader, PanelsReplaceEachOtherAndTheClosingAreaEndsAboveThem) {
    run(open() + tapAt(kMiddle) + "wait 0.3\ndump menu.json\n" + tapAt(item(1)) + "wait 0.3\ndump flip.json\n" +
        tapAt(item(3)) + "wait 0.3\ndump light.json\n" + tapAt(item(3)) + "wait 0.3\ndump closed.json\n" +
        tapAt(item(4)) + "wait 0.3\n" + tapAt(kClosingArea) + "wait 0.3\ndump gone.json\n");
    const std::vector<int> accent{239, 107, 99}, plain{255, 255, 255};
    auto closingBottom = [](const support::Dump& d) {
        const Node* area = first(d.byName("ThemePop@Other"));
        return area ? box(*area)[1] : -1.0f;
    };
    auto panel = [](const support::Dump& d) { return first(d.byName("ThemePop@OtherPop")); };

    support::Dump menu = dump("menu.json"), flip = dump("flip.json"), light = dump("light.json");
    support::Dump closed = dump("closed.json"), gone = dump("gone.json");
    EXPECT_EQ(panel(menu), nullptr);
    float bar = closingBottom(menu);
    EXPECT_GT(bar, 0) << "the closing area starts above the bar";

    ASSERT_TRUE(panel(flip));
    EXPECT_EQ(support::Dump::str(*panel(flip), "class"), "FlipPop");
    EXPECT_EQ(iconTint(flip, "ThemePop@Flip"), accent);
    EXPECT_NEAR(closingBottom(flip), bar + box(*panel(flip))[3], 1.0f);

    ASSERT_TRUE(panel(light));
    EXPECT_EQ(support::Dump::str(*panel(light), "class"), "LightPop");
    EXPECT_EQ(byClass(light, "FlipPop").size(), 0u) << "the flip panel was replaced";
    EXPECT_EQ(iconTint(light, "ThemePop@Light"), accent);
    EXPECT_EQ(iconTint(light, "ThemePop@Flip"), plain);
    EXPECT_NEAR(closingBottom(light), bar + box(*panel(light))[3], 1.0f);

    // The brightness item again closes its panel; the menu stays.
    EXPECT_EQ(panel(closed), nullptr);
    EXPECT_EQ(iconTint(closed, "ThemePop@Light"), plain);
    EXPECT_NEAR(closingBottom(closed), bar, 1.0f);
    EXPECT_EQ(closed.byName("BookChapter@ThemePop").size(), 1u);

    // A tap on the page above an open panel closes the whole menu.
    EXPECT_EQ(gone.byName("BookChapter@ThemePop").size(), 0u);
    EXPECT_EQ(gone.byName("BookChapter@TopOfLeft").size(), 1u);
}

}   // namespace
}   // namespace reader_e2e
