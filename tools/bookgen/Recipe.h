// The recipe of the catalogue, read from assets/books/: which books are made from which
// source files (catalog.tsv) and the look of each category (categories.tsv).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bookgen {

struct BookRecipe {
    std::string slug;       // file name stem of the package and cover
    std::string category;   // categoryID ("tangshi")
    std::string name;       // mingcheng
    std::string author;     // zuozhe
    long popularity = 0;
    int recommend = 0;                // position in the recommended list, 0 = not recommended
    std::vector<std::string> files;   // source patterns below dist/
    std::string filter;               // "", "author=李白", "source~史記", "author~韓愈|柳宗元", ...
    std::string split;                // "piece", "group", "paragraph", "count:20", "lines:60"
    std::string intro;                // description template (see BookBuilder)
};

struct CategoryRecipe {
    std::string id;            // categoryID
    std::string name;          // display name
    std::uint32_t cloth = 0;   // cover colour
    std::uint32_t seal = 0;    // seal colour on the cover
    std::string sealText;
};

// Tab-separated rows with a header line; lines starting with "#" are comments. False with a
// message naming the file and line when a row has the wrong number of fields.
bool readBookRecipes(const std::string& path, std::vector<BookRecipe>& out, std::string& error);
bool readCategoryRecipes(const std::string& path, std::vector<CategoryRecipe>& out, std::string& error);

}   // namespace bookgen
