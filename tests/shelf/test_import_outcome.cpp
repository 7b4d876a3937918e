// What a finished batch of text imports shows and opens: one file imported, already on the
// shelf or failed; several with and without failures; a cancelled batch opens nothing.
#include <gtest/gtest.h>

#include "library/ImportErrors.h"
#include "shelf/ShelfImport.h"

namespace {

// A book already on the shelf gets no encoding and 0 chapters, so only a new import carries the
// GB18030 and the 12 chapters that the first row's toast quotes.
ImportQueue::Done imported(const std::string& id, const std::string& title, bool already = false) {
    ImportQueue::Done d;
    d.path = "/books/" + title + ".txt";
    d.result.ok = true;
    d.result.alreadyOnShelf = already;
    d.result.bookID = id;
    d.result.title = title;
    d.result.encoding = already ? "" : "GB18030";
    d.result.chapters = already ? 0 : 12;
    return d;
}

// The ok flag, bookID and title keep their defaults; the error text alone tells a plain failure
// from a cancelled import.
ImportQueue::Done failed(const std::string& path, const std::string& error) {
    ImportQueue::Done d;
    d.path = path;
    d.result.error = error;
    return d;
}

}   // namespace

TEST(ImportOutcome, TheToastTheBookToOpenAndTheFailures) {
    struct Case {
        const char* what;
        std::vector<ImportQueue::Done> done;
        std::string toast, bookID;
        size_t failures;
    };
    // Held as a std::string so that the rows can join it to a literal with +.
    const std::string missing = ImportErrors::kMissing;
    // In a batch the toast quotes the first failure's error only, and the book to open is the
    // first usable one, new or already on the shelf. Three files of which the first and last fail
    // give one import, two failures, the text for the missing file and txt-b. A batch cancelled
    // after one import opens nothing, although txt-a is there; its two cancelled files still count
    // as failures, but the toast leaves their number out.
    const std::vector<Case> cases = {
        {"one file", {imported("txt-a", "山城")}, "《山城》已导入：GB18030 编码，共 12 章", "txt-a", 0},
        {"one already on the shelf", {imported("txt-a", "山城", true)}, "《山城》已在书架上", "txt-a", 0},
        {"one that failed", {failed("/x.txt", ImportErrors::kBinary)}, ImportErrors::kBinary, "", 1},
        {"one cancelled", {failed("/x.txt", ImportErrors::kCancelled)}, "已取消导入", "", 1},
        {"several", {imported("txt-a", "甲"), imported("txt-b", "乙")}, "已导入 2 本书", "txt-a", 0},
        {"several, one already on the shelf",
         {imported("txt-a", "甲", true), imported("txt-b", "乙")},
         "已导入 1 本书，1 本已在书架上",
         "txt-a",
         0},
        {"several, all on the shelf and one failed",
         {imported("txt-a", "甲", true), imported("txt-b", "乙", true), failed("/空.txt", ImportErrors::kEmpty)},
         "2 本已在书架上，1 个文件导入失败：" + std::string(ImportErrors::kEmpty),
         "txt-a",
         1},
        {"several, the first failed",
         {failed("/没有.txt", missing), imported("txt-b", "乙"), failed("/空.txt", ImportErrors::kEmpty)},
         "已导入 1 本书，2 个文件导入失败：" + missing,
         "txt-b",
         2},
        {"several, all failed",
         {failed("/a.txt", missing), failed("/b.txt", ImportErrors::kEmpty)},
         "2 个文件导入失败：" + missing,
         "",
         2},
        {"several, cancelled after one",
         {imported("txt-a", "甲"), failed("/b.txt", ImportErrors::kCancelled),
          failed("/c.txt", ImportErrors::kCancelled)},
         "已取消导入，已导入 1 本书",
         "",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShelfImport::Outcome o = ShelfImport::outcome(c.done);
        EXPECT_EQ(o.toast, c.toast);
        EXPECT_EQ(o.bookID, c.bookID);
        EXPECT_EQ(o.failures.size(), c.failures);
    }
}
