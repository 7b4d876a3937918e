/*
 * Carries the program from command line to exit status in an order where each stage relies on the
 * one before. Options are parsed and, for a headless run, the whole script is read and checked,
 * then the asset folder, so a bad start ends with 2 before a folder is made or a view created. The
 * FileUtils paths follow, then the application's first phase, the view, the second phase and the
 * files named on the command line. The loop's result is kept while the window geometry is saved
 * and the scenes, the view and SDL are taken down.
 */
#include "DesktopMain.h"

#include <SDL.h>
#include <langinfo.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "HeadlessDriver.h"
#include "HostState.h"
#include "OpenFiles.h"
#include "Options.h"
#include "Script.h"
#include "WindowLoop.h"
#include "WindowState.h"
#include "engine2d/Application.h"
#include "engine2d/Director.h"
#include "engine2d/FileUtils.h"
#include "engine2d/GLView.h"
#include "engine2d/WholeFile.h"

namespace desktop {

using namespace e2d;

namespace {
// The link names the running binary whatever the working directory; only when it cannot be read is
// argv[0] resolved against that directory.
std::string exeDirectory(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

// Empty when video cannot start. Displays without a usable area are skipped, and the video
// subsystem stays up for the window that follows.
std::vector<Rect> usableDisplays() {
    std::vector<Rect> out;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            out.emplace_back(float(r.x), float(r.y), float(r.w), float(r.h));
    }
    return out;
}

// The window opens where it was left (or centred, fitting the display).
GLView* openWindow(const Options& options) {
    // The desktop matches the window to its entry by this name (X11 class, Wayland app id).
    setenv("SDL_VIDEO_X11_WMCLASS", "com.tavrelo.Folivra", 0);
    // The final 0 keeps a value the user has already set in the environment.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "com.tavrelo.Folivra", 0);
    // X11 sets a title only in characters of the program's locale: a book's name needs UTF-8.
    const char* ctype = std::setlocale(LC_CTYPE, "");
    // setlocale answers null when the environment names a locale that is not installed. Only
    // LC_CTYPE changes, so the decimal point in parsed and printed numbers stays as it was.
    if (!ctype || std::string(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
    Size frame(float(options.width), float(options.height));
    WindowGeometry geometry = placeWindow(loadWindowState(windowStatePath()), frame, usableDisplays());
    return GLView::createWindow("Folivra", frame, geometry);
}

// Needs the view still alive, so it runs before the teardown. A failed save only warns and leaves
// the exit status alone.
void rememberWindow(GLView* view) {
    std::string path = windowStatePath();
    if (!view || view->isHeadless() || path.empty()) return;
    if (!saveWindowState(path, view->getWindowGeometry()))
        std::fprintf(stderr, "warning: cannot remember the window in %s\n", path.c_str());
}
}   // namespace

int runDesktop(int argc, char** argv, Application& app, const std::function<void(const Options&)>& beforeLaunch) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options = parseOptions(args);
    if (!options.ok()) {
        std::fprintf(stderr, "folivra: %s\n%s", options.error.c_str(), usage().c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs(options.help ? usage().c_str() : versionText().c_str(), stdout);
        return 0;
    }
    ScriptParse script;
    // Parsing the whole script here means a mistake in its last line is reported before its first
    // command runs.
    if (options.headless) {
        std::string text;
        if (!e2d::readWholeFile(options.script, text)) {
            std::fprintf(stderr, "folivra: cannot read script '%s'\n", options.script.c_str());
            return 2;
        }
        script = parseScript(text);
        if (!script.ok()) {
            std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), script.errorLine, script.error.c_str());
            return 2;
        }
    }

    // Without its assets a start would create empty databases that every later start keeps:
    // refuse before anything is written.
    std::string assets = assetDirectory(options, exeDirectory(argv[0]));
    std::error_code ec;
    // The error_code overloads report a missing path as false instead of throwing, and
    // is_directory is asked first so that is_empty sees only a folder.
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
    GLView* view =
        options.headless ? GLView::createHeadless(options.width, options.height, "Folivra") : openWindow(options);
    if (!view) {
        std::fprintf(stderr, "folivra: cannot create the %s view\n", options.headless ? "headless" : "window");
        return 1;
    }
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(float(options.width), float(options.height), ResolutionPolicy::SHOW_ALL);
    if (!app.applicationDidFinishLaunching()) return 1;
    HostState::get().install();
    // Opening may take several frames: the headless driver gets openingFiles below to wait for it
    // before the first command.
    openFiles(options.files);

    int status =
        options.headless ? HeadlessDriver(options.script).run(script.commands, openingFiles) : runWindowLoop(app);
    rememberWindow(view);
    director->purgeScenes();
    director->setNotificationNode(nullptr);
    director->setOpenGLView(nullptr);
    SDL_Quit();
    return status;
}

}   // namespace desktop
