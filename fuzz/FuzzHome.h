// What the fuzz harnesses share: a temporary folder for the run (removed when the harness
// exits), a data folder with the shipped working database, small file helpers, and the one
// way a harness reports a broken promise (abort, which libFuzzer records as a crash).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// A new folder below $TMPDIR (or /tmp) named folivra-fuzz-NAME-XXXXXX, removed at exit.
std::string temporaryFolder(const std::string& name);

// Makes root the writable path, with the package directory and a working database built from
// the shipped schema and rows. Answers the package directory (ending in "/").
std::string useDataFolder(const std::string& root);

// Runs a script of SQL statements on a database file; fails the run on an error.
void runSql(const std::string& db, const std::string& sql);

bool writeFile(const std::string& path, std::string_view bytes);
std::string_view asText(const uint8_t* data, size_t size);

// Prints what was broken and aborts.
[[noreturn]] void fail(const std::string& what);

}   // namespace fuzz
