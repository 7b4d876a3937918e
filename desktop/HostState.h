// What the host activity shows over the application on the desktop: toasts, the banner
// advertisement and the start page. The platform layer fills it (toasts of the sharing SDK,
// the banner and start-page calls of the host activity); the scene dump reports it; an
// overlay node draws it above every scene.
//
// Toasts stay on screen for their duration of frame-clock time (deterministic in the
// headless driver) and are listed, oldest first, while shown.
#pragma once
#include <string>
#include <vector>

namespace e2d {
class Node;
}

namespace desktop {

class HostState {
public:
    static HostState& get();

    void showToast(const std::string& text, float seconds = 2.0f);
    std::vector<std::string> toasts() const;    // on screen now
    void setBanner(bool shown);
    bool banner() const { return banner_; }
    void setStartPage(bool shown);
    bool startPage() const { return startPage_; }
    void setFont(const std::string& fontFile);  // typeface of the overlay texts
    void setBannerHeight(float height);         // 0 = a height of its own (1/10 of the width)
    void clear();                               // no toast, no banner, no start page

    // Puts the overlay above every scene (the director's notification node) and keeps it up
    // to date each frame. Needs the director's view for the visible size.
    void install();

private:
    HostState() = default;
    void expire();
    void rebuild();

    struct Toast {
        std::string text;
        double until;
    };
    std::vector<Toast> toasts_;
    bool banner_ = false, startPage_ = false;
    float bannerHeight_ = 0;
    std::string font_ = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    e2d::Node* overlay_ = nullptr;   // the director holds it
    int hook_ = 0;
    bool dirty_ = true;
};

}  // namespace desktop
