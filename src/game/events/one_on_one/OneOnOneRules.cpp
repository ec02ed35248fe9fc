// The one-on-one race in the live-event manager: its open, end and close check, which settles a finished match into
// the streak that sets the next opponent's strength, and the opponent, who gains energy with the clock.
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

#include <algorithm>

namespace {

constexpr ActivityType kDuelRace = ActivityType::OneOnOne;
constexpr int kMaxStepsAtOnce = 40;

// The cached strength row of the opponent, and the row number it was read for: an opening that moves the strength,
// or a copy of the save from the account's other device, gives the next match another row while the game runs on.
const OneOnOneVo* robotVo = nullptr;
int robotVoRow = 0;

void CountResult(ActivityData& data) {
    if (data.OneOnOneState <= 0 || data.OneOnOneEnergyCount + data.OneOnOneRobotEnergyCount <= 0) return;
    int& streak = data.OneOnOneStreakCount;
    if (data.OneOnOneEnergyCount < data.OneOnOneRobotEnergyCount)
        streak = streak >= 0 ? -1 : streak - 1;
    else
        streak = streak <= 0 ? 1 : streak + 1; // a tie counts for the player
}

// Two results of a kind in a row move the opponent a row up or down, and the count starts again.
void AdjustStrength(ActivityData& data) {
    const int rows = int(OneOnOneCFG::items.size());
    if (data.OneOnOneStreakCount >= 2 && data.OneOnOneRobotCfgId < rows) {
        ++data.OneOnOneRobotCfgId;
        data.OneOnOneStreakCount = 0;
    } else if (data.OneOnOneStreakCount <= -2 && data.OneOnOneRobotCfgId >= 2) {
        --data.OneOnOneRobotCfgId;
        data.OneOnOneStreakCount = 0;
    }
}

void ResetMatch(ActivityData& data) {
    data.OneOnOneState = 0;
    data.OneOnOneRobotId = 0;
    data.OneOnOneEnergyCount = 0;
    data.OneOnOneRobotEnergyCount = 0;
    data.OneOnOneRobotUpdateTime = 0;
    data.SaveData();
}

int DrawStep(const OneOnOneVo& row) {
    const int roll = RandomU::randomInt(100);
    if (roll <= row.Weight3) return RandomU::randomInt(row.Score3, row.Score4);
    if (roll <= row.Weight3 + row.Weight2) return RandomU::randomInt(row.Score2, row.Score3);
    return RandomU::randomInt(row.Score1, row.Score2);
}

void CheckFromHome() { ActivityMgr::CheckOneOnOneActivity(false); }

bool FeedRaceEnergy(const LevelWin& win) {
    if (GameMgr::oneOnOneEnergyCountInOneLevel <= 0) return false;
    ActivityMgr::AddOneOnOneItems(win.multiplier * GameMgr::oneOnOneEnergyCountInOneLevel);
    GameMgr::oneOnOneEnergyCountInOneLevel = 0;
    return true;
}

void ResetForFreshStart() {
    PlayerData::GetActivityData().OneOnOneStreakCount = 0;
    ResetMatch(PlayerData::GetActivityData());
}

// The race of a run that a launch ends as one of a period its clock has not reached: the match, its energies, the
// streak and the opponent's strength, and the counts the window showed last. When the clock comes back inside that
// run, it goes on with them, whatever the end of that run and a run opened meanwhile did to them.
constexpr const char* kShownCounts[] = {OneOnOneView::KPlayerEnergyCount, OneOnOneView::KRobotEnergyCount,
                                        OneOnOneView::KOpen1v1Times};

std::string PutRaceAside() {
    const ActivityData& data = PlayerData::GetActivityData();
    std::string kept = Format("{0} {1} {2} {3} {4} {5} {6}", data.OneOnOneState, data.OneOnOneRobotId,
                              data.OneOnOneRobotCfgId, data.OneOnOneStreakCount, data.OneOnOneEnergyCount,
                              data.OneOnOneRobotEnergyCount, data.OneOnOneRobotUpdateTime);
    for (const char* key : kShownCounts) kept += Format(" {0}", PrefsU::GetInt(key, 0));
    return kept;
}

void TakeRaceBack(const std::string& kept, const EndedAtLaunch&) {
    const std::vector<std::string> parts = Strings::Split(kept, ' ');
    if (parts.size() != 7 + std::size(kShownCounts)) return;
    std::vector<int64_t> values;
    for (const std::string& part : parts) {
        const std::optional<int64_t> value = Strings::ParseInt64(part);
        if (!value) return;
        values.push_back(*value);
    }
    ActivityData& data = PlayerData::GetActivityData();
    data.OneOnOneState = int(values[0]);
    data.OneOnOneRobotId = int(values[1]);
    data.OneOnOneRobotCfgId = int(values[2]);
    data.OneOnOneStreakCount = int(values[3]);
    data.OneOnOneEnergyCount = int(values[4]);
    data.OneOnOneRobotEnergyCount = int(values[5]);
    data.OneOnOneRobotUpdateTime = values[6];
    for (size_t i = 0; i < std::size(kShownCounts); ++i) PrefsU::SetInt(kShownCounts[i], int(values[7 + i]));
    data.SaveData();
}

ACTIVITY_HOOKS({.type = kDuelRace,
                .check = &CheckFromHome,
                .feedLevel = &FeedRaceEnergy,
                .freshStart = &ResetForFreshStart,
                .putsAside = &PutRaceAside,
                .takesBack = &TakeRaceBack});

}

void ActivityMgr::CheckOneOnOneActivity(bool isFinished) {
    ActivityData& data = PlayerData::GetActivityData();
    const ActivityInfo info = data.GetActivityInfo(kDuelRace);
    const ActivityListVo* row = ActivityListCFG::getVo(int(kDuelRace));
    int64_t endMs = 0;
    bool completed = false;
    if (info.State == ActivityInfo::kClosed && !IsActivityCanOpen(kDuelRace, true, endMs, completed, 5)) return;
    if (!GameMgr::IsActivityDownloaded(kDuelRace)) {
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
            if (const Ref<ResMgr> resources = ResMgr::Instance())
                resources->DownloadActivityRemoteRes(kDuelRace, {}, -1);
        return;
    }
    const bool ended = TimeU::Now() >= info.EndTime;
    if (info.State != ActivityInfo::kClosed && !ended) return UpdateOneOnOneRobotData(false);
    if (info.State != ActivityInfo::kClosed && !isFinished && data.OneOnOneState > 0) {
        UpdateOneOnOneRobotData(false);
        data.SetActivityState(kDuelRace, ActivityInfo::kFinished);
        return data.SaveData();
    }
    if (info.State != ActivityInfo::kClosed) {
        CountResult(data);
        data.SetActivityState(kDuelRace, ActivityInfo::kClosed);
        data.SetActivityEndTime(kDuelRace, -1);
    } else {
        if (isFinished || !row || !CheckActivityOpen(*row, true, endMs)) return;
        for (const char* key :
             {OneOnOneView::KPlayerEnergyCount, OneOnOneView::KRobotEnergyCount, OneOnOneView::KOpen1v1Times})
            PrefsU::SetInt(key, 0);
        AdjustStrength(data);
    }
    ResetMatch(data);
}

void ActivityMgr::UpdateOneOnOneRobotData(bool isForce) {
    ActivityData& data = PlayerData::GetActivityData();
    if (data.IsActivityClosed(kDuelRace) || data.OneOnOneState <= 0) return;
    if (!robotVo || isForce || robotVoRow != data.OneOnOneRobotCfgId) {
        robotVo = OneOnOneCFG::getVo(data.OneOnOneRobotCfgId);
        robotVoRow = data.OneOnOneRobotCfgId;
    }
    if (!robotVo) return;
    if (data.OneOnOneRobotUpdateTime < 1) {
        data.OneOnOneRobotUpdateTime = TimeU::Now();
        return;
    }
    const int64_t end = data.GetActivityInfo(kDuelRace).EndTime;
    const int64_t now = TimeU::Now();
    const int64_t until = std::min(end, now);
    const int64_t since = data.OneOnOneRobotUpdateTime;
    const int64_t interval = int64_t(robotVo->TimeInterval) * 1000;
    if (since >= end || until - since <= interval) return;
    data.OneOnOneRobotUpdateTime = now; // the part of an interval left over is dropped
    const int64_t steps = interval > 0 ? std::min<int64_t>((until - since) / interval, kMaxStepsAtOnce) : 0;
    for (int64_t i = 0; i < steps; ++i) {
        const int gain = DrawStep(*robotVo);
        if (gain > 0) data.OneOnOneRobotEnergyCount += gain;
    }
    data.SaveData();
}

const OneOnOneVo* ActivityMgr::OneOnOneRobotVo() { return robotVo; }

void ActivityMgr::AddOneOnOneItems(int num) {
    ActivityData& data = PlayerData::GetActivityData();
    if (!GameMgr::IsActivityDownloaded(kDuelRace) || !data.IsActivityOpening(kDuelRace) || data.OneOnOneState <= 0)
        return;
    levelOneOnOneNum = num;
    data.OneOnOneEnergyCount += DoubleFactor() * num;
    data.SaveData();
}
