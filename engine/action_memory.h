#pragma once
// Memory of actions and of composites' child lists, kept for reuse. A game starts and
// drops actions all the time, most of them a few dozen bytes: blocks of one size are
// cut from a chunk taken from the heap in one piece, and a freed block waits on a list
// of its size for the next action of that size, so even the first burst of starts
// costs few heap allocations and a steady flow of starts and stops costs none. Blocks
// beyond the kept sizes go straight to the heap.
//
// In a build with the address sanitizer the same memory runs, and the sanitizer is
// told about it: a waiting block and the part of a handed-out block beyond the bytes
// asked for are poisoned, so a use after release or an overrun is still reported. A
// released block there also waits for kReuseDelay later releases before it can be
// handed out again, so a use soon after release cannot land in the block's next action.
#include <array>
#include <cstddef>

namespace engine {

class ActionMemory {
public:
    // Blocks are kept in sizes of whole grains, up to kLargestKept bytes, and cut
    // from chunks of kChunkBytes.
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargestKept = 256;
    static constexpr std::size_t kChunkBytes = 4096;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t kReuseDelay = 256;
#else
    static constexpr std::size_t kReuseDelay = 0;
#endif

    ActionMemory() = default;
    ActionMemory(const ActionMemory&) = delete;
    ActionMemory& operator=(const ActionMemory&) = delete;
    ~ActionMemory() { trim(); }

    void* allocate(std::size_t bytes);
    // `bytes` as given to allocate().
    void release(void* block, std::size_t bytes) noexcept;
    // Hands the chunks back to the heap once no block cut from them is in use; while
    // one is, they stay (a block cannot go back on its own).
    void trim() noexcept;

private:
    static constexpr std::size_t kSizes = kLargestKept / kGrain;
    struct Waiting {
        Waiting* next;
    };
    struct alignas(kGrain) Chunk {
        Chunk* next;
        std::size_t bytes;  // as taken from the heap, header included
    };
    struct Delayed {
        void* block;
        std::size_t size;
    };
    void refill(std::size_t size);
    void makeWaiting(void* block, std::size_t size) noexcept;
    void delay(void* block, std::size_t size) noexcept;

    std::array<Waiting*, kSizes> waiting_{};
    Chunk* chunks_ = nullptr;
    std::size_t inUse_ = 0;
    // Released blocks not waiting yet, in a ring; once it is full, the oldest is at
    // delayedNext_ (empty without the sanitizer).
    std::array<Delayed, kReuseDelay> delayed_{};
    std::size_t delayedNext_ = 0;
    std::size_t delayedCount_ = 0;
};

}  // namespace engine
