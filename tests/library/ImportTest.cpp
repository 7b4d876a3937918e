// A text file put on the shelf: the book folder and rows it makes, the reader's view of them,
// the same file twice, every way an import can fail leaving the shelf as it was, and the
// queue of imports on a worker thread.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/BookProtocol.h"
#include "engine2d/DefaultFont.h"
#include "library/ImportErrors.h"
#include "library/ImportQueue.h"
#include "library/TxtImport.h"
#include "storage/FileWrite.h"
#include "storage/SQLAccess.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/storage/TestHome.h"

using namespace libtest;
namespace fs = std::filesystem;

namespace {

// The cover font named once, so that direct imports (through withFont) and the ImportQueue tests
// draw their covers with the same file.
const std::string kFont = e2d::kDefaultFontPath;

// Answers fresh options with the cover font filled in and the rest at its defaults. A test that
// needs a progress callback or a cancel flag sets it on the copy it gets, so nothing carries over
// to another import.
TxtImportOptions withFont() {
    TxtImportOptions options;
    options.coverFont = kFont;
    return options;
}

// The names in a folder (the package directory: what an import must leave as it found it).
// The connections are closed first, so that no database has its log beside it.
std::set<std::string> entries(const std::string& dir) {
    SQLAccess::closeConnections();
    std::set<std::string> names;
    // With the error code a folder that cannot be opened gives an empty set instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
    // The lock file may stay after an import. Leaving it out lets a listing from before the first
    // import equal one from after it.
    names.erase(".import.lock");
    return names;
}

// Writes the novel as GB18030 with CRLF line ends. The bytes do not depend on the name, so two
// calls with different names give two files of equal content, which the duplicate test relies on.
std::string novelFile(const testhome::Home& home, const std::string& name = "山城.txt") {
    const std::string path = home.root + "/" + name;
    writeFile(path, encode(joined(kNovelLines, "\r\n"), "GB18030"));
    return path;
}

// The count comes back as text, so callers compare it with "0" or "1" in quotes.
std::string rowsOf(const testhome::Home& home, const std::string& table) {
    return testhome::scalar(home.working(), "SELECT COUNT(*) FROM " + table);
}

}   // namespace

TEST(Import, PutsTheBookOnTheShelfInTheFormOfAStoreBook) {
    testhome::Home home;
    const std::string path = novelFile(home);
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    TxtImportOptions options = withFont();
    options.progress = [&](uint64_t done, uint64_t total) { progress.emplace_back(done, total); };
    const TxtImportResult result = TxtImport::importFile(path, options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.alreadyOnShelf);
    EXPECT_EQ(result.title, "山城");
    EXPECT_EQ(result.encoding, "GB18030");
    EXPECT_EQ(result.chapters, kNovelChapters.size());
    // The id is "txt-" and 32 more characters, 36 in all. The crash test uses a folder name of the
    // same shape, which the clean-up takes for an import's.
    ASSERT_EQ(result.bookID.size(), 4u + 32u);
    EXPECT_EQ(result.bookID.substr(0, 4), "txt-");

    // Progress: three stages of the file's size each, never backwards, ending at the whole.
    const uint64_t size = fs::file_size(path);
    // Asserted and not just expected, because back() on an empty vector below would be undefined.
    ASSERT_FALSE(progress.empty());
    for (size_t i = 0; i < progress.size(); ++i) {
        // The total must be the same in each report. For a file of 1000 bytes it is 3000 from the
        // first call to the last.
        EXPECT_EQ(progress[i].second, 3 * size);
        if (i > 0) {
            // Equal neighbours are allowed: a report may repeat a position but never go back.
            EXPECT_GE(progress[i].first, progress[i - 1].first);
        }
    }
    EXPECT_EQ(progress.back().first, 3 * size);

    // The book folder: descriptor, chapter files, cover and database; nothing of the build.
    const std::string folder = home.package + result.bookID + "/";
    rapidjson::Document descriptor;
    descriptor.Parse(readFile(folder + "init.txt").c_str());
    // rapidjson lets members be looked up by name only on an object, so a missing or broken
    // descriptor has to stop the test here.
    ASSERT_TRUE(descriptor.IsObject());
    EXPECT_STREQ(descriptor["mingcheng"].GetString(), "山城");
    EXPECT_STREQ(descriptor["fengmian"].GetString(), "cover.png");
    // The count is checked before the loop, since indexing past the end of a rapidjson array is an
    // error of the caller. The four chapters include the foreword made from the lines before the
    // first heading.
    ASSERT_EQ(descriptor["zhangjie"].Size(), kNovelChapters.size());
    for (size_t i = 0; i < kNovelChapters.size(); ++i) {
        // The cast picks the array index overload of operator[] and narrows size_t to the index
        // type rapidjson uses.
        const rapidjson::Value& chapter = descriptor["zhangjie"][rapidjson::SizeType(i)];
        EXPECT_EQ(chapter["biaoti"].GetString(), kNovelChapters[i].title);
        // The chapter path in the descriptor is relative to the book folder.
        EXPECT_EQ(readFile(folder + chapter["lujing"].GetString()), kNovelChapters[i].text);
    }
    // These eight bytes are the PNG signature, so a cover of another format or an empty file
    // fails.
    EXPECT_EQ(readFile(folder + "cover.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The whole listing is compared, so one temporary file left from the build is enough to fail.
    // The extra parentheses keep the macro from splitting its arguments at the commas in the
    // braces.
    EXPECT_EQ(entries(folder), (std::set<std::string>{"init.txt", "cover.png", "text", result.bookID + ".db"}));
    EXPECT_EQ(entries(home.package), (std::set<std::string>{"FolivraOne.db", "FolivraBook.db", result.bookID}));

    // The shelf row and an unread record.
    const testhome::Rows rows = testhome::query(
        home.working(),
        "SELECT name, author, storefinish, bookfinish, directoryfinish, property, booksprite, storename "
        "FROM susbook WHERE bookID = '" +
            result.bookID + "'");
    // The title comes from the file name 山城.txt and the author from the novel's first line,
    // 作者：無名氏. The cover path begins with the book id, so it is relative to the package directory.
    const testhome::Rows expected = {{"山城", "無名氏", "1", "1", "0", "0", result.bookID + "/cover.png", ""}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(testhome::query(home.working(),
                              "SELECT name, readsection, readchapter, paragraph, couple, read FROM "
                              "susrecord WHERE bookID = '" +
                                  result.bookID + "'"),
              (testhome::Rows{{"山城", "1", "1", "0", "0", "0"}}));

    // The reader opens it as it opens a store book: the table of contents, then a chapter.
    ASSERT_TRUE(BookProtocol::FileUtils_BookOfJsonToDirectory(result.bookID));
    std::string title;
    // Chapters count from 1 here and the foreword is the first, so 3 means kNovelChapters[2], the
    // one headed 第二章.
    ASSERT_TRUE(SQLChapter::get_directory_title(result.bookID, 3, title));
    EXPECT_EQ(title, "第二章 青石鎮");
    // Paragraphs come back one string each, without the line ends that the chapter file holds.
    EXPECT_EQ(BookProtocol::FileUtils_BookOfTxt(result.bookID, 3),
              (std::vector<std::string>{"鎮子不大，只有一條長街。", "說書先生正講到精彩處：「且聽下回分解！」"}));
}

TEST(Import, TheSameFileAgainAnswersTheBookOnTheShelf) {
    testhome::Home home;
    const TxtImportResult first = TxtImport::importFile(novelFile(home), withFont());
    ASSERT_TRUE(first.ok) << first.error;
    // The same bytes under another name: the same book.
    const TxtImportResult again = TxtImport::importFile(novelFile(home, "另一个名字.txt"), withFont());
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_TRUE(again.alreadyOnShelf);
    EXPECT_EQ(again.bookID, first.bookID);
    // The title stays that of the first import. The second file's name is not taken over.
    EXPECT_EQ(again.title, "山城");
    EXPECT_EQ(rowsOf(home, "susbook"), "1");
    EXPECT_EQ(rowsOf(home, "susrecord"), "1");

    // Once deleted from the shelf it can come again.
    ASSERT_TRUE(SQLBook::del_book_bookself(first.bookID));
    SQLProtocol::FileUtils_RemoveOfDirectory(first.bookID);
    // The third file has the bytes of the first, so a new import here shows that the duplicate
    // check looks at what is on the shelf now, not at what was once imported.
    const TxtImportResult third = TxtImport::importFile(novelFile(home), withFont());
    EXPECT_TRUE(third.ok && !third.alreadyOnShelf) << third.error;
}

TEST(Import, BadInputGetsAClearMessageAndChangesNothing) {
    struct Case {
        const char* what;
        // Run inside the loop and not while the table is built, because the home it writes into is
        // created after the table.
        std::function<std::string(const testhome::Home&)> make;   // answers the path
        std::string error;
    };
    // The inner lambda copies name and bytes, since the parameters of the outer one are gone by
    // the time the case runs.
    auto file = [](const char* name, std::string bytes) {
        return [name, bytes](const testhome::Home& home) {
            const std::string path = home.root + "/" + name;
            writeFile(path, bytes);
            return path;
        };
    };
    // Two cases give std::string an explicit length (20 and 16 bytes). Without it the literal
    // would end at its first NUL, and the bytes that make it binary would be lost.
    const std::vector<Case> cases = {
        {"a file that is not there", [](const testhome::Home& h) { return h.root + "/没有.txt"; },
         ImportErrors::kMissing},
        {"a folder", [](const testhome::Home& h) { return h.root; }, ImportErrors::kNotAFile},
        {"a pipe",
         [](const testhome::Home& h) {
             // Nothing opens this pipe for writing, so an import that simply opened it for reading
             // would block and hang the test. The kind of file has to be found out without
             // waiting.
             const std::string path = h.root + "/pipe.txt";
             mkfifo(path.c_str(), 0600);
             return path;
         },
         ImportErrors::kNotAFile},
        {"an empty file", file("空.txt", ""), ImportErrors::kEmpty},
        {"a picture", file("图.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20)),
         ImportErrors::kBinary},
        {"NUL bytes in text", file("n.txt", std::string("第一章\0正文", 16)), ImportErrors::kBinary},
        {"only white space", file("白.txt", " \r\n\t　\n\n"), ImportErrors::kNoText},
        {"nothing that converts", file("坏.txt", "\xFF\xFE\xFF\xFE\xFF"), ImportErrors::kNoText},
        {"larger than the limit",
         [](const testhome::Home& h) {
             const std::string path = h.root + "/大.txt";
             writeFile(path, "第一章");
             // One byte over the limit is the smallest size that must be refused. The added part
             // reads as NUL bytes, which another case expects to be called binary, so this answer
             // also shows that size is judged before content.
             fs::resize_file(path, Limits::kImportTextBytes + 1);   // sparse: no disk space taken
             return path;
         },
         ImportErrors::tooLarge()},
    };
    testhome::Home home;
    // One home serves all the cases, so each is compared with this first listing, and anything an
    // earlier case left would show in the later ones too.
    const std::set<std::string> before = entries(home.package);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TxtImportResult result = TxtImport::importFile(c.make(home), withFont());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(entries(home.package), before);
        EXPECT_EQ(rowsOf(home, "susbook"), "0");
    }
    // The table compares tooLarge() with itself, so the words the user sees are pinned here.
    EXPECT_EQ(ImportErrors::tooLarge(), "文件超过 200 MB，无法导入");
}

TEST(Import, AFileTheUserMayNotReadIsRefused) {
    testhome::Home home;
    const std::string path = novelFile(home);
    // Takes the read permission from the owner too, so an ordinary user is refused a file of their
    // own.
    chmod(path.c_str(), 0);
    // Root reads every file: the import then runs in a child that has become an ordinary user.
    auto refused = [&] { return TxtImport::importFile(path, withFont()).error == ImportErrors::kUnreadable; };
    if (geteuid() != 0) {
        EXPECT_TRUE(refused());
    } else {
        chmod(home.root.c_str(), 0755);   // the user reaches the file; only its own mode stops them
        const pid_t pid = fork();
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. Status 0 needs both changes and the refusal. _exit ends the child here, so it
        // neither runs on into the rest of the test nor runs the exit handlers it shares with the
        // parent.
        if (pid == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && refused() ? 0 : 1);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that died from a signal has no exit status, so WIFEXITED is asked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(rowsOf(home, "susbook"), "0");
}

TEST(Import, ANameThatIsNotUtf8IsShownWithReplacementCharacters) {
    testhome::Home home;
    // "山城" in GBK: its first two bytes happen to form "ɽ" in UTF-8.
    const TxtImportResult result = TxtImport::importFile(novelFile(home, "\xC9\xBD\xB3\xC7.txt"), withFont());
    ASSERT_TRUE(result.ok) << result.error;
    // C9 BD is a valid two-byte sequence, U+027D. B3 is a continuation byte with no lead and C7 a
    // lead byte with no continuation, so each becomes its own U+FFFD.
    EXPECT_EQ(result.title, "ɽ\uFFFD\uFFFD");
    EXPECT_EQ(testhome::scalar(home.working(), "SELECT name FROM susrecord"), result.title);
}

TEST(Import, CancelledOrFailedWritesLeaveNothingBehind) {
    struct Case {
        const char* what;
        // Sets up the fault after the home exists and before the import starts, through the
        // options, the cancel flag or a process-wide hook.
        std::function<void(TxtImportOptions&, std::atomic<bool>&)> arrange;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"cancelled while reading",
         [](TxtImportOptions& o, std::atomic<bool>& cancel) {
             // The first progress report sets the flag, so the import has to look at it again
             // after reporting.
             o.progress = [&cancel](uint64_t, uint64_t) { cancel = true; };
         },
         ImportErrors::kCancelled},
        {"cancelled while writing the chapters",
         [](TxtImportOptions& o, std::atomic<bool>& cancel) {
             // True once more than two thirds are done, which is the last of the three stages.
             // With a file of 100 bytes the total is 300 and the flag is set from 201 on.
             o.progress = [&cancel](uint64_t done, uint64_t total) { cancel = done * 3 > total * 2; };
         },
         ImportErrors::kCancelled},
        {"a full disk",
         [](TxtImportOptions&, std::atomic<bool>&) {
             // The hook answers false only for paths containing /text/002, so the write fails
             // while other files of the book are accepted, and the import has a partly written
             // folder to remove.
             FileWrite::setFaultHook(
                 [](const std::string& path, uint64_t) { return path.find("/text/002") == std::string::npos; });
         },
         ImportErrors::kWriteFailed},
        {"a shelf that refuses the row",
         [](TxtImportOptions&, std::atomic<bool>&) {
             SQLAccess::closeConnections();
             // Only the record table goes, susbook stays. The shelf row comes before the record in
             // the batch, so the count of 0 in susbook below shows that the row was taken back.
             testhome::exec(SQLProtocol::FileUtils_sqlite_WritePath(), "DROP TABLE susrecord");
         },
         ImportErrors::kShelfFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testhome::Home home;
        const std::set<std::string> before = entries(home.package);
        // Declared inside the loop so that each case starts uncancelled. The options hold only its
        // address, so it has to outlive the import.
        std::atomic<bool> cancel = false;
        TxtImportOptions options = withFont();
        options.cancel = &cancel;
        c.arrange(options, cancel);
        const TxtImportResult result = TxtImport::importFile(novelFile(home), options);
        // The hook is global, so it is cleared before the checks. Otherwise it would make the
        // writes of the next case fail as well.
        FileWrite::setFaultHook({});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(entries(home.package), before);
        EXPECT_EQ(rowsOf(home, "susbook"), "0");
        SQLAccess::closeConnections();
    }
}

TEST(Import, RunsOnAThreadOfItsOwnWhileTheShelfIsRead) {
    testhome::Home home;
    const std::string path = novelFile(home);
    TxtImportResult result;
    // Atomic because the worker writes it while this thread polls it. It is set after result, so
    // the loop ends only when the import has returned.
    std::atomic<bool> done = false;
    std::thread worker([&] {
        result = TxtImport::importFile(path, withFont());
        done = true;
    });
    e2d::VariantList shelf;
    size_t reads = 0;
    while (!done) {
        // The answer is not checked here, since what the shelf holds depends on how far the import
        // has come.
        SQLBook::get_book_rectord(1, shelf);
        ++reads;
    }
    // result is a plain object written by the worker, so it is read only after the join.
    worker.join();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GT(reads, 0u);
    ASSERT_TRUE(SQLBook::get_book_rectord(1, shelf));
    EXPECT_EQ(shelf.size(), 1u);
}

// The queue the screens import with: files one after another on a worker thread, a batch's
// results together and in order, cancel, and a queue that goes away while it works.
namespace {

// Repeats the novel until the text reaches 20 MiB (20,971,520 bytes). That is well below the
// import limit, yet long enough for a test to step in while the import is running.
std::string bigFile(const testhome::Home& home) {
    const std::string path = home.root + "/大.txt";
    const std::string novel = joined(kNovelLines, "\n");
    std::string text;
    text.reserve(20u << 20);
    while (text.size() < (20u << 20)) text += novel;
    writeFile(path, text);
    return path;
}

// Waits (up to 10 s) until the queue's first file is under way.
bool started(const ImportQueue& queue) {
    for (int i = 0; i < 10000; ++i) {
        // A fraction above 0 shows that work on the file has really begun. A busy queue might
        // still have it waiting.
        if (queue.progress().fraction > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}   // namespace

TEST(ImportQueue, ImportsABatchInOrder) {
    testhome::Home home;
    // The second file has the same novel in UTF-8 with plain line feeds. Its bytes differ from the
    // first, so it must become a book of its own and not a duplicate.
    const std::string first = novelFile(home), utf8 = home.root + "/山城 UTF-8.txt";
    writeFile(utf8, joined(kNovelLines, "\n"));
    ImportQueue queue(kFont);
    // The missing file stands between two good ones to show that a failure is reported in its
    // place and does not stop the files after it.
    queue.add({first, home.root + "/没有.txt"});
    queue.add({utf8});   // joins the batch, or makes one of its own when the first is done
    queue.wait();
    EXPECT_FALSE(queue.busy());
    const std::vector<ImportQueue::Done> done = queue.takeFinished();
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[0].path, first);
    EXPECT_TRUE(done[0].result.ok) << done[0].result.error;
    EXPECT_EQ(done[1].result.error, ImportErrors::kMissing);
    EXPECT_TRUE(done[2].result.ok) << done[2].result.error;
    EXPECT_EQ(done[2].result.encoding, "UTF-8");
    EXPECT_NE(done[2].result.bookID, done[0].result.bookID);
    EXPECT_TRUE(queue.takeFinished().empty()) << "taken once";
    EXPECT_FALSE(queue.hasResults());
    // Files under way count from 1, so 0 means that none is.
    EXPECT_EQ(queue.progress().file, 0u);
    EXPECT_EQ(rowsOf(home, "susbook"), "2");
}

TEST(ImportQueue, CancelStopsTheFileAndDropsTheWaitingOnes) {
    testhome::Home home;
    const std::string big = bigFile(home), small = novelFile(home);
    // Taken after both input files are written, so the later comparison sees only what the imports
    // did.
    const std::set<std::string> before = entries(home.package);
    ImportQueue queue(kFont);
    queue.add({big, small});
    ASSERT_TRUE(started(queue));
    // Read before the cancel, while the big file is still being imported and the small one waits.
    const ImportQueue::Progress p = queue.progress();
    EXPECT_EQ(p.file, 1u);
    EXPECT_EQ(p.files, 2u);
    EXPECT_EQ(p.path, big);
    queue.cancel();
    queue.wait();
    const std::vector<ImportQueue::Done> done = queue.takeFinished();
    // The file that never started gets a result too, so the caller can account for each path it
    // added.
    ASSERT_EQ(done.size(), 2u);
    for (const ImportQueue::Done& d : done) EXPECT_EQ(d.result.error, ImportErrors::kCancelled) << d.path;
    EXPECT_EQ(entries(home.package), before);
    EXPECT_EQ(rowsOf(home, "susbook"), "0");
    // A file added after the cancel is imported.
    queue.add({small});
    queue.wait();
    const std::vector<ImportQueue::Done> again = queue.takeFinished();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].result.ok) << again[0].result.error;
}

TEST(ImportQueue, AQueueThatGoesAwayWhileImportingLeavesNothingBehind) {
    testhome::Home home;
    const std::string big = bigFile(home);
    const std::set<std::string> before = entries(home.package);
    {
        // The inner block destroys the queue in the middle of an import, with neither cancel() nor
        // wait(). Its destructor has to stop the worker and wait for it, because the folder is
        // compared right after the block.
        ImportQueue queue(kFont);
        queue.add({big});
        ASSERT_TRUE(started(queue));
    }
    EXPECT_EQ(entries(home.package), before);
    EXPECT_EQ(rowsOf(home, "susbook"), "0");
}
