// The one-on-one race at home: its button, which counts down the race or the offer and shows a mark while a result
// waits; its tap, which opens the race window; and the race window in the pop-up queue, when the event pops up and
// when a result waits.
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/one_on_one/OneOnOneAlert.h"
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
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kDuelEntry = ActivityType::OneOnOne;

ActivityData& EntryEvents() { return PlayerData::GetActivityData(); }

bool ResultWaits() {
    return EntryEvents().GetActivityInfo(kDuelEntry).State == ActivityInfo::kFinished &&
           EntryEvents().OneOnOneState > 0;
}

void OpenRace(MainSceneUI&, const EventEntryClick&) {
    EventMgr::RuvEvent2("OneVOne", "K1", "Click");
    UIMgr::Instance()->ShowAlert(OneOnOneAlert::kKey, {.openAnimation = 1, .showBlackBgType = 1});
}

const EventEntryClick kDuelClick{.content = kDuelEntry,
                                 .downloadedLog = "下载OneOnOne活动成功",
                                 .failedLog = "下载OneOnOne活动失败",
                                 .open = &OpenRace};

void DrawButton(Ref<ActivityButton> button) {
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    node->HideRed();
    if (ResultWaits()) {
        node->SetOpen(false, true);
        node->ShowMsg(LanguageMgr::GetText("2019013"), true);
        return node->ShowRed();
    }
    node->SetStart();
    node->SetEndLessTime(EntryEvents().GetActivityInfo(kDuelEntry).EndTime, Unowned([] {
                             ActivityMgr::CheckOneOnOneActivity(false);
                             ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kDuelEntry);
                         }));
    if (EntryEvents().OneOnOneState < 1) node->ShowRed();
}

void Refresh(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kDuelEntry);
    if (!button) return;
    const bool shown = GameMgr::IsActivityDownloaded(kDuelEntry) && !EntryEvents().IsActivityClosed(kDuelEntry);
    button->node->SetActive(shown);
    if (!shown) return;
    const Ref<MainSceneUI> screen(&ui);
    if (!button->isInited) button->AddClickListener({screen, [screen] { screen->OnEventEntryClick(kDuelClick); }});
    button->Init(kDuelEntry, ActivityTheme::None, {button, [button] { DrawButton(button); }});
}

bool CheckRace(MainScene& scene) {
    if (scene.VisitFlag(kDuelEntry)) return false;
    const bool due = GameMgr::IsActivityDownloaded(kDuelEntry) && !EntryEvents().IsActivityClosed(kDuelEntry) &&
                     (ResultWaits() || ActivityMgr::CheckActivityPopup(kDuelEntry, false));
    return scene.VisitFlag(kDuelEntry) = due;
}

bool OpenRaceFromQueue(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row, {.label = "Alert_OneOnOne", .key = std::string(OneOnOneAlert::kKey)},
                                    usePopSkipBlack);
}

bool PreLoadRace(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(OneOnOneAlert::kKey);
    return true;
}

}

ACTIVITY_BUTTON("OneOnOneBtn", kDuelEntry);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::OneOnOne, .update = &Refresh, .answers = {kDuelEntry}});
ACTIVITY_POPUP(kDuelEntry, {&CheckRace, &OpenRaceFromQueue, &PreLoadRace});
