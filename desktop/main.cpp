// folivra: the reader on the desktop, in a window or headless (see DesktopMain.h).
#include "app/ReaderApplication.h"
#include "desktop/DesktopMain.h"
#include "desktop/HostActivity.h"

int main(int argc, char** argv) {
    desktop::installDesktopHost();   // host activity and sharing SDK, before the launch
    ReaderApplication app;
    return desktop::runDesktop(argc, argv, app);
}
