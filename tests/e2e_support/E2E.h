// Helpers for end-to-end tests that drive the folivra program headless: temporary data
// directories, the reference store server on a free loopback port, running a driver script,
// reading the scene dump and querying the databases the run left behind.
//
// A test folder that uses it is made by folivra_e2e_test (e2e_support.cmake), which links
// SQLite::SQLite3 and defines FOLIVRA_PROGRAM and FOLIVRA_STORE_PROGRAM (the paths of folivra
// and folivra-store).
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>
#include <sqlite3.h>

namespace e2e {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh directory below the system's temporary directory, removed when the object goes
// (kept when FOLIVRA_KEEP_E2E is set, for looking at screenshots and databases).
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("folivra_e2e_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        if (!std::getenv("FOLIVRA_KEEP_E2E")) {
            std::error_code ec;
            fs::remove_all(path_, ec);
        }
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline fs::path assetsDir() { return fs::path(FOLIVRA_BINARY_DIR) / "assets"; }
inline fs::path storeCatalog() { return FOLIVRA_CATALOG_DIR; }
// The working database of a data directory.
inline fs::path workingDb(const fs::path& data) { return data / "com.tavrelo.Folivra" / "FolivraOne.db"; }
inline fs::path packageDir(const fs::path& data) { return data / "com.tavrelo.Folivra"; }

// The reference store server, started on a free loopback port for the life of the object.
class StoreServer {
public:
    explicit StoreServer(const fs::path& catalog = storeCatalog()) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            std::freopen("/dev/null", "w", stderr);
            ::execl(FOLIVRA_STORE_PROGRAM, FOLIVRA_STORE_PROGRAM, "--catalog", catalog.c_str(), "--port", "0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        auto at = line.find("http://");
        if (at != std::string::npos) url_ = line.substr(at);
    }
    ~StoreServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    // "http://127.0.0.1:PORT/", or "" when the server did not start.
    const std::string& url() const { return url_; }

private:
    pid_t pid_ = -1;
    std::string url_;
};

struct Run {
    fs::path data;                    // --data
    std::string script;               // the driver script
    std::string size = "720x1280";    // --size
    std::string storeUrl;             // FOLIVRA_STORE_URL for the program, when set
    fs::path workDir;                 // where the script, shots and dumps go (default: data/..)
};

// Runs the program headless; returns its exit status (-1 when it did not exit normally).
// Its stderr goes to workDir/stderr.txt.
inline int runFolivra(const Run& run) {
    fs::path work = run.workDir.empty() ? run.data.parent_path() : run.workDir;
    fs::create_directories(work);
    std::ofstream(work / "script.txt") << run.script;
    std::string env = run.storeUrl.empty() ? "" : "FOLIVRA_STORE_URL='" + run.storeUrl + "' ";
    std::string cmd = "cd '" + work.string() + "' && " + env + "'" + std::string(FOLIVRA_PROGRAM) +
                      "' --headless --size " + run.size + " --data '" + run.data.string() + "' --assets '" +
                      assetsDir().string() + "' --script script.txt 2> stderr.txt";
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The scene dump of the driver's "dump" command.
class Dump {
public:
    explicit Dump(const fs::path& file) { doc_.Parse(slurp(file).c_str()); }
    bool ok() const { return doc_.IsObject() && doc_.HasMember("scene"); }
    const rapidjson::Value& root() const { return doc_; }

    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        if (ok() && doc_.HasMember("toasts") && doc_["toasts"].IsArray())
            for (auto& t : doc_["toasts"].GetArray()) if (t.IsString()) out.push_back(t.GetString());
        return out;
    }
    bool flag(const char* name) const {
        return ok() && doc_.HasMember(name) && doc_[name].IsBool() && doc_[name].GetBool();
    }

    // Every node (depth first) for which `match` is true.
    std::vector<const rapidjson::Value*> find(const std::function<bool(const rapidjson::Value&)>& match) const {
        std::vector<const rapidjson::Value*> out;
        if (ok()) walk(doc_["scene"], match, out);
        return out;
    }
    std::vector<const rapidjson::Value*> byName(const std::string& name) const {
        return find([&](const rapidjson::Value& n) { return str(n, "name") == name; });
    }
    std::vector<const rapidjson::Value*> byFrame(const std::string& frame) const {
        return find([&](const rapidjson::Value& n) { return str(n, "frame") == frame; });
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto* n : find([](const rapidjson::Value& v) { return v.HasMember("text"); }))
            out.push_back(str(*n, "text"));
        return out;
    }

    static std::string str(const rapidjson::Value& n, const char* key) {
        return n.HasMember(key) && n[key].IsString() ? n[key].GetString() : "";
    }
    // Centre of a node's screen box, for "tap X Y".
    static std::pair<float, float> centre(const rapidjson::Value& n) {
        const auto& b = n["box"];
        return {b[0].GetFloat() + b[2].GetFloat() / 2, b[1].GetFloat() + b[3].GetFloat() / 2};
    }

private:
    static void walk(const rapidjson::Value& n, const std::function<bool(const rapidjson::Value&)>& match,
                     std::vector<const rapidjson::Value*>& out) {
        if (!n.IsObject()) return;
        if (match(n)) out.push_back(&n);
        if (n.HasMember("children") && n["children"].IsArray())
            for (auto& c : n["children"].GetArray()) walk(c, match, out);
    }
    rapidjson::Document doc_;
};

using Row = std::map<std::string, std::string>;

// All rows of a query on a database file (NULL as ""); empty when the file or query fails.
inline std::vector<Row> query(const fs::path& db, const std::string& sql) {
    std::vector<Row> rows;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* t = sqlite3_column_text(st, i);
                r[sqlite3_column_name(st, i)] = t ? reinterpret_cast<const char*>(t) : "";
            }
            rows.push_back(r);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

inline bool exec(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    bool ok = sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

}  // namespace e2e
