// The host activity on the desktop: the static methods the application calls through
// HostBridge, drawn by the host overlay (HostState).
//   init_Banner / show_Banner / hide_Banner   the house-promotion strip at the bottom
//   style_Banner                              its look: the page's colours and dimmer, the text
//   release_startPage                         removes the start picture shown since launch
//   ToUtf8                                    percent-encodes every byte that is not a
//                                             visible ASCII character (space included)
// installDesktopHost() registers these and the sharing SDK (ShareSdk) and puts the start
// page up; the program calls it once before the application launches.
#pragma once
#include <string>

#include "desktop/HostState.h"

namespace desktop {

class HostActivity {
public:
    static void install();     // registers the methods; shows the start page
    static void uninstall();   // removes them (tests)

    // The address with every byte outside '!'..'~' written as %XX (upper-case hex).
    static std::string percentEncode(const std::string& text);
    // The JSON object of style_Banner; false, with `style` unchanged, when it is not one with
    // a string "text", colours [r, g, b] "background" and "color" and a "dim" of 0..255.
    static bool parseBannerStyle(const std::string& json, HostState::BannerStyle& style);
};

void installDesktopHost();   // HostActivity::install() and ShareSdk::install()

}   // namespace desktop
