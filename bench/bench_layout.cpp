// Book layout benchmarks: the layout walk alone (breaking and stacking lines, no database), with
// and without the punctuation rule, beside the floor of a minimal loop over the same characters;
// cold pagination with the page-row writes, warm opening from the cache, and the content of one
// page in the middle of a long chapter.
//
//   cmake --build <build> --target bench_layout && <build>/bench/bench_layout
//
// The data lives in a temporary writable path (FOLIVRA_BENCH_DIR overrides /tmp); the default
// books are read from <build>/assets/books when they have been built.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <unzip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/BookProtocol.h"
#include "engine/ChapterPage.h"
#include "engine/LineBreaker.h"
#include "engine/Paginator.h"
#include "engine/StyleScreen.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/FileUtils.h"
#include "engine2d/Utf8.h"
#include "storage/SQLChapter.h"
#include "storage/SQLProtocol.h"
#include "tests/support/Database.h"

namespace {

const std::string kFont = e2d::kDefaultFontPath;

const char* const kPassages[] = {
    "子曰：“学而时习之，不亦说乎？有朋自远方来，不亦乐乎？人不知而不愠，不亦君子乎？”",
    "有子曰：“其为人也孝弟，而好犯上者，鲜矣；不好犯上，而好作乱者，未之有也。君子务本，本立而道生。孝弟也者，其为仁之"
    "本与！”",
    "曾子曰：“吾日三省吾身：为人谋而不忠乎？与朋友交而不信乎？传不习乎？”",
    "子曰：“弟子入则孝，出则弟，谨而信，泛爱众，而亲仁。行有余力，则以学文。”",
    "子夏曰：“贤贤易色；事父母，能竭其力；事君，能致其身；与朋友交，言而有信。虽曰未学，吾必谓之学矣。”",
    "子禽问于子贡曰：“夫子至于是邦也，必闻其政，求之与？抑与之与？”子贡曰：“夫子温、良、恭、俭、让以得之。”",
};

// A chapter text of about `characters` characters, paragraphs of one to four passages.
std::string syntheticChapter(size_t characters) {
    std::string text;
    size_t count = 0;
    for (int i = 0; count < characters; ++i) {
        std::string paragraph = "\u3000\u3000";
        for (int k = 0; k <= i % 4; ++k) paragraph += kPassages[(i * 7 + k) % 6];
        count += e2d::utf8::length(paragraph);
        text += paragraph + "\n";
    }
    return text;
}

// The longest chapter text of the built default books, "" when they are not built.
std::string largestDefaultChapter(std::string& name) {
    std::string longest;
    for (const char* book : {"lunyu.zip", "daxue.zip", "zhongyong.zip"}) {
        std::string path = std::string(FOLIVRA_BINARY_DIR) + "/assets/books/" + book;
        if (!std::filesystem::exists(path)) path = std::string(FOLIVRA_SOURCE_DIR) + "/build/assets/books/" + book;
        unzFile zip = unzOpen(path.c_str());
        if (!zip) continue;
        for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
            char entry[512];
            unz_file_info info;
            if (unzGetCurrentFileInfo(zip, &info, entry, sizeof entry, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
            std::string e = entry;
            if (e.size() < 4 || e.substr(e.size() - 4) != ".txt" || e == "init.txt") continue;
            if (info.uncompressed_size <= longest.size() || unzOpenCurrentFile(zip) != UNZ_OK) continue;
            std::string data(info.uncompressed_size, '\0');
            int read = unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
            unzCloseCurrentFile(zip);
            if (read == static_cast<int>(data.size())) {
                longest = std::move(data);
                name = std::string(book) + ":" + e;
            }
        }
        unzClose(zip);
    }
    return longest;
}

// A package directory with the working database and one book per chapter text.
struct BenchPackage {
    std::string root;
    BenchPackage() {
        const char* base = std::getenv("FOLIVRA_BENCH_DIR");
        std::string pattern = std::string(base ? base : "/tmp") + "/folivra-bench-XXXXXX";
        root = mkdtemp(pattern.data()) ? pattern : "/tmp/folivra-bench";
        e2d::FileUtils::getInstance()->setWritablePath(root);
        std::string package = SQLProtocol::FileUtils_CreateOfDirectory();
        std::filesystem::create_directories(package + "typeface");
        std::filesystem::create_symlink(kFont, package + "typeface/hksjt.ttf");
        StyleScreen::setVisibleWidthOverride(720);
        // The shipped working database with the bench's own format, typeface and background.
        support::makeWorkingDb(package + "FolivraOne.db");
        support::exec(package + "FolivraOne.db", R"(
            UPDATE susstaff SET banner = 0;
            DELETE FROM susformat;
            INSERT INTO susformat (ID, icons, formatmodel, upside, downside, leftside, rightside, vertical,
                                   paragraph, indent)
              VALUES (1, 'f1.png', 1, 1, 1, 1, 1, 1.5, 0.5, 1);
            DELETE FROM sustypeface;
            INSERT INTO sustypeface VALUES (1, 'a', 'hksjt.ttf', 't', 's', '', '', '', 1, 1, 1);
            DELETE FROM susback;
            INSERT INTO susback VALUES (1, 'day', 'i', 'i', 'b', 34, 29, 25, 0, 1, 1);
        )");
    }
    ~BenchPackage() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Installs a one-chapter book and answers its paragraphs.
    std::vector<std::string> addBook(const std::string& bookID, const std::string& text) {
        std::string dir = SQLProtocol::FileUtils_CreateToDirectory(bookID);
        SQLChapter::create_section_table(bookID);
        SQLChapter::insert_directory_model(bookID, 1, "chapter", "/001.txt");
        e2d::FileUtils::getInstance()->writeStringToFile(text, dir + "/001.txt");
        return BookProtocol::FileUtils_BookOfTxt(bookID, 1);
    }
};

BenchPackage& package() {
    static BenchPackage p;
    return p;
}

struct Chapter {
    std::string bookID;
    std::vector<std::string> paragraphs;
    size_t characters = 0;
};

const Chapter& synthetic(size_t characters) {
    static std::map<size_t, Chapter> chapters;
    auto& c = chapters[characters];
    if (c.bookID.empty()) {
        c.bookID = std::to_string(characters);
        c.bookID.insert(0, 1, 's');
        std::string text = syntheticChapter(characters);
        c.characters = e2d::utf8::length(text);
        c.paragraphs = package().addBook(c.bookID, text);
    }
    return c;
}

const Chapter* defaultChapter() {
    static Chapter c;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string name;
        std::string text = largestDefaultChapter(name);
        if (!text.empty()) {
            c.bookID = "d1";
            c.characters = e2d::utf8::length(text);
            c.paragraphs = package().addBook(c.bookID, text);
            std::fprintf(stderr, "largest default chapter: %s, %zu characters, %zu paragraphs\n", name.c_str(),
                         c.characters, c.paragraphs.size());
        }
    }
    return c.bookID.empty() ? nullptr : &c;
}

const ChapterMetrics& metrics() {
    static ChapterMetrics m = [] {
        package();
        return ChapterPage::metrics(e2d::Size(720, 1280), 0, 96);
    }();
    return m;
}

void setCharacters(benchmark::State& state, size_t characters) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * characters));
    state.counters["chars"] = static_cast<double>(characters);
}

// ---- Layout work only: breaking and stacking lines, no database ---------------------------

// Arguments: the chapter's characters, and 1 for the punctuation rule (the reader's default).
void BM_LayoutWalk(benchmark::State& state) {
    const Chapter& c = synthetic(static_cast<size_t>(state.range(0)));
    PageStyle style = metrics().pageStyle();
    style.kinsoku = state.range(1) != 0;
    size_t pages = 0;
    for (auto _ : state) {
        auto starts = Paginator::pageStarts(c.paragraphs, style);
        pages = starts.size();
        benchmark::DoNotOptimize(starts.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
    setCharacters(state, c.characters);
}
BENCHMARK(BM_LayoutWalk)->Args({100000, 0})->Args({200000, 0})->Args({200000, 1})->Unit(benchmark::kMillisecond);

// The floor for both: the least a layout walk does per character (find where the character
// ends, add a width, test the line width), on the same chapter in the same run.
void BM_MinimalLoop(benchmark::State& state) {
    const Chapter& c = synthetic(static_cast<size_t>(state.range(0)));
    const ChapterMetrics& m = metrics();
    for (auto _ : state) {
        long lines = 0;
        for (const auto& p : c.paragraphs) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(p.data());
            float W = 0;
            for (size_t i = 0, n = p.size(); i < n;) {
                unsigned char b = bytes[i];
                i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                W += m.K;
                if (W >= m.TW) {
                    ++lines;
                    W = m.K;
                }
            }
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    setCharacters(state, c.characters);
}
BENCHMARK(BM_MinimalLoop)->Arg(200000)->Unit(benchmark::kMillisecond);

// The same chapter broken into line strings (what page content does for its paragraphs).
void BM_BreakIntoLineStrings(benchmark::State& state) {
    const Chapter& c = synthetic(static_cast<size_t>(state.range(0)));
    const ChapterMetrics& m = metrics();
    const UnitWidthCache& widths = UnitWidthCache::get(m.bodyFont, m.bodySize);
    for (auto _ : state) {
        size_t lines = 0;
        for (const auto& p : c.paragraphs)
            lines += LineBreaker::breakLines(p, widths, m.K, m.TW, m.indent, m.kinsoku).size();
        benchmark::DoNotOptimize(lines);
    }
    setCharacters(state, c.characters);
}
BENCHMARK(BM_BreakIntoLineStrings)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- Cold pagination: empty cache, layout plus one statement per page row ------------------

void coldPagination(benchmark::State& state, const Chapter& c) {
    const ChapterMetrics& m = metrics();
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SQLChapter::delete_chapter_table(c.bookID, 1);   // the cache is empty again
        state.ResumeTiming();
        pages = ChapterPage::paginate(c.bookID, 1, c.paragraphs, m);
    }
    state.counters["pages"] = pages;
    setCharacters(state, c.characters);
}

void BM_ColdPagination_Synthetic(benchmark::State& state) {
    coldPagination(state, synthetic(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_ColdPagination_Synthetic)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ColdPagination_LargestDefaultChapter(benchmark::State& state) {
    const Chapter* c = defaultChapter();
    if (!c) {
        state.SkipWithError("the default books are not built (no assets/books/*.zip)");
        return;
    }
    coldPagination(state, *c);
}
BENCHMARK(BM_ColdPagination_LargestDefaultChapter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LayoutWalk_LargestDefaultChapter(benchmark::State& state) {
    const Chapter* c = defaultChapter();
    if (!c) {
        state.SkipWithError("the default books are not built (no assets/books/*.zip)");
        return;
    }
    PageStyle style = metrics().pageStyle();
    for (auto _ : state) benchmark::DoNotOptimize(Paginator::pageStarts(c->paragraphs, style));
    setCharacters(state, c->characters);
}
BENCHMARK(BM_LayoutWalk_LargestDefaultChapter)->Unit(benchmark::kMicrosecond);

// ---- Warm opening: the key test and the page count ------------------------------------------

void BM_WarmOpening(benchmark::State& state) {
    const Chapter& c = synthetic(200000);
    const ChapterMetrics& m = metrics();
    ChapterPage::paginate(c.bookID, 1, c.paragraphs, m);
    int pages = 0;
    for (auto _ : state) pages = ChapterPage::paginate(c.bookID, 1, c.paragraphs, m);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WarmOpening)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- Page content of one page in the middle of a long chapter -------------------------------

void BM_PageContent_Middle(benchmark::State& state) {
    const Chapter& c = synthetic(200000);
    const ChapterMetrics& m = metrics();
    int pages = ChapterPage::paginate(c.bookID, 1, c.paragraphs, m);
    int middle = pages / 2;
    size_t lines = 0;
    for (auto _ : state) {
        ChapterPageContent content = ChapterPage::content(c.bookID, 1, middle, c.paragraphs, m);
        lines = content.records.size();
        benchmark::DoNotOptimize(content.records.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_PageContent_Middle)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same without the database read of the page start.
void BM_PageContent_Middle_WalkOnly(benchmark::State& state) {
    const Chapter& c = synthetic(200000);
    PageStyle style = metrics().pageStyle();
    auto starts = Paginator::pageStarts(c.paragraphs, style);
    const PageStart& middle = starts[starts.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Paginator::pageContent(c.paragraphs, style, middle.chapterID, middle.paragraph, middle.couple));
}
BENCHMARK(BM_PageContent_Middle_WalkOnly)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
