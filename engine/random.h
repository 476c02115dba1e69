#pragma once
// Uniform random integers. The director holds the one generator and seeds it the
// same way on every reset, so a run on the host draws the same numbers each time.
#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t kSeed = 0x5eedf00dcafe1234ull;

    explicit Random(std::uint64_t seed = kSeed) : state_(seed) {}

    // Uniform over [lo, hi], both ends included; lo when hi < lo.
    int uniformInt(int lo, int hi);

private:
    std::uint64_t next();
    std::uint64_t state_;
};

}  // namespace engine
