/*
 * Serves small objects from runs of 64 KiB, each cut into slots of one size. Allocate takes a slot
 * from the first run of its size class with room, or maps a new run; Free finds the run by masking
 * the address. A run or page that empties stays held until Trim or the destructor gives it back.
 */
#include "engine/core/ObjectHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <new>

namespace {

// A run is aligned to its own size, so that a slot finds its run from its address alone.
void* MapRunAligned(size_t bytes) {
    // Twice the size is sure to hold an aligned stretch, and the rest is unmapped. For 0x10000
    // bytes mapped at 0x13000, the run starts at 0x20000, with 0xD000 cut before it and 0x3000
    // after.
    void* mapped = mmap(nullptr, bytes * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + bytes - 1) & ~(bytes - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const uintptr_t end = start + bytes * 2; end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
    return reinterpret_cast<void*>(aligned);
}

}

// The run's own bookkeeping sits at its start, in a page that is never handed back while the run lasts.
struct ObjectHeap::Run {
    static constexpr size_t kPages = kRunBytes / kPageBytes;
    static constexpr size_t kMostSlots = kRunBytes / kGrain;
    static_assert(kPages <= 32, "a bit for each page");

    uint32_t slotBytes = 0;
    uint32_t slots = 0;
    uint32_t live = 0;
    uint32_t firstSlot = 0; // the offset of slot 0
    uint16_t pageLive[kPages] = {};
    uint32_t released = 0; // one bit for each page handed back
    uint64_t used[kMostSlots / 64] = {};

    char* Base() { return reinterpret_cast<char*>(this); }
    size_t FirstPage(size_t slot) const { return (firstSlot + slot * slotBytes) / kPageBytes; }
    // A slot may straddle pages and counts in each: with slot 0 at 576 and slots of 1024 bytes,
    // slot 3 covers bytes 3648 to 4671, so pages 0 and 1.
    size_t LastPage(size_t slot) const { return (firstSlot + (slot + 1) * slotBytes - 1) / kPageBytes; }

    void* Take() {
        // Needs a free slot, which Allocate makes sure of: in a full run this search would pass
        // the end of the array.
        size_t word = 0;
        while (used[word] == ~uint64_t{0}) ++word;
        const size_t slot = word * 64 + size_t(std::countr_one(used[word]));
        used[word] |= uint64_t{1} << (slot % 64);
        ++live;
        for (size_t page = FirstPage(slot); page <= LastPage(slot); ++page) {
            ++pageLive[page];
            // The page is about to be used again, so a later trim must be able to hand it back
            // once more.
            released &= ~(1u << page);
        }
        return Base() + firstSlot + slot * slotBytes;
    }

    void Give(void* memory) {
        const size_t slot = size_t(static_cast<char*>(memory) - Base() - firstSlot) / slotBytes;
        used[slot / 64] &= ~(uint64_t{1} << (slot % 64));
        --live;
        for (size_t page = FirstPage(slot); page <= LastPage(slot); ++page) --pageLive[page];
    }

    void HandBackEmptyPages() {
        for (size_t page = 1; page < kPages;) {
            size_t end = page;
            while (end < kPages && pageLive[end] == 0 && !(released >> end & 1)) ++end;
            if (end == page) {
                ++page;
                continue;
            }
            // The pages stay mapped and read as zero when next touched, so Take can reuse them as
            // they are.
            madvise(Base() + page * kPageBytes, (end - page) * kPageBytes, MADV_DONTNEED);
            for (; page < end; ++page) released |= 1u << page;
        }
    }
};

ObjectHeap::~ObjectHeap() {
    for (std::vector<Run*>& each : runs)
        for (Run* run : each) munmap(run, kRunBytes);
}

ObjectHeap::Run* ObjectHeap::NewRun(size_t slotBytes) {
    static_assert(sizeof(Run) <= kPageBytes);
    Run* run = new (MapRunAligned(kRunBytes)) Run;
    run->slotBytes = uint32_t(slotBytes);
    run->firstSlot = uint32_t((sizeof(Run) + kGrain - 1) / kGrain * kGrain);
    run->slots = uint32_t((kRunBytes - run->firstSlot) / slotBytes);
    // The bits past the last slot count as taken, so that no search stops there.
    for (size_t slot = run->slots; slot < Run::kMostSlots; ++slot) run->used[slot / 64] |= uint64_t{1} << (slot % 64);
    ++runCount;
    return run;
}

void* ObjectHeap::Allocate(size_t size) {
    // A size of 0 would wrap round in ClassOf, so it counts as 1. A size of 40 gives class 2,
    // whose slots are 48 bytes.
    const size_t slotClass = ClassOf(std::max<size_t>(size, 1));
    std::vector<Run*>& list = runs[slotClass];
    ++allocations;
    ++liveObjects;
    bytesInUse += (slotClass + 1) * kGrain;
    for (Run* run : list)
        if (run->live < run->slots) return run->Take();
    Run* run = NewRun((slotClass + 1) * kGrain);
    // Keeping address order makes the loop above fill low runs first, which gives the higher ones
    // a chance to empty.
    list.insert(std::ranges::upper_bound(list, run), run);
    return run->Take();
}

void ObjectHeap::Free(void* memory) noexcept {
    if (!memory) return;
    Run* run = reinterpret_cast<Run*>(reinterpret_cast<uintptr_t>(memory) & ~(kRunBytes - 1));
    run->Give(memory);
    --liveObjects;
    bytesInUse -= run->slotBytes;
}

void ObjectHeap::Trim() {
    for (std::vector<Run*>& list : runs) {
        // The run is unmapped inside the predicate, so its pointer must leave the list in the same
        // pass.
        std::erase_if(list, [this](Run* run) {
            if (run->live > 0) return false;
            munmap(run, kRunBytes);
            --runCount;
            return true;
        });
        for (Run* run : list) run->HandBackEmptyPages();
    }
}

ObjectHeap& ObjectHeap::Shared() {
    // Never destroyed: objects with static storage may be freed after any other static.
    static ObjectHeap& heap = *new ObjectHeap;
    return heap;
}
