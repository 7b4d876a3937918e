// SQLDefault: the pre-installed books (table "susdefault"), read from the seed database and
// kept with their install state in the working database.
// Glossary: get_default_model only tells whether the working row exists; update_default_model
// marks the book installed (bookfinish); readModel reads the seed, writeModel the working one.
#pragma once
#include <string>

#include "engine2d/Variant.h"

class SQLDefault {
public:
    // Seed: every row by defaultID: "defaultID", "name", "author", "size", "profile",
    // "category", "storename", "storesprite", "storelink", "bookname", "booklink".
    static bool get_default_readModel(e2d::VariantList& out);
    // Working: the rows with bookfinish = 0, the same keys.
    static bool get_default_writeModel(e2d::VariantList& out);
    static bool get_default_model(const std::string& defaultID);   // a working row exists
    static bool insert_default_model(const std::string& defaultID, const std::string& name, const std::string& author,
                                     const std::string& size, const std::string& profile, const std::string& category,
                                     const std::string& storename, const std::string& storesprite,
                                     const std::string& storelink, const std::string& bookname,
                                     const std::string& booklink, const std::string& booktime);
    // The given seed rows (keys of get_default_readModel) inserted as insert_default_model does,
    // with this booktime, in one transaction; a row that fails is dropped alone. Answers how
    // many were stored.
    static int insert_default_models(const e2d::VariantList& rows, const std::string& booktime);
    static bool update_default_model(const std::string& defaultID);   // bookfinish = 1 where 0
};
