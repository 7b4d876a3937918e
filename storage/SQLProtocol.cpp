// Paths below the package directory, asset copies that never overwrite, and the two time
// stamps of the tables.
#include "storage/SQLProtocol.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "engine2d/FileUtils.h"
#include "storage/FileWrite.h"

namespace {

// Builds the paths below the package directory, fills it with the start files and supplies the
// time for the stamps. The creating path functions make their directory first, while the Path
// variants only join strings. Start files pass from FileUtils_sqlData through FileUtils_fileExist
// to FileUtils_copyFile, which leaves an existing file alone. The stamps take their time from
// getClock, so one replaced time source governs them all.
SQLProtocol::TimeSource& timeSource() {
    static SQLProtocol::TimeSource source;
    return source;
}

std::function<void(const std::string&)>& checkpointHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// The local time, read once per call.
std::tm localNow() {
    // Going through getClock rather than the system time lets setTimeSource and HeldClock govern
    // the stamps too.
    std::time_t now = SQLProtocol::getClock();
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

std::string packageDirectory() { return e2d::FileUtils::getInstance()->getWritablePath() + "com.tavrelo.Folivra/"; }

}   // namespace

std::string SQLProtocol::FileUtils_CreateOfDirectory() {
    std::string path = packageDirectory();
    makeDirectory(path);
    return path;
}

std::string SQLProtocol::FileUtils_CreateOfDirectory(const std::string& name) {
    std::string path = packageDirectory() + name + "/";
    makeDirectory(path);
    return path;
}

std::string SQLProtocol::FileUtils_CreateToDirectory(const std::string& name) {
    std::string path = packageDirectory() + name;
    makeDirectory(path);
    return path;
}

void SQLProtocol::FileUtils_RemoveOfDirectory(const std::string& name) {
    removeDirectory(packageDirectory() + name + "/");
}

std::string SQLProtocol::FileUtils_sqlite_Read() { return FileUtils_CreateOfDirectory() + "FolivraBook.db"; }

std::string SQLProtocol::FileUtils_sqlite_Write() { return FileUtils_CreateOfDirectory() + "FolivraOne.db"; }

std::string SQLProtocol::FileUtils_Book_Write(const std::string& bookID) {
    // makeDirectory creates one level only, so the package directory has to exist before the
    // book's own directory can be made inside it.
    FileUtils_CreateOfDirectory();
    return FileUtils_CreateOfDirectory(bookID) + bookID + ".db";
}

std::string SQLProtocol::FileUtils_sqlite_ReadPath() { return packageDirectory() + "FolivraBook.db"; }

std::string SQLProtocol::FileUtils_sqlite_WritePath() { return packageDirectory() + "FolivraOne.db"; }

std::string SQLProtocol::FileUtils_Book_WritePath(const std::string& bookID) {
    return packageDirectory() + bookID + "/" + bookID + ".db";
}

bool SQLProtocol::makeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    // A directory left from an earlier call counts as success, which lets the creating path
    // functions run repeatedly.
    return errno == EEXIST;
}

bool SQLProtocol::removeDirectory(const std::string& path) {
    auto* files = e2d::FileUtils::getInstance();
    if (!files->isDirectoryExist(path)) return false;
    return files->removeDirectory(path);
}

bool SQLProtocol::FileUtils_RemoveOfFile(const std::string& path) {
    auto* files = e2d::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    return files->removeFile(path);
}

void SQLProtocol::FileUtils_copyFile(const std::string& destination, const std::string& asset) {
    auto* files = e2d::FileUtils::getInstance();
    std::string source = files->fullPathForFilename(asset);
    // Opening for reading only tests whether the file is there; nothing is read from it.
    if (FILE* existing = std::fopen(destination.c_str(), "rb")) {
        std::fclose(existing);   // an existing destination is never overwritten
        return;
    }
    // A missing or empty asset is never copied: an empty database or package under the real
    // name would stay for good, as an existing file is never replaced.
    std::vector<unsigned char> data = source.empty() ? std::vector<unsigned char>{} : files->getDataFromFile(source);
    if (data.empty()) return;
    // Written beside the destination and renamed into place, so that a start cut off in the
    // middle never leaves a truncated database or package under the real name.
    FileWrite::whole(destination, data.data(), data.size());
}

void SQLProtocol::FileUtils_fileExist(const std::string& name) { FileUtils_fileExist(name, name); }

void SQLProtocol::FileUtils_fileExist(const std::string& asset, const std::string& name) {
    // Asking for the path also creates the package directory, which the copy needs in order to
    // write there.
    std::string destination = FileUtils_CreateOfDirectory() + name;
    if (e2d::FileUtils::getInstance()->isFileExist(destination)) return;
    FileUtils_copyFile(destination, asset);
}

void SQLProtocol::FileUtils_sqlData() {
    FileUtils_fileExist("FolivraOne.db");
    FileUtils_fileExist("typeface.zip");
    FileUtils_fileExist("FolivraBook.db");
}

std::string SQLProtocol::getCurrentTime() {
    std::tm t = localNow();
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. The hour has no leading
    // zero, so the length varies: 5 March 2024 at 09:07:02 gives 2024030590702, and at 14:07:02 it
    // gives 20240305140702.
    std::snprintf(text, sizeof text, "%d%02d%02d%d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

std::string SQLProtocol::getDayTime() {
    std::tm t = localNow();
    char text[64];
    std::snprintf(text, sizeof text, "%d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

// An empty source means the system clock; otherwise the first pair of brackets fetches the source
// and the second calls it.
std::time_t SQLProtocol::getClock() { return timeSource() ? timeSource()() : std::time(nullptr); }

void SQLProtocol::setTimeSource(TimeSource source) { timeSource() = std::move(source); }

// The old source is saved before it is replaced, and the time is read once and captured by value.
// A clock made while another is held reads that one's fixed time, so both stand at the same
// moment.
SQLProtocol::HeldClock::HeldClock() : previous_(timeSource()) {
    std::time_t now = previous_ ? previous_() : std::time(nullptr);
    timeSource() = [now] { return now; };
}

// Puts back the source found at construction, so nested clocks must end in reverse order; a source
// set in between is lost here.
SQLProtocol::HeldClock::~HeldClock() { timeSource() = std::move(previous_); }

void SQLProtocol::setCheckpointHook(std::function<void(const std::string&)> hook) {
    checkpointHook() = std::move(hook);
}

void SQLProtocol::checkpoint(const std::string& point) {
    // An empty std::function throws when called, so the test is what makes checkpoints do nothing
    // without a hook.
    if (checkpointHook()) checkpointHook()(point);
}
