// The digging board's first opening: the guide window lifts the site above its dark overlay and walks the player
// through digging the mine on cell 14, merging cell 12 onto the find it threw to cell 13, and tapping the gem on
// cell 19. The board holds the rules of the tutorial (which tap and which drop it takes); this window only shows.
#pragma once

#include "game/events/merge/MergeBoardGuideAlert.h"

class Merge5View;

class Merge5GuideAlert final : public MergeBoardGuideAlert {
public:
    static constexpr int kNormalGuide = 1;
    static constexpr int kCreateItemGuide = kRewardGuide; // a merge's first reward: its tip, then its first tap
    static constexpr int kMaxMainItemGuide = 3;
    static constexpr int kMaxGemGuide = 4;
    static constexpr int kMaxCoinOrBoxGuide = 5;
    static constexpr int kProgressGuide = 6;
    static constexpr int kMergePassGuide = 8;
    static constexpr int kMineCell = 14;
    static constexpr int kMergeCell = 12;
    static constexpr int kGemCell = 19;

    Ref<Merge5View> board;

    int GuideType() const { return guideType; }
    int GuideStep() const { return guideStep; }

    // The item layer, the mine's cell, the cell to merge and the gem's cell.
    void ShowFirstGuide(Ref<Merge5View> view, Ref<Node> itemLayer, Ref<Node> mine, Ref<Node> mergeCell, Ref<Node> gem);
    void ShowSecondGuide();
    void FinishSecondGuide();
    void ShowThirdGuide();
    void FinishThirdGuide();
    void ShowFourGuide();
    void FinishFourGuide();

    // A chain's top item: lifted with the hand on it; a tap anywhere puts it back, closes, and taps it once.
    void ShowItemMaxLevelGuide(Ref<Merge5View> view, int type, Ref<Node> target, int grid, std::string_view textId);

    // The stage bar after the first gem reaches it: lifted with the hand on it; its tap or a tap anywhere ends it.
    void ShowProgressGuide(Ref<Merge5View> view, Ref<Node> target);
    void FinishProgressGuide();
    // Shows a node of the board above the shade for as long as the guide stands: the stage box's tip, opened from
    // the bar the progress guide lifts. It goes back where it was as the guide closes.
    void LiftBeside(Ref<Node> beside);

    void OnBgClick() override;
    void OnCloseBtn() override;

protected:
    int Generation() const override { return 5; }
    ActivityTheme Theme() const override;

private:
    void LiftItems();
    void PutItemsBack();
    void Point(const Ref<Node>& at, std::string_view clip);

    COMPONENT(Merge5GuideAlert, MergeBoardGuideAlert);
};
