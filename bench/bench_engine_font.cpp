// The cost of text measurement: a cached unit-width lookup (FontFace::advance of a character
// already measured), a first lookup of fresh characters, and measuring a 20-character line.
#include <benchmark/benchmark.h>

#include "engine2d/DefaultFont.h"
#include "engine2d/Font.h"

using namespace e2d;

namespace {
const char* kFont = e2d::kDefaultFontPath;
}

static void BM_CachedAdvance(benchmark::State& state) {
    FontFace* face = FontFace::get(kFont, 25);
    if (!face) {
        state.SkipWithError("font missing");
        return;
    }
    face->advance(U'书');
    for (auto _ : state) benchmark::DoNotOptimize(face->advance(U'书'));
}
BENCHMARK(BM_CachedAdvance);

static void BM_UncachedAdvance(benchmark::State& state) {
    // A new size each round so every lookup loads the glyph from FreeType.
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FontFace* face = FontFace::get(kFont, 20 + 0.015625f * float(++round));
        state.ResumeTiming();
        benchmark::DoNotOptimize(face->advance(U'书'));
    }
}
BENCHMARK(BM_UncachedAdvance)->Iterations(2000);

static void BM_MeasureLine(benchmark::State& state) {
    FontFace* face = FontFace::get(kFont, 25);
    const char* line = "天地玄黄，宇宙洪荒。日月盈昃，辰宿列张。";
    face->measure(line);
    for (auto _ : state) benchmark::DoNotOptimize(face->measure(line, 1.5f));
}
BENCHMARK(BM_MeasureLine);

BENCHMARK_MAIN();
