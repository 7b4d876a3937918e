// A rectangle of a texture that a sprite shows: where it lies in the texture, whether the
// sheet stored it turned, and the untrimmed size it stands for.
#pragma once
#include "engine2d/Ref.h"
#include "engine2d/Types.h"

namespace e2d {

class Texture;

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels (origin top left; for a rotated frame the unrotated size).
    // `offset` moves a trimmed rectangle from the centre of `originalSize` (y up).
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2(), const Size& originalSize = Size());

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }   // the sprite's content size
    bool isOpaque() const;        // no transparent pixel in the rectangle (reads the texture's pixels)
    Color4B averageColor() const;  // the rectangle's mean colour (Texture::averageColor)

    ~SpriteFrame() override;

private:
    SpriteFrame() = default;
    Rect storedRect() const;   // the rectangle as the texture holds it (turned when rotated)
    Texture* texture_ = nullptr;   // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    mutable int opaque_ = -1;      // 0 or 1 once known
};

}  // namespace e2d
