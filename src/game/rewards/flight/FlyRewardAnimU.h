// What the reward layers share: the order in which rewards are shown, the chest that spreads its rewards, the grid of
// an event's rewards, and the ways a cell vanishes.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"

class Animator;
class CanvasGroup;
class SingleReward;
enum class SingleRewardType : int;

namespace FlyRewardAnimU {

// Lower first: profile items, coins, lives, timed boosters, in-level boosters, the other boosters, the rest.
int GetRewardPriority(const RewardConfig& reward);
// By priority, ties by item id; then a leading coin or profile item moves to the middle of an odd first chest row.
void SortRewards(RewardConfigSet& rewards);

// The chest's cells pop out to their places one after another. The last calls back when it has settled.
void ShowRewards(const RewardConfigSet& rewards, const std::vector<Ref<SingleReward>>& singleRewardList,
                 Callback<> boxOpenedCallback = {});
void ShowBoxRewards(const RewardConfigSet& rewards, Ref<SingleReward> singleReward, int rewardIdx,
                    Callback<> boxOpenedCallback = {});

// A chest that holds card packs: it and its other rewards vanish, and the packs open from the first pack's place.
// `animEndCallback` comes as the pack window opens, `callback` when it is done; both also on every failure.
Routine PlayFlyBoxRewardAnimWithPack(std::vector<Ref<SingleReward>> singleRewardList, Ref<Node> boxMask,
                                     Ref<Node> rewardBoxTrans, Ref<Node> titleTrans, Ref<Animator> tapAnimator,
                                     Callback<> callback = {}, Callback<> animEndCallback = {},
                                     bool isRewardsDisappear = false);

void ShowRewardDisappearParticle(Vec3 pos);
Tween ShowDisappearAnim(Ref<Node> trans);

// Rows of three (four from sixteen rewards), centred on offsetY.
void GetCollectActivityRewardPos(int rewardCount, std::vector<Vec2>& startPosList, std::vector<Vec2>& endPosList,
                                 float startGapX = 2, float startGapY = 2, float endGapX = 300, float endGapY = 300,
                                 float offsetY = 0);
// The cells fill their slots in reverse order of the set, hidden, as they arrive.
void CreateCollectActivityRewards(const RewardConfigSet& rewards, Ref<Node> parent,
                                  std::shared_ptr<std::vector<Ref<SingleReward>>> singleRewardList,
                                  std::vector<Vec2>& startPosList, std::vector<Vec2>& endPosList,
                                  Callback<const std::string&> onNeedUnloadPath = {}, Callback<> onOneLoadFinished = {},
                                  SingleRewardType rewardType = SingleRewardType{7});
void ShowCollectActivitySingleReward(Ref<SingleReward> singleReward, int rewardIdx, int rewardCount,
                                     const std::vector<Vec2>& endPosList, Ref<Node> bgEffect = {},
                                     Ref<CanvasGroup> bgCanvasGroup = {}, bool needSound = true);
Routine ShowCollectActivityRewards(std::shared_ptr<std::vector<Ref<SingleReward>>> singleRewardList,
                                   std::vector<Vec2> endPosList, Ref<Node> bgEffect = {},
                                   Ref<CanvasGroup> bgCanvasGroup = {}, float interval = 0.05f, bool needSound = true);

// A flown cell lands: it joins the reward root where it stands, and the root squashes and settles at `settle` (its own
// size unless the window shows its reward larger) in a quarter second.
void LandInRewardRoot(Ref<Node> cell, Ref<Node> rewardRoot, Vec3 squash = Vec3(1.1f, 0.9f, 1), float settle = 1);
// A landed reward lights its window's glow where it stands, and the backdrop fades in; nothing without a glow.
void FadeInBackdrop(Ref<CanvasGroup> bgCanvasGroup, Ref<Node> bgEffect, Vec3 at, float delay = 0);
// A closing window's backdrop fades out, and its glow is switched off once it has gone.
void FadeOutBackdrop(Ref<CanvasGroup> bgCanvasGroup, Ref<Node> bgEffect, float duration);

// Shows the "tap to continue" line and starts its animation; hiding stops it and shrinks it away.
void ShowTapToContinueText(Ref<Animator> tapToContinueAnimator);
void HideTapToContinueText(Ref<Animator> tapToContinueAnimator);

// Sorts cells left to right by where they stand now; cells that are gone are left out.
void SortByWorldX(std::vector<Ref<SingleReward>>& cells);

}
