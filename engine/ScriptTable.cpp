// One conversion dictionary as a trie of code points.
#include "engine/ScriptTable.h"

#include <algorithm>
#include <deque>

#include "engine2d/Utf8.h"

namespace {

constexpr char32_t kDirect = 0x10000;   // code points below this have a root table slot

// The key counts code points and the value is UTF-8, so the value is measured in characters: a
// two-character key accepts a six-byte value of two ideographs.
bool keeps(const std::u32string& key, const std::string& value) {
    return !key.empty() && !value.empty() && key.find(e2d::utf8::kReplacement) == std::u32string::npos &&
           e2d::utf8::length(value) == key.size();
}

}   // namespace

ScriptTable::ScriptTable(std::vector<std::pair<std::u32string, std::string>> entries) {
    std::erase_if(entries, [](const auto& e) { return !keeps(e.first, e.second); });
    // Sorting puts keys with a common prefix side by side, which the runs below need. Being
    // stable, it keeps equal keys in their given order, so the first one given survives the
    // removal of duplicates.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    entries.erase(
        std::unique(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        entries.end());

    // Breadth first: a node is the run of sorted keys that share its prefix; its children are
    // the runs that share one more character, and their edges are written together.
    struct Run {
        uint32_t node;
        size_t begin, end, depth;
    };
    std::deque<Run> queue{{0, 0, entries.size(), 0}};
    valueOf_.push_back(-1);
    root_.assign(kDirect, 0);
    while (!queue.empty()) {
        Run run = queue.front();
        queue.pop_front();
        // Nodes leave the queue in the order they were numbered, so this push lands at index
        // run.node. Keys A, AB and C give edges A to 1, C to 2 and B to 3, with firstEdge_ 0, 2,
        // 3, 3, 3.
        firstEdge_.push_back(uint32_t(edges_.size()));
        size_t i = run.begin;
        // The key that equals the prefix sorts first and occurs once; the keys after it are
        // longer, so reading the character at run.depth stays in range.
        if (i < run.end && entries[i].first.size() == run.depth) {
            valueOf_[run.node] = int32_t(values_.size());
            values_.push_back(std::move(entries[i].second));
            ++i;
        }
        while (i < run.end) {
            char32_t cp = entries[i].first[run.depth];
            size_t j = i;
            while (j < run.end && entries[j].first[run.depth] == cp) ++j;
            uint32_t node = uint32_t(valueOf_.size());
            valueOf_.push_back(-1);
            edges_.emplace_back(cp, node);
            if (run.node == 0 && cp < kDirect) root_[cp] = node;
            queue.push_back({node, i, j, run.depth + 1});
            i = j;
        }
    }
    // The closing entry lets child read firstEdge_[node + 1] for the last node too.
    firstEdge_.push_back(uint32_t(edges_.size()));
}

uint32_t ScriptTable::child(uint32_t node, char32_t cp) const {
    if (node == 0 && cp < kDirect) return root_[cp];
    auto begin = edges_.begin() + firstEdge_[node], end = edges_.begin() + firstEdge_[node + 1];
    auto it = std::lower_bound(begin, end, cp, [](const auto& edge, char32_t c) { return edge.first < c; });
    return it != end && it->first == cp ? it->second : 0;
}

// Walks on past shorter keys and remembers the last node with a value: with keys A and ABC, the
// text ABD returns 1. `value` is left untouched when the result is 0, and otherwise points into
// this table.
size_t ScriptTable::match(const char32_t* text, size_t n, const std::string*& value) const {
    size_t best = 0;
    uint32_t node = 0;
    for (size_t k = 0; k < n; ++k) {
        node = child(node, text[k]);
        if (node == 0) break;
        if (valueOf_[node] >= 0) {
            best = k + 1;
            value = &values_[size_t(valueOf_[node])];
        }
    }
    return best;
}
