/*
 * Derives from a percentage which part of a picture shows, as a rectangle in fractions of its
 * size.
 */
#include "engine/progress_bar.h"

#include <algorithm>

namespace engine {

ProgressBar* ProgressBar::create(Picture* picture) {
    auto* bar = new ProgressBar();
    return handOut(bar, bar->initWithPicture(picture));
}

bool ProgressBar::initWithPicture(Picture* picture) {
    picture_ = picture;
    setContentSize(picture ? picture->getContentSize() : Size{});
    return true;
}

void ProgressBar::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressBar::visibleFraction() const {
    const float keep = 1.0f - percentage_ / 100.0f;
    // Midpoint (0, 0.5), rate (1, 0) at 25%: keep is 0.75, giving the rectangle 0, 0, 0.25, 1.
    const float fx = 1.0f - rate_.x * keep;
    const float fy = 1.0f - rate_.y * keep;
    return Rect(midpoint_.x * (1.0f - fx), midpoint_.y * (1.0f - fy), fx, fy);
}

}  // namespace engine
