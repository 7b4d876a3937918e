// Label measurement against FreeType's own numbers for the default typeface (WenQuanYi Micro
// Hei), wrapping at character boundaries, fixed heights, a missing font and one cut short;
// glyphs rendered at a scale leave the measurement alone.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "EngineFixture.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/Font.h"
#include "engine2d/GlyphCache.h"
#include "engine2d/Label.h"
#include "engine2d/Utf8.h"
#include "tests/support/TempDir.h"

using namespace e2d;

namespace {
const char* kFont = e2d::kDefaultFontPath;

// FreeType directly, as the measuring contract states it.
struct Reference {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    Reference(float size) {
        FT_Init_FreeType(&lib);
        FT_New_Face(lib, kFont, 0, &face);
        FT_Set_Char_Size(face, 0, std::lround(size * 64), 72, 72);
    }
    ~Reference() {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    float advance(char32_t cp) {
        FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_NO_HINTING);
        return face->glyph->advance.x / 64.0f;
    }
    float width(const std::string& text, float kerning) {
        float w = 0;
        for (char32_t cp : utf8::decode(text)) w += advance(cp) + kerning;
        return w;
    }
    float lineHeight() const { return face->size->metrics.height / 64.0f; }
};
}   // namespace

class LabelTest : public EngineTest {};

TEST_F(LabelTest, OneLineSizeMatchesFreeType) {
    struct Case {
        const char* text;
        float size, kerning;
    };
    const Case cases[] = {
        {"书", 25, 0},          {"书", 40, 0},          {"“天地玄黄”", 25, 0}, {"“天地玄黄”", 40, 3},
        {"Abc, 12.", 25, 1.5f}, {"宇宙洪荒—…", 40, -1}, {"", 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.size) + " k" + std::to_string(c.kerning));
        Reference ref(c.size);
        ASSERT_NE(ref.face, nullptr);
        Label* label = Label::createWithTTF(c.text, kFont, c.size);
        ASSERT_NE(label, nullptr);
        label->setAdditionalKerning(c.kerning);
        EXPECT_FLOAT_EQ(label->getContentSize().width, ref.width(c.text, c.kerning));
        EXPECT_FLOAT_EQ(label->getContentSize().height, ref.lineHeight());
        EXPECT_EQ(label->getStringLength(), int(utf8::length(c.text)));
        FontFace* face = FontFace::get(kFont, c.size);
        ASSERT_NE(face, nullptr);
        for (char32_t cp : utf8::decode(c.text)) EXPECT_FLOAT_EQ(face->advance(cp), ref.advance(cp));
    }
}

TEST_F(LabelTest, WidthDimensionWrapsAtCharacterBoundaries) {
    Reference ref(30);
    float unit = ref.advance(U'书');
    // Room for 3.5 characters: lines of 3, 3, 1 for seven characters.
    Label* label = Label::createWithTTF("书书书书书书书", kFont, 30, Size(unit * 3.5f, 0));
    EXPECT_EQ(label->getLineCount(), 3);
    EXPECT_FLOAT_EQ(label->getContentSize().width, unit * 3.5f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * ref.lineHeight());
    // Extra kerning counts in the wrapping: 2 characters a line.
    label->setAdditionalKerning(unit * 0.3f);
    EXPECT_EQ(label->getLineCount(), 4);
    // A fixed height stays whatever the lines.
    label->setDimensions(unit * 3.5f, 50);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 50);
    // An explicit line break.
    label->setString("书\n书");
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, unit + unit * 0.3f);
}

TEST_F(LabelTest, CachedAdvanceEqualsFreshMeasurement) {
    FontFace* face = FontFace::get(kFont, 33.5f);
    ASSERT_NE(face, nullptr);
    float first = face->advance(U'黄');
    float cached = face->advance(U'黄');
    Reference ref(33.5f);
    EXPECT_EQ(first, cached);
    EXPECT_FLOAT_EQ(cached, ref.advance(U'黄'));
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabel) {
    testing::internal::CaptureStderr();
    Label* a = Label::createWithTTF("书", "/nonexistent/font.ttf", 25);
    Label* b = Label::createWithTTF("书", "/nonexistent/font.ttf", 25);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    Scene* scene = run(Scene::create());
    scene->addChild(a);
    frames(1);   // draws nothing, does not crash
    size_t first = err.find("/nonexistent/font.ttf");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(err.find("/nonexistent/font.ttf", first + 1), std::string::npos);   // warned once
}

// A font file rewritten while the program has it open (a typeface package unpacked over it)
// makes the glyphs not yet read measure nothing; it never brings the program down.
TEST_F(LabelTest, FontFileCutShortWhileOpenMeasuresWhatItStillCan) {
    support::TempDir folder("font");
    const std::string copy = folder.file("font.ttc");
    std::filesystem::copy_file(kFont, copy, std::filesystem::copy_options::overwrite_existing);
    FontFace* face = FontFace::get(copy, 31);
    ASSERT_NE(face, nullptr);
    float read = face->advance(U'黄');
    EXPECT_GT(read, 0);
    std::filesystem::resize_file(copy, 4096);
    EXPECT_EQ(face->advance(U'黄'), read) << "what was measured stays";
    EXPECT_EQ(face->measure("宇宙洪荒"), 0) << "glyphs beyond the end measure nothing";
}

// Text in a window denser than the frame is rendered at the scaled size, through the same
// face; the face still measures at its own size, and only one scale's glyphs are kept besides
// those at the faces' own sizes.
TEST_F(LabelTest, GlyphsAtAScaleLeaveTheMeasurementAlone) {
    FontFace* face = FontFace::get(kFont, 27);
    ASSERT_NE(face, nullptr);
    const Glyph& own = GlyphCache::get(face, U'书');
    size_t before = 0;
    for (float scale : {2.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        const Glyph& scaled = GlyphCache::get(face, U'书', scale);
        EXPECT_NEAR(scaled.rows, scale * own.rows, scale + 1);
        EXPECT_NEAR(scaled.width, scale * own.width, scale + 1);
        GlyphCache::get(face, U'书', scale);   // held already
        GlyphCache::get(face, U'页', scale);
        if (before) EXPECT_LE(GlyphCache::size(), before) << "the glyphs of the last scale are gone";
        before = GlyphCache::size();
    }
    EXPECT_EQ(&GlyphCache::get(face, U'书'), &own);
    Reference ref(27);
    EXPECT_FLOAT_EQ(face->advance(U'黄'), ref.advance(U'黄')) << "first measured after rendering at 3x";
    EXPECT_FLOAT_EQ(face->measure("天地"), ref.width("天地", 0));
}
