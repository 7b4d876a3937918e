// Shared pieces of the typeface end-to-end tests.
#include "TypefaceRun.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>

namespace tf {

namespace fs = std::filesystem;

namespace {

// The trailing slash is part of the replaced prefix, so a `url` given to Data must end in a slash
// too.
const std::string kShippedStore = "http://127.0.0.1:8770/";

// Visits a parent before its children, and children in array order; shownRows relies on this to
// take the first non-empty text as the row's name. Values that are not objects are skipped.
void walk(const rapidjson::Value& n, const std::function<void(const rapidjson::Value&)>& visit) {
    if (!n.IsObject()) return;
    visit(n);
    if (n.HasMember("children") && n["children"].IsArray())
        for (auto& c : n["children"].GetArray()) walk(c, visit);
}

std::array<float, 4> boxOf(const rapidjson::Value& n) {
    const auto& b = n["box"];
    return {b[0].GetFloat(), b[1].GetFloat(), b[2].GetFloat(), b[3].GetFloat()};
}

// The tests read these as installed (002), in use (003), not downloaded (006) and downloading
// (007).
bool isStateFrame(const std::string& f) {
    return f == "type_002.png" || f == "type_003.png" || f == "type_006.png" || f == "type_007.png";
}

std::string cmd(const char* verb, std::pair<float, float> at) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %.1f %.1f\n", verb, at.first, at.second);
    return line;
}

}   // namespace

std::vector<ShownRow> shownRows(const support::Dump& dump) {
    std::vector<ShownRow> rows;
    for (const rapidjson::Value* layer : dump.byName("TypeFacePop@LayerColor")) {
        ShownRow row;
        auto box = boxOf(*layer);
        row.x = box[0], row.y = box[1], row.w = box[2], row.h = box[3];
        if (layer->HasMember("children"))
            for (auto& part : (*layer)["children"].GetArray()) {
                // The sprite is a direct child of the row layer too; counting it would break the
                // layout test, which expects exactly four boxes in `parts`.
                if (support::Dump::str(part, "name") == "TypeFacePop@Sprite") continue;
                row.parts.push_back(boxOf(part));
                walk(part, [&](const rapidjson::Value& n) {
                    if (n.HasMember("text") && row.name.empty()) row.name = support::Dump::str(n, "text");
                    if (isStateFrame(support::Dump::str(n, "frame"))) row.state = support::Dump::str(n, "frame");
                });
            }
        rows.push_back(row);
    }
    // y grows upwards, so the largest y is the top row: y values 300, 500, 400 come out as 500,
    // 400, 300.
    std::sort(rows.begin(), rows.end(), [](const ShownRow& a, const ShownRow& b) { return a.y > b.y; });
    return rows;
}

// The result points into `rows`, so that vector must outlive it. With duplicate names the first
// one wins.
const ShownRow* rowNamed(const std::vector<ShownRow>& rows, const std::string& name) {
    for (const ShownRow& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}

// The short run comes first because the UPDATE needs the working database left by a first start.
// Links without the shipped prefix stay as they are.
Data::Data(const std::string& tag, const std::string& url, const std::string& size_) : dir(tag), size(size_) {
    run("wait 0.2\n");
    if (!url.empty())
        sql("UPDATE sustypeface SET typelink = replace(typelink, '" + kShippedStore + "', '" + url + "')");
}

// `script` must end with a newline, since "quit" is appended directly: "wait 4" would become "wait
// 4quit".
int Data::run(const std::string& script) const {
    return support::runProgram(
               {.data = data(), .script = script + "quit\n", .size = size, .storeUrl = storeUrl, .workDir = dir.path()})
        .status;
}

std::string Data::flags(int ID) const {
    auto rows = support::query(
        db(), "SELECT downfinish, typefinish, typemodel FROM sustypeface WHERE ID = " + std::to_string(ID));
    if (rows.empty()) return "";
    return rows[0]["downfinish"] + "/" + rows[0]["typefinish"] + "/" + rows[0]["typemodel"];
}

namespace {
// The file name carries the frame size, a hash of the program's path and the write times of
// program and database, so a rebuilt program looks for a new file and ignores the old route. A
// time that cannot be read counts as "0".
fs::path routeCache(const std::string& size) {
    auto stamp = [](const fs::path& p) {
        std::error_code ec;
        auto t = fs::last_write_time(p, ec);
        return ec ? std::string("0") : std::to_string(t.time_since_epoch().count());
    };
    const std::string program = FOLIVRA_PROGRAM;   // several build trees may share the directory
    return fs::temp_directory_path() /
           ("folivra_tf_route_" + size + "_" + std::to_string(std::hash<std::string>{}(program)) + "_" +
            stamp(program) + "_" + stamp(support::assetsDir() / "FolivraOne.db") + ".txt");
}
}   // namespace

const Route& routeFor(const std::string& size) {
    static std::map<std::string, Route> routes;
    auto found = routes.find(size);
    if (found != routes.end()) return found->second;
    // The entry exists before the search starts, so a failure stays in the map with its `why` and
    // later calls in this process return it without new runs. References stay valid because
    // std::map does not move its elements.
    Route& route = routes[size];
    const fs::path cache = routeCache(size);
    if (fs::exists(cache)) {
        route.script = support::readFile(cache);
        if (route.ok()) return route;
    }

    Data d("route", "", size);
    int w = 0, h = 0;
    std::sscanf(size.c_str(), "%dx%d", &w, &h);
    // Each step starts the program anew, so it has to replay the whole script gathered so far
    // before dumping the screen it ends on.
    auto step = [&](const std::string& script, const char* dumpName) {
        d.run(script + "dump " + dumpName + "\n");
        return support::Dump(d.file(dumpName));
    };

    std::string script = "wait 0.3\n";
    support::Dump shelf = step(script, "shelf.json");
    auto books = shelf.byName("BookPop@LayerColor");
    if (books.empty()) {
        route.why = "no book on the shelf (BookPop@LayerColor)";
        return route;
    }
    script += cmd("tap", support::Dump::centre(*books.front())) + "wait 0.3\n";
    script += cmd("tap", {w / 2.0f, h / 2.0f}) + "wait 0.3\n";
    support::Dump menu = step(script, "menu.json");
    auto item = menu.byName("ThemePop@Read");
    if (item.empty()) {
        route.why = "no reading-settings item (ThemePop@Read)";
        return route;
    }
    script += cmd("tap", support::Dump::centre(*item.front())) + "wait 0.3\n";
    support::Dump panel = step(script, "panel.json");
    auto button = panel.byFrame("read_012.png");
    if (button.empty()) {
        route.why = "no typeface button (read_012.png)";
        return route;
    }
    script += cmd("tap", support::Dump::centre(*button.front())) + "until TypeFacePop@LayerColor 3\n";
    route.script = script;
    // Only a complete route is written; after a failure the next process searches again.
    std::ofstream(cache) << script;
    return route;
}

}   // namespace tf
