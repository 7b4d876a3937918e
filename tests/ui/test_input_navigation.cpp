// Listener installers, modal swallowing, scene replacement and the table cell pattern.
#include "UiFixture.h"
#include "engine2d/EventListener.h"
#include "engine2d/TransitionScene.h"
#include "ui/CurrentInstance.h"
#include "ui/ScreenFactory.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenNavigation.h"
#include "ui/TableCells.h"
#include "ui/UiElements.h"

namespace {

using InputTest = UiTest;

// Puts a counting listener on a screen, lays a dialog over it and checks who gets each tap. The
// dialog joins the scene after the screen, so its listener is asked first, and its button is asked
// before the dialog's own swallowing listener.
TEST_F(InputTest, ModalLayerSwallowsEverythingButItsOwnButtons) {
    e2d::Scene* scene = runScene();
    int beneath = 0, pressed = 0;
    auto* under = e2d::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then answers true, which claims it.
    under->onTouchBegan = [&](e2d::Touch*, e2d::Event*) { return ++beneath, true; };
    e2d::Node* screen = e2d::Node::create();
    scene->addChild(screen);
    input()->addEventListenerWithSceneGraphPriority(under, screen);

    e2d::Node* dialog = e2d::Node::create();
    dialog->addChild(UiElements::dimLayer());
    // The arguments are width, height, x, y: a 40 x 40 panel covering x 80 to 120 and y 130 to
    // 170. The 40 x 40 button frame fills it, so its centre is (100, 150), the point tapped below.
    e2d::LayerColor* panel = UiElements::layer(40, 40, 80, 130);
    UiElements::addButton(panel, "default_008.png", [&](e2d::Ref*) { ++pressed; });
    dialog->addChild(panel);
    scene->addChild(dialog);
    ASSERT_NE(ScreenInput::installSwallowingTouch(dialog), nullptr);
    frames(1);

    tap(100, 150);   // the dialog's button
    tap(10, 10);     // outside every button: swallowed by the dialog
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(beneath, 0);

    // The swallowing listener belongs to the dialog node, so taking the node out of the scene ends
    // the blocking without a separate call. The same point (10, 10) that was swallowed before now
    // reaches the listener beneath.
    scene->removeChild(dialog);   // closed: touches reach the screen again
    tap(10, 10);
    EXPECT_EQ(beneath, 1);
}

// Sends one full press and release of KEY_BACK and a lone release of KEY_MENU. The handler runs on
// releases only, and a release needs no earlier press to be reported.
TEST_F(InputTest, KeyReleasedHandlerGetsTheCode) {
    e2d::Scene* scene = runScene();
    std::vector<int> released;
    ScreenInput::installKeyReleased(
        scene, [&](e2d::EventKeyboard::KeyCode code, e2d::Event*) { released.push_back(int(code)); });
    input()->handleKey(e2d::EventKeyboard::KeyCode::KEY_BACK, true);
    EXPECT_TRUE(released.empty());   // pressing is not releasing
    input()->handleKey(e2d::EventKeyboard::KeyCode::KEY_BACK, false);
    input()->handleKey(e2d::EventKeyboard::KeyCode::KEY_MENU, false);
    // 6 and 18 are the numeric values of KEY_BACK and KEY_MENU; isBack and isMenu are checked
    // against the same numbers, so a change to the enum shows up here.
    EXPECT_EQ(released, (std::vector<int>{6, 18}));
    EXPECT_TRUE(ScreenInput::isBack(e2d::EventKeyboard::KeyCode(6)));
    EXPECT_TRUE(ScreenInput::isMenu(e2d::EventKeyboard::KeyCode(18)));
}

// Ctrl+F on any screen runs the search shortcut once per press, whichever of Ctrl and F is
// let go first; the screen's handlers hear every other key.
TEST_F(InputTest, CtrlFIsTheSearchShortcutOnEveryScreen) {
    using Key = e2d::EventKeyboard::KeyCode;
    constexpr unsigned kCtrl = e2d::EventKeyboard::kCtrl;
    e2d::Scene* scene = runScene();
    int searches = 0;
    std::vector<std::string> heard;
    // The shortcut is set apart from the scene's handlers, and its callback refers to a local of
    // this test. It therefore has to be cleared before the test returns.
    ScreenInput::setSearchShortcut([&] { ++searches; });
    ScreenInput::installKeyReleased(
        scene, [&](Key code, e2d::Event*) { heard.push_back("up " + std::to_string(int(code))); },
        [&](Key code, e2d::Event* e) {
            // A "c" is added when Ctrl is among the event's modifiers, so the list tells Ctrl+D
            // ("down 103c") from a plain key ("down 105").
            heard.push_back("down " + std::to_string(int(code)) + (ScreenInput::modifiers(e) & kCtrl ? "c" : ""));
        });
    const Key f = e2d::EventKeyboard::letter('f');
    // The first press with Ctrl runs the search and is kept from the screen, so it leaves no "down
    // 105c" in the list.
    input()->handleKey(f, true, kCtrl);
    input()->handleKey(f, true, kCtrl, true);   // held: no second search
    // The release still reaches the screen's handler, which is why "up 105" is the first entry
    // heard.
    input()->handleKey(f, false, 0);            // Ctrl let go first
    input()->handleKey(f, true, 0);             // F alone is the screen's
    input()->handleKey(e2d::EventKeyboard::letter('d'), true, kCtrl);
    ScreenInput::setSearchShortcut({});
    input()->handleKey(f, true, kCtrl);   // no shortcut set: nothing, and not the screen's either
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"up 105", "down 105", "down 103c"}));
}

// A screen made by the factory pattern; it counts its entry-finished calls.
class Probe : public e2d::Layer {
public:
    Probe() = default;
    // With ok false it stops before init() and before the current instance is set, so a failed
    // probe never becomes the current one. Success needs both steps, in this order.
    bool init_probe(bool ok) {
        if (!ok || !init()) return false;
        CurrentInstance<Probe>::set(this);
        return true;
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        ++entered;
    }
    // Stays 0 while a transition runs and must be exactly 1 afterwards; 2 would mean the entry was
    // reported twice.
    int entered = 0;
};

// Makes a probe through the factory, which runs the given step on the new object and answers null
// when that step answers false. The ok flag is captured so that a test can force this failure.
Probe* makeProbe(bool ok = true) {
    return ScreenFactory::create<Probe>([ok](Probe* p) { return p->init_probe(ok); });
}

using NavigationTest = UiTest;

// Checks the failing case first, then that a good probe is registered as current and becomes the
// single child of the scene wrapped around it.
TEST_F(NavigationTest, FactoryAnswersNullOnFailureAndSetsTheCurrentInstance) {
    EXPECT_EQ(makeProbe(false), nullptr);
    Probe* probe = makeProbe();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(CurrentInstance<Probe>::get(), probe);
    e2d::Scene* scene = ScreenFactory::scene(probe);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], probe);
}

// Runs each animated move from start to end, then the move without animation. The scenes follow
// one another on the same director, so each target is the scene that the next move leaves.
TEST_F(NavigationTest, MovesReplaceTheSceneWithTheirTransition) {
    struct Case {
        ScreenMove move;
        // A plain function pointer is enough because the lambdas capture nothing; each one tests
        // for the transition's class with dynamic_cast.
        bool (*isTransition)(e2d::Scene*);
    };
    const Case cases[] = {
        {ScreenMove::SlideFromRight,
         [](e2d::Scene* s) { return dynamic_cast<e2d::TransitionSlideInR*>(s) != nullptr; }},
        {ScreenMove::SlideFromLeft, [](e2d::Scene* s) { return dynamic_cast<e2d::TransitionSlideInL*>(s) != nullptr; }},
        {ScreenMove::MoveInFromRight,
         [](e2d::Scene* s) { return dynamic_cast<e2d::TransitionMoveInR*>(s) != nullptr; }},
        {ScreenMove::MoveInFromLeft, [](e2d::Scene* s) { return dynamic_cast<e2d::TransitionMoveInL*>(s) != nullptr; }},
        {ScreenMove::CrossFade, [](e2d::Scene* s) { return dynamic_cast<e2d::TransitionCrossFade*>(s) != nullptr; }},
    };
    auto* director = e2d::Director::getInstance();
    runScene();
    for (const Case& c : cases) {
        Probe* probe = makeProbe();
        e2d::Scene* target = ScreenFactory::scene(probe);
        ScreenNavigation::replace(target, c.move);
        // After one frame the running scene is the transition itself, not yet the target.
        frames(1);
        EXPECT_TRUE(c.isTransition(director->getRunningScene()));
        EXPECT_EQ(probe->entered, 0);   // input and content wait for the entry to finish
        frames(10);                     // 0.183 s in all
        EXPECT_EQ(director->getRunningScene(), target);
        EXPECT_EQ(probe->entered, 1);
    }
    Probe* probe = makeProbe();
    e2d::Scene* target = ScreenFactory::scene(probe);
    ScreenNavigation::replace(target, ScreenMove::None);
    // Without a transition a single frame both installs the target and finishes its entry, so
    // entered is already 1 where the animated moves still had 0.
    frames(1);
    EXPECT_EQ(director->getRunningScene(), target);
    EXPECT_EQ(probe->entered, 1);
}

// Checks that the shared cell step empties a cell before filling it, and that it names the new
// nodes after the pop-up: the prefix, an "@" and the kind of node.
TEST_F(NavigationTest, TableCellsAreRebuiltUnderThePopUpsNames) {
    // Without a table there is nothing to dequeue from, so a new cell is made.
    e2d::TableViewCell* cell = TableCells::dequeueOrCreate(nullptr);
    ASSERT_NE(cell, nullptr);
    // Acts as the content of an earlier row; if it were not removed, a reused cell would gather
    // one layer per use.
    cell->addChild(e2d::Node::create());
    e2d::LayerColor* row = TableCells::cellBackground(cell, "CatalogPop", e2d::Size(200, 40));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(cell->getChildrenCount(), 1u);   // old content gone
    EXPECT_EQ(row->getName(), "CatalogPop@LayerColor");
    EXPECT_EQ(row->getOpacity(), 0);
    e2d::Node* back = row->getChildByName("CatalogPop@Sprite");
    ASSERT_NE(back, nullptr);
    // The picture's frame is 50 x 40 and the row 200 x 40, so it is stretched 4 times across and
    // keeps its height.
    EXPECT_FLOAT_EQ(back->getScaleX(), 200.0f / 50);
    EXPECT_FLOAT_EQ(back->getScaleY(), 40.0f / 40);
}

}   // namespace
