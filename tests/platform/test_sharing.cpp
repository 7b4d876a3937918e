// Sharing: result toasts in both languages, platform choice, registration without leaking
// the credentials, and the desktop SDK's clipboard share.
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "PlatformFixture.h"
#include "platform/AppProtocol.h"
#include "platform/ShareProtocol.h"

namespace {

// Drives ShareProtocol and AppProtocol and checks what comes out at the far end. SetUp gives
// ShareBridge three recording callbacks, so a test triggers a share, a result or a registration
// and then reads the fixture's fields. The recorder drops the result handler, so a recorded share
// produces no toast by itself; the toast test calls the result handler directly. Two tests install
// desktop::ShareSdk and look at its state, clipboard and host toasts instead.
class SharingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ShareBridge::provide(
            [this](const std::string& key, const e2d::VariantMap& config) {
                setUpKey_ = key;
                setUpConfig_ = config;
            },
            [this](int platform, const ShareBridge::Content& content, ShareBridge::ResultHandler) {
                shared_.push_back(platform);
                // Each share overwrites the content, so after several shares only the last one can
                // be inspected, while shared_ keeps the whole sequence.
                content_ = content;
            },
            [this](const std::string& message) { toasts_.push_back(message); });
    }

    std::vector<std::string> toasts_;
    std::vector<int> shared_;
    ShareBridge::Content content_;
    std::string setUpKey_;
    e2d::VariantMap setUpConfig_;
};

TEST_F(SharingTest, ResultToastsFollowStatePlatformAndLanguage) {
    struct Case {
        int state, platform;
        const char* chinese;
        const char* english;   // nullptr: no toast at all
    };
    // State 1 is success and 3 is cancel. State 2 picks its text by platform and falls back to the
    // general failure text, as for 10 and 1. States 0 and 4 must stay silent.
    const Case cases[] = {
        {1, 23, "分享成功", "share success"},
        {3, 6, "分享取消", "share cancel"},
        {2, 6, "尚未安装QQ空间客户端", "QZone client is not installed"},
        {2, 18, "该设备不支持邮件分享或尚未设置邮件帐号",
         "The device does not support e-mail feature or have not yet set up a mail account"},
        {2, 19, "该设备不支持短信分享", "The device does not support SMS feature"},
        {2, 22, "尚未安装微信客户端", "WeChat is not installed"},
        {2, 23, "尚未安装微信客户端", "WeChat is not installed"},
        {2, 37, "尚未安装微信客户端", "WeChat is not installed"},
        {2, 24, "尚未安装QQ客户端", "QQ client is not installed"},
        {2, 10, "分享失败", "share failed"},   // Facebook: the general text
        {2, 1, "分享失败", "share failed"},
        {0, 23, nullptr, nullptr},
        {4, 23, nullptr, nullptr},
    };
    for (bool chinese : {true, false}) {
        // The guard has to live across the whole inner loop, because the language is looked up
        // while each result is handled.
        ScopedLocale locale(chinese ? "zh_CN.UTF-8" : "en_US.UTF-8");
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "state " << c.state << " platform " << c.platform);
            toasts_.clear();
            ShareProtocol::shareContentResultHandler(7, c.state, c.platform, e2d::VariantMap());
            const char* expected = chinese ? c.chinese : c.english;
            if (!expected) {
                EXPECT_TRUE(toasts_.empty());
            } else {
                // This has to be an ASSERT: with no toast recorded, reading toasts_[0] below would
                // be out of bounds.
                ASSERT_EQ(toasts_.size(), 1u);
                EXPECT_EQ(toasts_[0], expected);
            }
        }
    }
}

TEST_F(SharingTest, MessageTableLeavesUnknownIdsAlone) {
    ScopedLocale locale("fr_FR.UTF-8");   // every language but Chinese reads the second column
    // The starting value shows whether the call wrote anything: ids 113 and 99 must leave it as it
    // is, and 105 must then replace it rather than append to it.
    std::string text = "keep";
    AppProtocol::TypeFace_languageOfMSG(113, text);
    EXPECT_EQ(text, "keep");
    AppProtocol::TypeFace_languageOfMSG(99, text);
    EXPECT_EQ(text, "keep");
    AppProtocol::TypeFace_languageOfMSG(105, text);
    EXPECT_EQ(text, "share cancel");
    std::string link;
    AppProtocol::TypeFace_languageOfMSG(102, link);
    EXPECT_TRUE(link.ends_with("push.html")) << link;
}

// A locale that names no language is the C library's default: this Chinese program speaks
// Chinese there.
TEST_F(SharingTest, LocalesWithoutALanguageReadTheChineseColumn) {
    struct Case {
        const char* locale;
        const char* text;
    };
    const Case cases[] = {
        {"C", "无法打开浏览器"},
        {"C.UTF-8", "无法打开浏览器"},
        {"POSIX", "无法打开浏览器"},
        {"zh_TW.UTF-8", "无法打开浏览器"},
        {"en_US.UTF-8", "No web browser could be opened"},
        {"de_DE.UTF-8", "No web browser could be opened"},
        {"Chinese", "No web browser could be opened"},   // a name, not a C locale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ScopedLocale locale(c.locale);
        std::string text;
        AppProtocol::TypeFace_languageOfMSG(112, text);
        EXPECT_EQ(text, c.text);
    }
    // No locale variable at all (an empty one counts as unset).
    struct Unset {
        // Removes one variable for the rest of the test. The old value is copied into a string
        // because the pointer from getenv may not survive unsetenv. The destructor puts it back,
        // and a variable that was not set before stays unset.
        const char* name;
        std::optional<std::string> saved;
        explicit Unset(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) saved = v;
            unsetenv(n);
        }
        ~Unset() {
            if (saved) setenv(name, saved->c_str(), 1);
        }
    } lang("LANG"), messages("LC_MESSAGES");
    // Declared after the two Unset objects, so it is undone before they restore their variables.
    ScopedLocale empty("");
    std::string text;
    AppProtocol::TypeFace_languageOfMSG(105, text);
    EXPECT_EQ(text, "分享取消");
}

TEST_F(SharingTest, ChoicesPickWeChatMomentsOrQZoneWithTheFullContent) {
    // Six choices must give exactly four shares, two to platform 23 and then two to 6, so a choice
    // that stands for no platform must not reach the bridge.
    for (int choice : {0, 1, 2, 3, 4, 5}) ShareProtocol::show_shareMenu(choice);
    EXPECT_EQ(shared_, (std::vector<int>{23, 23, 6, 6}));

    std::string title, text, link, picture;
    AppProtocol::TypeFace_languageOfMSG(100, title);
    AppProtocol::TypeFace_languageOfMSG(101, text);
    AppProtocol::TypeFace_languageOfMSG(102, link);
    AppProtocol::TypeFace_languageOfMSG(103, picture);
    // This is the content of the last share, one to platform 6. The whole map is compared, so an
    // extra or missing key fails too; the same message goes out under both "content" and "text".
    EXPECT_EQ(
        content_,
        (ShareBridge::Content{
            {"content", text}, {"text", text}, {"image", picture}, {"title", title}, {"url", link}, {"type", "0"}}));
    EXPECT_NE(title.find('-'), std::string::npos);
    EXPECT_TRUE(text.ends_with(link));
}

TEST_F(SharingTest, RandomPlatformTypeIsUniformOverItsRange) {
    constexpr int kDraws = 40000;
    std::array<int, 4> counts{};
    for (int i = 0; i < kDraws; ++i) {
        int value = AppProtocol::get_random_platType(1, 4);
        // These two checks also protect the index below: only values 1 to 4 map to the slots 0 to
        // 3 of counts.
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 4);
        ++counts[value - 1];
    }
    // Expected 10000 each with a standard deviation near 87: ±2000 is over 20 deviations.
    for (int count : counts) {
        EXPECT_GT(count, 8000);
        EXPECT_LT(count, 12000);
    }
    // Both bounds are inclusive, so a range of one value has only one possible result.
    EXPECT_EQ(AppProtocol::get_random_platType(3, 3), 3);
}

TEST_F(SharingTest, RegistrationHandsOverTheConfigurationWithoutPrintingIt) {
    // This replaces the recording callbacks from SetUp, so setUpKey_ and setUpConfig_ are not
    // filled in this test.
    desktop::ShareSdk::install();   // the real desktop SDK this time
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ShareProtocol::init_register();
    // Fetching the text also ends each capture, so output from the checks below shows up normally
    // again.
    std::string printed = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_TRUE(desktop::ShareSdk::isSetUp());

    e2d::VariantMap config = ShareProtocol::platformConfiguration();
    ASSERT_EQ(config.size(), 4u);
    EXPECT_EQ(config["997"].asMap().at("app_id").asString(), FOLIVRA_SHARE_WECHAT_ID);
    EXPECT_EQ(config["997"].asMap().at("app_secret").asString(), FOLIVRA_SHARE_WECHAT_SECRET);
    EXPECT_EQ(config["998"].asMap().at("app_id").asString(), FOLIVRA_SHARE_QQ_ID);
    EXPECT_EQ(config["998"].asMap().at("app_key").asString(), FOLIVRA_SHARE_QQ_KEY);
    // 18 and 19 are the mail and SMS platforms of the toast table. They must be present in the
    // configuration but carry no credentials.
    EXPECT_TRUE(config["18"].asMap().empty());
    EXPECT_TRUE(config["19"].asMap().empty());

    for (const char* secret : {FOLIVRA_SHARE_APP_KEY, FOLIVRA_SHARE_WECHAT_ID, FOLIVRA_SHARE_WECHAT_SECRET,
                               FOLIVRA_SHARE_QQ_ID, FOLIVRA_SHARE_QQ_KEY}) {
        // Trailing spaces are cut so that a value printed without its padding is still found. The
        // result must not be empty, because find returns 0 for an empty string and the check below
        // would then fail whatever was printed.
        std::string value(secret);
        while (!value.empty() && value.back() == ' ') value.pop_back();
        ASSERT_FALSE(value.empty());
        EXPECT_EQ(printed.find(value), std::string::npos);
    }
}

TEST_F(SharingTest, RegistrationReachesTheSdkWithTheKey) {
    ShareProtocol::init_register();
    EXPECT_EQ(setUpKey_, FOLIVRA_SHARE_APP_KEY);
    // The configuration is built a second time here, so this also needs platformConfiguration to
    // return equal maps on repeated calls.
    EXPECT_EQ(setUpConfig_, ShareProtocol::platformConfiguration());
}

using DesktopShareTest = PlatformTest;

TEST_F(DesktopShareTest, ShareGoesToTheClipboardAndToastsTheResult) {
    ScopedLocale locale("zh_CN.UTF-8");
    // The SDK has to be in place before registration and sharing, since this fixture has no
    // recorder to take the calls.
    desktop::ShareSdk::install();
    ShareProtocol::init_register();
    ShareProtocol::show_shareMenu(1);

    std::string title, text, link;
    AppProtocol::TypeFace_languageOfMSG(100, title);
    AppProtocol::TypeFace_languageOfMSG(101, text);
    AppProtocol::TypeFace_languageOfMSG(102, link);
    std::string clip = desktop::ShareSdk::clipboardText();
    // Position 0 means that the clipboard text begins with the title; the text and the link may
    // stand anywhere after that.
    EXPECT_EQ(clip.find(title), 0u);
    EXPECT_NE(clip.find(text), std::string::npos);
    EXPECT_NE(clip.find(link), std::string::npos);
    EXPECT_EQ(desktop::HostState::get().toasts(), (std::vector<std::string>{"分享成功"}));

    // Without this the success toast of the first share would still be in the list and the
    // comparison below would see two entries.
    desktop::HostState::get().clear();
    desktop::ShareSdk::setClipboardAvailable(false);
    ShareProtocol::show_shareMenu(3);   // QZone, no clipboard: state 2
    EXPECT_EQ(desktop::HostState::get().toasts(), (std::vector<std::string>{"尚未安装QQ空间客户端"}));
}

}   // namespace
