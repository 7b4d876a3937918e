/*
 * Writes the running scene and the host state over it as one JSON text. dumpScene() writes the
 * window, toast, banner and start-page fields, then passes its Writer to writeNode(), which
 * appends one object for a node and calls itself for the children; dumpNode() does this for a
 * single subtree in a buffer of its own. The Writer emits output in call order, so each Key must
 * be followed by its value and each Start needs its matching End.
 */
#include "SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "HostState.h"
#include "engine2d/Director.h"
#include "engine2d/GLView.h"
#include "engine2d/Label.h"
#include "engine2d/Scene.h"
#include "engine2d/Sprite.h"
#include "engine2d/TransitionScene.h"

namespace desktop {

using namespace e2d;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

namespace {
// The node's most derived class, without the engine's namespace: "Sprite", "BookSelf".
std::string className(Node* node) {
    // Node is polymorphic, so typeid on the object itself, not on the pointer, gives the derived
    // class. The node must not be null.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle() returns a buffer from malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // rfind from position 0 can match only at the start: "e2d::Label" becomes "Label", while a
    // name with another namespace stays whole.
    if (name.rfind("e2d::", 0) == 0) name = name.substr(5);
    return name;
}

// The floats widen to double before printing, so 0.1f appears as 0.10000000149011612; a comparison
// of dumps has to allow for that.
void pair(Writer& w, const char* key, float a, float b) {
    w.Key(key);
    w.StartArray();
    w.Double(a);
    w.Double(b);
    w.EndArray();
}

void writeNode(Writer& w, Node* node) {
    w.StartObject();
    w.Key("class");
    w.String(className(node).c_str());
    w.Key("name");
    w.String(node->getName().c_str());
    Vec2 p = node->getPosition();
    pair(w, "position", p.x, p.y);
    pair(w, "size", node->getContentSize().width, node->getContentSize().height);
    pair(w, "anchor", node->getAnchorPoint().x, node->getAnchorPoint().y);
    w.Key("z");
    w.Int(node->getLocalZOrder());
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("color");
    w.StartArray();
    w.Int(node->getColor().r);
    w.Int(node->getColor().g);
    w.Int(node->getColor().b);
    w.EndArray();
    w.Key("opacity");
    w.Int(node->getOpacity());
    Rect box = node->getWorldBoundingBox();
    w.Key("box");
    w.StartArray();
    for (float v : {box.origin.x, box.origin.y, box.size.width, box.size.height}) w.Double(v);
    w.EndArray();
    // A sprite gets exactly one of the two keys. "frame" is written whenever the file name is
    // empty, even if the frame name is empty as well.
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (!sprite->getFileName().empty()) {
            w.Key("file");
            w.String(sprite->getFileName().c_str());
        } else {
            w.Key("frame");
            w.String(sprite->getSpriteFrameName().c_str());
        }
    }
    if (auto* label = dynamic_cast<Label*>(node)) {
        w.Key("text");
        w.String(label->getString().c_str());
        w.Key("font");
        w.String(label->getFontFile().c_str());
        w.Key("fontSize");
        w.Double(label->getFontSize());
        w.Key("kerning");
        w.Double(label->getAdditionalKerning());
    }
    w.Key("children");
    w.StartArray();
    // The scenes of a transition come from its own getters and go before its ordinary children,
    // the outgoing one first. A null scene is left out.
    if (auto* t = dynamic_cast<TransitionScene*>(node)) {
        if (t->getOutScene()) writeNode(w, t->getOutScene());
        if (t->getInScene()) writeNode(w, t->getInScene());
    }
    // Visibility is not tested: hidden nodes are written with their whole subtree, and "visible"
    // tells them apart.
    for (Node* child : node->getChildren()) writeNode(w, child);
    w.EndArray();
    w.EndObject();
}
}   // namespace

std::string dumpNode(Node* node) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    writeNode(w, node);
    return buffer.GetString();
}

std::string dumpScene() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    Director* director = Director::getInstance();
    w.StartObject();
    GLView* view = director->getOpenGLView();
    // Without a view the fields are still written, with a default Size, an empty title and false
    // for fullscreen, so a reader finds the same keys.
    Size frame = view ? view->getFrameSize() : Size();
    w.Key("frame");
    w.StartArray();
    w.Int(int(frame.width));
    w.Int(int(frame.height));
    w.EndArray();
    w.Key("title");
    w.String(view ? view->getTitle().c_str() : "");
    w.Key("fullscreen");
    w.Bool(view && view->isFullscreen());
    w.Key("letterbox");
    w.StartArray();
    for (int c : {director->getLetterboxColor().r, director->getLetterboxColor().g, director->getLetterboxColor().b})
        w.Int(c);
    w.EndArray();
    w.Key("toasts");
    w.StartArray();
    // toasts() compares times itself, so one that has run out but is still stored does not show up
    // here.
    for (const std::string& t : HostState::get().toasts()) w.String(t.c_str());
    w.EndArray();
    w.Key("banner");
    w.Bool(HostState::get().banner());
    // The style is written even while the banner is hidden; the "banner" value above says whether
    // the strip is shown.
    const HostState::BannerStyle& strip = HostState::get().bannerStyle();
    w.Key("bannerStrip");
    w.StartObject();
    w.Key("text");
    w.String(strip.text.c_str());
    for (auto [key, colour] : {std::pair{"background", strip.background}, std::pair{"color", strip.color}}) {
        w.Key(key);
        w.StartArray();
        for (int c : {colour.r, colour.g, colour.b}) w.Int(c);
        w.EndArray();
    }
    w.Key("dim");
    w.Int(strip.dim);
    w.EndObject();
    w.Key("startPage");
    w.Bool(HostState::get().startPage());
    w.Key("scene");
    // With no running scene the key still gets a value, null, which keeps the JSON well formed.
    if (Scene* scene = director->getRunningScene()) writeNode(w, scene);
    else w.Null();
    w.EndObject();
    return buffer.GetString();
}

bool writeSceneDump(const std::string& path) {
    // An existing file is emptied on opening. A missing directory is not created, so the open
    // fails and the answer is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << dumpScene() << '\n';
    return bool(out);
}

}   // namespace desktop
