#include "Allocations.h"

#include "engine/core/ObjectHeap.h"

#include <cstdlib>
#include <new>

namespace {

thread_local size_t allocationCount = 0;

}

// Nodes and components come from a heap of their own, on the main thread.
size_t AllocationCount() { return allocationCount + ObjectHeap::Shared().Allocations(); }

void* operator new(size_t size) {
    allocationCount++;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, size_t) noexcept { std::free(memory); }
