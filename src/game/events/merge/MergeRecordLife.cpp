#include "game/events/merge/MergeRecordLife.h"

#include "game/config/HomeTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

namespace MergeGen {

namespace {

void FetchRecordBoardArt(ActivityType type, int theme) {
    if (const Ref<ResMgr> downloads = ResMgr::Instance()) downloads->DownloadActivityRemoteRes(type, {}, theme);
}

void CloseRecordBoardKind(ActivityData& data, ActivityType type) {
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SetActivityEndTime(type, -1);
}

void CheckRunningRecordBoard(const RecordBoardLife& life, ActivityData& data, const ActivityInfo& info,
                             bool isFinished) {
    if (life.tidy) life.tidy();
    if (!GameMgr::IsActivityDownloaded(life.type, ActivityTheme{info.Theme}))
        return FetchRecordBoardArt(life.type, info.Theme);
    if (info.EndTime >= TimeU::Now()) return;
    // The period is over: what is left waits for the board's closing to be settled.
    Leftovers& left = LeftoversOf(life.type);
    life.noteLeftovers(left);
    left.end = info.EndTime;
    EventMgr::RuvEvent2(life.analytics, "Close", std::to_string(left.itemNum));
    const bool endedAhead = TakeRunEndedAhead(data, {life.type, life.endless, life.vertical});
    if (isFinished || endedAhead) {
        for (const ActivityType type : {life.type, life.endless, life.vertical}) CloseRecordBoardKind(data, type);
        life.settle();
    }
    if (endedAhead) SettleAtOnce(life.type);
    life.save();
    data.SaveData();
}

void CheckClosedRecordBoard(const RecordBoardLife& life, bool isFinished) {
    if (isFinished) return;
    // The run a launch ended as met ahead, its clock set back before the run's true opening, which the clock stands in
    // again: it opens again to its own end, as it runs on the honest road, with the board its settling left.
    if (const std::optional<int64_t> again =
            PlayerData::GetSettledRuns().EndedAtLaunchStoodIn(int(life.type), TimeU::Now());
        again && GameMgr::IsActivityDownloaded(life.type, ScheduledTheme(life.type))) {
        OpenRunStoodInAgain(PlayerData::GetActivityData(), life.type, *again, life.startPeriod);
        return;
    }
    int64_t end = 0;
    bool completed = false;
    if (!ActivityMgr::IsActivityCanOpen(life.type, true, end, completed, 5)) return;
    // A player's first merge event is the second board, whose rules are the gentlest start. It opens in the look its
    // own calendar gives it now, and its content is fetched in that look: the look saved on its record is that of its
    // last run (none on a new player's save), and content asked for in that one never comes while the board is themed.
    if (MergeU::ShouldForceOpenMerge2AsFirst() && ActivityMgr::IsActivityCanOpen(life.type, false, end, completed, 0)) {
        if (GameMgr::IsActivityDownloaded(ActivityType::Merge2, ScheduledTheme(ActivityType::Merge2)))
            MergeU::ForceOpenMerge2(end);
        else
            FetchRecordBoardArt(ActivityType::Merge2, -1);
        return;
    }
    const ActivityTheme theme = ScheduledTheme(life.type);
    if (!GameMgr::IsActivityDownloaded(life.type, theme)) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(life.type));
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5) FetchRecordBoardArt(life.type, int(theme));
        return;
    }
    if (!ActivityMgr::CheckActivityOpen(life.type, true, end)) return;
    life.startPeriod();
}

}

void CheckRecordBoard(const RecordBoardLife& life, bool isFinished) {
    ActivityData& data = PlayerData::GetActivityData();
    const ActivityInfo info = data.GetActivityInfo(life.type);
    if (info.State != ActivityInfo::kClosed) return CheckRunningRecordBoard(life, data, info, isFinished);
    CheckClosedRecordBoard(life, isFinished);
}

}
