/*
 * Shows or hides the wheel's button by whether the wheel is open and spins remain, and runs its
 * countdown. Create instantiates the prefab and makes the first update; later ones come from the
 * "UpdateActiveBtn" event. Each update fixes endTime, which OnUpdate compares with the clock until
 * the period ends and the counters are refreshed.
 */
#include "game/shop/SpinEntryBtn.h"

#include "game/ads/ADMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/shop/SpinAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(SpinEntryBtn, REQUIRED(button), REQUIRED(txtTime), REQUIRED(redDot), HANDLER(OnClick));

namespace {

constexpr int kShopTab = 0;

int SpinsUsed() { return PlayerData::GetSpinData().todayAdSpinCount; }

}

void SpinEntryBtn::Create(Ref<MainSceneUI> screen) {
    if (!screen || !screen->RightActivityRoot) return;
    ResU::Instantiate(kPath, screen->RightActivityRoot, Unowned([screen](const std::string& path, Ref<Node> made) {
                          const Ref<SpinEntryBtn> entry = made ? made->GetComponent<SpinEntryBtn>() : nullptr;
                          // Without the component nothing will use the prefab, so its asset is
                          // released at once.
                          if (!entry) return ResU::UnloadAsset(path);
                          entry->home = screen;
                          entry->UpdateSpinBtn(true);
                      }));
}

bool SpinEntryBtn::MayShow() {
    return PlayerData::GetActivityData().IsActivityOpening(ActivityType::Spin) &&
           SpinsUsed() < SpinConfig::SPIN_AD_PALY_COUNT;
}

// Listens while hidden too, so that a later refresh can show it again.
void SpinEntryBtn::OnCreate() {
    // The flag makes registering happen once, and OnDestroy removes the observer only if it was
    // added.
    if (std::exchange(listens, true)) return;
    ObserverMgr::addObserver("UpdateActiveBtn", {this, &SpinEntryBtn::OnUpdateActiveBtn});
}

void SpinEntryBtn::OnDestroy() {
    if (!std::exchange(listens, false)) return;
    ObserverMgr::RemoveObserver("UpdateActiveBtn", {this, &SpinEntryBtn::OnUpdateActiveBtn});
}

void SpinEntryBtn::UpdateSpinBtn(bool isStart) {
    const bool mayShow = MayShow();
    const Ref<MainScene> scene = MainScene::Instance();
    // Done before the early return below, so that the shop tab's mark is also cleared when the
    // wheel closes or its spins run out.
    if (scene && scene->mainSceneBottomUI)
        scene->mainSceneBottomUI->ShowMainBtnRedPoint(kShopTab, mayShow && SpinsUsed() == 0 ? 1 : 0);
    node->SetActive(mayShow);
    if (!mayShow) return;
    endTime = SpinData::NextPeriodStart(TimeU::Now());
    // SecondsLeft is never negative, so -1 matches no value and ShowTime must write the text
    // afresh.
    shownSecond = -1;
    ShowTime();
    if (!std::exchange(isSpinBtnShowed, true)) EventMgr::RuvEvent2("Ads_Spin", "K1", "Show");
    const Ref<ADMgr> ads = ADMgr::Instance();
    // An unused free spin always earns the dot; after it, only a loaded reward advert does.
    const bool dot = !(SpinsUsed() > 0 && !(ads && ads->IsRewardAdLoaded()));
    redDot->SetActive(false);
    if (!dot) return;
    if (!isStart) return redDot->SetActive(true);
    // Asked again after the delay, since the wheel may have closed or its last spin been used
    // meanwhile.
    Delay(node, kRedDotDelay, {this, [this] { redDot->SetActive(MayShow()); }});
}

void SpinEntryBtn::SpinBtnEnd() {
    node->SetActive(false);
    PlayerData::RefreshSpinData();
}

void SpinEntryBtn::OnUpdate() {
    if (TimeU::Now() >= endTime) return SpinBtnEnd();
    ShowTime();
}

void SpinEntryBtn::ShowTime() {
    const int64_t seconds = SpinWheel::SecondsLeft(endTime, TimeU::Now());
    // Runs on every update but touches the label only when the whole second changes.
    if (seconds == shownSecond) return;
    shownSecond = seconds;
    txtTime->SetTextStr(SpinWheel::ClockText(seconds));
}

void SpinEntryBtn::OnClick() {
    // A button without a home screen skips both checks and opens the wheel directly.
    if (home && (!home->AcceptClick() || home->IsForbidClick())) return;
    UIMgr::Instance()->ShowAlert(SpinAlert::kKey, {.openAnimation = 0});
}
