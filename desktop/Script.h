// The headless driver's script: one command a line, parsed in full before anything runs.
//
//   tap X Y | down X Y | move X Y | up X Y | swipe X1 Y1 X2 Y2 [SECONDS] | wheel DX DY X Y
//   key NAME [REPEATS] | text UTF8 | wait SECONDS | until NODE_NAME [SECONDS]
//   drop FILE | shot FILE.png | dump FILE.json | quit
//
// Coordinates are design units with the origin at the bottom left. "key" presses and releases
// a key: NAME is back, menu, enter, left, right, up, down, pageup, pagedown, home, end, space,
// f11, "=", "-" or a letter, after any of the prefixes "shift+" and "ctrl+" (ctrl+=, shift+space);
// REPEATS more presses follow while it is held, one a frame, as a keyboard's repeat sends them.
// "wheel" turns the mouse wheel DX, DY notches at (X, Y); DY > 0 is away from the user. "drop"
// drops the file FILE (the rest of the line) on the window. "until" waits (default 10 s)
// until a node of that name is in the running scene and no transition runs. Blank lines and lines
// starting with "#" are skipped. An unknown command or bad arguments is an error naming the
// line; the program then exits with status 2.
#pragma once
#include <string>
#include <vector>

#include "engine2d/EventKeyboard.h"

namespace desktop {

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Swipe, Wheel, Key, Text, Drop, Wait, Until, Shot, Dump, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    std::vector<float> numbers;   // coordinates, seconds, notches, key repeats
    std::string text;             // key name, text, node name, file, dropped file
    e2d::EventKeyboard::KeyCode key = e2d::EventKeyboard::KeyCode::KEY_NONE;
    unsigned modifiers = 0;   // e2d::EventKeyboard::Modifier bits
};

// A key NAME of the script ("ctrl+d") as a code and modifiers; false when it names no key.
bool parseKeyName(const std::string& name, e2d::EventKeyboard::KeyCode& code, unsigned& modifiers);

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;   // 0 = no error
    std::string error;   // "line 3: unknown command 'jump'"
    bool ok() const { return errorLine == 0; }
};

ScriptParse parseScript(const std::string& source);

}   // namespace desktop
