// Covers: a PNG of the cover size whose picture depends on the title and the category style.
#include "tools/common/CoverPainter.h"

#include <gtest/gtest.h>

#include "engine2d/DefaultFont.h"

namespace {

const char* const kFont = e2d::kDefaultFontPath;

// Width and height from the IHDR chunk (big-endian, after the 8-byte signature and the chunk
// length and type).
std::pair<unsigned, unsigned> pngSize(const std::string& png) {
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    return {be32(16), be32(20)};
}

TEST(CoverPainter, PaintsACoverOfTheFixedSizeThatDependsOnTitleAndStyle) {
    tools::CoverPainter painter(kFont);
    ASSERT_TRUE(painter.ready());
    const tools::CoverStyle red{0x7a2e2a, 0xd4a24c, "唐"};
    const std::string libai = painter.paint("李白诗集", "李白", red);
    EXPECT_EQ(pngSize(libai), std::make_pair(360u, 480u));
    EXPECT_EQ(painter.paint("李白诗集", "李白", red), libai);   // deterministic
    EXPECT_NE(painter.paint("杜甫诗集", "杜甫", red), libai);
    EXPECT_NE(painter.paint("李白诗集", "李白", {0x2c3e50, 0xc0392b, "经"}), libai);
    // Long titles and empty authors still give a picture.
    EXPECT_EQ(pngSize(painter.paint("一二三四五六七八九十十一十二", "", red)), std::make_pair(360u, 480u));
}

TEST(CoverPainter, ThePlainCoverCarriesItsTitleAtAnyLength) {
    tools::CoverPainter painter(kFont);
    ASSERT_TRUE(painter.ready());
    const std::string city = painter.paintPlain("山城", "無名氏");
    EXPECT_EQ(pngSize(city), std::make_pair(360u, 480u));
    EXPECT_EQ(painter.paintPlain("山城", "無名氏"), city);
    EXPECT_NE(painter.paintPlain("山村", "無名氏"), city);
    EXPECT_NE(painter.paintPlain("山城", "佚名"), city);
    // A file name of 200 characters, Latin words, no author.
    std::string longTitle;
    for (int i = 0; i < 200; ++i) longTitle += "长";
    for (const std::string& title : {longTitle, std::string("A Very Long English Title Indeed"), std::string()})
        EXPECT_EQ(pngSize(painter.paintPlain(title, "")), std::make_pair(360u, 480u)) << title;
}

TEST(CoverPainter, MissingFontIsReportedAndPaintsNothing) {
    tools::CoverPainter painter("/no/such/font.ttf");
    EXPECT_FALSE(painter.ready());
    EXPECT_EQ(painter.paint("书", "人", {}), "");
    EXPECT_EQ(painter.paintPlain("书", "人"), "");
}

}   // namespace
