// Cumulative wins at home: its button in the left column (the player's place while a race runs, the claim look when
// a win waits), its tap (the race window, or the start window when no race runs), and the start window that the
// pop-up queue and a lost round bring.
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/cumulative_wins/CumulativeWinsWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/nodes/PlayerHeadIcon.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kRace = ActivityType::CumulativeWins;

ActivityInfo Record() { return PlayerData::GetActivityData().GetActivityInfo(kRace); }

void OpenStartAlert() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CumulativeWinsStartAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(CumulativeWinsStartAlert::kKey,
                                 {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void OpenFromTap(MainSceneUI& ui, const EventEntryClick&) { ui.ShowCWPicOrEnterMainView(); }

const EventEntryClick kCumulativeWinsClick{.content = kRace,
                                           .downloadedLog = "下载CumulativeWins活动成功",
                                           .failedLog = "下载CumulativeWins活动失败",
                                           .open = &OpenFromTap};

// The screen that listens for a lost round's restart, once per screen.
Ref<MainSceneUI>& ListeningScreen() {
    static Ref<MainSceneUI> screen;
    return screen;
}

void Refresh(MainSceneUI& ui, bool) {
    if (ListeningScreen() != Ref<MainSceneUI>(&ui)) {
        ListeningScreen() = Ref<MainSceneUI>(&ui);
        ObserverMgr::addObserver("MainSceneUI_CheckCWStart", {Ref<MainSceneUI>(&ui), [] { OpenStartAlert(); }});
    }
    ui.UpdateCumulativeWinsActivity();
}

// --- The start window in the pop-up queue ---

bool CheckStartAlert(MainScene& scene) {
    if (scene.VisitFlag(kRace)) return false;
    const bool due = ActivityMgr::ShouldCumulativeWinsShowPic &&
                     PlayerData::GetActivityData().IsActivityOpening(kRace) && GameMgr::IsActivityDownloaded(kRace) &&
                     !ActivityMgr::IsCumulativeWinsRaceInitialized();
    return scene.VisitFlag(kRace) = due;
}

bool OpenStartFromQueue(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_CumulativeWinsStart",
                                     .key = std::string(CumulativeWinsStartAlert::kKey),
                                     .preLoad = [](ResQueue& queue) { CumulativeWinsStartAlert::PreLoad(&queue); }},
                                    usePopSkipBlack);
}

bool PreLoadStartAlert(MainScene&, const ActivityListVo&) {
    CumulativeWinsStartAlert::PreLoad(nullptr);
    return true;
}

}

void MainSceneUI::UpdateCumulativeWinsActivity() {
    const Ref<ActivityButton> button = ActivityBtn(kRace);
    if (!button) return;
    const bool shown = !PlayerData::GetActivityData().IsActivityClosed(kRace) && GameMgr::IsActivityDownloaded(kRace);
    button->node->SetActive(shown);
    if (!shown) return;
    if (!button->isInited) button->AddClickListener({this, &MainSceneUI::OnCumulativeWinsBtnClick});
    button->Init(kRace, ActivityTheme::None, {this, &MainSceneUI::UpdateCumulativeWinsBtn});
}

void MainSceneUI::UpdateCumulativeWinsBtn() {
    const Ref<ActivityButton> button = ActivityBtn(kRace);
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    Record().HasShowUI != 0 ? node->HideRed() : node->ShowRed();
    if (const Ref<TimeNode> time = node->node->GetComponent<TimeNode>(); time && TimeU::Now() < Record().EndTime)
        time->SetEndTime_AllowOverTime(Record().EndTime, 1, {this, &MainSceneUI::OnCumulativeWinsTimeOut});
    if (ActivityMgr::IsCumulativeWinsRaceInitialized()) {
        node->SetRankText(ActivityMgr::GetCWRank(ActivityMgr::GetCWPlayerIndex(), true) + 1);
        UpdateCumulativeWinsOpen();
    } else {
        node->SetStart();
        node->SetRankActive(false);
    }
}

void MainSceneUI::UpdateCumulativeWinsOpen() {
    const Ref<ActivityButton> button = ActivityBtn(kRace);
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    if (ActivityMgr::HasCWReward() && !ActivityMgr::IsCumulativeWinsGottenProgress)
        node->SetOpen(false, true);
    else
        node->SetEndLessTime(Record().EndTime);
}

void MainSceneUI::OnCumulativeWinsTimeOut() {
    ActivityMgr::CheckCumulativeWinsActivity();
    UpdateCumulativeWinsActivity();
    RefreshActivityBtnVisible();
}

void MainSceneUI::OnCumulativeWinsBtnClick() {
    EventMgr::RuvEvent2("Level_COMP", "K1", "Click");
    OnEventEntryClick(kCumulativeWinsClick);
}

void MainSceneUI::ShowCWPicOrEnterMainView() {
    if (ActivityMgr::IsCumulativeWinsRaceInitialized())
        ActivityMgr::EnterCumulativeWinsActivity({}, {}, true, true);
    else
        OpenStartAlert();
}

ACTIVITY_BUTTON("CumulativeWinsBtn", kRace);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::CumulativeWins, .update = &Refresh, .answers = {kRace}});
ACTIVITY_POPUP(kRace, {&CheckStartAlert, &OpenStartFromQueue, &PreLoadStartAlert});
