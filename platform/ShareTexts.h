// ShareTexts: the product texts of a share (title, text, link, picture). These are the words
// and addresses the application advertises itself with, not credentials; the sharing
// credentials are build settings (BuildSettings) and never appear here.
#pragma once
#include <string>

class ShareTexts {
public:
    static std::string title();     // display name and slogan joined by "-"
    static std::string text();      // a promotional paragraph ending with the link
    static std::string link();      // the application's page: the promotion site + "push.html"
    static std::string picture();   // a promotional picture on the promotion site
};
