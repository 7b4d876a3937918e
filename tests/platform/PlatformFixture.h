// Shared set-up of the platform tests: a throw-away writable path with the shipped working
// database, an application object for the language, and clean host and SDK registries before
// and after every test.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "desktop/HostActivity.h"
#include "desktop/HostState.h"
#include "desktop/ShareSdk.h"
#include "engine2d/Application.h"
#include "engine2d/FileUtils.h"
#include "platform/HostBridge.h"
#include "platform/ShareBridge.h"
#include "tests/support/Database.h"
#include "tests/support/TempDir.h"

class TestApplication : public e2d::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Sets LC_ALL for the lifetime of the object (the language comes from the locale).
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale() {
        if (saved_) setenv("LC_ALL", saved_->c_str(), 1);
        else unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> saved_;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<support::TempDir>("platform");
        root_ = folder_->path().string();
        std::string writable = root_ + "/";
        e2d::FileUtils::getInstance()->setWritablePath(writable);
        package_ = writable + "com.tavrelo.Folivra/";
        std::string error;
        ASSERT_TRUE(support::makeWorkingDb(package_ + "FolivraOne.db", support::ShippedRows::Yes, &error)) << error;
        setBannerFlags(1, 0);
        reset();
    }
    void TearDown() override {
        reset();
        folder_.reset();
    }
    void reset() {
        HostBridge::unregisterAll();
        ShareBridge::clear();
        desktop::ShareSdk::uninstall();
        desktop::HostState::get().clear();
    }

    // Sets the banner flags of the working database's settings row.
    void setBannerFlags(int banner, int payBanner) {
        std::string error;
        ASSERT_TRUE(support::exec(
            package_ + "FolivraOne.db",
            "UPDATE susstaff SET banner = " + std::to_string(banner) + ", paybanner = " + std::to_string(payBanner),
            support::Open::Existing, &error))
            << error;
    }

    TestApplication app_;
    std::unique_ptr<support::TempDir> folder_;
    std::string root_, package_;
};
