// What every collect source asks: which of the two events runs, and a node that the template may leave out.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace CollectU {

inline constexpr ActivityType kRed = ActivityType::CollectRed, kPlane = ActivityType::CollectPlane;

inline ActivityData& Data() { return PlayerData::GetActivityData(); }
inline bool IsClosed(ActivityType type) { return Data().IsActivityClosed(type); }
inline void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}
