// SQLite for tests: statements and queries on database files behind the program's back, and
// the shipped databases built the way the build builds them, from assets/db/*.sql with the
// build's placeholders filled, so fixtures run on the schema, triggers and defaults the
// program really has and add only rows of their own.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace support {

using Row = std::map<std::string, std::string>;        // column name -> text, NULL as ""
using Table = std::vector<std::vector<std::string>>;   // rows of column texts in query order

enum class Open { Existing, Create };

// Runs a script of statements; false (SQLite's message in *error) on the first failure, or
// when the file is missing and `open` is Existing.
bool exec(const std::filesystem::path& db, const std::string& sql, Open open = Open::Existing,
          std::string* error = nullptr);
// Every row of a query on an existing file; empty when the file or the query fails. The file is
// opened for writing: a read-only reader of a write-ahead-log database leaves its log and
// shared-memory files behind, which a test of the files would see.
std::vector<Row> query(const std::filesystem::path& db, const std::string& sql);
Table table(const std::filesystem::path& db, const std::string& sql, const std::string& nullText);

enum class ShippedRows { Yes, No };

// The SQL of the working database "FolivraOne.db" and of the seed database "FolivraBook.db":
// the schema, and the shipped rows unless told not to.
std::string workingSql(ShippedRows rows = ShippedRows::Yes);
std::string seedSql(ShippedRows rows = ShippedRows::Yes);
// Creates the file (and its folder) with that SQL; false with the reason in *error.
bool makeWorkingDb(const std::filesystem::path& file, ShippedRows rows = ShippedRows::Yes,
                   std::string* error = nullptr);
bool makeSeedDb(const std::filesystem::path& file, ShippedRows rows = ShippedRows::Yes, std::string* error = nullptr);

}   // namespace support
