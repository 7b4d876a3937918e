// SQLType: the typefaces (table "sustypeface") with their download state, in the working
// database and, for the seed reader, in the seed database. A stored change raises the settings
// version (SettingsVersion).
// Glossary: update_type_bookfinish sets typefinish (the package is unpacked); get_type_model
// only tells whether a row exists; readModel reads the seed, writeModel the working database.
#pragma once
#include <string>

#include "engine2d/Variant.h"

class SQLType {
public:
    // Inserts a row with downfinish, typefinish and typemodel all 0.
    static bool insert_type_model(const std::string& name, const std::string& path, const std::string& type,
                                  const std::string& sprite, const std::string& size, const std::string& typelink,
                                  const std::string& typeface);
    // The given seed rows (keys of get_type_readModel) inserted as insert_type_model does, in
    // one transaction; a row that fails is dropped alone. Answers how many were stored.
    static int insert_type_models(const e2d::VariantList& rows);
    static bool get_type_model(const std::string& name);   // a row with this name exists
    static bool get_type_path(std::string& path);          // font file of the chosen typeface
    static bool get_type_typeModel(int& ID);               // chosen typeface; highest ID wins
    static bool update_type_model(int ID);                 // batch: clear every row, choose ID
    // requested: downfinish = 1; otherwise downfinish, typefinish and typemodel = 0 (the reset
    // statement goes to stderr prefixed "sql_001sql_001 ").
    static bool update_type_downfinish(int ID, bool requested);
    static bool update_type_bookfinish(int ID);   // typefinish = 1
    // Seed: every row by ID: "ID", "name", "path", "type", "sprite", "size", "typelink", "typeface".
    static bool get_type_readModel(e2d::VariantList& out);
    // Working: the same keys and "downfinish", "typefinish", "typemodel".
    static bool get_type_writeModel(e2d::VariantList& out);
    // Working: downfinish = 1 and typefinish = 0: "ID", "typelink", "typeface", "downfinish".
    static bool get_type_downfinish(e2d::VariantList& out);
};
