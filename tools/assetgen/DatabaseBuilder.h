// Builds the shipped database files from SQL sources. Placeholders in the SQL text:
//   @STORE_URL@                 the store server's base address (a build setting)
//   @SIZE:relative/path|text@   the display size of a file below the build directory, or
//                               the given text when the file is not there (yet)
#pragma once
#include <string>
#include <vector>

namespace assetgen {

struct DatabaseRecipe {
    std::string output;                  // the database file to write
    std::vector<std::string> sqlFiles;   // executed in order on an empty database
};

struct Substitutions {
    std::string storeUrl;
    std::string binaryDir;
    std::vector<std::string> estimated;   // out: placeholders that fell back to their text
};

// "58KB" below one MiB (whole KiB rounded up, at least 1KB), "12.3MB" from one MiB on: the
// same rule as the store catalogue's size texts.
std::string sizeText(unsigned long long bytes);

// The SQL text with every placeholder replaced.
std::string substitute(const std::string& sql, Substitutions& subs);

// Writes the database through a temporary file; an earlier file is replaced only on
// success. False with SQLite's message in error.
bool buildDatabase(const DatabaseRecipe& recipe, Substitutions& subs, std::string& error);

}   // namespace assetgen
