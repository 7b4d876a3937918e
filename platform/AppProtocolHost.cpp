// AppProtocol's host-activity calls (start page, address conversion) and the sharing helpers
// (message table, random platform choice).
#include <random>

#include "engine2d/Application.h"
#include "platform/AppProtocol.h"
#include "platform/HostBridge.h"
#include "platform/ShareTexts.h"

namespace {
struct Message {
    int id;
    const char* chinese;
    const char* other;
};

// Texts 104 to 112; 100 to 103 are the share texts of ShareTexts, the same in every language.
constexpr Message kMessages[] = {
    {104, "分享成功", "share success"},
    {105, "分享取消", "share cancel"},
    {106, "分享失败", "share failed"},
    {107, "该设备不支持短信分享", "The device does not support SMS feature"},
    {108, "该设备不支持邮件分享或尚未设置邮件帐号",
     "The device does not support e-mail feature or have not yet set up a mail account"},
    {109, "尚未安装QQ客户端", "QQ client is not installed"},
    {110, "尚未安装微信客户端", "WeChat is not installed"},
    {111, "尚未安装QQ空间客户端", "QZone client is not installed"},
    {112, "无法打开浏览器", "No web browser could be opened"},
};

// A Chinese program: Chinese also when the locale names no language (unset, C, POSIX).
bool deviceIsChinese() {
    auto* app = e2d::Application::getInstance();
    if (!app) return false;
    std::string locale = app->getCurrentLocale();
    return app->getCurrentLanguage() == e2d::LanguageType::CHINESE || locale.empty() || locale == "C" ||
           locale.starts_with("C.") || locale == "POSIX";
}
}   // namespace

void AppProtocol::release_startPage() { HostBridge::callStaticVoidMethod("release_startPage"); }

std::string AppProtocol::ToUtf8(const std::string& address) {
    std::string converted;
    HostBridge::callStaticStringMethod("ToUtf8", address, converted);
    return converted;
}

void AppProtocol::TypeFace_languageOfMSG(int id, std::string& text) {
    switch (id) {
    case 100: text = ShareTexts::title(); return;
    case 101: text = ShareTexts::text(); return;
    case 102: text = ShareTexts::link(); return;
    case 103: text = ShareTexts::picture(); return;
    default: break;
    }
    for (const Message& message : kMessages) {
        if (message.id == id) {
            text = deviceIsChinese() ? message.chinese : message.other;
            return;
        }
    }
}

int AppProtocol::get_random_platType(int low, int high) {
    if (high < low) return low;   // an empty range answers its lower end
    std::uniform_int_distribution<int> pick(low, high);
    return pick(e2d::randomEngine());
}
