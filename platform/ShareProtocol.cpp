// Sharing: registration, one share, and the result toasts.
#include "platform/ShareProtocol.h"

#include "platform/AppProtocol.h"
#include "platform/BuildSettings.h"

namespace {
// Shares the application and reports the outcome as a toast. show_shareMenu turns a choice into a
// platform code and hands over the content together with shareContentResultHandler; the answer
// comes back there with its state and platform, which pick the toast. Texts come by number from
// AppProtocol, and an unknown number gives an empty string because the text starts empty.
std::string message(int id) {
    std::string text;
    AppProtocol::TypeFace_languageOfMSG(id, text);
    return text;
}
}   // namespace

e2d::VariantMap ShareProtocol::platformConfiguration() {
    e2d::VariantMap wechat{{"app_id", std::string(BuildSettings::kShareWeChatId)},
                           {"app_secret", std::string(BuildSettings::kShareWeChatSecret)}};
    e2d::VariantMap qq{{"app_id", std::string(BuildSettings::kShareQqId)},
                       {"app_key", std::string(BuildSettings::kShareQqKey)}};
    // 18 and 19 are listed with empty maps, as they have no credentials to hand over.
    return {{"997", wechat}, {"998", qq}, {"18", e2d::VariantMap()}, {"19", e2d::VariantMap()}};
}

void ShareProtocol::init_register() { ShareBridge::setUp(BuildSettings::kShareAppKey, platformConfiguration()); }

ShareBridge::Content ShareProtocol::shareContent() {
    // Fetched once and used for both the "content" and the "text" entry.
    std::string text = message(101);
    return {{"content", text},       {"text", text},        {"image", message(103)},
            {"title", message(100)}, {"url", message(102)}, {"type", "0"}};
}

void ShareProtocol::show_shareMenu(int choice) {
    int platform = 0;
    if (choice == 1 || choice == 2) platform = 23;       // WeChat moments
    else if (choice == 3 || choice == 4) platform = 6;   // QZone
    else return;
    ShareBridge::shareContent(platform, shareContent(), &ShareProtocol::shareContentResultHandler);
}

void ShareProtocol::shareContentResultHandler(int /*request*/, int state, int platform,
                                              const e2d::VariantMap& /*result*/) {
    switch (state) {
    case 1: toast(message(104)); break;
    case 2: toastshow(platform); break;
    case 3: toast(message(105)); break;
    default: break;
    }
}

void ShareProtocol::toastshow(int platform) {
    // Platform 23, where choices 1 and 2 go, ends at 110; a code without a case, say 1, keeps the
    // general failure text 106.
    int id = 106;
    switch (platform) {
    case 6: id = 111; break;
    case 18: id = 108; break;
    case 19: id = 107; break;
    case 22:
    case 23:
    case 37: id = 110; break;
    case 24: id = 109; break;
    default: break;
    }
    toast(message(id));
}

void ShareProtocol::toast(const std::string& text) { ShareBridge::toast(text); }
