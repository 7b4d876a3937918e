#include "OpenFiles.h"

#include <cstdio>

#include "HostState.h"

namespace desktop {

void openFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    for (const std::string& file : files)
        std::fprintf(stderr, "folivra: importing text files is not available yet: %s\n", file.c_str());
    HostState::get().showToast("暂不支持导入文本文件");
}

}  // namespace desktop
