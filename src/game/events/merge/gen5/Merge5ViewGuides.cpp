// The digging board's tutorial and its one-off guides: the first opening's, held to one tap and one drop a step;
// a chain's top item, once each; a merge's first reward once it has landed; the stage bar once the first gem reaches
// it. Each is marked in the event's guide state as it starts, and a guide window standing open refuses the next.
#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

bool Merge5View::IsShowGuideState(int n) const {
    return (PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).GuideState & (1 << n)) == 0 &&
           MergeU::LessonsMayRun(ActivityType::Merge5);
}

void Merge5View::SetGuideState(int n) {
    ActivityData& data = PlayerData::GetActivityData();
    const int state = data.GetActivityInfo(ActivityType::Merge5).GuideState;
    if (state & (1 << n)) return;
    data.SetActivityGuideState(ActivityType::Merge5, state | (1 << n));
    data.SaveData();
    activityInfo = data.GetActivityInfo(ActivityType::Merge5);
}

void Merge5View::ShowGuide() {
    StopPlayerAutoMerge(false);
    getTip->SetActive(false);
    // Another guide window standing open refuses this one, and its answer never comes: the board is handed back.
    const std::string key = AlertName::Alert_Merge5Guide();
    if (UIMgr::Instance()->HoldsKey(key)) {
        GameMgr::isMerge5Guide = false;
        return FinishGuide();
    }
    UIMgr::Instance()->ShowAlert<Merge5GuideAlert>(
        key,
        {this,
         [this](Ref<Merge5GuideAlert> window) {
             guideView = window;
             // A window that never came leaves no tutorial behind it: the board plays on.
             if (!window) {
                 GameMgr::isMerge5Guide = false;
                 return FinishGuide();
             }
             window->inGuide = {this, [this](bool on) { isInGuide = on; }};
             // The find goes onto its twin on the one cell that takes the tutorial's drop.
             window->mergeFrom = CellAt(Merge5GuideAlert::kMergeCell)->node;
             window->mergeTo = CellAt(MergeCore::TraitsOf(5).guideDrop[0])->node;
             window->ShowFirstGuide(Ref<Merge5View>(this), itemRoot, CellAt(Merge5GuideAlert::kMineCell)->node,
                                    CellAt(Merge5GuideAlert::kMergeCell)->node,
                                    CellAt(Merge5GuideAlert::kGemCell)->node);
         }},
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {this, [this](const std::string&) {
                                                                            GameMgr::isMerge5Guide = false;
                                                                            FinishGuide();
                                                                        }}});
}

void Merge5View::ShowMaxItemGuide(int grid) {
    const Merge5ItemVo* row = Merge5ItemCFG::getVo(Board().At(grid).token.id);
    if (!row || row->Level != 1) return;
    int type = 0;
    std::string_view text;
    if ((row->Type == MergeDig::kCoin || row->Type == MergeDig::kBox) &&
        IsShowGuideState(Merge5GuideAlert::kMaxCoinOrBoxGuide)) {
        type = Merge5GuideAlert::kMaxCoinOrBoxGuide;
        text = "2018021";
    } else if (MergeDig::IsGemType(row->Type) && IsShowGuideState(Merge5GuideAlert::kMaxGemGuide)) {
        type = Merge5GuideAlert::kMaxGemGuide;
        text = SummerCamp() ? "2018308" : "2018250";
    }
    if (type == 0 || GameMgr::isMerge5Guide) return;
    StopPlayerAutoMerge(false);
    AbortRemainingAutoMergeFlies();
    SetGuideState(type);
    mask->SetActive(true);
    DelayedCall(1, {this, [this, grid, type, text] {
                        OpenGuideWindow([this, grid, type, text](Ref<Merge5GuideAlert> window) {
                            const Ref<Merge5Icon> visual = CellAt(grid)->mergeIcon;
                            if (!visual || Board().At(grid).token.IsEmpty()) return window->OnCloseBtn();
                            window->ShowItemMaxLevelGuide(Ref<Merge5View>(this), type, visual->node, grid, text);
                        });
                    }});
}

// A merge's first reward has landed: how it is collected. The guide taps it once, and the player the second time.
void Merge5View::ShowRewardGuide() {
    const int grid = std::exchange(rewardGuideItem, -1);
    if (IsDestroyed()) return;
    if (grid < 0 || !IsShowGuideState(Merge5GuideAlert::kCreateItemGuide) || GameMgr::isMerge5Guide ||
        Board().At(grid).token.IsEmpty()) {
        mask->SetActive(false);
        return;
    }
    StopPlayerAutoMerge(false);
    SetGuideState(Merge5GuideAlert::kCreateItemGuide);
    OpenGuideWindow([this, grid](Ref<Merge5GuideAlert> window) {
        const Ref<Merge5Icon> visual = CellAt(grid)->mergeIcon;
        if (!visual || Board().At(grid).token.IsEmpty()) return window->OnCloseBtn();
        window->tapItem = {this, &Merge5View::OnCellTap};
        window->ShowRewardGuide(visual->node, grid);
        window->KeepTipOnScreen();
        if (window->inGuide) window->inGuide(true);
    });
}

// The stage bar, once the first collected gem has reached it: the board is held to its tap until it ends.
void Merge5View::ShowProgressGuide() {
    if (IsDestroyed() || !IsShowGuideState(Merge5GuideAlert::kProgressGuide) || GameMgr::isMerge5Guide) return;
    StopPlayerAutoMerge(false);
    GameMgr::isMerge5Guide = true;
    SetGuideState(Merge5GuideAlert::kProgressGuide);
    mask->SetActive(true);
    OpenGuideWindow(
        [this](Ref<Merge5GuideAlert> window) { window->ShowProgressGuide(Ref<Merge5View>(this), stageProgressBtn); },
        [] { GameMgr::isMerge5Guide = false; });
}

void Merge5View::FinishGuide() {
    isInGuide = false;
    mask->SetActive(false);
    if (std::exchange(passGuideAfterFirstGuide, false)) TryShowMergePassGuide();
}

void Merge5View::OpenGuideWindow(std::function<void(Ref<Merge5GuideAlert>)> show, std::function<void()> handBack) {
    const auto refused = [this, handBack] {
        mask->SetActive(false);
        if (handBack) handBack();
    };
    const std::string key = AlertName::Alert_Merge5Guide();
    if (UIMgr::Instance()->HoldsKey(key)) return refused();
    UIMgr::Instance()->ShowAlert<Merge5GuideAlert>(
        key,
        {this,
         [this, show, refused](Ref<Merge5GuideAlert> window) {
             guideView = window;
             if (!window) return refused();
             mask->SetActive(false);
             window->board = Ref<Merge5View>(this);
             window->inGuide = {this, [this](bool on) { isInGuide = on; }};
             show(window);
         }},
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {this, [refused](const std::string&) {
                                                                            refused();
                                                                        }}});
}
