// A horizontal slider: a track, a progress bar showing the part of the track up to the value
// (the progress sprite's texture rectangle is cut to that width), and a knob at the value.
// The slider's content size is the track's size (as scaled), heightened to the knob's; it is
// anchored at its centre. The progress sprite should show an image file or an unrotated
// frame, since cutting works on its texture rectangle.
//
// Touch: a one-by-one listener with scene-graph priority claims (and swallows) touches that
// begin on the track or the knob; the value follows the finger, and the value-changed
// callback runs after every change a touch makes. setValue and the range setters do not call
// it.
#pragma once
#include <functional>

#include "engine2d/Node.h"

namespace e2d {

class EventListenerTouchOneByOne;
class Sprite;
class Touch;

class Slider : public Node {
public:
    using ValueChanged = std::function<void(Slider*)>;

    // The three sprites are retained as children. nullptr when one of them is missing.
    static Slider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);

    // The range keeps minimum < maximum: a minimum at or above the maximum moves the maximum
    // to minimum + 1, and the other way round. The value is kept within the range.
    void setMinimumValue(float value);
    float getMinimumValue() const { return min_; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return max_; }
    void setValue(float value);
    float getValue() const { return value_; }

    void setValueChangedCallback(ValueChanged callback) { onChanged_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    Sprite* getTrackSprite() const { return track_; }
    Sprite* getProgressSprite() const { return progress_; }
    Sprite* getThumbSprite() const { return thumb_; }
    // The value a point of the slider's own frame stands for (clamped to the range).
    float valueForLocation(const Vec2& nodePoint) const;

    void onEnter() override;
    ~Slider() override;

protected:
    Slider() = default;

private:
    void layoutParts();   // progress width and knob position from the value
    float trackWidth() const;
    bool touchBegan(Touch* touch);
    void touchTo(Touch* touch);

    Sprite* track_ = nullptr;
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Rect progressRect_;                                // the progress sprite's full texture rectangle
    EventListenerTouchOneByOne* listener_ = nullptr;   // retained
    ValueChanged onChanged_;
    float min_ = 0, max_ = 1, value_ = 0;
    bool enabled_ = true;
};

}   // namespace e2d
