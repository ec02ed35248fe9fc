// Lives, finished tutorials, the new day, the account and the count of level entries.
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/FeatureHooks.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/GlobalU.h"
#include "game/core/PaidPeriods.h"
#include "game/core/QVConst.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerLocal.h"
#include "game/player/PlayerServer.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <random>

namespace PlayerData {
namespace {

// Without the refill that LifeCount begins with.
int StoredLives() { return localPlayer.LifeCount.value; }

int64_t Extended(int64_t endTime, int64_t seconds) {
    return std::max(endTime, TimeU::Now()) + seconds * TimeU::kMsPerSecond;
}

struct GuideBits {
    SavedValue<int>& set;
    int mask;

    bool AreSet() const { return (set.value & mask) == mask; }
    void Set() const { set.Store(set.value | mask); }
    void Clear() const {
        if (AreSet()) set.Store(set.value & ~mask);
    }
};

GuideBits BitOfGuide(int guideId) {
    constexpr int kFirstOfSet1 = 1000;
    constexpr int kFirstOfSet2 = 1031;
    if (guideId < kFirstOfSet2) return {localPlayer.GuidedMask, 1 << ((guideId - kFirstOfSet1) & 31)};
    return {localPlayer.GuidedMask2, 1 << ((guideId - kFirstOfSet2) & 31)};
}

void ReportEndedDay(int64_t now) {
    const int days = TimeU::GetDateDays(now, FirstLoginTime());
    EventMgr::RuvEvent2("Level_count", "K1", std::to_string(DailyLevelSuccessCount()));
    EventMgr::RuvEvent2("Level_count", "K2", Format("{0}_{1}", days, DailyLevelSuccessCount()));
    EventMgr::RuvEvent2("Ads_count", "K1", std::to_string(DailyIntAdCount()));
    EventMgr::RuvEvent2("Ads_count", "K2", std::to_string(DailyRvAdCount()));
    if (GetTeamData().TeamId > 0) EventMgr::RuvEvent2("TeamJoined");
}

// The counts that a new day begins at 0, each by its name.
struct DailyCount {
    std::string_view name;
    int (*get)();
    void (*set)(const int&);
    // The count's own value in the save; none for a count within a record.
    SavedValue<int> PlayerLocal::* saved = nullptr;
};
#define DAILY_VALUE(Name)                                                                                              \
    DailyCount { #Name, &Name, &Set##Name, &PlayerLocal::Name }
const DailyCount kDailyCounts[] = {
    {"MergeTodayOpenCount", [] { return GetActivityData().MergeTodayOpenCount; },
     [](const int& count) { GetActivityData().MergeTodayOpenCount = count; }},
    {"Merge2TodayOpenCount", [] { return GetActivityData().Merge2TodayOpenCount; },
     [](const int& count) { GetActivityData().Merge2TodayOpenCount = count; }},
    {"todayOpenSpinCount", [] { return GetSpinData().todayOpenSpinCount; },
     [](const int& count) { GetSpinData().todayOpenSpinCount = count; }},
    DAILY_VALUE(LifeAdDailyTimes),
    DAILY_VALUE(StartLevelAdDailyTimes),
    DAILY_VALUE(MergeAdDailyTimes),
    DAILY_VALUE(Merge2AdDailyTimes),
    DAILY_VALUE(Merge3AdDailyTimes),
    DAILY_VALUE(Merge4AdDailyTimes),
    DAILY_VALUE(Merge5AdDailyTimes),
    DAILY_VALUE(Merge6AdDailyTimes),
    // Capped by the day as the others are: kept from one day to the next, the won level's and the out-of-moves
    // window's adverts went for good once their caps were reached.
    DAILY_VALUE(LevelSuccessAdDailyTimes),
    DAILY_VALUE(LevelFailAdDailyTimes),
    DAILY_VALUE(LevelFailAdDailyTimes2),
    DAILY_VALUE(DailyIntAdCount),
    DAILY_VALUE(DailyIntReplaceAdCount),
    DAILY_VALUE(DailyRvAdCount),
    DAILY_VALUE(DailyLevelFailedCount),
    DAILY_VALUE(DailyLevelSuccessCount),
};
#undef DAILY_VALUE

}

void NoteRunPaid(ActivityType type, const std::string& rewards, int part, int64_t end) {
    if (end == 0) end = GetActivityData().GetActivityInfo(type).EndTime;
    if (rewards.empty() || end < 1) return;
    SettledRuns& settled = GetSettledRuns();
    settled.NotePaid(static_cast<int>(type), end, rewards, part);
    SetSettledRuns(settled);
}

bool IsRunPaid(ActivityType type, int part, int64_t end) {
    if (end == 0) end = GetActivityData().GetActivityInfo(type).EndTime;
    return end >= 1 && GetSettledRuns().PaidFor(static_cast<int>(type), end, part) != nullptr;
}

void NoteRowPaid(ActivityType type, const std::string& rewards, int part, int64_t end) {
    if (rewards.empty() || end < 1) return;
    SettledRuns& settled = GetSettledRuns();
    settled.NoteRowPaid(static_cast<int>(type), end, rewards, part);
    SetSettledRuns(settled);
}

void ForgetRunsPaid(ActivityType type, std::optional<int> part) {
    SettledRuns& settled = GetSettledRuns();
    const int kind = static_cast<int>(type);
    for (OrderedMap<int, std::vector<PaidRun>>* notes : {&settled.paid, &settled.rows}) {
        if (!part) {
            notes->erase(kind);
        } else if (std::vector<PaidRun>* kept = notes->Find(kind)) {
            std::erase_if(*kept, [&](const PaidRun& run) { return run.part == *part; });
        }
    }
    if (!part) settled.inTurn.erase(kind);
    SetSettledRuns(settled);
}

std::vector<std::pair<std::string_view, std::string_view>> DailyCountKeys() {
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    for (const DailyCount& count : kDailyCounts)
        if (count.saved) keys.emplace_back(count.name, (localPlayer.*count.saved).key);
    return keys;
}

namespace {

void ResetDailyCounts() {
    for (const DailyCount& count : kDailyCounts) count.set(0);
}

// The running counts are of the day of `now` from here on: those of the day they were of are kept for it, and a day
// the game ran on before, which a clock turned back (or forward again) reaches, takes back its own where they were
// kept. Those of a day further ahead than a year are let go (unless the clock stands before the save began): a clock
// that reaches it finds the counts it comes with. Answers whether the counts are of another day now.
bool MoveDailyCountsTo(int64_t now, bool firstTimeToday) {
    DayCounts& record = GetDayCounts();
    const int64_t day = PeriodOf::LocalDay(now).first;
    if (record.day == day) return false;
    const auto of = [](int64_t start) { return [start](const CountsOfADay& kept) { return kept.day == start; }; };
    if (record.day > 0) {
        std::erase_if(record.left, of(record.day));
        CountsOfADay& left = record.left.emplace_back(CountsOfADay{.day = record.day});
        for (const DailyCount& count : kDailyCounts) left.counts[std::string(count.name)] = count.get();
    }
    if (!IsClockBeforeTheSave())
        std::erase_if(record.left, [now](const CountsOfADay& kept) { return kept.day > now + 365 * TimeU::kMsPerDay; });
    if (record.left.size() > DayCounts::kKept) record.left.erase(record.left.begin());
    record.day = day;
    if (const auto kept = std::ranges::find_if(record.left, of(day)); !firstTimeToday && kept != record.left.end())
        for (const DailyCount& count : kDailyCounts) count.set(kept->counts.ValueOr(std::string(count.name)));
    SetDayCounts(record);
    return true;
}

// The running counts, and every day's they kept, are of days before the day of `now`: no clock turned back (or forward
// again) brings them there, so the day is new to them, whoever else ran on it.
bool CountsAreOfAnEarlierDay(int64_t now) {
    const DayCounts& record = GetDayCounts();
    const int64_t day = PeriodOf::LocalDay(now).first;
    return record.day > 0 && record.day < day &&
           std::ranges::all_of(
               record.left, [day](const CountsOfADay& kept) { return kept.day < day || kept.otherCopy; });
}

// A new day's counts begin with those that the account's other device counted of it, which came with its copy.
void TakeCountsOfTheOtherCopy(int64_t now) {
    DayCounts& record = GetDayCounts();
    const int64_t day = PeriodOf::LocalDay(now).first;
    const auto theirs = std::ranges::find_if(
        record.left, [day](const CountsOfADay& kept) { return kept.day == day && kept.otherCopy; });
    if (theirs == record.left.end()) return;
    for (const DailyCount& count : kDailyCounts)
        if (const int* counted = theirs->counts.Find(std::string(count.name))) count.set(*counted);
    record.left.erase(theirs);
    SetDayCounts(record);
}

// The start of the save's first local day: no period before it pays.
int64_t FirstDayStart() {
    const int64_t first = FirstLoginTime();
    return first > 0 ? PeriodOf::LocalDay(first).first : 0;
}

// Marks the local day of `now` as one the game ran on: false when it ran on it already, or the day lies before the
// save's first.
bool PlayDay(int64_t now) {
    PaidPeriods& days = GetDaysPlayed();
    days.StartAt(FirstDayStart());
    const auto [start, end] = PeriodOf::LocalDay(now);
    if (!days.Pay(now, start, end)) return false;
    SetDaysPlayed(days);
    return true;
}

// Only the ids of one provider hold dots, which a database key must not.
std::string Rekeyed(std::string_view id, std::string_view from, std::string_view to) {
    return id.starts_with("Account_2_") ? Strings::Replace(id, from, to) : std::string(id);
}

}

void RefreshLifeCount() {
    const int64_t now = TimeU::Now();
    const int maxLives = GameMgr::LifeMaxCount();
    if (StoredLives() >= maxLives) return;
    if (now < LifeRecoverStartTime()) {
        DebugEx::LogError("修正起始时间-曾经穿越到未来");
        SetLifeRecoverStartTime(now);
    }
    if (LifeRecoverStartTime() < 1) {
        DebugEx::LogError("修正起始时间-从没触发过恢复生命");
        SetLifeRecoverStartTime(now);
    }
    const int64_t refills = (now - LifeRecoverStartTime()) / QVConst::kLifeRefillTime;
    if (refills <= 0) return;
    SetLifeCount(static_cast<int>(std::min<int64_t>(maxLives, StoredLives() + refills)));
    SetLifeRecoverStartTime(StoredLives() >= maxLives ? now
                                                      : LifeRecoverStartTime() + refills * QVConst::kLifeRefillTime);
}

void CostLife(int count) {
    RefreshLifeCount();
    if (LifeEndlessEndTime() >= TimeU::Now()) return;
    SetLifeCount(std::max(0, StoredLives() - count));
    if (StoredLives() == 0) EventMgr::RuvEvent2("Life_Lack", "K1", "Life_Empty");
    if (StoredLives() + 1 == GameMgr::LifeMaxCount()) SetLifeEndlessEndTime(-1);
}

void AddLife(int count) { SetLifeCount(SumOfCounts(LifeCount(), count)); }

void AddEndlessLifeTime(int64_t seconds) {
    RefreshLifeCount();
    SetLifeEndlessEndTime(Extended(LifeEndlessEndTime(), seconds));
}

int64_t GetNexLifeRecoverTime() { return LifeRecoverStartTime() + QVConst::kLifeRefillTime; }

// Both live in the event record, which is written with them: a game killed before anything else writes the record
// keeps what was given.
void AddEndlessDoubleTime(int64_t seconds) {
    ActivityData& events = GetActivityData();
    events.LevelDoubleRewardEndTime = Extended(events.LevelDoubleRewardEndTime, seconds);
    events.SaveData();
}

void AddActivityMaxHp3EndlessTime() {
    ActivityData& events = GetActivityData();
    const ActivityInfo pass = events.GetActivityInfo(ActivityType::BattlePass);
    if (pass.State == ActivityInfo::kClosed) return;
    events.ActivityMaxHp3_EndTime = pass.EndTime;
    events.SaveData();
}

void CompleteGuide(int mask) { GuideBits{localPlayer.GuidedMask, mask}.Set(); }
void CompleteGuide2(int mask) { GuideBits{localPlayer.GuidedMask2, mask}.Set(); }
bool IsGuideCompleted(int mask) { return GuideBits{localPlayer.GuidedMask, mask}.AreSet(); }
bool IsGuide2Completed(int mask) { return GuideBits{localPlayer.GuidedMask2, mask}.AreSet(); }
void RemoveCompleteGuide(int mask) { GuideBits{localPlayer.GuidedMask, mask}.Clear(); }
void RemoveCompleteGuide2(int mask) { GuideBits{localPlayer.GuidedMask2, mask}.Clear(); }
void CompleteConfigGuide(int guideId) { BitOfGuide(guideId).Set(); }
bool IsConfigGuideCompleted(int guideId) { return BitOfGuide(guideId).AreSet(); }
void RemoveCompleteConfigGuide(int guideId) { BitOfGuide(guideId).Clear(); }

bool CheckNewDay() {
    const int64_t now = TimeU::Now();
    // A day that only the account's other device ran on, whose mark came with its copy of the save, is a new day to
    // the counts of this one: they are of an earlier day, and none of this day were kept.
    const bool newToTheseCounts = CountsAreOfAnEarlierDay(now);
    const bool firstTimeToday = PlayDay(now) || newToTheseCounts;
    // A day that the game ran on before, which a clock turned back reaches again, is no new day: it goes on with the
    // counts it had when the clock left it, or else with those of the day that was played last, and no day's adverts
    // are counted afresh.
    const bool countsMoved = MoveDailyCountsTo(now, firstTimeToday);
    if (TimeU::isSameDay(GlobalU::Last_CheckNewDay_Time, now) || !firstTimeToday) {
        GlobalU::Last_CheckNewDay_Time = now;
        if (countsMoved) {
            GetSpinData().SaveData();
            GetActivityData().SaveData();
        }
        return false;
    }
    GlobalU::Last_CheckNewDay_Time = now;
    ReportEndedDay(now);
    ResetDailyCounts();
    TakeCountsOfTheOtherCopy(now);
    SaveHooks::newDay();
    GetSpinData().SaveData();
    GetActivityData().SaveData();
    Prefs::SetFloat("AdLTV_OneDay", 0);
    Prefs::SetFloat("Iap_OneDay", 0);
    return true;
}

bool IsClockBeforeTheSave() { return FirstLoginTime() > 0 && TimeU::Now() < FirstLoginTime() - TimeU::kMsPerDay; }

std::optional<int64_t> LastVisitBefore(int64_t now) {
    std::optional<int64_t> last = GetDaysPlayed().LastPaidUpTo(PeriodOf::LocalDay(now).first - 1);
    const int64_t quit = LastQuitTime();
    if (quit >= FirstDayStart() && quit <= now && (!last || quit > *last)) last = quit;
    return last;
}

bool IsReturnPaid(int64_t now) {
    PaidPeriods& paid = GetReturnsPaid();
    paid.StartAt(FirstDayStart());
    return paid.IsPaid(now);
}

void PayReturn(int64_t now) {
    PaidPeriods& paid = GetReturnsPaid();
    paid.StartAt(FirstDayStart());
    const auto [start, end] = PeriodOf::LocalDay(now);
    if (paid.Pay(now, start, end)) SetReturnsPaid(paid);
}

void RefreshSpinData() {
    const Ref<UIMgr> windows = UIMgr::Instance();
    if (windows && windows->IsAlertShowing("Prefabs/UI/MainScene/Spin/SpinAlert")) return;
    if (!IsPlayerDataReady()) {
        FirebaseMgr::LogException("PlayerData.RefreshSpinData 崩溃行数:952 localPlayer == null");
        return DebugEx::LogError("PlayerData.RefreshSpinData localPlayer == null");
    }
    try {
        // A period begun is saved in the frame that begins it, whatever else that frame pays: the record on the disk is
        // never one period behind the wheel that the player sees.
        SpinData& spin = GetSpinData();
        const std::string before = Json::Write(spin);
        spin.RefreshSpinData();
        if (Json::Write(spin) != before) spin.SaveData();
    } catch (const std::exception& error) {
        FirebaseMgr::LogException(Format("PlayerData.RefreshSpinData 崩溃行数:964 {0}", error.what()));
        DebugEx::LogError(error);
        throw;
    }
}

void ChangeAccountId(SocialAccountType accountType, const std::string& accountId) {
    if (!PlayerServer::IsValidAccountId(accountId) || accountId == PlayerServer::SocialAccountId()) return;
    PlayerServer::SetSocialAccountId(accountId);
    PlayerServer::SetSocialAccountType(accountType);
    if (SocialAccountType{AccountType()} == SocialAccountType::Local) SetOldAccountId(AccountId());
    SetAccountId(accountId);
    SetAccountType(static_cast<int>(accountType));
    FirebaseMgr::SetUserId(true);
}

std::string GetAccountId_DB(std::string_view id) { return Rekeyed(id.empty() ? AccountId() : id, ".", "*"); }
std::string GetAccountId(std::string_view id) { return Rekeyed(id.empty() ? AccountId() : id, "*", "."); }
std::string GetAccountOldId_DB() { return Rekeyed(OldAccountId(), ".", "*"); }

// Its last digits come from the system's source of entropy, as the account ids do: two installs that share a seed and
// a moment must not share an id. The game's generator still takes its draw, so that a seeded run plays on as before.
std::string GetShowPlayerID(int64_t now) {
    constexpr int kDateDisguise = 111111;
    const DateTime time = TimeU::Stamp2DataUtcTime(now);
    const int date = time.Year() % 100 * 10000 + time.Month() * 100 + time.Day() + kDateDisguise;
    RandomU::randomInt(99);
    const int digits = static_cast<int>(std::random_device()() % 100);
    return Format("{0:D6}{1:D8}{2:D2}", date, now - time.Date().Stamp(), digits);
}

void CountLevelEntry(int levelId) {
    if (LastPlayLevelId() == levelId) {
        SetLastPlayLevelEnterCount(LastPlayLevelEnterCount() + 1);
    } else {
        SetLastPlayLevelPlayCount(0);
        SetLastPlayLevelEnterCount(0);
    }
    SetLastPlayLevelId(levelId);
}

}
