// ScreenNavigation: replacing the running scene. There is no scene stack: every screen change
// builds the target's scene and hands it to the director, wrapped in the move's transition.
//   forward (open a sub-screen)      SlideFromRight, 0.18 s
//   back (return button, Back key)   SlideFromLeft, 0.18 s
//   store tabs                       None
//   reader flip modes                SlideFrom*, MoveInFrom*, CrossFade, None
#pragma once

namespace e2d {
class Node;
class Scene;
}   // namespace e2d

enum class ScreenMove { SlideFromRight, SlideFromLeft, MoveInFromRight, MoveInFromLeft, CrossFade, None };

class ScreenNavigation {
public:
    static constexpr float kDuration = 0.18f;

    // Replaces the running scene with `scene`. A null scene changes nothing.
    static void replace(e2d::Scene* scene, ScreenMove move, float duration = kDuration);
    static void forward(e2d::Scene* scene) { replace(scene, ScreenMove::SlideFromRight); }
    static void back(e2d::Scene* scene) { replace(scene, ScreenMove::SlideFromLeft); }

    // True while `node` lies in the scene on screen and no change of scene is under way (an
    // answer for a screen that is leaving or gone is for nobody).
    static bool isShown(const e2d::Node* node);

    // The scene the director gets: `scene` itself for None, else the transition around it.
    static e2d::Scene* wrap(e2d::Scene* scene, ScreenMove move, float duration = kDuration);
};
