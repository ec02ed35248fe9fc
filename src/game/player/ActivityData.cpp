#include "game/player/ActivityData.h"
#include "game/core/PaidNotes.h"
#include "game/core/PaidPeriods.h"

#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

FIELDS(ActivityInfo, FIELD(Id), FIELD(State), FIELD(PopupDailyTimes), FIELD(PopupTotalTimes), FIELD(EndTime),
       FIELD(OpenTimes), FIELD(PopupCurLevel), FIELD(StartFailedTimes), FIELD(GuideState), FIELD(Theme),
       FIELD(HasShowUI));
FIELDS(ActivityRewards, FIELD(rewardStr), FIELD(getTime));
FIELDS(ActivityData, FIELD(activityInfos), FIELD(activityRewards), FIELD(LevelDoubleRewardEndTime),
       FIELD(CollectActivityLv), FIELD(CollectActivityNum), FIELD(levelPassEndLevel), FIELD(levelPassCurIdx),
       FIELD(levelPassRewardIdx), FIELD(levelPassRandomSeed1), FIELD(levelPassRandomSeed2),
       FIELD(ActivityStep2_EndTime), FIELD(ActivityMaxHp3_EndTime), FIELD(BattlePassTicketEndTime), FIELD(BattlePassLv),
       FIELD(BattlePassNum), FIELD(BattlePassShowLv), FIELD(BattlePassShowNum), FIELD(BattlePassGetRewards),
       FIELD(BattlePassEndTime), FIELD(PreBattlePassEndTime), FIELD(PreBattlePassLv), FIELD(BattlePassPopState),
       FIELD(MergeShowLevel), FIELD(MergeMultiple), FIELD(MergeGetBigReward), FIELD(MergeSaveID), FIELD(MergeItemNum),
       FIELD(MergeShowScore), FIELD(MergeMaxQiPaoNum), FIELD(MergeTodayOpenCount), FIELD(MergeEndlessGiftCount),
       FIELD(MergeGiftClaimCount), FIELD(MergeGiftCount), FIELD(VerticalEndlessGiftStep), FIELD(MergeTotalOpenTimes),
       FIELD(Merge2ShowLevel), FIELD(Merge2Multiple), FIELD(Merge2GetBigReward), FIELD(Merge2SaveID),
       FIELD(Merge2ItemNum), FIELD(Merge2ShowScore), FIELD(Merge2MaxQiPaoNum), FIELD(Merge2TodayOpenCount),
       FIELD(Merge2EndlessGiftCount), FIELD(Merge2GiftClaimCount), FIELD(Merge2GiftCount), FIELD(Merge2GiftBuyTimes),
       FIELD(Vertical2EndlessGiftStep), FIELD(Merge2TotalOpenTimes), FIELD(Merge3ShowLevel), FIELD(Merge3GetBigReward),
       FIELD(Merge3SaveID), FIELD(Merge3ItemNum), FIELD(Merge3ShowScore), FIELD(Merge3Handbook),
       FIELD(Merge3HandbookRewardClaimFlag), FIELD(Merge3UnlockCloudIdx), FIELD(Merge3LandNum), FIELD(Merge3WoolNum),
       FIELD(Merge3MaxBubbleNum), FIELD(Merge3TodayOpenCount), FIELD(Merge3EndlessGiftCount), FIELD(Merge3GiftBuyTimes),
       FIELD(Vertical3EndlessGiftStep), FIELD(Merge3TotalOpenTimes), FIELD(IsMerge3AutoActivated),
       FIELD(IsMerge3AutoBtnUnlocked), FIELD(IsMerge3AutoFreeConsumed), FIELD(Merge4ShowLevel),
       FIELD(Merge4GetBigReward), FIELD(Merge4SaveID), FIELD(Merge4RepositoryID), FIELD(Merge4ItemNum),
       FIELD(Merge4ShowScore), FIELD(Merge4Handbook), FIELD(Merge4HandbookRewardClaimFlag), FIELD(Merge4MaxBubbleNum),
       FIELD(Merge4EndlessGiftCount), FIELD(Merge4GiftBuyTimes), FIELD(Vertical4EndlessGiftStep),
       FIELD(Merge4NeedOpenDoor), FIELD(Merge4TotalOpenTimes), FIELD(WinningStreakStartLv), FIELD(WinningStreakCount),
       FIELD(WinningStreakPreCount).MayBeBelowNone(), FIELD(SuperColorState),
       FIELD(SuperColorWinStreakCount).MayBeBelowNone(), FIELD(SuperColorRecordWinStreakCount).MayBeBelowNone(),
       FIELD(DreamAdventureState), FIELD(DreamAdventureWinStreakCount), FIELD(DreamAdventureNextTime),
       FIELD(DreamAdventureInGame), FIELD(newFriendTaskMask), FIELD(coinChallengeCount), FIELD(coinChallengeMask),
       FIELD(coinChallengeState), FIELD(IsTriggerCoinChallengeDiscount), FIELD(LevelCupState), FIELD(CupRankId),
       FIELD(LevelCupNum), FIELD(LevelCupStart), FIELD(LevelCupVersion), FIELD(LevelHamburgerCupState),
       FIELD(HamburgerCupRankId), FIELD(LevelHamburgerCupNum), FIELD(LevelHamburgerLastCupNum),
       FIELD(LevelHamburgerCupStart), FIELD(LevelHamburgerCupVersion), FIELD(LevelHamburgerCupStreakCount),
       FIELD(LevelHamburgerCupStreakPreCount).MayBeBelowNone(), FIELD(OneOnOneState), FIELD(OneOnOneRobotId),
       FIELD(OneOnOneRobotCfgId), FIELD(OneOnOneStreakCount), FIELD(OneOnOneEnergyCount),
       FIELD(OneOnOneRobotEnergyCount), FIELD(OneOnOneRobotUpdateTime), FIELD(WeekendGiftNormalThemeIdx),
       FIELD(WeekEndGiftIdx), FIELD(MothlyGiftClaimCount), FIELD(MonthlyGiftReissueProductName),
       FIELD(SuperColorHasFailedAfterActivation), FIELD(BalloonDogStageIdx), FIELD(BalloonDogProgress),
       FIELD(BalloonDogLifePoint), FIELD(IsBalloonDogChecked), FIELD(BalloonDogRewardFlag), FIELD(BalloonDogType),
       FIELD(BRRobotIds), FIELD(BRPLayerData), FIELD(BRProgress), FIELD(BRCompleteDateline), FIELD(BRRound),
       FIELD(BRPerformanceScore), FIELD(BRPickReward), FIELD(BRIsShowCanClaimReward), FIELD(CWRobotIds),
       FIELD(CWPLayerData), FIELD(CWProgress), FIELD(CWCompleteDateline), FIELD(CWRound), FIELD(CWPerformanceScore),
       FIELD(CWPickReward), FIELD(CWIsShowCanClaimReward), FIELD(MPStage), FIELD(MPStateFlag1), FIELD(MPStateFlag2),
       FIELD(MPPickCount), FIELD(MPDailyPickTimes), FIELD(MPLastDailyPickTime), FIELD(MPItemsPosition),
       FIELD(MPRewardFlag), FIELD(PBProgress), FIELD(IsTriggerPBDiscount));

// The runs it let go are settled in the same frame.
void ActivityData::SaveData() {
    PlayerData::SetActivityData(*this);
    PlayerData::SetSettledRuns(PlayerData::GetSettledRuns());
}

namespace {

template <class T>
void SetInfo(ActivityData& data, ActivityType type, T ActivityInfo::* field, T value) {
    if (ActivityInfo* info = data.activityInfos.Find(static_cast<int>(type))) info->*field = value;
}

int64_t BalloonDogRewardBit(int index) { return int64_t{1} << ((index - 1) & 63); }

}

// A run that is let go after its end passed is of a period that has been settled, once, however many of its fields the
// section clears on the way (its state, then its end). Saved with the record.
void NoteRanOut(const ActivityInfo& info) {
    SettledRuns& settled = PlayerData::GetSettledRuns();
    if (info.EndTime < 1 || info.EndTime > TimeU::Now() || settled.Times(info.Id, info.EndTime) != 0) return;
    // The end a launch gave a run met ahead of the clock: its period's own end is noted already.
    if (settled.PeriodEnd(info.Id, info.EndTime) != info.EndTime) return;
    settled.Note(info.Id, info.EndTime);
    settled.KeepRanOut(info.Id, info.EndTime);
}

namespace {

// Whether an opening of the run that ends at `endMs` is among the kind's openings still counted: one noted after the
// end of the run of its kind settled before it. The opening of a run met while the clock stood ahead is taken out of
// the count at the launch back, and that run's end noted as settled; the period, opened when the clock truly reaches
// it, is one the player meets for the first time.
// The end of the run of its kind settled before the one that ends at `endMs`.
int64_t EndSettledBefore(int kind, int64_t endMs) {
    int64_t after = INT64_MIN;
    if (const std::vector<int64_t>* ends = PlayerData::GetSettledRuns().ends.Find(kind))
        for (const int64_t end : *ends)
            if (end < endMs) after = std::max(after, end);
    return after;
}

bool OpeningStillCounted(int kind, int64_t endMs) {
    const int64_t after = EndSettledBefore(kind, endMs);
    const std::vector<int64_t>* opened = PlayerData::GetOpeningsKept().opened.Find(kind);
    // A save that never noted them counts the period as opened before.
    return !opened || std::ranges::any_of(*opened, [&](int64_t at) { return at >= after && at < endMs; });
}

// A run that goes from open to a state of its own beyond it once the clock has passed its end waits past that end; the
// state it had is kept until it closes, for a clock that comes back before the end.
void NoteWaiting(const ActivityInfo& info, int state) {
    SettledRuns& settled = PlayerData::GetSettledRuns();
    if (state == ActivityInfo::kClosed) {
        settled.waiting.erase(info.Id);
        return;
    }
    const WaitingRun* noted = settled.waiting.Find(info.Id);
    if (state == info.State || info.EndTime < 1 || info.EndTime >= TimeU::Now() ||
        (noted && noted->end == info.EndTime))
        return;
    if (info.State == ActivityInfo::kClosed || state <= ActivityInfo::kOpen) return;
    settled.waiting[info.Id] = {.end = info.EndTime, .state = info.State};
}

}

void ActivityData::SetActivityState(ActivityType type, int state) {
    const int id = static_cast<int>(type);
    activityInfos.TryAdd(id, {.Id = id});
    ActivityInfo& info = activityInfos.at(id);
    if (state == ActivityInfo::kClosed && info.State != ActivityInfo::kClosed) NoteRanOut(info);
    NoteWaiting(info, state);
    info.State = state;
}

void ActivityData::SetActivityEndTime(ActivityType type, int64_t endTime) {
    if (const ActivityInfo* info = activityInfos.Find(static_cast<int>(type)); info && info->EndTime != endTime)
        NoteRanOut(*info);
    SetInfo(*this, type, &ActivityInfo::EndTime, endTime);
}

void ActivityData::SetActivityPopupLevel(ActivityType type, int level) {
    SetInfo(*this, type, &ActivityInfo::PopupCurLevel, level);
}

void ActivityData::SetActivityDailyPopupTimes(ActivityType type, int times) {
    SetInfo(*this, type, &ActivityInfo::PopupDailyTimes, times);
}

void ActivityData::AddActivityDailyPopupTimes(ActivityType type, int times) {
    SetInfo(*this, type, &ActivityInfo::PopupDailyTimes, GetActivityInfo(type).PopupDailyTimes + times);
}

void ActivityData::SetActivityTotalPopupTimes(ActivityType type, int times) {
    SetInfo(*this, type, &ActivityInfo::PopupTotalTimes, times);
}

void ActivityData::AddActivityTotalPopupTimes(ActivityType type, int times) {
    SetInfo(*this, type, &ActivityInfo::PopupTotalTimes, GetActivityInfo(type).PopupTotalTimes + times);
}

void ActivityData::SetActivityOpenTimes(ActivityType type, int times) {
    SetInfo(*this, type, &ActivityInfo::OpenTimes, times);
}

void ActivityData::SetActivityStartFailedTimes(ActivityType type, int times) {
    SetInfo(*this, type, &ActivityInfo::StartFailedTimes, times);
}

void ActivityData::SetActivityGuideState(ActivityType type, int step) {
    SetInfo(*this, type, &ActivityInfo::GuideState, step);
}

void ActivityData::SetActivityTheme(ActivityType type, ActivityTheme theme) {
    SetInfo(*this, type, &ActivityInfo::Theme, static_cast<int>(theme));
}

void ActivityData::AddActivityTotalShouUITimes(ActivityType type) { SetInfo(*this, type, &ActivityInfo::HasShowUI, 1); }

std::optional<int64_t> RunFirstOpenedAt(ActivityType type, int64_t endMs) {
    const int64_t now = TimeU::Now();
    const int kind = int(type);
    if (const EndedAtLaunch* ended = PlayerData::GetSettledRuns().endedAtLaunch.Find(kind);
        ended && ended->end == endMs && ended->opened >= 1 && ended->opened < now)
        return ended->opened;
    // Else a run let go before, once the clock had passed its end, whose opening is among those still kept.
    const std::vector<int64_t>* opened = PlayerData::GetOpeningsKept().opened.Find(kind);
    if (!opened || endMs < 1 || PlayerData::GetSettledRuns().Times(kind, endMs) < 1) return std::nullopt;
    const int64_t after = EndSettledBefore(kind, endMs);
    const auto first =
        std::ranges::find_if(*opened, [&](int64_t at) { return at >= after && at < std::min(endMs, now); });
    if (first == opened->end()) return std::nullopt;
    return *first;
}

namespace {

// The end of each kind's latest run opened again as a period counted before, since the game started; none where its
// latest opening counted.
OrderedMap<int, int64_t>& OpenedAgain() {
    static OrderedMap<int, int64_t> again;
    return again;
}

}

bool OpenedAgainAsCounted(ActivityType type, int64_t endMs) {
    const int64_t* again = OpenedAgain().Find(int(type));
    return again && endMs >= 1 && *again == endMs;
}

bool ClockBeforeOpening(int64_t opened) { return opened > TimeU::Now() + TimeU::kMsPerHour; }

void ActivityData::OpenActivity(ActivityType type, int64_t endTime, bool isCompleted) {
    ActivityInfo* info = activityInfos.Find(static_cast<int>(type));
    if (!info) return;
    info->State = isCompleted ? ActivityInfo::kFinished : ActivityInfo::kOpen;
    // A period opened before, whose run a clock that went past its end closed, opens again as the same period: it
    // counts once among the openings, and goes on with the pop-ups it has had and the window its player has seen.
    const bool again = endTime >= 1 && PlayerData::GetSettledRuns().Times(info->Id, endTime) >= 1 &&
                       OpeningStillCounted(info->Id, endTime);
    if (again)
        OpenedAgain()[info->Id] = endTime;
    else
        OpenedAgain().erase(info->Id);
    info->EndTime = endTime;
    if (!again) {
        ++info->OpenTimes;
        OpeningsKept& openings = PlayerData::GetOpeningsKept();
        openings.NoteOpened(info->Id, TimeU::Now());
        PlayerData::SetOpeningsKept(openings);
        info->PopupDailyTimes = 0;
        info->PopupTotalTimes = 0;
        info->HasShowUI = 0;
    }
    info->StartFailedTimes = PlayerData::MaxUnlockLevelPlayCount();
    // The same period opened again wears the look it had (a board's Christmas run that a clock set past its end let
    // go, opened again after its look's window closed), as the honest road's run still does; but where the kind's
    // latest run was one of another period met ahead of the clock (the pass's next season, in the next window's
    // look), the look it holds is that run's, and the period takes its own from the calendar, as it stood at the
    // period's opening. So it does where a later run of the kind was had and let go since (the new-year gift's summer
    // run, met a launch ahead and let go past its end by one further ahead, whose look the spring run opened again
    // wore; a board's run opened before the Thanksgiving window, whose look is none).
    const SettledRuns& settled = PlayerData::GetSettledRuns();
    const EndedAtLaunch* ahead = settled.endedAtLaunch.Find(info->Id);
    const auto later = [&](const std::vector<int64_t>* ends) {
        return ends && std::ranges::any_of(*ends, [&](int64_t end) { return end > endTime; });
    };
    if (!again) {
        info->Theme = static_cast<int>(GameMgr::activityThemeTimeDic.ValueOr(type).Theme);
    } else if ((ahead && ahead->end != endTime) || later(settled.ends.Find(info->Id)) ||
               later(settled.ranOut.Find(info->Id)) ||
               // The save's own run, stood in again after a launch set back before its opening, where the record
               // holds the look of the run that launch opened of a period long over.
               (ahead && ahead->end == endTime && ahead->opened >= 1 && ahead->opened < TimeU::Now())) {
        // The look the calendar gave it at its opening, as the honest road's run wears it still.
        const std::optional<int64_t> opened = RunFirstOpenedAt(type, endTime);
        info->Theme = static_cast<int>(opened ? GameMgr::ThemeAt(type, *opened)
                                              : GameMgr::activityThemeTimeDic.ValueOr(type).Theme);
    }
    // The install's own run, opened again to its end by a launch with the clock set back before the install, which
    // had ended it as one met ahead: settled once there, it is now a run let go, so that a clock later set past its
    // end and back again finds it once more (its end, noted settled, kept it from that list).
    if (const int64_t now = TimeU::Now();
        ahead && ahead->end == endTime && ahead->opened > now && PlayerData::FirstLoginTime() > now) {
        SettledRuns& runs = PlayerData::GetSettledRuns();
        runs.KeepRanOut(info->Id, endTime);
        runs.endedAtLaunch.erase(info->Id);
    }
    SaveData();
}

void ActivityData::SaveRewards(ActivityType type, const std::string& rewardStr) {
    // Its moment tells it from every one paid before: within the same millisecond as the same reward paid, a moment
    // after.
    const auto paid = ActivityType(PaidNotes::kSetAsidePaidKinds + static_cast<int>(type));
    int64_t at = std::max<int64_t>(1, TimeU::Now());
    while (PlayerData::IsRunPaid(paid, PaidNotes::PartOf(rewardStr), at)) ++at;
    activityRewards[static_cast<int>(type)] = {rewardStr, at};
    SaveData();
}

bool ActivityData::AddSaveRewards(ActivityType type) {
    const ActivityRewards* setAside = activityRewards.Find(static_cast<int>(type));
    if (!setAside) return false;
    const auto paid = ActivityType(PaidNotes::kSetAsidePaidKinds + static_cast<int>(type));
    const int part = PaidNotes::PartOf(setAside->rewardStr);
    if (setAside->getTime < 1 || !PlayerData::IsRunPaid(paid, part, setAside->getTime)) {
        SaveHooks::payRewards(setAside->rewardStr);
        if (setAside->getTime >= 1) PlayerData::NoteRunPaid(paid, setAside->rewardStr, part, setAside->getTime);
    }
    activityRewards.erase(static_cast<int>(type));
    SaveData();
    return true;
}

void ActivityData::ConsumeAutoMergeFreeIfMissed() {
    if (IsMerge3AutoBtnUnlocked) IsMerge3AutoFreeConsumed = true;
}

void ActivityData::SetDiscountFlag() {
    if (PlayerData::GetIapData().totalPurchaseAmount == 0) {
        if (GetActivityInfo(ActivityType::PiggyBank).OpenTimes > 1) IsTriggerPBDiscount = true;
        if (GetActivityInfo(ActivityType::CoinChallenge).OpenTimes > 1) IsTriggerCoinChallengeDiscount = true;
    }
    PrefsU::Save();
}

void ActivityData::SetCollectActivityLv(int level) {
    const int progress = std::max(0, level - CollectActivityLv);
    SaveHooks::collectLevelsGained(progress);
    CollectActivityLv = level;
}

void ActivityData::SetLevelCupRankId(const std::string& rankId) {
    CupRankId = rankId;
    if (!rankId.empty()) PrefsU::SetInt("IsJoinedLevelCup", 1);
}

void ActivityData::SetHamburgerCupRankId(const std::string& rankId) {
    HamburgerCupRankId = rankId;
    if (!rankId.empty()) PrefsU::SetInt("IsJoinedHamburgerCup", 1);
}

bool ActivityData::IsBalloonDogRewardClaimed(int index) const {
    return (BalloonDogRewardFlag & BalloonDogRewardBit(index)) != 0;
}
void ActivityData::SetBalloonDogRewardClaimed(int index) { BalloonDogRewardFlag |= BalloonDogRewardBit(index); }

void ActivityData::ResetBalloonDogActivityData() {
    BalloonDogStageIdx = 0;
    BalloonDogProgress = 0;
    BalloonDogLifePoint = 0;
    IsBalloonDogChecked = false;
    BalloonDogRewardFlag = 0;
    SaveData();
}
