// The kept action memory on its own: blocks of every kept size apart and whole, a
// released block reused within its size class only, trimming with and without live
// blocks, what bursts and steady flows cost the heap, and, in the sanitizer build,
// the sanitizer seeing uses of released blocks and overruns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/action_memory.h"
#include "heap_count.h"

namespace enginetest {
namespace {

using engine::ActionMemory;

constexpr std::size_t kGrain = ActionMemory::kGrain;
constexpr std::size_t kLargest = ActionMemory::kLargestKept;

std::size_t classOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

// A handed-out block, filled with its own mark.
struct Block {
    unsigned char* at;
    std::size_t bytes;
    unsigned char mark;
};

Block take(ActionMemory& memory, std::size_t bytes, unsigned char mark) {
    Block b{static_cast<unsigned char*>(memory.allocate(bytes)), bytes, mark};
    std::memset(b.at, mark, bytes);
    return b;
}

bool whole(const Block& b) {
    return std::all_of(b.at, b.at + b.bytes, [&](unsigned char c) { return c == b.mark; });
}

// Sorted by address, each block ends before the next begins.
bool apart(std::vector<Block> blocks) {
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
    for (std::size_t i = 1; i < blocks.size(); ++i)
        if (blocks[i - 1].at + blocks[i - 1].bytes > blocks[i].at) return false;
    return true;
}

void giveBack(ActionMemory& memory, std::vector<Block>& blocks) {
    for (const Block& b : blocks) memory.release(b.at, b.bytes);
    blocks.clear();
}

TEST(ActionMemory, ManyLiveBlocksOfEveryKeptSizeStayApartAndWholeWhileOthersComeAndGo) {
    ActionMemory memory;
    std::vector<Block> live;
    std::uint32_t seed = 2024;
    auto pick = [&](std::size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::size_t>(seed >> 8) % n;
    };
    unsigned char mark = 0;
    for (int round = 0; round < 6; ++round) {
        for (std::size_t bytes = 1; bytes <= kLargest; ++bytes)
            for (int k = 0; k < 4; ++k) {
                live.push_back(take(memory, bytes, ++mark));
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(live.back().at) % alignof(std::max_align_t), 0u) << bytes;
            }
        // A third go, picked anywhere; each was whole until it went.
        for (std::size_t n = live.size() / 3; n > 0; --n) {
            const std::size_t i = pick(live.size());
            ASSERT_TRUE(whole(live[i])) << "round " << round << ", " << live[i].bytes << " bytes";
            memory.release(live[i].at, live[i].bytes);
            live[i] = live.back();
            live.pop_back();
        }
    }
    EXPECT_TRUE(apart(live));
    for (const Block& b : live) EXPECT_TRUE(whole(b)) << b.bytes << " bytes";
    giveBack(memory, live);
}

// Every kept size: the block released for it is handed out for no size of another
// class, and comes back for the largest size of its own.
TEST(ActionMemory, AReleasedBlockIsReusedForItsOwnSizeClassOnly) {
    ActionMemory memory;
    for (std::size_t bytes = 1; bytes <= kLargest; ++bytes) {
        SCOPED_TRACE(testing::Message() << bytes << " bytes");
        // The sanitizer build's delay passes with these blocks' release; they then
        // wait in the delay themselves, on no list.
        std::vector<Block> delaying;
        for (std::size_t k = 0; k < ActionMemory::kReuseDelay; ++k) delaying.push_back(take(memory, kLargest, 1));
        void* const released = memory.allocate(bytes);
        memory.release(released, bytes);
        giveBack(memory, delaying);

        std::vector<Block> others;
        for (std::size_t b = 1; b <= kLargest; ++b) {
            if (classOf(b) == classOf(bytes)) continue;
            others.push_back(take(memory, b, 2));
            EXPECT_NE(others.back().at, released) << "handed out for " << b << " bytes";
        }
        void* const again = memory.allocate(classOf(bytes) * kGrain);
        EXPECT_EQ(again, released);
        memory.release(again, classOf(bytes) * kGrain);
        giveBack(memory, others);
    }
}

TEST(ActionMemory, TrimmingWithBlocksLiveGivesNothingBackAndKeepsThemWhole) {
    ActionMemory memory;
    std::vector<Block> live;
    std::vector<Block> released;
    unsigned char mark = 0;
    for (std::size_t bytes : {std::size_t{8}, std::size_t{40}, std::size_t{100}, kLargest})
        for (int k = 0; k < 200; ++k) (k % 2 ? released : live).push_back(take(memory, bytes, ++mark));
    giveBack(memory, released);

    startCountingHeap();
    memory.trim();
    const HeapCount trimmed = stopCountingHeap();
    EXPECT_EQ(trimmed.frees, 0);
    for (const Block& b : live) EXPECT_TRUE(whole(b)) << b.bytes << " bytes";
    // What comes next lies beside them.
    for (const Block& b : std::vector<Block>(live)) live.push_back(take(memory, b.bytes, ++mark));
    EXPECT_TRUE(apart(live));
    for (const Block& b : live) EXPECT_TRUE(whole(b)) << b.bytes << " bytes";
    giveBack(memory, live);
}

TEST(ActionMemory, TrimmingWithNoBlockLiveGivesEveryChunkBack) {
    ActionMemory memory;
    std::vector<Block> blocks;
    blocks.reserve(kLargest * 40);
    startCountingHeap();
    for (std::size_t bytes = 1; bytes <= kLargest; bytes += 5)
        for (int k = 0; k < 40; ++k) blocks.push_back(take(memory, bytes, 3));
    giveBack(memory, blocks);
    memory.trim();
    const HeapCount burst = stopCountingHeap();
    EXPECT_GT(burst.allocations, 0);
    EXPECT_EQ(burst.frees, burst.allocations);

    // It starts over as a fresh one: the next block costs a chunk.
    startCountingHeap();
    void* const block = memory.allocate(32);
    const HeapCount next = stopCountingHeap();
    EXPECT_EQ(next.allocations, 1);
    memory.release(block, 32);
}

// As the tween benchmark counts them: a first burst costs about one heap allocation
// per chunk's worth of blocks, and once a cycle's blocks fit in what is kept, the
// cycles cost none and give nothing back. The sanitizer build's delay holds some
// of the blocks of the cycle before, so it settles one cycle later.
TEST(ActionMemory, AFirstBurstCostsAHeapAllocationPerChunkAndASteadyFlowNone) {
    constexpr int kBlocks = 1000;
    constexpr int kSteadyFrom = ActionMemory::kReuseDelay == 0 ? 1 : 2;
    for (std::size_t bytes : {std::size_t{1}, std::size_t{24}, std::size_t{48}, std::size_t{112}, kLargest}) {
        SCOPED_TRACE(testing::Message() << bytes << " bytes");
        ActionMemory memory;
        std::vector<void*> blocks;
        blocks.reserve(kBlocks);
        const long perChunk = static_cast<long>(ActionMemory::kChunkBytes / (classOf(bytes) * kGrain));
        for (int cycle = 0; cycle < 5; ++cycle) {
            startCountingHeap();
            for (int k = 0; k < kBlocks; ++k) blocks.push_back(memory.allocate(bytes));
            for (void* b : blocks) memory.release(b, bytes);
            const HeapCount count = stopCountingHeap();
            blocks.clear();
            if (cycle == 0) {
                EXPECT_GE(count.allocations, 1);
                EXPECT_LE(count.allocations, kBlocks / perChunk + 1);
            } else if (cycle >= kSteadyFrom) {
                EXPECT_EQ(count.allocations, 0) << "cycle " << cycle;
            }
            EXPECT_EQ(count.frees, 0) << "cycle " << cycle;
        }
    }
}

// The sanitizer build only: released blocks and the bytes beyond what was asked
// for are poisoned, and a released block is not handed out again at once.
TEST(ActionMemory, TheSanitizerReportsUsesOfReleasedBlocksAndOverruns) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "without the address sanitizer nothing is poisoned";
#else
    auto useAfterRelease = [] {
        ActionMemory memory;
        auto* released = static_cast<volatile unsigned char*>(memory.allocate(48));
        memory.release(const_cast<unsigned char*>(released), 48);
        memory.allocate(48);  // the next of its size: elsewhere
        return released[0];
    };
    EXPECT_DEATH(useAfterRelease(), "use-after-poison");
    auto overrun = [](std::size_t bytes, std::size_t at) {
        ActionMemory memory;
        auto* block = static_cast<volatile unsigned char*>(memory.allocate(bytes));
        block[at] = 1;
        memory.release(const_cast<unsigned char*>(block), bytes);
    };
    EXPECT_DEATH(overrun(40, 40), "use-after-poison") << "into the rest of its own block";
    EXPECT_DEATH(overrun(48, 48), "use-after-poison") << "into the next block, waiting";
    // The bytes asked for are all there.
    overrun(40, 39);
#endif
}

}  // namespace
}  // namespace enginetest
