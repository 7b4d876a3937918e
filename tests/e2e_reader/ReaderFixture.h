// A data directory in which the program has started once and opened the first shelf book
// (so its table of contents and first chapter's pages exist), copied fresh for every test,
// and the places to tap that the menu and its panels put on a 720 x 1280 screen, read once
// from the dumps of a run that opened each of them.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/E2E.h"

namespace reader_e2e {

namespace fs = std::filesystem;
using Node = rapidjson::Value;

inline std::string fmt(float v) { return std::to_string(v); }
inline std::string tapAt(std::pair<float, float> p) { return "tap " + fmt(p.first) + " " + fmt(p.second) + "\n"; }

inline const Node* first(const std::vector<const Node*>& nodes) { return nodes.empty() ? nullptr : nodes.front(); }

inline std::vector<const Node*> byClass(const support::Dump& d, const std::string& cls) {
    return d.find([&](const Node& n) { return support::Dump::str(n, "class") == cls; });
}

// The page's line labels "BookChapter@<index>", in index order.
inline std::vector<const Node*> lines(const support::Dump& d) {
    static const std::regex name("BookChapter@[0-9]+");
    auto found = d.find([](const Node& n) { return std::regex_match(support::Dump::str(n, "name"), name); });
    std::sort(found.begin(), found.end(), [](const Node* a, const Node* b) {
        return std::stoi(support::Dump::str(*a, "name").substr(12)) <
               std::stoi(support::Dump::str(*b, "name").substr(12));
    });
    return found;
}

inline std::vector<std::string> lineTexts(const support::Dump& d) {
    std::vector<std::string> out;
    for (const Node* n : lines(d)) out.push_back(support::Dump::str(*n, "text"));
    return out;
}

inline std::vector<float> box(const Node& n) {
    std::vector<float> b;
    for (auto& v : n["box"].GetArray()) b.push_back(v.GetFloat());
    return b;
}

inline std::vector<int> colour(const Node& n) {
    std::vector<int> c;
    for (auto& v : n["color"].GetArray()) c.push_back(v.GetInt());
    return c;
}

// The text area: the node holding the line labels.
inline const Node* textArea(const support::Dump& d) {
    return first(d.find([](const Node& n) {
        if (!n.HasMember("children")) return false;
        for (auto& c : n["children"].GetArray())
            if (support::Dump::str(c, "name") == "BookChapter@0") return true;
        return false;
    }));
}

// Opacity of the brightness overlay's black layer.
inline int overlayOpacity(const support::Dump& d) {
    const Node* pop = first(d.byName("BookChapter@AdjustPop"));
    if (!pop || !pop->HasMember("children") || (*pop)["children"].Empty()) return -1;
    return (*pop)["children"][0]["opacity"].GetInt();
}

struct Places {
    std::pair<float, float> shelfRow;             // the first shelf book
    std::vector<std::pair<float, float>> flips;   // FlipNode choices in row order
    std::vector<std::pair<float, float>> formats;
    std::vector<std::pair<float, float>> backs;   // BackPop swatches in row order
    std::pair<float, float> dimmer, brighter, knob, sliderMiddle;
    std::pair<float, float> fontPlus, fontMinus, typeface;
    std::pair<float, float> kinsoku;                // the punctuation rule's switch
    std::vector<std::pair<float, float>> scripts;   // 原文, 简体, 繁體
};

class Reader : public ::testing::Test {
protected:
    static constexpr float kW = 720, kH = 1280;
    // Bar items of the reading menu and the page zones.
    static std::pair<float, float> item(int i) { return {kW * (0.1f + 0.2f * i), 40}; }
    static constexpr std::pair<float, float> kMiddle{kW / 2, kH / 2};
    static constexpr std::pair<float, float> kRightZone{kW * 0.85f, kH / 2};
    static constexpr std::pair<float, float> kLeftZone{kW * 0.15f, kH / 2};
    static constexpr std::pair<float, float> kClosingArea{kW / 2, kH * 0.6f};

    static void SetUpTestSuite();
    static void TearDownTestSuite() { base_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(base_) << "the first start failed";
        fs::copy(base_->path() / "data", data(), fs::copy_options::recursive);
    }

    fs::path data() const { return dir_.path() / "data"; }
    fs::path db() const { return support::workingDb(data()); }
    fs::path bookDb() const { return support::packageDir(data()) / book_ / (book_ + ".db"); }
    const std::string& book() const { return book_; }
    const Places& places() const { return places_; }

    // Runs a script (ending with quit) on this test's data directory; `clock`: --clock when not 0.
    void run(const std::string& script, const std::string& size = "720x1280", long long clock = 0) {
        support::RunResult r = support::runProgram(
            {.data = data(), .script = script + "quit\n", .size = size, .workDir = dir_.path(), .clock = clock});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    support::Dump dump(const std::string& name) const { return support::Dump(dir_.path() / name); }
    // Opens the book from the shelf; the first page is drawn after the slide.
    static std::string open() { return "wait 0.3\n" + tapAt(places_.shelfRow) + "wait 0.6\n"; }

    support::Row record() const {
        auto rows = support::query(
            db(), "SELECT readsection, readchapter, paragraph, couple FROM susrecord WHERE bookID='" + book_ + "'");
        return rows.empty() ? support::Row{} : rows.front();
    }
    // (paragraph, couple) of a cached page.
    std::pair<int, int> pageStart(int section, int page) const {
        auto rows = support::query(bookDb(), "SELECT paragraph, couple FROM suschapter_" + std::to_string(section) +
                                                 " WHERE chapterID=" + std::to_string(page));
        if (rows.empty()) return {-1, -1};
        return {std::stoi(rows[0]["paragraph"]), std::stoi(rows[0]["couple"])};
    }
    void exec(const std::string& sql) { ASSERT_TRUE(support::exec(db(), sql)) << sql; }
    void execBook(const std::string& sql) { ASSERT_TRUE(support::exec(bookDb(), sql)) << sql; }

    support::TempDir dir_{"reader"};
    static inline std::unique_ptr<support::TempDir> base_;
    static inline std::string book_;
    static inline Places places_;
};

}   // namespace reader_e2e
