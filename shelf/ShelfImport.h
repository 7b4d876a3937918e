// ShelfImport: the program's text imports as the reader sees them. Files come from the file
// browser, from the command line and from files dropped on the window; they are imported one
// after another off the main thread (ImportQueue) while the progress panel (LoadPop, added to
// the running scene as "ShelfImport@LoadPop") covers whatever screen is shown and the frames
// go on. Its cancel button, or Back, stops the import. When the last file is done the panel
// goes, and (outcome):
//   one file    imported: "《title》已导入：GB18030 编码，共 12 章", and its book opens;
//               already on the shelf: "《title》已在书架上", and that book opens;
//               failed: the reason as the toast, and the screen stays as it was
//   several     one toast counting the books imported, those already on the shelf and the
//               failures (with the first reason); the first of them that is on the shelf opens
//   cancelled   "已取消导入"; no book opens
// Each failed file is also handed to the failure report (the desktop prints it on stderr);
// files the reader cancelled did not fail and are not reported.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "library/ImportQueue.h"

class ShelfImport {
public:
    static void importFiles(const std::vector<std::string>& paths);   // on the main thread
    static bool busy();   // files are being imported, or their outcome is not shown yet
    static void cancel();
    static void stop();   // at the end of the program: cancels, waits for the worker, unhooks

    using FailureReport = std::function<void(const std::string& path, const std::string& error)>;
    static void setFailureReport(FailureReport report);

    struct Outcome {
        std::string toast;
        std::string bookID;                        // the book to open; "" for none
        std::vector<ImportQueue::Done> failures;   // not on the shelf, cancelled ones included
    };
    static Outcome outcome(const std::vector<ImportQueue::Done>& done);

private:
    static void onFrame();
    static void finish(const std::vector<ImportQueue::Done>& done);
};
