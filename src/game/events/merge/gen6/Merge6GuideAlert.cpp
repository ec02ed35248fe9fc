// It stays apart from the digging board's guide window: each step's cell, frame, hand clip, delay and text are this
// tutorial's own; the lifting, framing, pointing and tips they are made of are the boards' guide window's.
#include "game/events/merge/gen6/Merge6GuideAlert.h"

#include "engine/animation/Skeleton.h"
#include "engine/ui/Layout.h"
#include "game/core/GameMgr.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

FIELDS(Merge6GuideAlert, HANDLER(OnClickPassEntryBtn));

namespace {

constexpr float kSecondStepDelay = 1.2f;
constexpr float kThirdStepDelay = 0.8f;
constexpr Vec2 kOrderFrame{410, 470};
constexpr Vec2 kOrderFrameShift{-15, 18};
// Where the hand presses the serve button and a wanted food: near a corner, so that its tick and its picture show.
constexpr Vec2 kServeTap{44, -14}, kFoodTap{22, -22};

}

ActivityTheme Merge6GuideAlert::Theme() const {
    return PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge6);
}

void Merge6GuideAlert::ShowFirstGuide(Ref<Merge6View> view, Ref<Node> itemContainer, Ref<Node> generator,
                                      Ref<Node> mergeCell, Ref<Node> firstOrder, Ref<Node> orderBar) {
    board = std::move(view);
    Claim(nullptr);
    guideType = kNormalGuide;
    guideStep = 1;
    guideObj1 = std::move(generator);
    guideObj2 = std::move(itemContainer);
    guideObjParent2 = guideObj2 ? guideObj2->Parent() : nullptr;
    siblingIndex2 = guideObj2 ? guideObj2->SiblingIndex() : 0;
    guideObj3 = std::move(orderBar);
    guideObjParent3 = guideObj3 ? guideObj3->Parent() : nullptr;
    siblingIndex3 = guideObj3 ? guideObj3->SiblingIndex() : 0;
    guideGridObj = std::move(mergeCell);
    orderSlot = std::move(firstOrder);
    // The generator: only its cell takes a tap now, and the first one already makes a treat.
    rootObj->SetActive(true);
    LiftContainer();
    Frame(Vec2(168), guideObj1, Vec2(0));
    Point(guideObj1, Vec2(0), "point");
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    Tip("2018280", Vec2(0, guideObj2 ? InGuideRoot(guideObj2).y + 460 : 0));
}

void Merge6GuideAlert::LiftContainer() {
    if (guideObj2 && guideObj2->Parent() != gridRoot) Lift(guideObj2, gridRoot);
}

void Merge6GuideAlert::PutContainerBack() {
    if (guideObj2 && guideObjParent2 && guideObj2->Parent() == gridRoot)
        Return(guideObj2, guideObjParent2, siblingIndex2, true);
}

void Merge6GuideAlert::LiftBar() {
    if (guideObj3 && guideObj3->Parent() != gridRoot) Lift(guideObj3, gridRoot);
    // The frame draws over the lifted bar.
    if (gridObj) gridObj->SetAsLastSibling();
}

void Merge6GuideAlert::PutBarBack() {
    if (guideObj3 && guideObjParent3 && guideObj3->Parent() == gridRoot)
        Return(guideObj3, guideObjParent3, siblingIndex3, true);
}

void Merge6GuideAlert::Point(const Ref<Node>& at, Vec2 offset, std::string_view clip) {
    StopHand();
    if (!at) return;
    hand->SetActive(true);
    PlaceAt(hand, InGuideRoot(at) + offset * DrawnScale(at, guideRoot));
    if (handleSkeletonGraphic) handleSkeletonGraphic->Play(clip, true, 0);
    KeepTipClear();
}

// A part of the first order's card: its serve button, or (none named) the first food it wants; the card itself where
// it has no such part on show.
Ref<Node> Merge6GuideAlert::OrderPart(Ref<Node> Merge6Order::* part) const {
    const Ref<Merge6Order> order = orderSlot ? orderSlot->GetComponent<Merge6Order>() : nullptr;
    if (!order) return orderSlot;
    if (part) return (*order).*part ? (*order).*part : orderSlot;
    for (const Ref<Image>& food : order->_foodItemSlots)
        if (food && food->node->ActiveInHierarchy()) return food->node;
    return orderSlot;
}

void Merge6GuideAlert::FinishFirstGuide() {
    if (finishedGuideStep >= 1) return;
    finishedGuideStep = 1;
    PutContainerBack();
    hand->SetActive(false);
    rootObj->SetActive(false);
    DelayedCall(kSecondStepDelay, {this, &Merge6GuideAlert::ShowSecondGuide});
}

// Merge the new cookie with its twin: the frame covers cells 12 and 13, the hand drags 13 onto 12.
void Merge6GuideAlert::ShowSecondGuide() {
    guideStep = 2;
    rootObj->SetActive(true);
    LiftContainer();
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    Frame(Vec2(338, 168), guideGridObj, Vec2(-84, 0));
    if (finishedGuideStep < 2 && mergeFrom && mergeTo)
        RunHand(mergeFrom->Position(), mergeTo->Position());
    else if (finishedGuideStep < 2)
        Point(guideGridObj, Vec2(0), "move_left");
    Tip("2018281", Vec2(0, guideGridObj ? InGuideRoot(guideGridObj).y + 320 : 0));
}

void Merge6GuideAlert::FinishSecondGuide() {
    if (finishedGuideStep >= 2) return;
    finishedGuideStep = 2;
    PutContainerBack();
    guideBlackBg->SetActive(false);
    tipBg->SetActive(false);
    StopHand();
    hand->SetActive(false);
    if (grid) grid->SetActive(false);
    if (board) board->SetSide(false, kMergeCell);
    DelayedCall(kThirdStepDelay, {this, &Merge6GuideAlert::ShowThirdGuide});
}

// Serve the first order.
void Merge6GuideAlert::ShowThirdGuide() {
    guideStep = 3;
    rootObj->SetActive(true);
    LiftBar();
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    Frame(kOrderFrame, orderSlot, kOrderFrameShift);
    // The hand presses the order's serve button, the one control that goes on, at its end, clear of its tick.
    if (finishedGuideStep < 3) Point(OrderPart(&Merge6Order::_serveBtn), kServeTap, "point");
    Tip("2018282", Vec2(0, orderSlot ? InGuideRoot(orderSlot).y - 500 : 0));
}

void Merge6GuideAlert::FinishThirdGuide() {
    if (finishedGuideStep >= 3) return;
    finishedGuideStep = 3;
    PutBarBack();
    guideBlackBg->SetActive(false);
    tipBg->SetActive(false);
    hand->SetActive(false);
    if (grid) grid->SetActive(false);
}

// A food of the next order: its tap shows where it comes from.
void Merge6GuideAlert::ShowFourthGuide(Ref<Node> firstOrder) {
    if (firstOrder) orderSlot = std::move(firstOrder);
    // The other orders have just come back: the bar stands where it lays them out before the hand points into it.
    if (orderSlot && orderSlot->Parent()) Layout::Rebuild(*orderSlot->Parent());
    guideStep = 4;
    rootObj->SetActive(true);
    LiftBar();
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    Frame(kOrderFrame, orderSlot, kOrderFrameShift);
    Point(OrderPart(nullptr), kFoodTap, "point");
    Tip("2018283", Vec2(0, orderSlot ? InGuideRoot(orderSlot).y - 500 : 0));
}

void Merge6GuideAlert::FinishFourthGuide() {
    if (finishedGuideStep >= 4) return;
    finishedGuideStep = 4;
    PutBarBack();
    guideBlackBg->SetActive(false);
    tipBg->SetActive(false);
    hand->SetActive(false);
    if (grid) grid->SetActive(false);
    bgBtn->SetActive(false);
}

// Over the merge path window: a tap anywhere ends the tutorial.
void Merge6GuideAlert::ShowFifthGuide() {
    guideStep = 5;
    node->SetAsLastSibling();
    rootObj->SetActive(true);
    guideBlackBg->SetActive(false);
    if (grid) grid->SetActive(false);
    hand->SetActive(false);
    bgBtn->SetActive(true);
    Tip("2018284", Vec2(0, -550));
}

void Merge6GuideAlert::FinishFifthGuide() {
    if (finishedGuideStep >= 5) return;
    finishedGuideStep = 5;
    GameMgr::isMerge6Guide = false;
    const Ref<Merge6View> view = board;
    OnCloseBtn();
    if (view && !view->IsDestroyed()) view->FinishGuide();
}

void Merge6GuideAlert::ShowCritCoinGuide(Ref<Merge6View> view, Ref<Node> coinIcon, int grid) {
    board = std::move(view);
    Claim(nullptr);
    guideType = kCritCoinGuide;
    guideStep = 1;
    coinGrid = grid;
    rootObj->SetActive(true);
    TakeTarget(std::move(coinIcon));
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    bgBtn->SetActive(true);
    const Vec2 at = InGuideRoot(guideObj);
    Arrows(downArrow, at + Vec2(0, 200));
    Tip("2018297", Vec2(0, at.y + 550));
}

void Merge6GuideAlert::FinishCritCoinGuide() {
    if (guideStep != 1) return;
    guideStep = 2;
    Arrows(nullptr, Vec2(0));
    tipContent->SetTextId("2018193");
    ShowTipsBg();
    Point(guideObj, Vec2(0), "point");
    // The first tap on the coin, for the player: it is selected, and the next tap collects it.
    if (board && !board->IsDestroyed() && coinGrid >= 0) board->SelectForGuide(coinGrid);
}

void Merge6GuideAlert::ShowMergePassGuideStep1(Ref<Merge6View> view, Ref<Node> passEntryTarget) {
    board = std::move(view);
    Merge2GuideAlert::ShowMergePassGuideStep1(kMergePassGuide, std::move(passEntryTarget));
}

void Merge6GuideAlert::OnClickPassEntryBtn() {
    if (board && !board->IsDestroyed()) board->OnClickPassEntryBtn();
}

void Merge6GuideAlert::OnBgClick() {
    if (IsClosed()) return;
    if (guideType == kCritCoinGuide) {
        if (guideStep == 1) return FinishCritCoinGuide();
        return OnCloseBtn();
    }
    if (guideType == kNormalGuide && guideStep == 5 && finishedGuideStep <= 4) FinishFifthGuide();
}

void Merge6GuideAlert::OnCloseBtn() {
    if (IsClosed()) return;
    if (guideObj) PutBack();
    PutContainerBack();
    PutBarBack();
    if (board && !board->IsDestroyed()) {
        board->isInGuide = false;
        if (board->GuideView.Get() == this) board->GuideView = nullptr;
    }
    MergeGuideAlert::OnCloseBtn();
}
