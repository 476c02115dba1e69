#pragma once
// A bar-type progress indicator wrapped around a picture.
#include "engine/picture.h"

namespace engine {

class ProgressBar : public Node {
public:
    // The picture is held by the bar and is not added anywhere else.
    static ProgressBar* create(Picture* picture);
    bool initWithPicture(Picture* picture);

    // Per axis the visible part starts at the midpoint; an axis with change rate 0
    // always shows in full.
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    // 0 to 100, clamped; shown at once.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }

    Picture* getPicture() const { return picture_.get(); }
    // The visible part, in the picture's own normalised coordinates (0..1 per axis,
    // y up). The bounding box is the whole picture's whatever the percentage.
    Rect visibleFraction() const;

protected:
    ProgressBar() = default;

private:
    RefPtr<Picture> picture_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    float percentage_ = 0.0f;
};

}  // namespace engine
