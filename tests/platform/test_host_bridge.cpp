// The host activity bridge: lookup by name and signature, the advertisement gate, the start
// page, the banner's look and the address conversion of the desktop host, and its one toast.
#include <map>

#include "PlatformFixture.h"
#include "engine2d/Director.h"
#include "platform/AdsProtocol.h"
#include "platform/AppProtocol.h"

namespace {

using HostBridgeTest = PlatformTest;

TEST_F(HostBridgeTest, MissingMethodIsSkippedAndALaterCallTriesAgain) {
    // A value no call would give, so that the check below can tell an untouched string from an
    // emptied one.
    std::string out = "unchanged";
    EXPECT_FALSE(HostBridge::callStaticVoidMethod("init_Banner"));
    EXPECT_FALSE(HostBridge::callStaticStringMethod("ToUtf8", "x", out));
    EXPECT_EQ(out, "unchanged");
    // Without a host method the wrapper answers an empty string, not its input.
    EXPECT_EQ(AppProtocol::ToUtf8("http://a/b"), "");
    AppProtocol::release_startPage();
    // SetUp leaves the flags at banner 1 and paybanner 0, so this call passes the gate and meets
    // the missing method. It must simply return.
    AdsProtocol::init_Banner();

    int calls = 0;
    // Registered only after the calls above have failed, so a lookup that remembered its miss
    // would leave the count at 0.
    HostBridge::registerMethod("init_Banner", HostBridge::kVoid, [&](const std::string&) {
        ++calls;
        return std::string();
    });
    AdsProtocol::init_Banner();
    EXPECT_EQ(calls, 1);
    // The same name with another signature is another method.
    EXPECT_FALSE(HostBridge::callStaticStringMethod("init_Banner", "", out));
    EXPECT_EQ(calls, 1);
}

TEST_F(HostBridgeTest, BannerCallsPassOnlyThroughTheGate) {
    std::map<std::string, int> calls;
    // Each handler copies name, because the loop variable changes, and shares the one map of
    // counts by reference.
    for (const char* name : {"init_Banner", "show_Banner", "hide_Banner"})
        HostBridge::registerMethod(name, HostBridge::kVoid, [&calls, name](const std::string&) {
            ++calls[name];
            return std::string();
        });

    struct Case {
        int banner, payBanner;
        bool called;
    };
    // The gate opens for exactly banner 1 with paybanner 0. The row with banner 2 shows that a
    // value other than 0 is not enough.
    const Case cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}, {0, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "banner " << c.banner << " paybanner " << c.payBanner);
        setBannerFlags(c.banner, c.payBanner);   // read anew on each call
        // Makes the counts those of one case. A name that was never called then reads as 0, since
        // operator[] of the map adds it with that value.
        calls.clear();
        AdsProtocol::init_Banner();
        AdsProtocol::show_Banner();
        AdsProtocol::hide_Banner();
        int expected = c.called ? 1 : 0;
        EXPECT_EQ(calls["init_Banner"], expected);
        EXPECT_EQ(calls["show_Banner"], expected);
        EXPECT_EQ(calls["hide_Banner"], expected);
    }
}

TEST_F(HostBridgeTest, NoWorkingDatabaseClosesTheGate) {
    int calls = 0;
    // The method is registered so that a count of 0 can only come from the gate, not from a failed
    // lookup.
    HostBridge::registerMethod("show_Banner", HostBridge::kVoid, [&](const std::string&) {
        ++calls;
        return std::string();
    });
    // SetUp created this database. With it gone the flags cannot be read, and the gate must then
    // stay shut rather than fall back to open.
    std::filesystem::remove(package_ + "FolivraOne.db");
    AdsProtocol::show_Banner();
    EXPECT_EQ(calls, 0);
}

TEST_F(HostBridgeTest, DesktopHostDrivesBannerAndStartPage) {
    auto& state = desktop::HostState::get();
    // SetUp has emptied the registry, so the desktop host's methods have to be put there before
    // any call can reach the state.
    desktop::HostActivity::install();
    EXPECT_TRUE(state.startPage());   // up from launch
    AdsProtocol::init_Banner();
    AdsProtocol::hide_Banner();
    EXPECT_FALSE(state.banner());
    AdsProtocol::show_Banner();
    EXPECT_TRUE(state.banner());
    AppProtocol::release_startPage();
    EXPECT_FALSE(state.startPage());

    setBannerFlags(1, 1);   // paid: hiding no longer reaches the host either
    AdsProtocol::hide_Banner();
    EXPECT_TRUE(state.banner());
    // With the flags back the same call gets through, so it was the gate that held it and not the
    // host.
    setBannerFlags(1, 0);
    AdsProtocol::hide_Banner();
    EXPECT_FALSE(state.banner());
}

TEST_F(HostBridgeTest, DesktopBannerTakesThePagesLookThroughTheGate) {
    auto& state = desktop::HostState::get();
    desktop::HostActivity::install();
    const desktop::HostState::BannerStyle shipped = state.bannerStyle();
    EXPECT_EQ(shipped.text, "Folivra 书城");

    AdsProtocol::BannerStyle night{"书城推荐：《唐诗三百首》\"\\", {30, 32, 36}, {120, 118, 110}, 150};
    AdsProtocol::style_Banner(night);
    EXPECT_EQ(state.bannerStyle().text, night.text);   // quotes and backslashes survive the JSON
    EXPECT_EQ(state.bannerStyle().background, night.background);
    EXPECT_EQ(state.bannerStyle().color, night.color);
    EXPECT_EQ(state.bannerStyle().dim, 150);

    // What is not the whole description changes nothing.
    for (const char* bad : {"", "not json", "[]", R"({"background":[1,2,3],"color":[1,2,3],"dim":0})",
                            R"({"text":"x","background":[1,2],"color":[1,2,3],"dim":0})",
                            R"({"text":"x","background":[1,2,256],"color":[1,2,3],"dim":0})",
                            R"({"text":"x","background":[1,2,3],"color":[1,2,3],"dim":-1})",
                            R"({"text":"x","background":[1,2,3],"color":["1",2,3],"dim":0})"}) {
        SCOPED_TRACE(bad);
        // Calls the bridge directly, as the wrapper could not send such text. The answer is still
        // true: it says that the method was found, not that it accepted the description.
        EXPECT_TRUE(HostBridge::callStaticVoidMethod("style_Banner", bad));
        EXPECT_EQ(state.bannerStyle().text, night.text);
        EXPECT_EQ(state.bannerStyle().background, night.background);
    }

    setBannerFlags(1, 1);   // paid away: the host hears nothing
    AdsProtocol::style_Banner({"x", {1, 1, 1}, {2, 2, 2}, 0});
    EXPECT_EQ(state.bannerStyle().text, night.text);
}

TEST_F(HostBridgeTest, DesktopHostShowsOneToastANewerOneReplacingIt) {
    auto& state = desktop::HostState::get();
    auto* director = e2d::Director::getInstance();
    auto advance = [director](float seconds) {
        // Steps of 0.1 s, so the time passed may exceed the wanted one by up to a step: 1.5 s can
        // become 1.6 s. The times below leave room for that.
        for (float t = 0; t < seconds; t += 0.1f) director->mainLoop(0.1f, false);
    };
    state.showToast("下载失败，请刷新后重试", 2);
    state.showToast("解压缩失败，请重新下载", 2);
    EXPECT_EQ(state.toasts(), std::vector<std::string>{"解压缩失败，请重新下载"});
    advance(1.5f);
    state.showToast("下载失败，请刷新后重试", 2);   // its own two seconds from now
    // Now 3 s after the start, past the 2 s of the replaced toast. If its timer were still
    // running, it would have taken the new toast down by now.
    advance(1.5f);
    EXPECT_EQ(state.toasts(), std::vector<std::string>{"下载失败，请刷新后重试"});
    // The second toast has now had at least 2.2 s, more than its two.
    advance(0.7f);
    EXPECT_TRUE(state.toasts().empty());
}

TEST_F(HostBridgeTest, ToUtf8PercentEncodesEverythingOutsideVisibleAscii) {
    // Needed because ToUtf8 answers an empty string while no host method is registered.
    desktop::HostActivity::install();
    struct Case {
        std::string in, out;
    };
    // Encoding goes byte by byte: 孟 is E5 AD 9F in UTF-8 and becomes %E5%AD%9F. Space and 7F lie
    // just outside the visible range and are encoded. The percent sign stays, so text already
    // encoded comes out unchanged.
    const Case cases[] = {
        {"http://127.0.0.1:8770/shucheng/cover/mengzi.png", "http://127.0.0.1:8770/shucheng/cover/mengzi.png"},
        {"http://h/shucheng/book/孟子.zip", "http://h/shucheng/book/%E5%AD%9F%E5%AD%90.zip"},
        {"a b", "a%20b"},
        {"tab\there", "tab%09here"},
        {"~!%41", "~!%41"},   // visible ASCII (and existing escapes) stay
        {std::string("\x7f\x80\xff", 3), "%7F%80%FF"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AppProtocol::ToUtf8(c.in), c.out) << c.in;
}

}   // namespace
