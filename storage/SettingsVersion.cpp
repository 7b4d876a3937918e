// The settings version.
#include "storage/SettingsVersion.h"

#include <atomic>

namespace {
std::atomic<unsigned long> version{0};
}

unsigned long SettingsVersion::current() { return version.load(); }

bool SettingsVersion::raise(bool stored) {
    // A failed change leaves the count alone, so nothing is reread for it.
    if (stored) ++version;
    return stored;
}
