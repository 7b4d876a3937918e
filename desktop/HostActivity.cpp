// Desktop host methods: banner and start page in the host overlay, the address conversion.
#include "desktop/HostActivity.h"

#include "desktop/HostState.h"
#include "desktop/ShareSdk.h"
#include "platform/HostBridge.h"

namespace desktop {

namespace {
// Registers a "()V" method that runs `action`.
template <class Action>
void registerVoid(const char* name, Action action) {
    HostBridge::registerMethod(name, HostBridge::kVoid, [action](const std::string&) {
        action();
        return std::string();
    });
}

constexpr const char* kVoidMethods[] = {"init_Banner", "show_Banner", "hide_Banner", "release_startPage"};
}  // namespace

void HostActivity::install() {
    // The banner is created hidden; showing and hiding switch the strip of the overlay.
    registerVoid("init_Banner", [] { HostState::get().setBanner(false); });
    registerVoid("show_Banner", [] { HostState::get().setBanner(true); });
    registerVoid("hide_Banner", [] { HostState::get().setBanner(false); });
    registerVoid("release_startPage", [] { HostState::get().setStartPage(false); });
    HostBridge::registerMethod("ToUtf8", HostBridge::kStringToString, &HostActivity::percentEncode);
    HostState::get().setStartPage(true);
}

void HostActivity::uninstall() {
    for (const char* name : kVoidMethods) HostBridge::registerMethod(name, HostBridge::kVoid, {});
    HostBridge::registerMethod("ToUtf8", HostBridge::kStringToString, {});
}

std::string HostActivity::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

void installDesktopHost() {
    HostActivity::install();
    ShareSdk::install();
}

}  // namespace desktop
