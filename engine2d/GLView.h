// The view the director draws into: an SDL window with SDL's accelerated renderer, or a
// headless off-screen surface with SDL's software renderer. It owns the frame size (pixels),
// the design resolution (the coordinate space of scenes) and the text-input switch.
//
// The window can be resized and made full-screen; the frame keeps its design size and is
// drawn scaled to fit with its aspect kept (ViewFit), the bars around it in the director's
// letterbox colour. The scene is drawn at the fit's scale in the drawable's own pixels
// (Renderer::setContentScale), so a HiDPI window or one larger than the frame shows text
// rasterised at its real pixel density, not a frame-sized picture scaled up. Mouse positions
// come back through windowToWorld. A headless view has no window: its drawable is the frame,
// and full screen and the title are only remembered.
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
#include "engine2d/ViewFit.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace e2d {

class Renderer;

enum class ResolutionPolicy { SHOW_ALL, EXACT_FIT, NO_BORDER, FIXED_WIDTH, FIXED_HEIGHT };

// Where a window sits on the desktop (window units). Width or height 0: the frame's size;
// kCentred: centred on the first display. The size and place are those of the window when it
// is neither full-screen nor maximised.
struct WindowGeometry {
    static constexpr int kCentred = -0x10000;
    int x = kCentred, y = kCentred, width = 0, height = 0;
    bool fullscreen = false, maximised = false;
};

class GLView : public Ref {
public:
    // A window of the default frame (720 x 1280). nullptr when no window can be opened.
    static GLView* create(const std::string& viewName);
    // A window of the rectangle's size, shown at `frameZoom` (the frame size stays).
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoom = 1.0f);
    // A resizable window for a frame of `frameSize`, placed as `geometry` says.
    static GLView* createWindow(const std::string& viewName, const Size& frameSize, const WindowGeometry& geometry);
    // An off-screen view of w x h pixels. nullptr when SDL cannot make the surface.
    static GLView* createHeadless(int width, int height, const std::string& viewName = "");

    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height);   // remakes the surface or resizes the window
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    bool isHeadless() const { return window_ == nullptr; }
    bool isOpenGLReady() const { return renderer_ != nullptr; }

    // The window's title; "" shows the view's name.
    void setTitle(const std::string& title);
    const std::string& getTitle() const { return title_; }

    // Full screen on the window's display (the desktop's resolution, no mode change).
    void setFullscreen(bool on);
    bool isFullscreen() const { return fullscreen_; }
    // The window loop calls this when the window was resized, moved, maximised or restored:
    // the fit is made again and the windowed size and place remembered.
    void windowChanged();
    WindowGeometry getWindowGeometry() const;

    const ViewFit& getFit() const { return fit_; }
    Size getDrawableSize() const { return drawable_; }
    bool isLetterboxed() const { return fit_.isLetterboxed(drawable_); }
    // A point of the window (window units, origin top left) in world coordinates.
    Vec2 windowToWorld(float x, float y) const;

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
    void updateFit();                 // the fit of the design size in the drawable, applied
    SDL_Surface* readFrame() const;   // caller frees

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;   // headless target
    std::unique_ptr<Renderer> renderer_;
    Size frameSize_, designSize_;
    float zoom_ = 1;   // window pixels per frame pixel
    bool textInput_ = false;
    bool fullscreen_ = false;
    std::string viewName_, title_;
    ViewFit fit_;
    Size drawable_;
    float density_ = 1;         // drawable pixels per window unit, with fit_
    WindowGeometry windowed_;   // the last size and place neither full-screen nor maximised
};

}   // namespace e2d
