// The window's event and frame loop: mouse = touch, Escape/Backspace = Back (6), F1/Menu =
// Menu (18), SDL text input to the text listeners while an edit box has it on (then
// Backspace and Return edit the text instead of going back), minimise/restore = background/
// foreground. Frames follow the director's animation interval on the real clock.
#pragma once

namespace e2d {
class Application;
}

namespace desktop {

int runWindowLoop(e2d::Application& app);   // returns 0 when the window closes or the app ends

}  // namespace desktop
