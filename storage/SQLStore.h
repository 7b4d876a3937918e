// SQLStore: the cached store lists, one table "susstore_" + list name each, in the working
// database. The list name is always written as a quoted identifier.
#pragma once
#include <string>
#include <vector>

#include "engine2d/Variant.h"

class SQLStore {
public:
    static bool check_store_table(const std::string& name);
    static bool create_store_table(const std::string& name);   // drop if present, create empty
    // One row: storename = name-author, storesprite = coverBase + coverPath, booksprite =
    // coverDir + cover_file_name(name-author) + ".png", category = listName, time = day.
    static bool insert_store_model(const std::string& name, const std::string& author, const std::string& size,
                                   const std::string& profile, const std::string& coverBase,
                                   const std::string& coverPath, const std::string& coverDir,
                                   const std::string& listName, const std::string& day);
    // The records of one arriving page, as insert_store_model would write each, in one
    // transaction: a row that fails is dropped alone. Answers how many rows were stored.
    struct StoreRow {
        std::string name, author, size, profile, coverPath;
    };
    static int insert_store_models(const std::vector<StoreRow>& rows, const std::string& coverBase,
                                   const std::string& coverDir, const std::string& listName, const std::string& day);
    // The storename as a file name that stays inside its cover directory (PathRule::plainName:
    // "/", backslash and NUL become "_", and every ".." becomes "__").
    static std::string cover_file_name(const std::string& storename);
    static bool get_store_model(const std::string& name);               // the list holds a row
    static bool get_store_model(const std::string& name, int& count);   // its row count
    // Every row by storeID: "storeID", "name", "author", "size", "profile", "storename",
    // "storesprite", "booksprite", "category".
    static bool get_store_model(const std::string& name, e2d::VariantList& out);
};
