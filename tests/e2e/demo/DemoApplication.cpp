// A small application for the driver tests: a white screen with a sprite, a label, a button
// that adds a node and shows a toast, a Back key handler, a text listener, and a label
// "Demo@Input" that lists every key press and release and wheel turn it hears.
#include <SDL.h>

#include "desktop/DesktopMain.h"
#include "desktop/HostState.h"
#include "engine2d/Application.h"
#include "engine2d/DefaultFont.h"
#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/EventListener.h"
#include "engine2d/GLView.h"
#include "engine2d/Label.h"
#include "engine2d/Layer.h"
#include "engine2d/LayerColor.h"
#include "engine2d/Menu.h"
#include "engine2d/MenuItemSprite.h"
#include "engine2d/Scene.h"
#include "engine2d/Sprite.h"
#include "engine2d/Texture.h"
#include "engine2d/TransitionScene.h"

using namespace e2d;

namespace {
// Builds one screen whose reactions can be seen from outside: each input either adds a node with a
// known name, changes a label's text, shows a toast or replaces the scene. A test sends input
// through the driver and then looks for those names and texts in a scene dump. The whole tree and
// its listeners are set up once at launch, before the scene is handed to the director. The
// listeners hang on the screen layer and capture plain pointers to it or to its labels.
const char* kFont = e2d::kDefaultFontPath;

// The texture is a 4x4 white square stretched to the wanted size, so the colour comes entirely
// from setColor. For 200x100 the scale factors are 50 and 25.
Sprite* block(float w, float h, Color3B color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    Sprite* sprite = Sprite::createWithTexture(Texture::createWithSurface(s));
    sprite->setScale(w / 4, h / 4);
    sprite->setColor(color);
    return sprite;
}

class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->setAnimationInterval(1.0 / 60);
        Size vis = director->getVisibleSize();
        Scene* scene = Scene::create();
        Layer* screen = Layer::create();
        screen->setName("Demo@Screen");
        scene->addChild(screen);
        // The negative z order puts the background behind everything added to the screen at order
        // 0.
        screen->addChild(LayerColor::create(Color4B(255, 255, 255, 255)), -1, "Demo@Background");

        Label* title = Label::createWithTTF("书架", kFont, 40);
        title->setName("Demo@Title");
        title->setTextColor(Color4B(30, 30, 30, 255));
        title->setPosition(vis.width / 2, vis.height - 60);
        screen->addChild(title);

        LayerColor* holder = LayerColor::create(Color4B(0, 0, 0, 0), 200, 100);
        holder->setName("Demo@ButtonLayer");
        // Subtracting half of 200x100 centres the holder. In a 200x300 frame its corner is at (0,
        // 100), the box the dump test expects.
        holder->setPosition(vis.width / 2 - 100, vis.height / 2 - 50);
        Node* normal = block(200, 100, Color3B(40, 120, 200));
        Node* selected = block(200, 100, Color3B(20, 60, 100));
        auto* item = MenuItemSprite::create(normal, selected, [screen](Ref*) {
            // The marker node is added only once, however often the button is tapped, while the
            // toast is requested on each tap.
            if (!screen->getChildByName("Demo@Tapped")) screen->addChild(Node::create(), 0, "Demo@Tapped");
            desktop::HostState::get().showToast("tapped");
        });
        item->setName("Demo@Button");
        holder->addChild(Menu::create(item));
        screen->addChild(holder);

        // The screen's own listener: a drag of more than 50 units to the right adds a node.
        auto* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // Returning true claims the touch; otherwise onTouchEnded would not be called for it.
        touch->onTouchBegan = [](Touch*, Event*) { return true; };
        touch->onTouchEnded = [screen](Touch* t, Event*) {
            // The difference is signed, so a drag to the left does not count. From x 10 to 90
            // gives 80 and adds the node; from 10 to 40 gives 30 and does not.
            if (t->getLocation().x - t->getStartLocation().x > 50 && !screen->getChildByName("Demo@Swiped"))
                screen->addChild(Node::create(), 0, "Demo@Swiped");
        };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, screen);

        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [screen](EventKeyboard::KeyCode code, Event*) {
            // The node appears half a second after the key is released, so a script has to wait
            // for it with "until".
            if (code == EventKeyboard::KeyCode::KEY_BACK)
                screen->scheduleOnce([screen](float) { screen->addChild(Node::create(), 0, "Demo@Back"); }, 0.5f,
                                     "back");
            if (code == EventKeyboard::KeyCode::KEY_MENU) {   // a second screen slides in
                Scene* next = Scene::create();
                next->setTitle("Second");
                next->addChild(LayerColor::create(Color4B(200, 60, 60, 255)), 0, "Demo@Second");
                // For the half second of the slide both screens are in the tree, which lets a test
                // look at a scene in the middle of a transition.
                Director::getInstance()->replaceScene(TransitionSlideInR::create(0.5f, next));
            }
        };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen);

        Label* input = Label::createWithTTF("", kFont, 12);
        input->setName("Demo@Input");
        screen->addChild(input);
        // Entries are joined in the order the events arrive, each closed by a semicolon, so the
        // label can be compared as one string.
        auto note = [input](const std::string& what) { input->setString(input->getString() + what + ";"); };
        // A separate listener does the logging, so key events are recorded independently of the
        // Back and Menu handling above.
        auto* pressed = EventListenerKeyboard::create();
        auto describe = [](EventKeyboard::KeyCode code, Event* e) {
            auto* key = static_cast<EventKeyboard*>(e);
            // The key code is followed by one letter for each flag that is set, in the fixed order
            // c, s, r. A repeated press of key 27 without modifiers reads "27r".
            return std::to_string(int(code)) + (key->isCtrl() ? "c" : "") + (key->isShift() ? "s" : "") +
                   (key->isRepeat() ? "r" : "");
        };
        pressed->onKeyPressed = [=](EventKeyboard::KeyCode code, Event* e) { note("down " + describe(code, e)); };
        pressed->onKeyReleased = [=](EventKeyboard::KeyCode code, Event* e) { note("up " + describe(code, e)); };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(pressed, screen);
        auto* wheel = EventListenerMouse::create();
        wheel->onMouseScroll = [=](EventMouse* e) {
            // Scroll amounts and coordinates are cut to whole numbers, which keeps the text free
            // of decimals.
            note("wheel " + std::to_string(int(e->getScrollX())) + " " + std::to_string(int(e->getScrollY())) + " at " +
                 std::to_string(int(e->getLocation().x)) + "," + std::to_string(int(e->getLocation().y)));
        };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, screen);
        auto* text = EventListenerTextInput::create();
        // Text is appended to the title: typing 读 turns 书架 into 书架读.
        text->onText = [title](const std::string& s) { title->setString(title->getString() + s); };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(text, screen);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}   // namespace

int main(int argc, char** argv) {
    // The application lives on the stack of main and so outlasts the whole run.
    DemoApplication app;
    return desktop::runDesktop(argc, argv, app);
}
