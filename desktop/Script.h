// The headless driver's script: one command a line, parsed in full before anything runs.
//
//   tap X Y | down X Y | move X Y | up X Y | swipe X1 Y1 X2 Y2 [SECONDS]
//   key back | key menu | text UTF8 | wait SECONDS | until NODE_NAME [SECONDS]
//   shot FILE.png | dump FILE.json | quit
//
// Coordinates are design units with the origin at the bottom left. "until" waits (default 10 s)
// until a node of that name is in the running scene and no transition runs. Blank lines and lines
// starting with "#" are skipped. An unknown command or bad arguments is an error naming the
// line; the program then exits with status 2.
#pragma once
#include <string>
#include <vector>

namespace desktop {

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Swipe, Key, Text, Wait, Until, Shot, Dump, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    std::vector<float> numbers;   // coordinates, seconds
    std::string text;             // key name, text, node name, file
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;            // 0 = no error
    std::string error;            // "line 3: unknown command 'jump'"
    bool ok() const { return errorLine == 0; }
};

ScriptParse parseScript(const std::string& source);

}  // namespace desktop
