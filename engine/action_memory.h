#pragma once
// Memory of actions and of composites' child lists, kept for reuse. A game starts and
// drops actions all the time, most of them a few dozen bytes: blocks of one size are
// cut from a chunk taken from the heap in one piece, and a freed block waits on a list
// of its size for the next action of that size, so even the first burst of starts
// costs few heap allocations and a steady flow of starts and stops costs none. Blocks
// beyond the kept sizes go straight to the heap, and so does everything in a build
// with the address sanitizer, which then still sees every use after free.
#include <array>
#include <cstddef>

namespace engine {

class ActionMemory {
public:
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
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kSizes = 16;  // blocks of up to 256 bytes are kept
    static constexpr std::size_t kChunkBytes = 4096;
    struct Waiting {
        Waiting* next;
    };
    struct alignas(kGrain) Chunk {
        Chunk* next;
    };
    void refill(std::size_t size);

    std::array<Waiting*, kSizes> waiting_{};
    Chunk* chunks_ = nullptr;
    std::size_t inUse_ = 0;
};

}  // namespace engine
