// The status line under the page: page within the chapter, progress in the book and the clock,
// after turns and across a minute under a fixed --clock, in the top line's colour by day and by
// night, inside the bottom margin.
#include <cmath>
#include <ctime>

#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {
namespace {

struct Status {
    std::string page, progress, clock;
    std::vector<std::vector<int>> colours;
    std::vector<std::vector<float>> boxes;
};

Status statusOf(const support::Dump& d) {
    Status s;
    std::pair<const char*, std::string*> parts[] = {
        {"StatusLine@Page", &s.page}, {"StatusLine@Progress", &s.progress}, {"StatusLine@Clock", &s.clock}};
    for (auto& [name, text] : parts)
        if (const Node* label = first(d.byName(name))) {
            *text = support::Dump::str(*label, "text");
            s.colours.push_back(colour(*label));
            s.boxes.push_back(box(*label));
        }
    return s;
}

std::string clockAt(long long epoch) {
    std::time_t t = epoch;
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", parts.tm_hour, parts.tm_min);
    return text;
}

class StatusLine : public Reader {
protected:
    int pagesOf(int section) {
        std::string table = "suschapter_" + std::to_string(section);
        return std::stoi(support::query(bookDb(), "SELECT COUNT(*) AS n FROM " + table)[0]["n"]);
    }
    int chapters() { return std::stoi(support::query(bookDb(), "SELECT COUNT(*) AS n FROM susdirectory")[0]["n"]); }
    // The progress text of page `page` of chapter `section`: the chapters before and the part of
    // this one read up to the end of the page.
    std::string progressOf(int section, int page) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f%%", (section - 1 + double(page) / pagesOf(section)) / chapters() * 100);
        return text;
    }
};

TEST_F(StatusLine, ShowsPageProgressAndClockAfterTurnsAndTakesTheNightColours) {
    // 58 s into a minute: the clock turns over while the first page is shown (within a second
    // of the minute, as the application clock counts whole seconds).
    const long long clock = 1798200000 + 58;
    std::string turn = tapAt(kRightZone) + "wait 0.5\n";
    run(open() + "dump p1.json\nwait 2.5\ndump minute.json\nwait 60\ndump minute2.json\n" + turn + "dump p2.json\n" +
            turn + "dump p3.json\n" + turn + "dump p4.json\n" + tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(2)) +
            "wait 0.3\ndump night.json\n",
        "720x1280", clock);
    ASSERT_EQ(pagesOf(1), 2) << "the first chapter of the shipped book has two pages";
    ASSERT_GE(pagesOf(2), 2);

    Status p1 = statusOf(dump("p1.json"));
    EXPECT_EQ(p1.page, "1/2");
    EXPECT_EQ(p1.progress, progressOf(1, 1));
    EXPECT_EQ(p1.clock, clockAt(clock));
    EXPECT_EQ(statusOf(dump("minute.json")).clock, clockAt(clock + 60)) << "the clock turns over without a turn";
    EXPECT_NE(clockAt(clock), clockAt(clock + 60));
    EXPECT_EQ(statusOf(dump("minute2.json")).clock, clockAt(clock + 120)) << "and again a minute later";

    struct Case {
        const char* dump;
        int section, page;
    };
    for (const Case& c : {Case{"p2.json", 1, 2}, Case{"p3.json", 2, 1}, Case{"p4.json", 2, 2}}) {
        Status s = statusOf(dump(c.dump));
        EXPECT_EQ(s.page, std::to_string(c.page) + "/" + std::to_string(pagesOf(c.section))) << c.dump;
        EXPECT_EQ(s.progress, progressOf(c.section, c.page)) << c.dump;
        EXPECT_EQ(s.clock, clockAt(clock + 120)) << c.dump;
    }

    // In the top line's colour, and in the night text colour once night is switched on.
    support::Dump day = dump("p1.json"), night = dump("night.json");
    ASSERT_EQ(p1.colours.size(), 3u);
    for (const auto& c : p1.colours) EXPECT_EQ(c, colour(*first(day.byName("BookChapter@TopOfLeft"))));
    auto back = support::query(db(), "SELECT fontR, fontG, fontB FROM susback WHERE daymodel=1 AND backmodel=1");
    ASSERT_EQ(back.size(), 1u);
    std::vector<int> nightColour = {int(std::stof(back[0]["fontR"])), int(std::stof(back[0]["fontG"])),
                                    int(std::stof(back[0]["fontB"]))};
    Status dark = statusOf(night);
    ASSERT_EQ(dark.colours.size(), 3u);
    EXPECT_NE(p1.colours[0], nightColour);
    for (const auto& c : dark.colours) EXPECT_EQ(c, nightColour);

    // In the bottom margin, on one line, under a text area of the height the layout was made for.
    const Node* area = textArea(day);
    ASSERT_TRUE(area);
    float textBottom = box(*area)[1];
    auto key = support::query(bookDb(), "SELECT heightmodel FROM sussection WHERE sectionID=1");
    ASSERT_EQ(key.size(), 1u);
    EXPECT_EQ(std::lround(box(*area)[3]), std::stol(key[0]["heightmodel"]));
    for (const auto& b : p1.boxes) {
        float middle = b[1] + b[3] / 2;
        EXPECT_LT(middle, textBottom);
        EXPECT_GT(b[1], 0);
        EXPECT_FLOAT_EQ(middle, p1.boxes[0][1] + p1.boxes[0][3] / 2);
    }
    EXPECT_LT(p1.boxes[0][0] + p1.boxes[0][2], p1.boxes[1][0]) << "page left, progress after it";
    EXPECT_LT(p1.boxes[1][0] + p1.boxes[1][2], p1.boxes[2][0]) << "clock at the right";
}

}   // namespace
}   // namespace reader_e2e
