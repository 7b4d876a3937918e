// Fuzzes zip extraction: the input is a package, unpacked into a book folder eight levels deep
// inside a sandbox folder. Afterwards every path in the sandbox must be one of those eight
// folders or lie below the book folder: an entry that climbs out is a finding.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/ZipProtocol.h"
#include "fuzz/FuzzHome.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDepth = 8;

struct Folders {
    std::string package;
    fs::path sandbox, book;
    Folders() {
        fs::path root = fuzz::temporaryFolder("zip");
        package = (root / "package.zip").string();
        sandbox = root / "sandbox";
        book = sandbox;
        for (int level = 1; level <= kDepth; ++level) book /= std::to_string(level);
        book /= "book";
    }
};

bool isBelow(const fs::path& path, const fs::path& folder) {
    auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

void checkNothingOutside(const Folders& f) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(f.sandbox, error); !error && it != fs::end(it);
         it.increment(error)) {
        const fs::path& path = it->path();
        bool onTheWayDown = isBelow(f.book, path) && it->is_directory() && !it->is_symlink();
        if (!onTheWayDown && !isBelow(path, f.book))
            fuzz::fail("extraction wrote outside its folder: " + path.string());
    }
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folders f;
    std::error_code ignored;
    fs::remove_all(f.sandbox, ignored);
    fs::create_directories(f.book);
    fuzz::writeFile(f.package, fuzz::asText(data, size));
    {
        ZipProtocol zip;
        if (zip.unzipOpenFile(f.package)) zip.unzipFileToAndOverWrite(f.book.string() + "/", true);
    }
    checkNothingOutside(f);
    return 0;
}
