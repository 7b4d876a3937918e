// Source reading and chapter cutting on a small package made by the test.
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/bookgen/BookBuilder.h"
#include "tools/bookgen/Recipe.h"
#include "tools/bookgen/SourceLibrary.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own package on disk and a library already loaded from it. SetUp has to write
// the files before load() reads them.
class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Poems spread over two files whose names sort naturally (2 before 10).
        dir.write("dist/poems/p.10.json", R"([{"author":"乙","title":"三","paragraphs":["丙丙丙，丙丙。"]}])");
        dir.write("dist/poems/p.2.json",
                  R"([{"author":"甲","title":"一","paragraphs":["春眠不覺曉，處處聞啼鳥。"]},
                      {"author":"乙","title":"二","paragraphs":["白日依山盡, 黃河入海流."]},
                      {"author":"甲","title":"四","paragraphs":["四四。"]}])");
        // A classic in chapters, with an abstract.
        dir.write("dist/classic.json",
                  R"({"title":"书","abstract":["第一句。第二句。"],
                      "content":[{"title":"卷一","content":[
                          {"chapter":"篇甲","source":"《源》","author":"某","paragraphs":["甲文。"]},
                          {"chapter":"篇乙","paragraphs":["乙文一。","乙文二。"]}]},
                        {"title":"卷二","content":[{"chapter":"篇丙","paragraphs":["丙文。"]}]}]})");
        ASSERT_TRUE(library.load({"poems/p.*.json", "classic.json"}, 2)) << library.error();
    }

    // Builds a one-pattern recipe and returns the book. A failure is reported with EXPECT, because
    // ASSERT cannot be used in a function that returns a value.
    bookgen::BuiltBook build(const std::string& files, const std::string& filter, const std::string& split,
                             const std::string& intro = "") {
        bookgen::BookRecipe r;
        r.slug = "t";
        r.name = "测试";
        r.files = {files};
        r.filter = filter;
        r.split = split;
        r.intro = intro;
        bookgen::BuiltBook book;
        std::string error;
        EXPECT_TRUE(bookgen::buildBook(r, library, counts, book, error)) << error;
        return book;
    }

    support::TempDir dir{"bookgen"};
    // Must stay below dir, whose path it needs on construction.
    bookgen::SourceLibrary library{dir.file("dist")};
    bookgen::CleanCounts counts;
};

TEST_F(BuilderTest, PatternsReadFilesInNaturalOrderAndKeepTheirContainers) {
    const bookgen::SourceSet* poems = library.find("poems/p.*.json");
    ASSERT_NE(poems, nullptr);
    // p.2.json supplies 一, 二 and 四, then p.10.json supplies 三, so 三 comes last. Plain text order
    // would put p.10 first.
    ASSERT_EQ(poems->pieces.size(), 4u);
    EXPECT_EQ(poems->pieces[0].title, "一");
    EXPECT_EQ(poems->pieces[3].title, "三");
    const bookgen::SourceSet* classic = library.find("classic.json");
    ASSERT_NE(classic, nullptr);
    ASSERT_EQ(classic->pieces.size(), 3u);
    // Containers are listed from the outside in, and the piece's own title is not among them.
    EXPECT_EQ(classic->pieces[0].path, (std::vector<std::string>{"书", "卷一"}));
    EXPECT_EQ(classic->pieces[0].source, "《源》");
    EXPECT_EQ(classic->abstract, "第一句。第二句。");
    // A set is looked up by the same pattern text that was given to load(); one that was not
    // loaded gives null.
    EXPECT_EQ(library.find("other.json"), nullptr);
}

TEST_F(BuilderTest, CountSplitGroupsPoemsWithTitleLines) {
    // Four poems at two per chapter give two chapters, and the placeholders are filled with
    // Chinese numerals: 四 poems, 二 chapters.
    const auto book = build("poems/p.*.json", "", "count:2", "收诗{count}首，共{chapters}卷。");
    ASSERT_EQ(book.content.chapters.size(), 2u);
    EXPECT_EQ(book.content.chapters[0].title, "卷一");
    // In the second poem the comma and the space after it become one full-width comma, while the
    // closing ASCII full stop is expected unchanged.
    EXPECT_EQ(book.content.chapters[1].title, "卷二");
    // An anthology names the author on the title line; ASCII punctuation becomes full width.
    EXPECT_EQ(book.content.chapters[0].text, "一　甲\n春眠不覺曉，處處聞啼鳥。\n二　乙\n白日依山盡，黃河入海流.\n");
    EXPECT_EQ(book.pieces, 4);
    EXPECT_EQ(book.description, "收诗四首，共二卷。");
}

TEST_F(BuilderTest, AuthorFilterKeepsOnePoetAndDropsTheNameFromTitles) {
    // 甲 has two poems, fewer than the 20 allowed per chapter, so a single chapter results. {first}
    // becomes the first poem's opening paragraph in quotation marks.
    const auto book = build("poems/p.*.json", "author=甲", "count:20", "{first}");
    ASSERT_EQ(book.content.chapters.size(), 1u);
    EXPECT_EQ(book.content.chapters[0].text, "一\n春眠不覺曉，處處聞啼鳥。\n四\n四四。\n");
    EXPECT_EQ(book.description, "“春眠不覺曉，處處聞啼鳥。”");
}

TEST_F(BuilderTest, GroupPieceAndParagraphSplits) {
    const auto byVolume = build("classic.json", "", "group", "{abstract}约{chars}字");
    ASSERT_EQ(byVolume.content.chapters.size(), 2u);
    EXPECT_EQ(byVolume.content.chapters[0].title, "卷一");
    EXPECT_EQ(byVolume.content.chapters[0].text, "篇甲\n《源》　某\n甲文。\n篇乙\n乙文一。\n乙文二。\n");
    EXPECT_EQ(byVolume.description, "第一句。第二句。约25字");
    EXPECT_EQ(byVolume.characters, 25);

    const auto byPiece = build("classic.json", "", "piece");
    ASSERT_EQ(byPiece.content.chapters.size(), 3u);
    EXPECT_EQ(byPiece.content.chapters[2].title, "篇丙");
    EXPECT_EQ(byPiece.content.chapters[2].text, "篇丙\n丙文。\n");

    // The filter accepts a source containing either alternative. Only 篇甲 has one, 《源》, so one
    // paragraph remains; this split numbers its chapters and leaves the title and source lines out
    // of the text.
    const auto byParagraph = build("classic.json", "source~源|无", "paragraph");
    ASSERT_EQ(byParagraph.content.chapters.size(), 1u);
    EXPECT_EQ(byParagraph.content.chapters[0].title, "第一章");
    EXPECT_EQ(byParagraph.content.chapters[0].text, "甲文。\n");
}

TEST_F(BuilderTest, LinesSplitCutsAllParagraphs) {
    // The package has four paragraphs in all. A limit of 10 keeps them in one chapter named after
    // the book; a limit of 3 leaves 丙文。 alone in the second, crossing the volume border.
    const auto whole = build("classic.json", "", "lines:10");
    ASSERT_EQ(whole.content.chapters.size(), 1u);
    EXPECT_EQ(whole.content.chapters[0].title, "测试");
    const auto cut = build("classic.json", "", "lines:3");
    ASSERT_EQ(cut.content.chapters.size(), 2u);
    EXPECT_EQ(cut.content.chapters[1].title, "第二节");
    EXPECT_EQ(cut.content.chapters[1].text, "丙文。\n");
}

TEST_F(BuilderTest, BadRecipesFailWithAMessage) {
    struct Case {
        const char* files;
        const char* filter;
        const char* split;
    };
    // Each row breaks one thing in an otherwise usable recipe, against the same loaded library.
    const Case cases[] = {
        {"poems/p.*.json", "author=无人", "count:20"},   // nothing matches
        {"missing.json", "", "piece"},                   // not loaded
        {"poems/p.*.json", "", "sideways"},              // unknown split
        {"poems/p.*.json", "", "count:0"},
    };
    for (const auto& c : cases) {
        bookgen::BookRecipe r;
        r.slug = "bad";
        r.files = {c.files};
        r.filter = c.filter;
        r.split = c.split;
        bookgen::BuiltBook book;
        std::string error;
        EXPECT_FALSE(bookgen::buildBook(r, library, counts, book, error)) << c.split;
        // "bad" is the slug, so each message has to say which recipe failed.
        EXPECT_NE(error.find("bad"), std::string::npos) << error;
    }
}

TEST(SourceLibraryLoad, UnmatchedPatternAndBrokenJsonFail) {
    support::TempDir dir{"bookgen"};
    // Also creates the dist folder, so the first load fails because its pattern matches nothing
    // and not because the folder is absent.
    dir.write("dist/broken.json", "[{\"title\": ");
    bookgen::SourceLibrary none(dir.file("dist"));
    EXPECT_FALSE(none.load({"nothing.*.json"}, 1));
    EXPECT_NE(none.error().find("nothing"), std::string::npos);
    bookgen::SourceLibrary broken(dir.file("dist"));
    EXPECT_FALSE(broken.load({"broken.json"}, 1));
    EXPECT_NE(broken.error().find("broken.json"), std::string::npos);
}

TEST(RecipeFiles, RowsWithTheWrongFieldCountAreRejected) {
    support::TempDir dir{"bookgen"};
    // Ten tab-separated fields are expected; the empty filter still takes up its place between two
    // tabs. The comment line and the header produce no rows, and files is split at the comma.
    dir.write("good.tsv",
              "# comment\nslug\tcategory\tmingcheng\tzuozhe\tpopularity\trecommend\t"
              "files\tfilter\tsplit\tintro\n"
              "a\tsishu\t甲\t乙\t10\t1\tx.json,y.json\t\tpiece\t简介\n");
    dir.write("bad.tsv", "header\nonly\tthree\tfields\n");
    std::vector<bookgen::BookRecipe> rows;
    std::string error;
    ASSERT_TRUE(bookgen::readBookRecipes(dir.file("good.tsv"), rows, error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].files, (std::vector<std::string>{"x.json", "y.json"}));
    EXPECT_EQ(rows[0].popularity, 10);
    EXPECT_TRUE(rows[0].filter.empty());
    EXPECT_EQ(rows[0].intro, "简介");
    rows.clear();
    EXPECT_FALSE(bookgen::readBookRecipes(dir.file("bad.tsv"), rows, error));
    EXPECT_NE(error.find("bad.tsv:2"), std::string::npos) << error;
}

}   // namespace
