// The guides a later board shows once each, after its first opening, in the second board's guide look: a merge's
// first reward (its tip; a tap then shows the first tap on it and leaves the collecting to the player) and a chain's
// top item (the hand on it; a tap anywhere puts it back and taps it once). A board's guide window adds its own;
// each lifts what it explains above the overlay and puts it back as it closes.
#pragma once

#include "game/events/merge/gen1/MergeGuideAlert.h"

#include <string>

class MergeBoardGuideAlert : public Merge2GuideAlert {
public:
    static constexpr int kRewardGuide = 2;
    static constexpr int kTopItemGuide = 3;

    int guideSubStep = 0;
    // The board's own tap of a cell: a guide taps its item as the player would.
    Callback<int> tapItem;
    int targetGrid = -1;

    // The guide that shows, from 1 (1 the first opening).
    int GetCurGuideType() const { return guideType == 0 ? 1 : guideType; }

    void ShowRewardGuide(Ref<Node> target, int grid);
    void FinishRewardGuide();
    void ShowItemMaxLevelGuide(Ref<Node> target, int grid);

protected:
    // The second tip of a merge's first reward.
    virtual std::string RewardTapText() const { return "2018193"; }

    void Begin(int type, Ref<Node> target, int grid);
    void PointAt(float dy);
    void TopItemGuide(int type, Ref<Node> target, int grid, std::string_view textId);
    // Puts the target back, closes, and taps its item once.
    void EndWithTap();
    // A tap on the overlay during a merge's first reward (the next tip, then the end), a chain's top (the end with
    // its tap) or the first opening's last step; false for a guide of the board's own.
    bool OnSharedGuideBgClick();
    void TapTarget();

private:
    COMPONENT(MergeBoardGuideAlert, Merge2GuideAlert);
};
