// Touch order and swallowing with scene-graph priority, menus, and keyboard listeners.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine2d/EventListener.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/Sprite.h"

using namespace e2d;

// Drives the engine's input dispatcher with made-up touches, keys, text and wheel turns and checks
// who hears them and in what order. The helpers hang listeners and one-button menus on nodes, and
// these write to one shared log; a test runs a scene, taps and compares the log with the expected
// sequence. Tests of keys, text and the wheel collect into locals instead. Listeners take their
// rank from the scene graph, so nodes have to be in the running scene before input is sent.
class InputTest : public EngineTest {
protected:
    // A listener on `node` that logs its name and claims touches when `claim`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Copies `name` and `claim` into the closure, since it runs long after `listen` has
        // returned; `log` is reached through `this`, so the fixture has to outlive the listener.
        l->onTouchBegan = [=, this](Touch*, Event*) {
            log.push_back(name + ":began");
            // Claiming decides the rest of the touch: a listener that returns false here hears no
            // matching "ended".
            return claim;
        };
        l->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(name + ":ended"); };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // A one-item menu of a 40x40 button centred in a 40x40 layer at (x, y).
    MenuItemSprite* button(Node* parent, float x, float y, const std::string& name) {
        // The layer sits with its bottom-left corner at (x, y) and the menu centres its item in
        // it, so the button covers x..x+40 and y..y+40. A button at (100, 100) is hit in the
        // middle by a tap at (120, 120).
        LayerColor* holder = LayerColor::create(Color4B(0, 0, 0, 0), 40, 40);
        holder->setPosition(x, y);
        Sprite* normal = Sprite::create();
        // The sprites have no picture, so the size set by hand is what gives the item an area to
        // hit.
        normal->setContentSize(Size(40, 40));
        Sprite* selected = Sprite::create();
        selected->setContentSize(Size(40, 40));
        auto* item = MenuItemSprite::create(normal, selected, [=, this](Ref*) { log.push_back(name + ":action"); });
        holder->addChild(Menu::create(item));
        parent->addChild(holder);
        return item;
    }
    // googletest builds a new fixture for each test, so the log starts empty there; cases looped
    // inside one test share it and have to clear it themselves.
    std::vector<std::string> log;
};

TEST_F(InputTest, TopmostListenerFirstAndSwallowingStopsDelivery) {
    struct Case {
        const char* what;
        bool topClaims, topSwallows;
        std::vector<std::string> expected;
    };
    // Swallowing counts only together with claiming: in the third case `topSwallows` is true, yet
    // the bottom listener still gets the touch because the top one declined it. In the second case
    // both claim, so both also hear the end, top first.
    const Case cases[] = {
        {"claimed and swallowed", true, true, {"top:began", "top:ended"}},
        {"claimed, not swallowed", true, false, {"top:began", "bottom:began", "top:ended", "bottom:ended"}},
        {"not claimed", false, true, {"top:began", "bottom:began", "bottom:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::getInstance()->purgeScenes();   // drains the pool: before creating nodes
        Scene* scene = Scene::create();
        Layer* screen = Layer::create();
        scene->addChild(screen);
        Layer* top = Layer::create();
        screen->addChild(top);   // drawn after its parent: on top
        // The bottom listener is registered first on purpose of the check: the top one is still
        // expected first, so registration order cannot be what decides.
        listen(screen, "bottom", true, true);
        listen(top, "top", c.topClaims, c.topSwallows);
        run(scene);
        log.clear();
        tap(10, 10);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(InputTest, ModalLayerBlocksWhatLiesBeneath) {
    Scene* scene = run(Scene::create());
    Layer* screen = Layer::create();
    scene->addChild(screen);
    listen(screen, "screen", true, true);
    // Covers 0..40 in both directions, so the tap at (20, 20) hits its centre. The menu takes the
    // touch, which is why the screen's own listener logs nothing.
    button(screen, 0, 0, "shelf");
    tap(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"shelf:action"}));

    Layer* dialog = Layer::create();
    dialog->addChild(LayerColor::create(Color4B(0, 0, 0, 150)));
    // Has the same z as the shelf's holder, so being added later is what puts the dialog above it.
    screen->addChild(dialog, 0, "BookSelf@QuitPop");
    // The colour layer has no listener of its own; the blocking comes from this one, which needs
    // both flags true. Unclaimed or unswallowed, the touch would go on to the shelf button.
    listen(dialog, "dialog", true, true);
    log.clear();
    tap(20, 20);   // on the shelf button, under the dialog
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:began", "dialog:ended"}));

    // Removing the dialog takes its listener along, so the same tap reaches the shelf again.
    screen->removeChildByName("BookSelf@QuitPop");
    log.clear();
    tap(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"shelf:action"}));
}

TEST_F(InputTest, MenuItemGetsTheTouchBeforeItsScreensListener) {
    Scene* scene = run(Scene::create());
    Layer* screen = Layer::create();
    scene->addChild(screen);
    button(screen, 100, 100, "ok");
    listen(screen, "screen", true, true);   // registered after the menu: order is by drawing
    tap(120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"ok:action"}));
    log.clear();
    tap(10, 10);   // beside the button
    EXPECT_EQ(log, (std::vector<std::string>{"screen:began", "screen:ended"}));
}

TEST_F(InputTest, MenuPressReleaseInsideAndOutside) {
    struct Case {
        const char* what;
        Vec2 moveTo;
        bool fires;
    };
    // `moveTo` is where the touch ends. The button covers 100..140, so (125, 125) and (121, 121)
    // are on it and (10, 10) is off it.
    const Case cases[] = {
        {"release on the item", {125, 125}, true},
        {"release outside", {10, 10}, false},
        {"slide out and back in", {121, 121}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::getInstance()->purgeScenes();
        Scene* scene = run(Scene::create());
        MenuItemSprite* item = button(scene, 100, 100, "ok");
        log.clear();
        // Sends the phases one by one instead of using `tap`, so that the item can be examined
        // while the finger is still down.
        input()->handleTouchBegan({120, 120});
        EXPECT_TRUE(item->isSelected());
        EXPECT_TRUE(item->getSelectedImage()->isVisible());
        EXPECT_FALSE(item->getNormalImage()->isVisible());
        // The extra step is chosen by the text of the case, so the two strings have to stay equal;
        // otherwise this case shrinks to a plain press and release and still passes.
        if (std::string(c.what) == "slide out and back in") {
            input()->handleTouchMoved({10, 10});
            EXPECT_FALSE(item->isSelected());
        }
        input()->handleTouchMoved(c.moveTo);
        input()->handleTouchEnded(c.moveTo);
        EXPECT_FALSE(item->isSelected());
        EXPECT_TRUE(item->getNormalImage()->isVisible());
        // The action fires on release and only if the touch is then over the item; leaving it on
        // the way does not cancel the press for good.
        EXPECT_EQ(log.size(), c.fires ? 1u : 0u);
    }
}

TEST_F(InputTest, HiddenOrRemovedNodesGetNothing) {
    Scene* scene = run(Scene::create());
    Layer* parent = Layer::create();
    scene->addChild(parent);
    Layer* child = Layer::create();
    parent->addChild(child);
    listen(child, "child", true, true);
    parent->setVisible(false);   // an invisible ancestor hides the listener
    tap(5, 5);
    EXPECT_TRUE(log.empty());
    parent->setVisible(true);
    tap(5, 5);
    // One tap that arrives leaves two entries, "child:began" and "child:ended".
    EXPECT_EQ(log.size(), 2u);
    parent->removeChild(child);   // clean-up removes its listeners
    EXPECT_EQ(input()->listenerCount(), 0u);
}

TEST_F(InputTest, KeyboardListenersGetBackAndMenuCodes) {
    EXPECT_EQ(int(EventKeyboard::KeyCode::KEY_BACK), 6);
    EXPECT_EQ(int(EventKeyboard::KeyCode::KEY_MENU), 18);
    Scene* scene = run(Scene::create());
    Layer* screen = Layer::create();
    scene->addChild(screen);
    std::vector<int> released;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { released.push_back(int(code)); };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen);
    // No `onKeyPressed` is set, so this press leaves no trace in `released`. The menu key below is
    // let go without a press before it, and its release is delivered all the same.
    input()->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
    input()->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    input()->handleKey(EventKeyboard::KeyCode::KEY_MENU, false);
    EXPECT_EQ(released, (std::vector<int>{6, 18}));
}

TEST_F(InputTest, TextInputReachesEnabledListenersOnly) {
    Scene* scene = run(Scene::create());
    std::string typed;
    int backspaces = 0;
    auto* text = EventListenerTextInput::create();
    text->onText = [&](const std::string& s) { typed += s; };
    text->onBackspace = [&] { ++backspaces; };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(text, scene);
    input()->handleText("书");
    input()->handleTextBackspace();
    // Disabling keeps the listener registered but deaf: the "x" that follows must not be added to
    // `typed`.
    text->setEnabled(false);
    input()->handleText("x");
    EXPECT_EQ(typed, "书");
    EXPECT_EQ(backspaces, 1);
}

TEST_F(InputTest, KeysCarryModifiersAndRepeatsAndTheWheelItsNotches) {
    Scene* scene = run(Scene::create());
    std::vector<std::string> heard;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode code, Event* e) {
        // The handler receives the base `Event`; the modifiers and the repeat flag are only on
        // `EventKeyboard`, which is what a key listener is handed.
        auto* key = static_cast<EventKeyboard*>(e);
        heard.push_back(std::to_string(int(code)) + (key->isCtrl() ? " ctrl" : "") + (key->isShift() ? " shift" : "") +
                        (key->isRepeat() ? " repeat" : ""));
    };
    auto* wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [&](EventMouse* e) {
        heard.push_back("wheel " + std::to_string(int(e->getScrollX())) + " " + std::to_string(int(e->getScrollY())) +
                        " at " + std::to_string(int(e->getLocation().x)));
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, scene);
    // The third argument carries the modifiers and the fourth the repeat flag; left out, as here,
    // the key counts as a first press. The letter d arrives as code 103.
    input()->handleKey(EventKeyboard::letter('d'), true, EventKeyboard::kCtrl);
    input()->handleKey(EventKeyboard::KeyCode::KEY_SPACE, true, EventKeyboard::kShift, true);
    input()->handleWheel(Vec2(30, 40), 0, -2);
    input()->handleWheel(Vec2(30, 40), 0, 0);   // nothing turned: no event
    EXPECT_EQ(heard, (std::vector<std::string>{"103 ctrl", "40 shift repeat", "wheel 0 -2 at 30"}));
    // Capitals map to the same kind of key code as small letters, while a character that is no
    // letter gives KEY_NONE.
    EXPECT_EQ(EventKeyboard::letter('Z'), EventKeyboard::KeyCode::KEY_Z);
    EXPECT_EQ(EventKeyboard::letter('1'), EventKeyboard::KeyCode::KEY_NONE);
}

// A burst of input within one frame (key repeats, wheel notches, a double tap) reaches the
// screen only until it asks to be replaced; the next screen hears the input after it takes over.
TEST_F(InputTest, InputStopsOnceTheSceneIsToBeReplaced) {
    Scene* first = run(Scene::create());
    Scene* second = Scene::create();
    int firstHeard = 0, secondHeard = 0;
    auto listen = [&](Scene* scene, int& count) {
        auto* keys = EventListenerKeyboard::create();
        // `scene` is a parameter of the outer lambda and gone when a key arrives, so it is copied;
        // `count` refers to a counter of the test body, which is still alive then.
        keys->onKeyPressed = [&, scene](EventKeyboard::KeyCode, Event*) {
            ++count;
            if (scene == first) Director::getInstance()->replaceScene(second);
        };
        auto* wheel = EventListenerMouse::create();
        wheel->onMouseScroll = [&](EventMouse*) { ++count; };
        auto* touch = EventListenerTouchOneByOne::create();
        // Counts the touch and claims it in one expression, as the incremented count is above
        // zero.
        touch->onTouchBegan = [&](Touch*, Event*) { return ++count > 0; };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, scene);
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    };
    listen(first, firstHeard);
    listen(second, secondHeard);
    // The first press asks for the replacement, so the two repeats, the wheel turn and the tap
    // after it are dropped: `firstHeard` stays 1. The second scene hears nothing yet, because it
    // takes over only with the next frame.
    for (int i = 0; i < 3; ++i) input()->handleKey(EventKeyboard::KeyCode::KEY_RIGHT_ARROW, true, 0, i > 0);
    input()->handleWheel(Vec2(10, 10), 0, -1);
    tap(10, 10);
    EXPECT_EQ(firstHeard, 1);
    EXPECT_EQ(secondHeard, 0);
    frames(1);
    input()->handleKey(EventKeyboard::KeyCode::KEY_RIGHT_ARROW, true, 0, true);
    input()->handleWheel(Vec2(10, 10), 0, -1);
    EXPECT_EQ(firstHeard, 1);
    EXPECT_EQ(secondHeard, 2);
}
