// The order board's first opening: the guide window lifts what it explains above its dark overlay and walks the
// player through a generator's tap, the merge of two cookies, serving the first order and a food's merge path. The
// board holds the tutorial's rules (which tap and which drop it takes); this window only shows.
#pragma once

#include "game/events/merge/gen1/MergeGuideAlert.h"

class Merge6Order;
class Merge6View;

class Merge6GuideAlert final : public Merge2GuideAlert {
public:
    static constexpr int kNormalGuide = 1;
    static constexpr int kCritCoinGuide = 2;
    static constexpr int kMergePassGuide = 3;
    static constexpr int kGeneratorCell = 20;
    static constexpr int kMergeCell = 13;

    Ref<Merge6View> board;

    int GuideType() const { return guideType; }
    int GuideStep() const { return guideStep; }

    // The board's item container, the first generator, the cell to merge from, the first order and the order bar.
    void ShowFirstGuide(Ref<Merge6View> view, Ref<Node> itemContainer, Ref<Node> generator, Ref<Node> mergeCell,
                        Ref<Node> firstOrder, Ref<Node> orderBar);
    void FinishFirstGuide();
    void ShowSecondGuide();
    void FinishSecondGuide();
    void ShowThirdGuide();
    void FinishThirdGuide();
    void ShowFourthGuide(Ref<Node> firstOrder);
    void FinishFourthGuide();
    void ShowFifthGuide();
    void FinishFifthGuide();

    // A coin on the board: lifted with the arrow on it; a tap shows the hand and taps the coin once for the player,
    // the next tap puts it back and closes.
    void ShowCritCoinGuide(Ref<Merge6View> view, Ref<Node> coinIcon, int grid);
    void FinishCritCoinGuide();

    // The pass, once its first level is complete: the entry button lifted with the arrow on it; the entry's tap ends
    // the first step and opens the pass, whose first free reward the second step points at; that reward's tap
    // closes the guide and claims as usual.
    void ShowMergePassGuideStep1(Ref<Merge6View> view, Ref<Node> passEntryTarget);
    // The lifted entry button's tap, handed to the board it came from.
    void OnClickPassEntryBtn();

    void OnBgClick() override;
    void OnCloseBtn() override;

protected:
    int Generation() const override { return 6; }
    ActivityTheme Theme() const override;

private:
    void LiftContainer();
    void PutContainerBack();
    void LiftBar();
    void PutBarBack();
    void Point(const Ref<Node>& at, Vec2 offset, std::string_view clip);
    Ref<Node> OrderPart(Ref<Node> Merge6Order::* part) const;

    Ref<Node> orderSlot;
    int coinGrid = -1;

    COMPONENT(Merge6GuideAlert, Merge2GuideAlert);
};
