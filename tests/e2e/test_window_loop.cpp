// The window loop's input mapping, on SDL's dummy video driver: mouse = touch in world
// coordinates, Escape/Backspace = Back (6), F1 = Menu (18), and while text input is on, typed
// text and Backspace go to the text listeners instead; dropped files; the frame fitted to
// windows of any size and drawn at the window's own pixels.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/OpenFiles.h"
#include "desktop/WindowLoop.h"
#include "engine2d/Application.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/GLView.h"
#include "engine2d/Label.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Renderer.h"
#include "engine2d/Scene.h"

using namespace e2d;

namespace {
const char* kFont = e2d::kDefaultFontPath;

// Stands in for the real application: it builds nothing at launch, since the tests run their own
// scene, and adds a word and a space to one string for a background or foreground call, so a test
// can compare the order of calls in one go.
class QuietApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log += "background "; }
    void applicationWillEnterForeground() override { log += "foreground "; }
    std::string log;
};

// SDL copies the event into its queue, so callers may change and push the same variable again.
// Nothing is handled until the window loop runs.
void push(SDL_Event e) { SDL_PushEvent(&e); }

// SDL_Event is a union, so the position has to go into the member that belongs to the event type.
// Coordinates are window pixels with y pointing down. A motion carries the left button's mask,
// which makes it a drag and not a mere hover.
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

// Modifiers and the repeat count stay zero: a plain first press or release.
SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}
}   // namespace

TEST(WindowLoop, MapsMouseKeysAndTextInput) {
    // SDL reads this variable when its video subsystem starts, so it has to be set before the view
    // is created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Director* director = Director::getInstance();
    director->purgeScenes();
    GLView* view = GLView::createWithRect("test", Rect(0, 0, 200, 300), 1.0f);
    if (!view) GTEST_SKIP() << "no SDL video driver";
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    // Touch, key and text listeners write to the same list, so the comparison at the end also
    // checks the order between them.
    std::vector<std::string> log;
    auto* touch = EventListenerTouchOneByOne::create();
    // World y points up: a press at window y 30 in a window 300 high is logged as 270. Returning
    // true claims the touch, so the move and the end are delivered too.
    touch->onTouchBegan = [&](Touch* t, Event*) {
        log.push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                      std::to_string(int(t->getLocation().y)));
        return true;
    };
    touch->onTouchMoved = [&](Touch* t, Event*) { log.push_back("moved " + std::to_string(int(t->getDelta().x))); };
    // Text input is switched on from inside the loop, halfway through the queued events. That is
    // why a Backspace queued before the release is a key, and one queued after it is an edit.
    touch->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("ended");
        view->startTextInput(Rect(0, 0, 100, 20));   // an edit box takes the focus
    };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        log.push_back("key " + std::to_string(int(code)));
    };
    auto* text = EventListenerTextInput::create();
    text->onText = [&](const std::string& s) { log.push_back("text " + s); };
    text->onBackspace = [&] { log.push_back("backspace"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(text, scene);
    director->runWithScene(scene);

    // Creating the window can queue events of SDL's own. They are dropped before the test's input
    // is pushed, so that the loop starts from a known queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(key(SDL_KEYUP, SDLK_ESCAPE));
    push(key(SDL_KEYUP, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_F1));
    // The drag goes from x 20 to x 60, so the move is logged with a delta of 40.
    push(mouse(SDL_MOUSEBUTTONDOWN, 20, 30));
    push(mouse(SDL_MOUSEMOTION, 60, 30));
    push(mouse(SDL_MOUSEBUTTONUP, 60, 30));
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "书");
    push(typed);
    // The press and release together must leave one "backspace" entry and no key 6. The last key 6
    // in the expected list comes from the Escape that follows.
    push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_ESCAPE));   // Escape still goes back while typing
    // The quit event lets the loop return, so it is queued behind the input that has to be handled
    // first.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    QuietApp app;
    EXPECT_EQ(desktop::runWindowLoop(app), 0);
    std::vector<std::string> expected = {"key 6", "key 6",   "key 18",    "began 20,270", "moved 40",
                                         "ended", "text 书", "backspace", "key 6"};
    EXPECT_EQ(log, expected);

    // The listeners are bound to the scene and hold references to this test's locals, so the scene
    // is purged before they go out of scope. The view is detached next, and the video subsystem it
    // drew with is shut down last.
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
    // The second minimise arrives while the application is already in the background, so three
    // events must give two calls.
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

namespace {
// A 720 x 1280 frame in a window on the dummy driver (its display is 1024 x 768).
class WindowTest : public ::testing::Test {
protected:
    // When the view can't be made, the skip leaves scene null and the test body is not run, but
    // TearDown still is. The director is therefore fetched before anything that can skip.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        director = Director::getInstance();
        director->purgeScenes();
        WindowGeometry geometry;
        // 450 x 800 has the frame's own aspect (450 / 720 = 800 / 1280 = 0.625), so a test starts
        // without bars.
        geometry.width = 450;
        geometry.height = 800;
        view = GLView::createWindow("test", Size(720, 1280), geometry);
        if (!view) GTEST_SKIP() << "no SDL video driver";
        director->setOpenGLView(view);
        scene = Scene::create();
        director->runWithScene(scene);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The director outlives the test, so the letterbox colour that one test changes is put back to
    // black here. Scenes go before the view, and the view before the video subsystem.
    void TearDown() override {
        director->purgeScenes();
        director->setLetterboxColor(Color4B(0, 0, 0, 255));
        director->setOpenGLView(nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Queues the quit behind whatever the test has pushed, then handles it all in one run. Input
    // must be pushed before this call.
    void loop() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        QuietApp app;
        EXPECT_EQ(desktop::runWindowLoop(app), 0);
    }
    void click(int x, int y) {
        push(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        push(mouse(SDL_MOUSEBUTTONUP, x, y));
    }
    // The colour the window shows at a window pixel (the software renderer's framebuffer).
    Color4B windowPixel(int x, int y) {
        // The surface is fetched anew for every pixel because SDL invalidates it when the window
        // changes size.
        SDL_Surface* s = SDL_GetWindowSurface(view->getWindow());
        // A missing surface or a point past the right or bottom edge gives a default colour. x and
        // y must not be negative.
        if (!s || x >= s->w || y >= s->h) return {};
        Uint8 r = 0, g = 0, b = 0, a = 0;
        // The pitch is the length of a row in bytes and may include padding, so a quarter of it,
        // not the width, is the step between rows of 32-bit pixels.
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
        return Color4B(r, g, b, 255);
    }

    Director* director = nullptr;
    GLView* view = nullptr;
    Scene* scene = nullptr;
};
}   // namespace

// Files dropped on the window go to the application's opener: the files of one drop together,
// a file that comes without a begin alone; dropped text is no file.
TEST_F(WindowTest, DroppedFilesGoToTheOpenerOneDropAtATime) {
    // One inner list per call of the opener, so the grouping of files is checked as well as their
    // names.
    std::vector<std::vector<std::string>> opened;
    desktop::setFileOpener({[&](const std::vector<std::string>& files) { opened.push_back(files); }, {}});
    // Whoever takes a drop event from SDL frees its file string with SDL_free, so the name must be
    // a copy from SDL's allocator, not a literal. Begin and complete carry no name.
    auto drop = [](Uint32 type, const char* file) {
        SDL_Event e{};
        e.type = type;
        e.drop.file = file ? SDL_strdup(file) : nullptr;
        push(e);
    };
    // The dropped text in the middle neither joins the list nor splits it: both files of this drop
    // arrive in one call. The file after the complete has no begin and makes a second call.
    drop(SDL_DROPBEGIN, nullptr);
    drop(SDL_DROPFILE, "/tmp/一.txt");
    drop(SDL_DROPTEXT, "some words");
    drop(SDL_DROPFILE, "/tmp/二 三.txt");
    drop(SDL_DROPCOMPLETE, nullptr);
    drop(SDL_DROPFILE, "/tmp/\xC9\xBD.txt");
    loop();
    // The opener holds a reference to a local list, so it is taken away before the test returns.
    desktop::setFileOpener({});
    EXPECT_EQ(opened,
              (std::vector<std::vector<std::string>>{{"/tmp/一.txt", "/tmp/二 三.txt"}, {"/tmp/\xC9\xBD.txt"}}));
}

TEST_F(WindowTest, ResizeAndFullScreenKeepTheFrameScaledToFitWithItsAspect) {
    // The window's state as it was at one click. It is copied inside the touch handler because
    // later events in the same loop run change it again.
    struct Seen {
        Vec2 world;
        Size drawable;
        Rect viewport;
        float contentScale;
        bool fullscreen;
        WindowGeometry windowed;
    };
    std::vector<Seen> seen;
    std::vector<int> keys;
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back({t->getLocation(), view->getDrawableSize(), view->getFit().viewport,
                        view->getRenderer()->getContentScale(), view->isFullscreen(), view->getWindowGeometry()});
        return false;
    };
    auto* keyListener = EventListenerKeyboard::create();
    keyListener->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back(int(code)); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, scene);

    click(225, 400);                                   // the centre of the 450 x 800 window
    // SDL resizes the window now but also queues a size event. The view takes up the new size when
    // the loop reaches that event, so the click pushed before it still sees 450 x 800.
    SDL_SetWindowSize(view->getWindow(), 1280, 800);   // a landscape window: bars left and right
    click(640, 400);
    click(415, 1);                      // the frame's top left corner
    // Touches on the bars are not clamped to the frame: (100 - 415) / 0.625 = -504.
    click(100, 400);                    // on the left bar
    // At 1024 x 768 the height limits the scale: 768 / 1280 = 0.6. The frame is 720 * 0.6 = 432
    // wide and starts at (1024 - 432) / 2 = 296, so a click at 512, 384 is again the centre, 360,
    // 640.
    push(key(SDL_KEYDOWN, SDLK_F11));   // full screen: the display's 1024 x 768
    push(key(SDL_KEYUP, SDLK_F11));
    click(512, 384);
    push(key(SDL_KEYDOWN, SDLK_F11));
    click(512, 384);
    loop();

    struct Expect {
        Vec2 world;
        Size drawable;
        Rect viewport;
        float contentScale;   // what the renderer draws at: drawable pixels per design unit
        bool fullscreen;
        Size windowed;   // the size the window remembers
    };
    // One row per click, in the order pushed. In the 1280 x 800 window the scale is the smaller of
    // 1280 / 720 and 800 / 1280, which is 0.625, and the bars are (1280 - 450) / 2 = 415 wide. One
    // pixel below the top is 1280 - 1 / 0.625 = 1278.4 in world y.
    const Expect expected[] = {
        {{360, 640}, {450, 800}, {0, 0, 450, 800}, 0.625f, false, {450, 800}},
        {{360, 640}, {1280, 800}, {415, 0, 450, 800}, 0.625f, false, {1280, 800}},
        {{0, 1278.4f}, {1280, 800}, {415, 0, 450, 800}, 0.625f, false, {1280, 800}},
        {{-504, 640}, {1280, 800}, {415, 0, 450, 800}, 0.625f, false, {1280, 800}},
        {{360, 640}, {1024, 768}, {296, 0, 432, 768}, 0.6f, true, {1280, 800}},    // the size before full screen
        {{360, 640}, {1024, 768}, {296, 0, 432, 768}, 0.6f, false, {1280, 800}},   // the dummy display keeps the size
    };
    // Stops the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(seen[i].world.x, expected[i].world.x, 0.01f);
        EXPECT_NEAR(seen[i].world.y, expected[i].world.y, 0.01f);
        EXPECT_EQ(seen[i].drawable.width, expected[i].drawable.width);
        EXPECT_EQ(seen[i].drawable.height, expected[i].drawable.height);
        EXPECT_EQ(seen[i].viewport.origin.x, expected[i].viewport.origin.x);
        EXPECT_EQ(seen[i].viewport.size.width, expected[i].viewport.size.width);
        EXPECT_EQ(seen[i].viewport.size.height, expected[i].viewport.size.height);
        EXPECT_FLOAT_EQ(seen[i].contentScale, expected[i].contentScale);
        EXPECT_EQ(seen[i].fullscreen, expected[i].fullscreen);
        EXPECT_EQ(seen[i].windowed.width, expected[i].windowed.width);
        EXPECT_EQ(seen[i].windowed.height, expected[i].windowed.height);
        // The remembered geometry keeps the windowed size but follows the current mode: in the
        // fifth row it says 1280 x 800 and full screen at once.
        EXPECT_EQ(seen[i].windowed.fullscreen, expected[i].fullscreen);
    }
    // The frame and the design space never changed; F11 is the window's, not the screen's.
    EXPECT_EQ(view->getFrameSize().width, 720);
    EXPECT_EQ(view->getFrameSize().height, 1280);
    EXPECT_EQ(director->getVisibleSize().width, 720);
    EXPECT_EQ(director->getVisibleSize().height, 1280);
    EXPECT_TRUE(keys.empty());
}

TEST_F(WindowTest, TheBarsShowTheLetterboxColourAndTheFrameItsScene) {
    scene->addChild(LayerColor::create(Color4B(200, 0, 0, 255)));
    director->setLetterboxColor(Color4B(10, 200, 30, 255));
    SDL_SetWindowSize(view->getWindow(), 1280, 800);
    loop();
    // Draws a frame at the size the loop has just taken up, so the pixels read below belong to it.
    director->drawScene();
    struct Case {
        int x, y;
        Color4B colour;
    };
    // The frame covers x 415 to 865: the first two points lie on the left and right bars, the
    // third in the middle, and the last just inside the frame's top left corner.
    const Case cases[] = {{5, 400, {10, 200, 30, 255}},
                          {1275, 400, {10, 200, 30, 255}},
                          {640, 400, {200, 0, 0, 255}},
                          {416, 2, {200, 0, 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Color4B p = windowPixel(c.x, c.y);
        EXPECT_EQ(p.r, c.colour.r);
        EXPECT_EQ(p.g, c.colour.g);
        EXPECT_EQ(p.b, c.colour.b);
    }
    // A shot is the frame alone, at its own size.
    Color4B centre = view->readPixel(360, 640), corner = view->readPixel(1, 1);
    // readPixel counts in the 720 x 1280 frame, so its point 1, 1 is scene red, while the window's
    // own corner lies on a green bar.
    EXPECT_EQ(centre.r, 200);
    EXPECT_EQ(corner.r, 200);
    EXPECT_EQ(corner.g, 0);
}

// Text in a window twice the frame's size is rasterised at the window's pixels: the same
// picture as the label at twice the font size in a window of the frame's own size (a
// frame-sized picture scaled up would be blurred). Its size in design units stays its font's.
TEST_F(WindowTest, TextIsRenderedAtTheWindowsPixels) {
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    // Measured before the window grows, to show later that drawing at scale 2 leaves the label's
    // size in design units alone.
    const Size measured = Label::createWithTTF("书a页", kFont, 24)->getContentSize();
    struct Shot {
        float fontSize;
        int width, height;   // the window
    };
    // Both shots draw glyphs 48 pixels high: 24 at scale 1440 / 720 = 2, and 48 at scale 1. The
    // text lands at different window positions, so the boxes around the ink are compared and not
    // the whole windows.
    const Shot shots[] = {{24, 1440, 2560}, {48, 720, 1280}};
    std::vector<std::vector<int>> inks;   // rows of grey levels of the box the text covers
    for (const Shot& shot : shots) {
        Label* label = Label::createWithTTF("书a页", kFont, shot.fontSize);
        ASSERT_NE(label, nullptr);
        label->setTextColor(Color4B(0, 0, 0, 255));
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(100, 600);
        scene->addChild(label);
        SDL_SetWindowSize(view->getWindow(), shot.width, shot.height);
        // No loop runs here to handle the size event, so without this call the view would still
        // draw for the old size.
        view->windowChanged();   // as the window loop does on a resize
        director->drawScene();
        ASSERT_EQ(view->getRenderer()->getContentScale(), float(shot.width) / 720);
        if (shot.fontSize == 24) EXPECT_EQ(label->getContentSize(), measured);
        // The pixels already drawn stay in the window until the next draw. Removing the label now
        // keeps it out of the second shot.
        label->removeFromParent();

        // The box starts inside out and grows around each pixel that isn't white; x1 and y1 are
        // one past the last ink. With no ink it stays inside out, which the assertion after the
        // scan catches.
        int x0 = shot.width, y0 = shot.height, x1 = 0, y1 = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                if (windowPixel(x, y).r == 255) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
        ASSERT_LT(x0, x1);
        std::vector<int> ink;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) ink.push_back(windowPixel(x, y).r);
            // No grey level is negative, so the mark keeps boxes of different widths from
            // comparing equal, such as 2 x 3 and 3 x 2 pixels of one grey.
            ink.push_back(-1);   // end of a row
        }
        inks.push_back(ink);
    }
    EXPECT_EQ(inks[0], inks[1]);
}

TEST_F(WindowTest, WheelKeysWithModifiersAndRepeatsReachTheScreen) {
    std::vector<std::string> log;
    auto* keys = EventListenerKeyboard::create();
    // Writes a key as its code plus c for Ctrl, s for Shift and r for a repeat, so 46 with both
    // modifiers becomes "46cs".
    auto name = [](EventKeyboard::KeyCode code, Event* e) {
        auto* k = static_cast<EventKeyboard*>(e);
        return std::to_string(int(code)) + (k->isCtrl() ? "c" : "") + (k->isShift() ? "s" : "") +
               (k->isRepeat() ? "r" : "");
    };
    keys->onKeyPressed = [&](EventKeyboard::KeyCode code, Event* e) {
        log.push_back("down " + name(code, e));
        // Page Down switches text input on in the middle of the queue, so the keys pushed after it
        // are handled as typing.
        if (code == EventKeyboard::KeyCode::KEY_PG_DOWN)
            view->startTextInput(Rect(0, 0, 100, 20));   // typing from here on
    };
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event* e) { log.push_back("up " + name(code, e)); };
    auto* wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [&](EventMouse* e) {
        log.push_back("wheel " + std::to_string(int(e->getScrollY())) + " at " +
                      std::to_string(int(e->getLocation().x)) + "," + std::to_string(int(e->getLocation().y)));
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, scene);

    auto withMod = [](Uint32 type, SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event e = key(type, sym);
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    };
    // The pointer is at the centre of the 450 x 800 window: 225 / 0.625 = 360 and 1280 - 400 /
    // 0.625 = 640.
    SDL_Event turn{};
    turn.type = SDL_MOUSEWHEEL;
    turn.wheel.y = -1;
    turn.wheel.mouseX = 225;
    turn.wheel.mouseY = 400;
    push(turn);
    turn.wheel.y = 1;
    turn.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;   // "natural" scrolling: the sign is turned back
    push(turn);
    push(withMod(SDL_KEYDOWN, SDLK_RIGHT, 0));
    push(withMod(SDL_KEYDOWN, SDLK_RIGHT, 0, 1));
    push(withMod(SDL_KEYUP, SDLK_RIGHT, 0));
    push(withMod(SDL_KEYDOWN, SDLK_d, KMOD_LCTRL));
    push(withMod(SDL_KEYDOWN, SDLK_SPACE, KMOD_RSHIFT));
    push(withMod(SDL_KEYDOWN, SDLK_EQUALS, KMOD_LCTRL | KMOD_LSHIFT));
    push(withMod(SDL_KEYDOWN, SDLK_PAGEDOWN, 0));
    push(withMod(SDL_KEYDOWN, SDLK_F12, 0));   // no key of ours
    push(withMod(SDL_KEYDOWN, SDLK_j, 0));     // while typing, letters and space are text
    push(withMod(SDL_KEYDOWN, SDLK_SPACE, 0));
    // Ctrl makes this a command and not text, so it reaches the key listener even while typing.
    push(withMod(SDL_KEYDOWN, SDLK_f, KMOD_LCTRL));
    loop();
    // TearDown does not end text input, so the test that started it does.
    view->stopTextInput();
    // Thirteen events give ten entries: F12, and the j and space pressed while typing, leave none.
    // Left and right modifiers count alike.
    const std::vector<std::string> expected = {"wheel -1 at 360,640",
                                               "wheel -1 at 360,640",
                                               "down 27",
                                               "down 27r",
                                               "up 27",
                                               "down 103c",
                                               "down 40s",
                                               "down 46cs",
                                               "down 42",
                                               "down 105c"};
    EXPECT_EQ(log, expected);
}
