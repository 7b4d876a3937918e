// The page-turn modes ("susflip") of the working database.
#include "storage/SQLFlip.h"

#include "storage/SQLAccess.h"
#include "storage/SQLProtocol.h"

namespace {
// Keeps one page-turn mode chosen through the flipmodel flag, which the readers query afresh on
// each call.
std::string db() { return SQLProtocol::FileUtils_sqlite_WritePath(); }
}   // namespace

bool SQLFlip::get_flip_model(int& ID) {
    // Each matching row overwrites ID, so the ascending sort decides which one stays.
    return SQLAccess::rows(db(), "SELECT ID FROM susflip WHERE flipmodel = 1 ORDER BY ID", {},
                           [&](const SQLAccess::Row& row) { ID = SQLAccess::toInt(row[0]); });
}

bool SQLFlip::update_flip_model(int ID) {
    // The two WHERE clauses never touch the same row, so choosing 3 sets row 3 and clears 1, 2 and
    // 4.
    return SQLAccess::batch(db(), {{"UPDATE susflip SET flipmodel = 1 WHERE ID = ?", {ID}},
                                   {"UPDATE susflip SET flipmodel = 0 WHERE ID <> ?", {ID}}});
}

bool SQLFlip::get_flip_vector(e2d::VariantList& out) {
    return SQLAccess::list(db(), "SELECT ID, name, sprite, flipmodel FROM susflip ORDER BY ID", {}, out);
}
