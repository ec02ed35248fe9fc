// The one-on-one race at home: its button, which counts down the race or the offer and, once it is over, opens on a
// win and ends on a loss; its tap, which opens the race window; and the race window in the pop-up queue, as the race's
// announcement while it is open, and early in the queue of its own when the race has ended with a result to see.
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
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
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kDuelEntry = ActivityType::OneOnOne;

ActivityData& EntryEvents() { return PlayerData::GetActivityData(); }

void OpenRace(MainSceneUI&, const EventEntryClick&) {
    EventMgr::RuvEvent2("OneVOne", "K1", "Click");
    UIMgr::Instance()->ShowAlert(OneOnOneAlert::kKey, {.openAnimation = 1, .showBlackBgType = 1});
}

const EventEntryClick kDuelClick{.content = kDuelEntry,
                                 .downloadedLog = "下载OneOnOne活动成功",
                                 .failedLog = "下载OneOnOne活动失败",
                                 .open = &OpenRace};

void RefreshRace(MainSceneUI& ui, bool) { ui.UpdateOneOnOneActivity(); }

void OnRaceContent(MainSceneUI& ui, ActivityType) {
    if (EntryEvents().IsActivityClosed(kDuelEntry)) return;
    ActivityMgr::CheckOneOnOneActivity(false);
    ui.UpdateOneOnOneActivity();
}

bool CheckRace(MainScene& scene) {
    if (scene.VisitFlag(kDuelEntry)) return false;
    const bool due = EntryEvents().IsActivityOpening(kDuelEntry) && GameMgr::IsActivityDownloaded(kDuelEntry) &&
                     ActivityMgr::CheckActivityPopup(kDuelEntry, false);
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

bool IsFinished() { return EntryEvents().GetActivityInfo(kDuelEntry).State == ActivityInfo::kFinished; }

// The ended race's window, where the result is seen and its reward claimed.
void MakeRaceResult(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::OneOneOneRewards, true);
    e->checkAndMark =
        PopupEntries::MarkedWhen(e, [] { return GameMgr::IsActivityDownloaded(kDuelEntry) && IsFinished(); });
    e->show = {&scene, [&scene] {
                   if (!IsFinished()) {
                       DebugEx::LogError("存在错误…… 出弹窗 AutoShowAlertType.OneOneOneRewards");
                       return false;
                   }
                   const ResQueuePtr queue = ResQueueU::GetQueue();
                   OneOnOneAlert::PreLoad(queue.get());
                   return scene.ShowQueuedWindow(OneOnOneAlert::kKey, 1, kOwnMask, {}, queue);
               }};
    e->preLoad = [] {
        if (!IsFinished()) return false;
        UIMgr::Instance()->PreLoadUI(OneOnOneAlert::kKey);
        OneOnOneAlert::PreLoad(nullptr);
        return true;
    };
    scene.AddEntry(e);
}

}

// Shown while the race runs, and after its end only to a player who started it, to see the result.
void MainSceneUI::UpdateOneOnOneActivity() {
    const Ref<ActivityButton> button = ActivityBtn(kDuelEntry);
    if (!button) return;
    const bool shown =
        GameMgr::IsActivityDownloaded(kDuelEntry) && !EntryEvents().IsActivityClosed(kDuelEntry) &&
        (TimeU::Now() < EntryEvents().GetActivityInfo(kDuelEntry).EndTime || EntryEvents().OneOnOneState > 0);
    button->node->SetActive(shown);
    if (!shown) return;
    const Ref<MainSceneUI> screen(this);
    if (!button->isInited) button->AddClickListener({screen, [screen] { screen->OnEventEntryClick(kDuelClick); }});
    button->Init(kDuelEntry, ActivityTheme::None, {this, &MainSceneUI::InitOneOnOneBtn});
}

void MainSceneUI::InitOneOnOneBtn() {
    const Ref<ActivityButton> button = ActivityBtn(kDuelEntry);
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    const ActivityData& data = EntryEvents();
    const int64_t end = data.GetActivityInfo(kDuelEntry).EndTime;
    node->HideRed();
    if (TimeU::Now() < end) {
        node->SetStart();
        node->SetEndLessTime(end, {this, &MainSceneUI::UpdateOneOnOneBtn});
        if (data.OneOnOneState < 1) {
            node->ShowRed();
            EventMgr::RuvEvent2("OneVOneShow", "K1", "ShowIcon");
        }
        return;
    }
    if (data.OneOnOneState < 1) return button->node->SetActive(false);
    // The result waits: open on a win or a tie, ended on a loss.
    if (data.OneOnOneEnergyCount < data.OneOnOneRobotEnergyCount) return node->SetEnd();
    node->SetOpen(false, true);
}

void MainSceneUI::UpdateOneOnOneBtn() {
    ActivityMgr::CheckOneOnOneActivity(false);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kDuelEntry);
}

ACTIVITY_BUTTON("OneOnOneBtn", kDuelEntry);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::OneOnOne,
                  .update = &RefreshRace,
                  .answers = {kDuelEntry},
                  .onDownload = &OnRaceContent});
ACTIVITY_POPUP(kDuelEntry, {&CheckRace, &OpenRaceFromQueue, &PreLoadRace});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::OneOneOneRewards), MakeRaceResult);
