// The import onto the shelf: build, move into place, shelf row last.
#include "library/TxtImport.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "engine/DefaultTypeface.h"
#include "library/ImportErrors.h"
#include "library/ImportFolders.h"
#include "library/TxtBook.h"
#include "storage/FileWrite.h"
#include "storage/SQLAccess.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLProtocol.h"
#include "tools/common/BookPackage.h"
#include "tools/common/CoverPainter.h"
#include "tools/common/SizeText.h"

namespace {

constexpr const char* kCoverFile = "cover.png";

bool cancelled(const TxtImportOptions& options) { return options.cancel && options.cancel->load(); }

// The progress of one of the three stages of the import, each weighing the file's size.
ImportProgress stage(const TxtImportOptions& options, int index) {
    if (!options.progress) return {};
    return [&options, index](uint64_t done, uint64_t size) { options.progress(index * size + done, 3 * size); };
}

TxtImportResult failure(const std::string& error) {
    TxtImportResult result;
    result.error = error;
    return result;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    FileWrite out(path);
    const bool written = out.write(bytes.data(), bytes.size());
    return out.close() && written;
}

// The answer for a book that is on the shelf already; false when there is none (or the shelf
// cannot tell, and the import goes on).
bool onShelf(const std::string& bookID, const TxtFile& file, TxtImportResult& result) {
    bool exists = false;
    if (!SQLBook::get_book_exists(bookID, exists) || !exists) return false;
    result.ok = result.alreadyOnShelf = true;
    result.bookID = bookID;
    result.encoding = file.encoding().name();
    SQLBook::get_book_name(bookID, result.title);
    return true;
}

// The book's files in the build folder; false on the first that cannot be written or when
// the import is cancelled (the error says which).
bool writeBook(const TxtBook& book, const std::string& folder, uint64_t fileSize, const TxtImportOptions& options,
               std::string& error) {
    error = ImportErrors::kWriteFailed;
    if (mkdir((folder + "text").c_str(), 0777) != 0) return false;
    const size_t count = book.chapters().size();
    const ImportProgress progress = stage(options, 2);
    std::vector<std::string> titles;
    titles.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (cancelled(options)) {
            error = ImportErrors::kCancelled;
            return false;
        }
        if (!writeFile(folder + tools::chapterEntryName(i, count), book.chapterText(i))) return false;
        titles.push_back(book.chapters()[i].title);
        if (progress) progress(fileSize * (i + 1) / count, fileSize);
    }
    if (!writeFile(folder + "init.txt", tools::descriptorJson(book.title(), titles))) return false;
    // Without a cover picture the shelf shows its stand-in: a font that cannot be loaded
    // costs the picture, not the book.
    const tools::CoverPainter painter(options.coverFont.empty() ? SQLProtocol::FileUtils_CreateOfDirectory() +
                                                                      "typeface/" + DefaultTypeface::kFile
                                                                : options.coverFont);
    const std::string cover = painter.ready() ? painter.paintPlain(book.title(), book.author()) : std::string();
    return cover.empty() || writeFile(folder + kCoverFile, cover);
}

// Moves the built book into place and writes its shelf row, holding the import lock; on
// failure nothing of it stays.
TxtImportResult commit(ImportFolder& folder, const std::string& packageDir, const std::string& bookID,
                       const TxtBook& book, const TxtFile& file) {
    ImportLock lock(packageDir);
    if (!lock.held()) return failure(ImportErrors::kWriteFailed);
    TxtImportResult result;
    if (onShelf(bookID, file, result)) return result;   // another import of the same file won
    const std::string target = packageDir + bookID;
    std::error_code ec;
    // A folder without a shelf row is what an import cut off by a kill left.
    std::filesystem::remove_all(target, ec);
    if (!folder.moveTo(target)) return failure(ImportErrors::kWriteFailed);
    SQLProtocol::checkpoint("import-moved");
    if (!SQLChapter::create_section_table(bookID) ||
        !SQLBook::insert_book_imported(bookID, book.title(), book.author(), tools::sizeText(file.size()),
                                       bookID + "/" + kCoverFile, SQLProtocol::getCurrentTime())) {
        SQLAccess::closeConnections();   // the book database goes with its folder
        std::filesystem::remove_all(target, ec);
        return failure(ImportErrors::kShelfFailed);
    }
    result.ok = true;
    result.bookID = bookID;
    result.title = book.title();
    result.encoding = file.encoding().name();
    result.chapters = book.chapters().size();
    return result;
}

}   // namespace

TxtImportResult TxtImport::importFile(const std::string& path, const TxtImportOptions& options) {
    const std::string packageDir = SQLProtocol::FileUtils_CreateOfDirectory();
    TxtFile file;
    if (!file.open(path, stage(options, 0), options.cancel)) return failure(file.error());
    const std::string bookID = kBookPrefix + file.hash().substr(0, 32);
    TxtImportResult result;
    if (onShelf(bookID, file, result)) return result;

    std::string text;
    if (!file.convert(text, stage(options, 1), options.cancel)) return failure(file.error());
    const TxtBook book(path, std::move(text), file.encoding());
    ImportFolder folder(packageDir);
    if (!folder.ready()) return failure(ImportErrors::kWriteFailed);
    std::string error;
    if (!writeBook(book, folder.path(), file.size(), options, error)) return failure(error);
    SQLProtocol::checkpoint("import-built");
    if (cancelled(options)) return failure(ImportErrors::kCancelled);
    result = commit(folder, packageDir, bookID, book, file);
    if (result.ok && options.progress) options.progress(3 * file.size(), 3 * file.size());
    return result;
}

void TxtImport::removeLeftovers() {
    ImportFolders::removeLeftovers(
        SQLProtocol::FileUtils_CreateOfDirectory(), kBookPrefix, [](const std::string& bookID) {
            bool exists = true;
            SQLBook::get_book_exists(bookID, exists);   // unchanged (kept) when the shelf cannot tell
            return exists;
        });
}
