/*
 * Shows a milestone's reward and animates the change to the next one. Show and Swap keep no state:
 * the caller holds the chest's path and changes the icon in the callback given to Swap.
 * LoweredPivot remembers the root's position between Lower and Restore.
 */
#include "game/rewards/MilestoneIconU.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/sound/AudioMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"

namespace MilestoneIconU {

namespace {

constexpr float kLoweredPivotY = 0.38f;

void SetNodeShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}

std::string Show(const RewardConfigSet& set, std::string_view chestIcon, const Ref<SingleReward>& reward,
                 const Ref<Image>& chest, std::string& chestPath, float itemScale) {
    if (set.Count() > 1) {
        // The item is hidden by scale, not by deactivating it, so the single-item branch has to
        // set the scale again.
        if (reward) reward->node->SetLocalScale(0);
        if (!chest) return {};
        chest->node->SetActive(true);
        if (!chestPath.empty()) ResU::UnloadAsset(chestPath);
        chestPath = ResU::LoadSpriteFromNotAtlas(chest, "RewardBox_Icon", chestIcon);
        return {};
    }
    SetNodeShown(chest ? chest->node : nullptr, false);
    // An empty set hides the chest but leaves the item as it was.
    if (!reward || set.rewardConfigList.empty()) return {};
    reward->node->SetActive(true);
    reward->node->SetLocalScale(itemScale);
    return reward->SetData(set.rewardConfigList.front(), SingleRewardType::CollectActivity, {}, 0, true);
}

void Swap(const Ref<Node>& root, bool isBox, const Ref<Node>& glow, Callback<> switchIcon) {
    if (!root) return switchIcon();
    SetNodeShown(glow, true);
    AudioMgr::PlaySound(kSwapSound);
    Tween swap = Tween::Sequence().Append(Tween::Scale(root, 1.2f, 0.033333335f));
    if (isBox)
        swap =
            swap.Append(Tween::Scale(root, 0.9f, 0.15f)).Append(Tween::Scale(root, 1, 0.1f)).AppendInterval(0.5833333f);
    else
        swap = swap.AppendInterval(0.05f);
    // The inserted callback counts from the start of the whole sequence. A chest shrinks from
    // about 0.87 to 1.02 seconds and changes its icon at 0.93; an item shrinks from 0.08 to 0.23
    // and changes at 0.15. If a step before it changes its length, the callback's time must move
    // too.
    swap.Append(Tween::Scale(root, 0.2f, 0.15f))
        .Append(Tween::Scale(root, 1.2f, 0.18333334f))
        .Append(Tween::Scale(root, 1, 0.13333334f))
        .InsertCallback(isBox ? 0.93333334f : 0.15f, std::move(switchIcon))
        .OnComplete({root, [glow] { SetNodeShown(glow, false); }})
        .SetTarget(root);
}

void LoweredPivot::Lower(const Ref<Node>& root) {
    if (!root) return;
    // Only the first call remembers the position, so a repeated Lower does not overwrite the
    // original.
    if (!_position) _position = root->AnchoredPosition();
    const float oldPivotY = root->Pivot().y;
    root->SetPivot({0.5f, kLoweredPivotY});
    const Vec2 at = root->AnchoredPosition();
    // For a root 100 high with its pivot at 0.5, the position moves by 100 * (0.38 - 0.5) = -12.
    root->SetAnchoredPosition({at.x, at.y + root->Size().y * (kLoweredPivotY - oldPivotY)});
}

void LoweredPivot::Restore(const Ref<Node>& root) {
    if (!root || !_position) return;
    root->SetPivot({0.5f, 0.5f});
    root->SetAnchoredPosition(*_position);
    // Forgetting the position lets the next Lower remember a new one and makes a second Restore do
    // nothing.
    _position.reset();
}

}
