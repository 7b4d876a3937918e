// The scene tree as JSON, for the headless driver's "dump" command:
//   {"frame": [w, h], "title": "window title", "fullscreen": b, "letterbox": [r, g, b],
//    "toasts": [...], "banner": b, "startPage": b, "scene": NODE}
// "letterbox" is the colour of the bars a window of another shape shows around the frame.
//   NODE = {"class", "name", "position", "size", "anchor", "z", "visible", "color",
//           "opacity", "box" (screen rectangle [x, y, w, h], origin bottom left),
//           "children", plus "frame" or "file" for sprites and "text", "font", "fontSize",
//           "kerning" for labels}
// A running transition is dumped with its outgoing and incoming scenes as children.
#pragma once
#include <string>

namespace e2d {
class Node;
}

namespace desktop {

std::string dumpNode(e2d::Node* node);          // one NODE object
std::string dumpScene();                        // the whole object for the running scene
bool writeSceneDump(const std::string& path);   // false when the file cannot be written

}   // namespace desktop
