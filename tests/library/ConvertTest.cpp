// A text file into a book: the encodings, line ends and damaged bytes of files from the
// computer, and the book they give.
#include <gtest/gtest.h>

#include "library/TxtBook.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/storage/TestHome.h"

using namespace libtest;

namespace {

// Writes chosen bytes to a file in a temporary home, reads it with TxtBook::read and compares the
// encoding, title, author and chapter text of the book. The inputs are mostly one known text put
// through `encode`, so a single expected result serves many encodings, while marks and damaged
// bytes are written out by hand. Read holds either a book or the reason there is none; each test
// asserts the book before using it, which also ends the test at the first case that fails to read.
struct Read {
    std::unique_ptr<TxtBook> book;
    std::string error;
};

// The name matters as well as the bytes, because the title of the book comes from it.
Read readBytes(const testhome::Home& home, const std::string& name, const std::string& bytes) {
    const std::string path = home.root + "/" + name;
    writeFile(path, bytes);
    Read read;
    read.book = TxtBook::read(path, read.error);
    return read;
}

// Pairs each title with its text, which TxtBook hands out separately by index, so that a whole
// book compares in one step.
std::vector<Chapter> chaptersOf(const TxtBook& book) {
    std::vector<Chapter> out;
    for (size_t i = 0; i < book.chapters().size(); ++i) out.push_back({book.chapters()[i].title, book.chapterText(i)});
    return out;
}

}   // namespace

TEST(Convert, TheSameNovelInEveryEncodingGivesTheSameChapters) {
    // The line ends are spread over the cases below, and all three have to lead to the same
    // chapters.
    const std::string lf = joined(kNovelLines, "\n"), crlf = joined(kNovelLines, "\r\n"),
                      cr = joined(kNovelLines, "\r");
    struct Case {
        const char* what;
        std::string bytes;
        const char* encoding;
    };
    // The marks are raw bytes put before the encoded text. The one of UTF-32BE starts with zero
    // bytes, so its length is given; built from a plain C string it would be empty.
    const std::vector<Case> cases = {
        {"UTF-8", lf, "UTF-8"},
        {"UTF-8 with its mark, CR LF", "\xEF\xBB\xBF" + crlf, "UTF-8"},
        {"GB18030, CR", encode(cr, "GB18030"), "GB18030"},
        {"Big5", encode(lf, "BIG5"), "Big5"},
        {"UTF-16LE with its mark, CR LF", "\xFF\xFE" + encode(crlf, "UTF-16LE"), "UTF-16LE"},
        {"UTF-16BE without a mark", encode(lf, "UTF-16BE"), "UTF-16BE"},
        {"UTF-16LE without a mark, CR", encode(cr, "UTF-16LE"), "UTF-16LE"},
        {"UTF-32BE with its mark", std::string("\x00\x00\xFE\xFF", 4) + encode(lf, "UTF-32BE"), "UTF-32BE"},
    };
    testhome::Home home(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read read = readBytes(home, "山城.txt", c.bytes);
        ASSERT_TRUE(read.book) << read.error;
        EXPECT_STREQ(read.book->encoding().name(), c.encoding);
        EXPECT_EQ(read.book->title(), "山城");
        EXPECT_EQ(read.book->author(), "無名氏");
        EXPECT_EQ(chaptersOf(*read.book), kNovelChapters);
    }
}

TEST(Convert, CharactersOfEveryLengthSurvive) {
    // One to four bytes in UTF-8: ASCII, Latin, the middle dot of foreign names, CJK, and
    // characters beyond the BMP (surrogate pairs in UTF-16, four-byte forms in GB18030).
    const std::string line = "Café·中文—“𠮷野家”𝄞。";
    testhome::Home home(false);
    // Big5 is not in this list, since it has no code for é or 𠮷.
    for (const char* encoding : {"UTF-8", "GB18030", "UTF-16BE", "UTF-16LE"}) {
        SCOPED_TRACE(encoding);
        Read read = readBytes(home, "a.txt", encode(line + "\n" + line, encoding));
        ASSERT_TRUE(read.book) << read.error;
        EXPECT_STREQ(read.book->encoding().name(), encoding);
        ASSERT_EQ(read.book->chapters().size(), 1u);
        // The input has no line end after its second line, but the chapter text closes every
        // paragraph with one.
        EXPECT_EQ(read.book->chapterText(0), line + "\n" + line + "\n");
    }
}

TEST(Convert, BytesThatDoNotConvertBecomeReplacementCharacters) {
    const std::string good = "　　天色漸暗，山間的小路上走來一個少年。他背著一隻舊木箱。\n";
    std::string body;
    // Twenty sound lines around one damaged line leave enough text to recognise the encoding by.
    for (int i = 0; i < 20; ++i) body += good;
    struct Case {
        const char* what;
        std::string bytes;
        const char* encoding;
        std::string damagedLine;   // the paragraph with the damage, as the book has it
    };
    const std::string gb = encode(body, "GB18030");
    // In UTF-8 every byte that fits nowhere gives one replacement character: \xFF one, the cut
    // sequence \xE4\xBD two. The unpaired surrogate is the bytes 00 D8, one UTF-16LE unit, and
    // gives one; its length is spelled out because it starts with a zero byte. In the last case
    // the line feed after the cut character must still end the paragraph and not be swallowed with
    // it.
    const std::vector<Case> cases = {
        // A stray byte and a sequence cut short in UTF-8: still UTF-8, not guessed as another.
        {"UTF-8", "天\xFF色\xE4\xBD漸暗。\n" + body, "UTF-8", "天\uFFFD色\uFFFD\uFFFD漸暗。"},
        {"GB18030", encode("天", "GB18030") + "\xFF" + encode("色漸暗。\n", "GB18030") + gb, "GB18030",
         "天\uFFFD色漸暗。"},
        {"UTF-16LE, an unpaired surrogate",
         "\xFF\xFE" + encode("天", "UTF-16LE") + std::string("\x00\xD8", 2) + encode("色。\n", "UTF-16LE"), "UTF-16LE",
         "天\uFFFD色。"},
        {"UTF-8, a character cut at a line end", "尾\xE5\xB0\n" + body, "UTF-8", "尾\uFFFD\uFFFD"},
    };
    testhome::Home home(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read read = readBytes(home, "a.txt", c.bytes);
        ASSERT_TRUE(read.book) << read.error;
        EXPECT_STREQ(read.book->encoding().name(), c.encoding);
        // The damaged line is put first in each file, so it is the first paragraph of the first
        // chapter.
        const std::string text = read.book->chapterText(0);
        EXPECT_EQ(text.substr(0, text.find('\n')), c.damagedLine);
    }
    // Cut at the very end of the file.
    Read cut = readBytes(home, "a.txt", body + "尾\xE5\xB0");
    ASSERT_TRUE(cut.book) << cut.error;
    // The damage is now at the end of the text, so the last chapter is the one to look at.
    const std::string text = cut.book->chapterText(cut.book->chapters().size() - 1);
    // Ten bytes: three for 尾, three for each of the two replacement characters and one for the
    // line end.
    EXPECT_EQ(text.substr(text.size() - 10), "尾\uFFFD\uFFFD\n");
}

TEST(Convert, ControlCharactersAndInnerMarksAreLeftOut) {
    testhome::Home home(false);
    // The dropped characters leave no gap behind, while the tab between 第二段 and 有 is kept. The
    // bytes EF BB BF are a mark only at the start of a file; here they open the second line.
    Read read = readBytes(home, "a.txt", "第一段\x01\x1A\x7F。\n\xEF\xBB\xBF第二段\t有\f字。\n");
    ASSERT_TRUE(read.book) << read.error;
    EXPECT_EQ(read.book->chapterText(0), "第一段。\n第二段\t有字。\n");
}

TEST(Convert, ShortTextsTheDetectorCannotPlaceAreReadByTheirCommonCharacters) {
    testhome::Home home(false);
    // Each text is written in both encodings, which GB18030 allows because it covers traditional
    // characters too. A few characters give little to go by, so only the text that comes back is
    // compared, not the name of the encoding.
    for (const char* text : {"他說：「好。」", "我們的家在山的那一邊。", "這是什麼？", "第一章 風起"}) {
        for (const char* encoding : {"GB18030", "BIG5"}) {
            SCOPED_TRACE(std::string(text) + " " + encoding);
            Read read = readBytes(home, "a.txt", encode(text, encoding));
            ASSERT_TRUE(read.book) << read.error;
            EXPECT_EQ(read.book->chapterText(0), std::string(text) + "\n");
        }
    }
}
