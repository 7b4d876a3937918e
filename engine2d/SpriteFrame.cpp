#include "SpriteFrame.h"

#include "Texture.h"

namespace e2d {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    SpriteFrame* f = new SpriteFrame();
    f->texture_ = texture;
    texture->retain();
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    f->autorelease();
    return f;
}

bool SpriteFrame::isOpaque() const {
    if (opaque_ < 0) {
        const Rect& r = rect_;
        Rect stored = rotated_ ? Rect(r.origin.x, r.origin.y, r.size.height, r.size.width) : r;
        opaque_ = texture_->isRegionOpaque(stored) ? 1 : 0;
    }
    return opaque_ == 1;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace e2d
