// The application started headless for a benchmark, as the program starts it: a data
// directory of its own, the build's assets, both start-up phases and the shelf as the first
// scene, which has taken over after one frame. Or the same in a window of a given size, the
// frame fitted into it and drawn at the window's pixels (SDL's video driver as the
// environment says: SDL_VIDEODRIVER=dummy draws with the software renderer).
#pragma once
#include <filesystem>
#include <string>

#include "app/ReaderApplication.h"
#include "engine2d/Director.h"
#include "engine2d/FileUtils.h"
#include "engine2d/GLView.h"

namespace bench {

// A window width of 0: headless.
inline bool startApp(ReaderApplication& app, const std::filesystem::path& data, int width, int height,
                     int windowWidth = 0, int windowHeight = 0) {
    std::filesystem::create_directories(data);
    e2d::FileUtils* files = e2d::FileUtils::getInstance();
    files->setWritablePath(data.string() + "/");
    files->setSearchPaths({std::string(FOLIVRA_BINARY_DIR) + "/assets"});
    app.initGLContextAttrs();
    e2d::WindowGeometry window;
    window.width = windowWidth;
    window.height = windowHeight;
    e2d::Size frame{float(width), float(height)};
    e2d::GLView* view = windowWidth > 0 ? e2d::GLView::createWindow("bench", frame, window)
                                        : e2d::GLView::createHeadless(width, height);
    if (!view) return false;
    e2d::Director* director = e2d::Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(float(width), float(height), e2d::ResolutionPolicy::SHOW_ALL);
    if (!app.applicationDidFinishLaunching()) return false;
    director->mainLoop(1.0f / 60, true);
    return true;
}

inline void stopApp(const std::filesystem::path& data, bool keepData = false) {
    e2d::Director::getInstance()->purgeScenes();
    e2d::Director::getInstance()->setOpenGLView(nullptr);
    if (!keepData) std::filesystem::remove_all(data);
}

}   // namespace bench
