// The mediation's diagnostics, written in development builds only, and the way they show its values.
#pragma once

#include "engine/core/Format.h"
#include "game/ads/kv/KVTypes.h"

// The functions below take it by reference only, so the full definition isn't needed here.
class KVFloorTable;

namespace KVLog {

bool Enabled();
void Write(std::string_view message);
std::string_view Prefix(KVAdKind kind);

// Tests Enabled before building the text, which spares other builds the formatting. The arguments
// themselves are still evaluated by the caller.
template <class... Args>
void Write(KVAdKind kind, std::string_view format, const Args&... args) {
    if (Enabled()) Write(std::string(Prefix(kind)) + Format(format, args...));
}

// The view returned may point into group, so it must not outlive the text passed in.
inline std::string_view FormatGroup(std::string_view group) { return group.empty() ? "KV0" : group; }
inline std::string_view FormatSlot(KVSlotId slot) { return slot == KVSlotId::Kv1 ? "KV1" : "KV2"; }
inline std::string_view FormatBool(bool value) { return value ? "是" : "否"; }
std::string_view FormatTier(KVAdTier tier);
std::string FormatWindowKind(KVWindowKind kind);
std::string FormatFloor(const KVFloorTable& table, std::string_view group);
std::string FormatLayerAttempt(const KVFloorTable& table, const KVWindow& window, int windowIndex);
std::string FormatWindowList(const KVFloorTable& table, const KVWindow& window);

}
