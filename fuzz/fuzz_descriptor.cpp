// Fuzzes the import of a book's descriptor: the input is a package's "init.txt", read into the
// shelf row and the table of contents, and the first chapters it names are then read.
#include <filesystem>

#include "engine/BookProtocol.h"
#include "fuzz/FuzzHome.h"
#include "storage/SQLBook.h"
#include "storage/SQLProtocol.h"

namespace {

const std::string kBook = "fuzzbook";

struct Package {
    std::string bookDir;
    Package() {
        std::string packageDir = fuzz::useDataFolder(fuzz::temporaryFolder("descriptor"));
        bookDir = packageDir + kBook + "/";
        std::filesystem::create_directories(bookDir + "text");
        fuzz::writeFile(bookDir + "text/001.txt", "第一章\n子曰：学而时习之，不亦说乎？\n");
        SQLBook::insert_book_model(kBook, "书", "作者", "1KB", "简介", "sishu", "书-作者", "", "", "", false,
                                   kBook + ".zip", "", "");
    }
};

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Package package;
    fuzz::writeFile(package.bookDir + "init.txt", fuzz::asText(data, size));
    // Each input starts from the same shelf: no reading record, a fresh table of contents.
    fuzz::runSql(SQLProtocol::FileUtils_sqlite_Write(), "DELETE FROM susrecord");
    std::filesystem::remove(SQLProtocol::FileUtils_Book_Write(kBook));
    BookProtocol::FileUtils_BookOfJsonToBackstory(kBook);
    BookProtocol::FileUtils_BookOfJsonToDirectory(kBook);
    for (int section = 1; section <= 3; ++section) BookProtocol::FileUtils_BookOfTxt(kBook, section);
    return 0;
}
