/*
 * Keeps one slot for each event kind, filled while statics are constructed and read later through
 * pointers into it. Registration and the two process-wide overrides look a slot up in a way that
 * faults on a kind outside the range, while queries use a lookup that answers null. A slot's row
 * and its not-built mark are independent of each other, so the two may be registered in either
 * order.
 */
#include "game/events/ActivityHooks.h"

#include "engine/core/Fault.h"

#include <array>

namespace {

struct Slot {
    ActivityHooks row;
    bool hasRow = false;
    bool isNotBuilt = false;
};

// Built while statics are made, so made on first use.
std::array<Slot, size_t(ActivityType::Max)>& Slots() {
    // The array is never deleted, so the rows stay readable while other statics are destroyed at
    // exit.
    static auto& slots = *new std::array<Slot, size_t(ActivityType::Max)>;
    return slots;
}

Slot& SlotOf(ActivityType type) {
    const int kind = int(type);
    if (kind < kFirstActivityKind || kind > kLastActivityKind) Fail("{0} is no kind of event", kind);
    return Slots()[size_t(kind)];
}

const Slot* FindSlot(ActivityType type) {
    const int kind = int(type);
    return kind < kFirstActivityKind || kind > kLastActivityKind ? nullptr : &Slots()[size_t(kind)];
}

}

bool ActivityHookTable::Add(const ActivityHooks& row) {
    Slot& slot = SlotOf(row.type);
    if (slot.hasRow) Fail("the event {0} has two rows of hooks", row.type);
    slot.row = row;
    slot.hasRow = true;
    // The result exists so that the registration macros can initialise a static with the call.
    return true;
}

bool ActivityHookTable::MarkNotBuilt(std::initializer_list<ActivityType> types) {
    for (const ActivityType type : types) {
        Slot& slot = SlotOf(type);
        if (slot.isNotBuilt) Fail("the event {0} is marked as not built twice", type);
        slot.isNotBuilt = true;
    }
    return true;
}

const ActivityHooks* ActivityHookTable::Of(ActivityType type) {
    const Slot* slot = FindSlot(type);
    return slot && slot->hasRow ? &slot->row : nullptr;
}

bool ActivityHookTable::IsBuilt(ActivityType type) {
    const Slot* slot = FindSlot(type);
    return slot && slot->hasRow && !slot->isNotBuilt;
}

std::vector<ActivityType> ActivityHookTable::Unaccounted() {
    std::vector<ActivityType> missing;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        const Slot& slot = Slots()[size_t(kind)];
        if (!slot.hasRow && !slot.isNotBuilt) missing.push_back(ActivityType{kind});
    }
    return missing;
}

// Replaces the whole slot: every hook of the former row becomes null, a not-built mark is dropped,
// and pointers that Of handed out earlier now see the bare row.
void ActivityHookTable::StandIn(ActivityType type) { SlotOf(type) = {.row = {.type = type}, .hasRow = true}; }

void ActivityHookTable::TreatAsBuilt(ActivityType type) {
    Slot& slot = SlotOf(type);
    slot.isNotBuilt = false;
    // A kind that has a row keeps its hooks; a bare row is put in only where none exists, since
    // IsBuilt asks for one.
    if (!slot.hasRow) slot = {.row = {.type = type}, .hasRow = true};
}
