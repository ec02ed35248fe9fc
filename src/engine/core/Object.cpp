/*
 * Backs the liveness test of ObjectId with a table of one generation per slot. Construction takes
 * a free slot and copies its generation. Retiring raises the generation, so that ids copied from
 * the object stop matching, and frees the slot for another object.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectHeap.h"

#include <vector>

// The sanitizers watch the general heap for use after free; their builds leave objects there.
#if defined(__SANITIZE_ADDRESS__)
#define OBJECTS_IN_GENERAL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OBJECTS_IN_GENERAL_HEAP 1
#endif
#endif

namespace {

struct SlotTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
};

// Never destroyed: objects with static storage may outlive any other static.
SlotTable& Slots() {
    static SlotTable& table = *new SlotTable;
    return table;
}

}

Object::Object() {
    SlotTable& table = Slots();
    if (table.freeSlots.empty()) {
        table.freeSlots.push_back(table.generations.size());
        table.generations.push_back(1);
        // Growing the vector may move its storage, and IsAlive reads through this pointer.
        ObjectId::generations = table.generations.data();
    }
    objectId.slot = table.freeSlots.back();
    objectId.generation = table.generations[objectId.slot];
    table.freeSlots.pop_back();
}

Object::~Object() { Retire(); }

void Object::Retire() {
    // The destructor retires again after an early Retire; without this test the slot would be
    // freed twice and shared by two objects.
    if (!Exists()) return;
    SlotTable& table = Slots();
    ++table.generations[objectId.slot];
    table.freeSlots.push_back(objectId.slot);
}

size_t Object::LiveCount() { return Slots().generations.size() - Slots().freeSlots.size(); }

void* Object::operator new(size_t size) {
#ifndef OBJECTS_IN_GENERAL_HEAP
    if (size <= ObjectHeap::kLargest) return ObjectHeap::Shared().Allocate(size);
#endif
    return ::operator new(size);
}

void Object::operator delete(void* memory, size_t size) noexcept {
#ifndef OBJECTS_IN_GENERAL_HEAP
    // Must test the same limit as operator new, or memory would go back to the wrong heap.
    if (size <= ObjectHeap::kLargest) return ObjectHeap::Shared().Free(memory);
#endif
    ::operator delete(memory, size);
}
