// The vocabulary of the game's own mediation. A request names a user group ("KV"), and each group stands for a price
// floor.
#pragma once

#include "game/ads/kv/LoadedAdValue.h"

ENUM(KVAdKind, RV, Int);
ENUM(KVAdTier, Low, Mid, High);
ENUM(KVSlotId, Kv1, Kv2);
ENUM(KVPickId, None, Kv1, Kv2, Native);
ENUM(KVWindowKind, MidLow, HighShort, HighLong, BGroupKv1, Native);
ENUM(KVChainActionKind, None, Load, Delay, EndRound);

// Groups in the order they are tried. The empty name is KV0: a request without any floor.
using KVWindow = std::vector<std::string>;

struct KVCandidate {
    bool Ready = false;
    AdPrice Loaded;
    AdPrice OnPaid;
};

// A unit's slots at this moment.
struct KVChainContext {
    KVAdTier Tier = KVAdTier::Mid;
    KVCandidate Kv1;
    KVCandidate Kv2;
    KVCandidate Native;
    bool Kv1CanLoad = false;
    bool Kv2CanLoad = false;
};

// What a chain wants its unit to do.
struct KVChainAction {
    KVChainActionKind Kind = KVChainActionKind::None;
    KVSlotId Slot = KVSlotId::Kv1;
    std::string UserGroup;
    int Generation = 0; // the load's outcome quotes it back
    int DelayMs = 0;
    bool Enqueue = false;  // through the load queue rather than at once
    bool StopHold = false; // release the queue of HoldSlot
    KVSlotId HoldSlot = KVSlotId::Kv1;
};
