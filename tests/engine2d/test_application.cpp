// The application base: instance registry, language from the locale, opening a web address.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine2d/Application.h"
#include "engine2d/Director.h"
#include "tests/support/TempDir.h"

using namespace e2d;
namespace fs = std::filesystem;

namespace {

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Sets an environment variable for the scope of the object, restoring the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Application, RegistersTheCurrentInstance) {
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, LanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        LanguageType want;
    };
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", LanguageType::CHINESE},
        {nullptr, nullptr, "zh_TW", LanguageType::CHINESE},
        {nullptr, nullptr, "en_US.UTF-8", LanguageType::ENGLISH},
        {nullptr, nullptr, "de_DE.UTF-8", LanguageType::OTHER},
        {nullptr, nullptr, "C", LanguageType::OTHER},
        {nullptr, nullptr, nullptr, LanguageType::OTHER},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", LanguageType::CHINESE},
        {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", LanguageType::ENGLISH},
        {"", "", "zh_CN.UTF-8", LanguageType::CHINESE},   // empty values do not count
    };
    TestApp app;
    for (const auto& c : cases) {
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(app.getCurrentLanguage(), c.want)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

class OpenURL : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "bin");
        fs::create_directories(dir_ / "empty");
        // A stand-in for xdg-open that records its arguments.
        std::ofstream(dir_ / "bin" / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir_ / "args.tmp").string() << "' && /bin/mv '"
            << (dir_ / "args.tmp").string() << "' '" << (dir_ / "args").string() << "'\n";
        fs::permissions(dir_ / "bin" / "xdg-open", fs::perms::owner_all);
    }
    // The recorded arguments, once the stand-in has run (empty after 3 s without).
    std::string recorded() {
        for (int i = 0; i < 300 && !fs::exists(dir_ / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    support::TempDir folder_{"openurl"};
    const fs::path& dir_ = folder_.path();
    TestApp app_;
};

TEST_F(OpenURL, PassesTheAddressAsOneArgumentWithoutAShell) {
    ScopedEnv path("PATH", (dir_ / "bin").c_str());
    const std::string url =
        "http://127.0.0.1:8770/promo/?a=1&b=$(touch " + (dir_ / "pwned").string() + ");echo 'x' \"y\" `z` *";
    EXPECT_TRUE(app_.openURL(url));
    EXPECT_EQ(recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

// The answer comes on the main thread, inside a frame, once xdg-open has ended: true for a
// success, false for an error status (no browser, no handler for the address).
TEST_F(OpenURL, AnswersWhetherABrowserOpened) {
    ScopedEnv path("PATH", (dir_ / "bin").c_str());
    Director* director = Director::getInstance();
    for (int status : {0, 3, 4}) {
        SCOPED_TRACE(status);
        std::ofstream(dir_ / "bin" / "xdg-open") << "#!/bin/sh\nexit " << status << "\n";
        std::optional<bool> opened;
        ASSERT_TRUE(app_.openURL("http://127.0.0.1/", [&](bool ok) { opened = ok; }));
        EXPECT_FALSE(opened) << "not before a frame";
        EXPECT_TRUE(director->hasPendingWork());   // the headless driver keeps to real time
        for (int frame = 0; frame < 300 && !opened; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            director->mainLoop(0.005f, false);
        }
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, status == 0);
        EXPECT_FALSE(director->hasPendingWork());
    }
}

TEST_F(OpenURL, ReportsFailureWhenNothingCanBeStarted) {
    {
        ScopedEnv path("PATH", (dir_ / "empty").c_str());
        EXPECT_FALSE(app_.openURL("http://127.0.0.1/"));
    }
    ScopedEnv path("PATH", (dir_ / "bin").c_str());
    EXPECT_FALSE(app_.openURL(""));
    EXPECT_FALSE(app_.openURL("--help"));   // would be taken as an option of xdg-open
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(dir_ / "args"));
}

}   // namespace
