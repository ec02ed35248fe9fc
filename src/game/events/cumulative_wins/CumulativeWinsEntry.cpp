// Cumulative wins at home: its button, its tap and its start window, as the races share them (RaceEntry.h).
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/RaceEntry.h"
#include "game/events/cumulative_wins/CumulativeWinsMainAlert.h"
#include "game/events/cumulative_wins/CumulativeWinsWindows.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

constexpr ActivityType kDogs = ActivityType::CumulativeWins;

// Holds what sets this event apart, so the shared RaceEntries functions can run it without knowing
// its type. The lambdas adapt signatures or fix arguments: queueStart, for one, turns the queue
// reference into the pointer that PreLoad takes.
const RaceEntry kDogEntry{
    .type = kDogs,
    .restartKey = "MainSceneUI_CheckCWStart",
    .startKey = CumulativeWinsStartAlert::kKey,
    .startLabel = "Alert_CumulativeWinsStart",
    .preLoadStart = &CumulativeWinsStartAlert::PreLoad,
    .queueStart = [](ResQueue& queue) { CumulativeWinsStartAlert::PreLoad(&queue); },
    .mainKey = CumulativeWinsMainAlert::kKey,
    .preLoadMain = &CumulativeWinsMainAlert::PreLoad,
    .isInitialized = &ActivityMgr::IsCumulativeWinsRaceInitialized,
    .playerRank = [] { return ActivityMgr::GetCWRank(ActivityMgr::GetCWPlayerIndex(), true); },
    .hasReward = &ActivityMgr::HasCWReward,
    .isFinished = &ActivityMgr::IsCWRaceFinished,
    .gottenProgress = &ActivityMgr::IsCumulativeWinsGottenProgress,
    .showPic = &ActivityMgr::ShouldCumulativeWinsShowPic,
    .check = &ActivityMgr::CheckCumulativeWinsActivity,
    .enter = [] { ActivityMgr::EnterCumulativeWinsActivity({}, {}, true, true); },
    .enterFromQueue =
        [](Callback<Ref<BaseAlert>> opened, Callback<const std::string&> loadFailed) {
            // Differs from enter in passing the caller's callbacks through and false as the third
            // argument; both are moved, being owned by this call.
            ActivityMgr::EnterCumulativeWinsActivity(std::move(opened), std::move(loadFailed), false, true);
        },
    .playActive =
        [](Node& entry) {
            // Does nothing when the button holds no such node.
            if (const Ref<CumulativeWinsEnterNode> dog = entry.GetComponentInChildren<CumulativeWinsEnterNode>())
                dog->PlayDogActiveAnimation();
        }};

void OpenDogsFromTap(MainSceneUI& ui, const EventEntryClick&) { ui.ShowCWPicOrEnterMainView(); }

// A tap goes from OnCumulativeWinsBtnClick through this description to OpenDogsFromTap, and from
// there to ShowPicOrEnter. The two log texts say in Chinese that the event's download succeeded or
// failed.
const EventEntryClick kDogsClick{.content = kDogs,
                                 .clickEvent = "Level_COMP",
                                 .downloadedLog = "下载CumulativeWins活动成功",
                                 .failedLog = "下载CumulativeWins活动失败",
                                 .open = &OpenDogsFromTap};

void RefreshDogs(MainSceneUI& ui, bool) {
    RaceEntries::Refresh(ui, kDogEntry, &MainSceneUI::UpdateCumulativeWinsActivity);
}
// The event may have closed while its content was downloading, so that is tested first. The check
// then runs before the button update, so that the button is drawn from the state it leaves.
void OnDogsContent(MainSceneUI& ui, ActivityType) {
    if (PlayerData::GetActivityData().IsActivityClosed(kDogs)) return;
    ActivityMgr::CheckCumulativeWinsActivity();
    ui.UpdateCumulativeWinsActivity();
}
// This and the next functions only add kDogEntry to fit the signatures that the registrations at
// the end expect.
bool CheckDogsStart(MainScene& scene) { return RaceEntries::CheckStartAlert(scene, kDogEntry); }
bool OpenDogsStart(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return RaceEntries::OpenStartFromQueue(scene, row, usePopSkipBlack, kDogEntry);
}
bool PreLoadDogsStart(MainScene&, const ActivityListVo&) { return RaceEntries::PreLoadStartFromQueue(kDogEntry); }
float PresentDogsWon(MainSceneUI& ui, ActivityType) { return RaceEntries::PresentLevelWon(ui, kDogEntry); }

}

// Update, Draw and TimeOut are chained by the member pointers handed over: Update is given the tap
// handler and UpdateCumulativeWinsBtn, Draw is given the time-out and open steps, and TimeOut is
// given this method again, which closes the loop.
void MainSceneUI::UpdateCumulativeWinsActivity() {
    RaceEntries::Update(*this, kDogEntry, &MainSceneUI::OnCumulativeWinsBtnClick,
                        &MainSceneUI::UpdateCumulativeWinsBtn);
}
void MainSceneUI::UpdateCumulativeWinsBtn() {
    RaceEntries::Draw(*this, kDogEntry, &MainSceneUI::OnCumulativeWinsTimeOut, &MainSceneUI::UpdateCumulativeWinsOpen);
}
void MainSceneUI::UpdateCumulativeWinsOpen() { RaceEntries::Open(*this, kDogEntry); }
void MainSceneUI::OnCumulativeWinsTimeOut() {
    RaceEntries::TimeOut(*this, kDogEntry, &MainSceneUI::UpdateCumulativeWinsActivity);
}
void MainSceneUI::OnCumulativeWinsBtnClick() { OnEventEntryClick(kDogsClick); }
void MainSceneUI::ShowCWPicOrEnterMainView() { RaceEntries::ShowPicOrEnter(kDogEntry); }

// This registration and the next name the same button, so a rename has to reach both strings.
ACTIVITY_BUTTON("CumulativeWinsBtn", kDogs);
ACTIVITY_REWARDS("CumulativeWinsBtn", &PresentDogsWon);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::CumulativeWins,
                  .update = &RefreshDogs,
                  .answers = {kDogs},
                  .onDownload = &OnDogsContent});
// The order is check, open, preload.
ACTIVITY_POPUP(kDogs, {&CheckDogsStart, &OpenDogsStart, &PreLoadDogsStart});
