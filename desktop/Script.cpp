/*
 * Turns the text of a script into a list of checked commands. parseScript() trims each line and
 * gives it to parseLine(), which picks the Kind from the first word and checks the arguments, with
 * parseKeyName() for keys. Errors travel as strings, "" meaning success; parseScript() puts the
 * line number before the first one and drops the commands gathered so far, so its result is either
 * the complete script or an error, not a part of the script.
 */
#include "Script.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace desktop {

namespace {
using Kind = ScriptCommand::Kind;

bool parseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // The whole word must be consumed, so "12px" fails, while "-5" and "1e3" pass. strtof also
    // accepts "inf" and "nan", which isfinite turns down.
    return end && *end == '\0' && std::isfinite(out);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string trim(const std::string& s) {
    // '\r' is among the trimmed characters because getline removes only the '\n' of a Windows line
    // end.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Checks the arguments of one command; answers "" or what is wrong.
std::string parseLine(const std::string& line, ScriptCommand& cmd) {
    std::vector<std::string> w = words(line);
    // The caller must pass a line with at least one word.
    const std::string& name = w[0];
    static const std::map<std::string, Kind> kinds = {
        {"tap", Kind::Tap},     {"down", Kind::Down},   {"move", Kind::Move},   {"up", Kind::Up},
        {"swipe", Kind::Swipe}, {"wheel", Kind::Wheel}, {"key", Kind::Key},     {"text", Kind::Text},
        {"drop", Kind::Drop},   {"wait", Kind::Wait},   {"until", Kind::Until}, {"shot", Kind::Shot},
        {"dump", Kind::Dump},   {"quit", Kind::Quit},
    };
    auto it = kinds.find(name);
    if (it == kinds.end()) return "unknown command '" + name + "'";
    cmd.kind = it->second;
    // Appends the words from index `from` on to cmd.numbers once their count lies within min and
    // max. The subtraction is unsigned, so w must hold at least `from` words; the cases that start
    // at 2 test the size first.
    auto numbers = [&](size_t from, size_t min, size_t max, const char* usage) -> std::string {
        size_t n = w.size() - from;
        if (n < min || n > max) return "bad arguments: usage: " + std::string(usage);
        for (size_t i = from; i < w.size(); ++i) {
            float v = 0;
            if (!parseNumber(w[i], v)) return "bad number '" + w[i] + "': usage: " + usage;
            cmd.numbers.push_back(v);
        }
        return "";
    };
    switch (cmd.kind) {
    case Kind::Tap: return numbers(1, 2, 2, "tap X Y");
    case Kind::Down: return numbers(1, 2, 2, "down X Y");
    case Kind::Move: return numbers(1, 2, 2, "move X Y");
    case Kind::Up: return numbers(1, 2, 2, "up X Y");
    case Kind::Swipe: {
        std::string e = numbers(1, 4, 5, "swipe X1 Y1 X2 Y2 [SECONDS]");
        // The seconds are optional, so the fifth number is looked at only when there is one.
        if (e.empty() && cmd.numbers.size() == 5 && cmd.numbers[4] < 0) return "negative seconds";
        return e;
    }
    case Kind::Wheel: return numbers(1, 4, 4, "wheel DX DY X Y");
    case Kind::Key: {
        const char* usage = "key NAME [REPEATS]";
        if (w.size() < 2 || w.size() > 3) return std::string("bad arguments: usage: ") + usage;
        if (!parseKeyName(w[1], cmd.key, cmd.modifiers)) return "unknown key '" + w[1] + "'";
        cmd.text = w[1];
        std::string e = numbers(2, 0, 1, usage);
        // Repeats are stored as a float, so a whole number is one that equals its floor: 0 and 3
        // pass, 2.5 and -1 do not.
        if (e.empty() && !cmd.numbers.empty() && (cmd.numbers[0] < 0 || cmd.numbers[0] != std::floor(cmd.numbers[0])))
            return "bad repeats: a whole number of 0 or more";
        return e;
    }
    case Kind::Text:
    case Kind::Drop: {
        // Cut from the line, not rebuilt from the words, so spaces inside a text or file name
        // survive; only the ends are trimmed. This relies on the line starting with the command
        // word.
        std::string rest = trim(line.substr(name.size()));
        if (rest.empty())
            return cmd.kind == Kind::Text ? "bad arguments: usage: text UTF8" : "bad arguments: usage: drop FILE";
        cmd.text = rest;
        return "";
    }
    case Kind::Wait: {
        std::string e = numbers(1, 1, 1, "wait SECONDS");
        if (e.empty() && cmd.numbers[0] < 0) return "negative seconds";
        return e;
    }
    case Kind::Until: {
        if (w.size() < 2 || w.size() > 3) return "bad arguments: usage: until NODE_NAME [SECONDS]";
        cmd.text = w[1];
        std::string e = numbers(2, 0, 1, "until NODE_NAME [SECONDS]");
        // When no time is given, numbers stays empty; no default is filled in here, so whoever
        // runs the command has to test for it.
        if (e.empty() && !cmd.numbers.empty() && cmd.numbers[0] < 0) return "negative seconds";
        return e;
    }
    case Kind::Shot:
    case Kind::Dump:
        // The file name is a single word here, so unlike that of "drop" it cannot contain spaces.
        if (w.size() != 2)
            return std::string("bad arguments: usage: ") +
                   (cmd.kind == Kind::Shot ? "shot FILE.png" : "dump FILE.json");
        cmd.text = w[1];
        return "";
    case Kind::Quit: return w.size() == 1 ? "" : "bad arguments: usage: quit";
    }
    return "";
}
}   // namespace

bool parseKeyName(const std::string& name, e2d::EventKeyboard::KeyCode& code, unsigned& modifiers) {
    using Key = e2d::EventKeyboard::KeyCode;
    static const std::map<std::string, Key> keys = {
        {"back", Key::KEY_BACK},       {"menu", Key::KEY_MENU},         {"enter", Key::KEY_ENTER},
        {"left", Key::KEY_LEFT_ARROW}, {"right", Key::KEY_RIGHT_ARROW}, {"up", Key::KEY_UP_ARROW},
        {"down", Key::KEY_DOWN_ARROW}, {"pageup", Key::KEY_PG_UP},      {"pagedown", Key::KEY_PG_DOWN},
        {"home", Key::KEY_HOME},       {"end", Key::KEY_END},           {"space", Key::KEY_SPACE},
        {"f11", Key::KEY_F11},         {"=", Key::KEY_EQUAL},           {"-", Key::KEY_MINUS},
    };
    modifiers = 0;
    std::string rest = name;
    // Passes repeat until one removes nothing, so the prefixes may come in either order:
    // "ctrl+shift+a" loses "ctrl+" in the first pass and "shift+" in the second, and the third
    // ends the loop with "a".
    for (bool again = true; again;) {
        again = false;
        // A prefix is removed only if something follows it. A bare "ctrl+" therefore stays whole,
        // matches no key and is refused below.
        for (auto [prefix, bit] :
             {std::pair{"shift+", e2d::EventKeyboard::kShift}, std::pair{"ctrl+", e2d::EventKeyboard::kCtrl}})
            if (rest.size() > std::strlen(prefix) && rest.rfind(prefix, 0) == 0) {
                modifiers |= bit;
                rest = rest.substr(std::strlen(prefix));
                again = true;
            }
    }
    auto it = keys.find(rest);
    // The table goes first, which is how "=" and "-" get their codes; another single character is
    // left to letter(), and a longer unknown name gives KEY_NONE. `code` is written even when the
    // answer is false.
    code = it != keys.end() ? it->second : rest.size() == 1 ? e2d::EventKeyboard::letter(rest[0]) : Key::KEY_NONE;
    return code != Key::KEY_NONE;
}

ScriptParse parseScript(const std::string& source) {
    ScriptParse result;
    std::istringstream in(source);
    std::string line;
    // Skipped lines are counted too, so the number in an error matches the line in the script
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string t = trim(line);
        // '#' starts a comment only at the beginning of a line; in "text #1" it is part of the
        // text.
        if (t.empty() || t[0] == '#') continue;
        ScriptCommand cmd;
        cmd.line = number;
        std::string error = parseLine(t, cmd);
        if (!error.empty()) {
            result.errorLine = number;
            result.error = "line " + std::to_string(number) + ": " + error;
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}   // namespace desktop
