// AdsProtocol: the banner advertisement of the host activity. Each call goes through the
// advertisement gate: the host method runs only while the settings row has banner = 1 and
// paybanner = 0, read anew on every call. A missing host method is skipped silently.
//
// The banner lies over the bottom of the reading page, so the page tells the host how to
// draw it (style_Banner): the page's colour and text colour, the dimmer's darkness and the
// promotion text, handed over as one JSON object
//   {"text": "...", "background": [r, g, b], "color": [r, g, b], "dim": 0..255}
#pragma once
#include <cstdint>
#include <string>

#include "engine2d/Types.h"

class AdsProtocol {
public:
    struct BannerStyle {
        std::string text;          // the promotion
        e2d::Color3B background;   // the page's colour
        e2d::Color3B color;        // the page's text colour
        uint8_t dim = 0;           // opacity of the black dimmer over the page
    };

    static void init_Banner();                            // creates the banner (at launch)
    static void show_Banner();                            // while a book is open
    static void hide_Banner();                            // when the page is left or covered
    static void style_Banner(const BannerStyle& style);   // host method "style_Banner", "(Ljava/lang/String;)V"

    // True when the settings allow the banner (banner on, not paid away).
    static bool bannerAllowed();
    // The JSON text style_Banner hands over.
    static std::string bannerStyleText(const BannerStyle& style);
};
