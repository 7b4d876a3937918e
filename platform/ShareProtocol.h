// ShareProtocol: sharing the application through the social-sharing SDK (ShareBridge):
// registration at launch, the share of one choice, and the toast that reports its result in
// the device's language. The credentials are build settings; they go to the SDK only and are
// never logged or shown.
#pragma once
#include <string>

#include "engine2d/Variant.h"
#include "platform/ShareBridge.h"

class ShareProtocol {
public:
    // Hands the SDK key and the platform configuration ("997" WeChat family: app_id and
    // app_secret; "998" QQ family: app_id and app_key; "18" mail and "19" SMS: empty) to the
    // SDK's set-up.
    static void init_register();
    // Shares the application: choices 1 and 2 to WeChat moments (23), 3 and 4 to QZone (6);
    // any other choice does nothing.
    static void show_shareMenu(int choice);
    // The SDK's answer: 1 toasts success, 3 cancelled, 2 the platform's failure text; other
    // states do nothing. The result dictionary is not read.
    static void shareContentResultHandler(int request, int state, int platform, const e2d::VariantMap& result);
    // The failure toast for one platform code.
    static void toastshow(int platform);
    // A short message through the SDK's toast.
    static void toast(const std::string& message);

    // The platform configuration handed to the SDK (holds the credentials: never log it).
    static e2d::VariantMap platformConfiguration();
    // The six entries of the share content.
    static ShareBridge::Content shareContent();
};
