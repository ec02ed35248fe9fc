// The player's automatic merge on the digging board: its button, shown from a first dig's 2000 metres on (in later
// digs from their first mine), activated once a dig in its window, then switched on and off by a tap. While on,
// every pass flies the pairs of equal items the shared picking finds onto each other at once, a pair that opens a
// presentation alone, and lands each with the board's own merge; a press anywhere, a tutorial or the board going
// away stops it, and the flights still in the air go back to their cells unmerged.
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen5/Merge5AutoMergeAlert.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

constexpr float kAutoMergeEnableDelay = 0.3f;
// A pass waits for the board to stand still this long after its last landing.
constexpr float kAutoMergeSettle = 0.2f;
constexpr float kAutoMergeGuideDelay = 0.5f;
constexpr std::string_view kAutoMergeFinishedTip = "2018345";
constexpr std::string_view kAutoMergeNoPairTip = "2018346";
constexpr std::string_view kAutoMergeGuideTipLangId = "2018342";

bool GuideWindowOpen() {
    const Ref<UIMgr> ui = UIMgr::Instance();
    return ui && ui->HoldsKey(AlertName::Alert_Merge5Guide());
}

}

// --- The button. ---

void Merge5View::SetAutoMergeState(AutoMergeState state) {
    const AutoMergeState old = std::exchange(autoMergeState, state);
    RefreshAutoMergeBtns();
    if (old == AutoMergeState::Enabled && state != AutoMergeState::Enabled) {
        AbortRemainingAutoMergeFlies();
        autoFlyItemCount = 0;
    }
    if (state == AutoMergeState::Enabled) {
        skipAutoMergeInterruptFrame = Time::FrameCount();
        autoMergeReadyTime = Time::Now() + kAutoMergeEnableDelay;
    }
}

void Merge5View::RefreshAutoMergeBtns() {
    const bool unlocked = Record().IsAutoMergeBtnUnlocked;
    autoBtnParent->SetActive(unlocked);
    const std::array<std::pair<Ref<Node>, AutoMergeState>, 3> buttons{{
        {autoMergeInactiveBtn, AutoMergeState::Inactive},
        {autoMergeActivatedBtn, AutoMergeState::Activated},
        {autoMergeEnabledBtn, AutoMergeState::Enabled},
    }};
    for (const auto& [button, state] : buttons) {
        button->SetActive(unlocked && autoMergeState == state);
        ResetAutoMergeBtnPressScale(button);
    }
}

// A press leaves its button pressed in; a button that comes back shows at its own size.
void Merge5View::ResetAutoMergeBtnPressScale(const Ref<Node>& button) {
    const Ref<Node> img = button->Find("img1");
    (img ? img : button)->SetLocalScale(Vec3(1));
}

void Merge5View::RefreshAutoMergeBtnVisible() {
    const Merge5Data& record = Record();
    if (!record.IsAutoMergeBtnUnlocked && record.Merge5TotalOpenTimes <= 1 &&
        ActivityMgr::GetMerge5Depth() * 100 >= MergeDig::kAutoMergeDepth)
        return UnlockAutoMergeBtn(true);
    RefreshAutoMergeBtns();
}

void Merge5View::UnlockAutoMergeBtn(bool tryShowGuide) {
    Merge5Data& record = Record();
    if (record.IsAutoMergeBtnUnlocked) return;
    record.IsAutoMergeBtnUnlocked = true;
    record.SaveData();
    EventMgr::RuvEvent2("MergeDig", "AutoUnlock");
    RefreshAutoMergeBtns();
    if (showAutoAnimator) showAutoAnimator->SetTrigger("Show");
    if (tryShowGuide && IsShowGuideState(Merge5GuideAlert::kAutoMergeGuide)) TryShowAutoMergeGuide();
}

// From a player's second dig on, the button comes with the first mine dug.
void Merge5View::TryUnlockAutoMergeBtnAfterDig() {
    if (!Record().IsAutoMergeBtnUnlocked && Record().Merge5TotalOpenTimes > 1) UnlockAutoMergeBtn(true);
}

void Merge5View::OnClickAutoMergeBtn() {
    if (ignoreAutoMergeClick) return;
    if (guideView && !guideView->IsDestroyed() && guideView->GuideType() == Merge5GuideAlert::kAutoMergeGuide)
        guideView->FinishAutoMergeGuide();
    switch (autoMergeState) {
    case AutoMergeState::Inactive: return ShowAutoMergeActivateAlert();
    case AutoMergeState::Activated: return TryEnablePlayerAutoMerge();
    case AutoMergeState::Enabled: return StopPlayerAutoMerge(false);
    }
}

void Merge5View::ShowAutoMergeActivateAlert() {
    // Once the run has ended only the player's free activation is left to offer.
    if (Record().IsAutoMergeFreeConsumed && !MergeU::SalesOpen(ActivityType::Merge5))
        return MergeU::ShowBoardTip("2018266");
    UIMgr::Instance()->ShowAlert<Merge5AutoMergeAlert>(AlertName::Alert_Merge5AutoMerge(),
                                                       {this,
                                                        [this](Ref<Merge5AutoMergeAlert> alert) {
                                                            if (alert) alert->Init(Ref<Merge5View>(this));
                                                        }},
                                                       {.openAnimation = 1, .showBlackBgType = 1});
}

void Merge5View::OnAutoMergeActivated() {
    Merge5Data& record = Record();
    if (!record.IsAutoMergeActivated) {
        record.IsAutoMergeActivated = true;
        record.SaveData();
    }
    SetAutoMergeState(AutoMergeState::Activated);
    TryEnablePlayerAutoMerge();
}

Ref<Node> Merge5View::GetAutoMergeGuideTarget() const {
    switch (autoMergeState) {
    case AutoMergeState::Enabled: return autoMergeEnabledBtn;
    case AutoMergeState::Activated: return autoMergeActivatedBtn;
    default: return autoMergeInactiveBtn;
    }
}

// The button's guide: it holds the board a moment, then points at the button until it is tapped.
void Merge5View::TryShowAutoMergeGuide() {
    StopPlayerAutoMerge(false);
    SetGuideState(Merge5GuideAlert::kAutoMergeGuide);
    mask->SetActive(true);
    DelayedCall(kAutoMergeGuideDelay, {this, [this] {
                                           getTip->SetActive(false);
                                           OpenGuideWindow([this](Ref<Merge5GuideAlert> window) {
                                               window->ShowAutoMergeGuide(GetAutoMergeGuideTarget(),
                                                                          kAutoMergeGuideTipLangId);
                                           });
                                       }});
}

// --- Running. ---

bool Merge5View::HasAutoMergePair() const { return MergeCore::HasAutoMergePair(Board(), MergeDig::kDigAutoMerge); }

void Merge5View::TryEnablePlayerAutoMerge() {
    if (!HasAutoMergePair()) return MergeU::ShowBoardTip(kAutoMergeNoPairTip);
    SetAutoMergeState(AutoMergeState::Enabled);
    EventMgr::RuvEvent2("MergeDig", "AutoOpen");
}

void Merge5View::StopPlayerAutoMerge(bool naturalFinish) {
    if (autoMergeState != AutoMergeState::Enabled) return;
    SetAutoMergeState(AutoMergeState::Activated);
    if (naturalFinish) DelayedCall(1.0f / 6, {this, [] { MergeU::ShowBoardTip(kAutoMergeFinishedTip); }});
}

void Merge5View::InterruptAutoMergeIfEnabled() {
    if (autoMergeState != AutoMergeState::Enabled || Time::FrameCount() == skipAutoMergeInterruptFrame) return;
    StopPlayerAutoMerge(false);
    ignoreAutoMergeClick = true;
}

void Merge5View::TryPlayerAutoMerge() {
    if (autoMergeState != AutoMergeState::Enabled) return;
    if (Time::Now() < autoMergeReadyTime || autoFlyItemCount > 0 || itemIsMoving || !itemCanChange || isMapMoving)
        return;
    if (isInGuide || GameMgr::isMerge5Guide || GuideWindowOpen()) return StopPlayerAutoMerge(false);
    if (AutoMerge()) return;
    StopPlayerAutoMerge(!Input::PointerPressed());
}

bool Merge5View::AutoMerge() {
    if (!autoMergeFlyingSources.empty()) AbortRemainingAutoMergeFlies();
    const MergeDig::TopGuidesDue due{.main = IsShowGuideState(Merge5GuideAlert::kMaxMainItemGuide),
                                     .gem = IsShowGuideState(Merge5GuideAlert::kMaxGemGuide),
                                     .coinOrBox = IsShowGuideState(Merge5GuideAlert::kMaxCoinOrBoxGuide)};
    const auto wave = MergeCore::PlanAutoMergeWave(
        Board(), MergeDig::kDigAutoMerge, [this, due](int source) { return dig->MustMergeAlone(source, due); });
    bool started = false;
    for (const auto& [source, target] : wave) started |= StartAutoMergeFly(source, target);
    return started;
}

bool Merge5View::StartAutoMergeFly(int source, int target) {
    const Ref<Merge5Icon> visual = CellAt(source)->mergeIcon;
    if (!visual) return false;
    ++autoFlyItemCount;
    autoMergeFlyingSources.push_back(source);
    visual->node->SetParent(dragRoot, true);
    const Vec3 delta = CellAt(target)->node->LocalPosition() - CellAt(source)->node->LocalPosition();
    // However the flight ends, it lands its merge: an item that was still landing from a spill may have its motion
    // cut short by the end of that landing. Only an abort, which takes the source off the list first, drops it.
    Tween::Move(visual->node, CellAt(target)->node->Position(),
                MergeCore::AutoMergeFlightSeconds(delta.x, delta.y, kCellPitch))
        .SetId(std::string(kAutoMergeFlyTweenId))
        .OnKill({this, [this, source, target] {
                     if (std::erase(autoMergeFlyingSources, source) == 0) return;
                     DelayedCall(kAutoMergeSettle,
                                 {this, [this] { autoFlyItemCount = std::max(0, autoFlyItemCount - 1); }});
                     ChangeTwoItem(source, target);
                 }});
    return true;
}

void Merge5View::AbortRemainingAutoMergeFlies() {
    const std::vector<int> aborted = std::exchange(autoMergeFlyingSources, {});
    Tween::KillAll(kAutoMergeFlyTweenId);
    for (const int source : aborted) {
        const Ref<Merge5Item> cell = CellAt(source);
        if (cell && cell->mergeIcon) cell->SetChild(cell->mergeIcon, true);
        autoFlyItemCount = std::max(0, autoFlyItemCount - 1);
    }
}
