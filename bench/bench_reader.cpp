// The reading scene's costs on the real program state: the application starts headless (or
// in a window) on a fresh data directory with the built assets (sheets, databases, default
// books), a default book is marked as being read, and then
//   PageTurn        one forward turn without animation: saving the record, building the
//                   next page's scene (page start from the cache, that page's lines only),
//                   the scene taking over (listeners, neighbours, touch zones) and its first
//                   frame drawn; walks through the book and starts again at its end
//   RedrawAfterResize
//                   in a window: a frame after the window's size changed, the page's labels
//                   rasterised again at the new scale
//   FirstOpenWarm   a first opening of the book with its pages in the cache: scene, entry,
//                   chapter read, pagination looked up, page located and drawn
//   FirstOpenCold   the same after the pagination cache was emptied (the chapter laid out
//                   again; a neighbour across its edge follows in the frames after)
// Run: build-<you>/bench/bench_reader [--size WxH] [--window WxH] [benchmark flags]
//   --window: in a window of that size instead of headless (the frame drawn at its pixels)
#include <SDL.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/ReaderApplication.h"
#include "bench/HeadlessApp.h"
#include "engine2d/Director.h"
#include "engine2d/GLView.h"
#include "reader/BookChapter.h"
#include "storage/SQLFlip.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLRecord.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const char* const kBook = "1";
int gWidth = 720, gHeight = 1280;
int gWindowWidth = 0, gWindowHeight = 0;   // headless

e2d::Director* director() { return e2d::Director::getInstance(); }

void frame() { director()->mainLoop(kFrame, true); }

// Drops every cached pagination of the book (keys and page tables stay; no key matches).
void emptyCache() {
    sqlite3* db = nullptr;
    if (sqlite3_open(SQLProtocol::FileUtils_Book_Write(kBook).c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db, "DELETE FROM sussection", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A first opening: with no transition the scene takes over, lays the page out and draws it in
// one frame.
void openBook() {
    director()->replaceScene(BookChapter::create_bookchapter_scene(kBook));
    frame();
}

void restart() {
    SQLRecord::update_record_model(kBook, 1, 1, 0, 0);
    openBook();
}

// Turns through the whole book once, so that every chapter is in the pagination cache.
void walkBook() {
    restart();
    while (BookChapter* page = BookChapter::create_bookchapter_static()) {
        if (!page->hasNext()) break;
        page->jumpToPlus();
        frame();
    }
}

void BM_PageTurn(benchmark::State& state) {
    walkBook();
    restart();
    for (auto _ : state) {
        BookChapter* page = BookChapter::create_bookchapter_static();
        if (!page || !page->hasNext()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
            continue;
        }
        page->jumpToPlus();
        frame();
    }
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same turn split in two: the work up to the new scene's entry (no drawing), and the
// first frame of the new page.
void BM_PageTurnParts(benchmark::State& state) {
    walkBook();
    restart();
    double build = 0, draw = 0;
    for (auto _ : state) {
        BookChapter* page = BookChapter::create_bookchapter_static();
        if (!page || !page->hasNext()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
            continue;
        }
        auto t0 = std::chrono::steady_clock::now();
        page->jumpToPlus();
        director()->mainLoop(kFrame, false);
        auto t1 = std::chrono::steady_clock::now();
        frame();
        auto t2 = std::chrono::steady_clock::now();
        build += std::chrono::duration<double, std::milli>(t1 - t0).count();
        draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["build_ms"] = benchmark::Counter(build / double(state.iterations()));
    state.counters["draw_ms"] = benchmark::Counter(draw / double(state.iterations()));
}
BENCHMARK(BM_PageTurnParts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A frame of a page that is already drawn once (label pictures made): the renderer's share.
void BM_PageRedraw(benchmark::State& state) {
    restart();
    for (auto _ : state) frame();
}
BENCHMARK(BM_PageRedraw)->Unit(benchmark::kMillisecond);

// In a window: a frame after the window changed size, every label rasterised again at the
// new scale (each step of dragging the window's edge costs this).
void BM_RedrawAfterResize(benchmark::State& state) {
    e2d::GLView* view = director()->getOpenGLView();
    if (view->isHeadless()) {
        state.SkipWithError("needs --window");
        return;
    }
    restart();
    int step = 0;
    for (auto _ : state) {
        step = 8 - step;   // 8 pixels narrower and back
        SDL_SetWindowSize(view->getWindow(), gWindowWidth - step, gWindowHeight - step);
        view->windowChanged();
        frame();
    }
    SDL_SetWindowSize(view->getWindow(), gWindowWidth, gWindowHeight);
    view->windowChanged();
}
BENCHMARK(BM_RedrawAfterResize)->Unit(benchmark::kMillisecond);

void BM_FirstOpenWarm(benchmark::State& state) {
    SQLRecord::update_record_model(kBook, 1, 1, 0, 0);
    openBook();   // fills the cache
    for (auto _ : state) openBook();
}
BENCHMARK(BM_FirstOpenWarm)->Unit(benchmark::kMillisecond);

void BM_FirstOpenCold(benchmark::State& state) {
    SQLRecord::update_record_model(kBook, 1, 1, 0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        emptyCache();
        state.ResumeTiming();
        openBook();
    }
}
BENCHMARK(BM_FirstOpenCold)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &gWidth, &gHeight);
        if (std::strcmp(argv[i], "--window") == 0) std::sscanf(argv[i + 1], "%dx%d", &gWindowWidth, &gWindowHeight);
    }

    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("folivra_bench_reader_" + std::to_string(::getpid()));
    ReaderApplication app;
    if (!bench::startApp(app, data, gWidth, gHeight, gWindowWidth, gWindowHeight)) return 1;
    SQLRecord::update_record_read(kBook, "0");
    SQLFlip::update_flip_model(4);   // no transition: the turn's own work only

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::stopApp(data);
    return 0;
}
