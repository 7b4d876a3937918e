/*
 * Plays a parsed script as a user would: each command becomes input calls on the event dispatcher,
 * or an action of its own, usually followed by a frame so that the scene can react before the next
 * one. run() first lets the opening scene settle, then takes the commands in order, and frame() is
 * the one place where time advances. A false from frame() means the director is ending, which
 * stops the script with status 0, while fail() gives 1.
 */
#include "HeadlessDriver.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "OpenFiles.h"
#include "SceneDump.h"
#include "WindowLoop.h"
#include "engine2d/Director.h"
#include "engine2d/EventDispatcher.h"
#include "engine2d/GLView.h"
#include "engine2d/Node.h"
#include "engine2d/Scene.h"
#include "engine2d/TransitionScene.h"

namespace desktop {

using namespace e2d;
using Kind = ScriptCommand::Kind;

bool HeadlessDriver::frame() {
    Director* director = Director::getInstance();
    auto start = std::chrono::steady_clock::now();
    director->mainLoop(kFrameTime, false);   // nobody sees it: "shot" draws its own frame
    if (director->isEnding()) return false;
    // The wait counts from the frame's start, so work already done is deducted: a frame that took
    // 5 ms sleeps about 11.7 ms, and one longer than 16.666 ms does not sleep.
    if (director->hasPendingWork())
        std::this_thread::sleep_until(start + std::chrono::microseconds(int(kFrameTime * 1e6f)));
    return true;
}

// Stops at the first frame that ends the director; zero frames count as success.
bool HeadlessDriver::frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!frame()) return false;
    return true;
}

// Rounds to the nearest frame, so 0.25 s gives 15 even if the float quotient falls just under it.
static int framesFor(float seconds) { return int(std::lround(seconds / HeadlessDriver::kFrameTime)); }

// A node is tested before its descendants. In a transition the incoming scene is searched first,
// so a name present in both scenes finds the new one. A null node gives nullptr, which covers a
// director without a running scene.
static Node* findIn(Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    if (auto* t = dynamic_cast<TransitionScene*>(node)) {
        if (Node* n = findIn(t->getInScene(), name)) return n;
        if (Node* n = findIn(t->getOutScene(), name)) return n;
    }
    for (Node* child : node->getChildren())
        if (Node* n = findIn(child, name)) return n;
    return nullptr;
}

Node* HeadlessDriver::findNode(const std::string& name) {
    return findIn(Director::getInstance()->getRunningScene(), name);
}

int HeadlessDriver::fail(const ScriptCommand& cmd, const std::string& message) const {
    std::fprintf(stderr, "%s:%d: %s\n", scriptName_.c_str(), cmd.line, message.c_str());
    return 1;
}

// The numbers are indexed without a count check here, so the parser must have supplied as many as
// each command uses. With an empty settleFirst the wait for scene changes is skipped too.
int HeadlessDriver::run(const std::vector<ScriptCommand>& commands, const std::function<bool()>& settleFirst) {
    Director* director = Director::getInstance();
    EventDispatcher* input = director->getEventDispatcher();
    if (!frame()) return 0;   // the first scene takes over and is drawn
    if (settleFirst) {
        auto unsettled = [&] {
            return settleFirst() || director->isSceneChangePending() || director->isTransitionRunning();
        };
        while (unsettled())
            if (!frame()) return 0;
    }
    for (const ScriptCommand& cmd : commands) {
        const auto& n = cmd.numbers;
        bool going = true;
        switch (cmd.kind) {
        // Press and release fall in separate frames. The release is sent even when the frame
        // between them ended the director, so no touch is left down.
        case Kind::Tap:
            input->handleTouchBegan(Vec2(n[0], n[1]));
            going = frame();
            input->handleTouchEnded(Vec2(n[0], n[1]));
            going = going && frame();
            break;
        case Kind::Down:
            input->handleTouchBegan(Vec2(n[0], n[1]));
            going = frame();
            break;
        case Kind::Move:
            input->handleTouchMoved(Vec2(n[0], n[1]));
            going = frame();
            break;
        case Kind::Up:
            input->handleTouchEnded(Vec2(n[0], n[1]));
            going = frame();
            break;
        case Kind::Swipe: {
            // Without a fifth number the swipe lasts 15 moves, and never fewer than 2. From x 0 to
            // 300, move 5 of 15 lands at 100 and the last exactly on the end point; press and
            // release add a frame each.
            int steps = std::max(2, framesFor(n.size() > 4 ? n[4] : 0.25f));
            input->handleTouchBegan(Vec2(n[0], n[1]));
            going = frame();
            for (int i = 1; going && i <= steps; ++i) {
                float t = float(i) / float(steps);
                input->handleTouchMoved(Vec2(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t));
                going = frame();
            }
            input->handleTouchEnded(Vec2(n[2], n[3]));
            going = going && frame();
            break;
        }
        case Kind::Wheel:
            // The script gives the amounts first and the point last, the reverse of the call.
            input->handleWheel(Vec2(n[2], n[3]), n[0], n[1]);
            going = frame();
            break;
        case Kind::Key: {
            auto send = [&](bool pressed, bool repeat) {
                // Window keys are offered to the window loop first, and only those it does not
                // take reach the scene.
                if (!takeWindowKey(cmd.key, pressed, repeat)) input->handleKey(cmd.key, pressed, cmd.modifiers, repeat);
            };
            // A count of 3 sends one press, three repeats and one release, five frames in all.
            int repeats = n.empty() ? 0 : int(n[0]);
            send(true, false);
            going = frame();
            for (int i = 0; going && i < repeats; ++i) {
                send(true, true);
                going = frame();
            }
            send(false, false);
            going = going && frame();
            break;
        }
        case Kind::Text:
            input->handleText(cmd.text);
            going = frame();
            break;
        case Kind::Drop:
            // Runs a single frame; a script that needs the opened file should follow with "until".
            openFiles({cmd.text});
            going = frame();
            break;
        case Kind::Wait: going = frames(framesFor(n[0])); break;
        case Kind::Until: {
            float seconds = n.empty() ? 10.0f : n[0];
            int limit = framesFor(seconds);
            int i = 0;
            // Found in a scene that is still sliding in is not yet reachable: wait for the end.
            auto ready = [&] { return findNode(cmd.text) && !director->isTransitionRunning(); };
            // The test comes before the frame, so a node already there costs no time. The default
            // 10 s allows 600 frames, and the check after the loop still accepts a node that
            // appeared in the last one.
            while (!ready() && i < limit && going) {
                going = frame();
                ++i;
            }
            if (going && !ready())
                return fail(cmd, "until " + cmd.text + ": no such node after " + std::to_string(seconds) + " s");
            break;
        }
        case Kind::Shot:
            // Ordinary frames are not drawn, so the picture must be made here, just before it is
            // saved.
            director->drawScene();
            if (!director->getOpenGLView() || !director->getOpenGLView()->saveFrameToPNG(cmd.text))
                return fail(cmd, "cannot write " + cmd.text);
            break;
        case Kind::Dump:
            if (!writeSceneDump(cmd.text)) return fail(cmd, "cannot write " + cmd.text);
            break;
        case Kind::Quit: return 0;
        }
        if (!going) return 0;
    }
    return 0;
}

}   // namespace desktop
