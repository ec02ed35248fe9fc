// It stays apart from the order board's guide window: each step's cell, frame, hand clip, delay and text are this
// tutorial's own; the lifting, framing, pointing and tips they are made of are the boards' guide window's.
#include "game/events/merge/gen5/Merge5GuideAlert.h"

#include "engine/animation/Skeleton.h"
#include "game/core/GameMgr.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

FIELDS(Merge5GuideAlert);

namespace {

constexpr float kThirdStepDelay = 1.2f;
constexpr float kFourthStepDelay = 0.8f;

}

ActivityTheme Merge5GuideAlert::Theme() const {
    return PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge5);
}

void Merge5GuideAlert::ShowFirstGuide(Ref<Merge5View> view, Ref<Node> itemLayer, Ref<Node> mine, Ref<Node> mergeCell,
                                      Ref<Node> gem) {
    board = std::move(view);
    Claim(nullptr);
    guideType = kNormalGuide;
    guideObj1 = std::move(mine);
    guideObj2 = std::move(itemLayer);
    // The layer's parent and place among its siblings are read before ShowSecondGuide moves it to
    // gridRoot; PutItemsBack has no other way to find where it belongs.
    guideObjParent2 = guideObj2 ? guideObj2->Parent() : nullptr;
    siblingIndex2 = guideObj2 ? guideObj2->SiblingIndex() : 0;
    guideObj3 = std::move(mergeCell);
    guideGridObj = std::move(gem);
    ShowSecondGuide();
}

void Merge5GuideAlert::LiftItems() {
    // Steps two and three both call this, so a layer already under gridRoot is left alone and not
    // lifted twice.
    if (guideObj2 && guideObj2->Parent() != gridRoot) Lift(guideObj2, gridRoot);
}

void Merge5GuideAlert::PutItemsBack() {
    // Only a layer that is still lifted goes back. The finishing steps and OnCloseBtn can
    // therefore all call this, in whatever order they come.
    if (guideObj2 && guideObjParent2 && guideObj2->Parent() == gridRoot)
        Return(guideObj2, guideObjParent2, siblingIndex2, true);
}

void Merge5GuideAlert::Point(const Ref<Node>& at, std::string_view clip) {
    StopHand();
    if (!at) return;
    hand->SetActive(true);
    PlaceAt(hand, InGuideRoot(at));
    if (handleSkeletonGraphic) handleSkeletonGraphic->Play(clip, true, 0);
    KeepTipClear();
}

// Dig the mine: only its cell takes a tap now.
void Merge5GuideAlert::ShowSecondGuide() {
    guideStep = 2;
    rootObj->SetActive(true);
    LiftItems();
    Frame(Vec2(154), guideObj1, Vec2(0));
    Point(guideObj1, "point");
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    // The tip stands over the board's first line, above the mine the hand points at.
    Tip("2018246", Vec2(0, guideObj2 ? InGuideRoot(guideObj2).y + 460 : 0));
    if (inGuide) inGuide(true);
}

void Merge5GuideAlert::FinishSecondGuide() {
    // After the first call sets finishedGuideStep to 2, a repeated one stops here; otherwise the
    // third step would be scheduled twice. The later finishing steps guard themselves the same
    // way.
    if (finishedGuideStep > 1) return;
    finishedGuideStep = 2;
    PutItemsBack();
    hand->SetActive(false);
    rootObj->SetActive(false);
    DelayedCall(kThirdStepDelay, {this, &Merge5GuideAlert::ShowThirdGuide});
}

// Merge the find onto its twin: the frame covers cells 12 and 13, the hand drags from the one onto the other.
void Merge5GuideAlert::ShowThirdGuide() {
    guideStep = 3;
    rootObj->SetActive(true);
    LiftItems();
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    // Step two frames a single cell with 154. Here 310 takes in two of them, and the shift of 77,
    // half of 154, moves the frame's centre from guideObj3 towards the seam between the pair.
    Frame(Vec2(310, 154), guideObj3, Vec2(77, 0));
    if (mergeFrom && mergeTo)
        RunHand(mergeFrom->Position(), mergeTo->Position());
    else
        Point(guideObj3, "move_right");
    const std::string_view text = Theme() == ActivityTheme::SummerCamp ? "2018307" : "2018247";
    Tip(text, Vec2(0, guideObj3 ? InGuideRoot(guideObj3).y + 320 : 0));
}

void Merge5GuideAlert::FinishThirdGuide() {
    if (finishedGuideStep > 2) return;
    finishedGuideStep = 3;
    PutItemsBack();
    guideBlackBg->SetActive(false);
    tipBg->SetActive(false);
    StopHand();
    hand->SetActive(false);
    if (grid) grid->SetActive(false);
    if (board) board->SetSide(false, kMergeCell);
    DelayedCall(kFourthStepDelay, {this, &Merge5GuideAlert::ShowFourGuide});
}

// Tap the gem: the overlay goes and the board takes every tap again; the next press ends the tutorial.
void Merge5GuideAlert::ShowFourGuide() {
    guideStep = 4;
    if (board) board->mask->SetActive(false);
    rootObj->SetActive(true);
    if (grid) grid->SetActive(false);
    bgBtn->SetActive(false);
    guideBlackBg->SetActive(false);
    // The gem's cell is pointed at where it stands: the shade is off in this step, so nothing has
    // to be lifted above it.
    Point(guideGridObj, "point");
    Tip("2018248", Vec2(0, guideGridObj ? InGuideRoot(guideGridObj).y + 350 : 0));
}

void Merge5GuideAlert::FinishFourGuide() {
    if (finishedGuideStep > 3) return;
    finishedGuideStep = 4;
    GameMgr::isMerge5Guide = false;
    // The board is held in a local and told last, once the window has closed, put its nodes back
    // and cleared isInGuide.
    const Ref<Merge5View> view = board;
    OnCloseBtn();
    if (view) view->FinishGuide();
}

void Merge5GuideAlert::ShowItemMaxLevelGuide(Ref<Merge5View> view, int type, Ref<Node> target, int grid,
                                             std::string_view textId) {
    board = std::move(view);
    Claim(nullptr);
    guideType = type;
    guideStep = 1;
    targetGrid = grid;
    rootObj->SetActive(true);
    TakeTarget(std::move(target));
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    Point(guideObj, "point");
    Tip(textId, InGuideRoot(guideObj) + Vec2(0, 400));
    if (inGuide) inGuide(true);
}

void Merge5GuideAlert::ShowProgressGuide(Ref<Merge5View> view, Ref<Node> target) {
    board = std::move(view);
    Claim(nullptr);
    guideType = kProgressGuide;
    guideStep = 1;
    rootObj->SetActive(true);
    TakeTarget(std::move(target));
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    Point(guideObj, "point");
    // The bar's tip stands 400 below its target and centred, where an item's tip stands 400 above
    // and follows the target sideways.
    Tip("2018251", Vec2(0, InGuideRoot(guideObj).y - 400));
    if (inGuide) inGuide(true);
}

void Merge5GuideAlert::LiftBeside(Ref<Node> beside) {
    // There is one slot for a lifted neighbour. While guideObj3 is taken a further node is
    // refused, which keeps the parent and index saved for the first one.
    if (!beside || IsClosed() || guideObj3 || beside->Parent() == guideRoot) return;
    guideObj3 = std::move(beside);
    guideObjParent3 = guideObj3->Parent();
    siblingIndex3 = guideObj3->SiblingIndex();
    Lift(guideObj3, guideRoot);
}

void Merge5GuideAlert::FinishProgressGuide() {
    if (IsClosed() || guideType != kProgressGuide) return;
    GameMgr::isMerge5Guide = false;
    PutBack();
    OnCloseBtn();
}

void Merge5GuideAlert::OnBgClick() {
    if (guideType == kProgressGuide) return FinishProgressGuide();
    if (guideType == kCreateItemGuide) {
        OnSharedGuideBgClick();
        return;
    }
    // In the tutorial, kNormalGuide, a background tap ends here without effect; its steps end
    // through their own finishing calls.
    if (IsClosed() || (guideType != kMaxGemGuide && guideType != kMaxCoinOrBoxGuide)) return;
    PutBack();
    const Ref<Merge5View> view = board;
    const int grid = targetGrid;
    OnCloseBtn();
    // The tap is passed on only after the item is back on the board and the guide unlinked, so the
    // board takes it outside the guide. A negative cell closes the guide and taps nothing.
    if (view && !view->IsDestroyed() && grid >= 0) view->OnCellTap(grid);
}

void Merge5GuideAlert::OnCloseBtn() {
    if (IsClosed()) return;
    if (guideObj) PutBack();
    PutItemsBack();
    if (board && !board->IsDestroyed()) {
        board->isInGuide = false;
        // The link is cleared only while it still names this window, so closing a replaced guide
        // does not drop the one that took its place.
        if (board->guideView.Get() == this) board->guideView = nullptr;
    }
    MergeGuideAlert::OnCloseBtn();
}
