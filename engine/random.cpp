#include "engine/random.h"

#include <limits>

namespace engine {

// splitmix64: tiny, fast and the same on every platform, unlike the standard
// distributions, whose output the library implementation may choose.
std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Random::uniformInt(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Draws past the last whole multiple of the span are thrown away, so that no
    // value comes up more often than another.
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = max - (max % span + 1) % span;
    std::uint64_t draw = next();
    while (draw > limit) draw = next();
    return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
