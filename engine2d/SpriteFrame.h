// A rectangle of a texture that a sprite shows: where it lies in the texture, whether the
// sheet stored it turned, and the untrimmed size it stands for. A trimmed frame (a sheet that
// stores only a frame's visible part) also answers a picture of the whole frame, made when
// first asked for, for drawing it scaled exactly as the whole frame would be.
#pragma once
#include "engine2d/Ref.h"
#include "engine2d/Types.h"

namespace e2d {

class Texture;

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels (origin top left; for a rotated frame the unrotated size).
    // `offset` moves a trimmed rectangle from the centre of `originalSize` (y up).
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false, const Vec2& offset = Vec2(),
                               const Size& originalSize = Size());

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }   // the sprite's content size
    bool isOpaque() const;   // no transparent pixel in the rectangle (reads the texture's pixels)
    // The frame's mean colour (Texture::averageColor), the trimmed margins counted as transparent.
    Color4B averageColor() const;
    bool isTrimmed() const { return rect_.size != originalSize_; }
    // The whole frame as a picture of the original size: the rectangle at its place in it,
    // the rest transparent, filtered as the sheet's texture is. Kept with the frame; nullptr
    // for a rotated frame or when the sheet's pixels cannot be read.
    Texture* untrimmedTexture() const;

    ~SpriteFrame() override;

private:
    SpriteFrame() = default;
    Rect storedRect() const;       // the rectangle as the texture holds it (turned when rotated)
    Texture* texture_ = nullptr;   // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    mutable int opaque_ = -1;                // 0 or 1 once known
    mutable Texture* untrimmed_ = nullptr;   // retained once made
};

}   // namespace e2d
