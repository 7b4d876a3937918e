// The zip extractor: directory entries, missing parents, backslash directories, unpacking over
// an existing directory, and names that would leave the target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ZipProtocol.h"
#include "tests/import/ZipFixture.h"
#include "tests/storage/TestHome.h"

namespace fs = std::filesystem;

namespace {
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every path below root, relative, directories with a trailing "/".
std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(entry.path(), root).string();
        out.push_back(entry.is_directory() ? rel + "/" : rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(Zip, ExtractionTable) {
    struct Case {
        const char* what;
        zipfixture::Entries entries;
        bool result;
        std::vector<std::string> tree;   // below the sandbox; the target is "out/"
    };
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
        std::string archive = home.root + "/test.zip";
        ASSERT_TRUE(zipfixture::writeZip(archive, c.entries));
        ZipProtocol zip;
        ASSERT_TRUE(zip.unzipOpenFile(archive));
        EXPECT_EQ(zip.unzipFileToAndOverWrite((sandbox / "out").string() + "/", true), c.result);
        EXPECT_EQ(tree(sandbox), c.tree);
        EXPECT_FALSE(fs::exists(home.root + "/x"));
        EXPECT_FALSE(fs::exists("/abs"));
    }
}

TEST(Zip, OverAnExistingDirectoryReplacesAndKeeps) {
    testhome::Home home(false);
    fs::path out = home.root + "/out";
    fs::create_directories(out / "text");
    std::ofstream(out / "init.txt") << "old descriptor that is longer than the new one";
    std::ofstream(out / "mine.txt") << "kept";
    std::string archive = home.root + "/book.zip";
    ASSERT_TRUE(zipfixture::writeZip(archive, {{"init.txt", "new"}, {"text/", ""}, {"text/001.txt", "一"}}));
    ZipProtocol zip;
    ASSERT_TRUE(zip.unzipOpenFile(archive));
    ASSERT_TRUE(ZipProtocol::unZipDirectory(out.string()));   // already there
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
    std::ofstream(home.root + "/notzip.zip") << "not a zip archive";
    EXPECT_FALSE(zip.unzipOpenFile(home.root + "/notzip.zip"));

    EXPECT_TRUE(ZipProtocol::unZipDirectory(home.root + "/d"));
    EXPECT_TRUE(ZipProtocol::unZipDirectory(home.root + "/d"));
    EXPECT_FALSE(ZipProtocol::unZipDirectory(home.root + "/p/q"));   // no parents
    EXPECT_EQ(fs::status(home.root + "/d").permissions() & fs::perms::all, fs::perms::all);   // 0777 despite umask

    std::ofstream(home.root + "/f") << "x";
    EXPECT_TRUE(ZipProtocol::unzipDelFile(home.root + "/f"));
    EXPECT_FALSE(ZipProtocol::unzipDelFile(home.root + "/f"));
}
