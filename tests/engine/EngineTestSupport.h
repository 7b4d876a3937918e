// Shared fixtures of the book engine tests: the default typeface as the font, a temporary
// writable path with the working database, and a book database with a directory.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine2d/DefaultFont.h"
#include "tests/support/TempDir.h"

namespace enginetest {

inline const std::string kFont = e2d::kDefaultFontPath;

// n ordinary Chinese characters (width K each, never measured).
std::string ordinary(int n);

// Runs SQL on a database file; fails the test on an error.
void exec(const std::string& dbPath, const std::string& sql);

// A fresh package directory below a temporary writable path, with the shipped working database
// holding the fixture's own formats, typefaces and backgrounds: format 1 chosen (margins
// 1 K / 1 H, line height 1.5 H, spacing 0.5 K, indent), typeface 1 ("hksjt.ttf", the default
// typeface) chosen, day background 1 chosen with text colour (40.5, 35.2, 255.9), the
// punctuation rule off.
class PackageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string packageDir() const { return root_ + "/com.tavrelo.Folivra/"; }
    std::string workingDb() const { return packageDir() + "FolivraOne.db"; }
    // Creates the book's database with a directory of the given chapter paths and writes the
    // chapter files (path -> text) below the book's directory.
    void makeBook(const std::string& bookID, const std::vector<std::pair<std::string, std::string>>& chapters);

    std::string root_;

private:
    std::unique_ptr<support::TempDir> folder_;
};

}   // namespace enginetest
