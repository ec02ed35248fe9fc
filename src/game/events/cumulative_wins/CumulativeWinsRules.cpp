// Cumulative wins in the live-event manager: the balloon race's twin, where wins add up whatever is lost in between
// and the first three racers to the target are rewarded by place.
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/FiveSeatRace.h"
#include "game/events/cumulative_wins/CumulativeWinsMainAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The braces fill RaceRecord by position, so the fields here must stay in the order in which it
// takes them. The pointer to this function in kCumulativeWins is how the shared race code gets at
// this event's own fields.
RaceRecord Wins(ActivityData& data) {
    return {data.CWRobotIds, data.CWPLayerData,       data.CWProgress,   data.CWCompleteDateline,
            data.CWRound,    data.CWPerformanceScore, data.CWPickReward, data.CWIsShowCanClaimReward};
}

// Looks up the table row for a round and a place, where rank counts from zero. A place with no row
// gives nullopt, which keeps "no such reward" apart from a row that merely lists nothing.
std::optional<RaceReward> WinsReward(int round, int rank) {
    const CumulativeWinsVo* row = ActivityMgr::GetCumulativeWinsVo(round, rank);
    if (!row) return std::nullopt;
    return RaceReward{row->Rewards, row->Score, 0};
}

// In rounds 1 and 2 two robots may finish, so the third place waits for the player; in round 3 three may.
int Finishers(int round) { return round < 3 ? 2 : 3; }

// Everything that sets this race apart from the common five-seat rules is given here as values and
// function pointers. Designated initialisers must follow the order in which RaceKind declares its
// fields, so a new entry can't go just anywhere. The lambda turns a plain int into
// CumulativeWinsStartType, which DogStartText later reads to choose its line.
const RaceKind kCumulativeWins{
    .type = ActivityType::CumulativeWins,
    .analytics = "Level_COMP",
    .logName = "CumulativeWins",
    .positionKey = "CWLastShownPosition",
    .roundKey = "CWLastShownRound",
    .lossEmpties = false,
    .finishersOf = &Finishers,
    .cardsByRound = false,
    .claimWord = "Reward_{0}_{1}",
    .scoreWord = "Perform_{0}",
    .record = &Wins,
    .rewardOf = &WinsReward,
    .showPic = &ActivityMgr::ShouldCumulativeWinsShowPic,
    .gottenProgress = &ActivityMgr::IsCumulativeWinsGottenProgress,
    .setStartType = [](int type) { ActivityMgr::CWStartType = CumulativeWinsStartType(type); },
    .finishedAt = 3};

// The static local is built on the first call, when kCumulativeWins is needed, and the same object
// serves each later call. State that the race keeps between calls is therefore shared by the
// ActivityMgr methods below.
FiveSeatRace& Race() {
    static FiveSeatRace race(kCumulativeWins);
    return race;
}

// The manager reaches this event through these pointers. The fresh start is ResetCumulativeWins,
// not ResetCumulativeWinsData, so it also forgets which runs were paid.
ACTIVITY_HOOKS({.type = ActivityType::CumulativeWins,
                .check = &ActivityMgr::CheckCumulativeWinsActivity,
                .freshStart = &ActivityMgr::ResetCumulativeWins,
                .opensAfresh = true});

}

// From here on most methods only pass their arguments to the one race object. A rule that should
// differ for this event alone belongs in kCumulativeWins, not in these wrappers.
void ActivityMgr::CheckCumulativeWinsActivity() { Race().Check(); }
void ActivityMgr::InitCumulativeWinsConfig() { Race().InitConfig(); }
bool ActivityMgr::CheckDownloadCumulativeWinsResource(int activityId) { return Race().CheckDownload(activityId); }
bool ActivityMgr::TryStartCWRace(bool showTips, bool needInit) { return Race().TryStart(showTips, needInit); }
void ActivityMgr::InitializeCumulativeWinsRace() { Race().Initialize(); }
bool ActivityMgr::IsCumulativeWinsRaceInitialized() { return Race().IsInitialized(); }
void ActivityMgr::UpdateCumulativeWinsRaceData() { Race().Update(); }
void ActivityMgr::NotifyCumulativeWinsSuccess() { Race().NotifySuccess(); }
int ActivityMgr::GetCumulativeWinsMaxProgress(int round) { return Race().MaxProgress(round); }
int ActivityMgr::GetCWPlayerIndex() { return Race().PlayerIndex(); }
int ActivityMgr::GetCWCompleteCount() { return Race().CompleteCount(); }
bool ActivityMgr::IsCWRaceFinished() { return Race().IsFinished(); }
bool ActivityMgr::IsCWPlayerCompleteRace() { return Race().IsPlayerComplete(); }
int ActivityMgr::GetCWRank(int index, bool updateRaceData) { return Race().Rank(index, updateRaceData); }
std::vector<int> ActivityMgr::GetCWRankList(bool updateRaceData) { return Race().RankList(updateRaceData); }
bool ActivityMgr::HasCWReward() { return Race().HasReward(); }
int ActivityMgr::ClaimCWReward(RewardConfigSet& rewardConfigSet) { return Race().Claim(rewardConfigSet); }
void ActivityMgr::CheckCWCardRewardAvailable(RewardConfigSet& rewardCfgSet, int rank) {
    Race().DropClaimedCards(rewardCfgSet, rank);
}
void ActivityMgr::SetCWRewardState(int rank) { Race().SetRewardState(rank); }
bool ActivityMgr::IsGetCWReward(int rank) { return Race().IsGetReward(rank); }
void ActivityMgr::CWStartNextRound() { Race().StartNextRound(); }
bool ActivityMgr::CheckCWRestartRound() { return Race().CheckRestartRound(); }
void ActivityMgr::ClearCumulativeWinsRaceData() { Race().ClearRaceData(); }
// The developer's reset: its boxes are paid again from the first.
void ActivityMgr::ResetCumulativeWins() {
    PlayerData::ForgetRunsPaid(ActivityType::CumulativeWins);
    Race().Reset();
}
// Unlike ResetCumulativeWins, this wrapper makes no call to ForgetRunsPaid.
void ActivityMgr::ResetCumulativeWinsData() { Race().ResetData(); }
std::vector<int> ActivityMgr::GetLastShownCWPositions() { return Race().LastShownPositions(); }
void ActivityMgr::NotifySyncLastShownCWPosition() { Race().SyncLastShownPositions(); }
bool ActivityMgr::ShouldShowCWFirstEnterTips() { return Race().ShouldShowFirstEnterTips(); }
int ActivityMgr::GetCWLastShownRound() { return Race().LastShownRound(); }
void ActivityMgr::SetCWLastShownRound(int round) { Race().SetLastShownRound(round); }
int ActivityMgr::CalcCWRobotId(int performanceScore) { return Race().CalcRobotId(performanceScore); }
void ActivityMgr::InitCWRankList() { Race().InitRankList(); }
void ActivityMgr::UpdateCWRank() { Race().UpdateRank(); }
int ActivityMgr::CalcCWRobotProgress(int robotId, int64_t srcTime, int64_t dstTime, int curProgress, int maxProgress,
                                     int64_t& lastTime) {
    // The race's method needs a place to write its failure flag, but this signature has none to
    // pass on. Callers get the new progress as the result and the time through lastTime.
    bool failed = false;
    return Race().CalcRobotProgress(robotId, srcTime, dstTime, curProgress, maxProgress, lastTime, failed);
}

// Ranks count from zero and the table's positions from one: rank 0 in round 2 finds the row with
// Round 2 and Position 1. The first match wins, and callers must be ready for nullptr, as
// WinsReward is.
const CumulativeWinsVo* ActivityMgr::GetCumulativeWinsVo(int round, int rank) {
    for (const CumulativeWinsVo& row : CumulativeWinsCFG::Rows())
        if (row.Round == round && row.Position == rank + 1) return &row;
    return nullptr;
}

void ActivityMgr::EnterCumulativeWinsActivity(Callback<Ref<BaseAlert>> callback,
                                              Callback<const std::string&> loadFailed, bool showDisconnectTips,
                                              bool showMainUI) {
    // The order matters because && stops at the first failure: a closed activity never gets as far
    // as the network check, so no disconnect tip is asked for on its behalf.
    const bool running = !PlayerData::GetActivityData().IsActivityClosed(ActivityType::CumulativeWins) &&
                         !CheckNetworkDisconnection(showDisconnectTips) && IsCumulativeWinsRaceInitialized();
    if (!running) {
        // A null window tells the caller that nothing will open.
        if (callback) callback(nullptr);
        return;
    }
    // The race is brought up to date before the window is asked for. With showMainUI false that
    // update is the whole effect, and callback is not called.
    UpdateCumulativeWinsRaceData();
    if (!showMainUI) return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CumulativeWinsMainAlert::PreLoad(queue.get());
    // The window gets the same queue that PreLoad was given just above. Both callbacks are moved
    // away here, so neither may be used after this call.
    UIMgr::Instance()->ShowAlert(
        CumulativeWinsMainAlert::kKey, std::move(callback),
        {.openAnimation = 1, .showBlackBgType = 0, .queue = queue, .loadFailed = std::move(loadFailed)});
}
