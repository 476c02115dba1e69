/*
 * Replaces the global operator new and delete of the whole binary with versions built on malloc
 * and free. They add to two counters while a flag is set, and the start and stop calls switch that
 * flag. The state is atomic, so allocations from other threads do not race with it.
 */
#include "heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> frees{0};

void* counted(std::size_t n) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // Operator new must not return null for a request of zero bytes, while malloc(0) may, so at
    // least one byte is asked for.
    return std::malloc(n ? n : 1);
}
void uncounted(void* p) noexcept {
    if (p && counting.load(std::memory_order_relaxed)) frees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

namespace enginetest {

void startCountingHeap() {
    // The counters are cleared before the flag goes up, so nothing counted afterwards is wiped.
    allocations = 0;
    frees = 0;
    counting = true;
}

HeapCount stopCountingHeap() {
    counting = false;
    return {allocations.load(), frees.load()};
}

}  // namespace enginetest

// The replacements pair malloc with free; the compiler cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { uncounted(p); }
