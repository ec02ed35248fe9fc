// The 24-hour rescue at home: its entry button, which shows the rescue scene and the rows waiting, counts down to the
// run's end and opens the main window (or the finish window after the first big reward); and its pop-up, which
// brings the main window back once the last story row is reached or the time is over, and the finish window once
// the shortened time has run out.
#include "engine/core/Format.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Claims.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24Windows.h"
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

constexpr ActivityType kRescueEntry = ActivityType::Rescue24;
constexpr std::string_view kRescueNode = "RescueBtn";

ActivityInfo EntryInfo() { return PlayerData::GetActivityData().GetActivityInfo(kRescueEntry); }

// A run is at home while it is open, but for one that a clock set back before its opening ended: not begun yet.
bool AtHome() { return EntryInfo().State != 0 && !IsRunBeforeItsOpening(ActivityType::Rescue24); }

void DrawRescue(const Ref<ActivityButton>& button) {
    if (!button || !button->activityNode) return;
    const Ref<Rescue24Btn> scene = button->node->GetComponentInChildren<Rescue24Btn>(true);
    const Ref<ActivityNode> node = button->activityNode;
    const auto redraw = [button] {
        if (!button) return;
        if (const Ref<Rescue24Btn> again = button->node->GetComponentInChildren<Rescue24Btn>(true))
            again->UpdateBtn(button);
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kRescueEntry));
    };
    node->SetEndLessTime(EntryInfo().EndTime, {button, redraw});
    if (scene) scene->UpdateBtn(button);
}

void OpenRescue(MainSceneUI&, const EventEntryClick&) {
    if (!AtHome() || !GameMgr::IsActivityDownloaded(kRescueEntry)) return;
    Rescue24U::OpenWindow(1);
    Rescue24Claims::Report("K1", "Click");
}

const EventEntryClick kRescueClick{.content = kRescueEntry,
                                   .downloadedLog = "下载Rescue24活动成功",
                                   .failedLog = "下载Rescue24活动失败",
                                   .open = &OpenRescue};

void RefreshRescue(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kRescueEntry);
    if (!button) return;
    const bool shown = AtHome() && GameMgr::IsActivityDownloaded(kRescueEntry);
    button->node->SetActive(shown);
    if (!shown) return;
    const Ref<MainSceneUI> screen(&ui);
    if (!button->isInited) button->AddClickListener({screen, [screen] { screen->OnEventEntryClick(kRescueClick); }});
    button->Init(kRescueEntry, ActivityTheme::None, {button, [button] { DrawRescue(button); }});
    Rescue24Claims::Report("K1", "Show");
}

void OnRescueContent(MainSceneUI& ui, ActivityType) { RefreshRescue(ui, false); }

// ---- The pop-up ----

bool RescueDue() {
    const ActivityInfo info = EntryInfo();
    if (!GameMgr::IsActivityDownloaded(kRescueEntry) || info.State < 1 || !AtHome()) return false;
    if (TimeU::Now() >= info.EndTime) return true;
    return info.State <= 2 && ActivityMgr::GetCurRescue24ItemId() == ActivityMgr::Rescue24ItemId3();
}

bool ShowRescue(MainScene& scene) {
    const ActivityInfo info = EntryInfo();
    constexpr const char* kWrong = "存在错误…… AutoShowAlertType.Rescue24 ";
    if (info.State < 1) {
        DebugEx::LogError(kWrong);
        return false;
    }
    const bool running = TimeU::Now() < info.EndTime;
    if (running && (info.State > 2 || ActivityMgr::GetCurRescue24ItemId() != ActivityMgr::Rescue24ItemId3())) {
        DebugEx::LogError(kWrong);
        return false;
    }
    const ResQueuePtr queue = ResQueueU::GetQueue();
    if (!running && info.State > 2) {
        Rescue24FinishRewardAlert::PreLoad(queue.get());
        return scene.ShowQueuedWindow(Rescue24FinishRewardAlert::kKey, 1, 1, {}, queue, true);
    }
    Rescue24Alert::PreLoad(queue.get());
    return scene.ShowQueuedWindow(Rescue24Alert::kKey, 1, 1, {}, queue, true);
}

bool PreLoadRescue() {
    const ActivityInfo info = EntryInfo();
    if (!GameMgr::IsActivityDownloaded(kRescueEntry) || info.State < 1 || !AtHome()) return false;
    if (TimeU::Now() < info.EndTime) {
        if (info.State > 2 || ActivityMgr::GetCurRescue24ItemId() != ActivityMgr::Rescue24ItemId3()) return false;
        Rescue24Alert::PreLoad(nullptr);
        return MainScene::PreLoadUIOnly(Rescue24Alert::kKey);
    }
    if (info.State > 2) {
        Rescue24FinishRewardAlert::PreLoad(nullptr);
        return MainScene::PreLoadUIOnly(Rescue24FinishRewardAlert::kKey);
    }
    Rescue24Alert::PreLoad(nullptr);
    return MainScene::PreLoadUIOnly(Rescue24Alert::kKey);
}

// What a run that is over still hands over: the second big reward once the first was taken, a row that its paws
// reached and no claim took, or, once its paws reached a row, the offer of eight more hours that settles the run. A
// game stopped between the run's window and that offer has claimed everything, and the offer is still the player's.
bool RunOverOwes() {
    const ActivityInfo info = EntryInfo();
    if (info.State < 1 || TimeU::Now() < info.EndTime || !AtHome()) return false;
    if (info.State > 2) return true;
    ActivityMgr::CheckRescue24Rewards();
    const auto& rows = ActivityMgr::Rescue24RewardList();
    const int paws = PlayerData::GetRescue24Data().Rescue24ItemCount;
    return !rows.empty() && rows.front()->Count <= paws;
}

void MakeRescueEntry(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::Rescue24, true);
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) { return self.isMarked = RescueDue(); });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) { return ShowRescue(scene); });
    e->preLoad = &PreLoadRescue;
    scene.AddEntry(e);
    // A run that is over and still owes hands it over through its window, which no visit's limit holds back; the
    // reminder of the last big reward while the run goes on, and a run over that no paw took part in, share the
    // limit with the offers, as the row says.
    if (RunOverOwes()) e->isLimitedByPopNum = false;
}

}

ACTIVITY_BUTTON(kRescueNode, kRescueEntry);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Rescue24,
                  .update = &RefreshRescue,
                  .answers = {kRescueEntry},
                  .onDownload = &OnRescueContent});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::Rescue24), MakeRescueEntry);
