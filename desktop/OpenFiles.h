// The files the program is given to open: those named on the command line ("folivra
// FILE.txt", the desktop's "Open with"), handed over once the first screen runs, and those
// dropped on the window. The application sets its opener before the launch; it takes the files
// on the main thread and may work on them over many frames (busy). Without an opener each file
// is named on stderr and one toast says that the program cannot open files.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace desktop {

struct FileOpener {
    std::function<void(const std::vector<std::string>& files)> open;
    std::function<bool()> busy;   // still at work on files it was given
};

void setFileOpener(FileOpener opener);
void openFiles(const std::vector<std::string>& files);
bool openingFiles();

// One line on stderr for a file that could not be opened: "folivra: FILE: REASON".
void reportFailedFile(const std::string& file, const std::string& reason);

}   // namespace desktop
