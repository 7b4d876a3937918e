// SQLProtocol: where the system's files live and the two time stamps the tables store.
// Everything lives below the package directory P = writable path + "com.tavrelo.Folivra/": the
// working and seed databases, the default typeface, one directory per book with its own
// database. Static functions without state; failures show only in their results (a creating
// function returns its path even when the directory could not be made).
// Glossary of names that mislead: FileUtils_fileExist copies an asset into P (it tests
// nothing); FileUtils_sqlData copies the three start files; CreateOf/CreateToDirectory answer
// the path with and without its last "/"; sqlite_Read is the seed database, sqlite_Write the
// working one.
#pragma once
#include <ctime>
#include <functional>
#include <string>

class SQLProtocol {
public:
    // ---- Directories and paths ------------------------------------------------------------
    static std::string FileUtils_CreateOfDirectory();                          // P, created if absent
    static std::string FileUtils_CreateOfDirectory(const std::string& name);   // P + name + "/"
    static std::string FileUtils_CreateToDirectory(const std::string& name);   // P + name, no slash
    static void FileUtils_RemoveOfDirectory(const std::string& name);          // P + name + "/" and all in it
    static std::string FileUtils_sqlite_Read();                                // P + "FolivraBook.db" (seed)
    static std::string FileUtils_sqlite_Write();                               // P + "FolivraOne.db" (working)
    static std::string FileUtils_Book_Write(const std::string& bookID);        // P + bookID + "/" + bookID + ".db"
    // The same three database paths, creating nothing: the storage calls use these, since the
    // package directory exists from the start and a book's directory from its installation.
    static std::string FileUtils_sqlite_ReadPath();
    static std::string FileUtils_sqlite_WritePath();
    static std::string FileUtils_Book_WritePath(const std::string& bookID);
    static bool makeDirectory(const std::string& path);            // one level, mode 0755; true if it exists
    static bool removeDirectory(const std::string& path);          // a directory tree; false when absent
    static bool FileUtils_RemoveOfFile(const std::string& path);   // one file; false when absent

    // ---- Asset copies (never overwrite; a missing or empty asset is not copied) -----------
    static void FileUtils_copyFile(const std::string& destination, const std::string& asset);
    static void FileUtils_fileExist(const std::string& name);                             // asset name -> P + name
    static void FileUtils_fileExist(const std::string& asset, const std::string& name);   // asset -> P + name
    static void FileUtils_sqlData();   // "FolivraOne.db", "typeface.zip", "FolivraBook.db"

    // ---- Clock (local time) ---------------------------------------------------------------
    static std::string getCurrentTime();   // "%d%02d%02d%d%02d%02d": 13 or 14 characters
    static std::string getDayTime();       // "%d%02d%02d"
    static std::time_t getClock();         // the same clock in seconds since 1970

    // Tests replace the clock with a fixed time; an empty function restores the system clock.
    using TimeSource = std::function<std::time_t()>;
    static void setTimeSource(TimeSource source);

    // While one lives, the clock stands at the moment it was made: work that stamps several
    // rows gives them all one time (the default books of a start share one stamp, so their
    // order on the shelf does not depend on where a second ticks over).
    class HeldClock {
    public:
        HeldClock();
        ~HeldClock();
        HeldClock(const HeldClock&) = delete;
        HeldClock& operator=(const HeldClock&) = delete;

    private:
        TimeSource previous_;
    };

    // Test hook: the install steps and the package import call checkpoint at their stages
    // ("shelf-row", "package-copy", "stored", "unpacked"); crash-safety tests stop the
    // process there. Does nothing unless a test set a hook.
    static void setCheckpointHook(std::function<void(const std::string&)> hook);
    static void checkpoint(const std::string& point);
};
