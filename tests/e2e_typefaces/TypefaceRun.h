// Shared pieces of the typeface end-to-end tests: a data directory after its first start with
// the typeface addresses pointing at a given server, the way from the shelf to the typeface
// screen (found once from the dumps of the screens on the way), and reading the table's rows
// out of a dump.
#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "tests/support/E2E.h"
#include "tests/support/Loopback.h"

namespace tf {

// One row of the typeface table as the dump shows it.
struct ShownRow {
    std::string name;
    std::string state;                         // the state picture's frame, "" when there is none
    float x = 0, y = 0, w = 0, h = 0;          // the row layer's box
    std::vector<std::array<float, 4>> parts;   // boxes of the icon, name, size and status layers
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

// The rows on screen, top first.
std::vector<ShownRow> shownRows(const support::Dump& dump);
const ShownRow* rowNamed(const std::vector<ShownRow>& rows, const std::string& name);

// Taps from a fresh start to the typeface screen at one frame size: a book on the shelf, the
// middle of the page (the reading menu), the reading-settings item, the typeface button; ends
// once the table is there. Empty with `why` set when a screen on the way is missing. Found
// from the dumps of a few runs and kept in a file beside the temporary directory for as long as
// the program and its assets stay the same (each test runs in a process of its own).
struct Route {
    std::string script;
    std::string why;
    bool ok() const { return !script.empty(); }
};
const Route& routeFor(const std::string& size);

// A data directory after a first start, with every shipped typeface address rewritten from the
// build's store address to `url` (left as shipped when `url` is empty).
struct Data {
    support::TempDir dir;
    std::string size;
    explicit Data(const std::string& tag, const std::string& url, const std::string& size = "720x1280");
    std::string storeUrl;   // FOLIVRA_STORE_URL of the runs, when set
    std::filesystem::path data() const { return dir / "data"; }
    std::filesystem::path db() const { return support::workingDb(data()); }
    std::filesystem::path typefaceDir() const { return support::packageDir(data()) / "typeface"; }
    // Runs `script` (a trailing "quit" is added); returns the exit status.
    int run(const std::string& script) const;
    std::filesystem::path file(const std::string& name) const { return dir / name; }
    // The flags of one typeface row as "downfinish/typefinish/typemodel", "" when absent.
    std::string flags(int ID) const;
    bool sql(const std::string& statement) const { return support::exec(db(), statement); }
};

// A loopback port that accepts connections and never answers (a download that hangs), and one
// on which nothing listens.
using SilentServer = support::LoopbackListener;
using support::closedPortUrl;

}   // namespace tf
