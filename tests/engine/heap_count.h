#pragma once
// Every operator new and delete of the engine tests' binary goes through a counter
// (the replacements are in heap_count.cpp), which counts between these two calls.
namespace enginetest {

struct HeapCount {
    long allocations = 0;
    long frees = 0;
};

void startCountingHeap();  // from zero
HeapCount stopCountingHeap();

}  // namespace enginetest
