/*
 * Builds an SQLite database by running SQL scripts in order, after filling in their placeholders.
 * buildDatabase reads each script and passes it through substitute, which uses sizeText for file
 * sizes and notes in the shared Substitutions which sizes could not be read. The work goes into a
 * ".part" file that takes the final name only when all scripts have run.
 */
#include "tools/assetgen/DatabaseBuilder.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine2d/WholeFile.h"

namespace assetgen {

namespace {}   // namespace

// Below 1 MB it rounds up to whole KB, at least 1: 1025 bytes give "2KB". From there on it shows
// one decimal: 1572864 bytes give "1.5MB".
std::string sizeText(unsigned long long bytes) {
    char text[32];
    if (bytes < 1024ull * 1024ull) {
        const unsigned long long kb = std::max(1ull, (bytes + 1023) / 1024);
        std::snprintf(text, sizeof text, "%lluKB", kb);
    } else {
        std::snprintf(text, sizeof text, "%.1fMB", bytes / (1024.0 * 1024.0));
    }
    return text;
}

std::string substitute(const std::string& sql, Substitutions& subs) {
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t start = sql.find('@', pos);
        if (start == std::string::npos) break;
        const size_t end = sql.find('@', start + 1);
        if (end == std::string::npos) break;
        const std::string token = sql.substr(start + 1, end - start - 1);
        std::string value;
        bool known = true;
        if (token == "STORE_URL") {
            value = subs.storeUrl;
        } else if (token.rfind("SIZE:", 0) == 0) {
            const auto bar = token.find('|');
            // 5 is the length of "SIZE:". In "SIZE:a.zip|3MB" the bar is at 10, so the path is
            // "a.zip" and the fallback "3MB".
            const std::string relative = token.substr(5, bar == std::string::npos ? std::string::npos : bar - 5);
            const std::string fallback = bar == std::string::npos ? "" : token.substr(bar + 1);
            std::error_code ec;
            const auto bytes = std::filesystem::file_size(subs.binaryDir + "/" + relative, ec);
            if (ec) {
                value = fallback;
                subs.estimated.push_back(relative);
            } else {
                value = sizeText(bytes);
            }
        } else {
            known = false;
        }
        if (known) {
            out += sql.substr(pos, start - pos) + value;
            pos = end + 1;
        } else {
            // Not a placeholder (an "@" inside some text): keep it and go on after it.
            out += sql.substr(pos, start + 1 - pos);
            // Only the first "@" is passed over, since the second may open a real placeholder, as
            // in "a@b @STORE_URL@".
            pos = start + 1;
        }
    }
    out += sql.substr(pos);
    return out;
}

bool buildDatabase(const DatabaseRecipe& recipe, Substitutions& subs, std::string& error) {
    const std::string temp = recipe.output + ".part";
    // A leftover from a broken run would already hold tables and make the scripts fail.
    std::filesystem::remove(temp);
    std::filesystem::create_directories(std::filesystem::path(recipe.output).parent_path());
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        error = "cannot create " + temp;
        // SQLite can hand out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    for (const auto& file : recipe.sqlFiles) {
        std::string sql;
        if (!e2d::readWholeFile(file, sql)) {
            error = "cannot read " + file;
            ok = false;
            break;
        }
        char* message = nullptr;
        if (sqlite3_exec(db, substitute(sql, subs).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            error = file + ": " + (message ? message : "error");
            // The message is allocated by SQLite, so it is freed here once its text is copied into
            // error.
            sqlite3_free(message);
            ok = false;
            break;
        }
    }
    // Closed before the file is removed or renamed.
    sqlite3_close(db);
    if (!ok) {
        std::filesystem::remove(temp);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, recipe.output, ec);
    if (ec) error = "cannot write " + recipe.output;
    return !ec;
}

}   // namespace assetgen
