// SQLFlip: the page-turn modes of the working database (table "susflip"), one of them chosen.
#pragma once
#include "engine2d/Variant.h"

class SQLFlip {
public:
    static bool get_flip_model(int& ID);                 // chosen mode; the highest ID wins; false when none
    static bool update_flip_model(int ID);               // batch: choose ID, clear the others
    static bool get_flip_vector(e2d::VariantList& out);  // every mode by ID: "ID", "name", "sprite", "flipmodel"
};
