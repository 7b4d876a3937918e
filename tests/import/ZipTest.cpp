// The zip extractor: directory entries, missing parents, backslash directories, unpacking over
// an existing directory, names that would leave the target, damaged entries, a full disk and the
// unpacking limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ZipProtocol.h"
#include "storage/FileWrite.h"
#include "tests/import/ZipFixture.h"
#include "tests/storage/TestHome.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace {
using support::readFile;

// Every path below root, relative, directories with a trailing "/".
std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(entry.path(), root).string();
        // The slash tells an empty directory from a file of the same name, so a case can also
        // expect a directory with nothing in it.
        out.push_back(entry.is_directory() ? rel + "/" : rel);
    }
    // Directory iteration has no fixed order. The expected lists are written in this byte order,
    // for instance "out/..c" before "out/a..b".
    std::sort(out.begin(), out.end());
    return out;
}
}   // namespace

// Each case unpacks into sandbox/out but lists the whole sandbox, so an entry that climbs one
// level, such as "../x", would show up beside "out/" and break the comparison.
TEST(Zip, ExtractionTable) {
    struct Case {
        const char* what;
        zipfixture::Entries entries;
        bool result;
        std::vector<std::string> tree;   // below the sandbox; the target is "out/"
    };
    // A refused name makes the result false but does not end the run: "ok.txt" is still unpacked
    // after "../x". A file whose directory has no entry of its own before it is left out without
    // turning the result false. The name "d\" gives a directory that keeps the backslash, hence
    // "out/d\/" in the list.
    const std::vector<Case> cases = {
        {"directory then file", {{"a/", ""}, {"a/1.txt", "one"}}, true, {"out/", "out/a/", "out/a/1.txt"}},
        {"file without its directory", {{"a/1.txt", "one"}, {"top.txt", "t"}}, true, {"out/", "out/top.txt"}},
        {"backslash directory", {{"d\\", ""}, {"x.txt", "x"}}, true, {"out/", "out/d\\/", "out/x.txt"}},
        {"parent escape", {{"../x", "bad"}, {"ok.txt", "ok"}}, false, {"out/", "out/ok.txt"}},
        {"absolute name", {{"/abs", "bad"}, {"ok.txt", "ok"}}, false, {"out/", "out/ok.txt"}},
        {"nested escape", {{"a/", ""}, {"a/../../x", "bad"}}, false, {"out/", "out/a/"}},
        {"backslash escape", {{"..\\x", "bad"}}, false, {"out/"}},
        {"drive prefix", {{"C:x", "bad"}, {"c:\\y", "bad"}}, false, {"out/"}},
        {"dots inside names", {{"a..b", "1"}, {"..c", "2"}}, true, {"out/", "out/..c", "out/a..b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testhome::Home home(false);
        fs::path sandbox = home.root + "/sandbox";
        fs::create_directories(sandbox / "out");
        // The archive lies outside the sandbox so that it does not appear in the listing.
        std::string archive = home.root + "/test.zip";
        ASSERT_TRUE(zipfixture::writeZip(archive, c.entries));
        ZipProtocol zip;
        ASSERT_TRUE(zip.unzipOpenFile(archive));
        EXPECT_EQ(zip.unzipFileToAndOverWrite((sandbox / "out").string() + "/", true), c.result);
        EXPECT_EQ(tree(sandbox), c.tree);
        // This is two levels above the target, where the sandbox listing cannot see a stray file.
        EXPECT_FALSE(fs::exists(home.root + "/x"));
        EXPECT_FALSE(fs::exists("/abs"));
    }
}

TEST(Zip, OverAnExistingDirectoryReplacesAndKeeps) {
    testhome::Home home(false);
    fs::path out = home.root + "/out";
    fs::create_directories(out / "text");
    // The old text must be longer than the new: if the file were overwritten without being
    // truncated, it would read "new descriptor that is longer..." and the comparison below would
    // fail.
    std::ofstream(out / "init.txt") << "old descriptor that is longer than the new one";
    // This file has no entry in the archive, so it survives only if unpacking does not clear the
    // directory first.
    std::ofstream(out / "mine.txt") << "kept";
    std::string archive = home.root + "/book.zip";
    ASSERT_TRUE(zipfixture::writeZip(archive, {{"init.txt", "new"}, {"text/", ""}, {"text/001.txt", "一"}}));
    ZipProtocol zip;
    ASSERT_TRUE(zip.unzipOpenFile(archive));
    ASSERT_TRUE(ZipProtocol::unZipDirectory(out.string()));                // already there
    EXPECT_TRUE(zip.unzipFileToAndOverWrite(out.string() + "/", false));   // the flag is not consulted
    EXPECT_EQ(readFile(out / "init.txt"), "new");
    EXPECT_EQ(readFile(out / "mine.txt"), "kept");
    EXPECT_EQ(readFile(out / "text/001.txt"), "一");
}

TEST(Zip, FailuresAndDirectories) {
    testhome::Home home(false);
    ZipProtocol zip;
    EXPECT_FALSE(zip.unzipOpenFile(home.root + "/missing.zip"));
    EXPECT_FALSE(zip.unzipFileToAndOverWrite(home.root + "/", true));   // nothing open
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the archive is opened.
    std::ofstream(home.root + "/notzip.zip") << "not a zip archive";
    EXPECT_FALSE(zip.unzipOpenFile(home.root + "/notzip.zip"));

    EXPECT_TRUE(ZipProtocol::unZipDirectory(home.root + "/d"));
    // A directory that already exists counts as success.
    EXPECT_TRUE(ZipProtocol::unZipDirectory(home.root + "/d"));
    EXPECT_FALSE(ZipProtocol::unZipDirectory(home.root + "/p/q"));   // no parents
    // 0755 whatever the umask: nobody else may write into a book's folder.
    EXPECT_EQ(fs::status(home.root + "/d").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                  fs::perms::others_exec);

    std::ofstream(home.root + "/f") << "x";
    EXPECT_TRUE(ZipProtocol::unzipDelFile(home.root + "/f"));
    // The file is gone after the first call, and deleting a missing file is reported as a failure.
    EXPECT_FALSE(ZipProtocol::unzipDelFile(home.root + "/f"));
}

namespace {

// A deflate stream of data, as a zip entry stores it (no zlib header).
std::string deflated(const std::string& data) {
    z_stream z{};
    // Negative window bits make zlib write a raw stream, without its header and checksum trailer.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for these settings, so a single deflate call with
    // Z_FINISH is enough and no output loop is needed.
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // The buffer is cut to the bytes really produced; otherwise the zero padding would be stored
    // as part of the entry.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}   // namespace

// Damaged entries and a full disk fail the extraction; the broken entry leaves no file, and
// nothing after it is unpacked.
TEST(Zip, EveryErrorIsAFailure) {
    const std::string text(100000, 'x');
    std::string damaged = deflated(text);
    // The first half is kept, so the stream starts correctly and breaks off before its end.
    damaged.resize(damaged.size() / 2);
    struct Case {
        const char* what;
        std::vector<zipfixture::RawEntry> entries;
        uint64_t failAfter;   // the disk is full after this many bytes of a file (0: never)
        ZipProtocol::Failure failure;
    };
    // Each entry is wrong in one respect where possible. "hello" has its true size 5 and only a
    // false CRC, and the intact b.txt behind it must not appear. The byte 0xff opens a block of
    // the reserved type 3, which inflate rejects at once. The cut stream declares the true size
    // and CRC of the full text. The last entry is intact, and only the disk fails, at 20000 of
    // 100000 bytes.
    const std::vector<Case> cases = {
        {"CRC mismatch",
         {{"a.txt", "hello", false, 5, 12345}, {"b.txt", "b", false, 1, zipfixture::crcOf("b")}},
         0,
         ZipProtocol::Failure::Crc},
        {"deflate stream that is not one",
         {{"a.txt", "\xff\xfe\xfd\xfc not deflate", true, 40, 1}},
         0,
         ZipProtocol::Failure::Read},
        {"deflate stream cut short",
         {{"a.txt", damaged, true, 100000, zipfixture::crcOf(text)}},
         0,
         ZipProtocol::Failure::Read},
        {"full disk",
         {{"a.txt", deflated(text), true, 100000, zipfixture::crcOf(text)}},
         20000,
         ZipProtocol::Failure::Write},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testhome::Home home(false);
        fs::create_directories(home.root + "/out");
        std::string archive = home.root + "/test.zip";
        ASSERT_TRUE(zipfixture::writeRawZip(archive, c.entries));
        // With 0 the hook is not set at all, because no count is below 0 and it would refuse every
        // write.
        if (c.failAfter)
            FileWrite::setFaultHook([&](const std::string&, uint64_t written) { return written < c.failAfter; });
        ZipProtocol zip;
        ASSERT_TRUE(zip.unzipOpenFile(archive));
        EXPECT_FALSE(zip.unzipFileToAndOverWrite(home.root + "/out/", true));
        // The hook refers to the current case and would also act on later writes, so it is removed
        // before the checks.
        FileWrite::setFaultHook({});
        EXPECT_EQ(zip.failure(), c.failure);
        // An empty target shows both that the partly written file was removed and that no later
        // entry was unpacked.
        EXPECT_EQ(tree(home.root + "/out"), std::vector<std::string>{});
    }
}

// Each limit stops the unpacking while it runs: with small limits for the sizes, the real
// entry limit, and a real bomb (zeros far beyond the ratio) with the limits of the program.
TEST(Zip, LimitsStopTheUnpacking) {
    struct Case {
        const char* what;
        zipfixture::Entries entries;
        ZipLimits limits;
        bool result;
        std::vector<std::string> tree;
    };
    const std::string k4(4000, 'a');
    // With these values two entries of 4000 bytes pass: 8000 is within the total, and each stays
    // under the floor of 5000, below which the ratio is not applied. A third makes 12000 and is
    // stopped, leaving "1" and "2". A single entry of 6000 is within the total but over the floor,
    // and it shrinks to far less than half, so the ratio alone stops it.
    ZipLimits small;
    small.totalBytes = 10000;
    small.ratioFloorBytes = 5000;
    small.ratio = 2;
    zipfixture::Entries tooMany;
    // The loop includes the limit itself, which gives one entry too many. Nothing may remain in
    // the target then, whereas the total limit keeps the files already finished.
    for (uint64_t i = 0; i <= Limits::kEntries; ++i) tooMany.push_back({std::to_string(i), ""});
    const std::vector<Case> cases = {
        {"total within the limit", {{"1", k4}, {"2", k4}}, small, true, {"1", "2"}},
        {"total beyond the limit", {{"1", k4}, {"2", k4}, {"3", k4}, {"4", k4}}, small, false, {"1", "2"}},
        {"ratio beyond the floor", {{"big", std::string(6000, 'a')}, {"next", "n"}}, small, false, {}},
        {"a bomb", {{"bomb", std::string(3 * Limits::kMiB, '\0')}}, ZipLimits{}, false, {}},
        {"one entry beyond the entry limit", tooMany, ZipLimits{}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testhome::Home home(false);
        fs::create_directories(home.root + "/out");
        std::string archive = home.root + "/test.zip";
        ASSERT_TRUE(zipfixture::writeZip(archive, c.entries));
        ZipProtocol zip;
        // The limits belong to the object and must be set before the unpacking starts.
        zip.limits = c.limits;
        ASSERT_TRUE(zip.unzipOpenFile(archive));
        EXPECT_EQ(zip.unzipFileToAndOverWrite(home.root + "/out/", true), c.result);
        EXPECT_EQ(zip.failure(), c.result ? ZipProtocol::Failure::None : ZipProtocol::Failure::Limit);
        EXPECT_EQ(tree(home.root + "/out"), c.tree);
    }
}

// A link planted inside the target does not carry an entry outside it.
TEST(Zip, ALinkInsideTheTargetDoesNotLeadOut) {
    testhome::Home home(false);
    fs::create_directories(home.root + "/out");
    fs::create_directories(home.root + "/elsewhere");
    // The entry name "link/x.txt" holds no ".." and is not absolute, so its text alone looks
    // harmless; only the directory on disk shows that it leads elsewhere.
    fs::create_directory_symlink(home.root + "/elsewhere", home.root + "/out/link");
    std::string archive = home.root + "/test.zip";
    ASSERT_TRUE(zipfixture::writeZip(archive, {{"link/x.txt", "bad"}, {"ok.txt", "ok"}}));
    ZipProtocol zip;
    ASSERT_TRUE(zip.unzipOpenFile(archive));
    EXPECT_FALSE(zip.unzipFileToAndOverWrite(home.root + "/out/", true));
    EXPECT_EQ(zip.failure(), ZipProtocol::Failure::Name);
    EXPECT_TRUE(fs::is_empty(home.root + "/elsewhere"));
    // As with other refused names, the entries that follow are still unpacked.
    EXPECT_TRUE(fs::exists(home.root + "/out/ok.txt"));
}
