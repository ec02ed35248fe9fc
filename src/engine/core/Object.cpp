#include "engine/core/Object.h"

#include <vector>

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
        ObjectId::generations = table.generations.data();
    }
    objectId.slot = table.freeSlots.back();
    objectId.generation = table.generations[objectId.slot];
    table.freeSlots.pop_back();
}

Object::~Object() { Retire(); }

void Object::Retire() {
    if (!Exists()) return;
    SlotTable& table = Slots();
    ++table.generations[objectId.slot];
    table.freeSlots.push_back(objectId.slot);
}

size_t Object::LiveCount() { return Slots().generations.size() - Slots().freeSlots.size(); }
