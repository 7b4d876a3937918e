// Hosting pop-ups under their node names.
#include "ui/PopupHost.h"

#include "engine2d/Node.h"

// Ties a pop-up to its host by node name, so close must receive the name open set; with a null
// node, open leaves the flag untouched.
void PopupHost::open(e2d::Node* host, e2d::Node* pop, const std::string& name, bool& openFlag, int z) {
    if (!host || !pop) return;
    pop->setName(name);
    pop->setAnchorPoint(e2d::Vec2(0, 0));
    host->addChild(pop, z);
    openFlag = true;
}

void PopupHost::close(e2d::Node* host, const std::string& name, bool& openFlag) {
    if (host) host->removeChildByName(name, true);
    openFlag = false;
}
