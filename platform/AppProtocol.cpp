// Resource helpers of the screens: sprite sheets for the screen class, frame widths, the
// default typeface; and the status-bar calls, which have nothing to do on the desktop.
#include "platform/AppProtocol.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>

#include "app/SQLProtocol.h"
#include "engine/ZipProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/FileUtils.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrameCache.h"

namespace {

// true when FreeType opens the file's first face.
bool fontLoads(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool loads = FT_New_Face(library, path.c_str(), 0, &face) == 0;
    if (loads) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return loads;
}

// Unpacks the default typeface package beside the typeface directory first and moves its files
// in only once "hksjt.ttf" loads, so the font in use is never a half-written file.
bool unpackDefaultTypeface(const std::string& zipPath, const std::string& typeDir) {
    const std::string staging = typeDir + ".unpack-default/";
    SQLProtocol::removeDirectory(staging);
    ZipProtocol zip;
    bool ok = zip.unzipOpenFile(zipPath) && ZipProtocol::unZipDirectory(staging) &&
              zip.unzipFileToAndOverWrite(staging, true) && fontLoads(staging + "hksjt.ttf");
    std::vector<std::string> names;
    std::error_code ec;
    if (ok)
        for (const auto& entry : std::filesystem::directory_iterator(staging, ec)) names.push_back(entry.path().filename());
    for (const std::string& name : names) ok = std::rename((staging + name).c_str(), (typeDir + name).c_str()) == 0 && ok;
    SQLProtocol::removeDirectory(staging);
    return ok && !ec;
}

const std::string& sheetForClass(const std::string& ipad, const std::string& iplus, const std::string& iphone) {
    switch (AppProtocol::screenClassForWidth(e2d::Director::getInstance()->getVisibleSize().width)) {
    case 0: return ipad;
    case 1: return iplus;
    default: return iphone;
    }
}
}  // namespace

int AppProtocol::screenClassForWidth(float visibleWidth) {
    if (visibleWidth >= 1536) return 0;
    if (visibleWidth >= 1080) return 1;
    return 2;
}

void AppProtocol::SpriteFrame_addSprite(const std::string& ipad, const std::string& iplus, const std::string& iphone) {
    e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetForClass(ipad, iplus, iphone));
}

const std::array<std::array<const char*, 3>, 9>& AppProtocol::SpriteFrame_families() {
    static const std::array<std::array<const char*, 3>, 9> families = {{
        {"default/default_ipad.plist", "default/default_iplus.plist", "default/default_iphone.plist"},
        {"bookself/book_ipad.plist", "bookself/book_iplus.plist", "bookself/book_iphone.plist"},
        {"install/install_ipad.plist", "install/install_iplus.plist", "install/install_iphone.plist"},
        {"quit/quit_ipad.plist", "quit/quit_iplus.plist", "quit/quit_iphone.plist"},
        {"booktype/booktype_ipad.plist", "booktype/booktype_iplus.plist", "booktype/booktype_iphone.plist"},
        {"bookabout/bookabout_ipad.plist", "bookabout/bookabout_iplus.plist", "bookabout/bookabout_iphone.plist"},
        {"readset/read_ipad.plist", "readset/read_iplus.plist", "readset/read_iphone.plist"},
        {"bookstore/bookstore_ipad.plist", "bookstore/bookstore_iplus.plist", "bookstore/bookstore_iphone.plist"},
        {"bookstore/bookclass_ipad.plist", "bookstore/bookclass_iplus.plist", "bookstore/bookclass_iphone.plist"},
    }};
    return families;
}

void AppProtocol::SpriteFrame_removeSprite(const std::string& ipad, const std::string& iplus, const std::string& iphone) {
    e2d::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheetForClass(ipad, iplus, iphone));
}

float AppProtocol::SpriteFrame_getContentSize_Width(e2d::SpriteFrameCache* cache, const std::string& name) {
    if (!cache || !cache->getSpriteFrameByName(name)) return 0;
    e2d::Sprite* sprite = e2d::Sprite::createWithSpriteFrameName(name);   // autoreleased
    return sprite ? sprite->getContentSize().width : 0;
}

std::string AppProtocol::TypeFace_path() {
    std::string packageDir = SQLProtocol::FileUtils_CreateOfDirectory();
    std::string zipPath = packageDir + "typeface.zip";
    std::string typeDir = SQLProtocol::FileUtils_CreateOfDirectory("typeface");
    std::string result = typeDir + "hksjt.ttf";
    // Every label asks for the path: the font is checked once per run and folder.
    static std::string verified;
    if (verified == result) return result;
    auto* files = e2d::FileUtils::getInstance();
    // A missing file, or one that does not load (cut off by a kill while it was unpacked by an
    // older version, or damaged), is unpacked again.
    if (files->isFileExist(result) && fontLoads(result)) verified = result;
    else if (files->isFileExist(zipPath) && unpackDefaultTypeface(zipPath, typeDir)) verified = result;
    return result;
}

void AppProtocol::SkipAtURL() { SQLProtocol::FileUtils_CreateOfDirectory(); }

float AppProtocol::statusBar_height() { return 0; }

void AppProtocol::statusBar_color(bool /*light*/) {}
