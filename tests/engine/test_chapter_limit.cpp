// A chapter file beyond the size limit is read up to the limit, cut after a whole line (or a
// whole character when it has no line end), and closed by a line that says so.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/BookProtocol.h"
#include "storage/Limits.h"

namespace {

class ChapterLimitTest : public enginetest::PackageFixture {};

const std::string kCutLine = "（本章过长，后文未能显示）";

std::string repeated(const std::string& piece, size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes) out += piece;
    return out;
}

}   // namespace

TEST_F(ChapterLimitTest, ALongChapterIsCutWithAMessageLine) {
    const size_t limit = Limits::kChapterBytes;
    struct Case {
        const char* what;
        std::string text;
        bool cut;
        size_t keptBytes;   // bytes of text before the message line
    };
    // Lines of five characters: 15 bytes and a line end.
    const std::string line = "甲乙丙丁戊\n";
    const std::vector<Case> cases = {
        {"exactly the limit", std::string(limit, 'a'), false, limit},
        {"lines beyond the limit", repeated(line, limit + 100), true, limit / line.size() * 15},
        // 2 bytes of the last character would fall below the limit.
        {"one endless line of four-byte characters", "ab" + repeated("😀", limit + 4), true, (limit - 2) / 4 * 4 + 2},
    };
    std::vector<std::pair<std::string, std::string>> chapters;
    for (size_t i = 0; i < cases.size(); ++i) chapters.push_back({"/" + std::to_string(i + 1) + ".txt", cases[i].text});
    makeBook("7", chapters);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::vector<std::string> paragraphs = BookProtocol::FileUtils_BookOfTxt("7", int(i + 1));
        ASSERT_FALSE(paragraphs.empty());
        EXPECT_EQ(paragraphs.back() == kCutLine, c.cut);
        size_t kept = 0;
        for (size_t p = 0; p + (c.cut ? 1 : 0) < paragraphs.size(); ++p) kept += paragraphs[p].size();
        EXPECT_EQ(kept, c.keptBytes);
    }
}
