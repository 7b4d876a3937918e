/*
 * Loads the two recipe tables into structs. readRows does the line handling and checks the field
 * count, so both public readers may index their columns without further tests. Numbers and colours
 * are converted inside try blocks, because the standard conversions throw, and a failure becomes
 * an error text with a false result. Rows are appended to the caller's vector one by one, so those
 * before a bad row remain there after a failure.
 */
#include "tools/bookgen/Recipe.h"

#include <fstream>
#include <sstream>

namespace bookgen {

namespace {

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) fields.push_back(field);
    // getline yields nothing after a final separator, so a row "a, tab, b, tab" would give two
    // fields; this adds the empty third one and lets a row end in an empty column.
    if (!line.empty() && line.back() == sep) fields.emplace_back();
    return fields;
}

// Reads the data rows (header and comments skipped), each with exactly `columns` fields.
bool readRows(const std::string& path, std::size_t columns, std::vector<std::vector<std::string>>& rows,
              std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    bool header = true;
    // Counts comments, blank lines and the header too, so the number in the message matches the
    // line in an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        auto fields = split(line, '\t');
        if (fields.size() != columns) {
            error = path + ":" + std::to_string(number) + ": expected " + std::to_string(columns) + " fields, found " +
                    std::to_string(fields.size());
            return false;
        }
        rows.push_back(std::move(fields));
    }
    return true;
}

std::uint32_t hexColour(const std::string& text) {
    // An empty text leaves stoul without digits and it throws, which readCategoryRecipes reports
    // as a bad colour.
    return static_cast<std::uint32_t>(std::stoul(text.substr(text[0] == '#' ? 1 : 0), nullptr, 16));
}

}   // namespace

bool readBookRecipes(const std::string& path, std::vector<BookRecipe>& out, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    if (!readRows(path, 10, rows, error)) return false;
    for (auto& f : rows) {
        BookRecipe r;
        r.slug = f[0];
        r.category = f[1];
        r.name = f[2];
        r.author = f[3];
        try {
            r.popularity = std::stol(f[4]);
            r.recommend = std::stoi(f[5]);
        } catch (...) {
            error = path + ": bad number in the row of " + r.slug;
            return false;
        }
        r.files = split(f[6], ',');
        r.filter = f[7];
        r.split = f[8];
        r.intro = f[9];
        out.push_back(std::move(r));
    }
    return true;
}

bool readCategoryRecipes(const std::string& path, std::vector<CategoryRecipe>& out, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    if (!readRows(path, 5, rows, error)) return false;
    for (auto& f : rows) {
        CategoryRecipe c;
        c.id = f[0];
        c.name = f[1];
        try {
            c.cloth = hexColour(f[2]);
            c.seal = hexColour(f[3]);
        } catch (...) {
            error = path + ": bad colour in the row of " + c.id;
            return false;
        }
        c.sealText = f[4];
        out.push_back(std::move(c));
    }
    return true;
}

}   // namespace bookgen
