/*
 * Counts references down to deletion, directly or through the director's release pool.
 */
#include "engine/ref.h"

#include "engine/director.h"

namespace engine {

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    Director::get().addToReleasePool(this);
    return this;
}

}  // namespace engine
