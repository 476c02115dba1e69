#include "engine/action_memory.h"

#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

}  // namespace

void* ActionMemory::allocate(std::size_t bytes) {
    const std::size_t size = bytes ? (bytes - 1) / kGrain : 0;
    if (!kKeepBlocks || size >= kSizes) return ::operator new(bytes);
    if (Waiting* block = waiting_[size]) {
        waiting_[size] = block->next;
        return block;
    }
    return ::operator new((size + 1) * kGrain);
}

void ActionMemory::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t size = bytes ? (bytes - 1) / kGrain : 0;
    if (!kKeepBlocks || size >= kSizes) {
        ::operator delete(block);
        return;
    }
    waiting_[size] = new (block) Waiting{waiting_[size]};
}

void ActionMemory::trim() noexcept {
    for (Waiting*& head : waiting_) {
        while (head) {
            Waiting* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

}  // namespace engine
