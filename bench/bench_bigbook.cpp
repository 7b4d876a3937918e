// What a reader waits for on big books. Two books are made at bench time from the fetched
// chinese-poetry texts (build/bookgen/chinese-poetry, made by the default_books target) and
// installed the way a store download is (shelf row, stored package, import):
//   "big"  10 million characters in 400 chapters of 25,000 characters
//   "one"  a chapter of 1 million characters between two of 25,000
// The application runs headless on a fresh data directory with the built assets; turns and
// steps draw their frame. Benchmarks:
//   FirstPagination1M   the 1M chapter laid out with an empty cache (layout, page rows, key)
//   FirstOpen10M        the big book opened for the first time: table of contents, its first
//                       chapter laid out, the page drawn
//   FontStep10M         one font step (A+ or A-, alternately) in the middle of a chapter of
//                       the big book: the chapter laid out again and the page drawn (the
//                       0.18 s delay of the panel left out)
//   TurnOntoLastPage    a turn onto a chapter's last page of the big book, whose neighbour
//                       across the edge (the next chapter) has no layout yet
//   TurnOntoFirstPage   a backward turn onto a chapter's first page of the big book, whose
//                       previous chapter has no layout yet
//   TurnOntoLastPage1M  the same forward turn in "one", onto the page before the 1M chapter
//   TurnOntoFirstPage1M the same backward turn in "one", onto the page after the 1M chapter
//                       The four turns are timed with their frame. The page then prepares
//                       its neighbour ahead in the next two frames, reported as the
//                       counters "read_ms" (the frame that reads the chapter's text) and
//                       "layout_ms" (the frame that lays it out).
//   PageTurn            a turn inside a chapter of the big book
// Run: <build>/bench/bench_bigbook [--size WxH] [benchmark flags], e.g.
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/ReaderApplication.h"
#include "bench/HeadlessApp.h"
#include "engine/BookProtocol.h"
#include "engine/ChapterPage.h"
#include "engine2d/Director.h"
#include "engine2d/Utf8.h"
#include "reader/BookChapter.h"
#include "reader/ReadingStyle.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLFlip.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLRecord.h"
#include "storage/SQLStaff.h"
#include "tools/bookgen/SourceLibrary.h"
#include "tools/bookgen/TextCleaner.h"
#include "tools/common/BookPackage.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const char* const kBig = "big";
const char* const kOne = "one";
constexpr size_t kBigCharacters = 10'000'000;
constexpr size_t kBigChapters = 400;
constexpr size_t kOneCharacters = 1'000'000;
constexpr int kOneSection = 2;   // the 1M chapter of "one"
int gWidth = 720, gHeight = 1280;

e2d::Director* director() { return e2d::Director::getInstance(); }
void frame() { director()->mainLoop(kFrame, true); }

// ---- The books ----------------------------------------------------------------------------

// Every poem and ci of the texts as paragraphs: its title, then its lines joined into one.
std::vector<std::string> sourceParagraphs(std::string& error) {
    const std::string dist = std::string(FOLIVRA_BINARY_DIR) + "/bookgen/chinese-poetry/package/dist";
    bookgen::SourceLibrary library(dist);
    const std::vector<std::string> patterns = {"quantangshi/poet.tang.*.json", "songci/ci.song.*.json"};
    std::vector<std::string> paragraphs;
    if (!library.load(patterns, 4)) {
        error = library.error() + " (build the default_books target first)";
        return paragraphs;
    }
    bookgen::CleanCounts counts;
    for (const std::string& pattern : patterns) {
        for (const bookgen::SourcePiece& piece : library.find(pattern)->pieces) {
            std::string body;
            for (const std::string& line : piece.paragraphs) body += bookgen::cleanParagraph(line, counts);
            if (body.empty()) continue;
            std::string title = bookgen::cleanParagraph(piece.title, counts);
            if (!title.empty()) paragraphs.push_back(title);
            paragraphs.push_back(body);
        }
    }
    return paragraphs;
}

// Chapters of `each` characters (paragraph ends included) taken in order from the paragraphs,
// starting over at the first when they run out.
std::vector<tools::PackageChapter> cutChapters(const std::vector<std::string>& paragraphs, size_t count, size_t each) {
    std::vector<tools::PackageChapter> chapters(count);
    size_t next = 0;
    for (size_t c = 0; c < count; ++c) {
        chapters[c].title = "第" + std::to_string(c + 1) + "章";
        size_t characters = 0;
        while (characters < each) {
            const std::string& p = paragraphs[next++ % paragraphs.size()];
            chapters[c].text += p + "\n";
            characters += e2d::utf8::length(p) + 1;
        }
    }
    return chapters;
}

// "one": the 1M chapter between two chapters of the big book's size.
std::vector<tools::PackageChapter> aroundTheBigChapter(const std::vector<std::string>& paragraphs) {
    const size_t each = kBigCharacters / kBigChapters;
    std::vector<tools::PackageChapter> chapters = cutChapters(paragraphs, 2, each);
    chapters.insert(chapters.begin() + 1, cutChapters(paragraphs, 1, kOneCharacters).front());
    for (size_t c = 0; c < chapters.size(); ++c) chapters[c].title = "第" + std::to_string(c + 1) + "章";
    return chapters;
}

// Stores the package and imports it as a finished store download does.
bool install(const std::string& bookID, const std::string& name, std::vector<tools::PackageChapter> chapters) {
    tools::BookPackageContent content{name, "", std::move(chapters)};
    const std::string bookname = bookID + ".zip";
    if (!tools::writeBookPackage(SQLProtocol::FileUtils_CreateOfDirectory() + bookname, content)) return false;
    const std::string now = SQLProtocol::getCurrentTime();
    return SQLBook::insert_book_model(bookID, name, "bench", "", "", "", name + "-bench", "", "", now, true, bookname,
                                      "", now) &&
           SQLBook::update_book_storefinish(bookID) && BookProtocol::FileUtils_BookOfZipToJson(bookID, bookname);
}

// ---- Steps --------------------------------------------------------------------------------

void exec(const std::string& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    if (sqlite3_open(db.c_str(), &handle) == SQLITE_OK) sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(handle);
}

// A first opening at a page of the cache (the opening finds the page by its first
// paragraph): with no transition the scene takes over, lays the page out and draws it in one
// frame.
BookChapter* openAt(const std::string& bookID, int section, int page) {
    int paragraph = 0, couple = 0;
    SQLChapter::get_chapter_chapterID(bookID, section, page, paragraph, couple);
    SQLRecord::update_record_read(bookID, SQLProtocol::getCurrentTime());
    SQLRecord::update_record_model(bookID, section, page, paragraph, couple);
    director()->replaceScene(BookChapter::create_bookchapter_scene(bookID));
    frame();
    return BookChapter::create_bookchapter_static();
}

void BM_FirstPagination1M(benchmark::State& state) {
    if (!SQLBook::get_book_directoryfinish(kOne)) BookProtocol::FileUtils_BookOfJsonToDirectory(kOne);
    std::vector<std::string> paragraphs = BookProtocol::FileUtils_BookOfTxt(kOne, kOneSection);
    ChapterMetrics metrics = ReadingStyle::metrics();
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SQLChapter::delete_chapter_table(kOne, kOneSection);   // the cache is empty again
        state.ResumeTiming();
        pages = ChapterPage::paginate(kOne, kOneSection, paragraphs, metrics);
    }
    state.counters["pages"] = pages;
    state.counters["paragraphs"] = double(paragraphs.size());
}
BENCHMARK(BM_FirstPagination1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FirstOpen10M(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // As just installed: no table of contents, no layout.
        SQLChapter::create_section_table(kBig);
        exec(SQLProtocol::FileUtils_sqlite_Write(), "UPDATE susbook SET directoryfinish = 0 WHERE bookID = 'big'");
        state.ResumeTiming();
        openAt(kBig, 1, 1);
    }
    int sections = 0;
    SQLChapter::get_directory_size(kBig, sections);
    state.counters["sections"] = sections;
}
BENCHMARK(BM_FirstOpen10M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FontStep10M(benchmark::State& state) {
    const int section = int(kBigChapters / 2);
    openAt(kBig, section, 1);
    BookChapter* page = openAt(kBig, section, 20);
    bool larger = true;
    for (auto _ : state) {
        if (!page) {
            state.SkipWithError("the book did not open");
            break;
        }
        if (larger) SQLStaff::update_staff_fontmodelPlus();
        else SQLStaff::update_staff_fontmodelSub();
        larger = !larger;
        page->refreshOfFont();
        frame();
    }
    if (!larger) SQLStaff::update_staff_fontmodelSub();
    if (page) state.counters["page"] = page->page();
}
BENCHMARK(BM_FontStep10M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// A turn onto the last (forward) or first (backward) page of a chapter whose neighbour across
// that edge has no layout, from section `first` on, one section further each time when
// `advance`. The turn and its frame are timed; the next two frames are reported as "read_ms"
// and "layout_ms".
void turnOntoEdge(benchmark::State& state, const char* book, int first, bool forward, bool advance) {
    int section = first;
    double ahead[2] = {0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        int pages = 0;
        BookChapter* page = openAt(book, section, 1);
        SQLChapter::get_chapter_page(book, section, pages);
        page = openAt(book, section, forward ? pages - 1 : 2);
        SQLChapter::delete_chapter_table(book, forward ? section + 1 : section - 1);
        state.ResumeTiming();
        if (!page || pages < 3) {
            state.SkipWithError("no page to turn to");
            break;
        }
        if (forward) page->jumpToPlus();
        else page->jumpToReduction();
        frame();
        state.PauseTiming();
        for (double& ms : ahead) {
            auto start = std::chrono::steady_clock::now();
            frame();
            ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        state.ResumeTiming();
        if (advance) ++section;
    }
    const double turns = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["read_ms"] = ahead[0] / turns;
    state.counters["layout_ms"] = ahead[1] / turns;
}

void BM_TurnOntoLastPage(benchmark::State& state) { turnOntoEdge(state, kBig, 10, true, true); }
BENCHMARK(BM_TurnOntoLastPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TurnOntoFirstPage(benchmark::State& state) { turnOntoEdge(state, kBig, 30, false, true); }
BENCHMARK(BM_TurnOntoFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TurnOntoLastPage1M(benchmark::State& state) { turnOntoEdge(state, kOne, kOneSection - 1, true, false); }
BENCHMARK(BM_TurnOntoLastPage1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_TurnOntoFirstPage1M(benchmark::State& state) { turnOntoEdge(state, kOne, kOneSection + 1, false, false); }
BENCHMARK(BM_TurnOntoFirstPage1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PageTurn(benchmark::State& state) {
    const int section = int(kBigChapters / 2) + 5;
    openAt(kBig, section, 1);
    for (auto _ : state) {
        BookChapter* page = BookChapter::create_bookchapter_static();
        if (!page || !page->hasNext() || page->section() != section) {
            state.PauseTiming();
            openAt(kBig, section, 1);
            state.ResumeTiming();
            continue;
        }
        page->jumpToPlus();
        frame();
    }
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}   // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &gWidth, &gHeight);

    std::string error;
    std::vector<std::string> paragraphs = sourceParagraphs(error);
    if (paragraphs.empty()) {
        std::fprintf(stderr, "bench_bigbook: %s\n", error.c_str());
        return 1;
    }

    namespace fs = std::filesystem;
    const char* base = std::getenv("FOLIVRA_BENCH_DIR");
    fs::path data = fs::path(base ? base : fs::temp_directory_path().string()) /
                    ("folivra_bench_bigbook_" + std::to_string(::getpid()));
    ReaderApplication app;
    if (!bench::startApp(app, data, gWidth, gHeight)) return 1;
    SQLFlip::update_flip_model(4);   // no transition: the turn's own work only

    bool installed = install(kBig, "十万卷", cutChapters(paragraphs, kBigChapters, kBigCharacters / kBigChapters)) &&
                     install(kOne, "一章", aroundTheBigChapter(paragraphs));
    if (!installed) {
        std::fprintf(stderr, "bench_bigbook: the books could not be installed in %s\n", data.c_str());
        return 1;
    }
    std::fprintf(stderr, "books: %zu and %zu characters, frame %dx%d\n", kBigCharacters, kOneCharacters, gWidth,
                 gHeight);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::stopApp(data, std::getenv("FOLIVRA_BENCH_KEEP") != nullptr);
    return 0;
}
