// ReaderKeys: the reading page's desktop keys.
//   Forward      Right, Page Down, Space, J            (one page a press and a repeat)
//   Backward     Left, Page Up, Shift+Space, K
//   Menu         Enter, M                              (opens the reading menu, closes it)
//   FontLarger   Ctrl+= (or Ctrl++)                    (the font panel's A+)
//   FontSmaller  Ctrl+-                                (the font panel's A-)
//   Night        Ctrl+D                                (day and night)
// Escape (Back) and F1 (Menu) keep their own meaning; with Ctrl held only the Ctrl keys count.
#pragma once
#include "engine2d/EventKeyboard.h"

enum class ReaderKey { None, Forward, Backward, Menu, FontLarger, FontSmaller, Night };

class ReaderKeys {
public:
    static ReaderKey of(e2d::EventKeyboard::KeyCode code, unsigned modifiers);
};
