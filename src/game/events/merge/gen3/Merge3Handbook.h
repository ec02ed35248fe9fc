// The farm's handbook: one area a chain (wheat, wool, food, boxes, seeds) on the boards' shared handbook window.
// Its class stays apart from the door board's as its own window and template; what it reads is the shared readers'.
#pragma once

#include "game/events/merge/MergeHandbookWindow.h"

using Merge3HandbookCell = MergeHandbookCell;
using Merge3HandbookArea = MergeHandbookRewardArea;
using Merge3HandbookOneReward = MergeHandbookOneReward;

class Merge3HandBookAlert final : public MergeHandBookAlert {
public:
    // The pictures of every chain's reward, loaded before the book opens and released with it.
    static void Preload(ResQueue* queue);
    const MergeHandbookBook& Book() const override;

protected:
    bool ScrollsToWaitingReward() const override { return true; }
    void OnDestroy() override;

private:
    static std::vector<std::string> unloadResPaths;

    COMPONENT(Merge3HandBookAlert, MergeHandBookAlert);
};
