#pragma once
// Memory of actions and of composites' child lists, kept for reuse. A game starts and
// drops actions all the time, most of them a few dozen bytes: a freed block waits on
// a list of its size for the next action of that size, so a steady flow of starts and
// stops costs no heap allocation. Blocks beyond the kept sizes go straight back to the
// heap, and so does everything in a build with the address sanitizer, which then still
// sees every use after free.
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
    // Hands every waiting block back to the heap.
    void trim() noexcept;

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kSizes = 16;  // blocks of up to 256 bytes are kept
    struct Waiting {
        Waiting* next;
    };
    std::array<Waiting*, kSizes> waiting_{};
};

}  // namespace engine
