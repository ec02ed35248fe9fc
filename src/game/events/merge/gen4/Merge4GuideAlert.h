// The door board's guide window, in the second board's guide look. The first opening lifts the box button, then the
// cells with the hand on the marked cell for the first merge, then the strip's top level. The one-off guides, each
// once a player: a merge's first reward and a top coin or box (the later boards' shared guides), the opened door,
// the store on entering the second stage, dragging an item into the empty store of a board without moves, and the
// multiplier's button. The board holds the rules (where the box's item lands, which drop it takes, when a guide is
// due); this window only shows and puts things back.
#pragma once

#include "engine/tween/Tween.h"
#include "game/events/merge/MergeBoardGuideAlert.h"

#include <vector>

class Canvas;
class Merge4View;

class Merge4GuideAlert final : public MergeBoardGuideAlert {
public:
    static constexpr int kMarkedCell = 22; // the hand and the frame of the first merge sit on it
    static constexpr int kDoorGuide = 4;
    static constexpr int kRepositoryGuide = 5;
    static constexpr int kDeadlockRepositoryGuide = 6;
    static constexpr int kMultipleGuide = 7;

    Ref<Merge4View> board;

    bool InFirstOpening() const { return !IsClosed() && guideType == 0 && guideStep >= 1; }
    int GuideStep() const { return guideStep; }

    // The opened door, lifted out of the board's black mask; its tap (the next stage's question) ends it.
    void ShowDoorGuide(Ref<Node> target);
    void FinishDoorGuide();
    // The store, on entering the second stage: a tap anywhere or on the store ends it.
    void ShowRepositoryGuide(Ref<Node> target);
    void FinishRepositoryGuide();
    // The hand drags the item into the empty store, again and again, until an item is stored. Neither is lifted:
    // they are drawn above the overlay where they stand.
    void ShowDeadlockRepositoryGuide(Ref<Node> itemTarget, Ref<Node> itemVisual, Ref<Node> repositoryTarget);
    void FinishDeadlockRepositoryGuide();
    // The multiplier's button: any press of it ends the guide.
    void ShowMultipleGuide(Ref<Node> target);
    void OnMultipleBtnClick();

    void OnBgClick() override;
    void PassGuide() override;
    void OnCloseBtn() override;

protected:
    int Generation() const override { return 4; }
    ActivityTheme Theme() const override;

private:
    // An object drawn above the overlay at `order` where it stands, and how to undo it.
    struct Raised {
        Ref<Canvas> canvas;
        bool added = false;
        bool overrideSorting = false;
        int order = 0;
    };
    void Raise(const Ref<Node>& target, int order);
    void LowerAll();
    // The hand's parent's point for a target, or zero without one.
    Vec3 HandPointOf(const Ref<Node>& target) const;

    std::vector<Raised> raised;
    Ref<Node> repositoryObj;
    Tween handMoveSeq;

    COMPONENT(Merge4GuideAlert, MergeBoardGuideAlert);
};
