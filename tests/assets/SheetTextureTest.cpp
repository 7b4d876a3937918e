// The 27 sheets: each ".plist" names its texture, the texture PNG loads at the size the plist
// states, every frame lies inside it with a transparent border of 2 px that no other frame
// touches, and every drawn frame has visible pixels.
#include <gtest/gtest.h>
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/assets/SheetFile.h"

namespace {

const std::vector<std::string> kStems = {"default/default",     "bookself/book",      "install/install",
                        "quit/quit",           "booktype/booktype",  "bookabout/bookabout",
                        "readset/read",        "bookstore/bookstore", "bookstore/bookclass"};

struct Texture {
    cairo_surface_t* surface = nullptr;
    ~Texture() {
        if (surface) cairo_surface_destroy(surface);
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Alpha of a pixel (ARGB32, premultiplied: alpha is the top byte).
    int alpha(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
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

TEST_P(SheetTexture, TextureLoadsAndFramesLieInsideWithTransparentBorders) {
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
            // The border ring around the frame is fully transparent.
            for (int x = r.x - 2; x < r.x + r.w + 2; ++x)
                for (int y : {r.y - 2, r.y - 1, r.y + r.h, r.y + r.h + 1})
                    ASSERT_EQ(texture.alpha(x, y), 0) << name << " border at " << x << "," << y;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x : {r.x - 2, r.x - 1, r.x + r.w, r.x + r.w + 1})
                    ASSERT_EQ(texture.alpha(x, y), 0) << name << " border at " << x << "," << y;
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
                const bool apart = p.x + p.w + 4 <= q.x || q.x + q.w + 4 <= p.x ||
                                   p.y + p.h + 4 <= q.y || q.y + q.h + 4 <= p.y;
                EXPECT_TRUE(apart) << a->first << " and " << b->first << " overlap";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, SheetTexture, ::testing::ValuesIn(kStems),
                         [](const auto& info) {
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
    EXPECT_GE(track.height(), tablet.frames.at("default_017.png").w);
    // The part the brightness panel shows (the top rows) is opaque white apart from the ends.
    const unsigned char* row = cairo_image_surface_get_data(track.surface);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[track.width() / 2];
    EXPECT_EQ(pixel, 0xffffffffu);
}

}  // namespace
