// The desktop program around an application object: parses the command line, sets the
// writable path and the asset directory, runs the application's two start-up phases around
// the creation of the view (a window, or a headless surface), and then the window loop or
// the headless driver. Answers the exit status: 2 for a bad command line or script.
//
// `beforeLaunch` runs with the parsed options once the paths are set, before the
// application's first phase: the program uses it for what lies outside the engine (the
// application's wall clock of --clock).
#pragma once
#include <functional>

namespace e2d {
class Application;
}

namespace desktop {

struct Options;

int runDesktop(int argc, char** argv, e2d::Application& app,
               const std::function<void(const Options&)>& beforeLaunch = {});

}   // namespace desktop
