// The window loop's input mapping, on SDL's dummy video driver: mouse = touch in world
// coordinates, Escape/Backspace = Back (6), F1 = Menu (18), and while text input is on, typed
// text and Backspace go to the text listeners instead.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/WindowLoop.h"
#include "engine2d/Application.h"
#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/GLView.h"
#include "engine2d/Scene.h"

using namespace e2d;

namespace {
class QuietApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log += "background "; }
    void applicationWillEnterForeground() override { log += "foreground "; }
    std::string log;
};

void push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}
}  // namespace

TEST(WindowLoop, MapsMouseKeysAndTextInput) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Director* director = Director::getInstance();
    director->purgeScenes();
    GLView* view = GLView::createWithRect("test", Rect(0, 0, 200, 300), 1.0f);
    if (!view) GTEST_SKIP() << "no SDL video driver";
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    std::vector<std::string> log;
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        log.push_back("began " + std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
        return true;
    };
    touch->onTouchMoved = [&](Touch* t, Event*) { log.push_back("moved " + std::to_string(int(t->getDelta().x))); };
    touch->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("ended");
        view->startTextInput(Rect(0, 0, 100, 20));   // an edit box takes the focus
    };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { log.push_back("key " + std::to_string(int(code))); };
    auto* text = EventListenerTextInput::create();
    text->onText = [&](const std::string& s) { log.push_back("text " + s); };
    text->onBackspace = [&] { log.push_back("backspace"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(text, scene);
    director->runWithScene(scene);

    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(key(SDL_KEYUP, SDLK_ESCAPE));
    push(key(SDL_KEYUP, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_F1));
    push(mouse(SDL_MOUSEBUTTONDOWN, 20, 30));
    push(mouse(SDL_MOUSEMOTION, 60, 30));
    push(mouse(SDL_MOUSEBUTTONUP, 60, 30));
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "书");
    push(typed);
    push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_ESCAPE));   // Escape still goes back while typing
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    QuietApp app;
    EXPECT_EQ(desktop::runWindowLoop(app), 0);
    std::vector<std::string> expected = {"key 6", "key 6", "key 18", "began 20,270", "moved 40", "ended",
                                         "text 书", "backspace", "key 6"};
    EXPECT_EQ(log, expected);

    view->stopTextInput();
    director->purgeScenes();
    director->setOpenGLView(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(WindowLoop, MinimiseAndRestoreAreBackgroundAndForeground) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Director* director = Director::getInstance();
    director->purgeScenes();
    GLView* view = GLView::createWithRect("test", Rect(0, 0, 200, 300), 1.0f);
    if (!view) GTEST_SKIP() << "no SDL video driver";
    director->setOpenGLView(view);
    director->runWithScene(Scene::create());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    QuietApp app;
    EXPECT_EQ(desktop::runWindowLoop(app), 0);
    EXPECT_EQ(app.log, "background foreground ");   // a second minimise while minimised is no news
    director->purgeScenes();
    director->setOpenGLView(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
