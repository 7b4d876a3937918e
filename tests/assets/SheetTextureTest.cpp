// The 27 sheets: each ".plist" names its texture, the texture PNG loads at the size the plist
// states, every frame lies inside it with a border of 2 px that repeats its edge pixels and
// that no other frame touches, every drawn frame has visible pixels, and each frame stores
// only its visible part.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/assets/SheetFile.h"

namespace {

const std::vector<std::string> kStems = {"default/default", "bookself/book",       "install/install",
                                         "quit/quit",       "booktype/booktype",   "bookabout/bookabout",
                                         "readset/read",    "bookstore/bookstore", "bookstore/bookclass"};

struct Texture {
    cairo_surface_t* surface = nullptr;
    ~Texture() {
        if (surface) cairo_surface_destroy(surface);
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Alpha of a pixel (ARGB32, premultiplied: alpha is the top byte).
    int alpha(int x, int y) const { return pixel(x, y) >> 24; }
    uint32_t pixel(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
};

bool load(Texture& texture, const std::string& path) {
    texture.surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(texture.surface) != CAIRO_STATUS_SUCCESS) return false;
    if (cairo_image_surface_get_format(texture.surface) != CAIRO_FORMAT_ARGB32) {
        // A PNG without transparency would load as RGB24; the sheets always have alpha.
        return false;
    }
    cairo_surface_flush(texture.surface);
    return true;
}

class SheetTexture : public ::testing::TestWithParam<std::string> {};

TEST_P(SheetTexture, TextureLoadsAndFramesLieInsideWithRepeatedEdges) {
    const auto design = readDesignTable();
    for (const auto& c : screenClassFiles()) {
        const std::string base = GetParam() + "_" + c.suffix;
        SCOPED_TRACE(base);
        const SheetFile sheet = readSheet(assetDir() + "/" + base + ".plist");
        ASSERT_TRUE(sheet.loaded);
        EXPECT_EQ(sheet.texture, std::filesystem::path(base).filename().string() + ".png");
        Texture texture;
        ASSERT_TRUE(load(texture, assetDir() + "/" + base + ".png"));
        EXPECT_EQ(texture.width(), sheet.width);
        EXPECT_EQ(texture.height(), sheet.height);
        ASSERT_FALSE(sheet.frames.empty());
        for (const auto& [name, r] : sheet.frames) {
            ASSERT_GE(r.x, 2) << name;
            ASSERT_GE(r.y, 2) << name;
            ASSERT_LE(r.x + r.w + 2, texture.width()) << name;
            ASSERT_LE(r.y + r.h + 2, texture.height()) << name;
            // The border ring repeats the nearest edge pixel of the frame.
            auto nearest = [&](int x, int y) {
                return texture.pixel(std::clamp(x, r.x, r.x + r.w - 1), std::clamp(y, r.y, r.y + r.h - 1));
            };
            for (int x = r.x - 2; x < r.x + r.w + 2; ++x)
                for (int y : {r.y - 2, r.y - 1, r.y + r.h, r.y + r.h + 1})
                    ASSERT_EQ(texture.pixel(x, y), nearest(x, y)) << name << " border at " << x << "," << y;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x : {r.x - 2, r.x - 1, r.x + r.w, r.x + r.w + 1})
                    ASSERT_EQ(texture.pixel(x, y), nearest(x, y)) << name << " border at " << x << "," << y;
            // Pictures are drawn; only pure layout metrics are empty.
            auto d = design.find(name);
            if (d != design.end() && d->second.kind == "measure") continue;
            int opaque = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) opaque += texture.alpha(x, y) > 0;
            EXPECT_GT(opaque, 0) << name << " has no visible pixel";
        }
        // No two frames overlap (with their borders).
        for (auto a = sheet.frames.begin(); a != sheet.frames.end(); ++a)
            for (auto b = std::next(a); b != sheet.frames.end(); ++b) {
                const SheetRect &p = a->second, &q = b->second;
                const bool apart =
                    p.x + p.w + 4 <= q.x || q.x + q.w + 4 <= p.x || p.y + p.h + 4 <= q.y || q.y + q.h + 4 <= p.y;
                EXPECT_TRUE(apart) << a->first << " and " << b->first << " overlap";
            }
    }
}

// A sheet stores each frame's visible part with one transparent pixel around it where the frame
// has room, and says where that part lies in the whole frame.
TEST_P(SheetTexture, FramesStoreTheirVisiblePartAndItsPlace) {
    for (const auto& c : screenClassFiles()) {
        const std::string base = GetParam() + "_" + c.suffix;
        SCOPED_TRACE(base);
        const SheetFile sheet = readSheet(assetDir() + "/" + base + ".plist");
        Texture texture;
        ASSERT_TRUE(sheet.loaded);
        ASSERT_TRUE(load(texture, assetDir() + "/" + base + ".png"));
        for (const auto& [name, r] : sheet.frames) {
            ASSERT_GE(r.left, 0) << name;
            ASSERT_GE(r.top, 0) << name;
            ASSERT_LE(r.left + r.w, r.width) << name;
            ASSERT_LE(r.top + r.h, r.height) << name;
            EXPECT_EQ(2 * r.offsetX, 2 * r.left + r.w - r.width) << name;
            EXPECT_EQ(2 * r.offsetY, r.height - 2 * r.top - r.h) << name;
            auto visible = [&](int x0, int y0, int x1, int y1) {   // any pixel of the texture's box
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (texture.alpha(x, y) > 0) return true;
                return false;
            };
            if (!visible(r.x, r.y, r.x + r.w, r.y + r.h)) {
                EXPECT_EQ(r.w * r.h, 1) << name << ": nothing visible, one pixel stored";
                continue;
            }
            // A side cut short of the frame's edge is one transparent line beside a visible one.
            const int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
            if (r.left > 0) {
                EXPECT_FALSE(visible(x0, y0, x0 + 1, y1)) << name << " left";
                EXPECT_TRUE(visible(x0 + 1, y0, x0 + 2, y1)) << name << " left";
            }
            if (r.left + r.w < r.width) {
                EXPECT_FALSE(visible(x1 - 1, y0, x1, y1)) << name << " right";
                EXPECT_TRUE(visible(x1 - 2, y0, x1 - 1, y1)) << name << " right";
            }
            if (r.top > 0) {
                EXPECT_FALSE(visible(x0, y0, x1, y0 + 1)) << name << " top";
                EXPECT_TRUE(visible(x0, y0 + 1, x1, y0 + 2)) << name << " top";
            }
            if (r.top + r.h < r.height) {
                EXPECT_FALSE(visible(x0, y1 - 1, x1, y1)) << name << " bottom";
                EXPECT_TRUE(visible(x0, y1 - 2, x1, y1 - 1)) << name << " bottom";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, SheetTexture, ::testing::ValuesIn(kStems), [](const auto& info) {
    std::string name = info.param;
    for (char& ch : name)
        if (ch == '/') ch = '_';
    return name;
});

TEST(SliderTrack, IsWideEnoughForTheTabletTrackAndWhite) {
    Texture track;
    ASSERT_TRUE(load(track, assetDir() + "/default/default_slider.png"));
    EXPECT_GE(track.width(), 830);   // 0.9 x 0.6 x 1536
    const SheetFile tablet = readSheet(assetDir() + "/default/default_ipad.plist");
    ASSERT_TRUE(tablet.frames.count("default_017.png"));
    EXPECT_GE(track.height(), tablet.frames.at("default_017.png").width);
    // The part the brightness panel shows (the top rows) is opaque white apart from the ends.
    const unsigned char* row = cairo_image_surface_get_data(track.surface);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[track.width() / 2];
    EXPECT_EQ(pixel, 0xffffffffu);
}

}   // namespace

namespace {

// Frames that the screens tint (a tint multiplies the picture's colour), so they must be
// white on transparent for the tint to give its colour exactly.
TEST(TintedFrames, AreWhiteOnTransparent) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> tinted = {
        {"default/default", {"default_001.png", "default_004.png", "default_005.png", "default_010.png"}},
        {"install/install",
         {"install_011.png", "install_016.png", "install_025.png", "install_022.png", "install_023.png",
          "install_024.png", "install_027.png"}},
        {"quit/quit",
         {"quit_001.png", "quit_002.png", "quit_005.png", "quit_006.png", "quit_007.png", "quit_008.png",
          "quit_009.png", "quit_010.png", "quit_011.png", "quit_012.png"}},
        {"booktype/booktype", {"type_002.png", "type_003.png", "type_004.png", "type_006.png", "type_007.png"}},
        {"bookabout/bookabout", {"about_005.png"}},
        {"readset/read",
         {"read_008.png", "read_009.png", "read_flip_001.png", "read_flip_004.png", "read_format_001.png",
          "read_format_004.png"}},
        {"bookstore/bookstore",
         {"store_008.png", "store_009.png", "store_021.png", "store_029.png", "store_030.png", "store_031.png"}}};
    for (const auto& [stem, names] : tinted) {
        for (const auto& c : screenClassFiles()) {
            const std::string base = stem + "_" + c.suffix;
            const SheetFile sheet = readSheet(assetDir() + "/" + base + ".plist");
            Texture texture;
            ASSERT_TRUE(load(texture, assetDir() + "/" + base + ".png")) << base;
            const unsigned char* data = cairo_image_surface_get_data(texture.surface);
            const int stride = cairo_image_surface_get_stride(texture.surface);
            for (const auto& name : names) {
                ASSERT_TRUE(sheet.frames.count(name)) << name << " in " << base;
                const SheetRect r = sheet.frames.at(name);
                int off = 0;
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x) {
                        const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                        const int a = p >> 24;
                        // Premultiplied white: every channel equals alpha.
                        for (int shift : {0, 8, 16}) off += std::abs(int((p >> shift) & 0xff) - a) > 1;
                    }
                EXPECT_EQ(off, 0) << name << " in " << base << " is not white";
            }
        }
    }
}

}   // namespace
