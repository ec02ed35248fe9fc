// The order board's side windows: the paid refresh of a stuck order, the pass with its entry, and the pass guide
// that a serve completing the pass's first level starts once its presentation has settled.
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergePassAlert.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen6/Merge6GuideAlert.h"
#include "game/events/merge/gen6/Merge6RefreshOrderAlert.h"
#include "game/events/merge/gen6/Merge6Stage.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/home/bars/ResourceBars.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

constexpr float kPassGuideDelay = 0.2f;

}

// --- A stuck order's paid refresh. ---

void Merge6View::OpenRefreshOrderWindow(int slot) {
    // An ended run sells no refresh: its orders are served only with what is left.
    if (!MergeU::SalesOpen(ActivityType::Merge6)) return MergeU::ShowBoardTip("2018266");
    Merge6RefreshOrderAlert::Open(Ref<Merge6View>(this), slot, MergeOrder::kDeadlockOrderRefreshGoldCost);
}

bool Merge6View::PayForOrderRefresh(int slot, MergeOrder::RefreshPayMode payMode) {
    if (!board || IsDestroyed()) return false;
    const bool refreshed =
        board->TryApplyDeadlockOrderRefreshPaymentAndExecute(slot, payMode, GameMgr::isMerge6Guide, random);
    coinBar->Refresh_Real();
    if (refreshed) RefreshOrders();
    return refreshed;
}

// --- The pass. ---

void Merge6View::InitPassUI() {
    RefreshPassEntryFromData();
    // A strong device shows the downloaded figure in place of the pictures; without it the pictures stay.
    bool animated = !DeviceU::IsLowDevice() && passEntryEffect;
    if (animated && passEntryEffect->Children().empty())
        if (const Template figure = LoadBoardEffect("PassEntrySpine")) Instantiate(figure, passEntryEffect);
    animated = animated && !passEntryEffect->Children().empty();
    if (passEntryIcon) passEntryIcon->SetActive(!animated);
    if (passEntryEffect) passEntryEffect->SetActive(animated);
}

void Merge6View::OnClickPassEntryBtn() {
    bool forPassGuide = false;
    if (GuideView && !GuideView->IsClosed() && GuideView->GuideType() == Merge6GuideAlert::kMergePassGuide &&
        GuideView->GuideStep() == 1) {
        GuideView->FinishMergePassGuideStep1();
        forPassGuide = true;
    }
    ShowMergePassAlert(false, forPassGuide);
    EventMgr::RuvEvent2("MergeOrderBP", "Click_Entrance");
}

void Merge6View::ShowMergePassAlert(bool isAutoPop, bool forPassGuide) {
    if (IsDestroyed()) return;
    Callback<Ref<Button>> onGuideReady;
    if (forPassGuide)
        onGuideReady = {this, [this](Ref<Button> target) {
                            if (GuideView && !GuideView->IsClosed() && target)
                                GuideView->ShowMergePassGuideStep2(target->node);
                        }};
    Callback<Ref<MergePassAlert>> onOpened;
    // The pass guide's last step ends on the tap of any reward, which then claims as usual.
    if (forPassGuide)
        onOpened = {this, [this](Ref<MergePassAlert> pass) {
                        pass->onRewardTapped = {this, [this] {
                                                    if (GuideView && !GuideView->IsClosed() &&
                                                        GuideView->GuideType() == Merge6GuideAlert::kMergePassGuide &&
                                                        GuideView->GuideStep() == 2)
                                                        GuideView->FinishMergePassGuide();
                                                }};
                    }};
    const int energyBefore = Record().Merge6ItemNum;
    MergePassAlert::Open(ActivityType::Merge6,
                         {this,
                          // The window's closing notice has already redrawn the bar and the entry.
                          [this, energyBefore] { FlyPassEnergy(Record().Merge6ItemNum - energyBefore); }},
                         isAutoPop, std::move(onGuideReady), std::move(onOpened));
}

// The energy the pass paid flies as its "+N" from the entry by way of the board's middle into the energy bar, which
// flashes as it lands; the board is held until then.
void Merge6View::FlyPassEnergy(int collected) {
    if (collected <= 0 || IsDestroyed() || !passEntryBtn || !energyIcon) return;
    const std::string path =
        "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(ActivityType::Merge6) + "/Merge6EnergyItem";
    const Template shape = ResU::LoadAsset<Template>(path);
    if (!shape) return;
    AddNeedUnloadPath(path);
    const Ref<MergePassTokenItem> token = Instantiate<MergePassTokenItem>(shape, flyRoot);
    if (!token) return;
    token->node->SetName("PassEnergy");
    token->SetNum(collected);
    mask->SetActive(true);
    token->PlayFlyToTargetAnim(passEntryBtn->Position(), node->Position(), energyIcon->Position(),
                               {this, [this, token] {
                                    mask->SetActive(false);
                                    if (token) Destroy(token->node);
                                    PlayPooled(createLightPool, energyIcon->Position(), 1);
                                    RefreshEnergy();
                                }});
}

// --- The pass guide after a serve. ---

void Merge6View::OnServeOrderCharacterAnimEndedForPassGuide() {
    serveCharacterAnimEndedForPassGuide = true;
    TryFlushPendingMergePassGuideAfterServe();
}

void Merge6View::TryFlushPendingMergePassGuideAfterServe() {
    if (pendingPassGuidePrevOrderTimes < 0 || !serveCharacterAnimEndedForPassGuide) return;
    if (stageShow && !stageShow->IsServeOrderPresentationSettled()) return;
    const int previous = std::exchange(pendingPassGuidePrevOrderTimes, -1);
    serveCharacterAnimEndedForPassGuide = false;
    TryTriggerMergePassGuideIfNeeded(previous);
}

bool Merge6View::TryTriggerMergePassGuideIfNeeded(int prevOrderTimes) {
    if (!MergeOrder::ShouldTriggerMergePassGuide(prevOrderTimes)) return false;
    TryShowMergePassGuide();
    return true;
}

void Merge6View::TryStartWaitingPassGuide() {
    if (!passGuideAfterFirstGuide || GameMgr::isMerge6Guide || mask->ActiveSelf()) return;
    const std::vector<std::string>& open = UIMgr::Instance()->KeyList();
    if (open.empty() || open.back() != AlertName::Alert_Merge6View()) return;
    passGuideAfterFirstGuide = false;
    TryShowMergePassGuide();
}

void Merge6View::TryShowMergePassGuide() {
    if (IsDestroyed()) return;
    // The first opening's own guide holds the guide window: the pass's waits for its end rather than be lost.
    if (GameMgr::isMerge6Guide) {
        passGuideAfterFirstGuide = true;
        return;
    }
    MergeOrder::SetGuideShown(MergeOrder::GuideType::MergePassGuide);
    mask->SetActive(true);
    DelayedCall(kPassGuideDelay, {this, [this] {
                                      OpenLaterGuide({this, [this](Ref<Merge6GuideAlert> window) {
                                                          window->ShowMergePassGuideStep1(Ref<Merge6View>(this),
                                                                                          passEntryBtn);
                                                      }});
                                  }});
}
