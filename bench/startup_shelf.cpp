// The reader started up to its shelf, drawn once, for bench_startup: the steps of the
// headless program (the desktop host, both start-up phases, the shelf as the first scene),
// then one drawn frame and the program's own shutdown.
// Usage: bench_startup_shelf WIDTH HEIGHT DATA_DIR ASSET_DIR
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/ReaderApplication.h"
#include "desktop/HostActivity.h"
#include "desktop/HostState.h"
#include "engine2d/Director.h"
#include "engine2d/FileUtils.h"
#include "engine2d/GLView.h"

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    desktop::installDesktopHost();
    ReaderApplication app;
    e2d::FileUtils* files = e2d::FileUtils::getInstance();
    files->setWritablePath(std::string(argv[3]) + "/");
    files->setSearchPaths({argv[4]});
    app.initGLContextAttrs();
    e2d::GLView* view = e2d::GLView::createHeadless(w, h);
    if (!view) return 1;
    e2d::Director* director = e2d::Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(float(w), float(h), e2d::ResolutionPolicy::SHOW_ALL);
    if (!app.applicationDidFinishLaunching()) return 1;
    desktop::HostState::get().install();
    director->mainLoop(1.0f / 60, true);
    director->purgeScenes();
    director->setNotificationNode(nullptr);
    director->setOpenGLView(nullptr);
    SDL_Quit();
    return 0;
}
