// The traditional / simplified display conversion on OpenCC's data.
#include "engine/ChineseScript.h"

#include <memory>

// OpenCC's headers use std::iterator, which C++17 deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/DictGroup.hpp>
#include <opencc/Lexicon.hpp>
#pragma GCC diagnostic pop

#include "engine/ScriptTable.h"
#include "engine2d/Utf8.h"

#ifndef FOLIVRA_OPENCC_DATA
#define FOLIVRA_OPENCC_DATA "/usr/share/opencc/"
#endif

namespace {

// One direction: the conversions of its chain in order, each its dictionaries in the order in
// which they are asked (phrases before characters). Empty when the data could not be read.
using Direction = std::vector<std::vector<ScriptTable>>;

ScriptTable tableOf(const opencc::DictPtr& dict) {
    std::vector<std::pair<std::u32string, std::string>> entries;
    opencc::LexiconPtr lexicon = dict->GetLexicon();
    entries.reserve(lexicon->Length());
    for (const auto& entry : *lexicon) entries.emplace_back(e2d::utf8::decode(entry->Key()), entry->GetDefault());
    return ScriptTable(std::move(entries));
}

Direction load(const char* config) {
    Direction direction;
    try {
        opencc::Config reader;
        opencc::ConverterPtr converter = reader.NewFromFile(std::string(FOLIVRA_OPENCC_DATA) + config);
        for (const opencc::ConversionPtr& conversion : converter->GetConversionChain()->GetConversions()) {
            std::vector<ScriptTable> tables;
            opencc::DictPtr dict = conversion->GetDict();
            if (auto group = std::dynamic_pointer_cast<opencc::DictGroup>(dict)) {
                for (const opencc::DictPtr& member : group->GetDicts()) tables.push_back(tableOf(member));
            } else {
                tables.push_back(tableOf(dict));
            }
            direction.push_back(std::move(tables));
        }
    } catch (...) {   // missing or damaged data: no conversion in this direction
        direction.clear();
    }
    return direction;
}

const Direction& directionTo(Script script) {
    static const Direction none;
    if (script == Script::Simplified) {
        static const Direction toSimplified = load("t2s.json");
        return toSimplified;
    }
    if (script == Script::Traditional) {
        static const Direction toTraditional = load("s2t.json");
        return toTraditional;
    }
    return none;
}

// One conversion of the chain over `text`: at each place the longest key of the first
// dictionary that has one there; a character no dictionary holds, and any byte that is no
// character, is copied.
std::string convertWith(const std::vector<ScriptTable>& tables, const std::string& text) {
    std::u32string characters;
    std::vector<uint32_t> offsets;   // byte offset of each character in text
    characters.reserve(text.size());
    offsets.reserve(text.size() + 1);
    for (size_t at = 0; at < text.size();) {
        e2d::utf8::Step s = e2d::utf8::step(text, at);
        characters.push_back(s.cp);
        offsets.push_back(uint32_t(at));
        at += s.length;
    }
    offsets.push_back(uint32_t(text.size()));

    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < characters.size();) {
        size_t taken = 0;
        const std::string* value = nullptr;
        for (const ScriptTable& table : tables)
            if ((taken = table.match(characters.data() + i, characters.size() - i, value)) > 0) break;
        if (taken > 0) {
            out += *value;
        } else {
            taken = 1;
            out.append(text, offsets[i], offsets[i + 1] - offsets[i]);
        }
        i += taken;
    }
    return out;
}

}   // namespace

Script ChineseScript::fromSetting(int value) {
    switch (value) {
    case 1: return Script::Simplified;
    case 2: return Script::Traditional;
    default: return Script::Original;
    }
}

std::string ChineseScript::convert(const std::string& text, Script script) {
    std::string out = text;
    for (const std::vector<ScriptTable>& conversion : directionTo(script)) out = convertWith(conversion, out);
    return out;
}

void ChineseScript::convert(std::vector<std::string>& paragraphs, Script script) {
    if (directionTo(script).empty()) return;
    for (std::string& paragraph : paragraphs) paragraph = convert(paragraph, script);
}

bool ChineseScript::available(Script script) { return script == Script::Original || !directionTo(script).empty(); }
