// Fuzzes the sprite-sheet reader: the input is a ".plist" beside a 64x32 texture, loaded into
// the sprite-frame cache; sprites of the frames named "a.png", "b.png" and "c.png" (the names
// of the seeds) are then drawn in one headless frame, and the sheet is removed again.
#include <SDL.h>
#include <SDL_image.h>

#include "engine2d/Director.h"
#include "engine2d/GLView.h"
#include "engine2d/Scene.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "fuzz/FuzzHome.h"

namespace {

struct Sheet {
    std::string plist;
    e2d::Scene* scene = nullptr;
    Sheet() {
        std::string dir = fuzz::temporaryFolder("sheet");
        plist = dir + "/sheet.plist";
        // Opaque on the left half, half transparent on the right, so frames differ in opacity.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect right{32, 0, 32, 32};
        SDL_FillRect(picture, nullptr, 0xFF3060A0);
        SDL_FillRect(picture, &right, 0x80A06030);
        if (IMG_SavePNG(picture, (dir + "/sheet.png").c_str()) != 0) fuzz::fail("cannot write the texture");
        SDL_FreeSurface(picture);
        auto* director = e2d::Director::getInstance();
        director->setOpenGLView(e2d::GLView::createHeadless(160, 160));
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
    }
};

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Sheet sheet;
    auto* cache = e2d::SpriteFrameCache::getInstance();
    fuzz::writeFile(sheet.plist, fuzz::asText(data, size));
    if (cache->addSpriteFramesWithFile(sheet.plist)) {
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            if (!cache->getSpriteFrameByName(name)) continue;
            e2d::Sprite* sprite = e2d::Sprite::createWithSpriteFrameName(name);
            sprite->setPosition(80, 80);
            sheet.scene->addChild(sprite);
        }
    }
    e2d::Director::getInstance()->mainLoop(1.0f / 60);
    sheet.scene->removeAllChildren();
    cache->removeSpriteFramesFromFile(sheet.plist);
    return 0;
}
