// A reward box on screen: it flies in, opens with its animation and pops its rewards out in the chest layout. The
// star exchange's box and the set's big box both use it; what it shows was granted before it came.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/resources/AutoUnloadRes.h"

class Animator;
class SingleReward;
class Skeleton;

class RewardBoxOpenItem final : public ResAutoUnloadComponent {
public:
    static constexpr std::string_view kBoxFolder = "Assets/Res/Effects/Spine/UI/MainScene/";

    // Orders the rewards, makes their cells and flies the box in from `startPos` (a world point; the origin lets it
    // come from the lower left). `initCallback` runs once the box has landed; `failedCallback` instead when the box
    // cannot be shown, so that a window waiting on it can go on.
    void Init(const std::string& rewardBoxName, const RewardConfigSet& rewardConfigSet, Callback<> initCallback,
              Vec3 startPos, bool needRewardBanner, Callback<> failedCallback = {});
    // Opens the box and pops the rewards; `boxOpenedCallback` runs once the last of them has popped.
    void OpenRewardBox(Callback<> boxOpenedCallback);
    // Hands the packs to the pack window, which opens them from `startPos`; the box's rewards fly to the bars after.
    void OpenCardPack(Vec3 startPos, std::vector<int> needOpenPacks, Callback<> hideFirstPackCallback,
                      bool autoCheckDeckCompleted);
    // The box goes and the rewards fly to their bars.
    void FlyItems();

    const std::vector<Ref<SingleReward>>& GetSingleRewards() const { return singleRewardList; }
    Ref<Animator> GetRewardBoxAnimator() const;
    Ref<Node> GetRewardLayerTrans() const { return rewardBoxLayer; }
    Ref<Node> GetBoxMask() const { return giftBoxMask; }
    Ref<Node> GetBoxNode() const;
    const RewardConfigSet& GetRewardConfigSet() const { return rewardConfigSet; }
    bool HasBox() const;

    // The order in which a box shows its rewards, in place.
    static void SortRewards(RewardConfigSet& rewards);

    Ref<Node> rewardBoxLayer;
    Ref<Node> giftBoxMask;

protected:
    void OnDestroy() override;

private:
    void PreInstantiate();
    void OnBoxArrived(const std::string& path, Ref<Node> box);
    Routine FlyRewardBoxAni(Vec3 givenStart);
    void PopRewards();
    Routine FlyItemsAni();

    Ref<Skeleton> rewardBoxSpineAni;
    Ref<Skeleton> rewardBoxSpineAniMask;
    RewardConfigSet rewardConfigSet;
    std::vector<Ref<SingleReward>> singleRewardList;
    Ref<Node> boxBgEffect;
    std::string boxBgEffectPath;
    Vec2 startPos{0};
    float posY = -200;
    Vec2 endPos{0};
    bool needRewardBanner = false;
    int pendingCells = 0;
    Callback<> _boxOpenedCallback;
    Callback<> _initCallback;
    Callback<> _failedCallback;

    COMPONENT(RewardBoxOpenItem, ResAutoUnloadComponent);
};
