// Headless frame time for a screen-like scene of about 200 nodes: a tiled, tinted background
// of sprites in transparent layers, a head bar, labels of CJK text and a dim layer. Reports
// the median frame time ("median_ms") over all measured frames.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine2d/DefaultFont.h"
#include "engine2d/Director.h"
#include "engine2d/GLView.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Scene.h"
#include "engine2d/Sprite.h"
#include "engine2d/Texture.h"

using namespace e2d;

namespace {
const char* kFont = e2d::kDefaultFontPath;

int countNodes(Node* n) {
    int c = 1;
    for (Node* k : n->getChildren()) c += countNodes(k);
    return c;
}

Scene* buildScene(float w, float h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    Texture* block = Texture::createWithSurface(s);
    block->setAntiAliasTexParameters();
    Scene* scene = Scene::create();
    const int nx = 8, ny = 10;   // 80 tiles: layer + sprite each
    float tw = w / nx, th = h / ny;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            LayerColor* tile = LayerColor::create(Color4B(0, 0, 0, 0), tw, th);
            tile->setPosition(i * tw, j * th);
            Sprite* sp = Sprite::createWithTexture(block);
            sp->setNormalizedPosition(Vec2(0.5f, 0.5f));
            sp->setScale(tw / 32, th / 32);
            sp->setColor(Color3B(0xf4, 0xf4, 0xf4));
            tile->addChild(sp);
            scene->addChild(tile);
        }
    LayerColor* head = LayerColor::create(Color4B(205, 204, 204, 255), w, h / 12);
    head->setPosition(0, h - h / 12);
    scene->addChild(head);
    for (int i = 0; i < 30; ++i) {   // rows of a list: a label each
        Label* l = Label::createWithTTF("第" + std::to_string(i + 1) + "章 天地玄黄 宇宙洪荒", kFont, 36);
        l->setTextColor(Color4B(40, 40, 40, 255));
        l->setAnchorPoint(Vec2(0, 0.5f));
        l->setPosition(40, h - h / 12 - 50 - i * 55);
        scene->addChild(l);
    }
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 150), w, h));
    return scene;
}
}   // namespace

// range(2) = 1: the frame is drawn (a shot); 0: the driver's undrawn frame (clock, scheduler,
// hooks, transitions, pool).
static void BM_HeadlessFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const bool draw = state.range(2) != 0;
    Director* director = Director::getInstance();
    director->purgeScenes();
    GLView* view = GLView::createHeadless(w, h);
    director->setOpenGLView(view);
    Scene* scene = buildScene(float(w), float(h));
    director->runWithScene(scene);
    int nodes = countNodes(scene);
    director->mainLoop(1.0f / 60);   // labels rasterise once
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        director->mainLoop(1.0f / 60, draw);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["nodes"] = nodes;
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    director->purgeScenes();
}
BENCHMARK(BM_HeadlessFrame)
    ->Args({720, 1280, 1})
    ->Args({1080, 1920, 1})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
