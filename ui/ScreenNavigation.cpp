// Scene replacement with the standard transitions.
#include "ui/ScreenNavigation.h"

#include "engine2d/Director.h"
#include "engine2d/TransitionScene.h"

// Turns a requested move into the scene handed to the director: the target wrapped in a
// transition, or the target itself. Replacing goes through this wrapping, and a null scene stops
// there before the director is touched. The visibility test is separate and serves late answers
// that must check their screen first.
e2d::Scene* ScreenNavigation::wrap(e2d::Scene* scene, ScreenMove move, float duration) {
    if (!scene) return nullptr;
    e2d::Scene* wrapped = nullptr;
    switch (move) {
    case ScreenMove::SlideFromRight: wrapped = e2d::TransitionSlideInR::create(duration, scene); break;
    case ScreenMove::SlideFromLeft: wrapped = e2d::TransitionSlideInL::create(duration, scene); break;
    case ScreenMove::MoveInFromRight: wrapped = e2d::TransitionMoveInR::create(duration, scene); break;
    case ScreenMove::MoveInFromLeft: wrapped = e2d::TransitionMoveInL::create(duration, scene); break;
    case ScreenMove::CrossFade: wrapped = e2d::TransitionCrossFade::create(duration, scene); break;
    case ScreenMove::None: break;
    }
    return wrapped ? wrapped : scene;   // a transition that cannot be made: change at once
}

bool ScreenNavigation::isShown(const e2d::Node* node) {
    e2d::Director* director = e2d::Director::getInstance();
    // A pending change already counts as leaving, even while the node's scene is still running.
    if (!node || director->isSceneChangePending()) return false;
    while (node->getParent()) node = node->getParent();
    // A detached node ends at its own topmost ancestor, which is not the running scene.
    return node == director->getRunningScene();
}

void ScreenNavigation::replace(e2d::Scene* scene, ScreenMove move, float duration) {
    if (e2d::Scene* next = wrap(scene, move, duration)) e2d::Director::getInstance()->replaceScene(next);
}
