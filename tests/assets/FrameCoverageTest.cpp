// Every frame the application names (string literals in its sources), every frame the
// shipped SQL rows name, and every frame of the design table exists in all three sizes of
// its sheet family, at the design size scaled for the class.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/assets/SheetFile.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using support::readFile;

// Frame names matched by `pattern` (first group) in the files below base/folders whose
// extension is one of `extensions`. Missing folders are skipped.
std::set<std::string> collect(const fs::path& base, const std::vector<std::string>& folders,
                              const std::set<std::string>& extensions, const std::regex& pattern) {
    std::set<std::string> names;
    for (const auto& folder : folders) {
        const fs::path root = base / folder;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec || !it->is_regular_file() || !extensions.count(it->path().extension().string())) continue;
            const std::string text = readFile(it->path());
            for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
                names.insert((*m)[1].str());
        }
    }
    return names;
}

std::set<std::string> namesInSources() {
    static const std::regex literal(R"re("([a-z_]+[0-9]+\.png)")re");
    return collect(sourceDir(), {"app", "ui", "reader", "shelf", "store", "platform", "engine"}, {".cpp", ".h"},
                   literal);
}

std::set<std::string> namesInRows() {
    static const std::regex quoted(R"re('([a-z_]+[0-9]+\.png)')re");
    return collect(sourceDir(), {"assets/db"}, {".sql"}, quoted);
}

class FrameCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        design_ = readDesignTable();
        for (const auto& stem :
             {"default/default", "bookself/book", "install/install", "quit/quit", "booktype/booktype",
              "bookabout/bookabout", "readset/read", "bookstore/bookstore", "bookstore/bookclass"})
            for (const auto& c : screenClassFiles()) {
                const std::string file = std::string(stem) + "_" + c.suffix + ".plist";
                sheets_[file] = readSheet(assetDir() + "/" + file);
            }
    }

    // Checks one frame in the three sheets of its family; names the source in messages.
    void expectInSheets(const std::string& name, const std::string& origin) {
        const std::string stem = sheetStemOf(name);
        ASSERT_FALSE(stem.empty()) << name << " (" << origin << ") belongs to no sheet family";
        auto d = design_.find(name);
        ASSERT_NE(d, design_.end()) << name << " (" << origin << ") is not in assets/sizes.tsv";
        for (const auto& c : screenClassFiles()) {
            const std::string file = stem + "_" + c.suffix + ".plist";
            const SheetFile& sheet = sheets_[file];
            ASSERT_TRUE(sheet.loaded) << file;
            auto f = sheet.frames.find(name);
            ASSERT_NE(f, sheet.frames.end()) << name << " (" << origin << ") missing in " << file;
            EXPECT_EQ(f->second.width, scaledLength(d->second.width, c.scale)) << name << " in " << file;
            EXPECT_EQ(f->second.height, scaledLength(d->second.height, c.scale)) << name << " in " << file;
        }
    }

    static std::map<std::string, DesignSize> design_;
    static std::map<std::string, SheetFile> sheets_;
};

std::map<std::string, DesignSize> FrameCoverage::design_;
std::map<std::string, SheetFile> FrameCoverage::sheets_;

TEST_F(FrameCoverage, FramesNamedBySourcesRowsAndDesignTableExistInAllThreeSizes) {
    std::map<std::string, std::string> wanted;   // name -> where it was found
    for (const auto& [name, size] : design_) wanted[name] = "design table";
    for (const auto& name : namesInRows()) wanted[name] = "SQL rows";
    for (const auto& name : namesInSources()) wanted[name] = "application source";
    ASSERT_GT(wanted.size(), 150u);
    for (const auto& [name, origin] : wanted) expectInSheets(name, origin);
}

TEST_F(FrameCoverage, SqlRowsNameTheFramesOfBackgroundsFlipsFormatsTypefacesAndCategories) {
    const auto rows = namesInRows();
    for (const char* name :
         {"theme_swatch_001.png", "theme_swatched_007.png", "theme_page_004.png", "read_flip_001.png",
          "read_format_004.png", "type_sample_002.png", "class_001.png", "class_008.png"})
        EXPECT_TRUE(rows.count(name)) << name;
}

TEST_F(FrameCoverage, LayoutMetricsHaveTheirDesignWidths) {
    // The widths the screens measure, at the large-phone class.
    const std::vector<std::pair<std::string, int>> metrics = {
        {"default_011.png", 150}, {"default_016.png", 150},        {"default_015.png", 30},
        {"default_017.png", 3},   {"store_interval_001.png", 330}, {"store_interval_003.png", 202}};
    const SheetFile& plus = sheets_["default/default_iplus.plist"];
    const SheetFile& store = sheets_["bookstore/bookstore_iplus.plist"];
    for (const auto& [name, width] : metrics) {
        const SheetFile& sheet = name.rfind("store_", 0) == 0 ? store : plus;
        auto f = sheet.frames.find(name);
        ASSERT_NE(f, sheet.frames.end()) << name;
        EXPECT_EQ(f->second.width, width) << name;
    }
    // The separator stays visible on the phone class.
    EXPECT_GE(sheets_["default/default_iphone.plist"].frames["default_017.png"].width, 2);
}

TEST(FrameScan, FindsLiteralsInNestedFoldersAndIgnoresOtherNames) {
    // The scan over the application folders must work while most of them are still empty:
    // run it on a folder made here.
    support::TempDir folder("frame-scan");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "deep");
    std::ofstream(dir / "deep" / "A.cpp") << "auto a = \"default_001.png\"; auto b = \"%s.png\";\n"
                                             "auto c = \"bookcover/x.png\"; auto d = \"type_interval_004.png\";";
    std::ofstream(dir / "B.txt") << "\"book_002.png\"";
    const std::regex literal(R"re("([a-z_]+[0-9]+\.png)")re");
    const auto names = collect(dir, {"deep", "missing"}, {".cpp", ".h"}, literal);
    EXPECT_EQ(names, (std::set<std::string>{"default_001.png", "type_interval_004.png"}));
}

}   // namespace
