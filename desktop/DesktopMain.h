// The desktop program around an application object: parses the command line, sets the
// writable path and the asset directory, runs the application's two start-up phases around
// the creation of the view (a window, or a headless surface), and then the window loop or
// the headless driver. Answers the exit status: 2 for a bad command line or script.
#pragma once

namespace e2d {
class Application;
}

namespace desktop {

int runDesktop(int argc, char** argv, e2d::Application& app);

}  // namespace desktop
