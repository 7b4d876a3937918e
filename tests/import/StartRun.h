// A whole start of the application in process (both phases), and the toasts the sharing SDK
// was asked to show meanwhile.
#pragma once
#include <string>
#include <vector>

#include "app/ReaderApplication.h"
#include "platform/ShareBridge.h"

namespace startrun {

inline void start() {
    ReaderApplication::runFilePhase();
    ReaderApplication::runInstallPhase();
}

// Catches the SDK's toasts while the object lives.
class Toasts {
public:
    Toasts() {
        ShareBridge::provide({}, {}, [this](const std::string& text) { seen.push_back(text); });
    }
    ~Toasts() { ShareBridge::clear(); }
    Toasts(const Toasts&) = delete;
    Toasts& operator=(const Toasts&) = delete;
    std::vector<std::string> seen;
};

}   // namespace startrun
