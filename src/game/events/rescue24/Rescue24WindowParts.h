// What the rescue's windows share of their own: its record and state, and the parts of a template that may be absent.
#pragma once

#include "engine/animation/Skeleton.h"
#include "engine/scene/Node.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <string_view>

namespace Rescue24Parts {

inline constexpr ActivityType kRescueWindows = ActivityType::Rescue24;
inline constexpr std::string_view kSecondBoxPath = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox5";

inline Rescue24Data& Record() { return PlayerData::GetRescue24Data(); }
inline ActivityInfo RescueState() { return PlayerData::GetActivityData().GetActivityInfo(kRescueWindows); }

inline void Show(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

template <class T>
void Show(const Ref<T>& part, bool on) {
    if (part) part->node->SetActive(on);
}

inline void PlayLoop(const Ref<Skeleton>& figure, std::string_view clip) {
    if (!figure) return;
    figure->node->SetActive(true);
    if (figure->HasClip(clip)) figure->Play(clip, true);
}

}
