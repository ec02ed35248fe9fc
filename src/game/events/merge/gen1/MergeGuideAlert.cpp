/*
 * Walks the player through a merge board by moving live board nodes into this window's layers and
 * later restoring their parent and sibling index. The first opening goes Show then Finish for
 * steps one to three, with guideStep holding the step on show and finishedGuideStep the last one
 * ended. The single guides keep their one target in guideObj, and PutBack or ReturnLifted hands it
 * back. Tips and arrows are placed by offsets from the lifted node, then adjusted through
 * TipOnShow, which reports what is active at that moment, so lifting and showing must come before
 * adjusting. Merge2GuideAlert changes how overlay, tip and arrows come in and adds two guides on
 * the same base.
 */
#include "game/events/merge/gen1/MergeGuideAlert.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/GameMgr.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(MergeGuideAlert, REQUIRED(guideBlackBg), REQUIRED(tipBg), REQUIRED(tipContent), OPTIONAL(gridObj),
       REQUIRED(skipTxt), REQUIRED(skipBtn), REQUIRED(hand), OPTIONAL(handleSkeletonGraphic), REQUIRED(upArrow),
       REQUIRED(downArrow), REQUIRED(leftArrow), REQUIRED(rightArrow), REQUIRED(grid), REQUIRED(bgBtn),
       REQUIRED(guideRoot), REQUIRED(gridRoot), HANDLER(OnBgClick), HANDLER(PassGuide));
FIELDS(Merge2GuideAlert,
       LEFT_OUT(highlightAreaImg, "the guide only ever hides it: the dark mask's cut-out marks the highlighted area"));

namespace {

// How far an arrow's point may stand from what it points at, as a share of its length, and where one that stood
// farther comes to.
constexpr float kArrowReachShare = 0.3f, kArrowGapShare = 0.15f;

}

// Only generations 3 and 1 look at the theme here. Generation 3 at Christmas gives "2018397",
// while generation 1 at Easter gives "2018028", the text generation 2 has for every theme.
std::string_view MergeGuideAlert::FirstStepText(int generation, ActivityTheme theme) {
    using enum ActivityTheme;
    if (generation == 4) return "2018223";
    if (generation == 3) return theme == Halloween ? "2018357" : theme == Christmas ? "2018397" : "2018190";
    if (generation == 2) return "2018028";
    return IsAnyOf(theme, Halloween, ThanksgivingDay, Christmas, ValentineDay, Easter) ? "2018028" : "2018005";
}

std::string_view MergeGuideAlert::SecondStepText(int generation, ActivityTheme theme) {
    if (generation != 3) return "2018006";
    return theme == ActivityTheme::Halloween ? "2018358" : theme == ActivityTheme::Christmas ? "2018398" : "2018191";
}

// Generations 3 and 4 share one text whatever the theme. A theme not listed ends at "2018112" for
// generation 2 and at "2018007" for generation 1.
std::string_view MergeGuideAlert::ThirdStepText(int generation, ActivityTheme theme) {
    using enum ActivityTheme;
    if (generation == 3 || generation == 4) return "2018192";
    if (generation == 2)
        return theme == Christmas     ? "2018088"
               : theme == Anniversary ? "2018146"
               : theme == SummerCamp  ? "2018163"
                                      : "2018112";
    switch (theme) {
    case Halloween: return "2018029";
    case ThanksgivingDay: return "2018038";
    case Christmas: return "2018088";
    case ValentineDay: return "2018096";
    case Easter: return "2018130";
    default: return "2018007";
    }
}

// --- Common. ---

void MergeGuideAlert::OnEnable() {
    BaseAlert::OnEnable();
    skipTxt->SetTextId("1001010");
    skipBtn->SetActive(false);
    Dim();
}

void MergeGuideAlert::OnStart() { BaseAlert::OnStart(); }

// A window that claimed no board gets the enum's zero value, so callers need no null check.
ActivityTheme MergeGuideAlert::Theme() const {
    return showAlert ? showAlert->Data().GetActivityTheme(showAlert->kind->type) : ActivityTheme{};
}

void MergeGuideAlert::OnDestroy() {
    // The link is cleared only if it still points at this window, so a late destruction can't cut
    // the board off from a newer guide.
    if (showAlert && !showAlert->IsDestroyed() && showAlert->guideView.Get() == this) showAlert->guideView = nullptr;
    BaseAlert::OnDestroy();
}

void MergeGuideAlert::OnCloseBtn() {
    if (IsClosed()) return;
    // Must come before the base close: until then the lifted nodes are children of this window's
    // layers.
    ReturnLifted();
    StopHand();
    guideBlackBg->SetActive(false);
    if (showAlert && !showAlert->IsDestroyed()) showAlert->isGuide = false;
    if (inGuide) inGuide(false);
    BaseAlert::OnCloseBtn();
}

void MergeGuideAlert::PassGuide() { OnCloseBtn(); }

// The first board claimed stays; a board passed later is ignored while showAlert is set. With null
// and no earlier board, no isGuide flag is raised, but inGuide is still told.
void MergeGuideAlert::Claim(Ref<MergeBoxBoard> board) {
    if (!showAlert) showAlert = std::move(board);
    if (showAlert) showAlert->isGuide = true;
    if (inGuide) inGuide(true);
}

void MergeGuideAlert::Lift(const Ref<Node>& target, const Ref<Node>& layer) {
    if (target) target->SetParent(layer, true);
}

// Gives the target's place in guideRoot's local units, the units of every step offset. PlaceAt is
// the way back, so an x of 0 means guideRoot's own origin, wherever the target stands.
Vec2 MergeGuideAlert::InGuideRoot(const Ref<Node>& target) const {
    return Vec2(guideRoot->InverseTransformPoint(target->Position()));
}

// Goes through world space, so the node may sit under a parent other than guideRoot.
void MergeGuideAlert::PlaceAt(const Ref<Node>& node, Vec2 inGuideRoot) {
    node->SetPosition(guideRoot->TransformPoint(Vec3(inGuideRoot, 0)));
}

void MergeGuideAlert::ShowTip() {
    // A tween still running from the step before would go on writing the scale that is set here.
    Tween::KillAll(tipBg);
    tipBg->SetLocalScale(Vec3(0));
    Tween::Scale(tipBg, 1, 0.2f).SetEase(Ease::OutBack);
}

void MergeGuideAlert::ShowArrow(const Ref<Node>& arrow) { arrow->SetActive(true); }

void MergeGuideAlert::Tip(std::string_view textId, Vec2 at) {
    // The bubble has to be active before KeepTipClear, because TipOnShow leaves out inactive nodes
    // and nothing would be moved.
    tipBg->SetActive(true);
    tipContent->SetTextId(std::string(textId));
    PlaceAt(tipBg, at);
    ShowTip();
    KeepTipClear();
}

void MergeGuideAlert::KeepTipClear() {
    if (const std::optional<TutorialTip> tip = TipOnShow(); tip && tip->bubble) TipLayout::KeepClear(*tip);
}

// One arrow at a place, the others hidden.
void MergeGuideAlert::Arrows(const Ref<Node>& shown, Vec2 at) {
    // A null arrow hides all four, which is how a step clears the pointer of the one before.
    for (const Ref<Node>& arrow : {upArrow, downArrow, leftArrow, rightArrow})
        if (arrow != shown) arrow->SetActive(false);
    if (!shown) return;
    PlaceAt(shown, at);
    ShowArrow(shown);
    // Works only after ShowArrow and after the target is lifted, since both are read through
    // TipOnShow. The tip is cleared last because the arrow may have moved.
    ReachTarget(shown);
    KeepTipClear();
}

// A step's offset puts its arrow at its place for a target of the size the step was laid out for; a smaller one, or
// one drawn smaller on a wide screen, leaves room between its point and the target where the next icon of a strip
// shows, and the arrow seems to point at that. It slides along its way to just short of what the step lifted.
void MergeGuideAlert::ReachTarget(const Ref<Node>& arrow) {
    const Vec2 way = arrow == upArrow     ? Vec2(0, 1)
                     : arrow == downArrow ? Vec2(0, -1)
                     : arrow == leftArrow ? Vec2(-1, 0)
                                          : Vec2(1, 0);
    const std::optional<TutorialTip> tip = TipOnShow();
    if (!tip) return;
    const Rect from = TipLayout::OnScreen(*arrow);
    const float length = way.x != 0 ? from.width : from.height;
    const std::optional<float> gap = TipLayout::GapAhead(from, way, tip->taught);
    // For an arrow 100 long on the screen, a gap of up to 30 is left alone. A gap of 80 moves it
    // by 80 - 15 = 65, so its point ends 15 short of the target.
    if (!gap || *gap <= length * kArrowReachShare) return;
    const ScreenView view = ScreenView::Of(*arrow);
    const Vec3 place = arrow->Position();
    // The gap is measured on the screen, so the shift is added there and turned back into world
    // space; the arrow keeps its own depth.
    const Vec3 to = view.ToWorld(view.ToScreen(place) + way * (*gap - length * kArrowGapShare));
    arrow->SetPosition(Vec3(to.x, to.y, place.z));
}

// The index is set after the parent because it counts among the new siblings. Callers that pass
// false for keepWorldPlace set local position and scale themselves afterwards. A null target or
// parent makes this a no-op.
void MergeGuideAlert::Return(const Ref<Node>& target, const Ref<Node>& parent, int index, bool keepWorldPlace) {
    if (!target || !parent) return;
    target->SetParent(parent, keepWorldPlace);
    target->SetSiblingIndex(index);
}

void MergeGuideAlert::TakeTarget(Ref<Node> target) {
    guideObj = std::move(target);
    // Parent and index are read before Lift, which changes both. The target must not be null.
    guideObjParent = guideObj->Parent();
    siblingIndex = guideObj->SiblingIndex();
    Lift(guideObj, guideRoot);
}

// A numbered target counts as lifted when its present parent differs from the saved one. Closing
// during step two thus returns only guideObj2: the first is already home and the third has not
// left.
void MergeGuideAlert::ReturnLifted() {
    if (guideObj) PutBack();
    const auto lifted = [](const Ref<Node>& target, const Ref<Node>& parent) {
        return target && parent && target->Parent() != parent;
    };
    if (lifted(guideObj1, guideObjParent1)) {
        Return(guideObj1, guideObjParent1, siblingIndex1, false);
        guideObj1->SetLocalPosition(Vec3(0));
        guideObj1->SetLocalScale(scale1);
    }
    if (lifted(guideObj2, guideObjParent2)) Return(guideObj2, guideObjParent2, siblingIndex2, true);
    if (lifted(guideObj3, guideObjParent3)) Return(guideObj3, guideObjParent3, siblingIndex3, true);
}

void MergeGuideAlert::PreClose() {
    if (!IsClosed()) ReturnLifted();
    BaseAlert::PreClose();
}

// Clearing guideObj keeps the ReturnLifted of a following close from returning it a second time;
// calling this with nothing lifted does nothing.
void MergeGuideAlert::PutBack() {
    Return(guideObj, guideObjParent, siblingIndex, true);
    guideObj = nullptr;
}

std::optional<TutorialTip> MergeGuideAlert::TipOnShow() const {
    if (IsClosed() || !node->ActiveInHierarchy()) return std::nullopt;
    TutorialTip tip;
    if (tipBg->ActiveInHierarchy()) tip.bubble = tipBg;
    for (const Ref<Node>& pointer : {hand, upArrow, downArrow, leftArrow, rightArrow})
        if (pointer->ActiveInHierarchy()) tip.pointers.push_back(pointer);
    if (hand->ActiveInHierarchy()) tip.hand = hand;
    // An active frame takes the place of the lifted nodes: they are then neither taught nor listed
    // as readable.
    if (grid->ActiveInHierarchy()) {
        tip.taught.push_back(TipLayout::OnScreen(*grid));
    } else {
        for (const Ref<Node>& layer : {guideRoot, gridRoot}) {
            for (const Ref<Node>& lifted : layer->Children()) {
                if (!lifted->ActiveInHierarchy()) continue;
                tip.taught.push_back(TipLayout::OnScreen(*lifted));
                tip.readable.push_back(lifted);
            }
        }
    }
    // A tip needs something taught and at least a bubble or one pointer; otherwise callers get
    // nothing and leave the layout as it is.
    if ((!tip.bubble && tip.pointers.empty()) || tip.taught.empty()) return std::nullopt;
    return tip;
}

// --- The first opening. ---

void MergeGuideAlert::ShowFirstGuide(Ref<MergeBoxBoard> board, Ref<Node> target1, Ref<Node> target2, Ref<Node> target3,
                                     Ref<Node> target4) {
    Claim(std::move(board));
    guideType = 0;
    guideObj1 = std::move(target1);
    guideObj2 = std::move(target2);
    guideObj3 = std::move(target3);
    guideGridObj = std::move(target4);
    // All three origins are recorded before anything moves, although the second and third targets
    // are lifted only in their own steps. The first three targets must not be null; the fourth is
    // never lifted and serves as a position.
    guideObjParent1 = guideObj1->Parent();
    guideObjParent2 = guideObj2->Parent();
    guideObjParent3 = guideObj3->Parent();
    siblingIndex1 = guideObj1->SiblingIndex();
    scale1 = guideObj1->LocalScale();
    siblingIndex2 = guideObj2->SiblingIndex();
    siblingIndex3 = guideObj3->SiblingIndex();
    Lift(guideObj1, guideRoot);
    const Vec2 at = InGuideRoot(guideObj1);
    // With the box at y = -300 in guideRoot, the tip goes to 260 and the down arrow to -40.
    Tip(FirstStepText(Generation(), Theme()), {0, at.y + 560});
    Arrows(downArrow, {at.x, at.y + 260});
    guideStep = 1;
}

void MergeGuideAlert::FinishFirstGuide() {
    // A repeated call ends here, so the box is returned once and the second step is scheduled
    // once.
    if (finishedGuideStep >= 1) return;
    finishedGuideStep = 1;
    // Back in its place at its own size: lifted over a window of another scale, it kept its size on the screen.
    Return(guideObj1, guideObjParent1, siblingIndex1, false);
    guideObj1->SetLocalPosition(Vec3(0));
    guideObj1->SetLocalScale(scale1);
    rootObj->SetActive(false);
    // The window stays hidden for 0.8 seconds until the second step turns rootObj on again.
    // mergeFrom and mergeTo must be set by then, or that step falls back to the marker.
    DelayedCall(0.8f, {this, &MergeGuideAlert::ShowSecondGuide});
}

void MergeGuideAlert::ShowSecondGuide() {
    guideType = 0;
    rootObj->SetActive(true);
    Lift(guideObj2, gridRoot);
    const Vec3 marker = guideGridObj->Position();
    const Vec2 inRoot = Vec2(rootObj->InverseTransformPoint(marker));
    const Ref<Node> frameParent = grid->Parent();
    if (mergeFrom && mergeTo) {
        // Round the two cells of the merge at the size the board draws its cells (a board fitted to a wide screen
        // draws them smaller), and the hand's drag from the one onto the other.
        grid->SetLocalScale(Vec3(DrawnScale(mergeFrom, frameParent)));
        // The frame is centred on the midpoint of the two cells, converted to its own parent's
        // space and laid flat at z = 0.
        const Vec3 between = (mergeFrom->Position() + mergeTo->Position()) * 0.5f;
        const Vec3 inParent = frameParent->InverseTransformPoint(between);
        grid->SetLocalPosition(Vec3(inParent.x, inParent.y, 0));
        RunHand(mergeFrom->Position(), mergeTo->Position());
    } else {
        // Without both cells there is no drag: the hand stands 150 right of the marker in
        // rootObj's units, and the frame 90 right of it in its parent's units at normal scale.
        const Vec3 inParent = frameParent->InverseTransformPoint(marker);
        hand->SetActive(true);
        hand->SetPosition(rootObj->TransformPoint(Vec3(inRoot.x + 150.f, inRoot.y, 0)));
        grid->SetLocalScale(Vec3(1));
        grid->SetLocalPosition(Vec3(inParent.x + 90, inParent.y, 0));
    }
    // Hand and frame are on before Tip runs, so its KeepTipClear already takes them into account.
    grid->SetActive(true);
    Dim();
    // With the marker at y = 100, generations 1 and 2 put the tip at 360 and the others at 560.
    Tip(SecondStepText(Generation(), Theme()),
        {0, InGuideRoot(guideGridObj).y + (Generation() == 2 || Generation() == 1 ? 260 : 460)});
    Arrows(nullptr, {});
    guideStep = 2;
}

void MergeGuideAlert::RunHand(Vec3 from, Vec3 to) {
    // Ends an earlier run first, or two endless sequences would pull at the same hand.
    StopHand();
    const Ref<Node> parent = hand->Parent();
    // Both ends are turned into the hand's parent space because LocalMove works in local
    // coordinates.
    const Vec3 start = parent ? parent->InverseTransformPoint(from) : from;
    const Vec3 end = parent ? parent->InverseTransformPoint(to) : to;
    hand->SetActive(true);
    hand->SetLocalPosition(start);
    if (handleSkeletonGraphic) handleSkeletonGraphic->Play("point", true, 0);
    // One round takes 1.2 seconds: 0.2 waiting, 0.8 moving, 0.2 waiting. The callback then sets
    // the hand back to the start for the next round.
    handRun = Tween::Sequence()
                  .AppendInterval(0.2f)
                  .Append(Tween::LocalMove(hand, end, 0.8f).SetEase(Ease::InOutSine))
                  .AppendInterval(0.2f)
                  .AppendCallback({this, [this, start] { hand->SetLocalPosition(start); }})
                  .SetLoops(-1)
                  .SetTarget(hand);
}

void MergeGuideAlert::StopHand() { handRun.Kill(); }

// Compares the holder, not the target itself, so the target's own scale doesn't count. A holder at
// world scale 0.8 in a space at 1 gives 0.8; a missing node or a space scale of zero or less gives
// 1. Only x is read, so scales are taken as uniform.
float MergeGuideAlert::DrawnScale(const Ref<Node>& target, const Ref<Node>& space) {
    const Ref<Node> holder = target ? target->Parent() : nullptr;
    if (!holder || !space || space->WorldScale().x <= 0) return 1;
    return holder->WorldScale().x / space->WorldScale().x;
}

void MergeGuideAlert::FinishSecondGuide() {
    // Unlike the first step, this one schedules nothing: the window stays open but hidden until
    // ShowThirdGuide is called.
    if (finishedGuideStep > 1) return;
    finishedGuideStep = 2;
    Return(guideObj2, guideObjParent2, siblingIndex2, true);
    StopHand();
    hand->SetActive(false);
    grid->SetActive(false);
    rootObj->SetActive(false);
}

void MergeGuideAlert::ShowThirdGuide() {
    guideType = 0;
    rootObj->SetActive(true);
    Lift(guideObj3, guideRoot);
    Dim();
    const Vec2 at = InGuideRoot(guideObj3);
    Tip(ThirdStepText(Generation(), Theme()), {0, at.y - 320});
    // The arrow stands 240 left of the icon and points right at it; ReachTarget may then bring it
    // closer.
    Arrows(rightArrow, {at.x - 240, at.y});
    guideStep = 3;
}

void MergeGuideAlert::FinishThirdGuide() {
    // A second call stops here, so the generation's guide flag and the finish callbacks are
    // handled once.
    if (finishedGuideStep > 2) return;
    (Generation() == 4   ? GameMgr::isMerge4Guide
     : Generation() == 3 ? GameMgr::isMerge3Guide
     : Generation() == 2 ? GameMgr::isMerge2Guide
                         : GameMgr::isMergeGuide) = false;
    finishedGuideStep = 3;
    Return(guideObj3, guideObjParent3, siblingIndex3, true);
    // Board and callback are held in locals because they are used after the close. By then the
    // pieces are back and isGuide is false, so FinishGuide and the callback find the board out of
    // its guide.
    const Ref<MergeBoxBoard> board = showAlert;
    const Callback<> finished = std::exchange(guideFinished, {});
    OnCloseBtn();
    if (board && !board->IsDestroyed()) board->FinishGuide();
    if (finished) finished();
}

// --- The single guides. ---

void MergeGuideAlert::ShowRewardGuide(Ref<MergeBoxBoard> board, Ref<Node> target) {
    Claim(std::move(board));
    guideType = 1;
    guideObj = std::move(target);
    guideObjParent = guideObj->Parent();
    siblingIndex = guideObj->SiblingIndex();
    Lift(guideObj, guideRoot);
    const Vec2 at = InGuideRoot(guideObj);
    Tip("2018020", {0, at.y + 700});
    Arrows(downArrow, {at.x, at.y + 260});
}

void MergeGuideAlert::ShowItemMaxLevelGuide(Ref<MergeBoxBoard> board, Ref<Node> target, std::string_view textId) {
    Claim(std::move(board));
    guideType = 2;
    guideObj = std::move(target);
    guideObjParent = guideObj->Parent();
    siblingIndex = guideObj->SiblingIndex();
    Lift(guideObj, guideRoot);
    const Vec2 at = InGuideRoot(guideObj);
    hand->SetActive(true);
    // The hand rests on the target itself instead of an arrow beside it; lifting kept the target's
    // world place, so its position can be used directly.
    hand->SetPosition(guideObj->Position());
    if (handleSkeletonGraphic) handleSkeletonGraphic->Play("point", true, 0);
    Tip(textId, {0, at.y + 400});
}

void MergeGuideAlert::ShowMultipleGuide(Ref<MergeBoxBoard> board, Ref<Node> target, std::string_view textId) {
    Claim(std::move(board));
    rootObj->SetActive(true);
    guideType = 3;
    guideObj = std::move(target);
    guideObjParent = guideObj->Parent();
    siblingIndex = guideObj->SiblingIndex();
    Lift(guideObj, guideRoot);
    const Vec2 at = InGuideRoot(guideObj);
    Tip(textId, {0, at.y - 400});
    Arrows(rightArrow, {at.x - 220, at.y});
    // Comes last because it judges the final rectangles of tip and arrow.
    KeepTipOnScreen();
}

void MergeGuideAlert::KeepTipOnScreen() {
    const Rect screen = rootObj->WorldRect();
    const Rect tip = tipBg->WorldRect();
    // The down arrow over a target near the top runs off the screen with the tip that it stands under.
    const bool overTop =
        tip.Max().y > screen.Max().y || (downArrow->ActiveSelf() && downArrow->WorldRect().Max().y > screen.Max().y);
    const bool belowBottom = tip.Min().y < screen.Min().y;
    if (!overTop && !belowBottom) return;
    // In the first opening this looks at the first step's target only; every other guide has its
    // target in guideObj.
    const Ref<Node> target = guideType == 0 ? guideObj1 : guideObj;
    if (!target) return;
    const Vec2 at = InGuideRoot(target);
    // The bottom is tested first, so a tip past both edges goes above the target.
    if (belowBottom) {
        PlaceAt(tipBg, {0, at.y + 400});
        return KeepTipClear();
    }
    PlaceAt(tipBg, {0, at.y - 460});
    // For a target at y = 500 the tip goes to 40 and the up arrow to 300, between the two. Arrows
    // also hides the down arrow it replaces.
    if (downArrow->ActiveSelf()) Arrows(upArrow, {at.x, at.y - 200});
    KeepTipClear();
}

void MergeGuideAlert::OnMultipleBtnClick() {
    // Does nothing unless the multiplier guide is showing, so the button's handler may call it at
    // every tap.
    if (guideType != 3 || IsClosed()) return;
    PutBack();
    OnCloseBtn();
}

void MergeGuideAlert::OnBgClick() {
    if (IsClosed()) return;
    // In the first opening a background tap ends only the third step; the first two wait for their
    // own Finish call.
    if (guideType == 0) {
        if (guideStep == 3 && finishedGuideStep <= 2) FinishThirdGuide();
        return;
    }
    PutBack();
    OnCloseBtn();
}

// --- The second board's entrances. ---

void Merge2GuideAlert::ShowBlackBg() {
    const Ref<Image> overlay = guideBlackBg->GetComponent<Image>();
    if (!overlay) return;
    Tween::KillAll(overlay->node);
    // Starts from fully transparent each time, so the dark fades in anew with every step that
    // calls Dim.
    overlay->SetColor(Color(0, 0, 0, 0));
    Tween::Fade(overlay, 0.8f, 0.2f);
}

// A short pop instead of growth from nothing: 1.01 to 0.99 to 1 in about 0.13 seconds. SetTarget
// ties the sequence to tipBg, so that the next KillAll finds it.
void Merge2GuideAlert::ShowTipsBg() {
    tipBg->SetLocalScale(Vec3(1.01f));
    tipBg->SetActive(true);
    Tween::KillAll(tipBg);
    Tween::Sequence()
        .Append(Tween::Scale(tipBg, 0.99f, 0.067f))
        .Append(Tween::Scale(tipBg, 1, 0.067f))
        .SetTarget(tipBg);
}

void Merge2GuideAlert::ShowArrow(const Ref<Node>& arrow) {
    const Ref<CanvasGroup> group = arrow->GetOrAddComponent<CanvasGroup>();
    // Alpha goes to zero before the arrow is turned on, or it could show at full strength before
    // the fade begins.
    group->SetAlpha(0);
    arrow->SetActive(true);
    Tween::Fade(group, 1, 0.2f);
}

void Merge2GuideAlert::ShowAutoMergeGuide(Ref<Node> autoMergeBtnTarget, std::string_view tipLangId) {
    // No board is passed, so none is flagged here; only the inGuide callback hears of the guide.
    Claim(nullptr);
    guideStep = 1;
    guideType = kAutoMergeGuide;
    rootObj->SetActive(true);
    guideBlackBg->SetActive(true);
    if (const Ref<Drawable> overlay = guideBlackBg->GetComponent<Drawable>()) overlay->SetAlpha(0.8f);
    tipBg->SetActive(true);
    hand->SetActive(false);
    if (highlightAreaImg) highlightAreaImg->SetActive(false);
    bgBtn->SetActive(true);
    TakeTarget(std::move(autoMergeBtnTarget));
    const Vec2 at = InGuideRoot(guideObj);
    for (const Ref<Node>& arrow : {leftArrow, upArrow, rightArrow}) arrow->SetActive(false);
    PlaceAt(downArrow, {at.x, at.y + 200});
    downArrow->SetActive(true);
    tipContent->SetTextId(std::string(tipLangId));
    PlaceAt(tipBg, {0, at.y + 600});
    // Written out here because this class's ShowTip would play the short pop instead of growing
    // the tip from zero.
    Tween::KillAll(tipBg);
    tipBg->SetLocalScale(Vec3(0));
    Tween::Scale(tipBg, 1, 0.2f).SetEase(Ease::OutBack);
}

void Merge2GuideAlert::Frame(Vec2 size, const Ref<Node>& at, Vec2 offset) {
    if (!grid || !at) return;
    // The size and the shift are the target's own: a board fitted to a wide screen draws it smaller.
    const float scale = DrawnScale(at, grid->Parent());
    grid->SetSize(size);
    grid->SetLocalScale(Vec3(scale));
    grid->SetActive(true);
    // Two ratios are used because the frame's scale counts in its parent's space and its place in
    // guideRoot's. A target drawn at 0.5 in guideRoot turns a shift of 40 into 20.
    PlaceAt(grid, InGuideRoot(at) + offset * DrawnScale(at, guideRoot));
}

namespace {

// Distance in guideRoot units from the target's position to the arrow, left of it in the first
// pass step and below it in the second.
constexpr float kPassArrowGap = 230;
constexpr Vec2 kPassRewardFrame{140, 140};

}

void Merge2GuideAlert::ShowMergePassGuideStep1(int type, Ref<Node> passEntryTarget) {
    Claim(nullptr);
    guideType = type;
    guideStep = 1;
    passSubStep = 1;
    rootObj->SetActive(true);
    guideBlackBg->SetActive(true);
    ShowBlackBg();
    tipBg->SetActive(false);
    hand->SetActive(false);
    if (grid) grid->SetActive(false);
    bgBtn->SetActive(true); // a tap beside the entry does nothing
    if (!passEntryTarget) return;
    TakeTarget(std::move(passEntryTarget));
    Arrows(rightArrow, InGuideRoot(guideObj) - Vec2(kPassArrowGap, 0));
}

void Merge2GuideAlert::FinishMergePassGuideStep1() {
    // Only the first pass step can be ended here; once the second has begun, a late call changes
    // nothing.
    if (passSubStep != 1) return;
    if (guideObj) PutBack();
    Arrows(nullptr, Vec2(0));
    // The overlay goes but the window stays open, since the second step reuses it.
    guideBlackBg->SetActive(false);
}

void Merge2GuideAlert::ShowMergePassGuideStep2(Ref<Node> freeRewardTarget) {
    passSubStep = 2;
    guideStep = 2;
    // Over the pass window, which opened after this one.
    node->SetAsLastSibling();
    rootObj->SetActive(true);
    guideBlackBg->SetActive(true);
    tipBg->SetActive(false);
    hand->SetActive(false);
    bgBtn->SetActive(true);
    if (!freeRewardTarget) return;
    TakeTarget(std::move(freeRewardTarget));
    // The frame must be up before Arrows: TipOnShow then takes the frame as what is taught, and
    // the arrow slides up to its edge, not to the reward inside.
    Frame(kPassRewardFrame, guideObj, Vec2(0));
    Arrows(upArrow, InGuideRoot(guideObj) - Vec2(0, kPassArrowGap));
}

void Merge2GuideAlert::FinishMergePassGuide() {
    if (guideObj) PutBack();
    if (inGuide) inGuide(false);
    OnCloseBtn();
}

void Merge2GuideAlert::FinishAutoMergeGuide() {
    // Ends only its own guide; while another one shows in this window, the call is ignored.
    if (guideType != kAutoMergeGuide || IsClosed()) return;
    if (highlightAreaImg) highlightAreaImg->SetActive(false);
    PutBack();
    OnCloseBtn();
}
