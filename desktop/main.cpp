// folivra: the reader on the desktop, in a window or headless (see DesktopMain.h).
#include "app/ReaderApplication.h"
#include "desktop/DesktopMain.h"

int main(int argc, char** argv) {
    ReaderApplication app;
    return desktop::runDesktop(argc, argv, app);
}
