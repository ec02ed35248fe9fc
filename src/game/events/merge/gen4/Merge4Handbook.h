// The door board's handbook: the boards' handbook window (MergeHandbookWindow.h) over the door board's book. An
// area a chain (main, tools, coins, boxes); opening it with a chain's reward waiting scrolls there and points at
// the claim. Each entry of a chain's reward shows its state: waiting, claimable behind its glow, or claimed, dimmed
// under its tick.
#pragma once

#include "game/events/merge/MergeHandbookWindow.h"

class CanvasGroup;
class ResQueue;

using Merge4HandbookCell = MergeHandbookCell;

class Merge4HandbookOneReward final : public Component {
public:
    Ref<OneRewardTip> oneRewardTip;
    Ref<Node> checkTrans;
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> completeBackLight;
    Ref<Node> claimArea;

    // `state`: the area's, 0 waiting, 1 claimable, 2 claimed.
    void Init(const RewardConfig& reward, int state);
    void Refresh(int state);
    // The chain is complete: the entry springs and its glow comes on.
    void ShowRewardActiveFx();
    // The reward is claimed: it pops out, the entry dims and a second later its tick grows in.
    void PlayPickRewardAnim();
    void SetAlpha(float alpha);
    void SetCheckActive(bool shown);

protected:
    void OnDestroy() override;

private:
    RewardConfig reward;

    COMPONENT(Merge4HandbookOneReward, Component);
};

class Merge4HandbookArea final : public MergeHandbookArea {
public:
    void PlayActiveAnim();
    void PlayPickRewardsAnim();

protected:
    void BuildRewards() override;
    void Refresh() override;
    void OnChainCompleted() override;
    void OnRewardClaimed() override;

private:
    std::vector<Ref<Merge4HandbookOneReward>> entries;

    COMPONENT(Merge4HandbookArea, MergeHandbookArea);
};

class Merge4HandBookAlert final : public MergeHandBookAlert {
public:
    // The pictures of every chain's reward, loaded before the book opens and released with it.
    static void Preload(ResQueue* queue);
    const MergeHandbookBook& Book() const override;

protected:
    bool ScrollsToWaitingReward() const override { return true; }
    void OnDestroy() override;

private:
    static std::vector<std::string> unloadResPaths;

    COMPONENT(Merge4HandBookAlert, MergeHandBookAlert);
};
