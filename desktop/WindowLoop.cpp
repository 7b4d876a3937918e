#include "WindowLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine2d/Application.h"
#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/GLView.h"

namespace desktop {

using namespace e2d;
using KeyCode = EventKeyboard::KeyCode;

namespace {
// SDL reports mouse positions in the renderer's logical (design) space, y down.
Vec2 toWorld(int x, int y) {
    Size design = Director::getInstance()->getVisibleSize();
    return Vec2(float(x), design.height - float(y));
}

bool textInputOn() {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view && view->isTextInputActive();
}

void onKey(const SDL_KeyboardEvent& key) {
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    bool pressed = key.type == SDL_KEYDOWN;
    SDL_Keycode sym = key.keysym.sym;
    if (textInputOn() && (sym == SDLK_BACKSPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
        if (!pressed) return;
        if (sym == SDLK_BACKSPACE)
            input->handleTextBackspace();
        else if (!key.repeat)
            input->handleTextReturn();
        return;
    }
    if (key.repeat) return;
    KeyCode code = KeyCode::KEY_NONE;
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: code = KeyCode::KEY_BACK; break;
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION: code = KeyCode::KEY_MENU; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: code = KeyCode::KEY_ENTER; break;
    case SDLK_LEFT: code = KeyCode::KEY_LEFT_ARROW; break;
    case SDLK_RIGHT: code = KeyCode::KEY_RIGHT_ARROW; break;
    case SDLK_UP: code = KeyCode::KEY_UP_ARROW; break;
    case SDLK_DOWN: code = KeyCode::KEY_DOWN_ARROW; break;
    default: return;
    }
    input->handleKey(code, pressed);
}
}  // namespace

int runWindowLoop(Application& app) {
    Director* director = Director::getInstance();
    EventDispatcher* input = director->getEventDispatcher();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool mouseDown = false, minimised = false;
    while (!director->isEnding()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: director->end(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown = true;
                    input->handleTouchBegan(toWorld(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown) input->handleTouchMoved(toWorld(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    input->handleTouchEnded(toWorld(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: onKey(e.key); break;
            case SDL_TEXTINPUT: input->handleText(e.text.text); break;
            case SDL_TEXTEDITING: input->handleComposition(e.edit.text); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
                    minimised = true;
                    app.applicationDidEnterBackground();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised) {
                    minimised = false;
                    app.applicationWillEnterForeground();
                }
                break;
            default: break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / double(frequency);
        double interval = std::max(0.001, director->getAnimationInterval());
        if (dt < interval) {
            SDL_Delay(Uint32(std::max(1.0, (interval - dt) * 1000)));
            continue;
        }
        last = now;
        director->mainLoop(float(std::min(dt, 0.25)));   // a long stall is not replayed
        if (minimised) SDL_WaitEventTimeout(nullptr, 100);
    }
    return 0;
}

}  // namespace desktop
