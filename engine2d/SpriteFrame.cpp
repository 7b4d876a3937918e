/*
 * Describes one picture inside a sheet and answers questions about its pixels. The frame retains
 * the sheet's texture; opacity and the untrimmed picture are worked out on first request and kept
 * in mutable fields, so const methods can fill them. Pixel queries go through storedRect, which
 * turns the rectangle to the way the sheet holds it.
 */
#include "SpriteFrame.h"

#include <SDL.h>

#include <cmath>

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
    // Without a usable original size the frame counts as untrimmed: both sizes are then equal.
    f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    f->autorelease();
    return f;
}

bool SpriteFrame::isOpaque() const {
    if (opaque_ < 0) opaque_ = texture_->isRegionOpaque(storedRect()) ? 1 : 0;
    return opaque_ == 1;
}

Rect SpriteFrame::storedRect() const {
    // A rotated 60 x 40 frame takes up 40 x 60 pixels in the sheet from the same corner.
    return rotated_ ? Rect(rect_.origin.x, rect_.origin.y, rect_.size.height, rect_.size.width) : rect_;
}

Color4B SpriteFrame::averageColor() const {
    if (!texture_) return {};
    Color4B mean = texture_->averageColor(storedRect());
    // The colour is weighted by alpha, so only the alpha spreads over the margins as well.
    float stored = rect_.size.width * rect_.size.height, whole = originalSize_.width * originalSize_.height;
    // A 50 x 40 part of a 100 x 80 frame covers a quarter of it, so a mean alpha of 200 becomes
    // 50.
    if (whole > stored && whole > 0) mean.a = uint8_t(std::lround(mean.a * stored / whole));
    return mean;
}

Texture* SpriteFrame::untrimmedTexture() const {
    if (!untrimmed_ && !rotated_) {
        SDL_Surface* sheet = texture_->getSurface();
        const int w = int(std::lround(originalSize_.width)), h = int(std::lround(originalSize_.height));
        SDL_Surface* whole = sheet ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
        // Nothing is stored on failure, so the next call tries again.
        if (!whole) return nullptr;
        SDL_FillRect(whole, nullptr, 0);
        // Where the rectangle lies in the whole frame, top left (the offset is y up).
        SDL_Rect from{int(std::lround(rect_.origin.x)), int(std::lround(rect_.origin.y)),
                      int(std::lround(rect_.size.width)), int(std::lround(rect_.size.height))};
        // The surface counts y downwards, hence the minus before the offset: a 60 x 40 part of a
        // 100 x 80 frame with offset (5, -10) goes to (25, 30), which leaves 10 rows below it.
        SDL_Rect to{int(std::lround((originalSize_.width - rect_.size.width) / 2 + offset_.x)),
                    int(std::lround((originalSize_.height - rect_.size.height) / 2 - offset_.y)), from.w, from.h};
        SDL_BlendMode mode;
        SDL_GetSurfaceBlendMode(sheet, &mode);
        SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);   // the pixels as they are
        SDL_BlitSurface(sheet, &from, whole, &to);
        // The surface belongs to the shared sheet, so its blend mode is put back for other users.
        SDL_SetSurfaceBlendMode(sheet, mode);
        untrimmed_ = Texture::createWithSurface(whole);
        if (!untrimmed_) return nullptr;
        untrimmed_->retain();
    }
    // Compared on every call, because the sheet's filtering may change after the picture was made.
    if (untrimmed_ && untrimmed_->isAntiAlias() != texture_->isAntiAlias()) {
        if (texture_->isAntiAlias()) untrimmed_->setAntiAliasTexParameters();
        else untrimmed_->setAliasTexParameters();
    }
    return untrimmed_;
}

SpriteFrame::~SpriteFrame() {
    if (untrimmed_) untrimmed_->release();
    if (texture_) texture_->release();
}

}   // namespace e2d
