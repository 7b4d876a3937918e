// The layers of the tree hold: the include graph between the top-level folders, read from the
// #include lines of every source file, has no cycle; the screen folders include none of each
// other (they open each other's screens through ui/ScreenTable); engine2d includes no folder
// of the application.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// Turns the quoted #include lines of the source tree into a graph of its top-level folders and
// checks the layering on that graph. includeGraph gives every folder a key, even one that includes
// nothing, and findCycle relies on this when it looks up each neighbour with at(). The finder is
// first tried on small graphs written by hand, then on the real tree, where a few known folders
// and one known edge guard against passing on an empty graph.
bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".in";
}

// Folder -> the other top-level folders its files include ("X/..." where X is one of them).
Graph includeGraph(const fs::path& root) {
    // The folder names are collected before any file is read, because a target counts as an edge
    // only if it is one of them. Build directories are left out, so generated files add no edges.
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && !name.starts_with(".") && !name.starts_with("build")) folders.insert(name);
    }
    Graph graph;
    for (const std::string& folder : folders) {
        // Creates the entry even if no edge follows; without it at() would throw for a folder that
        // includes no other.
        graph[folder];
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                // The directive has to start the line in exactly this form, so indented and
                // angle-bracket includes are not counted. In `#include "ui/ScreenTable.h"` the
                // prefix is 10 characters and the slash is at 12, which gives the target "ui".
                const std::string prefix = "#include \"";
                if (!line.starts_with(prefix)) continue;
                const size_t slash = line.find('/', prefix.size());
                if (slash == std::string::npos) continue;
                const std::string target = line.substr(prefix.size(), slash - prefix.size());
                // An include of the own folder is dropped, or nearly every folder would be a cycle
                // of one. The set keeps one edge however many files repeat it.
                if (target != folder && folders.count(target)) graph[folder].insert(target);
            }
        }
    }
    return graph;
}

// The first cycle found, as the folders along it with the first repeated at the end; empty
// when there is none.
std::vector<std::string> findCycle(const Graph& graph) {
    // A folder not yet in the map reads as 0, not visited.
    std::map<std::string, int> state;   // 1 on the path, 2 done
    std::vector<std::string> path, cycle;
    // A std::function, because the lambda has to call itself by name.
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        for (const std::string& next : graph.at(node)) {
            // A neighbour still on the path closes a circle. With a -> b -> c -> d -> b the path
            // is a, b, c, d, and the cycle copied from b onwards is b, c, d, b.
            if (state[next] == 1) {
                cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                cycle.push_back(next);
                return true;
            }
            if (state[next] == 0 && visit(next)) return true;
        }
        path.pop_back();
        // Done folders are not entered again. In the diamond, d is reached a second time through c
        // but is no longer on the path, so it is not taken for a cycle.
        state[node] = 2;
        return false;
    };
    // Tries every folder as a start, since parts of the graph may not be connected.
    for (const auto& [node, edges] : graph)
        if (state[node] == 0 && visit(node)) break;
    return cycle;
}

std::string joined(const std::vector<std::string>& names, const char* separator) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : separator) + name;
    return text;
}

TEST(IncludeGraph, FindsACycleAndOnlyACycle) {
    struct Case {
        const char* what;
        Graph graph;
        bool cycle;
    };
    const Case cases[] = {
        {"a chain", {{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}, false},
        {"a diamond", {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}}, false},
        {"two folders in a circle", {{"a", {"b"}}, {"b", {"a"}}}, true},
        {"a circle behind a chain", {{"a", {"b"}}, {"b", {"c"}}, {"c", {"d"}}, {"d", {"b"}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!findCycle(c.graph).empty(), c.cycle);
    }
    // The folder a leads into the circle but is not part of it, so the report starts at b.
    EXPECT_EQ(joined(findCycle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"b"}}}), " -> "), "b -> c -> b");
}

TEST(IncludeGraph, TheFoldersIncludeEachOtherWithoutACycle) {
    const Graph graph = includeGraph(FOLIVRA_SOURCE_DIR);
    // Fatal, since at() below would throw, and a wrong root would give a graph without cycles.
    ASSERT_TRUE(graph.count("storage") && graph.count("reader")) << "the source tree was not found";
    // An edge known to exist: if no line were recognised, the graph would have no edges and the
    // cycle check would pass for nothing.
    EXPECT_TRUE(graph.at("ui").count("engine2d")) << "the #include lines were not read";
    const std::vector<std::string> cycle = findCycle(graph);
    EXPECT_TRUE(cycle.empty()) << "the folders include each other in a circle: " << joined(cycle, " -> ");
}

TEST(IncludeGraph, NoScreenFolderIncludesAnotherAndTheEngineLayerIncludesNoApplicationFolder) {
    const Graph graph = includeGraph(FOLIVRA_SOURCE_DIR);
    const std::set<std::string> screens = {"reader", "shelf", "store"};
    // A folder is also compared with itself, which holds because includeGraph stores no edge from
    // a folder to itself.
    for (const std::string& folder : screens)
        for (const std::string& other : screens)
            EXPECT_FALSE(graph.at(folder).count(other))
                << folder << "/ includes " << other << "/: open its screens through ui/ScreenTable";
    EXPECT_TRUE(graph.at("engine2d").empty())
        << "engine2d/ includes " << joined({graph.at("engine2d").begin(), graph.at("engine2d").end()}, ", ");
}

}   // namespace
