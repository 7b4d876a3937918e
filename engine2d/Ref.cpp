/*
 * Counts references and keeps the list of objects whose release is put off until the pool is
 * drained.
 */
#include "Ref.h"

#include <cassert>
#include <vector>

namespace e2d {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}   // namespace

void Ref::retain() {
    assert(refs_ > 0 && "retain of a released object");
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0 && "release called too many times");
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    // No reference is added: each entry stands for one release() to come.
    pool().push_back(this);
    return this;
}

void AutoreleasePool::drain() {
    // Releasing may autorelease further objects (destructors); drain until quiet.
    while (!pool().empty()) {
        // The batch is swapped out first, so objects added during the releases do not disturb this
        // loop.
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

unsigned AutoreleasePool::pendingCount() { return static_cast<unsigned>(pool().size()); }

}   // namespace e2d
