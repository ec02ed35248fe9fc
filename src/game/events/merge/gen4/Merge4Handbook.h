// The door board's handbook: the boards' handbook window (MergeHandbookWindow.h) over the door board's book. An
// area a chain (main, tools, coins, boxes); opening it with a chain's reward waiting scrolls there and points at
// the claim. Each entry of a chain's reward shows its state: waiting, claimable behind its glow, or claimed, dimmed
// under its tick.
#pragma once

#include "game/events/merge/MergeHandbookWindow.h"

class ResQueue;

using Merge4HandbookCell = MergeHandbookCell;

using Merge4HandbookOneReward = MergeHandbookOneReward;
using Merge4HandbookArea = MergeHandbookRewardArea;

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
