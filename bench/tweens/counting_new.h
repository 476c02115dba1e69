#pragma once
// Every operator new of this program, counted (the replacements are in counting_new.cpp).

namespace tweenbench {

long heapAllocations();

}  // namespace tweenbench
