// AppProtocol: the resource helpers every screen uses (sprite sheets for the screen class,
// frame widths, the default typeface) and the small platform calls of the status bar. The
// host-activity calls (start page, address conversion) and the sharing texts join later.
// Glossary: ipad, iplus and iphone are the tablet, large-phone and phone sheets; SkipAtURL
// makes the package directory; ToUtf8 percent-encodes an address; TypeFace_languageOfMSG gives
// a message text; get_random_platType draws a random number.
#pragma once
#include <array>
#include <string>

namespace e2d {
class SpriteFrameCache;
}

class AppProtocol {
public:
    // Adds (removes) the frames of the one sheet that fits the screen class (StyleScreen): the
    // tablet sheet, the large-phone sheet or the phone one.
    static void SpriteFrame_addSprite(const std::string& ipad, const std::string& iplus, const std::string& iphone);
    static void SpriteFrame_removeSprite(const std::string& ipad, const std::string& iplus, const std::string& iphone);
    // The nine sheet families, each as its tablet, large-phone and phone file, in loading order
    // (start-up adds them in this order; leaving from the shelf removes them in it).
    static const std::array<std::array<const char*, 3>, 9>& SpriteFrame_families();
    // Content width in design units of the named frame (0 when the frame is unknown).
    static float SpriteFrame_getContentSize_Width(e2d::SpriteFrameCache* cache, const std::string& name);
    // P + "typeface/hksjt.ttf", unpacked from P + "typeface.zip" first when it is missing or
    // does not load as a font (DefaultTypeface::path, checked with FreeType once per run).
    static std::string TypeFace_path();
    static void SkipAtURL();   // makes sure the package directory exists

    // The screen class of a visible width (StyleScreen::Class): 0 tablet, 1 large phone, 2 phone.
    static int screenClassForWidth(float visibleWidth);

    static float statusBar_height();           // 0: no system status bar on this platform
    static void statusBar_color(bool light);   // nothing to do on this platform

    // Host activity and sharing helpers (AppProtocolHost.cpp). A missing host method is
    // skipped silently.
    static void release_startPage();   // the host drops its start picture
    // The address as the host converts it for a request (every byte outside printable ASCII
    // percent-encoded); "" when the host has no such method.
    static std::string ToUtf8(const std::string& address);
    // Text of the message table (sharing, and 112 for a browser that cannot be opened) in the
    // current language: Chinese for a zh locale and for one that names no language (unset, C,
    // POSIX); an unknown id leaves `text` unchanged.
    static void TypeFace_languageOfMSG(int id, std::string& text);
    // A whole number from low to high inclusive, uniform, from the shared random generator.
    static int get_random_platType(int low, int high);
};
