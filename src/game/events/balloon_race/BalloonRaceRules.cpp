// The balloon race in the live-event manager: a race of consecutive wins, where a lost level pops every balloon and
// the first racer to the round's target is the only winner.
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceMainAlert.h"
#include "game/events/balloon_race/FiveSeatRace.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The members filled here are references into the activity data, since FiveSeatRace assigns
// through a const RaceRecord and then saves. The record holds no state of its own, and what is
// written through it is what SaveData stores. The fields are matched by position, so their order
// must stay that of RaceRecord's members.
RaceRecord Balloons(ActivityData& data) {
    return {data.BRRobotIds, data.BRPLayerData,       data.BRProgress,   data.BRCompleteDateline,
            data.BRRound,    data.BRPerformanceScore, data.BRPickReward, data.BRIsShowCanClaimReward};
}

// Rank counts from zero. A round and rank without a row give an empty result, which
// FiveSeatRace::HasReward takes as nothing to claim, so a missing row does not stop the race.
std::optional<RaceReward> BalloonReward(int round, int rank) {
    const ConsecutiveWinsVo* row = ActivityMgr::GetBalloonRaceVo(round, rank);
    if (!row) return std::nullopt;
    return RaceReward{row->Rewards, row->Score, row->Fail};
}

// One finisher and finishedAt of 1 work together: Update holds the other robots one short of the
// target once a robot is there, and the race counts as finished as soon as one seat reaches it.
// With lossEmpties a lost level sets robots as well as the player back to zero. With cardsByRound
// the card packs are remembered by round, and Claim returns the round instead of the place, so
// claimWord is given the round alone.
const RaceKind kBalloonRace{.type = ActivityType::BalloonRace,
                            .analytics = "Level_CONCOMP",
                            .logName = "BalloonRace",
                            .positionKey = "BRLastShownPosition",
                            .roundKey = "BRLastShownRound",
                            .failedKey = "BRShownFailed",
                            .lossEmpties = true,
                            .finishersOf = [](int) { return 1; },
                            .cardsByRound = true,
                            .claimWord = "Reward_{0}",
                            .scoreWord = "Perform_Suc_{0}",
                            .failWord = "Perform_Fail_{0}",
                            .record = &Balloons,
                            .rewardOf = &BalloonReward,
                            .showPic = &ActivityMgr::ShouldBalloonRaceShowPic,
                            .gottenProgress = &ActivityMgr::IsBalloonRaceGottenProgress,
                            .setStartType = [](int type) { ActivityMgr::BRStartType = BalloonRaceStartType(type); },
                            .finishedAt = 1};

FiveSeatRace& Race() {
    // Built on the first call and kept from then on. The rank lists and the cached last-shown
    // values live in this object and not in the save, so the forwarding methods below must share
    // this one instance to agree with each other.
    static FiveSeatRace race(kBalloonRace);
    return race;
}

// The hooks name the ActivityMgr methods rather than the race itself, so a fresh start through
// ResetBalloonRace also forgets the paid boxes.
ACTIVITY_HOOKS({.type = ActivityType::BalloonRace,
                .check = &ActivityMgr::CheckBalloonRaceActivity,
                .freshStart = &ActivityMgr::ResetBalloonRace,
                .opensAfresh = true});

}

// From here on the manager's methods mostly forward to the shared race, which checks its own
// preconditions. Calls that move the race, such as the update and the success and failure notices,
// do nothing until the race has been initialized.
void ActivityMgr::CheckBalloonRaceActivity() { Race().Check(); }
void ActivityMgr::InitBalloonRaceConfig() { Race().InitConfig(); }
bool ActivityMgr::CheckDownloadBalloonRaceResource(int activityId) { return Race().CheckDownload(activityId); }
// With needInit a race already under way answers true at once. Without it the call only tells
// whether a race could start, and sets nothing up.
bool ActivityMgr::TryStartBRRace(bool showTips, bool needInit) { return Race().TryStart(showTips, needInit); }
void ActivityMgr::InitializeBalloonRaceRace() { Race().Initialize(); }
bool ActivityMgr::IsBalloonRaceRaceInitialized() { return Race().IsInitialized(); }
void ActivityMgr::UpdateBalloonRaceRaceData() { Race().Update(); }
void ActivityMgr::NotifyBalloonRaceSuccess() { Race().NotifySuccess(); }
void ActivityMgr::NotifyBalloonRaceFailed() { Race().NotifyFailed(); }
int ActivityMgr::GetBalloonRaceMaxProgress(int round) { return Race().MaxProgress(round); }
int ActivityMgr::GetBRPlayerIndex() { return Race().PlayerIndex(); }
int ActivityMgr::GetBRCompleteCount() { return Race().CompleteCount(); }
bool ActivityMgr::IsBRRaceFinished() { return Race().IsFinished(); }
bool ActivityMgr::IsBRPlayerCompleteRace() { return Race().IsPlayerComplete(); }
// The index is a seat from 0 to 4 and the rank counts from zero, so the leader gets 0. A seat
// outside that range gives -1. With updateRaceData the robots catch up first, which can change the
// ranks and save.
int ActivityMgr::GetBRRank(int index, bool updateRaceData) { return Race().Rank(index, updateRaceData); }
std::vector<int> ActivityMgr::GetBRRankList(bool updateRaceData) { return Race().RankList(updateRaceData); }
bool ActivityMgr::HasBRReward() { return Race().HasReward(); }
// Returns the round that was paid, or -1 with an emptied reward set when there is nothing to
// claim.
int ActivityMgr::ClaimBRReward(RewardConfigSet& rewardConfigSet) { return Race().Claim(rewardConfigSet); }
void ActivityMgr::CheckBRCardRewardAvailable(RewardConfigSet& rewardCfgSet, int round) {
    Race().DropClaimedCards(rewardCfgSet, round);
}
void ActivityMgr::SetBRRewardState(int round) { Race().SetRewardState(round); }
bool ActivityMgr::IsGetBRReward(int round) { return Race().IsGetReward(round); }
void ActivityMgr::BRStartNextRound() { Race().StartNextRound(); }
bool ActivityMgr::CheckBRRestartRound() { return Race().CheckRestartRound(); }
void ActivityMgr::ClearBalloonRaceRaceData() { Race().ClearRaceData(); }
// The developer's reset: its boxes are paid again from the first.
void ActivityMgr::ResetBalloonRace() {
    // Reset alone leaves these notes in place. Claim empties the reward of a box noted as paid, so
    // boxes numbered again from the start would then pay nothing.
    PlayerData::ForgetRunsPaid(ActivityType::BalloonRace);
    Race().Reset();
}
// Closes the event and sets its end time to -1 before the reset, while ResetBalloonRace leaves
// both as they are.
void ActivityMgr::ResetBalloonRaceData() { Race().ResetData(); }
std::vector<int> ActivityMgr::GetLastShownBRPositions() { return Race().LastShownPositions(); }
void ActivityMgr::NotifySyncLastShownBRPosition() { Race().SyncLastShownPositions(); }
bool ActivityMgr::ShouldShowBRFirstEnterTips() { return Race().ShouldShowFirstEnterTips(); }
int ActivityMgr::GetBRLastShownRound() { return Race().LastShownRound(); }
void ActivityMgr::SetBRLastShownRound(int round) { Race().SetLastShownRound(round); }
bool ActivityMgr::GetBRShouldShowFail(int index) { return Race().ShouldShowFail(index); }
void ActivityMgr::SetBRShouldShowFail(int index, bool shouldShow) { Race().SetShouldShowFail(index, shouldShow); }
int ActivityMgr::GetBRShownFailedFlag() { return Race().ShownFailedFlag(); }
void ActivityMgr::SetBRShownFailedFlag(int flag) { Race().SetShownFailedFlag(flag); }
// The flag holds one bit for each seat, so zero clears the mark of all five at once.
void ActivityMgr::ClearBRShownFailed() { Race().SetShownFailedFlag(0); }
int ActivityMgr::CalcBRRobotId(int performanceScore) { return Race().CalcRobotId(performanceScore); }
void ActivityMgr::InitBRRankList() { Race().InitRankList(); }
void ActivityMgr::UpdateBRRank() { Race().UpdateRank(); }
int ActivityMgr::CalcRobotProgress(int robotId, int64_t srcTime, int64_t dstTime, int curProgress, int maxProgress,
                                   int64_t& lastTime, bool& failed) {
    return Race().CalcRobotProgress(robotId, srcTime, dstTime, curProgress, maxProgress, lastTime, failed);
}

const ConsecutiveWinsVo* ActivityMgr::GetBalloonRaceVo(int round, int rank) {
    for (const ConsecutiveWinsVo& row : ConsecutiveWinsCFG::Rows())
        if (row.Round == round && row.Position == rank + 1) return &row;
    return nullptr;
}

// Brings the race up to date and, if asked, opens its window. A race that can't be entered is
// reported by a null alert through the callback.
void ActivityMgr::EnterBalloonRaceActivity(Callback<Ref<BaseAlert>> callback, Callback<const std::string&> loadFailed,
                                           bool showDisconnectTips, bool needShowMainUI) {
    // The tests run from left to right and stop at the first that fails, so a closed event does
    // not reach the network check, which may show the disconnect tip.
    const bool running = !PlayerData::GetActivityData().IsActivityClosed(ActivityType::BalloonRace) &&
                         !CheckNetworkDisconnection(showDisconnectTips) && IsBalloonRaceRaceInitialized();
    if (!running) {
        if (callback) callback(nullptr);
        return;
    }
    // The robots catch up before the window is opened, so that it starts from current progress and
    // ranks.
    UpdateBalloonRaceRaceData();
    // A caller that wants only the refresh ends here, and neither of its callbacks is run.
    if (!needShowMainUI) return;
    // The preload and the window share this one queue, so what PreLoad puts in it belongs to the
    // same load as the alert.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    BalloonRaceMainAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(
        BalloonRaceMainAlert::kKey, std::move(callback),
        {.openAnimation = 1, .showBlackBgType = 0, .queue = queue, .loadFailed = std::move(loadFailed)});
}
