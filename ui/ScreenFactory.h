// ScreenFactory: the object and scene factories of the screen recipe.
//   object factory  allocate, construct, run the initialiser; on failure destroy and answer
//                   nullptr, on success put the object under automatic release
//   scene factory   a fresh scene whose only child is the screen object
//
//   BookAbout* BookAbout::init_bookAbout_scene() {
//       return ScreenFactory::create<BookAbout>([](BookAbout* s) { return s->init_bookAbout(); });
//   }
//   e2d::Scene* BookAbout::create_bookAbout_scene() { return ScreenFactory::scene(init_bookAbout_scene()); }
// T's constructor must be reachable from here (public, or a friend declaration of ScreenFactory).
#pragma once
#include <new>

#include "engine2d/Scene.h"

class ScreenFactory {
public:
    template <class T, class Init>
    static T* create(Init&& initialise) {
        T* object = new (std::nothrow) T();
        if (object && initialise(object)) {
            object->autorelease();
            return object;
        }
        delete object;
        return nullptr;
    }

    // A scene holding `screen` as its only child; a null screen gives an empty scene.
    static e2d::Scene* scene(e2d::Node* screen) {
        e2d::Scene* scene = e2d::Scene::create();
        if (scene && screen) scene->addChild(screen);
        return scene;
    }
};
