// The generator's own pieces on small inputs: packing, trimming, size texts, SQL placeholders,
// the design table's checks and the seamless page tiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/Paths.h"
#include "tests/support/TempDir.h"
#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/DatabaseBuilder.h"
#include "tools/assetgen/DesignTable.h"
#include "tools/assetgen/FrameTrim.h"
#include "tools/assetgen/TileTexture.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The expected box is the painted rectangle grown by one pixel on each side and cut at the
// picture's edge. The block at 2,2 of 5 x 3 gives 1,1 and 7 x 5, while the one at 8,6 of 2 x 2
// ends on the right and bottom edges and grows only left and up, to 7,5 and 3 x 3. An empty
// picture still gives a 1 x 1 box, so a stored frame never has zero size.
TEST(FrameTrim, KeepsTheVisiblePixelsAndOneTransparentPixelAround) {
    struct Case {
        const char* what;
        int x, y, w, h;   // a faint rectangle painted on a transparent 10 x 8 picture (w 0: none)
        TrimBox box;
    };
    const Case cases[] = {
        {"nothing visible", 0, 0, 0, 0, {0, 0, 1, 1}},
        {"one pixel inside", 4, 3, 1, 1, {3, 2, 3, 3}},
        {"a block inside", 2, 2, 5, 3, {1, 1, 7, 5}},
        {"at the top left corner", 0, 0, 2, 2, {0, 0, 3, 3}},
        {"at the bottom right corner", 8, 6, 2, 2, {7, 5, 3, 3}},
        {"the whole picture", 0, 0, 10, 8, {0, 0, 10, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 8);
        cairo_t* cr = cairo_create(picture);
        // 0.02 of 255 is an alpha of about 5, so a trim threshold above that would fail here.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.02);   // the faintest alpha still counts
        cairo_rectangle(cr, c.x, c.y, c.w, c.h);
        cairo_fill(cr);
        cairo_destroy(cr);
        const TrimBox box = trimBox(picture);
        cairo_surface_destroy(picture);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
    }
}

TEST(AtlasPacker, PlacesEveryRectInsideWithoutTouchingOthers) {
    // The fixed seed repeats the same rectangles on every run with a given standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 300);
    std::vector<PackedRect> rects;
    // Widths run from 1 to 300 and heights from 1 to 101 (300 / 3 + 1), so flat and tall shapes
    // are mixed.
    for (int i = 0; i < 120; ++i) rects.push_back({side(random), side(random) / 3 + 1});
    // One strip wider than all the others forces a texture at least 1004 wide, its 1000 plus a
    // border of 2 on either side.
    rects.push_back({1000, 5});
    // The call places the rects by filling in their x and y; the 2 is the border kept around each.
    const AtlasSize size = packRects(rects, 2);
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& a = rects[i];
        EXPECT_GE(a.x, 2);
        EXPECT_GE(a.y, 2);
        EXPECT_LE(a.x + a.width + 2, size.width);
        EXPECT_LE(a.y + a.height + 2, size.height);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const auto& b = rects[j];
            // Two borders of 2 lie between neighbours, hence the 4: a rect at x 2 of width 10 lets
            // the next start at 16. Being apart on one axis is enough.
            const bool apart = a.x + a.width + 4 <= b.x || b.x + b.width + 4 <= a.x || a.y + a.height + 4 <= b.y ||
                               b.y + b.height + 4 <= a.y;
            ASSERT_TRUE(apart) << i << " and " << j;
        }
    }
    long area = 0;
    for (const auto& r : rects) area += long(r.width + 4) * (r.height + 4);
    EXPECT_LT(double(size.width) * size.height, 2.0 * area);   // not wastefully sparse
}

TEST(SizeText, KilobytesRoundedUpBelowOneMegabyteThenOneDecimal) {
    // The cases sit on the limits: 1025 rounds up to 2KB, 1048575 stays in kilobytes as 1024KB,
    // and one byte more switches to megabytes. 12897484 is just under 12.3 x 1048576, so cutting
    // the decimal instead of rounding would show 12.2.
    const std::vector<std::pair<unsigned long long, std::string>> cases = {
        {0, "1KB"},      {1, "1KB"},          {1024, "1KB"},      {1025, "2KB"},
        {59392, "58KB"}, {1048575, "1024KB"}, {1048576, "1.0MB"}, {12897484, "12.3MB"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(sizeText(bytes), text) << bytes;
}

TEST(Substitute, ReplacesStoreAddressAndFileSizesAndKeepsOtherAtSigns) {
    support::TempDir folder("assetgen");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "assets");
    // The temporary stream closes at the end of the statement, so all 3000 bytes are on disk
    // before the size is asked for; they round up to 3KB.
    std::ofstream(dir / "assets" / "a.zip", std::ios::binary) << std::string(3000, 'x');
    Substitutions subs{"http://127.0.0.1:9/", dir.string(), {}};
    // An existing file gives its real size; for a missing one the text after the bar is used and
    // its path is noted in subs.estimated.
    EXPECT_EQ(substitute("'@STORE_URL@shucheng/x.zip', '@SIZE:assets/a.zip|9KB@', "
                         "'@SIZE:assets/missing.zip|9KB@', 'a@b'",
                         subs),
              "'http://127.0.0.1:9/shucheng/x.zip', '3KB', '9KB', 'a@b'");
    EXPECT_EQ(subs.estimated, std::vector<std::string>{"assets/missing.zip"});
}

TEST(BuildDatabase, FailedStatementKeepsTheEarlierFile) {
    // The working database's own recipe, then the same with a failing statement after it.
    support::TempDir folder("assetgen");
    const fs::path& dir = folder.path();
    std::vector<std::string> good;
    for (const char* sql : {"working_schema.sql", "shared_rows.sql", "working_rows.sql"})
        good.push_back((support::sourceDir() / "assets" / "db" / sql).string());
    std::ofstream(dir / "bad.sql") << "INSERT INTO missing VALUES (1);";
    std::vector<std::string> bad = good;
    // The failing script comes last, so the build breaks only after the good statements have run.
    bad.push_back((dir / "bad.sql").string());
    Substitutions subs{"http://s/", dir.string(), {}};
    std::string error;
    const std::string out = (dir / "out.db").string();
    ASSERT_TRUE(buildDatabase({out, good}, subs, error)) << error;
    const auto size = fs::file_size(out);
    EXPECT_FALSE(buildDatabase({out, bad}, subs, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // file_size throws when the file is gone, so this also proves that the first output still
    // exists.
    EXPECT_EQ(fs::file_size(out), size);
    EXPECT_FALSE(fs::exists(out + ".part"));
}

TEST(DesignTable, ScalesAndRefusesDuplicatesAndFramesWithoutFamily) {
    // 150 x 2/3 is 100 and 3 x 1.42 is 4.27, rounded to 4; 1 x 0.1 would round to 0 and is raised
    // to 1.
    EXPECT_EQ(scaled(150, 720.0 / 1080.0), 100);
    EXPECT_EQ(scaled(3, 720.0 / 1080.0), 2);
    EXPECT_EQ(scaled(3, 1536.0 / 1080.0), 4);
    EXPECT_EQ(scaled(1, 0.1), 1);

    support::TempDir folder("assetgen");
    const fs::path& dir = folder.path();
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::string texts = write("texts.tsv", "# none\n");
    std::string error;
    DesignTable table;
    EXPECT_TRUE(table.load(write("ok.tsv",
                                 "default_001.png\t120\t120\tblock\tfill=#ffffff\n"
                                 "class_003.png\t300\t150\ttext\n"),
                           texts, error))
        << error;
    // Only class_003.png belongs to this family; default_001.png goes to another sheet.
    EXPECT_EQ(table.framesOf({"bookstore", "bookclass"}).size(), 1u);
    EXPECT_FALSE(
        table.load(write("dup.tsv", "book_002.png\t1\t1\tsvg\tx\nbook_002.png\t1\t1\tsvg\tx\n"), texts, error));
    EXPECT_FALSE(table.load(write("family.tsv", "cover_001.png\t1\t1\tsvg\tx\n"), texts, error));
    // The text line names quit_009.png, which this table lacks. A text frame without a text is no
    // error, as class_003.png loaded above without one.
    EXPECT_FALSE(table.load(write("ok2.tsv", "quit_001.png\t240\t110\ttext\n"),
                            write("t2.tsv", "quit_009.png\t46\t#ffffff\t0.5\tx\n"), error));
}

TEST(TileTexture, OppositeEdgesMatchSoTheTileRepeatsWithoutSeam) {
    // 171 and 364 are 256 scaled by 720/1080 and 1536/1080, the phone and tablet classes.
    for (int side : {171, 256, 364}) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        paintTile(s, TileStyle{"#e8d9b8", 9, 6, 4, 23});
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
        auto px = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x]; };
        // The largest difference among the three colour channels; the loop stops before bit 24,
        // leaving alpha out.
        auto diff = [](uint32_t a, uint32_t b) {
            int d = 0;
            for (int k = 0; k < 24; k += 8) d = std::max(d, std::abs(int((a >> k) & 255) - int((b >> k) & 255)));
            return d;
        };
        // The step across the wrap is no larger than steps inside the tile.
        int across = 0, inside = 0;
        for (int i = 0; i < side; ++i) {
            // In a repeated tile the last column lies beside the first and the last row above the
            // first, so these pairs are the seams.
            across = std::max({across, diff(px(side - 1, i), px(0, i)), diff(px(i, side - 1), px(i, 0))});
            // The reference is the step between two neighbouring columns in the middle of the
            // tile.
            inside = std::max({inside, diff(px(side / 2, i), px(side / 2 + 1, i))});
        }
        EXPECT_LE(across, inside + 2) << side;
        EXPECT_EQ(px(5, 5) >> 24, 255u);   // opaque
        cairo_surface_destroy(s);
    }
}

}   // namespace
