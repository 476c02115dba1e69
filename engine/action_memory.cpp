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
    if (!waiting_[size]) refill(size);
    Waiting* block = waiting_[size];
    waiting_[size] = block->next;
    ++inUse_;
    return block;
}

void ActionMemory::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t size = bytes ? (bytes - 1) / kGrain : 0;
    if (!kKeepBlocks || size >= kSizes) {
        ::operator delete(block);
        return;
    }
    waiting_[size] = new (block) Waiting{waiting_[size]};
    --inUse_;
}

// One heap allocation for a chunk's worth of blocks of one size.
void ActionMemory::refill(std::size_t size) {
    const std::size_t blockBytes = (size + 1) * kGrain;
    const std::size_t count = kChunkBytes / blockBytes;
    char* const raw = static_cast<char*>(::operator new(sizeof(Chunk) + count * blockBytes));
    chunks_ = new (raw) Chunk{chunks_};
    char* const first = raw + sizeof(Chunk);
    for (std::size_t i = count; i-- > 0;) waiting_[size] = new (first + i * blockBytes) Waiting{waiting_[size]};
}

void ActionMemory::trim() noexcept {
    if (inUse_ != 0) return;
    waiting_.fill(nullptr);
    while (chunks_) {
        Chunk* const next = chunks_->next;
        ::operator delete(chunks_);
        chunks_ = next;
    }
}

}  // namespace engine
