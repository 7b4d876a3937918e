// The reading menu and its settings panels: day and night, brightness, font size, format,
// background; what each one stores and what it does to the page.
#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

// The colour columns come back from the query as text, so they go through float and are cut to
// whole numbers, the form that colour() is compared in. The row's query has to select fontR, fontG
// and fontB, because at() throws on a missing column.
std::vector<int> textColourOf(const support::Row& back) {
    return {int(std::stof(back.at("fontR"))), int(std::stof(back.at("fontG"))), int(std::stof(back.at("fontB")))};
}

// The frame the page background is tiled with.
std::string backgroundFrame(const support::Dump& d) {
    // Walks the layer's tree depth first and keeps the first non-empty frame it meets; the
    // frame.empty() test stops later nodes from replacing it. The lambda sits in a std::function
    // so that it can call itself.
    const Node* pop = first(d.byName("BookChapter@ChapterPop"));
    std::string frame;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (frame.empty() && n.HasMember("frame")) frame = support::Dump::str(n, "frame");
        if (n.HasMember("children"))
            for (auto& c : n["children"].GetArray()) walk(c);
    };
    // Without the chapter layer the answer stays an empty string, so the caller's comparison fails
    // instead of a null pointer being followed.
    if (pop) walk(*pop);
    return frame;
}

// Both dumps come from one run, on either side of a single tap on the day/night item, so a
// difference between them is the work of that tap.
TEST_F(Reader, NightSwitchRecoloursThePageWithoutANewLayout) {
    run(open() + tapAt(kMiddle) + "wait 0.3\ndump day.json\n" + tapAt(item(2)) + "wait 0.3\ndump night.json\n");
    support::Dump day = dump("day.json"), night = dump("night.json");
    auto dayLines = lines(day), nightLines = lines(night);
    ASSERT_FALSE(dayLines.empty());
    // The loop below indexes both lists with the same i, so unequal counts have to end the test
    // here.
    ASSERT_EQ(dayLines.size(), nightLines.size());
    // daymodel=1 picks the night backgrounds and backmodel=1 the chosen one among them. The
    // expected colour and frame are read from this row, so the test holds no colour numbers of its
    // own.
    auto nightBack = support::query(db(), "SELECT * FROM susback WHERE daymodel=1 AND backmodel=1");
    ASSERT_EQ(nightBack.size(), 1u);
    std::vector<int> nightColour = textColourOf(nightBack[0]);
    for (size_t i = 0; i < dayLines.size(); ++i) {
        EXPECT_EQ(support::Dump::str(*dayLines[i], "text"), support::Dump::str(*nightLines[i], "text"));
        EXPECT_EQ(box(*dayLines[i]), box(*nightLines[i])) << "line " << i << " stays where it was";
        // Without this check a day page that already had the night colour would pass the
        // comparison on the next line.
        EXPECT_NE(colour(*dayLines[i]), colour(*nightLines[i]));
        EXPECT_EQ(colour(*nightLines[i]), nightColour);
    }
    EXPECT_EQ(colour(*first(night.byName("BookChapter@TopOfLeft"))), nightColour);
    EXPECT_EQ(backgroundFrame(night), nightBack[0]["bookback"]);
    EXPECT_EQ(support::query(db(), "SELECT nightmodel FROM susstaff")[0]["nightmodel"], "1");
    // The day/night item now offers the day ("install_013.png"), and the menu stays open.
    EXPECT_EQ(night.byFrame("install_013.png").size(), 1u);
    EXPECT_EQ(night.byFrame("install_014.png").size(), 0u);
    EXPECT_EQ(night.byName("BookChapter@ThemePop").size(), 1u);
}

// The overlay's opacity is 200 minus the stored brightness, and a tap moves the brightness by 5
// within 0 to 200. From 3 the opacity is 197; dimmer gives 0 and 200; brighter, going on from
// there, gives 5 and 195.
TEST_F(Reader, BrightnessButtonsStopAtTheEndsAndSetTheOverlay) {
    std::string light = tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(3)) + "wait 0.3\n";
    exec("UPDATE susstaff SET screenmodel=3");
    // start.json is taken before the brightness panel is opened, so it shows that the stored value
    // is applied as soon as the book opens.
    run(open() + "dump start.json\n" + light + tapAt(places().dimmer) + "wait 0.2\ndump dim.json\n" +
        tapAt(places().brighter) + "wait 0.2\ndump up.json\n");
    EXPECT_EQ(overlayOpacity(dump("start.json")), 197);
    EXPECT_EQ(overlayOpacity(dump("dim.json")), 200) << "3 - 5 stops at 0";
    EXPECT_EQ(overlayOpacity(dump("up.json")), 195);
    EXPECT_FLOAT_EQ(std::stof(support::query(db(), "SELECT screenmodel FROM susstaff")[0]["screenmodel"]), 5);

    exec("UPDATE susstaff SET screenmodel=198");
    // A new run starts with the menu closed, so the panel has to be opened again before the button
    // can be tapped.
    run(open() + light + tapAt(places().brighter) + "wait 0.2\ndump top.json\n");
    EXPECT_EQ(overlayOpacity(dump("top.json")), 0) << "198 + 5 stops at 200";
    EXPECT_FLOAT_EQ(std::stof(support::query(db(), "SELECT screenmodel FROM susstaff")[0]["screenmodel"]), 200);
}

TEST_F(Reader, BrightnessSliderStoresTheValueAndTheOverlayFollows) {
    // At 200 the overlay's opacity is 0 and the value lies outside the range accepted below, so
    // the swipe has to be what changed it.
    exec("UPDATE susstaff SET screenmodel=200");
    auto [kx, ky] = places().knob;
    auto [mx, my] = places().sliderMiddle;
    run(open() + tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(3)) + "wait 0.3\n" + "swipe " + fmt(kx) + " " + fmt(ky) +
        " " + fmt(mx) + " " + fmt(my) + " 0.3\nwait 0.2\ndump slid.json\n");
    float stored = std::stof(support::query(db(), "SELECT screenmodel FROM susstaff")[0]["screenmodel"]);
    EXPECT_GT(stored, 60);
    EXPECT_LT(stored, 140) << "about half way";
    // The difference loses its fraction and is reduced to one byte: 99.5 stored gives 100.5, then
    // 100. Within the range checked above it lies between 60 and 140, so the mask changes nothing.
    EXPECT_EQ(overlayOpacity(dump("slid.json")), int(unsigned(200 - stored) & 0xFF));
}

TEST_F(Reader, FontLimitsToast) {
    // The phone class reads at 25 + the font step, from 17 to 72.
    std::string readPanel = tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n";
    // 25 + 47 = 72 is the upper limit, so the next tap on plus must be refused: a toast appears
    // and the step stays at 47.
    exec("UPDATE susstaff SET fontmodel=47");
    run(open() + readPanel + tapAt(places().fontPlus) + "wait 0.25\ndump max.json\n");
    auto toasts = dump("max.json").toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "已到达最大字号"), toasts.end());
    // The step was written as 47 but is read back as text with a fraction, so the expected string
    // needs the ".0".
    EXPECT_EQ(support::query(db(), "SELECT fontmodel FROM susstaff")[0]["fontmodel"], "47.0");

    // The lower end in the same way: 25 - 8 = 17, and a tap on minus must leave the step at -8.
    exec("UPDATE susstaff SET fontmodel=-8");
    run(open() + readPanel + tapAt(places().fontMinus) + "wait 0.25\ndump min.json\n");
    toasts = dump("min.json").toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "已到达最小字号"), toasts.end());
    EXPECT_EQ(support::query(db(), "SELECT fontmodel FROM susstaff")[0]["fontmodel"], "-8.0");
}

TEST_F(Reader, FontChangeLaysTheChapterOutAgainAndKeepsTheStartParagraph) {
    std::string readPanel = tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n";
    // The page turn comes first so that the new layout has to find a place inside the chapter and
    // not just its beginning. Three taps on plus then raise the font step from 0 to 3.
    run(open() + tapAt(kRightZone) + "wait 0.5\ndump before.json\n" + readPanel + tapAt(places().fontPlus) +
        "wait 0.3\n" + tapAt(places().fontPlus) + "wait 0.3\n" + tapAt(places().fontPlus) +
        "wait 0.3\ndump after.json\n");
    support::Row r = record();
    // The dumps are kept in variables because lines() returns pointers to their nodes; a temporary
    // dump would be gone before the lines are read.
    support::Dump beforeDump = dump("before.json"), afterDump = dump("after.json");
    auto before = lines(beforeDump), after = lines(afterDump);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_FLOAT_EQ((*before[0])["fontSize"].GetFloat() + 3, (*after[0])["fontSize"].GetFloat());
    // The new key is in the cache and the page was located by the saved start paragraph.
    auto key = support::query(bookDb(), "SELECT fontmodel FROM sussection WHERE sectionID=1");
    ASSERT_EQ(key.size(), 1u);
    // The cache key holds the resulting size, 25 + 3 = 28, while susstaff, checked at the end,
    // holds the step, 3.
    EXPECT_EQ(key[0]["fontmodel"], "28");
    EXPECT_EQ(r["readsection"], "1");
    int page = std::stoi(r["readchapter"]);
    // suschapter_1 has a row for each page of chapter 1: chapterID is the page number and
    // paragraph is where that page starts. The order matters, since the loop below keeps the last
    // match.
    auto starts = support::query(bookDb(), "SELECT chapterID, paragraph FROM suschapter_1 ORDER BY chapterID");
    // The page 2 start of the old layout, kept in the dump of before: its first paragraph.
    int located = 0;
    int savedParagraph = std::stoi(r["paragraph"]);
    // Finds the last page that starts at or before the saved paragraph. With starts 0, 4, 9 and 4
    // saved, that is page 2; if two pages start in the same paragraph, the later one wins.
    for (auto& row : starts)
        if (std::stoi(row["paragraph"]) <= savedParagraph) located = std::stoi(row["chapterID"]);
    EXPECT_EQ(page, located);
    EXPECT_EQ(pageStart(1, page).first, savedParagraph);
    EXPECT_EQ(support::query(db(), "SELECT fontmodel FROM susstaff")[0]["fontmodel"], "3.0");
}

TEST_F(Reader, FormatChangeRecomputesTheCacheAndBackgroundChangeDoesNot) {
    ASSERT_GE(places().formats.size(), 2u);
    ASSERT_GE(places().backs.size(), 2u);
    std::string readPanel = tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n";
    // Both lambdas query the database afresh at each call, so the same call before and after a run
    // shows what the run changed.
    auto keyOf = [&] { return support::query(bookDb(), "SELECT * FROM sussection WHERE sectionID=1"); };
    auto pagesOf = [&] { return support::query(bookDb(), "SELECT * FROM suschapter_1 ORDER BY chapterID"); };
    auto keyBefore = keyOf();
    auto pagesBefore = pagesOf();
    // Two empty results would compare equal below, so there has to be a key before it can be said
    // to have stayed.
    ASSERT_EQ(keyBefore.size(), 1u);

    // Background: the second swatch (a day background); the key and the pages stay.
    run(open() + "dump plain.json\n" + readPanel + tapAt(places().backs[1]) + "wait 0.3\ndump back.json\n");
    // Whole rows are compared, so a change in any column of the key or of the page table counts as
    // a new layout.
    EXPECT_EQ(keyOf(), keyBefore);
    EXPECT_EQ(pagesOf(), pagesBefore);
    support::Dump plainDump = dump("plain.json"), backDump = dump("back.json");
    auto plain = lines(plainDump), back = lines(backDump);
    ASSERT_EQ(plain.size(), back.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(box(*plain[i]), box(*back[i]));
    auto chosen = support::query(db(), "SELECT * FROM susback WHERE daymodel=0 AND backmodel=1");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["ID"], "2");
    EXPECT_EQ(backgroundFrame(backDump), chosen[0]["bookback"]);
    if (!back.empty()) EXPECT_EQ(colour(*back[0]), textColourOf(chosen[0]));

    // Format: the first choice (the shipped selection is the second); a new key.
    run(open() + readPanel + tapAt(places().formats[0]) + "wait 0.3\ndump format.json\n");
    auto keyAfter = keyOf();
    ASSERT_EQ(keyAfter.size(), 1u);
    EXPECT_EQ(keyAfter[0]["formatmodel"], "1");
    // Makes sure the cache was not already in the first format, in which case the check above
    // would prove nothing.
    EXPECT_NE(keyAfter[0]["formatmodel"], keyBefore[0]["formatmodel"]);
    auto formats = support::query(db(), "SELECT ID FROM susformat WHERE formatmodel=1");
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0]["ID"], "1");
    support::Dump formatDump = dump("format.json");
    auto formatLines = lines(formatDump);
    ASSERT_FALSE(formatLines.empty());
    // The lines from the plain dump still serve as the baseline, because the background change in
    // between was shown to leave the boxes alone.
    EXPECT_NE(box(*formatLines[0]), box(*plain[0])) << "the page was laid out in the new format";
}

// The settings store follows the mode of the chosen background: a night background chosen by
// day switches to night, and the day choice stays for when day comes back.
TEST_F(Reader, NightBackgroundChosenByDaySwitchesToNight) {
    // The swatches are in backID order; take a night background that is not the chosen one.
    auto rows = support::query(db(),
                               "SELECT ID, daymodel, backmodel, bookback, fontR, fontG, fontB FROM susback "
                               "ORDER BY backID");
    // The rows are read in swatch order, so with equal counts one index serves both the table and
    // the points to tap.
    ASSERT_EQ(rows.size(), places().backs.size());
    // rows.size() stands for "not found": the loop ends at the first match, and the assertion
    // after it stops the test if there was none.
    size_t index = rows.size();
    for (size_t i = 0; i < rows.size() && index == rows.size(); ++i)
        if (rows[i]["daymodel"] == "1" && rows[i]["backmodel"] == "0") index = i;
    ASSERT_LT(index, rows.size());
    // Read before the run, because the taps below change which rows are marked as chosen.
    auto dayChoice = support::query(db(), "SELECT ID, bookback FROM susback WHERE daymodel=0 AND backmodel=1");
    ASSERT_EQ(dayChoice.size(), 1u);
    run(open() + "dump before.json\n" + tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(4)) + "wait 0.3\n" +
        tapAt(places().backs[index]) + "wait 0.3\ndump night.json\n" + tapAt(item(2)) + "wait 0.3\ndump day.json\n");
    support::Dump before = dump("before.json"), night = dump("night.json"), day = dump("day.json");
    auto beforeLines = lines(before), nightLines = lines(night);
    ASSERT_FALSE(beforeLines.empty());
    ASSERT_EQ(beforeLines.size(), nightLines.size());
    EXPECT_EQ(backgroundFrame(night), rows[index]["bookback"]);
    EXPECT_EQ(colour(*nightLines[0]), textColourOf(rows[index]));
    EXPECT_EQ(box(*nightLines[0]), box(*beforeLines[0]));
    EXPECT_EQ(night.byFrame("install_013.png").size(), 1u) << "the day/night item now offers the day";
    // Back to day: the day background chosen before.
    EXPECT_EQ(backgroundFrame(day), dayChoice[0]["bookback"]);
    // Day and night have a chosen row each. A single night row shows that the earlier night choice
    // lost its mark, and the day row must still be the one read before the run.
    auto nightChoice = support::query(db(), "SELECT ID FROM susback WHERE daymodel=1 AND backmodel=1");
    ASSERT_EQ(nightChoice.size(), 1u);
    EXPECT_EQ(nightChoice[0]["ID"], rows[index]["ID"]);
    EXPECT_EQ(support::query(db(), "SELECT ID FROM susback WHERE daymodel=0 AND backmodel=1")[0]["ID"],
              dayChoice[0]["ID"]);
}

}   // namespace
}   // namespace reader_e2e
