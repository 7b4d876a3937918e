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
    if (opaque_ < 0) opaque_ = texture_->isRegionOpaque(storedRect()) ? 1 : 0;
    return opaque_ == 1;
}

Rect SpriteFrame::storedRect() const {
    return rotated_ ? Rect(rect_.origin.x, rect_.origin.y, rect_.size.height, rect_.size.width) : rect_;
}

Color4B SpriteFrame::averageColor() const { return texture_ ? texture_->averageColor(storedRect()) : Color4B(); }

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace e2d
