// PopupHost: opening and closing a pop-up on its host screen.
//   open   name the node (for example "BookSelf@QuitPop"), anchor it bottom-left so it covers
//          the screen from (0, 0), add it to the host (optionally with a z-order, 999 for the
//          brightness overlay) and set the host's pop-up-open flag
//   close  remove the child of that name with clean-up and clear the flag
// A null pop-up (its factory failed) is not added and leaves the flag clear.
#pragma once
#include <string>

namespace e2d {
class Node;
}

class PopupHost {
public:
    static void open(e2d::Node* host, e2d::Node* pop, const std::string& name, bool& openFlag, int z = 0);
    static void close(e2d::Node* host, const std::string& name, bool& openFlag);
};
