/*
 * Turns SDL events into touches, keys, text and window changes for the engine, and paces the
 * director's frames. Each pass of the loop empties the event queue first and only then decides
 * whether a frame is due, so input is delivered even in passes that draw nothing. Key events are
 * sorted by onKey among text editing, the window's own keys and the event dispatcher, in that
 * order. The mouse, minimised and drop states live across passes, because the events that open and
 * close them arrive separately.
 */
#include "WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "OpenFiles.h"
#include "engine2d/Application.h"
#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/GLView.h"

namespace desktop {

using namespace e2d;
using KeyCode = EventKeyboard::KeyCode;

namespace {
GLView* view() { return Director::getInstance()->getOpenGLView(); }

Vec2 toWorld(int x, int y) {
    GLView* v = view();
    return v ? v->windowToWorld(float(x), float(y)) : Vec2(float(x), float(y));
}

bool textInputOn() { return view() && view()->isTextInputActive(); }

KeyCode codeOf(SDL_Keycode sym) {
    // SDL's letter keysyms are the lower-case ASCII codes, so the cast keeps the letter; Shift
    // does not change them and travels in the modifiers.
    if (sym >= SDLK_a && sym <= SDLK_z) return EventKeyboard::letter(char(sym));
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::KEY_BACK;
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::KEY_MENU;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_PAGEUP: return KeyCode::KEY_PG_UP;
    case SDLK_PAGEDOWN: return KeyCode::KEY_PG_DOWN;
    case SDLK_HOME: return KeyCode::KEY_HOME;
    case SDLK_END: return KeyCode::KEY_END;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::KEY_MINUS;
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS: return KeyCode::KEY_EQUAL;
    case SDLK_F11: return KeyCode::KEY_F11;
    default: return KeyCode::KEY_NONE;
    }
}

// Keys that type a character: while an edit box has the text input they are its text.
bool typesText(KeyCode code) {
    // The range test counts on the letter codes from KEY_A to KEY_Z lying in one unbroken run.
    return (code >= KeyCode::KEY_A && code <= KeyCode::KEY_Z) || code == KeyCode::KEY_SPACE ||
           code == KeyCode::KEY_MINUS || code == KeyCode::KEY_EQUAL;
}

void onKey(const SDL_KeyboardEvent& key) {
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    bool pressed = key.type == SDL_KEYDOWN;
    SDL_Keycode sym = key.keysym.sym;
    // Tested before codeOf, which would turn Backspace into KEY_BACK and leave the screen.
    // Releases are swallowed as well, so the dispatcher sees no release without its press. A held
    // Backspace goes on deleting, while a held Return counts once. Escape is not caught here and
    // still means Back.
    if (textInputOn() && (sym == SDLK_BACKSPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
        if (!pressed) return;
        if (sym == SDLK_BACKSPACE) input->handleTextBackspace();
        else if (!key.repeat) input->handleTextReturn();
        return;
    }
    KeyCode code = codeOf(sym);
    if (code == KeyCode::KEY_NONE) return;
    unsigned modifiers = 0;
    if (key.keysym.mod & KMOD_SHIFT) modifiers |= EventKeyboard::kShift;
    if (key.keysym.mod & KMOD_CTRL) modifiers |= EventKeyboard::kCtrl;
    // The character itself arrives through SDL_TEXTINPUT, so passing the key on as well would make
    // it act twice. Ctrl combinations type nothing and go on as keys.
    if (textInputOn() && typesText(code) && !(modifiers & EventKeyboard::kCtrl)) return;
    if (takeWindowKey(code, pressed, key.repeat != 0)) return;
    input->handleKey(code, pressed, modifiers, key.repeat != 0);
}

// The files of one drop (between SDL_DROPBEGIN and SDL_DROPCOMPLETE) go together; a file
// that comes without a begin goes alone.
class Drop {
public:
    void begin() { open_ = true; }
    void file(const char* path) {
        if (!path) return;
        if (open_) {
            files_.emplace_back(path);
        } else {
            openFiles({path});
        }
    }
    // The list is emptied and the drop closed before openFiles runs, so the next drop starts from
    // nothing.
    void complete() {
        open_ = false;
        openFiles(std::exchange(files_, {}));
    }

private:
    bool open_ = false;
    std::vector<std::string> files_;
};

void onWheel(const SDL_MouseWheelEvent& wheel) {
    // Whole notches only: a touchpad's small steps add up in SDL until they make one.
    float dx = float(wheel.x), dy = float(wheel.y);
    // A flipped wheel reports both axes with the opposite sign; negating them gives one direction
    // for all devices.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dx = -dx, dy = -dy;
    Director::getInstance()->getEventDispatcher()->handleWheel(toWorld(wheel.mouseX, wheel.mouseY), dx, dy);
}
}   // namespace

bool takeWindowKey(KeyCode code, bool pressed, bool repeat) {
    if (code != KeyCode::KEY_F11) return false;
    // Only the first press toggles, so holding F11 does not flip the window back and forth;
    // repeats and the release still return true to keep them from the screens.
    if (pressed && !repeat)
        if (GLView* v = view()) v->setFullscreen(!v->isFullscreen());
    return true;
}

int runWindowLoop(Application& app) {
    Director* director = Director::getInstance();
    EventDispatcher* input = director->getEventDispatcher();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool mouseDown = false, minimised = false;
    Drop drop;
    while (!director->isEnding()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            // Does not leave the loop at once: the events still queued are handled, and a frame
            // may run, before isEnding is read again.
            case SDL_QUIT: director->end(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown = true;
                    input->handleTouchBegan(toWorld(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves without the button held are dropped, so the engine gets no hover events.
                if (mouseDown) input->handleTouchMoved(toWorld(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so each touch end has its
                // beginning.
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    input->handleTouchEnded(toWorld(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEWHEEL: onWheel(e.wheel); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: onKey(e.key); break;
            case SDL_TEXTINPUT: input->handleText(e.text.text); break;
            case SDL_TEXTEDITING: input->handleComposition(e.edit.text); break;
            case SDL_DROPBEGIN: drop.begin(); break;
            case SDL_DROPFILE:
                drop.file(e.drop.file);
                // SDL hands the string over to the receiver, so it is freed here, after Drop has
                // finished with it.
                SDL_free(e.drop.file);
                break;
            case SDL_DROPTEXT: SDL_free(e.drop.file); break;
            case SDL_DROPCOMPLETE: drop.complete(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (view()) view()->windowChanged();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised) {
                        minimised = true;
                        app.applicationDidEnterBackground();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (view()) view()->windowChanged();
                    // A restore also follows a maximised window, so the flag lets the foreground
                    // call through only after a background call.
                    if (minimised) {
                        minimised = false;
                        app.applicationWillEnterForeground();
                    }
                    break;
                default: break;
                }
                break;
            default: break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / double(frequency);
        // The floor of one millisecond keeps a zero interval from running frames without pause.
        double interval = std::max(0.001, director->getAnimationInterval());
        if (dt < interval) {
            // With an interval of 0.0167 s and 0.010 s gone, this sleeps 6 ms. `last` stays as it
            // was, so the next pass measures from the same frame and meanwhile picks up new input.
            SDL_Delay(Uint32(std::max(1.0, (interval - dt) * 1000)));
            continue;
        }
        last = now;
        // After a stall of 3 s the engine advances by 0.25 s only.
        director->mainLoop(float(std::min(dt, 0.25)));   // a long stall is not replayed
        // With a null pointer the event stays in the queue for the next poll. A minimised window
        // thus idles at up to 100 ms a frame but wakes as soon as something arrives.
        if (minimised) SDL_WaitEventTimeout(nullptr, 100);
    }
    return 0;
}

}   // namespace desktop
