// Sprite sheets are read when a screen first draws one of their frames: the shelf, drawn,
// has read its own three sheets and none of the others.
#include <SDL.h>
#include <SDL_image.h>

#include "ShelfFixture.h"
#include "engine2d/SpriteFrame.h"
#include "engine2d/Texture.h"
#include "shelf/BookSelf.h"

namespace {

using ShelfSheetsTest = ShelfFixture;

bool decoded(const char* frame) {
    e2d::SpriteFrame* f = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return f && f->getTexture()->isDecoded();
}

TEST_F(ShelfSheetsTest, TheDrawnShelfHasReadOnlyItsOwnSheets) {
    addBook("1", "论语", "学而篇");
    // The book's own cover (without it the shelf shows the store's default cover).
    SDL_Surface* cover = SDL_CreateRGBSurfaceWithFormat(0, 30, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(cover, nullptr);
    IMG_SavePNG(cover, (package() + "1/cover.png").c_str());
    SDL_FreeSurface(cover);
    struct Case {
        const char* frame;   // one frame of the family
        bool read;
    };
    const Case families[] = {{"default_001.png", true}, {"book_002.png", true},   {"install_003.png", true},
                             {"quit_001.png", false},   {"type_001.png", false},  {"about_004.png", false},
                             {"read_008.png", false},   {"store_001.png", false}, {"class_001.png", false}};
    for (const Case& c : families) EXPECT_FALSE(decoded(c.frame)) << c.frame << " is read before any drawing";

    e2d::Director::getInstance()->runWithScene(BookSelf::create_bookSelf_scene());
    frames(1);
    e2d::Director::getInstance()->mainLoop(kFrame, true);
    for (const Case& c : families) EXPECT_EQ(decoded(c.frame), c.read) << c.frame;
}

}   // namespace
