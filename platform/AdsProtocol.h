// AdsProtocol: the banner advertisement of the host activity. Each call goes through the
// advertisement gate: the host method runs only while the settings row has banner = 1 and
// paybanner = 0, read anew on every call. A missing host method is skipped silently.
#pragma once

class AdsProtocol {
public:
    static void init_Banner();   // creates the banner (at launch)
    static void show_Banner();   // while a book is open
    static void hide_Banner();   // when the page is left or covered

    // True when the settings allow the banner (banner on, not paid away).
    static bool bannerAllowed();
};
