// A headless 720 x 1280 view with the build's sprite sheets, a fresh package directory with
// the shipped working database, and a toast catcher in place of the sharing SDK. Helpers put
// installed books on the shelf. Every test leaves no scene, listener, frame or SDK behind.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ReaderApplication.h"
#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/FileUtils.h"
#include "engine2d/GLView.h"
#include "engine2d/HttpClient.h"
#include "engine2d/Scene.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "platform/ShareBridge.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLProtocol.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempDir.h"

class ShelfFixture : public support::SceneTest {
protected:
    ShelfFixture() : SceneTest(720, 1280) {}
    void SetUp() override {
        SceneTest::SetUp();
        folder_ = std::make_unique<support::TempDir>("shelf");
        root_ = folder_->path();
        auto* files = e2d::FileUtils::getInstance();
        files->setWritablePath(root_.string());
        files->setSearchPaths({std::string(FOLIVRA_BINARY_DIR) + "/assets"});
        SQLProtocol::FileUtils_sqlData();
        // The shipped working database lists no books until the install step ran: start empty.
        ReaderApplication::init_Game_Resources();
        ShareBridge::provide({}, {}, [this](const std::string& text) { toasts_.push_back(text); });
    }
    void TearDown() override {
        SceneTest::TearDown();
        e2d::HttpClient::destroyInstance();
        e2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        ShareBridge::clear();
        folder_.reset();
    }

    std::string package() const { return SQLProtocol::FileUtils_CreateOfDirectory(); }

    // An installed book with its reading record, a directory with a file and an empty book
    // database; `title` becomes section 1 of its table of contents when not empty.
    void addBook(const std::string& bookID, const std::string& name, const std::string& title = "",
                 const std::string& storename = "") {
        ASSERT_TRUE(SQLBook::insert_book_model(bookID, name, "作者", "1KB", "简介", "1", storename, "", "", "1", false,
                                               bookID + ".zip", "", "1"));
        ASSERT_TRUE(SQLBook::update_book_storefinish(bookID));
        ASSERT_TRUE(SQLBook::update_book_bookfinish(bookID, name, bookID + "/cover.png", "20260101100000"));
        std::string dir = SQLProtocol::FileUtils_CreateOfDirectory(bookID);
        e2d::FileUtils::getInstance()->writeStringToFile("text", dir + "init.txt");
        ASSERT_TRUE(SQLChapter::create_section_table(bookID));
        if (!title.empty()) {
            ASSERT_TRUE(SQLChapter::insert_directory_model(bookID, 1, title, "text/001.txt"));
        }
    }

    e2d::Scene* runScene(e2d::Node* child = nullptr) {
        e2d::Scene* scene = e2d::Scene::create();
        if (child) scene->addChild(child);
        run(scene);
        frames(1);
        return scene;
    }
    // Frames without drawing: the tests read the scene, not its pixels.
    void frames(int n) { SceneTest::frames(n, false); }

public:
    // Every sprite below `node` showing `frame` (frame name) or `file` (image path ending).
    static std::vector<e2d::Sprite*> sprites(e2d::Node* node, const std::string& frame) {
        std::vector<e2d::Sprite*> out;
        if (!node) return out;
        node->walkInDrawOrder([&](e2d::Node* n) {
            auto* s = dynamic_cast<e2d::Sprite*>(n);
            if (s &&
                (s->getSpriteFrameName() == frame || (!s->getFileName().empty() && s->getFileName().ends_with(frame))))
                out.push_back(s);
        });
        return out;
    }

protected:
    std::unique_ptr<support::TempDir> folder_;
    std::filesystem::path root_;
    std::vector<std::string> toasts_;
};
