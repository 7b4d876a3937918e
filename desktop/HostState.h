// What the host activity shows over the application on the desktop: toasts, the banner
// advertisement and the start page. The platform layer fills it (toasts of the sharing SDK,
// the banner and start-page calls of the host activity); the scene dump reports it; an
// overlay node draws it above every scene.
//
// One toast is on screen at a time: a newer one replaces it at once and stays for its own
// duration of frame-clock time (deterministic in the headless driver).
//
// The banner strip is drawn the way the page under it looks (its colour, text colour and
// dimmer, as the reading page describes them through style_Banner), with the promotion text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine2d/DefaultFont.h"
#include "engine2d/Types.h"

namespace e2d {
class Node;
}

namespace desktop {

class HostState {
public:
    static HostState& get();

    struct BannerStyle {
        std::string text = "Folivra 书城";
        e2d::Color3B background{40, 40, 40};
        e2d::Color3B color{255, 255, 255};
        uint8_t dim = 0;   // opacity of black over the strip
    };

    void showToast(const std::string& text, float seconds = 2.0f);   // replaces the one shown
    std::vector<std::string> toasts() const;                         // on screen now: none or one
    void setBanner(bool shown);
    bool banner() const { return banner_; }
    void setBannerStyle(const BannerStyle& style);
    const BannerStyle& bannerStyle() const { return bannerStyle_; }
    void setStartPage(bool shown);
    bool startPage() const { return startPage_; }
    void setFont(const std::string& fontFile);   // typeface of the overlay texts
    void setBannerHeight(float height);          // 0 = a height of its own (1/10 of the width)
    void clear();                                // no toast, no banner, no start page, the banner's own look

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
    std::optional<Toast> toast_;
    BannerStyle bannerStyle_;
    bool banner_ = false, startPage_ = false;
    float bannerHeight_ = 0;
    std::string font_ = e2d::kDefaultFontPath;
    e2d::Node* overlay_ = nullptr;   // the director holds it
    int hook_ = 0;
    bool dirty_ = true;
};

}   // namespace desktop
