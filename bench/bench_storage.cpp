// Cost of the storage access pattern: one call (open, one statement, close) for a read and for
// a write, and a section's layout writing 1,000 page rows one statement each.
#include <benchmark/benchmark.h>

#include "storage/SQLChapter.h"
#include "storage/SQLStaff.h"
#include "tests/storage/TestHome.h"

static void BM_StorageCall_Read(benchmark::State& state) {
    testhome::Home home;
    float step = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SQLStaff::get_staff_fontmodel(step));
}
BENCHMARK(BM_StorageCall_Read)->Unit(benchmark::kMicrosecond);

static void BM_StorageCall_Write(benchmark::State& state) {
    testhome::Home home;
    bool night = false;
    for (auto _ : state) benchmark::DoNotOptimize(SQLStaff::update_staff_nightModel(night = !night));
}
BENCHMARK(BM_StorageCall_Write)->Unit(benchmark::kMicrosecond);

static void BM_Write1000PageRows(benchmark::State& state) {
    testhome::Home home;
    SQLChapter::create_section_table("1");
    for (auto _ : state) {
        SQLChapter::create_chapter_table("1", 1);
        for (int page = 1; page <= 1000; ++page) {
            SQLChapter::insert_chapter_model("1", 1, page, page * 3, 0, true, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Write1000PageRows)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
