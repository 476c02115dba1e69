/*
 * Inverts a 2D affine transform through its determinant.
 */
#include "engine/types.h"

#include <limits>

namespace engine {

Affine Affine::inverse() const {
    const double det = a * d - b * c;
    if (det == 0.0 || !std::isfinite(det)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Unscales the shift, then negates it: a = d = 2 with tx = 6 gives ia = 0.5 and -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
