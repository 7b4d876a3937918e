// folivra-assetgen: turns the sources in assets/ into the packaged assets of build/assets.
//
//   folivra-assetgen sheets    --source DIR --out DIR --font FILE [--stamp FILE]
//   folivra-assetgen databases --source DIR --out DIR --binary-dir DIR --store-url URL
//                              [--stamp FILE]
//   folivra-assetgen icon      --svg FILE --png FILE --out-svg FILE
//
// "sheets" writes the 27 sprite sheets (9 families x 3 screen classes) and the slider track;
// "databases" writes FolivraOne.db and FolivraBook.db; "icon" the desktop icon, 256 px PNG and
// SVG, from the group "icon" of the application's drawing. The stamp file is written last, so a
// build that stopped half-way runs the step again. Exit status 1 on any failure.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/DatabaseBuilder.h"
#include "tools/assetgen/DesignTable.h"
#include "tools/assetgen/DesktopIcon.h"
#include "tools/assetgen/SheetWriter.h"
#include "tools/common/TaskPool.h"

namespace {

using namespace assetgen;

std::map<std::string, std::string> parseArgs(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 2; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    return args;
}

bool writeStamp(const std::string& path) {
    if (path.empty()) return true;
    std::ofstream out(path, std::ios::trunc);
    return static_cast<bool>(out << "generated\n");
}

int runSheets(std::map<std::string, std::string>& args) {
    const std::string source = args["--source"], out = args["--out"];
    DesignTable table;
    std::string error;
    if (!table.load(source + "/sizes.tsv", source + "/texts.tsv", error)) {
        std::cerr << "assetgen: " << error << "\n";
        return 1;
    }
    struct Job {
        const Family* family;
        const ScreenClass* screen;
    };
    std::vector<Job> jobs;
    for (const auto& family : families())
        for (const auto& screen : screenClasses()) jobs.push_back({&family, &screen});

    std::mutex report;
    const std::string font = args["--font"];
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    bool failed = !tools::runParallel(
        jobs.size(), threads,
        [&](size_t i) {
            thread_local TextPainter text;   // one FreeType library per thread
            PaintContext context{source, font, &table, &text};
            std::string jobError;
            if (writeSheet(*jobs[i].family, *jobs[i].screen, context, out, jobError)) return true;
            std::lock_guard<std::mutex> lock(report);
            std::cerr << "assetgen: " << jobError << "\n";
            return false;
        },
        tools::OnFailure::Continue);
    if (!writeSliderTrack(out, error)) {
        std::cerr << "assetgen: " << error << "\n";
        failed = true;
    }
    if (failed) return 1;
    return writeStamp(args["--stamp"]) ? 0 : 1;
}

int runDatabases(std::map<std::string, std::string>& args) {
    const std::string db = args["--source"] + "/db/", out = args["--out"];
    Substitutions subs{args["--store-url"], args["--binary-dir"], {}};
    if (!subs.storeUrl.empty() && subs.storeUrl.back() != '/') subs.storeUrl += '/';
    const std::vector<DatabaseRecipe> recipes = {
        {out + "/FolivraOne.db", {db + "working_schema.sql", db + "shared_rows.sql", db + "working_rows.sql"}},
        {out + "/FolivraBook.db", {db + "seed_schema.sql", db + "shared_rows.sql"}}};
    for (const auto& recipe : recipes) {
        std::string error;
        if (!buildDatabase(recipe, subs, error)) {
            std::cerr << "assetgen: " << error << "\n";
            return 1;
        }
    }
    std::sort(subs.estimated.begin(), subs.estimated.end());
    subs.estimated.erase(std::unique(subs.estimated.begin(), subs.estimated.end()), subs.estimated.end());
    for (const auto& file : subs.estimated)
        std::cout << "assetgen: " << file << " not built yet; its size text is an estimate\n";
    return writeStamp(args["--stamp"]) ? 0 : 1;
}

}   // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    auto args = parseArgs(argc, argv);
    if (mode == "sheets" && !args["--source"].empty() && !args["--out"].empty()) return runSheets(args);
    if (mode == "databases" && !args["--source"].empty() && !args["--out"].empty()) return runDatabases(args);
    if (mode == "icon" && !args["--svg"].empty() && !args["--png"].empty() && !args["--out-svg"].empty()) {
        std::string error;
        if (writeDesktopIcon(args["--svg"], "icon", 256, args["--png"], args["--out-svg"], error)) return 0;
        std::cerr << "assetgen: " << error << "\n";
        return 1;
    }
    std::cerr << "usage: folivra-assetgen sheets --source DIR --out DIR --font FILE [--stamp FILE]\n"
                 "       folivra-assetgen databases --source DIR --out DIR --binary-dir DIR"
                 " --store-url URL [--stamp FILE]\n"
                 "       folivra-assetgen icon --svg FILE --png FILE --out-svg FILE\n";
    return 1;
}
