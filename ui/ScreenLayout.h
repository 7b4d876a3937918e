// ScreenLayout: the shared draw steps of a screen, each adding one standard element to the
// screen object from its ScreenMetrics.
//
//   background      DefaultPop, anchored bottom-left, added first
//   status strip    visW x status height at (0, status y): "default_010.png" filling, cdcccc
//   head bar        visW x head height at (0, head y): "default_007.png" filling; returned,
//                   because the return button and the title go into it
//   return button   return width x head height at (0, 0) of the head bar, "default_008.png"
//   title           title width x head height at (title x, 0) of the head bar, a picture or a
//                   button with the back action
//   content area    visW x content height at (0, bottom bar height); returned
//   placeholder     empties the content area and shows "default_006.png" centred, breathing
//                   (its opacity falls to kPlaceholderLow and comes back every
//                   kPlaceholderPulse seconds) until the content replaces it
#pragma once
#include <string>

#include "engine2d/LayerColor.h"
#include "engine2d/MenuItem.h"
#include "ui/ScreenMetrics.h"

class DefaultPop;

class ScreenLayout {
public:
    static constexpr float kPlaceholderPulse = 1.2f;
    static constexpr int kPlaceholderLow = 90;

    static DefaultPop* addBackground(e2d::Node* screen);
    static e2d::LayerColor* addStatusStrip(e2d::Node* screen, const ScreenMetrics& m);
    static e2d::LayerColor* addHeadBar(e2d::Node* screen, const ScreenMetrics& m);
    // The head bar's picture alone, for a head bar that is emptied and refilled.
    static void addHeadPicture(e2d::Node* head);
    static e2d::LayerColor* addReturnButton(e2d::Node* head, const ScreenMetrics& m, e2d::MenuItem::Callback back);
    static e2d::LayerColor* addTitle(e2d::Node* head, const ScreenMetrics& m, const std::string& frame);
    static e2d::LayerColor* addTitleButton(e2d::Node* head, const ScreenMetrics& m, const std::string& frame,
                                           e2d::MenuItem::Callback back);
    static e2d::LayerColor* addContentArea(e2d::Node* screen, const ScreenMetrics& m);
    static void showPlaceholder(e2d::Node* content);
};
