#include "engine/action_memory.h"

#include <sanitizer/asan_interface.h>

#include <new>

namespace engine {
namespace {

// Both are no-ops without the address sanitizer.
void poison(void* at, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(at, bytes); }
void unpoison(void* at, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(at, bytes); }

// A whole number of grains; zero bytes take the smallest.
std::size_t classOf(std::size_t bytes) { return bytes ? (bytes - 1) / ActionMemory::kGrain : 0; }
std::size_t bytesOf(std::size_t size) { return (size + 1) * ActionMemory::kGrain; }

}  // namespace

void* ActionMemory::allocate(std::size_t bytes) {
    const std::size_t size = classOf(bytes);
    if (size >= kSizes) return ::operator new(bytes);
    if (!waiting_[size]) refill(size);
    Waiting* block = waiting_[size];
    unpoison(block, sizeof(Waiting));
    waiting_[size] = block->next;
    // Only the bytes asked for: the rest of the block stays poisoned.
    poison(block, bytesOf(size));
    unpoison(block, bytes);
    ++inUse_;
    return block;
}

void ActionMemory::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t size = classOf(bytes);
    if (size >= kSizes) {
        ::operator delete(block);
        return;
    }
    --inUse_;
    if (kReuseDelay == 0) makeWaiting(block, size);
    else delay(block, size);
}

void ActionMemory::makeWaiting(void* block, std::size_t size) noexcept {
    unpoison(block, sizeof(Waiting));
    waiting_[size] = new (block) Waiting{waiting_[size]};
    poison(block, bytesOf(size));
}

// The block waits in the ring, poisoned, and the block it pushes out goes to its list.
void ActionMemory::delay(void* block, std::size_t size) noexcept {
    poison(block, bytesOf(size));
    Delayed& slot = delayed_[delayedNext_];
    if (delayedCount_ == kReuseDelay) makeWaiting(slot.block, slot.size);
    else ++delayedCount_;
    slot = Delayed{block, size};
    if (++delayedNext_ == kReuseDelay) delayedNext_ = 0;
}

// One heap allocation for a chunk's worth of blocks of one size.
void ActionMemory::refill(std::size_t size) {
    const std::size_t blockBytes = bytesOf(size);
    const std::size_t count = kChunkBytes / blockBytes;
    const std::size_t bytes = sizeof(Chunk) + count * blockBytes;
    char* const raw = static_cast<char*>(::operator new(bytes));
    chunks_ = new (raw) Chunk{chunks_, bytes};
    char* const first = raw + sizeof(Chunk);
    for (std::size_t i = count; i-- > 0;) makeWaiting(first + i * blockBytes, size);
}

void ActionMemory::trim() noexcept {
    if (inUse_ != 0) return;
    waiting_.fill(nullptr);
    delayedCount_ = 0;
    delayedNext_ = 0;
    while (chunks_) {
        Chunk* const next = chunks_->next;
        // The heap takes the chunk back as it gave it, every byte addressable.
        unpoison(chunks_, chunks_->bytes);
        ::operator delete(chunks_);
        chunks_ = next;
    }
}

}  // namespace engine
