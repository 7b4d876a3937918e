// folivra: the reader on the desktop, in a window or headless (see DesktopMain.h).
#include <ctime>

#include "app/ReaderApplication.h"
#include "desktop/DesktopMain.h"
#include "desktop/HostActivity.h"
#include "desktop/OpenFiles.h"
#include "desktop/Options.h"
#include "engine2d/Director.h"
#include "shelf/ShelfImport.h"
#include "storage/SQLProtocol.h"

int main(int argc, char** argv) {
    desktop::installDesktopHost();   // host activity and sharing SDK, before the launch
    // Text files of the command line and files dropped on the window are imported.
    desktop::setFileOpener({&ShelfImport::importFiles, &ShelfImport::busy});
    ShelfImport::setFailureReport(&desktop::reportFailedFile);
    ReaderApplication app;
    return desktop::runDesktop(argc, argv, app, [](const desktop::Options& options) {
        if (options.clockStart < 0) return;
        // The application's clock follows the frame clock from the given start.
        std::time_t start = std::time_t(options.clockStart);
        SQLProtocol::setTimeSource(
            [start] { return start + std::time_t(e2d::Director::getInstance()->getTotalTime()); });
    });
}
