// Writes the store's list data: catalog.json (categories, the recommended order and one record
// per book) and the promotion page promo/push.html.
#pragma once
#include "tools/bookgen/Recipe.h"

#include <string>
#include <vector>

namespace bookgen {

struct CatalogEntry {
    const BookRecipe* recipe = nullptr;
    std::string size;          // daxiao
    std::string description;   // jianjie
    long chapters = 0;
    long characters = 0;
};

// False when the file cannot be written.
bool writeCatalog(const std::string& path, const std::vector<CategoryRecipe>& categories,
                  const std::vector<CatalogEntry>& books);
bool writePromoPage(const std::string& path, const std::vector<CategoryRecipe>& categories,
                    const std::vector<CatalogEntry>& books);

}   // namespace bookgen
