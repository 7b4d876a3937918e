// folivra-bookgen: makes the book packages, their covers, the typeface packages and the store
// catalogue from the recipe in assets/books/ and the unpacked chinese-poetry package.
//
//   folivra-bookgen defaults --dist DIR --recipes DIR --font FILE --out DIR
//                   [--books slug,slug] [--typeface ZIP=ENTRY=SOURCE]... [--threads N]
//       writes OUT/books/<slug>.zip for the named books and the typeface packages;
//   folivra-bookgen store    (same options)
//       writes OUT/catalog.json, OUT/shucheng/book/<slug>.zip, OUT/shucheng/cover/<slug>.png,
//       OUT/promo/push.html and the typeface packages, for every book of the recipe.
// Exits with 1 and a message on the first failure.
#include "tools/bookgen/BookBuilder.h"
#include "tools/bookgen/CatalogWriter.h"
#include "tools/bookgen/Recipe.h"
#include "tools/bookgen/SourceLibrary.h"
#include "tools/bookgen/TextCleaner.h"
#include "tools/common/CoverPainter.h"
#include "tools/common/SizeText.h"
#include "tools/common/TaskPool.h"
#include "tools/common/TypefacePackage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace bookgen;
using tools::Task;

namespace {

struct Options {
    std::string mode, dist, recipes, font, out;
    std::vector<std::string> books;
    std::vector<std::string> typefaces;   // ZIP=ENTRY=SOURCE
    int threads = 0;
};

std::vector<std::string> commaList(const std::string& s) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

// Takes arguments in pairs of key and value. A repeated option replaces the earlier value, except
// --typeface, which collects. A --threads text that is no number becomes 0 through atoi and leaves
// the choice to main.
bool parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.mode = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--dist") o.dist = value;
        else if (key == "--recipes") o.recipes = value;
        else if (key == "--font") o.font = value;
        else if (key == "--out") o.out = value;
        else if (key == "--books") o.books = commaList(value);
        else if (key == "--typeface") o.typefaces.push_back(value);
        else if (key == "--threads") o.threads = std::atoi(value.c_str());
        else return false;
    }
    return (o.mode == "defaults" || o.mode == "store") && !o.dist.empty() && !o.recipes.empty() && !o.font.empty() &&
           !o.out.empty();
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Data may still sit in the buffer, so the flush is what brings a full disk to light; a file
    // that did not open also ends here as false.
    return static_cast<bool>(out.flush());
}

// "ZIP=ENTRY=SOURCE" of --typeface as a task.
Task typefaceTask(const std::string& spec) {
    return [spec](std::string& message) {
        // Splits at the first two equal signs: `a.zip=b.ttf=dir/c.ttf` gives archive, entry and
        // source, and any later sign stays in the source. The form is checked when the task runs,
        // not while the options are parsed.
        const auto a = spec.find('='), b = spec.find('=', a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            message = "bad --typeface " + spec;
            return false;
        }
        const std::string zip = spec.substr(0, a);
        if (!tools::writeTypefacePackage(zip, spec.substr(a + 1, b - a - 1), spec.substr(b + 1))) {
            message = "cannot make " + zip;
            return false;
        }
        return true;
    };
}

// Removes files of the directory that the catalogue no longer lists.
void removeStale(const fs::path& dir, const std::set<std::string>& keep) {
    // Errors go into `ec` and do not stop the run; a directory that cannot be opened is simply not
    // walked. Only regular files are removed, subdirectories stay.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && !keep.count(entry.path().filename().string())) fs::remove(entry.path(), ec);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "folivra-bookgen: %s\n", message.c_str());
    return 1;
}

}   // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: folivra-bookgen defaults|store --dist DIR --recipes DIR --font FILE "
                     "--out DIR [--books a,b] [--typeface ZIP=ENTRY=SOURCE]... [--threads N]\n");
        return 2;
    }
    // A given number is used as it stands. Otherwise the hardware count is held between 2 and 16:
    // 32 cores give 16, and 0, the answer when the count is unknown, gives 2.
    const int threads = o.threads > 0 ? o.threads : std::max(2u, std::min(16u, std::thread::hardware_concurrency()));

    std::string error;
    std::vector<BookRecipe> recipes;
    std::vector<CategoryRecipe> categories;
    if (!readBookRecipes(o.recipes + "/catalog.tsv", recipes, error) ||
        !readCategoryRecipes(o.recipes + "/categories.tsv", categories, error))
        return fail(error);
    std::map<std::string, const CategoryRecipe*> categoryById;
    for (const auto& c : categories) categoryById[c.id] = &c;
    std::set<std::string> slugs;
    for (const auto& r : recipes) {
        // Checked before any text is loaded, and for the whole recipe even when few books are
        // wanted. The lookup with at() in the book tasks relies on it.
        if (!categoryById.count(r.category)) return fail(r.slug + ": unknown category " + r.category);
        // The slug is the stem of the output files, so two books sharing one would write to the
        // same path.
        if (!slugs.insert(r.slug).second) return fail("slug twice: " + r.slug);
    }
    // Narrows the recipe to the books asked for, in the order of --books; with none named, just
    // the typeface packages are made. This comes before the patterns are collected, so only the
    // sources of these books are read.
    if (o.mode == "defaults") {
        std::vector<BookRecipe> chosen;
        for (const auto& slug : o.books) {
            auto it = std::find_if(recipes.begin(), recipes.end(), [&](const BookRecipe& r) { return r.slug == slug; });
            if (it == recipes.end()) return fail("no recipe for " + slug);
            chosen.push_back(*it);
        }
        recipes = chosen;
    }

    std::vector<std::string> patterns;
    for (const auto& r : recipes) patterns.insert(patterns.end(), r.files.begin(), r.files.end());
    // Several books may draw on the same files; sorting brings equal patterns together, which
    // unique needs to remove them.
    std::sort(patterns.begin(), patterns.end());
    patterns.erase(std::unique(patterns.begin(), patterns.end()), patterns.end());
    SourceLibrary library(o.dist);
    if (!library.load(patterns, threads)) return fail(library.error());

    const bool store = o.mode == "store";
    const fs::path bookDir = store ? fs::path(o.out) / "shucheng" / "book" : fs::path(o.out) / "books";
    const fs::path coverDir = fs::path(o.out) / "shucheng" / "cover";
    std::error_code ec;
    fs::create_directories(bookDir, ec);
    if (store) {
        fs::create_directories(coverDir, ec);
        fs::create_directories(fs::path(o.out) / "promo", ec);
    }

    CleanCounts counts;
    // One slot per recipe, sized before the tasks run: each book task fills its own slot without a
    // lock, and the catalogue keeps the recipe's order whichever book finishes first.
    std::vector<CatalogEntry> entries(recipes.size());
    std::vector<Task> tasks;
    // The big typeface packages first, so they overlap with the books.
    for (const auto& spec : o.typefaces) tasks.push_back(typefaceTask(spec));
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        // `i` is copied because the loop variable has moved on by the time the task runs. The
        // other captures are references to locals of main, which must stay alive until the run is
        // over.
        tasks.push_back([&, i](std::string& message) {
            // One painter per worker thread, made on its first book and used again for the later
            // ones, so painters are not shared between threads.
            thread_local std::unique_ptr<tools::CoverPainter> painter;
            if (!painter) painter = std::make_unique<tools::CoverPainter>(o.font);
            if (!painter->ready()) {
                message = "cannot load the font " + o.font;
                return false;
            }
            const BookRecipe& r = recipes[i];
            BuiltBook book;
            if (!buildBook(r, library, counts, book, message)) return false;
            const CategoryRecipe& c = *categoryById.at(r.category);
            book.content.coverPng = painter->paint(r.name, r.author, {c.cloth, c.seal, c.sealText});
            if (book.content.coverPng.empty()) {
                message = r.slug + ": cannot paint the cover";
                return false;
            }
            const std::string package = (bookDir / (r.slug + ".zip")).string();
            if (!tools::writeBookPackage(package, book.content)) {
                message = "cannot write " + package;
                return false;
            }
            if (store && !writeFile((coverDir / (r.slug + ".png")).string(), book.content.coverPng)) {
                message = r.slug + ": cannot write the cover";
                return false;
            }
            // The size is measured on the finished package, so this has to follow the write. The
            // entry keeps a pointer to its recipe, so `recipes` must stay unchanged until the
            // catalogue is out.
            entries[i] = {&r, tools::fileSizeText(package), book.description,
                          static_cast<long>(book.content.chapters.size()), book.characters};
            return true;
        });
    }
    if (!tools::runTasks(tasks, threads, error)) return fail(error);

    long chapters = 0, characters = 0;
    const CatalogEntry* biggest = nullptr;
    std::set<std::string> packages, covers;
    for (const auto& e : entries) {
        chapters += e.chapters;
        characters += e.characters;
        if (!biggest || e.characters > biggest->characters) biggest = &e;
        packages.insert(e.recipe->slug + ".zip");
        covers.insert(e.recipe->slug + ".png");
    }
    // Reached only after the tasks were reported as successful, so a failed run deletes nothing
    // here and leaves the old catalogue. Deleting is limited to the store mode, where `entries`
    // covers the whole recipe; a partial list would take other books for stale.
    if (store) {
        removeStale(bookDir, packages);
        removeStale(coverDir, covers);
        if (!writeCatalog((fs::path(o.out) / "catalog.json").string(), categories, entries))
            return fail("cannot write catalog.json");
        if (!writePromoPage((fs::path(o.out) / "promo" / "push.html").string(), categories, entries))
            return fail("cannot write push.html");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("folivra-bookgen %s: %zu books, %ld chapters, %ld characters", o.mode.c_str(), entries.size(), chapters,
                characters);
    // Null when no book was built, as with an empty --books.
    if (biggest)
        std::printf("; biggest %s (%ld characters, %s)", biggest->recipe->name.c_str(), biggest->characters,
                    biggest->size.c_str());
    std::printf("; replaced %ld private-use characters; %.1f s\n", counts.privateUse.load(), seconds);
    return 0;
}
