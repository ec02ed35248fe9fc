// Where nodes and components live. A level makes and destroys them by the thousand, and in the general heap each
// board's pieces end up scattered among what outlives the level, so that the pages they held stay resident for good.
// Here objects of one size share runs of their own, the lowest free slot is always taken first, and a page that no
// object uses any more is handed back to the system when the heap is trimmed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ObjectHeap {
public:
    // Larger objects are left to the general heap.
    static constexpr size_t kLargest = 1024;
    static constexpr size_t kGrain = 16;
    static constexpr size_t kRunBytes = 64 * 1024;
    static constexpr size_t kPageBytes = 4096;

    ObjectHeap() = default;
    ObjectHeap(const ObjectHeap&) = delete;
    ObjectHeap& operator=(const ObjectHeap&) = delete;
    // Gives back every run, whatever still lives in it.
    ~ObjectHeap();

    // `size` at most kLargest; the memory is aligned to kGrain. Throws std::bad_alloc when the system has none.
    void* Allocate(size_t size);
    void Free(void* memory) noexcept;
    // Hands back the pages that hold no object, and the runs that hold none at all.
    void Trim();

    // The address space of the runs held now.
    size_t MappedBytes() const { return runCount * kRunBytes; }
    // The bytes of the slots that hold an object: what the objects take, whatever runs and pages hold them.
    size_t BytesInUse() const { return bytesInUse; }
    size_t LiveObjects() const { return liveObjects; }
    // Every allocation so far, for counting a frame's.
    size_t Allocations() const { return allocations; }

    // The one that nodes and components use. Main thread only, as they are.
    static ObjectHeap& Shared();

private:
    struct Run;
    static constexpr size_t kClasses = kLargest / kGrain;

    static size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }
    Run* NewRun(size_t slotBytes);

    std::vector<Run*> runs[kClasses]; // each in order of address
    size_t runCount = 0;
    size_t liveObjects = 0;
    size_t bytesInUse = 0;
    size_t allocations = 0;
};
