// A picture node: a sprite frame, an image file or a texture rectangle, tinted by the node's
// colour and faded by its opacity. The content size is the frame's size (a trimmed frame's
// whole size: its stored part is drawn at its place in it, or, when the sprite is scaled,
// the whole frame's picture, so that it looks as the untrimmed frame would). A sprite whose
// frame or file is missing draws nothing, has size 0 and warns once per name on stderr.
#pragma once
#include <string>

#include "engine2d/Node.h"

namespace e2d {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    static Sprite* create();                               // empty
    static Sprite* create(const std::string& imageFile);   // PNG or JPEG
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    bool init() override;

    void setSpriteFrame(const std::string& frameName);   // missing: the sprite turns empty
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    void setTexture(Texture* texture);   // the whole texture
    // Shows `rect` of the texture (texture pixels, origin top left); content size = rect size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    // Never null: an empty sprite answers the shared empty texture.
    Texture* getTexture() const;

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }

    const std::string& getSpriteFrameName() const { return frameName_; }   // "" when none
    const std::string& getFileName() const { return fileName_; }           // "" when none

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ~Sprite() override;

protected:
    Sprite();

private:
    void clearPicture();
    bool isOpaque();   // found out at the first draw, so a sheet is read only then

    SpriteFrame* frame_ = nullptr;   // retained
    Texture* texture_ = nullptr;     // retained
    Rect rect_;                      // the shown part of texture_
    bool rotated_ = false;
    enum class Shown { WholeFrame, WholeTexture, Region };
    Shown shown_ = Shown::Region;   // what rect_ is
    int opaque_ = -1;               // rect_ has no transparent pixel: 1, 0, or -1 not known yet
    Rect quad_;                     // where rect_ lands in the local frame
    bool flipX_ = false, flipY_ = false;
    std::string frameName_, fileName_;
};

}   // namespace e2d
