// The life of the first two merge boards: fetching their art ahead of time, opening with a fresh board and five
// boxes, noting what is left on an ended board, and closing with their offers and an empty board. The two
// generations differ only in their fields, so one routine runs over a table of them.
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeData.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

ActivityData& LifeRecord() { return PlayerData::GetActivityData(); }

// Resets the state and the end time together, so that a closed entry keeps no old end. It does not
// save; the callers do that once they have finished their other changes.
void Close(ActivityData& data, ActivityType type) {
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SetActivityEndTime(type, -1);
}

// Without a `ResMgr` instance the request is dropped. `CheckBoxBoard` asks again on a later check,
// as long as the content is still missing.
void Download(ActivityType type, int theme) {
    if (const Ref<ResMgr> downloads = ResMgr::Instance()) downloads->DownloadActivityRemoteRes(type, {}, theme);
}

// One check makes at most one move: it either deals with the run that is open or tries to open
// one. A run that is closed here is therefore followed by a new one on a later check at the
// earliest.
void CheckBoxBoard(const MergeGen::Fields& g, bool isFinished) {
    ActivityData& data = LifeRecord();
    const ActivityInfo info = data.GetActivityInfo(g.type);
    if (info.State != ActivityInfo::kClosed) {
        // The copy comes before the level is raised to 1, so a level below 1 taken over from the
        // other board is corrected as well.
        MergeGen::CopyOtherBoardOnce(data, g, PlayerData::FirstLoginVersion());
        if (data.*g.showLevel < 1) data.*g.showLevel = 1;
        // This stands before the look at the end time: a run whose art is missing is not ended
        // here, even when its time is up, until the art has arrived.
        if (!GameMgr::IsActivityDownloaded(g.type, ActivityTheme{info.Theme})) return Download(g.type, info.Theme);
        if (info.EndTime >= TimeU::Now()) return;
        // The run is over: what is left waits for the board's closing to be settled.
        MergeGen::Leftovers& left = MergeGen::LeftoversOf(g.type);
        // The leftovers have to be taken before `ResetBoard` below, which wipes the item count,
        // the save id and the score they are read from.
        left.itemNum = data.*g.itemNum;
        left.saveId = data.*g.saveId;
        left.showScore = data.*g.showScore;
        left.end = info.EndTime;
        // Called on its own line rather than inside the condition, so the note is used up even
        // when `isFinished` is already true. The board must be first in the list, because the note
        // is looked up under the first type.
        const bool endedAhead = MergeGen::TakeRunEndedAhead(data, {g.type, g.endless, g.gift, g.vertical});
        // With neither flag set the board stays open with its fields intact, and each further
        // check notes the same leftovers again until one closes it.
        if (isFinished || endedAhead) {
            for (const ActivityType type : {g.type, g.endless, g.gift, g.vertical}) Close(data, type);
            // A closed board is left with no boxes; the five come with `StartRun`.
            MergeGen::ResetBoard(data, g, 0);
        }
        if (endedAhead) MergeGen::SettleAtOnce(g.type);
        data.SaveData();
        return;
    }
    // A finishing call on a board that is already closed has nothing to do, and must not go on to
    // open a run.
    if (isFinished) return;
    // A run that was let go and whose time stands again goes before the schedule, and is opened
    // with its own old end.
    if (const std::optional<int64_t> again = MergeGen::RunStoodInAgain(g.type)) {
        MergeGen::OpenRunStoodInAgain(data, g.type, *again, [&] { MergeGen::StartRun(data, g); });
        data.SaveData();
        return;
    }
    int64_t end = 0;
    bool completed = false;
    if (!ActivityMgr::IsActivityCanOpen(g.type, true, end, completed, 5)) return;
    // With no run open there is no stored theme to go by, so the schedule gives it; the branch
    // above uses the theme kept with the run.
    const ActivityTheme theme = MergeGen::ScheduledTheme(g.type);
    if (!GameMgr::IsActivityDownloaded(g.type, theme)) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(g.type));
        // The art is fetched from five levels before the start: with a `StartLevel` of 30, from a
        // highest unlocked level of 25. Without a table row nothing is fetched. Either way the
        // board does not open on this check.
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5) Download(g.type, int(theme));
        return;
    }
    if (!ActivityMgr::CheckActivityOpen(g.type, true, end)) return;
    MergeGen::StartRun(data, g);
    data.SaveData();
}

}

namespace MergeGen {

// A type with no scheduled entry gives `ActivityTheme::None`.
ActivityTheme ScheduledTheme(ActivityType type) {
    const ActivityThemeTime* scheduled = GameMgr::activityThemeTimeDic.Find(type);
    return scheduled ? scheduled->Theme : ActivityTheme::None;
}

// The fields are pointers to members, so `data.*g.itemNum` reaches this board's own count.
// `giftBuyTimes` is null because the first board's purchases are counted in `MergeData`;
// `ForgetGiftPurchase` tests for that. Pass this table by reference only: `CopyOtherBoardOnce`
// tells the boards apart by its address.
const Fields kGen1{.type = ActivityType::Merge,
                   .endless = ActivityType::EndlessGift,
                   .vertical = ActivityType::VerticalEndlessGift,
                   .gift = ActivityType::MergeGift,
                   .redPointKey = "MergeRedPoint",
                   .endlessKey = "KOpenEndlessTimes",
                   .verticalKey = "KOpenVerticalEndlessTimes",
                   .showLevel = &ActivityData::MergeShowLevel,
                   .multiple = &ActivityData::MergeMultiple,
                   .bigReward = &ActivityData::MergeGetBigReward,
                   .saveId = &ActivityData::MergeSaveID,
                   .itemNum = &ActivityData::MergeItemNum,
                   .showScore = &ActivityData::MergeShowScore,
                   .maxQiPao = &ActivityData::MergeMaxQiPaoNum,
                   .todayOpen = &ActivityData::MergeTodayOpenCount,
                   .endlessGiftCount = &ActivityData::MergeEndlessGiftCount,
                   .giftClaimCount = &ActivityData::MergeGiftClaimCount,
                   .giftCount = &ActivityData::MergeGiftCount,
                   .totalOpen = &ActivityData::MergeTotalOpenTimes,
                   .verticalStep = &ActivityData::VerticalEndlessGiftStep,
                   .giftBuyTimes = nullptr};
const Fields kGen2{.type = ActivityType::Merge2,
                   .endless = ActivityType::EndlessGift2,
                   .vertical = ActivityType::VerticalEndlessGift2,
                   .gift = ActivityType::MergeGift2,
                   .redPointKey = "Merge2RedPoint",
                   .endlessKey = "KOpenEndless2Times",
                   .verticalKey = "KOpenVerticalEndless2Times",
                   .showLevel = &ActivityData::Merge2ShowLevel,
                   .multiple = &ActivityData::Merge2Multiple,
                   .bigReward = &ActivityData::Merge2GetBigReward,
                   .saveId = &ActivityData::Merge2SaveID,
                   .itemNum = &ActivityData::Merge2ItemNum,
                   .showScore = &ActivityData::Merge2ShowScore,
                   .maxQiPao = &ActivityData::Merge2MaxQiPaoNum,
                   .todayOpen = &ActivityData::Merge2TodayOpenCount,
                   .endlessGiftCount = &ActivityData::Merge2EndlessGiftCount,
                   .giftClaimCount = &ActivityData::Merge2GiftClaimCount,
                   .giftCount = &ActivityData::Merge2GiftCount,
                   .totalOpen = &ActivityData::Merge2TotalOpenTimes,
                   .verticalStep = &ActivityData::Vertical2EndlessGiftStep,
                   .giftBuyTimes = &ActivityData::Merge2GiftBuyTimes};

// The hooks check with `isFinished` false, so through them an ended run is closed only when it was
// noted as ended ahead.
void CheckMerge() { ActivityMgr::CheckMergeActivity(false); }
void CheckMerge2() { ActivityMgr::CheckMerge2Activity(false); }

// Resets the board and forgets the leftovers, but leaves the state, the end time, the offers and
// the count of runs alone, unlike `StartRun`.
void FreshStart(const Fields& g) {
    ResetBoard(LifeRecord(), g, 5);
    LeftoversOf(g.type) = {};
    LifeRecord().SaveData();
}
void FreshMerge() { FreshStart(kGen1); }
void FreshMerge2() { FreshStart(kGen2); }

// Every type other than `Merge2` gets the first board's table, so a caller that may hold a later
// generation has to test the type first.
const Fields& Of(ActivityType type) { return type == ActivityType::Merge2 ? kGen2 : kGen1; }

namespace {

// Held in memory only: a note that no check has taken is gone when the program ends. Being a set,
// it holds a board noted twice just once.
std::set<ActivityType>& RunsEndedAhead() {
    static std::set<ActivityType> ended;
    return ended;
}

}

void NoteRunEndedAhead(ActivityType type) { RunsEndedAhead().insert(type); }

// Looks first among the runs let go after their end, then among those a launch ended. While the
// scheduled art is missing the answer is empty, so `CheckBoxBoard` falls through to its usual
// path, which can request the download.
std::optional<int64_t> RunStoodInAgain(ActivityType type) {
    const int64_t now = TimeU::Now();
    const SettledRuns& settled = PlayerData::GetSettledRuns();
    std::optional<int64_t> again = settled.RanOutAfter(int(type), now);
    if (!again) again = settled.EndedAtLaunchStoodIn(int(type), now);
    if (!again || !GameMgr::IsActivityDownloaded(type, ScheduledTheme(type))) return std::nullopt;
    return again;
}

// The order matters. `OpenActivity` comes first because `RunsAdded`, reached through `startRun`,
// reads the end time from the record. The settled lists are changed last because `RunsAdded` reads
// them too, and must see them as they were before this opening.
void OpenRunStoodInAgain(ActivityData& data, ActivityType type, int64_t end, const std::function<void()>& startRun) {
    data.OpenActivity(type, end);
    startRun();
    SettledRuns& settled = PlayerData::GetSettledRuns();
    if (const EndedAtLaunch* ended = settled.endedAtLaunch.Find(int(type)); ended && ended->end == end) {
        // Settled once, by the launch that ended it, it is now among the runs let go: a clock then set past its end
        // and back again finds it once more, where its end, noted settled already, kept it from that list and the
        // board stayed closed for the rest of its run.
        settled.KeepRanOut(int(type), end);
        // `ended` points into this map and must not be used after the erase.
        settled.endedAtLaunch.erase(int(type));
    } else if (std::vector<EndedAtLaunch>* before = settled.endedBefore.Find(int(type));
               before && std::erase_if(*before, [&](const EndedAtLaunch& one) { return one.end == end; }) > 0) {
        // So is one a later launch's note had replaced.
        settled.KeepRanOut(int(type), end);
        // A type whose list has run empty is dropped altogether; `before` points at that list and
        // is invalid from here on.
        if (before->empty()) settled.endedBefore.erase(int(type));
    }
}

// Uses up the board's note, if there is one, and reports whether there was. The list must not be
// empty, since its first entry is read unconditionally. Nothing is saved here.
bool TakeRunEndedAhead(ActivityData& data, std::initializer_list<ActivityType> boardAndOffers) {
    if (RunsEndedAhead().erase(*boardAndOffers.begin()) == 0) return false;
    // Only ends already past are cleared: with the clock at 1000, an end of 900 becomes -1 and one
    // of 1200 stays. Types without an entry are skipped, not created.
    for (const ActivityType type : boardAndOffers)
        if (ActivityInfo* info = data.activityInfos.Find(int(type)); info && info->EndTime < TimeU::Now())
            info->EndTime = -1;
    return true;
}

// One slot for each generation, shared by all callers and kept in memory only. The reference stays
// valid, and writing through it changes what the next caller reads. A type not named here shares
// the first board's slot.
Leftovers& LeftoversOf(ActivityType type) {
    static Leftovers gen1, gen2, gen3, gen4, gen5, gen6;
    if (type == ActivityType::Merge3) return gen3;
    if (type == ActivityType::Merge4) return gen4;
    if (type == ActivityType::Merge5) return gen5;
    if (type == ActivityType::Merge6) return gen6;
    return type == ActivityType::Merge2 ? gen2 : gen1;
}

// The flag is common to both boards, so at most one of them ever copies from the other. Returns
// true only when the copy was made.
bool CopyOtherBoardOnce(ActivityData& data, const Fields& g, std::string_view firstLoginVersion) {
    const ActivityInfo info = data.GetActivityInfo(g.type);
    if (info.State == ActivityInfo::kClosed || info.EndTime > kSplitEnd) return false;
    if (GameMgr::CheckVersions(firstLoginVersion, "1.10.0") || PrefsU::GetInt("kNewMergeCheckState2") >= 1)
        return false;
    // Set before the copy, so the other board's check does not copy the same values back
    // afterwards.
    PrefsU::SetInt("kNewMergeCheckState2", 1);
    // Compares addresses, not contents: a copy of `kGen1` would be taken for the second board and
    // have the first board's fields copied onto themselves.
    const Fields& other = &g == &kGen1 ? kGen2 : kGen1;
    data.*g.showLevel = data.*other.showLevel;
    data.*g.bigReward = data.*other.bigReward;
    data.*g.saveId = data.*other.saveId;
    data.*g.itemNum = data.*other.itemNum;
    data.*g.showScore = data.*other.showScore;
    data.*g.maxQiPao = data.*other.maxQiPao;
    data.*g.todayOpen = data.*other.todayOpen;
    data.*g.endlessGiftCount = data.*other.endlessGiftCount;
    data.*g.giftClaimCount = data.*other.giftClaimCount;
    data.*g.giftCount = data.*other.giftCount;
    // `multiple`, `totalOpen` and `giftBuyTimes` are not among the copied fields; each board keeps
    // its own.
    data.*g.verticalStep = data.*other.verticalStep;
    data.SaveData();
    return true;
}

// Sets the box count instead of adding to it, so boxes left from before are lost. The day's
// openings, the multiple and the offer counters are not touched, and saving is up to the caller.
void ResetBoard(ActivityData& data, const Fields& g, int items) {
    data.*g.showLevel = 1;
    data.*g.bigReward = false;
    data.*g.saveId = {};
    data.*g.itemNum = items;
    data.*g.showScore = {};
    data.*g.maxQiPao = 0;
}

// Writes a score list with each number up to 11 for `Merge2`, up to 10 otherwise, followed by
// zeros. It does nothing while the board is not open, and does not save.
void FillWithEveryItem(ActivityData& data, const Fields& g) {
    if (!data.IsActivityOpening(g.type)) return;
    data.*g.showScore = g.type == ActivityType::Merge2 ? "1|1|2|3|4|5|6|7|8|9|10|11|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"
                                                       : "1|1|2|3|4|5|6|7|8|9|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
}

// Goes further than `ResetBoard`: it also clears the guide, the multiple, the gift counters and
// the day's ad count. The end times stay as they are, unlike in `Close`, and the caller has to
// save.
void CloseAndClear(ActivityData& data, const Fields& g, int items) {
    for (const ActivityType type : {g.type, g.endless, g.gift, g.vertical}) data.SetActivityState(type, 0);
    data.SetActivityGuideState(g.type, 0);
    ResetBoard(data, g, items);
    // `StartRun` lowers only a multiple above 1, so this -1 survives the opening of the next run.
    data.*g.multiple = -1;
    data.*g.giftClaimCount = 0;
    data.*g.giftCount = 0;
    // The ad counts are kept in `PlayerData` and not in the table of fields, so they are chosen by
    // type.
    if (g.type == ActivityType::Merge2)
        PlayerData::SetMerge2AdDailyTimes(0);
    else
        PlayerData::SetMergeAdDailyTimes(0);
}

void ForgetGiftPurchase(ActivityData& data, const Fields& g) {
    // A null pointer to member must not be applied to `data`, hence the test before use.
    if (g.giftBuyTimes) {
        data.*g.giftBuyTimes = 0;
        return;
    }
    // This count lives in a record of its own, which the caller's `data.SaveData()` does not
    // cover, so it is saved here.
    MergeData& first = PlayerData::GetMergeData();
    first.MergeGiftBuyTimes = 0;
    first.SaveData();
}

// Prepares the fields of a run but does not open it or save. The run's end must already be in the
// record, because `RunsAdded` at the bottom reads it from there.
void StartRun(ActivityData& data, const Fields& g) {
    // Marks the copy between the boards as done; otherwise the next check could overwrite this
    // fresh board with the other one's progress.
    PrefsU::SetInt("kNewMergeCheckState2", 1);
    PrefsU::SetInt(g.endlessKey, 0);
    PrefsU::SetInt(g.verticalKey, 0);
    PrefsU::SetInt(g.redPointKey, 1);
    ResetBoard(data, g, 5);
    // A multiple of 4 drops to 1, while 1 and the -1 set by `CloseAndClear` stay.
    if (data.*g.multiple > 1) data.*g.multiple = 1;
    Close(data, g.gift);
    data.*g.endlessGiftCount = 0;
    data.*g.giftClaimCount = 0;
    data.*g.giftCount = 0;
    ForgetGiftPurchase(data, g);
    // Adds 1 for a new run and 0 for one already in the total, so reopening a run does not count
    // it twice.
    data.*g.totalOpen += RunsAdded(g.type);
}

// Lowers a board's total by `count` but not below zero: 5 runs less 2 leave 3, and 2 less 3 leave
// 0.
void TakeBackRunsOpenedAhead(ActivityType type, int count) {
    ActivityData& data = PlayerData::GetActivityData();
    const auto less = [count](int& runs) { runs = std::max(0, runs - count); };
    // The fifth and sixth boards keep their totals in records of their own, so each saves its own
    // record and returns before the shared save at the end.
    if (type == ActivityType::Merge5) {
        less(PlayerData::GetMerge5Data().Merge5TotalOpenTimes);
        return PlayerData::GetMerge5Data().SaveData();
    }
    if (type == ActivityType::Merge6) {
        less(PlayerData::GetMerge6Data().Merge6TotalOpenTimes);
        return PlayerData::GetMerge6Data().SaveData();
    }
    if (type == ActivityType::Merge3) less(data.Merge3TotalOpenTimes);
    if (type == ActivityType::Merge4) less(data.Merge4TotalOpenTimes);
    // The type is tested first because `Of` answers with the first board's table for other types;
    // without the test, taking back a run of `Merge3` would also lower the total of `Merge`.
    if (type == ActivityType::Merge || type == ActivityType::Merge2) less(data.*Of(type).totalOpen);
    data.SaveData();
}

int RunsAdded(ActivityType type) {
    // A run let go once the clock had passed its end was counted; one opened while the clock stood ahead was taken
    // back. So was one that a launch ended as met ahead, its clock set back before the run's opening, unless that
    // opening is among the openings still kept: then it counted, and counts still.
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(type).EndTime;
    // Its period opened again as one counted before: the board's count of runs holds it as the openings do, whichever
    // record of how it was let go the clock's later turns have kept (a launch ahead that ended a second run since).
    if (OpenedAgainAsCounted(type, end)) return 0;
    const SettledRuns& settled = PlayerData::GetSettledRuns();
    const std::vector<int64_t>* ranOut = settled.ranOut.Find(int(type));
    // A run found among those let go was counted when it first opened. The test for at least 1
    // keeps the -1 of a cleared end from matching anything.
    if (end >= 1 && ranOut && std::ranges::count(*ranOut, end) > 0) return 0;
    const EndedAtLaunch* ended = settled.endedAtLaunch.Find(int(type));
    const std::vector<int64_t>* opened = PlayerData::GetOpeningsKept().opened.Find(int(type));
    // The whole chain of tests decides between 0 and 1. If a launch ended this run with the same
    // `end` and its opening, say 300, is still in the list, the result is 0; if 300 is no longer
    // there, or there is no list, it is 1.
    return ended && ended->end == end && opened && std::ranges::count(*opened, ended->opened) > 0 ? 0 : 1;
}

}

void ActivityMgr::CheckMergeActivity(bool isFinished) { CheckBoxBoard(MergeGen::kGen1, isFinished); }
void ActivityMgr::CheckMerge2Activity(bool isFinished) { CheckBoxBoard(MergeGen::kGen2, isFinished); }

// The first two boards take the key from the table, as `StartRun` does when it turns the point on,
// so all of them use the same entry.
void ActivityMgr::SetMergeRedPoint(bool show) { PrefsU::SetInt(MergeGen::kGen1.redPointKey, show ? 1 : 0); }
void ActivityMgr::SetMerge2RedPoint(bool show) { PrefsU::SetInt(MergeGen::kGen2.redPointKey, show ? 1 : 0); }
// The later boards spell their key out here and again in the matching check below; the two must
// stay identical, or the point would never be seen as set.
void ActivityMgr::SetMerge3RedPoint(bool show) { PrefsU::SetInt("Merge3RedPoint", show ? 1 : 0); }
void ActivityMgr::SetMerge4RedPoint(bool show) { PrefsU::SetInt("Merge4RedPoint", show ? 1 : 0); }
void ActivityMgr::SetMerge5RedPoint(bool show) { PrefsU::SetInt("Merge5RedPoint", show ? 1 : 0); }
void ActivityMgr::SetMerge6RedPoint(bool show) { PrefsU::SetInt("Merge6RedPoint", show ? 1 : 0); }
// A key that was never written reads as 0, so the point starts out off.
bool ActivityMgr::CheckMergeRedPoint() { return PrefsU::GetInt(MergeGen::kGen1.redPointKey, 0) > 0; }
bool ActivityMgr::CheckMerge2RedPoint() { return PrefsU::GetInt(MergeGen::kGen2.redPointKey, 0) > 0; }
bool ActivityMgr::CheckMerge3RedPoint() { return PrefsU::GetInt("Merge3RedPoint", 0) > 0; }
// The argument has no name and does not affect the answer.
bool ActivityMgr::CheckMerge5RedPoint(bool) { return PrefsU::GetInt("Merge5RedPoint", 0) > 0; }
bool ActivityMgr::CheckMerge4RedPoint() { return PrefsU::GetInt("Merge4RedPoint", 0) > 0; }
bool ActivityMgr::CheckMerge6RedPoint() { return PrefsU::GetInt("Merge6RedPoint", 0) > 0; }

// A count of zero or less leaves the red point as it is rather than turning it off. Whether the
// board is open is not tested here, and boxes added while it is closed do not last: `StartRun`
// sets the count to five.
void ActivityMgr::AddMergeItems(int count) {
    if (count > 0) SetMergeRedPoint(true);
    LifeRecord().MergeItemNum = SumOfCounts(LifeRecord().MergeItemNum, count);
    LifeRecord().SaveData();
}
void ActivityMgr::AddMerge2Items(int count) {
    if (count > 0) SetMerge2RedPoint(true);
    LifeRecord().Merge2ItemNum = SumOfCounts(LifeRecord().Merge2ItemNum, count);
    LifeRecord().SaveData();
}
void ActivityMgr::AddMerge3Items(int count) {
    if (count > 0) SetMerge3RedPoint(true);
    LifeRecord().Merge3ItemNum = SumOfCounts(LifeRecord().Merge3ItemNum, count);
    LifeRecord().SaveData();
}
// As with the other adders, the record is saved on every call, even for a count of zero.
void ActivityMgr::AddMerge4Items(int count) {
    if (count > 0) SetMerge4RedPoint(true);
    LifeRecord().Merge4ItemNum = SumOfCounts(LifeRecord().Merge4ItemNum, count);
    LifeRecord().SaveData();
}
