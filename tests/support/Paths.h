// Where the build keeps what tests use: the source and build trees, the programs, the built
// assets and store catalogue, and the files a program's data folder holds.
#pragma once
#include <filesystem>
#include <string>

namespace support {

std::filesystem::path sourceDir();
std::filesystem::path binaryDir();
std::string folivraProgram();   // "" when the build has no such program
std::string storeProgram();
std::filesystem::path assetsDir();
std::filesystem::path storeCatalog();

// The package folder of a data folder (what --data names), and its working database.
std::filesystem::path packageDir(const std::filesystem::path& data);
std::filesystem::path workingDb(const std::filesystem::path& data);

}   // namespace support
