// Build paths for tests; the build writes them in as compile definitions.
#include "tests/support/Paths.h"

namespace support {

namespace fs = std::filesystem;

fs::path sourceDir() { return FOLIVRA_SOURCE_DIR; }
fs::path binaryDir() { return FOLIVRA_BINARY_DIR; }
std::string folivraProgram() { return FOLIVRA_PROGRAM; }
std::string storeProgram() { return FOLIVRA_STORE_PROGRAM; }
fs::path assetsDir() { return binaryDir() / "assets"; }
fs::path storeCatalog() { return FOLIVRA_CATALOG_DIR; }

fs::path packageDir(const fs::path& data) { return data / "com.tavrelo.Folivra"; }
fs::path workingDb(const fs::path& data) { return packageDir(data) / "FolivraOne.db"; }

}   // namespace support
