// The door board's one-off guides, each once a player: a merge's first reward once it has landed, a top coin or
// box, the opened door at the end of the key's flight, the store on entering the second stage, the empty store of
// a board without moves, and the multiplier's button from the second stage. Each is marked as it starts and holds
// the board under its mask until its window opens.
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

bool GuideWindowOpen() {
    const Ref<UIMgr> ui = UIMgr::Instance();
    if (!ui) return false;
    return ui->HoldsKey(AlertName::Alert_Merge4Guide());
}

}

void Merge4View::BindGuide(const Ref<Merge4GuideAlert>& window) {
    window->board = Ref<Merge4View>(this);
    window->inGuide = {this, [this](bool on) { isInGuide = on; }};
    window->tapItem = {this, &Merge4View::OnCellTap};
}

// Due, and no other guide shows or waits for its window.
bool Merge4View::CanBeginGuide(MergeDoors::GuideType type) const {
    return MergeDoors::IsShowGuideState(type) && !guideView && !isInGuide && !GameMgr::isMerge4Guide &&
           !showingHeadBorder && !GuideWindowOpen();
}

void Merge4View::OpenGuideWindow(float delay, bool flagged, Callback<Ref<Merge4GuideAlert>> show) {
    DelayedCall(delay, {this, [this, flagged, show] {
                            if (getTip->ActiveSelf()) OnClickCloseGetTip();
                            // A window standing open refuses this one, and its answer would never come.
                            const auto handBack = [this, flagged] {
                                mask->SetActive(false);
                                if (flagged) GameMgr::isMerge4Guide = false;
                            };
                            if (GuideWindowOpen()) return handBack();
                            UIMgr::Instance()->ShowAlert<Merge4GuideAlert>(
                                AlertName::Alert_Merge4Guide(),
                                {this,
                                 [this, handBack, show](Ref<Merge4GuideAlert> window) {
                                     guideView = window;
                                     if (!window) return handBack();
                                     mask->SetActive(false);
                                     BindGuide(window);
                                     show(window);
                                 }},
                                {.openAnimation = 0,
                                 .showBlackBgType = kNoMask,
                                 .loadFailed = {this, [handBack](const std::string&) { handBack(); }}});
                        }});
}

// A merge's first reward has landed: how it is collected. While the key flies nothing happens and the reward stays
// chosen, unmarked; the next merge's first reward takes its place and shows the guide once it lands.
void Merge4View::ShowRewardGuide() {
    if (isPlayingFlyKeyAnim) return;
    const int grid = std::exchange(rewardGuideItem, -1);
    if (grid < 0 || !CanBeginGuide(MergeDoors::kCreateItemGuide) || !CellAt(grid)->mergeIcon) {
        mask->SetActive(false);
        return;
    }
    MergeDoors::SetGuideState(MergeDoors::kCreateItemGuide);
    mask->SetActive(true);
    OpenGuideWindow(0, false, {this, [this, grid](Ref<Merge4GuideAlert> window) {
                                   const Ref<Merge4Icon> visual = CellAt(grid)->mergeIcon;
                                   if (!visual || Board().At(grid).token.IsEmpty()) return window->OnCloseBtn();
                                   window->ShowRewardGuide(visual->node, grid);
                                   window->KeepTipOnScreen();
                               }});
}

// A merge made a top coin or box: how it is used.
void Merge4View::ShowMaxItemGuide(int grid) {
    if (isPlayingFlyKeyAnim || !CellAt(grid)->mergeIcon) return;
    if (!MergeDoors::MaxItemGuideDue(Board().At(grid).token.id) || !CanBeginGuide(MergeDoors::kMaxItemGuide)) return;
    MergeDoors::SetGuideState(MergeDoors::kMaxItemGuide);
    mask->SetActive(true);
    OpenGuideWindow(0.2f, false, {this, [this, grid](Ref<Merge4GuideAlert> window) {
                                      const Ref<Merge4Icon> visual = CellAt(grid)->mergeIcon;
                                      if (!visual || Board().At(grid).token.IsEmpty()) return window->OnCloseBtn();
                                      window->ShowItemMaxLevelGuide(visual->node, grid);
                                      window->KeepTipOnScreen();
                                  }});
}

// The key has opened the door: the open door waits above the board's black mask for its tap. The guide is marked
// once its window has opened.
void Merge4View::ShowDoorGuide(int doorGrid) {
    const auto handBack = [this, doorGrid] {
        blackMask->SetActive(false);
        doorOpen->node->SetParent(openDoorRoot, true);
        mask->SetActive(false);
        ShowHandTipsLoop(CellAt(doorGrid)->node->Position());
    };
    if (MergeDoors::TypeOf(Board().At(doorGrid).token.id) != MergeDoors::kDoor ||
        !CanBeginGuide(MergeDoors::kDoorGuide))
        return handBack();
    mask->SetActive(true);
    if (getTip->ActiveSelf()) OnClickCloseGetTip();
    UIMgr::Instance()->ShowAlert<Merge4GuideAlert>(
        AlertName::Alert_Merge4Guide(),
        {this,
         [this, handBack](Ref<Merge4GuideAlert> window) {
             guideView = window;
             if (!window) return handBack();
             GameMgr::isMerge4Guide = true;
             MergeDoors::SetGuideState(MergeDoors::kDoorGuide);
             doorOpen->node->SetParent(openDoorRoot, true);
             mask->SetActive(false);
             BindGuide(window);
             window->ShowDoorGuide(doorOpen->node);
         }},
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {this, [handBack](const std::string&) {
                                                                            handBack();
                                                                        }}});
}

// The second stage has come: the store, which keeps what a board has no room for.
void Merge4View::ShowRepositoryGuide() {
    if (!CanBeginGuide(MergeDoors::kRepositoryGuide)) return;
    MergeDoors::SetGuideState(MergeDoors::kRepositoryGuide);
    mask->SetActive(true);
    GameMgr::isMerge4Guide = true;
    OpenGuideWindow(0, true,
                    {this, [this](Ref<Merge4GuideAlert> window) { window->ShowRepositoryGuide(repository->node); }});
}

// A board without moves shows its empty store: the hand drags the first free item into it.
void Merge4View::TryShowDeadlockRepositoryGuide() {
    const bool deadlocked = repository->node->ActiveInHierarchy() && doors.Storage().Count() < 1 && doors.IsDeadlock();
    if (!deadlocked || !CanBeginGuide(MergeDoors::kDeadlockRepositoryGuide)) return;
    const int item = doors.DeadlockGuideItem();
    if (item < 0) return;
    MergeDoors::SetGuideState(MergeDoors::kDeadlockRepositoryGuide);
    mask->SetActive(true);
    GameMgr::isMerge4Guide = true;
    StopHandHints();
    OpenGuideWindow(0, true, {this, [this, item](Ref<Merge4GuideAlert> window) {
                                  const Ref<Merge4Item> cell = CellAt(item);
                                  const Ref<Node> visual = cell->mergeIcon ? cell->mergeIcon->node : nullptr;
                                  window->ShowDeadlockRepositoryGuide(cell->node, visual, repository->node);
                              }});
}

// From the second stage: the button of the multiplier in use, once a device.
void Merge4View::ShowMultipleGuide() {
    if (!MergeDoors::IsShowGuideState(MergeDoors::kMultipleGuide) || GameMgr::isMerge4Guide || showingHeadBorder ||
        isInGuide || mask->ActiveSelf())
        return;
    MergeDoors::SetGuideState(MergeDoors::kMultipleGuide);
    mask->SetActive(true);
    GameMgr::isMerge4Guide = true;
    if (getTip->ActiveSelf()) OnClickCloseGetTip();
    DelayedCall(0.2f, {this, [this] {
                           const int multiple = MergeDoors::GetMultiple();
                           for (size_t i = 0; i < multipleBtns.size(); ++i)
                               multipleBtns[i]->SetActive(int(i) == multiple - 1);
                           const Ref<Node> target = multipleBtns.at(size_t(std::clamp(multiple, 1, 3) - 1));
                           if (guideView && !guideView->IsClosed()) {
                               guideView->ShowMultipleGuide(target);
                               mask->SetActive(false);
                               return;
                           }
                           OpenGuideWindow(0, true, {this, [target](Ref<Merge4GuideAlert> window) {
                                                         window->ShowMultipleGuide(target);
                                                     }});
                       }});
}
