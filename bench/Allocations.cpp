#include "Allocations.h"

#include "engine/core/ObjectHeap.h"

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

thread_local size_t allocationCount = 0;

// The bench stands between the game and the allocator: every block handed out adds its usable size, every block
// given back takes it off. The allocator's functions are the next ones after the bench's, so a heap profiler
// preloaded in front of the allocator still sees each call. Each thread counts on a line of its own, so that threads
// that allocate at once do not wait on one another; the sum is what the process holds.
struct alignas(64) HeldCount {
    std::atomic<int64_t> bytes{0};
};
constexpr unsigned kHeldCounts = 64;
HeldCount heldCounts[kHeldCounts];
std::atomic<unsigned> threadsCounting{0};
thread_local HeldCount* heldCount = nullptr;

void CountHeld(int64_t bytes) {
    if (!heldCount) heldCount = &heldCounts[threadsCounting.fetch_add(1, std::memory_order_relaxed) % kHeldCounts];
    heldCount->bytes.fetch_add(bytes, std::memory_order_relaxed);
}

}

// Under the address sanitizer the heap is its own, and nothing is counted.
#if !defined(__SANITIZE_ADDRESS__) && !(defined(__has_feature) && __has_feature(address_sanitizer))

namespace {

struct NextAllocator {
    void* (*malloc)(size_t) = nullptr;
    void (*free)(void*) = nullptr;
    void* (*calloc)(size_t, size_t) = nullptr;
    void* (*realloc)(void*, size_t) = nullptr;
    int (*posixMemalign)(void**, size_t, size_t) = nullptr;
};

NextAllocator next;
std::atomic<bool> found{false}, finding{false};

// Looking the functions up may itself ask for memory; that comes from here and is never given back.
alignas(std::max_align_t) char early[16384];
size_t earlyUsed = 0;

bool IsEarly(const void* block) {
    return block >= static_cast<const void*>(early) && block < static_cast<const void*>(early + sizeof early);
}

void* EarlyBlock(size_t size) {
    const size_t room = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    if (earlyUsed + room > sizeof early) return nullptr;
    void* block = early + earlyUsed;
    earlyUsed += room;
    return block; // zeroed: static storage, never reused
}

template <typename Function>
void Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    if (!function) std::abort();
}

// False while the lookup runs on this (the first) caller's way in.
bool Ready() {
    if (found.load(std::memory_order_acquire)) return true;
    if (finding.exchange(true)) return false;
    Find(next.malloc, "malloc");
    Find(next.free, "free");
    Find(next.calloc, "calloc");
    Find(next.realloc, "realloc");
    Find(next.posixMemalign, "posix_memalign");
    found.store(true, std::memory_order_release);
    return true;
}

void* Held(void* block) {
    if (block) CountHeld(int64_t(malloc_usable_size(block)));
    return block;
}

// The older aligned forms take any alignment, rounded up to a power of two of at least a pointer's size.
void* Aligned(size_t alignment, size_t size) {
    void* block = nullptr;
    if (!Ready()) return nullptr;
    const int failed = next.posixMemalign(&block, std::bit_ceil(std::max(alignment, sizeof(void*))), size);
    if (failed) {
        errno = failed;
        return nullptr;
    }
    return Held(block);
}

}

extern "C" {

void* malloc(size_t size) noexcept {
    if (!Ready()) return EarlyBlock(size);
    return Held(next.malloc(size));
}

void free(void* block) noexcept {
    if (!block || IsEarly(block)) return;
    CountHeld(-int64_t(malloc_usable_size(block)));
    next.free(block);
}

void* calloc(size_t count, size_t size) noexcept {
    if (!Ready()) return size && count > SIZE_MAX / size ? nullptr : EarlyBlock(count * size);
    return Held(next.calloc(count, size));
}

void* realloc(void* block, size_t size) noexcept {
    if (!block) return malloc(size);
    if (IsEarly(block)) {
        void* moved = malloc(size);
        if (moved) std::memcpy(moved, block, std::min(size, size_t(early + sizeof early - static_cast<char*>(block))));
        return moved;
    }
    const int64_t before = int64_t(malloc_usable_size(block));
    void* moved = next.realloc(block, size);
    // A failed move leaves the block as it was; a size of 0 gives it back.
    if (moved || size == 0) CountHeld((moved ? int64_t(malloc_usable_size(moved)) : 0) - before);
    return moved;
}

void* reallocarray(void* block, size_t count, size_t size) noexcept {
    if (size && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, count * size);
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    if (!Ready()) return ENOMEM;
    const int failed = next.posixMemalign(block, alignment, size);
    if (!failed) Held(*block);
    return failed;
}

void* aligned_alloc(size_t alignment, size_t size) noexcept { return Aligned(alignment, size); }

void* memalign(size_t alignment, size_t size) noexcept { return Aligned(alignment, size); }

void* valloc(size_t size) noexcept { return Aligned(size_t(sysconf(_SC_PAGESIZE)), size); }

void* pvalloc(size_t size) noexcept {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return Aligned(page, (size + page - 1) / page * page);
}
}

#endif

// Nodes and components come from a heap of their own, on the main thread.
size_t AllocationCount() { return allocationCount + ObjectHeap::Shared().Allocations(); }

size_t HeapBytesHeld() {
    int64_t bytes = 0;
    for (const HeldCount& count : heldCounts) bytes += count.bytes.load(std::memory_order_relaxed);
    return size_t(std::max<int64_t>(0, bytes));
}

void* operator new(size_t size) {
    allocationCount++;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, size_t) noexcept { std::free(memory); }
