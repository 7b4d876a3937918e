/*
 * Holds one picture, taken from a frame, a whole texture or a rectangle, and hands it to the
 * renderer. The setters retain the new picture, drop the old one through clearPicture, then work
 * out the source rectangle, its place in the node (quad_) and the content size. shown_ records
 * which kind is set; isOpaque and draw choose their path by it.
 */
#include "Sprite.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "Renderer.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"
#include "Texture.h"
#include "TextureCache.h"

namespace e2d {

namespace {
void warnMissingFrame(const std::string& name) {
    static std::set<std::string> warned;
    // insert reports whether the name is new, so a sprite made again and again with the same
    // missing frame prints one line.
    if (warned.insert(name).second) std::fprintf(stderr, "warning: missing sprite frame '%s'\n", name.c_str());
}

// Takes over a newly allocated sprite: deletes it when init fails, otherwise lets the callback set
// the picture and returns it autoreleased. A missing picture is not a failure here; the caller
// gets an empty sprite.
template <class Init>
Sprite* make(Sprite* s, Init&& init) {
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    init(s);
    s->autorelease();
    return s;
}
}   // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() { clearPicture(); }

bool Sprite::init() { return Node::init(); }

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite*) {});
}

Sprite* Sprite::create(const std::string& imageFile) {
    return make(new Sprite(), [&](Sprite* s) {
        s->setTexture(TextureCache::getInstance()->addImage(imageFile));   // warns when missing
        // Set after setTexture, which clears both names.
        s->fileName_ = imageFile;
    });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make(new Sprite(), [&](Sprite* s) { s->setSpriteFrame(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { s->setSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return make(new Sprite(), [&](Sprite* s) { s->setTexture(texture); });
}

// Leaves the names and the content size to the caller. A setter must retain its new picture before
// calling this, because the old reference may be the last one on the same object.
void Sprite::clearPicture() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
    frame_ = nullptr;
    texture_ = nullptr;
    rect_ = quad_ = Rect();
    rotated_ = false;
    shown_ = Shown::Region;
    opaque_ = -1;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) warnMissingFrame(frameName);
    setSpriteFrame(frame);
    // The call above clears the name, so it is stored afterwards; it is kept even when the frame
    // is missing.
    frameName_ = frameName;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame) frame->retain();
    clearPicture();
    frameName_.clear();
    fileName_.clear();
    if (!frame) {
        setContentSize(Size());
        return;
    }
    frame_ = frame;
    texture_ = frame->getTexture();
    // The sprite holds the texture by its own reference beside the frame's.
    texture_->retain();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    shown_ = Shown::WholeFrame;
    const Size& orig = frame->getOriginalSize();
    const Vec2& off = frame->getOffset();
    // Centres the stored part in the original size, then shifts it by the offset, y up. For a 60 x
    // 40 part of a 100 x 80 frame with offset (5, -10), the corner is at (20 + 5, 20 - 10) = (25,
    // 10).
    quad_ = Rect((orig.width - rect_.size.width) / 2 + off.x, (orig.height - rect_.size.height) / 2 + off.y,
                 rect_.size.width, rect_.size.height);
    setContentSize(orig);
}

void Sprite::setTexture(Texture* texture) {
    if (texture) texture->retain();
    clearPicture();
    frameName_.clear();
    fileName_.clear();
    texture_ = texture;
    if (!texture) {
        setContentSize(Size());
        return;
    }
    Size s = texture->getContentSize();
    rect_ = quad_ = Rect(0, 0, s.width, s.height);
    shown_ = Shown::WholeTexture;
    setContentSize(s);
}

void Sprite::setTextureRect(const Rect& rect) {
    // Texture, frame and names stay as they are; only the shown part changes. Since shown_ becomes
    // Region, draw no longer uses the frame's untrimmed picture.
    rect_ = rect;
    rotated_ = false;   // a rectangle of the texture as it is stored
    shown_ = Shown::Region;
    quad_ = Rect(0, 0, rect.size.width, rect.size.height);
    opaque_ = -1;
    setContentSize(rect.size);
}

bool Sprite::isOpaque() {
    // A frame and a texture keep their own answer, shared by every sprite that shows them whole.
    if (opaque_ < 0) {
        // Needs a texture; draw returns before this call when there is none. The answer is kept
        // until clearPicture or setTextureRect puts opaque_ back to -1.
        bool opaque = shown_ == Shown::WholeFrame     ? frame_->isOpaque()
                      : shown_ == Shown::WholeTexture ? texture_->isOpaque()
                                                      : texture_->isRegionOpaque(rect_);
        opaque_ = opaque ? 1 : 0;
    }
    return opaque_ == 1;
}

Texture* Sprite::getTexture() const { return texture_ ? texture_ : Texture::empty(); }

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    AffineTransform t = nodeToWorld;
    if (flipX_ || flipY_) {
        const Size& s = getContentSize();
        // Negates the axis and shifts by the size, so the picture turns over within its own box:
        // at width 100, x = 25 lands on 75.
        AffineTransform mirror{flipX_ ? -1.0f : 1.0f, 0, 0, flipY_ ? -1.0f : 1.0f, flipX_ ? s.width : 0,
                               flipY_ ? s.height : 0};
        t = nodeToWorld.concat(mirror);
    }
    // A trimmed frame drawn at its own size is its stored part at its place; scaled, it is drawn
    // from the whole frame, so that the scaling samples the pixels it would without the trim.
    bool ownSize = std::fabs(t.a) == 1 && std::fabs(t.d) == 1 && t.b == 0 && t.c == 0;
    // A mirrored sprite still counts as its own size, since the signs of a and d are ignored; a
    // turned one does not and takes the whole frame.
    if (shown_ == Shown::WholeFrame && frame_->isTrimmed() && !ownSize) {
        // Null for a rotated frame or an unreadable sheet; the stored part is then drawn below,
        // scaled as it is.
        if (Texture* whole = frame_->untrimmedTexture()) {
            Rect all(0, 0, frame_->getOriginalSize().width, frame_->getOriginalSize().height);
            // Passed as not opaque because the trimmed margins are transparent.
            renderer.drawTexture(whole, all, false, all, t, getColor(), getOpacity(), false);
            return;
        }
    }
    renderer.drawTexture(texture_, rect_, rotated_, quad_, t, getColor(), getOpacity(), isOpaque());
}

}   // namespace e2d
