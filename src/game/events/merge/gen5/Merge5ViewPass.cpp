// The pass on the digging board: its entry, lit while a reward waits, its guide once the first level is reached, and
// the pass window it opens.
#include "engine/ui/Button.h"
#include "game/config/MergeTables.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergePassAlert.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

#include <algorithm>

void Merge5View::RefreshPassEntry() {
    if (!passEntryBtn) return;
    const int waiting = Record().GetUnclaimedPassRewardSlotCount();
    if (passRedPoint) passRedPoint->SetActive(waiting > 0);
    if (passRedNum) passRedNum->SetTextStr(NumberU::GetHumenReadStr(waiting));
    if (passNormalObj && passClaimObj) {
        passClaimObj->SetActive(waiting > 0);
        passNormalObj->SetActive(waiting == 0);
    }
}

void Merge5View::InitPassUI() {
    RefreshPassEntry();
    const bool still = DeviceU::IsLowDevice();
    for (const Ref<Node>& picture : passStaticImgs)
        if (picture) picture->SetActive(still);
    for (const Ref<Node>& anim : passEntryAnims)
        if (anim) anim->SetActive(!still);
}

void Merge5View::OnClickPassEntryBtn() {
    bool forPassGuide = false;
    if (guideView && !guideView->IsClosed() && guideView->GuideType() == Merge5GuideAlert::kMergePassGuide &&
        guideView->GuideStep() == 1) {
        guideView->FinishMergePassGuideStep1();
        forPassGuide = true;
    }
    ShowMergePassAlert(false, forPassGuide);
    EventMgr::RuvEvent2("MergeDigBP", "Click_Entrance", "");
}

// The merge that first completes the pass's first level leads to the pass, once a player.
void Merge5View::TryTriggerMergePassGuideIfNeeded(int prevShowLevel) {
    const Merge5PassVo* first = Merge5PassCFG::getVo(1);
    if (!first || prevShowLevel >= first->NeedItemLevel || !Record().IsCompletePassLevel(1) ||
        !IsShowGuideState(Merge5GuideAlert::kMergePassGuide))
        return;
    TryShowMergePassGuide();
}

void Merge5View::TryShowMergePassGuide() {
    if (IsDestroyed() || !passEntryBtn) return;
    // The first opening's tutorial holds the guide window: the pass's waits for its end rather than be lost.
    if (GameMgr::isMerge5Guide) {
        passGuideAfterFirstGuide = true;
        return;
    }
    AbortRemainingAutoMergeFlies();
    StopPlayerAutoMerge(false);
    SetGuideState(Merge5GuideAlert::kMergePassGuide);
    mask->SetActive(true);
    DelayedCall(0.2f, {this, [this] {
                           getTip->SetActive(false);
                           OpenGuideWindow([this](Ref<Merge5GuideAlert> window) {
                               isInGuide = true;
                               window->ShowMergePassGuideStep1(Merge5GuideAlert::kMergePassGuide, passEntryBtn);
                           });
                       }});
}

// A new main level that is exactly a pass level's item tells of that level; one that passes it by does not.
void Merge5View::ReportPassCompleteEvent() {
    const int shown = Record().Merge5ShowLevel;
    for (int level = 1; const Merge5PassVo* row = Merge5PassCFG::getVo(level); ++level) {
        if (row->NeedItemLevel > shown) return;
        if (row->NeedItemLevel == shown)
            return EventMgr::RuvEvent2("MergeDigBP", "Task_Complete", std::to_string(level));
    }
}

void Merge5View::ShowMergePassAlert(bool isAutoPop, bool forPassGuide) {
    if (IsDestroyed()) return;
    Callback<Ref<Button>> onGuideReady;
    Callback<Ref<MergePassAlert>> onOpened;
    if (forPassGuide) {
        // Once the list stands, the guide points at the first free reward; that reward's tap ends it and claims.
        onGuideReady = {this, [this](Ref<Button> target) {
                            if (!guideView || guideView->IsClosed() || !target) return;
                            isInGuide = true;
                            guideView->ShowMergePassGuideStep2(target->node);
                        }};
        onOpened = {this, [this](Ref<MergePassAlert> pass) {
                        pass->onRewardTapped = {this, [this] {
                                                    if (guideView && !guideView->IsClosed() &&
                                                        guideView->GuideType() == Merge5GuideAlert::kMergePassGuide &&
                                                        guideView->GuideStep() == 2)
                                                        guideView->FinishMergePassGuide();
                                                }};
                    }};
    }
    MergePassAlert::Open(ActivityType::Merge5,
                         {this,
                          [this] {
                              UpdateShovelNum();
                              if (isFinished && !finishTips->node->ActiveSelf()) finishTips->Show();
                          }},
                         isAutoPop, std::move(onGuideReady), std::move(onOpened));
}
