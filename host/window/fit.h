#pragma once
// Where the 1024 x 768 frame lies in a window of any size: scaled to fill it
// with its shape kept and centred, the two free sides left as black bars. The
// picture and the pointer go through this one transform, so that a click lands
// where it is drawn at any size.
#include "engine/types.h"

namespace window {

struct FrameFit {
    int x = 0, y = 0;               // the frame's top-left corner, in window pixels
    int width = 0, height = 0;      // its size there
    bool operator==(const FrameFit&) const = default;
};

FrameFit fitFrame(int windowWidth, int windowHeight);

// A window pixel (origin top left, y down) as a design point (origin lower
// left, y up): the pixel under the pointer is the one the frame draws for that
// point. A pixel on a bar lies outside the design space.
engine::Vec2 designPoint(int x, int y, const FrameFit& fit);

}  // namespace window
