// Resource helpers of the screens: sprite sheets for the screen class, frame widths, the
// default typeface; and the status-bar calls, which have nothing to do on the desktop.
#include "platform/AppProtocol.h"

#include "engine/DefaultTypeface.h"
#include "engine/StyleScreen.h"
#include "engine2d/Director.h"
#include "engine2d/Sprite.h"
#include "engine2d/SpriteFrameCache.h"
#include "storage/SQLProtocol.h"

namespace {

// Picks resource files by screen class and gives fixed answers for the status bar. Adding and
// removing sprite sheets both come through this choice, which reads the director's visible width
// anew each time, so a removal matches its addition only while the width stays in the same class.
// The result is a reference to one of the three arguments and must not outlive them.
const std::string& sheetForClass(const std::string& ipad, const std::string& iplus, const std::string& iphone) {
    switch (StyleScreen::classOf(e2d::Director::getInstance()->getVisibleSize().width)) {
    case StyleScreen::Class::Tablet: return ipad;
    case StyleScreen::Class::LargePhone: return iplus;
    case StyleScreen::Class::Phone: break;
    }
    // Phone leaves the switch by its break, so the phone sheet is also the answer for a class
    // value without a case.
    return iphone;
}
}   // namespace

int AppProtocol::screenClassForWidth(float visibleWidth) {
    return static_cast<int>(StyleScreen::classOf(visibleWidth));
}

void AppProtocol::SpriteFrame_addSprite(const std::string& ipad, const std::string& iplus, const std::string& iphone) {
    e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetForClass(ipad, iplus, iphone));
}

const std::array<std::array<const char*, 3>, 9>& AppProtocol::SpriteFrame_families() {
    // Each row keeps the argument order of SpriteFrame_addSprite (tablet, large phone, phone): on
    // a large phone the first row gives "default/default_iplus.plist". The table is static, so the
    // returned reference stays valid.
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

void AppProtocol::SpriteFrame_removeSprite(const std::string& ipad, const std::string& iplus,
                                           const std::string& iphone) {
    e2d::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheetForClass(ipad, iplus, iphone));
}

float AppProtocol::SpriteFrame_getContentSize_Width(e2d::SpriteFrameCache* cache, const std::string& name) {
    // An unknown name ends here with width 0, before a sprite is made. The creation below takes
    // the name but not `cache`, hence the second check on its result.
    if (!cache || !cache->getSpriteFrameByName(name)) return 0;
    e2d::Sprite* sprite = e2d::Sprite::createWithSpriteFrameName(name);   // autoreleased
    return sprite ? sprite->getContentSize().width : 0;
}

std::string AppProtocol::TypeFace_path() { return DefaultTypeface::path(); }

void AppProtocol::SkipAtURL() { SQLProtocol::FileUtils_CreateOfDirectory(); }

float AppProtocol::statusBar_height() { return 0; }

void AppProtocol::statusBar_color(bool /*light*/) {}
