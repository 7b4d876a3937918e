/*
 * Creates scenes in two steps, construction then init(), and sizes them to the director's visible
 * area.
 */
#include "Scene.h"

#include "Director.h"

namespace e2d {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        // Not yet autoreleased, so it is deleted directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}   // namespace e2d
