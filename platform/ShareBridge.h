// ShareBridge: the social-sharing SDK's operations, provided by the platform side
// (desktop/ShareSdk on this platform) and reached through this registry. An operation that
// nobody provided is skipped silently: set-up and sharing do nothing, a toast is not shown.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine2d/Variant.h"

class ShareBridge {
public:
    // The SDK's answer when a share ends: request number, state (1 success, 2 failed,
    // 3 cancelled), platform code and the SDK's result dictionary.
    using ResultHandler = std::function<void(int request, int state, int platform, const e2d::VariantMap& result)>;
    using Content = std::map<std::string, std::string>;

    using SetUp = std::function<void(const std::string& appKey, const e2d::VariantMap& configuration)>;
    using Share = std::function<void(int platform, const Content& content, ResultHandler handler)>;
    using Toast = std::function<void(const std::string& message)>;

    // The SDK side installs its operations (an empty function removes one).
    static void provide(SetUp setUp, Share share, Toast toast);
    static void clear();

    // The application side. Each answers false when the operation is missing.
    static bool setUp(const std::string& appKey, const e2d::VariantMap& configuration);
    static bool shareContent(int platform, const Content& content, ResultHandler handler);
    static bool toast(const std::string& message);
};
