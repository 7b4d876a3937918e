// Putting a text file on the shelf: a 20 MB GB18030 novel (about 10 million characters in
// chapters of about 3,300 characters under "第N章" headings, ten volumes), made at bench time
// from synthetic sentences and written through iconv. The goal is an import in under 2 s on
// one core; the throughput counter is in bytes of the file per second. Benchmarks:
//   Probe     the first pass: size, SHA-256, encoding
//   Convert   both passes: the text in UTF-8
//   Split     paragraphs, headings and chapters of the converted text
//   Import    the whole import into an empty shelf: both passes, chapters, the book's files
//             and cover, its move into place and its shelf row
// Run on one core: taskset -c 0 <build>/bench/bench_txt_import
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "app/ReaderApplication.h"
#include "engine2d/FileUtils.h"
#include "engine2d/Utf8.h"
#include "engine2d/WholeFile.h"
#include "library/TxtBook.h"
#include "library/TxtImport.h"
#include "platform/AppProtocol.h"
#include "storage/SQLProtocol.h"

namespace {

constexpr size_t kCharacters = 10'000'000;
constexpr size_t kChapterCharacters = 3'300;
std::string gFile;   // the novel, in GB18030

// Sentences of common characters, with dialogue and the punctuation of Chinese prose.
std::string syntheticNovel() {
    static const std::u32string_view common =
        U"的一是不了在人有我他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于着下自之年过发后作里"
        U"用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还进好小部其些主样理心她本前开但因只从想实"
        U"日军者意无力它与长把机十民第公此已工使情明性知全三又关点正业外将两高间由问很最重并物手应战向头文体政"
        U"美相见被利什二等产或新己制身果加西斯月话合回特代内信表化老给世位次度门任常先海通教儿原东声提立及比员";
    std::mt19937 random(20240601);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::u32string text = U"作者：佚名\n\n";
    size_t characters = 0, chapter = 0;
    while (characters < kCharacters) {
        if (chapter % 300 == 0) {
            text += U"第";
            text += U"一二三四五六七八九十"[chapter / 300 % 10];
            text += U"卷\n";
        }
        ++chapter;
        text += e2d::utf8::decode("第" + std::to_string(chapter) + "章 风起云涌\n");
        for (size_t inChapter = 0; inChapter < kChapterCharacters;) {
            std::u32string paragraph = U"　　";
            const bool dialogue = pick(3) == 0;
            if (dialogue) paragraph += U"“";
            for (size_t sentence = 0, count = 2 + pick(4); sentence < count; ++sentence) {
                for (size_t i = 0, length = 6 + pick(14); i < length; ++i) paragraph += common[pick(common.size())];
                paragraph += sentence + 1 == count ? U'。' : U'，';
            }
            if (dialogue) paragraph += U"”";
            inChapter += paragraph.size();
            text += paragraph + U"\r\n";
        }
        characters += kChapterCharacters;
    }
    // UTF-32 to GB18030 through iconv.
    iconv_t cd = iconv_open("GB18030", "UTF-32LE");
    std::string out(text.size() * 4, '\0');
    char* in = reinterpret_cast<char*>(text.data());
    size_t inLeft = text.size() * 4, outLeft = out.size();
    char* to = out.data();
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

// A copy of the novel with another first line.
std::string variant(size_t n) {
    std::string bytes;
    if (!e2d::readWholeFile(gFile, bytes)) return gFile;
    const std::string path = gFile + "." + std::to_string(n) + ".txt";
    writeFile(path, std::to_string(n) + "\n" + bytes);
    return path;
}

void BM_Probe(benchmark::State& state) {
    for (auto _ : state) {
        TxtFile file;
        if (!file.open(gFile)) state.SkipWithError(file.error().c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * std::filesystem::file_size(gFile)));
}
BENCHMARK(BM_Probe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Convert(benchmark::State& state) {
    for (auto _ : state) {
        TxtFile file;
        std::string text;
        if (!file.open(gFile) || !file.convert(text)) state.SkipWithError(file.error().c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * std::filesystem::file_size(gFile)));
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Split(benchmark::State& state) {
    TxtFile file;
    std::string text;
    if (!file.open(gFile) || !file.convert(text)) state.SkipWithError(file.error().c_str());
    size_t chapters = 0;
    for (auto _ : state) {
        TxtBook book(gFile, text, file.encoding());
        chapters = book.chapters().size();
    }
    state.counters["chapters"] = double(chapters);
    state.SetBytesProcessed(int64_t(state.iterations() * std::filesystem::file_size(gFile)));
}
BENCHMARK(BM_Split)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Import(benchmark::State& state) {
    TxtImportResult result;
    size_t copies = 0;
    for (auto _ : state) {
        // Each time a file of its own (the same file again would be found on the shelf), and
        // the books stay until the end: a shelf that has just lost thousands of files is not
        // the usual one the files are created on.
        state.PauseTiming();
        const std::string path = variant(++copies);
        state.ResumeTiming();
        result = TxtImport::importFile(path);
        if (!result.ok) state.SkipWithError(result.error.c_str());
    }
    state.counters["chapters"] = double(result.chapters);
    state.SetBytesProcessed(int64_t(state.iterations() * std::filesystem::file_size(gFile)));
    state.SetLabel(result.encoding);
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}   // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const char* base = std::getenv("FOLIVRA_BENCH_DIR");
    const fs::path data = fs::path(base ? base : fs::temp_directory_path().string()) /
                          ("folivra_bench_txt_import_" + std::to_string(::getpid()));
    fs::create_directories(data);
    e2d::FileUtils* files = e2d::FileUtils::getInstance();
    files->setWritablePath(data.string() + "/");
    files->setSearchPaths({std::string(FOLIVRA_BINARY_DIR) + "/assets"});
    ReaderApplication::runFilePhase();
    AppProtocol::TypeFace_path();   // the cover's font

    gFile = (data / "十万卷.txt").string();
    const std::string novel = syntheticNovel();
    writeFile(gFile, novel);
    std::fprintf(stderr, "novel: %zu bytes of GB18030 in %s\n", novel.size(), gFile.c_str());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::getenv("FOLIVRA_BENCH_KEEP")) fs::remove_all(data);
    return 0;
}
