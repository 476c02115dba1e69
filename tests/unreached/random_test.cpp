// The engine's random integers: inside their bounds, even, and the same on every run.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "engine/engine.h"

using engine::Random;

TEST(Random, DrawsStayInsideTheirBoundsAndCoverThemEvenly) {
    Random random;
    std::array<int, 7> counts{};
    constexpr int kDraws = 70000;
    for (int i = 0; i < kDraws; ++i) {
        const int n = random.uniformInt(1, 7);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 7);
        ++counts[n - 1];
    }
    for (int c : counts) EXPECT_NEAR(c, kDraws / 7, kDraws / 70);
}

TEST(Random, EdgesOfTheRange) {
    Random random;
    EXPECT_EQ(random.uniformInt(5, 5), 5);
    EXPECT_EQ(random.uniformInt(9, 3), 9);
    // The widest span neither overflows nor leaves the range (the sanitizer build watches).
    for (int i = 0; i < 1000; ++i) {
        const int n = random.uniformInt(INT_MIN, INT_MAX);
        (void)n;
        const int m = random.uniformInt(-2, 2);
        ASSERT_GE(m, -2);
        ASSERT_LE(m, 2);
    }
}

TEST(Random, TheDirectorsGeneratorStartsFromTheSameSeedAfterEveryReset) {
    engine::Director& director = engine::Director::get();
    director.reset();
    std::array<int, 16> first{};
    for (int& n : first) n = director.random().uniformInt(7, 13);
    director.reset();
    for (int n : first) EXPECT_EQ(director.random().uniformInt(7, 13), n);
    // Not a constant: a seed mix-up that repeats one value would pass the check above.
    Random fresh;
    bool varies = false;
    const int one = fresh.uniformInt(7, 13);
    for (int i = 0; i < 16; ++i) varies |= fresh.uniformInt(7, 13) != one;
    EXPECT_TRUE(varies);
    director.reset();
}
