/*
 * Runs two guides that each lift one item above the overlay. Begin resets the state and takes the
 * target, then each guide adds its tip, arrow or hand. Overlay taps reach OnSharedGuideBgClick,
 * which picks the next move from guideType and guideSubStep: the reward guide takes two taps, the
 * top item guide one.
 */
#include "game/events/merge/MergeBoardGuideAlert.h"

#include "engine/animation/Skeleton.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(MergeBoardGuideAlert);

void MergeBoardGuideAlert::Begin(int type, Ref<Node> target, int grid) {
    Claim(nullptr);
    rootObj->SetActive(true);
    guideType = type;
    guideSubStep = 1;
    targetGrid = grid;
    TakeTarget(std::move(target));
    Dim();
}

void MergeBoardGuideAlert::PointAt(float dy) {
    hand->SetActive(true);
    // The offset is scaled to world units: dy 100 under a root scale of 0.5 moves the hand by 50.
    hand->SetPosition(guideObj->Position() + Vec3(0, dy, 0) * guideRoot->WorldScale().y);
    if (handleSkeletonGraphic) handleSkeletonGraphic->Play("point", true, 0);
    KeepTipClear();
}

void MergeBoardGuideAlert::TapTarget() {
    if (targetGrid >= 0 && tapItem) tapItem(targetGrid);
}

void MergeBoardGuideAlert::EndWithTap() {
    PutBack();
    // Callback and cell are copied first, so the tap after the close does not depend on the
    // window's fields.
    const Callback<int> tap = tapItem;
    const int grid = targetGrid;
    OnCloseBtn();
    if (grid >= 0 && tap) tap(grid);
}

bool MergeBoardGuideAlert::OnSharedGuideBgClick() {
    switch (guideType) {
    case kRewardGuide:
        if (guideSubStep == 1) {
            FinishRewardGuide();
        } else {
            PutBack();
            OnCloseBtn();
        }
        return true;
    case kTopItemGuide: EndWithTap(); return true;
    case 0:
        // Other taps during the first opening do nothing but still count as handled.
        if (guideStep == 3 && finishedGuideStep <= 2) FinishThirdGuide();
        return true;
    default: return false;
    }
}

// --- A merge's first reward: the tip, then a first tap shown and the second left to the player. ---

void MergeBoardGuideAlert::ShowRewardGuide(Ref<Node> target, int grid) {
    Begin(kRewardGuide, std::move(target), grid);
    const Vec2 at = InGuideRoot(guideObj);
    // A target at y 100 gets its tip at 650 and its arrow at 300.
    Tip("2018020", {0, at.y + 550});
    Arrows(downArrow, {at.x, at.y + 200});
}

void MergeBoardGuideAlert::FinishRewardGuide() {
    if (guideType != kRewardGuide || guideSubStep != 1) return;
    if (inGuide) inGuide(true);
    // Advanced before the item is tapped, so a repeated call stops at the guard above.
    guideSubStep = 2;
    ShowTip();
    Arrows(nullptr, {});
    tipContent->SetTextId(RewardTapText());
    PointAt(0);
    TapTarget();
}

// --- A chain's top: the hand on it. ---

void MergeBoardGuideAlert::TopItemGuide(int type, Ref<Node> target, int grid, std::string_view textId) {
    Begin(type, std::move(target), grid);
    const Vec2 at = InGuideRoot(guideObj);
    PointAt(0);
    Tip(textId, {0, at.y + 400});
}

void MergeBoardGuideAlert::ShowItemMaxLevelGuide(Ref<Node> target, int grid) {
    TopItemGuide(kTopItemGuide, std::move(target), grid, "2018021");
}
