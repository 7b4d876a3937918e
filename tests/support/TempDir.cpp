// Unique temporary folders for tests.
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/Files.h"

namespace support {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    // With no usable system setting the folder goes below /tmp instead of failing the test here.
    if (error) base = "/tmp";
    std::string pattern = (base / ("folivra-" + tag + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in the string's own buffer, so pattern holds the real folder
    // name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    if (std::getenv("FOLIVRA_KEEP_E2E")) return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const { writeFile(path_ / name, bytes); }

}   // namespace support
