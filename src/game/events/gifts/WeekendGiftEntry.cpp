// The weekend gift at home: its button in the right column while a tier is on sale, counting down to that tier's
// end, its tap, and its window in the pop-up queue.
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/WeekendGiftWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"

namespace {

constexpr ActivityType kWeekendBase = ActivityType::WeekendGift;
constexpr std::string_view kWeekendNode = "WeekendBtn";

ActivityData& WeekendEvents() { return PlayerData::GetActivityData(); }

std::string HomeValue() { return ActivityMgr::weekendType == kWeekendBase ? "Home_1" : "Home_2"; }

void OpenWeekendFromTap(MainSceneUI&, const EventEntryClick&) {
    if (ActivityMgr::weekendType != ActivityType::None) EventMgr::RuvEvent("WeekendGift", "K2", HomeValue());
    WeekendGiftAlert::Open();
}

const EventEntryClick kWeekendClick{.content = kWeekendBase,
                                    .downloadedLog = "WeekendGift 下载WeekendGift活动成功",
                                    .failedLog = "WeekendGift 下载WeekendGift活动失败",
                                    .open = &OpenWeekendFromTap};

void RefreshWeekendButton(MainSceneUI& ui, bool);

// The tier's time ran out on the screen: the series moves on or closes, and the button goes until the next refresh.
void OnWeekendTimeOut(const Ref<MainSceneUI>& screen, const Ref<ActivityButton>& button) {
    ActivityMgr::CheckWeekendActivity(true, ActivityType::None);
    if (button) button->node->SetActive(false);
    if (screen) screen->RefreshActivityBtnVisible();
    WeekendEvents().SaveData();
}

void RefreshWeekendButton(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kWeekendBase);
    if (!button) return;
    const ActivityTheme theme = WeekendEvents().GetActivityTheme(kWeekendBase);
    if (!GameMgr::IsActivityDownloaded(kWeekendBase, theme)) return button->node->SetActive(false);
    const ActivityType tier = ActivityMgr::weekendType;
    const bool shown = tier != ActivityType::None;
    if (shown && !button->node->ActiveSelf()) EventMgr::RuvEvent("WeekendGift", "K1", HomeValue());
    button->node->SetActive(shown);
    if (!shown) return;
    const Ref<MainSceneUI> screen(&ui);
    if (!button->isInited)
        button->AddClickListener({button, [screen] {
                                      if (screen) screen->OnEventEntryClick(kWeekendClick);
                                  }});
    button->Init(tier, theme, {button, [screen, button, tier] {
                                   if (!button || !button->activityNode) return;
                                   button->activityNode->SetEndLessTime(
                                       WeekendEvents().GetActivityInfo(tier).EndTime,
                                       {button, [screen, button] { OnWeekendTimeOut(screen, button); }});
                               }});
}

void OnWeekendContent(MainSceneUI& ui, ActivityType) {
    ActivityMgr::CheckWeekendActivity(false, ActivityType::None);
    RefreshWeekendButton(ui, false);
}

// --- The automatic window, for whichever tier is on sale ---

bool CheckWeekendAlert(MainScene& scene) {
    bool& flag = scene.VisitFlag(kWeekendBase);
    if (flag) return false;
    const ActivityType tier = ActivityMgr::weekendType;
    if (tier == ActivityType::None || !GameMgr::IsActivityDownloaded(kWeekendBase)) return false;
    return flag = ActivityMgr::CheckActivityPopup(tier, false);
}

bool OpenWeekendAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_WeekendGift",
                                     .key = AlertName::Alert_WeekendGift(),
                                     .preLoad = [](ResQueue& queue) { WeekendGiftAlert::PreLoad(&queue); }},
                                    usePopSkipBlack);
}

bool PreLoadWeekendAlert(MainScene&, const ActivityListVo&) {
    WeekendGiftAlert::PreLoad(nullptr);
    return true;
}

}

ACTIVITY_BUTTON(kWeekendNode, kWeekendBase);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Weekend,
                  .update = &RefreshWeekendButton,
                  .isOffer = true,
                  .answers = {kWeekendBase},
                  .onDownload = &OnWeekendContent});
ACTIVITY_POPUP(kWeekendBase, {&CheckWeekendAlert, &OpenWeekendAlert, &PreLoadWeekendAlert});
