// The registered screen factories, one per Screen.
#include "ui/ScreenTable.h"

#include <map>

namespace {
// Keeps the factories in a function-local static map, built on first use, so registering works
// even during static initialisation.
std::map<Screen, ScreenTable::Factory>& factories() {
    static std::map<Screen, ScreenTable::Factory> table;
    return table;
}
}   // namespace

void ScreenTable::add(Screen screen, Factory factory) { factories()[screen] = std::move(factory); }

e2d::Scene* ScreenTable::scene(Screen screen, const std::string& bookID) {
    auto it = factories().find(screen);
    // An empty std::function counts as unregistered, because calling it would throw.
    return it == factories().end() || !it->second ? nullptr : it->second(bookID);
}
