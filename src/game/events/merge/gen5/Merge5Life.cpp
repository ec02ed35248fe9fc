// The digging event's life: its art fetched ahead, a period opened with a fresh site and five shovels, an ended
// period's leftovers noted, and its closing with its offers once its board closes after the end. The shovels as the
// rest of the game hands them out and the board spends them.
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/config/HomeTables.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeU.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

namespace {

constexpr ActivityType kDig = ActivityType::Merge5;

void FetchArt(ActivityType type, int theme) {
    if (const Ref<ResMgr> downloads = ResMgr::Instance()) downloads->DownloadActivityRemoteRes(type, {}, theme);
}

void CloseKind(ActivityData& data, ActivityType type) {
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SetActivityEndTime(type, -1);
}

void CheckRunning(ActivityData& data, const ActivityInfo& info, bool isFinished) {
    Merge5Data& dig = PlayerData::GetMerge5Data();
    if (dig.Merge5ShowLevel < 1) dig.Merge5ShowLevel = 1;
    if (!GameMgr::IsActivityDownloaded(kDig, ActivityTheme{info.Theme})) return FetchArt(kDig, info.Theme);
    if (info.EndTime >= TimeU::Now()) return;
    // The period is over: what is left waits for the board's closing to be settled.
    MergeGen::Leftovers& left = MergeGen::LeftoversOf(kDig);
    left.itemNum = dig.Merge5ItemNum;
    left.passItemNum = dig.GetUnclaimedPassRewardItemNum();
    left.saveId = dig.Merge5SaveID.value_or("");
    left.showScore = dig.Merge5ShowScore.value_or("");
    EventMgr::RuvEvent2("MergeDig", "Close", std::to_string(left.itemNum));
    if (isFinished) {
        ActivityMgr::CalcUnclaimedMerge5HandbookRewardTypes();
        for (const ActivityType type : {kDig, ActivityType::EndlessGift5, ActivityType::VerticalEndlessGift5})
            CloseKind(data, type);
        dig.ResetPeriod(0);
    }
    dig.SaveData();
    data.SaveData();
}

void CheckClosed(ActivityData& data, bool isFinished) {
    if (isFinished) return;
    int64_t end = 0;
    bool completed = false;
    if (!ActivityMgr::IsActivityCanOpen(kDig, true, end, completed, 5)) return;
    // A player's first merge event is the second board, whose rules are the gentlest start.
    if (MergeU::ShouldForceOpenMerge2AsFirst() && ActivityMgr::IsActivityCanOpen(kDig, false, end, completed, 0)) {
        if (GameMgr::IsActivityDownloaded(ActivityType::Merge2))
            MergeU::ForceOpenMerge2(end);
        else
            FetchArt(ActivityType::Merge2, -1);
        return;
    }
    const ActivityThemeTime* scheduled = GameMgr::activityThemeTimeDic.Find(kDig);
    const ActivityTheme theme = scheduled ? scheduled->Theme : ActivityTheme::None;
    if (!GameMgr::IsActivityDownloaded(kDig, theme)) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(kDig));
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5) FetchArt(kDig, int(theme));
        return;
    }
    if (!ActivityMgr::CheckActivityOpen(kDig, true, end)) return;
    MergeDig::StartPeriod();
}

}

namespace MergeDig {

void CheckDig() { ActivityMgr::CheckMerge5Activity(false); }

void FreshDig() {
    PlayerData::GetMerge5Data().ResetPeriod(5);
    MergeGen::LeftoversOf(kDig) = {};
    PlayerData::GetMerge5Data().SaveData();
}

void StartPeriod() {
    Merge5Data& dig = PlayerData::GetMerge5Data();
    ActivityMgr::SetMerge5RedPoint(true);
    PrefsU::SetInt("kNewMergeCheckState5", 1);
    for (const char* key : {"KOpenEndless5Times", "KOpenVerticalEndless5Times"}) PrefsU::SetInt(key, 0);
    dig.ResetPeriod(5);
    dig.MergeGiftBuyTimes = 0;
    dig.Merge5TotalOpenTimes += 1;
    dig.SaveData();
    PrefsU::SetInt("Merge5HandbookRewardClick", 0);
}

}

void ActivityMgr::CheckMerge5Activity(bool isFinished) {
    ActivityData& data = PlayerData::GetActivityData();
    const ActivityInfo info = data.GetActivityInfo(kDig);
    if (info.State != ActivityInfo::kClosed) return CheckRunning(data, info, isFinished);
    CheckClosed(data, isFinished);
}

void ActivityMgr::AddMerge5Items(int count) {
    if (count > 0) SetMerge5RedPoint(true);
    Merge5Data& data = PlayerData::GetMerge5Data();
    data.Merge5ItemNum += count;
    data.SaveData();
}
