// ReaderBanner: the banner strip under the reading page. The host draws it the way the page
// looks (the page's colour and text colour, under the same dimmer) and shows a house
// promotion from the cached recommended list: the first book there that is not on the shelf,
// "书城推荐：《唐诗三百首》", or "Folivra 书城" when there is none.
//
// The reading page shows the strip once its entry transition has finished (so it never lies
// over the screen sliding out), and restyles it when its colours or brightness change.
#pragma once
#include <string>

#include "platform/AdsProtocol.h"

class ReaderBanner {
public:
    // Describes the page to the host and shows the strip. `rereadPromotion` reads the cached
    // list again (a book just opened); page turns reuse the promotion they had.
    static void show(bool rereadPromotion);
    static void restyle();   // the page's colours or brightness changed while it is shown

    // The promotion for the cached recommended list and the shelf as they are now.
    static std::string promotion();
    // The strip's look for the current page settings and `text`.
    static AdsProtocol::BannerStyle style(const std::string& text);
};
