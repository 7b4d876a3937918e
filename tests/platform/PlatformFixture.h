// Shared set-up of the platform tests: a throw-away writable path with a working database
// holding only the settings row, an application object for the language, and clean host and
// SDK registries before and after every test.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/HostActivity.h"
#include "desktop/HostState.h"
#include "desktop/ShareSdk.h"
#include "engine2d/Application.h"
#include "engine2d/FileUtils.h"
#include "platform/HostBridge.h"
#include "platform/ShareBridge.h"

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
        char pattern[] = "/tmp/folivra-platform-XXXXXX";
        root_ = mkdtemp(pattern);
        std::string writable = root_ + "/";
        e2d::FileUtils::getInstance()->setWritablePath(writable);
        package_ = writable + "com.tavrelo.Folivra/";
        std::filesystem::create_directories(package_);
        setBannerFlags(1, 0);
        reset();
    }
    void TearDown() override {
        reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void reset() {
        HostBridge::unregisterAll();
        ShareBridge::clear();
        desktop::ShareSdk::uninstall();
        desktop::HostState::get().clear();
    }

    // (Re)writes the settings row of the working database.
    void setBannerFlags(int banner, int payBanner) {
        std::string sql =
            "CREATE TABLE IF NOT EXISTS susstaff (id INTEGER PRIMARY KEY, banner INTEGER, paybanner INTEGER,"
            " sort INTEGER, nightmodel INTEGER, fontmodel REAL, screenmodel REAL);"
            "DELETE FROM susstaff;"
            "INSERT INTO susstaff VALUES (1, " + std::to_string(banner) + ", " + std::to_string(payBanner) +
            ", 1, 0, 0, 200);";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((package_ + "FolivraOne.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    TestApplication app_;
    std::string root_, package_;
};
