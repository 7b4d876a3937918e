/*
 * Hands file lists to the one opener the application has set, and falls back to stderr lines and a
 * toast when there is none.
 */
#include "OpenFiles.h"

#include <cstdio>

#include "HostState.h"

namespace desktop {

namespace {
FileOpener& opener() {
    static FileOpener o;
    return o;
}
}   // namespace

void setFileOpener(FileOpener o) { opener() = std::move(o); }

void openFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    if (opener().open) {
        opener().open(files);
        return;
    }
    for (const std::string& file : files)
        std::fprintf(stderr, "folivra: importing text files is not available yet: %s\n", file.c_str());
    HostState::get().showToast("暂不支持导入文本文件");
}

// An opener without a busy function counts as idle, so callers need not test for one.
bool openingFiles() { return opener().busy && opener().busy(); }

void reportFailedFile(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "folivra: %s: %s\n", file.c_str(), reason.c_str());
}

}   // namespace desktop
