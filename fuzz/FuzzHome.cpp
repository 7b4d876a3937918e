// The harnesses' temporary folders, data folder and helpers.
#include "fuzz/FuzzHome.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine2d/FileUtils.h"
#include "engine2d/WholeFile.h"
#include "storage/SQLProtocol.h"

namespace fuzz {

namespace {

// The vector is built on the first call, so it exists whichever code asks for it first.
std::vector<std::string>& foldersToRemove() {
    static std::vector<std::string> folders;
    return folders;
}

void removeFolders() {
    std::error_code ignored;
    // The error_code overload does not throw, so one folder that cannot be removed does not keep
    // the others from being tried.
    for (const std::string& folder : foldersToRemove()) std::filesystem::remove_all(folder, ignored);
}

std::string readSource(const std::string& relative) {
    std::string text;
    if (!e2d::readWholeFile(std::string(FOLIVRA_SOURCE_DIR) + "/" + relative, text)) fail("cannot read " + relative);
    return text;
}

}   // namespace

std::string temporaryFolder(const std::string& name) {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error) base = "/tmp";
    std::string pattern = base + "/folivra-fuzz-" + name + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so from here on pattern holds the name of
    // the folder made.
    if (!mkdtemp(pattern.data())) fail("cannot make a folder below " + base);
    // The handler is registered once, with the first folder. Calling foldersToRemove beforehand
    // matters: exit work runs in reverse order, so the vector built earlier is still alive when
    // removeFolders reads it.
    if (foldersToRemove().empty()) std::atexit(removeFolders);
    foldersToRemove().push_back(pattern);
    return pattern;
}

void runSql(const std::string& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    char* error = nullptr;
    bool ok = sqlite3_open(db.c_str(), &handle) == SQLITE_OK &&
              sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    // The message is copied before sqlite3_free releases it. It stays empty when the open itself
    // failed, as sqlite3_exec is then skipped.
    std::string message = error ? error : "";
    sqlite3_free(error);
    // Closed on failure too, because sqlite3_open can hand out a handle that needs releasing even
    // when it reports an error.
    sqlite3_close(handle);
    if (!ok) fail("SQL on " + db + " failed: " + message);
}

std::string useDataFolder(const std::string& root) {
    e2d::FileUtils::getInstance()->setWritablePath(root);
    std::string packageDir = SQLProtocol::FileUtils_CreateOfDirectory();
    // Schema and rows are joined into one script, schema first, and run on one connection.
    runSql(SQLProtocol::FileUtils_sqlite_Write(),
           readSource("assets/db/working_schema.sql") + readSource("assets/db/working_rows.sql"));
    return packageDir;
}

bool writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // If the file could not be opened, the stream is already in a failed state, this write does
    // nothing and the result is false.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string_view asText(const uint8_t* data, size_t size) {
    // The view borrows the bytes without copying, so it must not outlive data.
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::fflush(stderr);
    // abort skips the atexit handlers, so the temporary folders of a failed run stay on disk.
    std::abort();
}

}   // namespace fuzz
