// The three SDK operations, held as plain functions on the main thread.
#include "platform/ShareBridge.h"

#include <utility>

namespace {
// Keeps one set of SDK operations for the whole program: provide fills it, clear empties it, and
// the three calls run their operation or answer false when its slot is empty.
struct Operations {
    ShareBridge::SetUp setUp;
    ShareBridge::Share share;
    ShareBridge::Toast toast;
};

Operations& sdk() {
    static Operations operations;
    return operations;
}
}   // namespace

void ShareBridge::provide(SetUp setUp, Share share, Toast toast) {
    sdk() = {std::move(setUp), std::move(share), std::move(toast)};
}

void ShareBridge::clear() { sdk() = {}; }

bool ShareBridge::setUp(const std::string& appKey, const e2d::VariantMap& configuration) {
    // A copy, so the operation may call provide or clear while it runs without destroying itself.
    SetUp op = sdk().setUp;
    if (!op) return false;
    op(appKey, configuration);
    return true;
}

bool ShareBridge::shareContent(int platform, const Content& content, ResultHandler handler) {
    Share op = sdk().share;
    if (!op) return false;
    op(platform, content, std::move(handler));
    return true;
}

bool ShareBridge::toast(const std::string& message) {
    Toast op = sdk().toast;
    if (!op) return false;
    op(message);
    return true;
}
