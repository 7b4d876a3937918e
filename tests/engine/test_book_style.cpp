// The text style model: sizes by screen class, the body size with the font-size step and its
// limits, fonts and colours from the settings, and the named colours.
#include <filesystem>

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/BookProtocol.h"
#include "engine/StyleScreen.h"
#include "platform/AppProtocol.h"
#include "storage/SQLBack.h"
#include "storage/SQLType.h"

namespace {

// Checks the text style functions by changing what they depend on and calling them again: the
// visible width override, the font-size step in susstaff, and the typeface and background
// settings. Each style function writes its sizes and colour through reference arguments and
// returns a font path, so a size or colour check belongs to the call just before it. The functions
// take no settings as arguments, which is why the width and the database rows must be in place
// before a call. The named colours depend on none of this and are tested without the fixture.
class BookStyleTest : public enginetest::PackageFixture {
protected:
    // Writes the step straight into row 1 of the working database, so values at and beyond the
    // limits can be tried. The next style call has to see the new value.
    void setStep(float step) {
        enginetest::exec(workingDb(), "UPDATE susstaff SET fontmodel = " + std::to_string(step) + " WHERE id = 1");
    }
};

using SizeModel = std::string (*)(float&, e2d::Color3B&);
using PairModel = std::string (*)(float&, float&, e2d::Color3B&);

}   // namespace

TEST_F(BookStyleTest, SizesByScreenClass) {
    struct Case {
        float width;
        float body, top, readLabel, catalogName, catalogRow, name, author, profile, typeName, typeSize, klass, search;
    };
    // Each pair of rows holds two widths of one class, and the lower bounds are inclusive: 1079
    // still gives a body of 25 while 1080 gives 49, and 1535 gives 49 while 1536 gives 59. The
    // body column holds only for a step of 0.
    const Case cases[] = {
        {720, 25, 18, 24, 36, 26, 24, 21, 21, 30, 21, 28, 28},  {1079, 25, 18, 24, 36, 26, 24, 21, 21, 30, 21, 28, 28},
        {1080, 49, 37, 43, 64, 44, 43, 37, 37, 51, 37, 50, 50}, {1535, 49, 37, 43, 64, 44, 43, 37, 37, 51, 37, 50, 50},
        {1536, 59, 45, 52, 77, 53, 52, 45, 45, 62, 45, 60, 60}, {2048, 59, 45, 52, 77, 53, 52, 45, 45, 62, 45, 60, 60},
    };
    for (const auto& c : cases) {
        StyleScreen::setVisibleWidthOverride(c.width);
        float a = 0, b = 0;
        e2d::Color3B colour;
        // Adapts the functions that give one size: the size lands in the shared variable a and the
        // returned font path is dropped. The functions with two sizes are called directly and
        // overwrite both a and b.
        auto one = [&](SizeModel model) {
            model(a, colour);
            return a;
        };
        EXPECT_EQ(one(&BookProtocol::TypeFace_Chapter_model), c.body) << c.width;
        EXPECT_EQ(one(&BookProtocol::TypeFace_TopMessage_model), c.top) << c.width;
        // The first size is the label's own; the second is the body size and must equal what
        // TypeFace_Chapter_model gives.
        BookProtocol::TypeFace_ReadPop_model(a, b, colour);
        EXPECT_EQ(a, c.readLabel) << c.width;
        EXPECT_EQ(b, c.body) << c.width;
        BookProtocol::TypeFace_catalog_model(a, b, colour);
        EXPECT_EQ(a, c.catalogName) << c.width;
        EXPECT_EQ(b, c.catalogRow) << c.width;
        EXPECT_EQ(one(&BookProtocol::BookStore_Name_model), c.name) << c.width;
        EXPECT_EQ(one(&BookProtocol::BookStore_Author_model), c.author) << c.width;
        EXPECT_EQ(one(&BookProtocol::BookStore_Profile_model), c.profile) << c.width;
        EXPECT_EQ(one(&BookProtocol::BookSet_TypeFace_Name), c.typeName) << c.width;
        EXPECT_EQ(one(&BookProtocol::BookSet_TypeFace_Size), c.typeSize) << c.width;
        EXPECT_EQ(one(&BookProtocol::BookClass_Name_model), c.klass) << c.width;
        EXPECT_EQ(one(&BookProtocol::BookSearch_Name_model), c.search) << c.width;
    }
}

TEST_F(BookStyleTest, BodySizeFollowsTheStepWithinItsLimits) {
    struct Case {
        float width, step, body;
        bool atMin, atMax;
    };
    // The body is the size of the width class plus the step: at 720, 25 - 8 = 17 and 25 + 47 = 72.
    // The limits are reported, not enforced, so step -9 still gives 16 with the minimum flag set.
    // One step inside a limit, at -7 or 46, both flags are false.
    const Case cases[] = {
        {720, 0, 25, false, false},    {720, -8, 17, true, false},    {720, -7, 18, false, false},
        {720, 47, 72, false, true},    {720, 46, 71, false, false},   {1080, -16, 33, true, false},
        {1080, -15, 34, false, false}, {1080, 47, 96, false, true},   {1536, -20, 39, true, false},
        {1536, 55, 114, false, true},  {1536, 54, 113, false, false}, {720, -9, 16, true, false},
    };
    for (const auto& c : cases) {
        StyleScreen::setVisibleWidthOverride(c.width);
        setStep(c.step);
        float size = 0, second = 0;
        e2d::Color3B colour;
        BookProtocol::TypeFace_Chapter_model(size, colour);
        EXPECT_EQ(size, c.body) << c.width << " step " << c.step;
        BookProtocol::TypeFace_ReadPop_model(size, second, colour);
        EXPECT_EQ(second, c.body) << c.width << " step " << c.step;
        // These two take no size; they work it out from the width and step set at the top of the
        // loop.
        EXPECT_EQ(BookProtocol::TypeFace_Chapter_MinFont(), c.atMin) << c.width << " step " << c.step;
        EXPECT_EQ(BookProtocol::TypeFace_Chapter_MaxFont(), c.atMax) << c.width << " step " << c.step;
    }
}

TEST_F(BookStyleTest, ReadingFontAndColourComeFromTheSettings) {
    float size = 0;
    e2d::Color3B colour;
    EXPECT_EQ(BookProtocol::TypeFace_Chapter_model(size, colour), packageDir() + "typeface/hksjt.ttf");
    EXPECT_EQ(colour, e2d::Color3B(40, 35, 255)) << "40.5, 35.2, 255.9 truncate";
    EXPECT_EQ(BookProtocol::TypeFace_TopMessage_model(size, colour), packageDir() + "typeface/hksjt.ttf");
    EXPECT_EQ(colour, e2d::Color3B(40, 35, 255));

    // The reading colour follows the chosen background, so this change must come after the checks
    // that expect (40, 35, 255).
    ASSERT_TRUE(SQLBack::update_back_backModel(3, true));
    EXPECT_EQ(BookProtocol::TypeFace_Chapter_Color3B(), e2d::Color3B(100, 100, 100)) << "night background";

    // Another typeface whose file is installed.
    std::filesystem::create_symlink(enginetest::kFont, packageDir() + "typeface/other.ttc");
    // The path column holds a bare file name, which the style joins to the package's typeface
    // directory. The link has to exist before the style is asked for, or the default typeface
    // would come back.
    enginetest::exec(workingDb(), "UPDATE sustypeface SET path = 'other.ttc' WHERE ID = 2");
    ASSERT_TRUE(SQLType::update_type_model(2));
    EXPECT_EQ(BookProtocol::TypeFace_Chapter_model(size, colour), packageDir() + "typeface/other.ttc");

    // No typeface chosen, or a chosen file that is missing: the default typeface.
    enginetest::exec(workingDb(), "UPDATE sustypeface SET typemodel = 0");
    EXPECT_EQ(BookProtocol::TypeFace_Chapter_model(size, colour), AppProtocol::TypeFace_path());
    // The statement before cleared typemodel in every row, so row 2 is chosen again here;
    // otherwise this would only repeat the case with no choice.
    enginetest::exec(workingDb(), "UPDATE sustypeface SET path = 'gone.ttc', typemodel = 1 WHERE ID = 2");
    EXPECT_EQ(BookProtocol::TypeFace_TopMessage_model(size, colour), AppProtocol::TypeFace_path());

    // The list styles always use the default typeface.
    EXPECT_EQ(BookProtocol::BookStore_Name_model(size, colour), AppProtocol::TypeFace_path());
    // The colour was filled by the call on the line above; swapping the calls would compare the
    // wrong style.
    EXPECT_EQ(colour, BookProtocol::Book_Folivra_color_221d19());
    EXPECT_EQ(BookProtocol::BookStore_Author_model(size, colour), AppProtocol::TypeFace_path());
    EXPECT_EQ(colour, BookProtocol::Book_Folivra_color_595959());
    float second = 0;
    BookProtocol::TypeFace_ReadPop_model(size, second, colour);
    EXPECT_EQ(colour, BookProtocol::Book_Folivra_color_ffffff());
}

TEST(BookStyle, NamedColoursMatchTheirNames) {
    struct Named {
        e2d::Color3B (*colour)();
        const char* hex;
    };
    const Named named[] = {
        {&BookProtocol::Book_Folivra_color_ef6b63, "ef6b63"}, {&BookProtocol::Book_Folivra_color_ffffff, "ffffff"},
        {&BookProtocol::Book_Folivra_color_232323, "232323"}, {&BookProtocol::Book_Folivra_color_595959, "595959"},
        {&BookProtocol::Book_Folivra_color_f4f4f4, "f4f4f4"}, {&BookProtocol::Book_Folivra_color_28231f, "28231f"},
        {&BookProtocol::Book_Folivra_color_221d19, "221d19"}, {&BookProtocol::Book_Folivra_color_f4f2ee, "f4f2ee"},
        {&BookProtocol::Book_Folivra_color_e1e1e0, "e1e1e0"}, {&BookProtocol::Book_Folivra_color_d8d8d8, "d8d8d8"},
        {&BookProtocol::Book_Folivra_color_858176, "858176"}, {&BookProtocol::Book_Folivra_color_ededed, "ededed"},
        {&BookProtocol::Book_Folivra_color_cfcfcf, "cfcfcf"}, {&BookProtocol::Book_Folivra_color_cdcccc, "cdcccc"},
        {&BookProtocol::Book_Folivra_color_c1c1c1, "c1c1c1"}, {&BookProtocol::Book_Folivra_color_636363, "636363"},
    };
    for (const auto& n : named) {
        // Red is the highest byte: "ef6b63" parses to 0xEF6B63, and the shifts by 16, 8 and 0 give
        // 239, 107 and 99.
        unsigned long value = std::stoul(n.hex, nullptr, 16);
        EXPECT_EQ(n.colour(), e2d::Color3B((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)) << n.hex;
    }
}
