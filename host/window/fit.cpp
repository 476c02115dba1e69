/*
 * Computes the centred rectangle the frame fills in a window, and maps window pixels back through
 * it. A window without area gives an empty rectangle, which designPoint() answers with the origin
 * rather than dividing by zero.
 */
#include "host/window/fit.h"

#include <cstdint>

#include "host/render/frame.h"

namespace window {

using render::kFrameHeight;
using render::kFrameWidth;

FrameFit fitFrame(int windowWidth, int windowHeight) {
    FrameFit fit;
    if (windowWidth <= 0 || windowHeight <= 0) return fit;
    // Exact in integers: the side that limits the scale is filled, the other
    // rounded to the nearest pixel.
    if (std::int64_t(windowWidth) * kFrameHeight <= std::int64_t(windowHeight) * kFrameWidth) {
        fit.width = windowWidth;
        fit.height = int((std::int64_t(windowWidth) * kFrameHeight * 2 + kFrameWidth) / (2 * kFrameWidth));
    } else {
        // At 1920 x 1080 the height limits: the width becomes 1440, leaving 240 pixels on each
        // side.
        fit.height = windowHeight;
        fit.width = int((std::int64_t(windowHeight) * kFrameWidth * 2 + kFrameHeight) / (2 * kFrameHeight));
    }
    fit.x = (windowWidth - fit.width) / 2;
    fit.y = (windowHeight - fit.height) / 2;
    return fit;
}

engine::Vec2 designPoint(int x, int y, const FrameFit& fit) {
    if (fit.width <= 0 || fit.height <= 0) return {};
    // The bottom pixel row gives y = 0; the top one gives just under the frame's height.
    return {static_cast<float>((x - fit.x) * double(kFrameWidth) / fit.width),
            static_cast<float>((fit.height - 1 - (y - fit.y)) * double(kFrameHeight) / fit.height)};
}

}  // namespace window
