// The sharing SDK on the desktop, provided to the application through ShareBridge.
//   set-up   keeps the key and the platform configuration (never logged or shown)
//   share    puts the share's title, text and link on the clipboard and answers state 1;
//            state 2 when no clipboard can be had. The system clipboard (SDL) is used when
//            the program has a window; headless runs keep an in-memory clipboard.
//   toast    a short message over the screen for two seconds (HostState)
#pragma once
#include <string>

#include "platform/ShareBridge.h"

namespace desktop {

class ShareSdk {
public:
    static constexpr float kToastSeconds = 2.0f;

    static void install();
    static void uninstall();

    static bool isSetUp();                // set-up has run with a non-empty key
    static std::string clipboardText();   // what the last share put on the clipboard
    // Tests: pretend no clipboard can be had (shares then fail with state 2).
    static void setClipboardAvailable(bool available);

    // The text a share puts on the clipboard: title, text and link, one a line.
    static std::string clipboardContent(const ShareBridge::Content& content);
};

}   // namespace desktop
