// The host activity on the desktop: the static methods the application calls through
// HostBridge, drawn by the host overlay (HostState).
//   init_Banner / show_Banner / hide_Banner   the house-advertisement strip at the bottom
//   release_startPage                         removes the start picture shown since launch
//   ToUtf8                                    percent-encodes every byte that is not a
//                                             visible ASCII character (space included)
// installDesktopHost() registers these and the sharing SDK (ShareSdk) and puts the start
// page up; the program calls it once before the application launches.
#pragma once
#include <string>

namespace desktop {

class HostActivity {
public:
    static void install();   // registers the methods; shows the start page
    static void uninstall(); // removes them (tests)

    // The address with every byte outside '!'..'~' written as %XX (upper-case hex).
    static std::string percentEncode(const std::string& text);
};

void installDesktopHost();   // HostActivity::install() and ShareSdk::install()

}  // namespace desktop
