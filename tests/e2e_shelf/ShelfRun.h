// Support of the bookshelf's end-to-end tests: a fresh data directory per test, program runs
// with an environment of their own, the scene dump of the last run, and the screen points of
// the shelf's buttons at 720x1280, found once by a probe run that walks through the states.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/E2E.h"

namespace shelf_e2e {

namespace fs = std::filesystem;
using Point = std::pair<float, float>;

// The application's clock at the start of a run: a fixed day, one minute later for every run,
// so the runs repeat exactly and a later run's times sort after an earlier run's.
inline long long nextClock() {
    static long long clock = 1767261600;   // 2026-01-01 10:00 UTC
    return clock += 60;
}

// Runs the program headless on `data` with the script; `env` is a list of NAME=VALUE words put
// before the program (through env(1)). Answers the exit status, -1 when it did not exit.
inline int run(const fs::path& data, const std::string& script, const std::string& env = "",
               const std::string& size = "720x1280", const fs::path& work = {}) {
    return support::runProgram(
               {.data = data, .script = script, .size = size, .workDir = work, .clock = nextClock(), .env = env})
        .status;
}

inline std::string str(const rapidjson::Value& n, const char* key) { return support::Dump::str(n, key); }

// The points a user taps, in screen units.
struct Layout {
    std::vector<Point> rows;                     // the three default books, top to bottom
    Point apply, manage, import, share, about;   // menu bar entries
    Point importLocal, importStore;              // the import entry's choice: the file browser, the store
    Point search, store;                         // head bar buttons
    Point check, cancel;                         // manage mode: select-all box, cancel
    Point del;                                   // manage mode: delete bar
    Point confirm, dismiss;                      // dialog buttons (every confirmation dialog has the same layout)
    Point above;                                 // the dimmed area above a dialog
};

// Sprites of the frame that are drawn (a button's pressed picture is hidden until pressed).
inline size_t shown(const support::Dump& d, const std::string& frame) {
    return d
        .find([&](const rapidjson::Value& v) {
            return str(v, "frame") == frame && v.HasMember("visible") && v["visible"].GetBool();
        })
        .size();
}

inline Point centreOf(const support::Dump& d, const std::string& frame) {
    auto nodes = d.byFrame(frame);
    if (nodes.empty()) {
        ADD_FAILURE() << "no sprite of " << frame;
        return {0, 0};
    }
    return support::Dump::centre(*nodes.front());
}

inline std::string tap(const Point& p) {
    return "tap " + std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
}

// Walks a fresh shelf through manage mode, the delete dialog and the import choice once and
// keeps the points.
inline const Layout& layout() {
    static Layout l = [] {
        Layout out;
        support::TempDir dir("shelf_probe");
        run(dir / "data", "wait 0.3\ndump d0.json\n");
        support::Dump d0(dir / "d0.json");
        for (auto* row : d0.byName("BookPop@LayerColor")) out.rows.push_back(support::Dump::centre(*row));
        out.apply = centreOf(d0, "install_010.png");
        out.manage = centreOf(d0, "install_008.png");
        out.import = centreOf(d0, "install_006.png");
        out.share = centreOf(d0, "install_003.png");
        out.about = centreOf(d0, "install_007.png");
        out.search = centreOf(d0, "book_005.png");
        out.store = centreOf(d0, "book_007.png");
        std::string manage = "tap " + std::to_string(out.manage.first) + " " + std::to_string(out.manage.second) + "\n";
        run(dir / "data", "wait 0.3\n" + manage + "dump d1.json\n");
        support::Dump d1(dir / "d1.json");
        out.check = centreOf(d1, "book_015.png");
        out.cancel = centreOf(d1, "book_016.png");
        out.del = centreOf(d1, "book_018.png");
        run(dir / "data", "wait 0.3\n" + tap(out.import) + "wait 0.3\ndump choice.json\n");
        support::Dump choice(dir / "choice.json");
        out.importLocal = centreOf(choice, "quit_014.png");
        out.importStore = centreOf(choice, "quit_015.png");
        run(dir / "data", "wait 0.3\nkey back\ndump d2.json\n");
        support::Dump d2(dir / "d2.json");
        out.confirm = centreOf(d2, "quit_001.png");
        out.dismiss = centreOf(d2, "quit_002.png");
        out.above = {360, 1100};
        return out;
    }();
    return l;
}

// The texts of the shelf list's name labels, top to bottom (cells are reused in any order).
inline std::vector<std::string> shelfNames(const support::Dump& d) {
    std::vector<std::string> names;
    auto rows = d.byName("BookPop@LayerColor");
    std::stable_sort(rows.begin(), rows.end(), [](const rapidjson::Value* a, const rapidjson::Value* b) {
        return (*a)["box"][1].GetFloat() > (*b)["box"][1].GetFloat();
    });
    for (auto* row : rows) {
        // The name is the topmost label of the row.
        const rapidjson::Value* best = nullptr;
        for (auto& layer : (*row)["children"].GetArray())
            if (layer.HasMember("children"))
                for (auto& child : layer["children"].GetArray())
                    if (child.HasMember("text") && (!best || child["box"][1].GetFloat() > (*best)["box"][1].GetFloat()))
                        best = &child;
        names.push_back(best ? str(*best, "text") : "");
    }
    return names;
}

// A fresh data directory per test, with the working database of its runs.
class ShelfTest : public ::testing::Test {
protected:
    support::TempDir dir_{"shelf"};
    fs::path data() const { return dir_ / "data"; }
    fs::path db() const { return support::workingDb(data()); }
    fs::path package() const { return support::packageDir(data()); }
    int run(const std::string& script, const std::string& env = "", const std::string& size = "720x1280") {
        return shelf_e2e::run(data(), script, env, size, dir_.path());
    }
    support::Dump dump(const std::string& name = "d.json") const { return support::Dump(dir_ / name); }
    std::string one(const std::string& sql) const {
        auto rows = support::query(db(), sql);
        return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0].begin()->second;
    }
};

}   // namespace shelf_e2e
