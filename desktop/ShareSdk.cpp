// Desktop sharing: the clipboard as the share target, toasts in the host overlay.
#include "desktop/ShareSdk.h"

#include <SDL.h>

#include "desktop/HostState.h"
#include "engine2d/Director.h"
#include "engine2d/GLView.h"

namespace desktop {

namespace {
struct SdkState {
    std::string appKey;
    e2d::VariantMap configuration;   // credentials: kept for the SDK, never printed
    std::string memoryClipboard;
    bool clipboardAvailable = true;
    int nextRequest = 1;
};

// Built on the first call and shared by the functions below; uninstall assigns a fresh SdkState
// over it instead of destroying it.
SdkState& sdk() {
    static SdkState state;
    return state;
}

bool hasWindow() {
    e2d::GLView* view = e2d::Director::getInstance()->getOpenGLView();
    return view && !view->isHeadless();
}

// False when no clipboard can be had.
bool putOnClipboard(const std::string& text) {
    if (!sdk().clipboardAvailable) return false;
    if (hasWindow()) {
        // A refused SDL call returns before the memory copy is touched, so clipboardText still
        // gives the text of the last share that succeeded.
        if (SDL_SetClipboardText(text.c_str()) != 0) return false;
    }
    sdk().memoryClipboard = text;
    return true;
}

void share(int platform, const ShareBridge::Content& content, ShareBridge::ResultHandler handler) {
    // The number is taken before the outcome is known, so a failed share uses one up too; the
    // handler then runs before share returns.
    int request = sdk().nextRequest++;
    int state = putOnClipboard(ShareSdk::clipboardContent(content)) ? 1 : 2;
    if (handler) handler(request, state, platform, e2d::VariantMap());
}
}   // namespace

void ShareSdk::install() {
    ShareBridge::provide(
        [](const std::string& appKey, const e2d::VariantMap& configuration) {
            sdk().appKey = appKey;
            sdk().configuration = configuration;
        },
        &share, [](const std::string& message) { HostState::get().showToast(message, kToastSeconds); });
}

void ShareSdk::uninstall() {
    ShareBridge::clear();
    // Request numbers restart at 1 and the clipboard counts as available again, even after a test
    // turned it off.
    sdk() = SdkState();
}

bool ShareSdk::isSetUp() { return !sdk().appKey.empty(); }

std::string ShareSdk::clipboardText() { return sdk().memoryClipboard; }

void ShareSdk::setClipboardAvailable(bool available) { sdk().clipboardAvailable = available; }

std::string ShareSdk::clipboardContent(const ShareBridge::Content& content) {
    auto entry = [&content](const char* key) {
        auto it = content.find(key);
        return it == content.end() ? std::string() : it->second;
    };
    std::string text = entry("title");
    auto append = [&text](const std::string& part) {
        if (!part.empty()) text += (text.empty() ? "" : "\n") + part;
    };
    std::string body = entry("text"), url = entry("url");
    append(body);
    // Title "T", text "see L" and link "L" give "T" and "see L" on two lines; with the text "see"
    // the link follows as a third. An empty link is a suffix of every text, so it adds nothing.
    if (!body.ends_with(url)) append(url);   // the share text usually ends with the link already
    return text;
}

}   // namespace desktop
