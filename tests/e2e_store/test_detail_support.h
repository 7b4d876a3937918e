// Shared steps of the detail and download end-to-end tests: a data directory that has been
// through one start, the reference server on a free port, driver runs with their dumps, and
// the shelf rows the runs leave behind.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e_support/E2E.h"

namespace detail_e2e {

namespace fs = std::filesystem;

// One store book of the catalogue, by its recommended-list position.
struct CatalogueBook {
    std::string slug, name, author;
};

// The recommended list of the catalogue the build wrote (slug, name, author in list order).
inline std::vector<CatalogueBook> recommended(const fs::path& catalog = e2e::storeCatalog()) {
    std::vector<CatalogueBook> out;
    rapidjson::Document d;
    d.Parse(e2e::slurp(catalog / "catalog.json").c_str());
    if (!d.IsObject() || !d.HasMember("recommend") || !d.HasMember("books")) return out;
    for (auto& slug : d["recommend"].GetArray()) {
        for (auto& b : d["books"].GetArray()) {
            if (b["slug"].GetString() != std::string(slug.GetString())) continue;
            out.push_back({b["slug"].GetString(), b["mingcheng"].GetString(), b["zuozhe"].GetString()});
        }
    }
    return out;
}

// A data directory after one start, and a server; every run of the test goes through it.
class StoreWorld {
public:
    explicit StoreWorld(const std::string& tag, std::string size = "720x1280") : dir_(tag), size_(std::move(size)) {
        run("wait 0.1\nquit\n");
    }

    // Runs a script headless against the server; the exit status.
    int run(const std::string& script) {
        e2e::Run r;
        r.data = dir_ / "data";
        r.workDir = dir_.path();
        r.script = script;
        r.size = size_;
        r.storeUrl = server_.url();
        return e2e::runFolivra(r);
    }
    std::string stderrText() const { return e2e::slurp(dir_ / "stderr.txt"); }
    e2e::Dump dump(const std::string& file) const { return e2e::Dump(dir_ / file); }

    fs::path db() const { return e2e::workingDb(dir_ / "data"); }
    fs::path package() const { return e2e::packageDir(dir_ / "data"); }
    const fs::path& work() const { return dir_.path(); }
    const std::string& url() const { return server_.url(); }
    bool serverUp() const { return !server_.url().empty(); }

    std::vector<e2e::Row> shelfRows(const std::string& storename) const {
        return e2e::query(db(), "SELECT * FROM susbook WHERE storename = '" + storename + "'");
    }
    std::vector<e2e::Row> records(const std::string& bookID) const {
        return e2e::query(db(), "SELECT * FROM susrecord WHERE bookID = '" + bookID + "'");
    }
    // A store row as the detail leaves it at the start of a download: storefinish 0, property 1.
    bool insertCutOffDownload(const std::string& bookID, const CatalogueBook& book, const std::string& link) const {
        return e2e::exec(db(), "INSERT INTO susbook (bookID, name, author, size, profile, category, storename, "
                               "storesprite, storelink, storetime, property, bookname, booksprite, booktime) VALUES ('" +
                                   bookID + "', '" + book.name + "', '" + book.author + "', '1KB', '', 'search', '" +
                                   book.name + "-" + book.author + "', '', '" + link + "', '" + bookID + "', 1, '" +
                                   bookID + ".zip', 'bookcover/x.png', '" + bookID + "')");
    }

private:
    e2e::TempDir dir_;
    std::string size_;
    e2e::StoreServer server_;
};

}  // namespace detail_e2e
