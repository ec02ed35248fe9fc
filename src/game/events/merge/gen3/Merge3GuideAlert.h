// The farm's tutorial window: the second board's look, with the farm's own guides after the first opening. Each
// guide lifts what it explains above the overlay and ends on the player's answer: the first reward of a merge (a
// tap shown, then the collect), a chain's top (3 coins and boxes, 6 food, 8 the Halloween wheat), the seed under
// the first cloud (two taps that plant it), the new field, the woolly sheep and the automatic merge's button.
#pragma once

#include "game/events/merge/MergeBoardGuideAlert.h"

class Merge3GuideAlert final : public MergeBoardGuideAlert {
public:
    void ShowFoodMaxLevelGuide(Ref<Node> target, int grid);
    void ShowMainItemMaxLevelGuide(Ref<Node> target, int grid);
    void ShowUnlockLevelGuide(Ref<Node> target, int grid);
    void ShowUnlockLevelGuideStep2();
    void ShowUnlockLevelGuideStep3();
    void ShowUnlockLevelGuideEnd(Ref<Node> land);
    void FinishUnlockLevelGuide();
    void ShowFoodMaxLevelGuideEnd(Ref<Node> sheep);
    void FinishFoodGuide();
    void ShowAutoMergeGuide(Ref<Node> autoMergeBtnTarget, std::string_view tipLangId);

    void OnBgClick() override;
    void PassGuide() override;
    void OnCloseBtn() override;

protected:
    int Generation() const override { return 3; }
    ActivityTheme Theme() const override;
    std::string RewardTapText() const override;

private:
    COMPONENT(Merge3GuideAlert, MergeBoardGuideAlert);
};
