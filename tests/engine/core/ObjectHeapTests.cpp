#include "engine/core/ObjectHeap.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr size_t kPage = ObjectHeap::kPageBytes;

bool IsResident(const void* memory) {
    unsigned char resident = 0;
    const auto page = reinterpret_cast<uintptr_t>(memory) & ~(kPage - 1);
    return mincore(reinterpret_cast<void*>(page), kPage, &resident) == 0 && (resident & 1);
}

// That many objects of one size, each filled with its own byte.
std::vector<char*> Fill(ObjectHeap& heap, size_t size, size_t count) {
    std::vector<char*> objects;
    for (size_t i = 0; i < count; ++i) {
        objects.push_back(static_cast<char*>(heap.Allocate(size)));
        std::memset(objects.back(), int(i % 251), size);
    }
    return objects;
}

}

TEST(ObjectHeap, KeepsObjectsApartAlignedAndTakesTheLowestFreeSlotFirst) {
    for (const size_t size : {1ul, 16ul, 24ul, 200ul, 1000ul, ObjectHeap::kLargest}) {
        ObjectHeap heap;
        // More than one run's worth, so that the search runs on into the next.
        const size_t count = ObjectHeap::kRunBytes / size + 3;
        std::vector<char*> objects = Fill(heap, size, count);
        std::set<char*> distinct(objects.begin(), objects.end());
        EXPECT_EQ(distinct.size(), count) << size;
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(objects[i]) % ObjectHeap::kGrain, 0u) << size;
            // No neighbour wrote over it.
            EXPECT_EQ(objects[i][0], char(i % 251)) << size;
            EXPECT_EQ(objects[i][size - 1], char(i % 251)) << size;
        }
        // A board torn down and the next one built reuse the same runs, lowest address first.
        const size_t mapped = heap.MappedBytes();
        for (char* object : objects) heap.Free(object);
        std::vector<char*> again;
        for (size_t i = 0; i < count; ++i) again.push_back(static_cast<char*>(heap.Allocate(size)));
        EXPECT_TRUE(std::ranges::is_sorted(again)) << size;
        EXPECT_EQ(heap.MappedBytes(), mapped) << size;
        EXPECT_EQ(heap.LiveObjects(), count) << size;
        const size_t slot = (size + ObjectHeap::kGrain - 1) / ObjectHeap::kGrain * ObjectHeap::kGrain;
        EXPECT_EQ(heap.BytesInUse(), count * slot) << size;
    }
}

TEST(ObjectHeap, HandsBackWhatABoardFreedButNotWhatOutlivesIt) {
    ObjectHeap heap;
    constexpr size_t kSize = 240;
    // The pieces of a board, with one that outlives it in the middle of the first run.
    const std::vector<char*> pieces = Fill(heap, kSize, 3 * ObjectHeap::kRunBytes / kSize);
    const size_t survivor = pieces.size() / 6;
    const size_t mapped = heap.MappedBytes();
    EXPECT_GE(mapped, 3 * ObjectHeap::kRunBytes);
    for (size_t i = 0; i < pieces.size(); ++i)
        if (i != survivor) heap.Free(pieces[i]);
    heap.Trim();

    // Only the run that holds the survivor stays, and of it only the pages it needs: in use, the survivor alone.
    EXPECT_EQ(heap.MappedBytes(), ObjectHeap::kRunBytes);
    EXPECT_EQ(heap.BytesInUse(), kSize);
    EXPECT_TRUE(IsResident(pieces[survivor]));
    EXPECT_EQ(pieces[survivor][0], char(survivor % 251));
    for (const size_t far : {survivor - 2 * kPage / kSize, survivor + 2 * kPage / kSize})
        EXPECT_FALSE(IsResident(pieces[far])) << far;

    // The next board fills the run from its start again, pages handed back included, before asking for more.
    const std::vector<char*> next = Fill(heap, kSize, pieces.size() / 3 - 10);
    EXPECT_EQ(next.front(), pieces.front());
    EXPECT_EQ(heap.MappedBytes(), ObjectHeap::kRunBytes);
    for (size_t i = 0; i < next.size(); ++i) EXPECT_EQ(next[i][kSize / 2], char(i % 251));
    EXPECT_EQ(pieces[survivor][kSize - 1], char(survivor % 251));
}
