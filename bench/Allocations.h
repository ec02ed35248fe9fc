// Counts heap allocations, for the figures that promise none.
#pragma once

#include <cstddef>

// Made by `new` on this thread so far.
size_t AllocationCount();
