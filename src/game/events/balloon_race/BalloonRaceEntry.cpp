// The balloon race at home: its button, its tap and its start window, as the races share them (RaceEntry.h).
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceMainAlert.h"
#include "game/events/balloon_race/BalloonRaceWindows.h"
#include "game/events/balloon_race/RaceEntry.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// One name for the activity type, used by the entry, the click record, the closed check and the
// registrations below, so they cannot drift apart.
constexpr ActivityType kBalloons = ActivityType::BalloonRace;

// Everything that sets this race apart for the shared RaceEntries code: keys, preloads, state
// queries and ways in. The lambdas capture nothing, so the record holds no window or scene.
// Designated initialisers must follow the order in which RaceEntry declares its fields, or the
// build fails.
const RaceEntry kBalloonEntry{
    .type = kBalloons,
    .restartKey = "MainSceneUI_CheckBRStart",
    .startKey = BalloonRaceStartAlert::kKey,
    .startLabel = "Alert_BalloonRaceStart",
    .preLoadStart = &BalloonRaceStartAlert::PreLoad,
    .queueStart = [](ResQueue& queue) { BalloonRaceStartAlert::PreLoad(&queue); },
    .mainKey = BalloonRaceMainAlert::kKey,
    .preLoadMain = &BalloonRaceMainAlert::PreLoad,
    .isInitialized = &ActivityMgr::IsBalloonRaceRaceInitialized,
    .playerRank = [] { return ActivityMgr::GetBRRank(ActivityMgr::GetBRPlayerIndex(), true); },
    .hasReward = &ActivityMgr::HasBRReward,
    .isFinished = &ActivityMgr::IsBRRaceFinished,
    .gottenProgress = &ActivityMgr::IsBalloonRaceGottenProgress,
    .showPic = &ActivityMgr::ShouldBalloonRaceShowPic,
    .check = &ActivityMgr::CheckBalloonRaceActivity,
    .enter = [] { ActivityMgr::EnterBalloonRaceActivity({}, {}, true, true); },
    .enterFromQueue =
        [](Callback<Ref<BaseAlert>> opened, Callback<const std::string&> loadFailed) {
            // Passes false where the plain enter above passes true, so the two ways in are not
            // interchangeable. The callbacks are moved on and must not be used here afterwards.
            ActivityMgr::EnterBalloonRaceActivity(std::move(opened), std::move(loadFailed), false, true);
        },
    .playActive =
        [](Node& entry) {
            // The balloon node is looked up at each call, and an entry without one simply plays
            // nothing.
            if (const Ref<BalloonRaceEnterNode> balloon = entry.GetComponentInChildren<BalloonRaceEnterNode>())
                balloon->PlayActiveAnimation();
        }};

// Last link of the tap's path: the button's handler passes kBalloonRaceClick on, whose open step
// lands here, and RaceEntries then chooses between the picture and the main window.
void OpenFromTap(MainSceneUI& ui, const EventEntryClick&) { ui.ShowBRPicOrEnterMainView(); }

const EventEntryClick kBalloonRaceClick{.content = kBalloons,
                                        .clickEvent = "Level_CONCOMP",
                                        .downloadedLog = "下载BalloonRace活动成功",
                                        .failedLog = "下载BalloonRace活动失败",
                                        .open = &OpenFromTap};

void Refresh(MainSceneUI& ui, bool) {
    RaceEntries::Refresh(ui, kBalloonEntry, &MainSceneUI::UpdateBalloonRaceActivity);
}
// Content can arrive after the event has closed, and then the button is left as it is. Otherwise
// the activity is checked before the button is updated, so that the update sees the checked state.
void OnRaceContent(MainSceneUI& ui, ActivityType) {
    if (PlayerData::GetActivityData().IsActivityClosed(kBalloons)) return;
    ActivityMgr::CheckBalloonRaceActivity();
    ui.UpdateBalloonRaceActivity();
}
bool CheckStart(MainScene& scene) { return RaceEntries::CheckStartAlert(scene, kBalloonEntry); }
// The popup functions here only bind kBalloonEntry to the signatures that the home queue expects;
// the decisions are made in RaceEntries.
bool OpenStart(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return RaceEntries::OpenStartFromQueue(scene, row, usePopSkipBlack, kBalloonEntry);
}
float PresentLevelWon(MainSceneUI& ui, ActivityType) { return RaceEntries::PresentLevelWon(ui, kBalloonEntry); }
bool PreLoadStart(MainScene&, const ActivityListVo&) { return RaceEntries::PreLoadStartFromQueue(kBalloonEntry); }

}

// The button's methods form a chain by passing the next step along: Update gets the tap handler
// and Draw, Draw gets the time-out handler and Open, and the time-out handler gets Update again,
// which starts the round anew.
void MainSceneUI::UpdateBalloonRaceActivity() {
    RaceEntries::Update(*this, kBalloonEntry, &MainSceneUI::OnBalloonRaceBtnClick, &MainSceneUI::UpdateBalloonRaceBtn);
}
void MainSceneUI::UpdateBalloonRaceBtn() {
    RaceEntries::Draw(*this, kBalloonEntry, &MainSceneUI::OnBalloonRaceTimeOut, &MainSceneUI::UpdateBalloonRaceOpen);
}
void MainSceneUI::UpdateBalloonRaceOpen() { RaceEntries::Open(*this, kBalloonEntry); }
void MainSceneUI::OnBalloonRaceTimeOut() {
    RaceEntries::TimeOut(*this, kBalloonEntry, &MainSceneUI::UpdateBalloonRaceActivity);
}
void MainSceneUI::OnBalloonRaceBtnClick() { OnEventEntryClick(kBalloonRaceClick); }
void MainSceneUI::ShowBRPicOrEnterMainView() { RaceEntries::ShowPicOrEnter(kBalloonEntry); }

// The button name here must match the one in the rewards registration below, since both refer to
// the same button.
ACTIVITY_BUTTON("BalloonRaceBtn", kBalloons);
ACTIVITY_REWARDS("BalloonRaceBtn", &PresentLevelWon);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::BalloonRace,
                  .update = &Refresh,
                  .answers = {kBalloons},
                  .onDownload = &OnRaceContent});
// The three functions go by position: check, open, preload.
ACTIVITY_POPUP(kBalloons, {&CheckStart, &OpenStart, &PreLoadStart});
