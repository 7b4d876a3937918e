// ScriptTable: one dictionary of a character conversion (OpenCC's phrases or characters of one
// direction) held for fast lookup: the longest key at a place in a text, found in a trie whose
// nodes keep their children side by side in one array. The first level is a direct table over
// the Basic Multilingual Plane, since every character of a text starts a lookup there.
//
// Only entries whose value has as many characters as their key are kept, so a conversion by
// these tables never changes the number of characters of a text.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ScriptTable {
public:
    // Builds the table of `entries` (key, value); empty keys or values, keys holding U+FFFD and
    // values of another length than their key are left out.
    explicit ScriptTable(std::vector<std::pair<std::u32string, std::string>> entries);

    // The length in characters of the longest key at the start of text[0 .. n), 0 when none;
    // `value` names its value.
    size_t match(const char32_t* text, size_t n, const std::string*& value) const;

    size_t size() const { return values_.size(); }   // entries kept

private:
    uint32_t child(uint32_t node, char32_t cp) const;   // 0 when there is none (the root is 0)

    std::vector<uint32_t> root_;                         // BMP code point -> child of the root
    std::vector<uint32_t> firstEdge_;                    // node -> its first edge; one past the end
    std::vector<std::pair<char32_t, uint32_t>> edges_;   // sorted by code point within a node
    std::vector<int32_t> valueOf_;                       // node -> index into values_, -1 none
    std::vector<std::string> values_;
};
