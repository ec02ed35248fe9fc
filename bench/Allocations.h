// Counts heap allocations, for the figures that promise none, and the bytes the game holds in the general heap.
#pragma once

#include <cstddef>

// Made by `new` on this thread so far.
size_t AllocationCount();

// The bytes of every block the process holds from the general heap, by the allocator's usable size of each: what
// was handed out and not yet given back. Unlike the allocator's own count, freed blocks that it keeps cached for a
// thread's reuse are not in it.
size_t HeapBytesHeld();
