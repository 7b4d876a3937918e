// SQLBack: the reading backgrounds (table "susback") with their text colours, in the working
// database and, for the seed readers, in the seed database. A stored change raises the
// settings version (SettingsVersion).
// Glossary: get_back_model reads the text colour of the chosen background; readModel reads the
// seed, writeModel the working database.
#pragma once
#include <string>

#include "engine2d/Variant.h"

class SQLBack {
public:
    // ID and bookback of the chosen background of the given mode (night = daymodel 1).
    static bool get_back_back(int& ID, std::string& bookback, bool night);
    // Text colour of the chosen background of the settings row's current mode.
    static bool get_back_model(float& red, float& green, float& blue);
    // batch: nightmodel = night; clear the mode's choice; choose ID within that mode.
    static bool update_back_backModel(int ID, bool night);
    // batch: delete every row and reset the table's autoincrement counter.
    static bool delete_back_model();
    static bool insert_back_model(int ID, const std::string& name, const std::string& icons, const std::string& iconsed,
                                  const std::string& bookback, float fontR, float fontG, float fontB, bool daymodel,
                                  bool backmodel, int backID);
    // One transaction: every row deleted, the counter reset and the given rows (with the keys
    // of get_back_readModel) inserted as insert_back_model does; nothing changes when any
    // statement fails.
    static bool replace_back_models(const e2d::VariantList& rows);
    // Every row by backID: "ID", "name", "icons", "iconsed", "bookback", "fontR", "fontG",
    // "fontB", "daymodel", "backmodel", "backID". readModel: seed; writeModel: working database.
    static bool get_back_readModel(e2d::VariantList& out);
    static bool get_back_writeModel(e2d::VariantList& out);
};
