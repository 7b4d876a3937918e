// A whole chapter through the reading steps: the file is read into paragraphs, paginated with
// the cache into the book database, and every page is drawn from its cached start; together the
// pages must hold every line of every paragraph exactly once, in order.
#include <filesystem>

#include <gtest/gtest.h>
#include <unzip.h>

#include "EngineTestSupport.h"
#include "engine/BookProtocol.h"
#include "engine/ChapterPage.h"
#include "engine/StyleScreen.h"
#include "engine2d/Utf8.h"
#include "storage/SQLChapter.h"

namespace {

// 学而第一 (public domain), the source of the generated chapter.
const char* const kXueEr[] = {
    "子曰：“学而时习之，不亦说乎？有朋自远方来，不亦乐乎？人不知而不愠，不亦君子乎？”",
    "有子曰：“其为人也孝弟，而好犯上者，鲜矣；不好犯上，而好作乱者，未之有也。君子务本，本立而道生。孝弟也者，其为仁之"
    "本与！”",
    "子曰：“巧言令色，鲜矣仁！”",
    "曾子曰：“吾日三省吾身：为人谋而不忠乎？与朋友交而不信乎？传不习乎？”",
    "子曰：“道千乘之国：敬事而信，节用而爱人，使民以时。”",
    "子曰：“弟子入则孝，出则弟，谨而信，泛爱众，而亲仁。行有余力，则以学文。”",
    "子夏曰：“贤贤易色；事父母，能竭其力；事君，能致其身；与朋友交，言而有信。虽曰未学，吾必谓之学矣。”",
    "子曰：“君子不重则不威，学则不固。主忠信，无友不如己者，过则勿惮改。”",
    "曾子曰：“慎终追远，民德归厚矣。”",
    "子禽问于子贡曰：“夫子至于是邦也，必闻其政，求之与？抑与之与？”子贡曰：“夫子温、良、恭、俭、让以得之。夫子之求之也"
    "，其诸异乎人之求之与？”",
    "子曰：“父在，观其志；父没，观其行；三年无改于父之道，可谓孝矣。”",
    "有子曰：“礼之用，和为贵。先王之道，斯为美，小大由之。有所不行，知和而和，不以礼节之，亦不可行也。”",
};

// About six thousand characters: the passages in a fixed order, some joined into long
// paragraphs, with CR LF line ends, full-width indents and a few Latin words and digits.
std::string generatedChapter() {
    std::string text = "学而第一\r\n\r\n";
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 12; ++i) {
            if ((i + round) % 4 == 0) text += "\u3000\u3000";
            text += kXueEr[(i * 5 + round) % 12];
            if ((i + round) % 5 == 0) text += "（Lunyu 1." + std::to_string(i + 1) + "，第１２篇）";
            if ((i + round) % 3 != 0) text += "\r\n";
        }
        text += "\r\n\r\n";
    }
    return text;
}

// The longest text file of a book package, "" when the package is not there.
std::string longestChapterOf(const std::string& zipPath) {
    unzFile zip = unzOpen(zipPath.c_str());
    if (!zip) return "";
    std::string longest;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
        std::string entry = name;
        if (entry.size() < 4 || entry.substr(entry.size() - 4) != ".txt" || entry == "init.txt") continue;
        if (info.uncompressed_size <= longest.size() || unzOpenCurrentFile(zip) != UNZ_OK) continue;
        std::string data(info.uncompressed_size, '\0');
        int read = unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
        unzCloseCurrentFile(zip);
        if (read == static_cast<int>(data.size())) longest = std::move(data);
    }
    unzClose(zip);
    return longest;
}

class ChapterEndToEnd : public enginetest::PackageFixture {
protected:
    void checkEveryLineOnce(const std::string& text, float visibleWidth, const e2d::Size& visible, int minPages) {
        StyleScreen::setVisibleWidthOverride(visibleWidth);
        makeBook("9", {{"/text/001.txt", text}});
        std::vector<std::string> paragraphs = BookProtocol::FileUtils_BookOfTxt("9", 1);
        ASSERT_GT(paragraphs.size(), 10u);
        ChapterMetrics m = ChapterPage::metrics(visible, 0, 96);
        int pages = ChapterPage::paginate("9", 1, paragraphs, m);
        ASSERT_GE(pages, minPages);

        std::vector<std::string> expected;
        for (const auto& p : paragraphs)
            for (auto& line :
                 BookProtocol::FileUtils_BookOfParagraph(p, m.bodyFont, m.bodySize, m.K, m.TW, m.indent, m.kinsoku))
                expected.push_back(line);

        std::vector<std::string> walked;
        int midParagraphStarts = 0;
        for (int page = 1; page <= pages; ++page) {
            ChapterPageContent content = ChapterPage::content("9", 1, page, paragraphs, m);
            if (!content.segment) ++midParagraphStarts;
            ASSERT_FALSE(content.records.empty()) << "page " << page;
            // The lines fit the text height with the page's paragraph spacings.
            int between = content.segmentcount > 0 ? content.segmentcount - 1 : 0;
            EXPECT_LE(content.records.size() * m.LH + between * m.PS, m.TH + 1e-3f) << "page " << page;
            for (const auto& r : content.records) walked.push_back(r.asMap().at("chapter").asString());
        }
        EXPECT_EQ(walked.size(), expected.size());
        EXPECT_EQ(walked, expected);
        if (minPages > 3) {
            EXPECT_GT(midParagraphStarts, 0) << "some page should begin inside a paragraph";
        }
    }
};

}   // namespace

TEST_F(ChapterEndToEnd, GeneratedClassicalChapter) {
    std::string text = generatedChapter();
    ASSERT_GT(e2d::utf8::length(text), 5000u);
    for (int rule : {0, 1}) {
        SCOPED_TRACE(rule ? "with the punctuation rule" : "without the punctuation rule");
        enginetest::exec(workingDb(), "UPDATE susstaff SET fontmodel = 0, kinsoku = " + std::to_string(rule) +
                                          "; UPDATE susformat SET indent = 1");
        checkEveryLineOnce(text, 720, e2d::Size(720, 1280), 8);
        enginetest::exec(workingDb(), "UPDATE susstaff SET fontmodel = 9; UPDATE susformat SET indent = 0");
        checkEveryLineOnce(text, 1080, e2d::Size(1080, 1920), 8);
    }
}

TEST_F(ChapterEndToEnd, LongestChapterOfTheDefaultBook) {
    std::string text = longestChapterOf(std::string(FOLIVRA_BINARY_DIR) + "/assets/books/lunyu.zip");
    if (text.empty()) text = longestChapterOf(std::string(FOLIVRA_SOURCE_DIR) + "/build/assets/books/lunyu.zip");
    if (text.empty()) GTEST_SKIP() << "the default book package is not built";
    checkEveryLineOnce(text, 720, e2d::Size(720, 1280), 1);
}
