#include "DesktopMain.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HeadlessDriver.h"
#include "HostState.h"
#include "Options.h"
#include "Script.h"
#include "WindowLoop.h"
#include "engine2d/Application.h"
#include "engine2d/Director.h"
#include "engine2d/FileUtils.h"
#include "engine2d/GLView.h"

namespace desktop {

using namespace e2d;

namespace {
std::string exeDirectory(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

// The window shows the whole frame: scaled down (never up) to fit the usable display area.
float windowZoom(int w, int h) {
    SDL_Rect usable;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1.0f;
    float zoom = std::min({1.0f, 0.95f * float(usable.w) / float(w), 0.95f * float(usable.h) / float(h)});
    return zoom > 0 ? zoom : 1.0f;
}
}  // namespace

int runDesktop(int argc, char** argv, Application& app, const std::function<void(const Options&)>& beforeLaunch) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options = parseOptions(args);
    if (!options.ok()) {
        std::fprintf(stderr, "folivra: %s\n%s", options.error.c_str(), usage().c_str());
        return 2;
    }
    ScriptParse script;
    if (options.headless) {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "folivra: cannot read script '%s'\n", options.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = parseScript(text.str());
        if (!script.ok()) {
            std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), script.errorLine, script.error.c_str());
            return 2;
        }
    }

    // Without its assets a start would create empty databases that every later start keeps:
    // refuse before anything is written.
    std::string assets = assetDirectory(options, exeDirectory(argv[0]));
    std::error_code ec;
    if (assets.empty() || !std::filesystem::is_directory(assets, ec) || std::filesystem::is_empty(assets, ec)) {
        std::fprintf(stderr, "folivra: the asset folder %s (use --assets DIR)\n",
                     assets.empty() ? "was not found" : ("'" + assets + "' is missing or empty").c_str());
        return 2;
    }
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({assets});
    files->setWritablePath(writablePath(options));
    files->createDirectory(files->getWritablePath());

    if (beforeLaunch) beforeLaunch(options);
    app.initGLContextAttrs();   // phase 1: before the view exists
    GLView* view = options.headless
                       ? GLView::createHeadless(options.width, options.height)
                       : GLView::createWithRect("Folivra", Rect(0, 0, float(options.width), float(options.height)),
                                                windowZoom(options.width, options.height));
    if (!view) {
        std::fprintf(stderr, "folivra: cannot create the %s view\n", options.headless ? "headless" : "window");
        return 1;
    }
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(float(options.width), float(options.height), ResolutionPolicy::SHOW_ALL);
    if (!app.applicationDidFinishLaunching()) return 1;
    HostState::get().install();

    int status = options.headless ? HeadlessDriver(options.script).run(script.commands) : runWindowLoop(app);
    director->purgeScenes();
    director->setNotificationNode(nullptr);
    director->setOpenGLView(nullptr);
    SDL_Quit();
    return status;
}

}  // namespace desktop
