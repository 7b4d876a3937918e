// The traditional / simplified display conversion of one chapter of 20 000 characters, as the
// reader converts a chapter when it reads it: traditional text to simplified, simplified text
// to traditional, each beside OpenCC's own converter on the same text. The text is that of the
// built default books (varied classical prose), or repeated passages when they are not built.
// The counter
// first_use_ms is what the first conversion of a run paid to read the direction's dictionaries.
//
//   cmake --build <build> --target bench_script && <build>/bench/bench_script
#include <benchmark/benchmark.h>
#include <unzip.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <opencc/SimpleConverter.hpp>
#pragma GCC diagnostic pop

#include "engine/ChineseScript.h"
#include "engine2d/Utf8.h"

namespace {

const char* const kTraditional[] = {
    "天命之謂性，率性之謂道，修道之謂教。道也者，不可須臾離也；可離非道也。",
    "是故君子戒慎乎其所不睹，恐懼乎其所不聞。莫見乎隱，莫顯乎微。故君子慎其獨也。",
    "喜怒哀樂之未發，謂之中；發而皆中節，謂之和；中也者，天下之大本也；和也者，天下之達道也。",
    "致中和，天地位焉，萬物育焉。仲尼曰：「君子中庸，小人反中庸。君子之中庸也，君子而時中。」",
    "於是後來的學者發展了這門學問，頭髮斑白仍讀書不倦，臺灣與廣東的書院皆藏其書。",
};

// The lines of every chapter file of the built default books.
std::vector<std::string> defaultBookLines() {
    std::vector<std::string> lines;
    for (const char* book : {"lunyu.zip", "daxue.zip", "zhongyong.zip"}) {
        std::string path = std::string(FOLIVRA_BINARY_DIR) + "/assets/books/" + book;
        unzFile zip = std::filesystem::exists(path) ? unzOpen(path.c_str()) : nullptr;
        if (!zip) continue;
        for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
            char entry[512];
            unz_file_info info;
            if (unzGetCurrentFileInfo(zip, &info, entry, sizeof entry, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
            std::string name = entry;
            if (name.size() < 4 || name.substr(name.size() - 4) != ".txt" || name == "init.txt") continue;
            if (unzOpenCurrentFile(zip) != UNZ_OK) continue;
            std::string data(info.uncompressed_size, '\0');
            int read = unzReadCurrentFile(zip, data.data(), unsigned(data.size()));
            unzCloseCurrentFile(zip);
            if (read != int(data.size())) continue;
            for (size_t at = 0, end; at < data.size(); at = end + 1) {
                end = std::min(data.find('\n', at), data.size());
                if (end > at) lines.push_back(data.substr(at, end - at));
            }
        }
        unzClose(zip);
    }
    return lines;
}

// Paragraphs of `characters` characters in all, in `script`.
std::vector<std::string> chapter(size_t characters, Script script) {
    std::vector<std::string> source = defaultBookLines();
    if (source.empty()) source.assign(std::begin(kTraditional), std::end(kTraditional));
    std::vector<std::string> paragraphs;
    size_t count = 0;
    for (size_t i = 0; count < characters; ++i) {
        paragraphs.push_back(source[i % source.size()]);
        count += e2d::utf8::length(paragraphs.back());
    }
    ChineseScript::convert(paragraphs, script);
    return paragraphs;
}

// Milliseconds the first conversion in each direction took, measured before anything else used
// the conversion (it reads the direction's dictionaries).
double firstUse(Script to) {
    static const std::map<Script, double> times = [] {
        std::map<Script, double> t;
        for (Script s : {Script::Simplified, Script::Traditional}) {
            auto start = std::chrono::steady_clock::now();
            ChineseScript::convert(std::string("預"), s);
            t[s] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        return t;
    }();
    return times.at(to);
}

void convertChapter(benchmark::State& state, Script from, Script to) {
    firstUse(to);
    const std::vector<std::string> text = chapter(20000, from);
    state.counters["first_use_ms"] = firstUse(to);
    for (auto _ : state) {
        std::vector<std::string> paragraphs = text;
        ChineseScript::convert(paragraphs, to);
        benchmark::DoNotOptimize(paragraphs.data());
    }
}

void openccChapter(benchmark::State& state, Script from, const char* config) {
    const std::vector<std::string> text = chapter(20000, from);
    opencc::SimpleConverter converter(std::string(FOLIVRA_OPENCC_DATA) + config);
    for (auto _ : state) {
        std::vector<std::string> paragraphs = text;
        for (std::string& p : paragraphs) p = converter.Convert(p);
        benchmark::DoNotOptimize(paragraphs.data());
    }
}

void BM_TraditionalToSimplified(benchmark::State& s) { convertChapter(s, Script::Traditional, Script::Simplified); }
void BM_SimplifiedToTraditional(benchmark::State& s) { convertChapter(s, Script::Simplified, Script::Traditional); }
void BM_OpenCC_TraditionalToSimplified(benchmark::State& s) { openccChapter(s, Script::Traditional, "t2s.json"); }
void BM_OpenCC_SimplifiedToTraditional(benchmark::State& s) { openccChapter(s, Script::Simplified, "s2t.json"); }

}   // namespace

BENCHMARK(BM_TraditionalToSimplified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifiedToTraditional)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCC_TraditionalToSimplified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCC_SimplifiedToTraditional)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
