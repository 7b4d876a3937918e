// The end-of-book prompt of the reading scene: it opens past the last page, touches above it
// do nothing, confirm leads back to the shelf and cancel to the store's recommended books.
#include "ShelfRun.h"

using namespace shelf_e2e;

namespace {
// Opens 中庸 (the third row) at its last section and turns forward until the prompt shows.
std::string toThePrompt(const Layout& l) {
    std::string script = "wait 0.3\n" + tap(l.rows[2]) + "wait 0.5\n";
    for (int i = 0; i < 6; ++i) script += "tap 650 640\nwait 0.4\n";
    return script + "until BookChapter@PromptPop 2\n";
}
}   // namespace

TEST_F(ShelfTest, EndOfBookPromptLeadsToTheShelfOrTheStore) {
    const Layout& l = layout();
    const std::string offline = "FOLIVRA_STORE_URL=http://127.0.0.1:1/";
    ASSERT_EQ(run("wait 0.3\n" + tap(l.rows[2]) + "wait 0.5\n"), 0);   // builds the table of contents
    auto set = [&] {
        auto rows = support::query(package() / "3" / "3.db", "SELECT max(sectionID) AS n FROM susdirectory");
        ASSERT_FALSE(rows.empty());
        // The install order again (the last opening put 中庸 first), and its last section.
        ASSERT_TRUE(support::exec(
            db(), "UPDATE susrecord SET readtime = recordtime; UPDATE susrecord SET readsection = " + rows[0]["n"] +
                      ", readchapter = 999 WHERE bookID = '3'"));
    };
    set();
    ASSERT_EQ(run(toThePrompt(l) + "dump prompt.json\n" + tap(l.above) + "dump above.json\n" + tap(l.confirm) +
                      "wait 0.5\ndump d.json\n",
                  offline),
              0);
    support::Dump prompt(dir_ / "prompt.json"), above(dir_ / "above.json");
    EXPECT_EQ(shown(prompt, "quit_012.png"), 1u);
    EXPECT_EQ(shown(prompt, "quit_011.png"), 1u);
    EXPECT_EQ(above.byName("BookChapter@PromptPop").size(), 1u);
    support::Dump shelf = dump();
    EXPECT_EQ(shelfNames(shelf).size(), 3u);
    EXPECT_FALSE(shelf.flag("banner"));

    set();
    ASSERT_EQ(run(toThePrompt(l) + tap(l.dismiss) + "wait 0.5\ndump d.json\n", offline), 0);
    support::Dump store = dump();
    EXPECT_GE(shown(store, "store_001.png"), 1u);
    EXPECT_TRUE(store.byName("BookChapter@PromptPop").empty());
}
