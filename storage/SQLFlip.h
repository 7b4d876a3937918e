// SQLFlip: the page-turn modes of the working database (table "susflip"), one of them chosen.
#pragma once
#include "engine2d/Variant.h"

// The page-turn modes by their row ID: 平移 the new page slides in and pushes the old one out,
// 覆盖 it moves in over the old one, 淡入 it fades in, 无 it replaces the old one at once.
enum class FlipMode { Slide = 1, Cover = 2, Fade = 3, None = 4 };

class SQLFlip {
public:
    static bool get_flip_model(int& ID);                  // chosen mode; the highest ID wins; false when none
    static bool update_flip_model(int ID);                // batch: choose ID, clear the others
    static bool get_flip_vector(e2d::VariantList& out);   // every mode by ID: "ID", "name", "sprite", "flipmodel"
};
