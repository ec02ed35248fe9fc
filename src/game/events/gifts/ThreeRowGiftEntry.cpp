// The three-row gift at home: its button while it runs, counting down to its end, its tap, and its window in the
// pop-up queue.
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/ThreeRowGiftWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kDeal = ActivityType::ThreeRowGift;

ActivityInfo DealInfo() { return PlayerData::GetActivityData().GetActivityInfo(kDeal); }

// Its end passed: checked again, and the button goes.
void OnDealEnd(const Ref<MainSceneUI>& screen, const Ref<ActivityButton>& button) {
    ActivityMgr::CheckThreeRowGiftActivity(true);
    if (button) button->node->SetActive(false);
    if (screen) screen->RefreshActivityBtnVisible();
    PlayerData::GetActivityData().SaveData();
}

void RefreshDeal(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kDeal);
    if (!button) return;
    const Ref<MainSceneUI> screen(&ui);
    if (!GameMgr::IsActivityDownloaded(kDeal) || DealInfo().State != 1) return button->node->SetActive(false);
    if (DealInfo().EndTime >= 1 && DealInfo().EndTime < TimeU::Now()) return OnDealEnd(screen, button);
    if (!button->node->ActiveSelf()) EventMgr::RuvEvent("DealShow");
    button->node->SetActive(true);
    if (!button->isInited)
        button->AddClickListener(Unowned([] {
            ThreeRowGiftAlert::Open();
            EventMgr::RuvEvent("DealClick");
        }));
    button->Init(kDeal, ActivityTheme::None,
                 {button, [screen, button] {
                      if (!button || !button->activityNode) return;
                      button->activityNode->SetEndLessTime(DealInfo().EndTime,
                                                           {button, [screen, button] { OnDealEnd(screen, button); }});
                  }});
}

// Asked afresh at every look of the queue, so a window held back behind others still comes in the same visit; the
// pop-up rule counts each showing, which keeps it from coming twice.
bool CheckDealAlert(MainScene&) {
    return DealInfo().State == 1 && GameMgr::IsActivityDownloaded(kDeal) &&
           ActivityMgr::CheckActivityPopup(kDeal, false);
}

bool OpenDealAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_ThreeRowGift",
                                     .key = std::string(ThreeRowGiftAlert::kKey),
                                     .preLoad = [](ResQueue& queue) { ThreeRowGiftAlert::Preload(&queue); }},
                                    usePopSkipBlack);
}

}

ACTIVITY_BUTTON("ThreeRowGiftBtn", kDeal);
// An offer: a level earns it nothing.
ACTIVITY_NO_GAIN("ThreeRowGiftBtn");
ACTIVITY_REFRESH({.step = ActivityRefreshStep::ThreeRowGift,
                  .update = &RefreshDeal,
                  .isOffer = true,
                  .answers = {kDeal},
                  .onDownload = [](MainSceneUI& ui, ActivityType) {
                      if (PlayerData::GetActivityData().GetActivityInfo(kDeal).State != ActivityInfo::kOpen) return;
                      ActivityMgr::CheckThreeRowGiftActivity(false);
                      RefreshDeal(ui, false);
                  }});
ACTIVITY_POPUP(kDeal, {&CheckDealAlert, &OpenDealAlert, [](MainScene&, const ActivityListVo&) {
                           UIMgr::Instance()->PreLoadUI(ThreeRowGiftAlert::kKey);
                           ThreeRowGiftAlert::Preload(nullptr);
                           return true;
                       }});
