/*
 * Runs the door board's guides for the opened door, the store, the deadlocked store and the
 * multiplier. A Show method records which guide is running, points at its target and places the
 * tip. The matching Finish method, or the button press for the multiplier, acts only on its own
 * guide, clears GameMgr::isMerge4Guide and goes on to OnCloseBtn. That is the common way out: it
 * undoes what the guide did to the board's nodes and drops the board's link to this window.
 */
#include "game/events/merge/gen4/Merge4GuideAlert.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/core/GameMgr.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(Merge4GuideAlert);

namespace {

// The drawing orders of the deadlocked store's guide: the store, the item's cell, the item and the hand.
constexpr int kStoreOrder = 14100, kCellOrder = 14200, kItemOrder = 14210, kHandOrder = 14300;

}

ActivityTheme Merge4GuideAlert::Theme() const {
    return PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge4);
}

// --- The opened door: the board's black mask darkens the board, so the window's own overlay stays off. ---

void Merge4GuideAlert::ShowDoorGuide(Ref<Node> target) {
    Claim(nullptr);
    rootObj->SetActive(true);
    guideType = kDoorGuide;
    guideSubStep = 1;
    targetGrid = -1;
    TakeTarget(std::move(target));
    guideBlackBg->SetActive(false);
    hand->SetActive(false);
    // Offsets are counted from the target: with it at (100, -200), the tip is asked for at (0,
    // 350) and the arrow at (100, 0). The tip ignores the target's x, the arrow follows it.
    const Vec2 at = InGuideRoot(guideObj);
    Tip("2018224", {0, at.y + 550});
    Arrows(downArrow, {at.x, at.y + 200});
    KeepTipOnScreen();
}

void Merge4GuideAlert::FinishDoorGuide() {
    // Does nothing while another guide runs or after the close, so a late call cannot end someone
    // else's guide or clear its flag.
    if (guideType != kDoorGuide || IsClosed()) return;
    GameMgr::isMerge4Guide = false;
    PutBack();
    OnCloseBtn();
}

// --- The store on entering the second stage. ---

void Merge4GuideAlert::ShowRepositoryGuide(Ref<Node> target) {
    Begin(kRepositoryGuide, std::move(target), -1);
    hand->SetActive(false);
    const Vec2 at = InGuideRoot(guideObj);
    Tip("2018231", {0, at.y + 700});
    Arrows(downArrow, {at.x, at.y + 200});
    KeepTipOnScreen();
}

void Merge4GuideAlert::FinishRepositoryGuide() {
    if (guideType != kRepositoryGuide || IsClosed()) return;
    GameMgr::isMerge4Guide = false;
    PutBack();
    OnCloseBtn();
}

// --- The deadlocked store: the hand drags the first free item into it. ---

Vec3 Merge4GuideAlert::HandPointOf(const Ref<Node>& target) const {
    // The hand is moved by local position, so the target's world position is turned into the space
    // of the hand's parent. Zero comes back when either node is missing.
    const Ref<Node> parent = hand->Parent();
    if (!target || !parent) return Vec3(0);
    return parent->InverseTransformPoint(target->Position());
}

// Lifts a node by canvas sorting and leaves it under its own parent. The record notes whether the
// canvas was added here, which decides between destroying it and resetting it in LowerAll.
void Merge4GuideAlert::Raise(const Ref<Node>& target, int order) {
    if (!target) return;
    Raised record;
    record.canvas = target->GetComponent<Canvas>();
    record.added = !record.canvas;
    if (!record.canvas) record.canvas = target->AddComponent<Canvas>();
    // Read before the two setters below, or the record would hold the guide's own values.
    record.overrideSorting = record.canvas->OverrideSorting();
    record.order = record.canvas->SortingOrder();
    record.canvas->SetOverrideSorting(true);
    record.canvas->SetSortingOrder(order);
    raised.push_back(record);
}

void Merge4GuideAlert::LowerAll() {
    for (const Raised& record : raised) {
        // The canvas may have gone with its node while the guide was up.
        if (!record.canvas) continue;
        if (record.added) {
            Destroy(record.canvas);
        } else {
            record.canvas->SetOverrideSorting(record.overrideSorting);
            record.canvas->SetSortingOrder(record.order);
        }
    }
    raised.clear();
}

void Merge4GuideAlert::ShowDeadlockRepositoryGuide(Ref<Node> itemTarget, Ref<Node> itemVisual,
                                                   Ref<Node> repositoryTarget) {
    Claim(nullptr);
    rootObj->SetActive(true);
    guideType = kDeadlockRepositoryGuide;
    guideSubStep = 1;
    targetGrid = -1;
    repositoryObj = std::move(repositoryTarget);
    // Leaves before any canvas is raised or the hand starts.
    if (!itemTarget || !repositoryObj) return OnCloseBtn();
    // Both points are measured once and the loop keeps them, so the hand does not follow an item
    // or store that moves later.
    const Vec3 from = HandPointOf(itemTarget);
    const Vec3 to = HandPointOf(repositoryObj);
    hand->SetActive(true);
    Raise(itemTarget, kCellOrder);
    Raise(itemVisual ? itemVisual : itemTarget, kItemOrder);
    Raise(repositoryObj, kStoreOrder);
    Raise(hand, kHandOrder);
    grid->SetActive(false);
    Dim();
    Arrows(nullptr, {});
    Tip("2018291", {0, InGuideRoot(itemTarget).y + 260});
    // The hand waits, moves to the store, waits and starts again, without end.
    handMoveSeq.Kill();
    hand->SetLocalPosition(from);
    if (handleSkeletonGraphic) handleSkeletonGraphic->Play("point", true, 0);
    // One pass takes 0.2 + 0.8 + 0.2 = 1.2 seconds, then the hand jumps back to the item without a
    // tween.
    handMoveSeq = Tween::Sequence()
                      .AppendInterval(0.2f)
                      .Append(Tween::LocalMove(hand, to, 0.8f).SetEase(Ease::InOutSine))
                      .AppendInterval(0.2f)
                      .AppendCallback({this, [this, from] { hand->SetLocalPosition(from); }})
                      .SetLoops(-1)
                      .SetTarget(hand);
}

void Merge4GuideAlert::FinishDeadlockRepositoryGuide() {
    if (guideType != kDeadlockRepositoryGuide || IsClosed()) return;
    GameMgr::isMerge4Guide = false;
    // No PutBack here, since this guide takes no target: its nodes were raised in place and
    // OnCloseBtn lowers them.
    OnCloseBtn();
}

// --- The multiplier: the tip grows in beside the button, whose every press ends the guide. ---

void Merge4GuideAlert::ShowMultipleGuide(Ref<Node> target) {
    Claim(nullptr);
    rootObj->SetActive(true);
    guideType = kMultipleGuide;
    guideSubStep = 1;
    targetGrid = -1;
    TakeTarget(std::move(target));
    hand->SetActive(false);
    const Vec2 at = InGuideRoot(guideObj);
    for (const Ref<Node>& arrow : {upArrow, downArrow, rightArrow}) arrow->SetActive(false);
    PlaceAt(leftArrow, {at.x + 220, at.y});
    leftArrow->SetActive(true);
    tipBg->SetActive(true);
    tipContent->SetTextId("2012166");
    PlaceAt(tipBg, {0, at.y - 400});
    // A growth still running from an earlier show would overwrite the zero scale set next.
    Tween::KillAll(tipBg);
    tipBg->SetLocalScale(Vec3(0));
    Tween::Scale(tipBg, 1, 0.2f).SetEase(Ease::OutBack).SetTarget(tipBg);
    KeepTipOnScreen();
}

void Merge4GuideAlert::OnMultipleBtnClick() {
    // The button may report every press; only one made while this guide is open has an effect.
    if (guideType != kMultipleGuide || IsClosed()) return;
    PutBack();
    GameMgr::isMerge4Guide = false;
    OnCloseBtn();
}

// --- Taps. ---

void Merge4GuideAlert::OnBgClick() {
    // A true result means the shared guides have used the tap.
    if (IsClosed() || OnSharedGuideBgClick()) return;
    // The door, the deadlocked store and the multiplier end only on their own action.
    if (guideType == kRepositoryGuide) FinishRepositoryGuide();
}

void Merge4GuideAlert::PassGuide() {
    // These two ignore a skip; other guides close at once.
    if (guideType == kDeadlockRepositoryGuide || guideType == kMultipleGuide) return;
    OnCloseBtn();
}

void Merge4GuideAlert::OnCloseBtn() {
    if (IsClosed()) return;
    // A step cut short (skip, back key, the board closing) leaves nothing of the board in this window.
    ReturnLifted();
    LowerAll();
    // The sequence loops without end and its callback uses this window's hand, so it has to be
    // killed here.
    handMoveSeq.Kill();
    repositoryObj = nullptr;
    for (const Ref<Node>& shown : {tipBg, hand, grid, upArrow, downArrow, leftArrow, rightArrow})
        if (shown) shown->SetActive(false);
    if (board && !board->IsDestroyed()) {
        board->isInGuide = false;
        // Cleared only while it still points here, so another window that has taken the slot keeps
        // it.
        if (board->guideView.Get() == this) board->guideView = nullptr;
    }
    MergeGuideAlert::OnCloseBtn();
}
