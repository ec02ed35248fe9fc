#include "game/events/merge/gen4/Merge4Life.h"

#include "game/config/HomeTables.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen4/Merge4Doors.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

namespace {

constexpr ActivityType kDoors = ActivityType::Merge4;

ActivityData& DoorsRecord() { return PlayerData::GetActivityData(); }

void FetchArt(ActivityType type, int theme) {
    if (const Ref<ResMgr> downloads = ResMgr::Instance()) downloads->DownloadActivityRemoteRes(type, {}, theme);
}

void CloseKind(ActivityData& data, ActivityType type) {
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SetActivityEndTime(type, -1);
}

void FreshBoard(ActivityData& data, int items) {
    data.Merge4ShowLevel = 1;
    data.Merge4GetBigReward = false;
    data.Merge4SaveID = {};
    data.Merge4ItemNum = items;
    data.Merge4ShowScore = {};
    data.Merge4Handbook = {};
    data.Merge4HandbookRewardClaimFlag = 0;
    data.Merge4MaxBubbleNum = 0;
    data.Merge4NeedOpenDoor = false;
    data.Merge4RepositoryID = {};
}

void CheckRunning(ActivityData& data, const ActivityInfo& info, bool isFinished) {
    if (data.Merge4ShowLevel < 1) data.Merge4ShowLevel = 1;
    if (!GameMgr::IsActivityDownloaded(kDoors, ActivityTheme{info.Theme})) return FetchArt(kDoors, info.Theme);
    if (info.EndTime >= TimeU::Now()) return;
    // The run is over: what is left waits for the board's closing to be settled.
    MergeGen::Leftovers& left = MergeGen::LeftoversOf(kDoors);
    left.itemNum = data.Merge4ItemNum;
    left.saveId = data.Merge4SaveID;
    left.showScore = data.Merge4ShowScore;
    EventMgr::RuvEvent2("MergeDoor", "Close", std::to_string(left.itemNum));
    if (isFinished) {
        ActivityMgr::CalcUnclaimedMerge4HandbookRewardTypes();
        MergeDoors::ResetDoors(data);
    }
    data.SaveData();
}

void CheckClosed(ActivityData& data, bool isFinished) {
    if (isFinished) return;
    int64_t end = 0;
    bool completed = false;
    if (!ActivityMgr::IsActivityCanOpen(kDoors, true, end, completed, 5)) return;
    // A player's first merge event is the second board, whose rules are the gentlest start.
    if (MergeU::ShouldForceOpenMerge2AsFirst() && ActivityMgr::IsActivityCanOpen(kDoors, false, end, completed, 0)) {
        if (GameMgr::IsActivityDownloaded(ActivityType::Merge2))
            MergeU::ForceOpenMerge2(end);
        else
            FetchArt(ActivityType::Merge2, -1);
        return;
    }
    const ActivityThemeTime* scheduled = GameMgr::activityThemeTimeDic.Find(kDoors);
    const ActivityTheme theme = scheduled ? scheduled->Theme : ActivityTheme::None;
    if (!GameMgr::IsActivityDownloaded(kDoors, theme)) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(kDoors));
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5) FetchArt(kDoors, int(theme));
        return;
    }
    if (!ActivityMgr::CheckActivityOpen(kDoors, true, end)) return;
    MergeDoors::StartDoorsRun(data);
    data.SaveData();
}

}

namespace MergeDoors {

void CheckDoors() { ActivityMgr::CheckMerge4Activity(false); }

void FreshDoors() {
    FreshBoard(DoorsRecord(), 5);
    MergeGen::LeftoversOf(kDoors) = {};
    DoorsRecord().SaveData();
}

void ResetDoors(ActivityData& data) {
    for (const ActivityType type : {kDoors, ActivityType::EndlessGift4, ActivityType::VerticalEndlessGift4})
        CloseKind(data, type);
    FreshBoard(data, 0);
    // The door's guide shows again in the next run.
    data.SetActivityGuideState(kDoors, data.GetActivityInfo(kDoors).GuideState & ~(1 << kDoorGuide));
}

void StartDoorsRun(ActivityData& data) {
    for (const char* key :
         {"KOpenEndless4Times", "KOpenVerticalEndless4Times", "Merge4HandbookRewardClick", "Merge4HeadBorderShown"})
        PrefsU::SetInt(key, 0);
    PrefsU::SetInt(kMultiplePref, 1);
    ActivityMgr::SetMerge4RedPoint(true);
    FreshBoard(data, 5);
    data.Merge4EndlessGiftCount = 0;
    data.Merge4GiftBuyTimes = 0;
    data.Merge4TotalOpenTimes += 1;
}

}

void ActivityMgr::CheckMerge4Activity(bool isFinished) {
    ActivityData& data = DoorsRecord();
    // The anniversary's door board is not run: it closes without leftovers whatever its state.
    if (data.GetActivityTheme(kDoors) == ActivityTheme::Anniversary) {
        MergeDoors::ResetDoors(data);
        data.SetActivityTheme(kDoors, ActivityTheme::None);
        data.Merge4EndlessGiftCount = 0;
        data.Vertical4EndlessGiftStep = 1;
        data.SaveData();
        return;
    }
    const ActivityInfo info = data.GetActivityInfo(kDoors);
    if (info.State != ActivityInfo::kClosed) return CheckRunning(data, info, isFinished);
    CheckClosed(data, isFinished);
}
