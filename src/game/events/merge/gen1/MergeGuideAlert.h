// The merge boards' tutorial window, opened over the board: it lifts the object it explains out of the board
// into its own layers above a dark overlay, points at it with a tip and an arrow or a hand, and puts it back.
// The first opening runs three steps (the box, a merge onto the marked cell, the goal at the end of the strip);
// later single guides show the first reward of a merge, the top of a coin or gift chain and the multiplier.
#pragma once

#include "engine/tween/Tween.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/TutorialTip.h"

class MergeBoxBoard;
class Skeleton;
class TextLabelEx;

class MergeGuideAlert : public BaseAlert, public ShowsTutorialTip {
public:
    // --- Linked in the template. ---
    Ref<Node> guideBlackBg; // the dark overlay
    Ref<Node> tipBg;
    Ref<TextLabelEx> tipContent;
    Ref<Node> gridObj;
    Ref<TextLabelEx> skipTxt;
    Ref<Node> skipBtn;
    Ref<Node> hand;
    Ref<Skeleton> handleSkeletonGraphic;
    Ref<Node> upArrow, downArrow, leftArrow, rightArrow;
    Ref<Node> grid; // the frame round the two cells of the first merge
    Ref<Node> bgBtn;
    Ref<Node> guideRoot, gridRoot; // where lifted objects show above the overlay

    // --- State. ---
    Ref<MergeBoxBoard> showAlert;
    // A board that is not one of the first two: told while a step shows, and when the first opening is over.
    Callback<bool> inGuide;
    Callback<> guideFinished;
    int guideType = 0; // 0 the first opening, 1 a merge's first reward, 2 a chain's top, 3 the multiplier
    int guideStep = 0;
    int finishedGuideStep = 0;
    Ref<Node> guideObj1, guideObj2, guideObj3;
    Ref<Node> guideObjParent1, guideObjParent2, guideObjParent3;
    Ref<Node> guideGridObj;
    Ref<Node> guideObj, guideObjParent;
    // The two cells between which the first opening's merge is made, set by the board before the second step: the
    // item of the one goes onto the other. The frame stands round both and the hand drags from the one to the other.
    Ref<Node> mergeFrom, mergeTo;

    // The first opening: the box button, the cells, the top level's icon and the cell marker.
    void ShowFirstGuide(Ref<MergeBoxBoard> board, Ref<Node> target1, Ref<Node> target2, Ref<Node> target3,
                        Ref<Node> target4);
    void FinishFirstGuide();
    void ShowSecondGuide();
    void FinishSecondGuide();
    void ShowThirdGuide();
    void FinishThirdGuide();
    void ShowRewardGuide(Ref<MergeBoxBoard> board, Ref<Node> target);
    void ShowItemMaxLevelGuide(Ref<MergeBoxBoard> board, Ref<Node> target, std::string_view textId = "2018021");
    void ShowMultipleGuide(Ref<MergeBoxBoard> board, Ref<Node> target, std::string_view textId = "2012166");
    void OnMultipleBtnClick();
    // A tip stays on the screen: over a target near the top (the tip or its down arrow past the top) it goes below
    // it, and a down arrow turns up; under one near the bottom it goes above it.
    void KeepTipOnScreen();
    // What a step teaches is the frame it draws round cells, else what it lifts above the dark.
    std::optional<TutorialTip> TipOnShow() const override;
    // The tip steps aside as every tutorial's does, from where its step put it; each step that places its tip or a
    // pointer calls it.
    void KeepTipClear();
    virtual void OnBgClick();
    virtual void PassGuide();
    void OnCloseBtn() override;
    void OnEscape() override {}

    // The three steps' texts follow the event's theme.
    static std::string_view FirstStepText(int generation, ActivityTheme theme);
    static std::string_view SecondStepText(int generation, ActivityTheme theme);
    static std::string_view ThirdStepText(int generation, ActivityTheme theme);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    virtual int Generation() const { return 1; }
    virtual ActivityTheme Theme() const;
    // How a tip and an arrow come in: generation 1 grows the tip; generation 2 also fades the overlay and arrows.
    virtual void ShowTip();
    virtual void ShowArrow(const Ref<Node>& arrow);
    virtual void Dim() {}

    void Claim(Ref<MergeBoxBoard> board);
    // Lifts a board object into one of the window's layers, where it keeps its place on screen.
    void Lift(const Ref<Node>& target, const Ref<Node>& layer);
    // A place given relative to the lifted target, in the window's own layer.
    void PlaceAt(const Ref<Node>& node, Vec2 inGuideRoot);
    Vec2 InGuideRoot(const Ref<Node>& target) const;
    void Tip(std::string_view textId, Vec2 at);
    void Arrows(const Ref<Node>& shown, Vec2 at);
    // The arrow on show moves along its way up to what the step lifted, where its place leaves it far short of it.
    void ReachTarget(const Ref<Node>& arrow);
    void PutBack();
    // Everything this window lifted goes back to the board, whatever step it was at: a window that goes (its own
    // close, or every window closing for a new scene) never takes a piece of the board with it.
    void ReturnLifted();
    void PreClose() override;
    // Back where it came from, in its old place among its siblings, so that what drew above it still does.
    static void Return(const Ref<Node>& target, const Ref<Node>& parent, int siblingIndex, bool keepWorldPlace);
    // Remembers where a single guide's target came from and lifts it above the overlay.
    void TakeTarget(Ref<Node> target);
    // The hand presses at one place, moves to the other, waits and starts again, without end.
    void RunHand(Vec3 from, Vec3 to);
    void StopHand();
    // How much larger than in `space` the holder of `target` draws it (a board fitted to the screen scales its cells).
    static float DrawnScale(const Ref<Node>& target, const Ref<Node>& space);

    int siblingIndex1 = 0, siblingIndex2 = 0, siblingIndex3 = 0, siblingIndex = 0;
    Vec3 scale1{1}; // the first step's target's own scale, which it takes again on its way back
    Tween handRun;

private:
    COMPONENT(MergeGuideAlert, BaseAlert);
};

class Merge2GuideAlert : public MergeGuideAlert {
public:
    static constexpr int kAutoMergeGuide = 9;
    Ref<Node> highlightAreaImg; // may be absent

    void ShowBlackBg();
    void ShowTipsBg();
    // The automatic merge's button, lifted with an arrow down onto it and the tip above; only its tap ends it.
    void ShowAutoMergeGuide(Ref<Node> autoMergeBtnTarget, std::string_view tipLangId);
    void FinishAutoMergeGuide();

    // The pass, once its first level is complete: the entry button lifted with the arrow beside it (step 1, of guide
    // `type`); the entry's tap ends that step and opens the pass, whose first free reward the second step frames
    // with the arrow below it; that reward's tap closes the guide and claims as usual.
    void ShowMergePassGuideStep1(int type, Ref<Node> passEntryTarget);
    void FinishMergePassGuideStep1();
    void ShowMergePassGuideStep2(Ref<Node> freeRewardTarget);
    void FinishMergePassGuide();

protected:
    int Generation() const override { return 2; }
    // The highlight frame round a target, with its size and a shift.
    void Frame(Vec2 size, const Ref<Node>& at, Vec2 offset);
    int passSubStep = 0;
    void ShowTip() override { ShowTipsBg(); }
    void ShowArrow(const Ref<Node>& arrow) override;
    void Dim() override { ShowBlackBg(); }

private:
    COMPONENT(Merge2GuideAlert, MergeGuideAlert);
};
