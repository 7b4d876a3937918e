// Desktop host methods: banner and start page in the host overlay, the address conversion.
#include "desktop/HostActivity.h"

#include <rapidjson/document.h>

#include "desktop/HostState.h"
#include "desktop/ShareSdk.h"
#include "platform/HostBridge.h"

namespace desktop {

namespace {
// Registers a "()V" method that runs `action`.
template <class Action>
void registerVoid(const char* name, Action action) {
    // The action is copied into the registered function, so it outlives this call. The argument is
    // ignored and the empty string stands for no result.
    HostBridge::registerMethod(name, HostBridge::kVoid, [action](const std::string&) {
        action();
        return std::string();
    });
}

// uninstall() walks this list: a name newly given to registerVoid must be added here too, or it
// stays registered.
constexpr const char* kVoidMethods[] = {"init_Banner", "show_Banner", "hide_Banner", "release_startPage"};

// [r, g, b] of whole numbers 0..255 into `colour`; false (colour unchanged) otherwise.
bool readColour(const rapidjson::Value& object, const char* key, e2d::Color3B& colour) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsArray() || it->value.Size() != 3) return false;
    uint8_t parts[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        const rapidjson::Value& v = it->value[i];
        // The range is checked before the cast, since 256 would wrap to 0. IsInt also refuses
        // 12.0, and parts keeps the values back until all three are good.
        if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return false;
        parts[i] = uint8_t(v.GetInt());
    }
    colour = e2d::Color3B(parts[0], parts[1], parts[2]);
    return true;
}
}   // namespace

// All or nothing: text, dim, background and color must all be present and valid. They are gathered
// in a local style, so a false answer leaves the caller's untouched.
bool HostActivity::parseBannerStyle(const std::string& json, HostState::BannerStyle& style) {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    HostState::BannerStyle read;
    auto text = doc.FindMember("text");
    auto dim = doc.FindMember("dim");
    if (text == doc.MemberEnd() || !text->value.IsString() || dim == doc.MemberEnd() || !dim->value.IsInt() ||
        dim->value.GetInt() < 0 || dim->value.GetInt() > 255 || !readColour(doc, "background", read.background) ||
        !readColour(doc, "color", read.color))
        return false;
    // Copying by length keeps text that contains a zero character whole.
    read.text.assign(text->value.GetString(), text->value.GetStringLength());
    read.dim = uint8_t(dim->value.GetInt());
    style = read;
    return true;
}

void HostActivity::install() {
    // The banner is created hidden; showing and hiding switch the strip of the overlay.
    registerVoid("init_Banner", [] { HostState::get().setBanner(false); });
    registerVoid("show_Banner", [] { HostState::get().setBanner(true); });
    registerVoid("hide_Banner", [] { HostState::get().setBanner(false); });
    registerVoid("release_startPage", [] { HostState::get().setStartPage(false); });
    HostBridge::registerMethod("style_Banner", HostBridge::kStringToVoid, [](const std::string& json) {
        HostState::BannerStyle style;
        // A style that does not parse is dropped and the banner keeps the one it had.
        if (parseBannerStyle(json, style)) HostState::get().setBannerStyle(style);
        return std::string();
    });
    HostBridge::registerMethod("ToUtf8", HostBridge::kStringToString, &HostActivity::percentEncode);
    // Comes after release_startPage is registered, so the page is not put up before there is a way
    // to take it down.
    HostState::get().setStartPage(true);
}

// Replaces each method with an empty function under the same name and signature; the banner and
// start page state in HostState is left as it is.
void HostActivity::uninstall() {
    for (const char* name : kVoidMethods) HostBridge::registerMethod(name, HostBridge::kVoid, {});
    HostBridge::registerMethod("style_Banner", HostBridge::kStringToVoid, {});
    HostBridge::registerMethod("ToUtf8", HostBridge::kStringToString, {});
}

// Bytes 0x21 to 0x7E pass unchanged, including "/", "?" and "%", so an address keeps its structure
// and existing escapes are not encoded twice. Everything else becomes % and two upper-case digits:
// a space gives %20, and é in UTF-8 gives %C3%A9.
std::string HostActivity::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes must be unsigned: a negative char would fail the range test and then index hex
    // below its start.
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

}   // namespace desktop
