// The farm's tutorial window: the second board's look, with the farm's own guides after the first opening. Each
// guide lifts what it explains above the overlay and ends on the player's answer: the first reward of a merge (a
// tap shown, then the collect), a chain's top (3 coins and boxes, 6 food, 8 the Halloween wheat), the seed under
// the first cloud (two taps that plant it), the new field, the woolly sheep and the automatic merge's button.
#pragma once

#include "game/events/merge/gen1/MergeGuideAlert.h"

class Merge3GuideAlert final : public Merge2GuideAlert {
public:
    int guideSubStep = 0;
    // The board's own tap of a cell: a guide taps its item as the player would.
    Callback<int> tapItem;
    int targetGrid = -1;

    // The guide that shows, 1 to 9 (1 the first opening).
    int GetCurGuideType() const { return guideType == 0 ? 1 : guideType; }

    void ShowRewardGuide(Ref<Node> target, int grid);
    void FinishRewardGuide();
    void ShowItemMaxLevelGuide(Ref<Node> target, int grid);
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
    // A tip stays on the screen: over a target near the top it goes below it, and a down arrow turns up.
    void KeepTipOnScreen();

    void OnBgClick() override;
    void PassGuide() override;
    void OnCloseBtn() override;

protected:
    int Generation() const override { return 3; }
    ActivityTheme Theme() const override;

private:
    void Begin(int type, Ref<Node> target, int grid);
    void PointAt(float dy);
    void TopItemGuide(int type, Ref<Node> target, int grid, std::string_view textId);
    // Puts the target back, closes, and taps its item once.
    void EndWithTap();
    void TapTarget();

    COMPONENT(Merge3GuideAlert, Merge2GuideAlert);
};
