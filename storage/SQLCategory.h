// SQLCategory: the control rows of the store's cached lists and the category grid (table
// "suscategory" of the working database; rows are shipped, only updated here).
// Glossary: update_category_store(name) counts one more page loaded (pagenum); the forms with a
// day stamp the row and empty its list.
#pragma once
#include <string>

#include "engine2d/Variant.h"

class SQLCategory {
public:
    static bool check_category_time(const std::string& day, const std::string& name);   // stamped today
    static bool get_category_pagenum(const std::string& name, int& count);
    static bool update_category_store(const std::string& name);   // pagenum + 1
    // batch: stamp the row with day and pagenum 0 (and icon in the second form); empty the
    // list's "susstore_" table and reset its counter.
    static bool update_category_store(const std::string& day, const std::string& name);
    static bool update_category_store(const std::string& day, const std::string& name, const std::string& icon);
    static bool get_category_search(const std::string& name, std::string& icon);
    // Rows of this type by ID: "ID", "categoryID", "icon", "sprite", "type".
    static bool get_category_model(const std::string& type, e2d::VariantList& out);
};
