// SQLFormat: the page formats of the working database (table "susformat"), one of them chosen.
// Choosing one raises the settings version (SettingsVersion).
#pragma once
#include "engine2d/Variant.h"

class SQLFormat {
public:
    static bool update_format_model(int ID);       // batch: clear every row, choose ID
    static bool get_format_formatModel(int& ID);   // chosen format's ID; false when none
    // The chosen format's "ID", "upside", "downside", "leftside", "rightside", "vertical",
    // "paragraph", "indent". out is emptied first; false (and empty) when no format is chosen.
    static bool get_format_model(e2d::VariantMap& out);
    static bool get_format_vector(e2d::VariantList& out);   // every format: "ID", "icons", "formatmodel"
};
