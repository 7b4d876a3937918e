/*
 * Reads sprite sheets written as XML property lists and keeps their frames by name.
 * addSpriteFramesWithFile finds the sheet's texture, checks each frame entry and stores the good
 * ones through addSpriteFrame. frames_ holds one reference to each frame; sheets_ remembers which
 * names a file brought and sheetTextures_ its texture's key, so that removal can undo the load. A
 * file counts as loaded while it has an entry in sheets_.
 */
#include "SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <pugixml.hpp>

#include "FileUtils.h"
#include "SpriteFrame.h"
#include "Texture.h"
#include "TextureCache.h"

namespace e2d {

namespace {
void warnOnce(const std::string& what, const std::string& name) {
    static std::set<std::string> warned;
    // The message is part of the key, so one file can still give different warnings.
    if (warned.insert(what + name).second) std::fprintf(stderr, "warning: %s '%s'\n", what.c_str(), name.c_str());
}

// The numbers of a "{{x,y},{w,h}}" or "{w,h}" string, in order.
std::vector<float> numbers(const char* text) {
    std::vector<float> out;
    const char* p = text;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot is not a number and strtof does not advance over it; without this
            // step the loop would never end.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value element that follows <key>name</key> in a <dict>; empty when absent.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    // Keys and values are siblings in a property list, so the value is the node right after its
    // key. For an absent key the empty node reads as empty text, which numbers turns into an empty
    // list.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.text().get()) == name) return key.next_sibling();
    return {};
}

bool isTrue(pugi::xml_node value) {
    // Accepts both the element <true/> and an element whose text is "true".
    return value && (std::string(value.name()) == "true" || std::string(value.text().get()) == "true");
}

// The largest untrimmed size and offset a frame may name, in pixels.
constexpr float kLargestFrameSide = 16384;

bool withinLimit(float v) { return std::isfinite(v) && std::fabs(v) <= kLargestFrameSide; }

// A frame's rectangle lies inside its texture (a turned frame is stored with its width and
// height swapped) and its offset and untrimmed size are finite and of a size a picture can
// have. Anything else would make the drawing code compute with unbounded numbers.
bool isUsableFrame(const Rect& rect, bool rotated, const Vec2& offset, const Size& source, const Texture& texture) {
    const float x = rect.origin.x, y = rect.origin.y;
    // The size as stored: a rotated 60 x 40 frame needs 40 pixels across and 60 down.
    const float w = rotated ? rect.size.height : rect.size.width, h = rotated ? rect.size.width : rect.size.height;
    for (float v : {x, y, w, h})
        if (!std::isfinite(v) || v < 0) return false;
    if (x + w > float(texture.getPixelsWide()) || y + h > float(texture.getPixelsHigh())) return false;
    // Offsets may be negative, sizes may not. A source size of zero passes, since
    // SpriteFrame::create then takes the rectangle's size.
    return withinLimit(offset.x) && withinLimit(offset.y) && withinLimit(source.width) && source.width >= 0 &&
           withinLimit(source.height) && source.height >= 0;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // Keeps the slash, so a file name can be appended directly: "a/b.plist" gives "a/", and a bare
    // name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}   // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();   // lives as long as the program
    return cache;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.count(plist) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // A second request for the same file succeeds without reading it again;
    // removeSpriteFramesFromFile makes a fresh read possible.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(plist);
    // A file that is not found leaves the text empty and ends in the same warning as an unreadable
    // one.
    std::string xml = full.empty() ? std::string() : fu->getStringFromFile(full);
    pugi::xml_document doc;
    if (xml.empty() || !doc.load_buffer(xml.data(), xml.size())) {
        warnOnce("cannot read sprite sheet", plist);
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    pugi::xml_node metadata = valueOf(root, "metadata");
    std::string textureName = metadata ? valueOf(metadata, "textureFileName").text().get() : "";
    if (textureName.empty()) {   // no metadata: the picture of the same name
        std::string base = full.substr(directoryOf(full).size());
        // "ui.plist" becomes "ui.png"; a name without a dot just gets the ending added.
        textureName = base.substr(0, base.rfind('.')) + ".png";
    }
    std::string texturePath = directoryOf(full) + textureName;
    // The sheet's picture is read when a screen first draws one of its frames.
    Texture* texture = TextureCache::getInstance()->addImageLazily(texturePath);
    // Checked before anything is recorded, so a sheet that failed here is not taken for loaded and
    // can be tried again.
    if (!frames || !texture) {
        warnOnce("cannot read sprite sheet", plist);
        return false;
    }
    // This creates the entry that marks the file as loaded, even if every frame below is skipped.
    // The reference collects the names for later removal.
    std::set<std::string>& names = sheets_[plist];
    sheetTextures_[plist] = texturePath;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node dict = key.next_sibling();
        // A key without a dictionary after it is passed over, and the rest of the sheet still
        // loads.
        if (std::string(dict.name()) != "dict") continue;
        std::vector<float> r = numbers(valueOf(dict, "frame").text().get());
        if (r.size() < 4) {
            // Older sheets name the rectangle "textureRect".
            r = numbers(valueOf(dict, "textureRect").text().get());
            if (r.size() < 4) continue;
        }
        bool rotated = isTrue(valueOf(dict, "rotated")) || isTrue(valueOf(dict, "textureRotated"));
        std::vector<float> o = numbers(valueOf(dict, "offset").text().get());
        // The offset and the source size each have a second key name, tried when the first gives
        // no numbers.
        if (o.empty()) o = numbers(valueOf(dict, "spriteOffset").text().get());
        std::vector<float> s = numbers(valueOf(dict, "sourceSize").text().get());
        if (s.empty()) s = numbers(valueOf(dict, "spriteSourceSize").text().get());
        Vec2 offset = o.size() >= 2 ? Vec2(o[0], o[1]) : Vec2();
        // The empty size stands for "not given"; the frame then counts as untrimmed.
        Size source = s.size() >= 2 ? Size(s[0], s[1]) : Size();
        Rect rect(r[0], r[1], r[2], r[3]);
        std::string name = key.text().get();
        if (!isUsableFrame(rect, rotated, offset, source, *texture)) {
            warnOnce("frame '" + name + "' does not fit its texture in sprite sheet", plist);
            // One bad frame does not fail the sheet; its name stays unknown to the cache unless it
            // was added elsewhere.
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, source);
        // create returns the frame autoreleased; the reference taken here keeps it. A frame
        // already held under this name is replaced, so the sheet loaded last wins.
        addSpriteFrame(frame, name);
        names.insert(name);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    // The names live in the entry itself, so they are walked before it is erased.
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    sheets_.erase(it);
    // Sprites still showing these frames keep their texture through their own reference.
    TextureCache::getInstance()->removeTextureForKey(sheetTextures_[plist]);
    // Erased last, because the line above still needs the texture's key.
    sheetTextures_.erase(plist);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Drops the cache's reference to every frame, including those added one by one without a
    // sheet. The textures of the loaded sheets then leave the texture cache, and each file can be
    // loaded anew.
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    for (auto& [plist, key] : sheetTextures_) TextureCache::getInstance()->removeTextureForKey(key);
    sheets_.clear();
    sheetTextures_.clear();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old one is released, so adding the same frame again under its name
    // cannot destroy it in between.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The caller gets the pointer without a reference of its own and must retain the frame to keep
    // it beyond its removal from the cache.
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    // Gives up only the cache's reference; a sprite that shows the frame holds another and goes on
    // drawing it.
    it->second->release();
    frames_.erase(it);
}

}   // namespace e2d
