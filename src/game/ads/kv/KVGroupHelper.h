// Whether the game's own mediation serves this player, its two chains, and new players' preference for native adverts.
#pragma once

#include "game/ads/kv/KVRequestChain.h"

namespace KVMemoryTier {

constexpr KVAdTier FromMb(int memoryMb) { return memoryMb < 4000 ? KVAdTier::Mid : KVAdTier::High; }

}

namespace KVGroupHelper {

bool IsEnabled();
KVAdTier Tier();

// Made on first use, from the remote floors then in force or else the built-in ones.
KVRequestChain& Chain(KVAdKind kind);
void RecreateChains();
// Refuses while a chain is busy.
void RecreateChainsForDebug();
KVFloorTable BuiltInFloorTable(KVAdKind kind);
// Follows the remote value through the run.
KVFloorTable GetNativeFloorTable();

bool ShouldPrioritizeNative(KVAdKind kind);
void RecordNativePriorityPlay(KVAdKind kind);

}
