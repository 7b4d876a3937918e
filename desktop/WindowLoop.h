// The window's event and frame loop.
//   mouse             left button = touch, at the frame point under the pointer (the window
//                     may be scaled and letterboxed: GLView::windowToWorld)
//   wheel             whole notches at the pointer (EventDispatcher::handleWheel)
//   keys              Escape/Backspace = Back (6), F1/Menu = Menu (18), Enter, arrows, Space,
//                     Page Up/Down, Home/End, "-" and "=" (or "+"), letters; Shift and Ctrl
//                     go with them; a held key repeats as presses marked as repeats
//   F11               full screen on and off (the window's own key: the screens never see it)
//   text input        while an edit box has it on, typed and composed text go to the text
//                     listeners, Backspace and Return edit the text instead of going back,
//                     and keys that type a character are not keys
//   window            resizing, moving, maximising make the fit again; minimise/restore =
//                     background/foreground
//   dropped files     handed to openFiles (OpenFiles.h), the files of one drop together
// Frames follow the director's animation interval on the real clock.
#pragma once
#include "engine2d/EventKeyboard.h"

namespace e2d {
class Application;
}

namespace desktop {

int runWindowLoop(e2d::Application& app);   // returns 0 when the window closes or the app ends

// The keys the window keeps for itself (F11 toggles full screen on its first press); true
// when `code` is one of them. The headless driver sends its keys through here too.
bool takeWindowKey(e2d::EventKeyboard::KeyCode code, bool pressed, bool repeat);

}   // namespace desktop
