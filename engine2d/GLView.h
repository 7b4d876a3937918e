// The view the director draws into: an SDL window with SDL's accelerated renderer, or a
// headless off-screen surface with SDL's software renderer. It owns the frame size (pixels),
// the design resolution (the coordinate space of scenes) and the text-input switch.
//
// Text input (edit boxes): startTextInput(rect) turns on SDL text input and places the input
// method's candidate window near `rect` (world coordinates); typed text then arrives through
// EventListenerTextInput (see EventListener.h). stopTextInput() ends it. Headless views only
// keep the flag; the driver's "text" command delivers text either way.
#pragma once
#include <memory>
#include <string>

#include "engine2d/Ref.h"
#include "engine2d/Types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace e2d {

class Renderer;

enum class ResolutionPolicy { SHOW_ALL, EXACT_FIT, NO_BORDER, FIXED_WIDTH, FIXED_HEIGHT };

class GLView : public Ref {
public:
    // A window of the default frame (720 x 1280). nullptr when no window can be opened.
    static GLView* create(const std::string& viewName);
    // A window of the rectangle's size, shown at `frameZoom` (the frame size stays).
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoom = 1.0f);
    // An off-screen view of w x h pixels. nullptr when SDL cannot make the surface.
    static GLView* createHeadless(int width, int height);

    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height);       // remakes the surface or resizes the window
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    bool isHeadless() const { return window_ == nullptr; }
    bool isOpenGLReady() const { return renderer_ != nullptr; }

    Renderer* getRenderer() const { return renderer_.get(); }
    SDL_Window* getWindow() const { return window_; }
    // Shows what was drawn (windows only; headless frames stay in the surface).
    void present();
    // Writes the last drawn frame as a PNG of exactly the frame size. False on failure.
    bool saveFrameToPNG(const std::string& path) const;
    // Reads one pixel of the last frame (frame pixels, origin top left); {0,0,0,0} outside.
    Color4B readPixel(int x, int y) const;

    void startTextInput(const Rect& worldRect);
    void stopTextInput();
    bool isTextInputActive() const { return textInput_; }

    void end();   // closes the window

    ~GLView() override;

private:
    GLView() = default;
    bool makeRenderer();
    SDL_Surface* readFrame() const;   // caller frees

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::unique_ptr<Renderer> renderer_;
    Size frameSize_, designSize_;
    float zoom_ = 1;                  // window pixels per frame pixel
    bool textInput_ = false;
};

}  // namespace e2d
