// What the bars of milestones share: the reward of the next milestone as one item or as a chest, its swap to the
// following milestone's reward, and the lowered pivot the reward's root swaps on.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>

class Image;
class Node;
class SingleReward;
struct RewardConfigSet;

namespace MilestoneIconU {

inline constexpr std::string_view kSwapSound = "MainScene/Prop_Hit3";
// How long a swap lasts: a single item's, and a chest's, which first bounces where it is.
inline constexpr float kSwapSeconds = 0.5f, kBoxSwapSeconds = 1.35f;

// A reward of several items shows its chest (the chest's path replaces `chestPath`, released first); one item shows
// on `reward`, scaled `itemScale`. Answers the icon path the single item loaded, empty for a chest.
std::string Show(const RewardConfigSet& set, std::string_view chestIcon, const Ref<SingleReward>& reward,
                 const Ref<Image>& chest, std::string& chestPath, float itemScale);

// The root swells, shrinks to almost nothing, takes the next reward at `switchIcon` and springs back; a chest first
// bounces and waits. `glow` shows while it swaps. Without a root the icon only changes.
void Swap(const Ref<Node>& root, bool isBox, const Ref<Node>& glow, Callback<> switchIcon);

// The root swaps on a pivot lowered to 0.38 of its height, standing where it stood.
class LoweredPivot {
public:
    void Lower(const Ref<Node>& root);
    void Restore(const Ref<Node>& root);

private:
    std::optional<Vec2> _position;
};

}
