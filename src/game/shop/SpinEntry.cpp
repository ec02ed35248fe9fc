// The spin wheel's button in the home screen's right column: shown while the wheel is open and has spins left in
// this period, it counts down to the next period, marks the shop tab while no spin has been used, and opens the
// wheel.
#include "game/ads/ADMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/TimeU.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/SpinAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kRedDotDelay = 1.2f;
constexpr int kShopTab = 0;

int SpinsUsed() { return PlayerData::GetSpinData().todayAdSpinCount; }

bool MayShowSpin() {
    return PlayerData::GetActivityData().IsActivityOpening(ActivityType::Spin) &&
           SpinsUsed() < SpinConfig::SPIN_AD_PALY_COUNT;
}

// The screen whose button has been reported shown, once per screen.
Ref<MainSceneUI>& ReportedScreen() {
    static Ref<MainSceneUI> screen;
    return screen;
}

// The period is over: the button goes until the counters have turned and the next refresh.
void SpinBtnEnd(Ref<ActivityButton> button) {
    if (button) button->node->SetActive(false);
    PlayerData::RefreshSpinData();
}

void DrawSpinNode(Ref<MainSceneUI> ui, Ref<ActivityButton> button, bool isStart) {
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    node->SetEndLessTime(SpinData::NextPeriodStart(TimeU::Now()), Unowned([button] { SpinBtnEnd(button); }));
    if (ReportedScreen() != ui) {
        ReportedScreen() = ui;
        EventMgr::RuvEvent2("Ads_Spin", "K1", "Show");
    }
    const Ref<ADMgr> ads = ADMgr::Instance();
    // After the free spin the dot offers a spin for an advert: one must be configured for the wheel and loaded.
    if (SpinsUsed() > 0 && (!ADMgr::spinAdVo() || !(ads && ads->IsRewardAdLoaded()))) return node->HideRed();
    if (!isStart) return node->ShowRed();
    node->HideRed();
    Delay(node->node, kRedDotDelay, {node, [node] {
                                         if (MayShowSpin()) node->ShowRed();
                                     }});
}

void UpdateSpinBtn(MainSceneUI& ui, bool isStart) {
    const bool mayShow = MayShowSpin();
    if (ui.mainBottomUI) ui.mainBottomUI->ShowMainBtnRedPoint(kShopTab, mayShow && SpinsUsed() == 0 ? 1 : 0);
    const Ref<ActivityButton> button = ui.ActivityBtn(ActivityType::Spin);
    if (!button) return;
    button->node->SetActive(mayShow);
    if (!mayShow) return;
    const Ref<MainSceneUI> screen(&ui);
    if (!button->isInited) button->AddClickListener({screen, &MainSceneUI::OnSpinButton});
    button->Init(ActivityType::Spin, ActivityTheme::None,
                 {button, [screen, button, isStart] { DrawSpinNode(screen, button, isStart); }});
}

}

// At most one tap in two frames, as for the screen's other buttons.
void MainSceneUI::OnSpinButton() {
    if (!AcceptClick()) return;
    EventMgr::RuvEvent("Ads_Spin", "K1", "Click");
    UIMgr::Instance()->ShowAlert(SpinAlert::kKey, {.openAnimation = 0});
}

ACTIVITY_BUTTON("SpinBtn", ActivityType::Spin);
// A level earns the wheel nothing.
ACTIVITY_NO_GAIN("SpinBtn");
// Drawn again with all buttons and with the offers, not by a refresh of its kind alone.
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Spin, .update = &UpdateSpinBtn, .isOffer = true});
