// A new player's save, the loader, and the migrations of saves from older versions.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/core/GlobalU.h"
#include "game/core/PaidNotes.h"
#include "game/core/PrefsU.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/player/CloudCopies.h"
#include "game/player/DBU.h"
#include "game/player/PlayerLocal.h"
#include "game/player/PlayerServer.h"
#include "game/resources/ResMgr.h"
#include "services/rules/WireNames.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

// The finished tutorials, as older versions saved them.
struct Guide {
    std::vector<int> data;
    RECORD(Guide);
};

FIELDS(Guide, FIELD(data));

namespace PlayerData {
namespace {

constexpr int kLoadSteps = 38;
constexpr int kNotLoaded = -1;
constexpr float kDefaultAdValueThreshold = 0.001f;
constexpr int kStarRepairMadeBit = 1; // of FuncMask: the new player's star repair is made
// A year of unlimited use, beyond every run of grants that a player meets.
constexpr int64_t kFurthestUnlimitedMs = int64_t{366} * 24 * 60 * 60 * 1000;

// ---- A new player

template <class... T>
void StoreDefaults(SavedValue<T>&... values) {
    (values.Store({}), ...);
}

template <class... T>
Routine StoreDefaultsOneAFrame(SavedValue<T>*... values) {
    ((values->Store({}), co_await NextFrame()), ...);
}

void CreateAccount(PlayerLocal& save) {
    save.AccountId.Store(PlayerServer::SocialAccountId());
    save.AccountType.Store(static_cast<int>(PlayerServer::GetSocialAccountType()));
    save.AppVersion.Store(std::string(Os::AppVersion()));
    save.IsDev.Store(!DebugMgr::IsReleaseMode());
    DBU::SetBool("IsNeedForceUpdate", false);
    save.HelpSceneId.Store(1);
    save.HelpSceneVersion.Store(HelpGameData::HelpSceneVersion);
    save.IsLocalRussia.Store(Os::Device().LanguageCode() == "ru");
    save.RemoteCountryCodeSaveTime.Store(-1);
    StoreDefaults(save.OldAccountId, save.IsRemoteRussia, save.RemoteCountryCode);
}

void CreateProgress(PlayerLocal& save) {
    const int64_t now = TimeU::Now();
    save.MaxUnlockLevelId.Store(1);
    StoreDefaults(save.LastPlayLevelId, save.LastOneShotLevelId, save.LastRescueLevelId, save.LastRescueSceneId,
                  save.Rescue24RewardId, save.FirstBindAccount);
    save.FirstLoginTime.Store(now);
    save.ShowPlayerId.Store(GetShowPlayerID(now));
    save.FirstLoginVersion.Store(std::string(Os::AppVersion()));
    save.LastLoginTime.Store(now);
    save.TotalLoginCount.Store(1);
}

Routine CreateNewPlayer_DefaultData() {
    PlayerLocal& save = localPlayer;
    CreateAccount(save);
    co_await NextFrame();
    StoreDefaults(save.LifeCount, save.GoldCoin, save.StarCount, save.HeadIconId, save.HeadBorderId, save.NameStyleId,
                  save.BadgeId, save.NameStr);
    co_await NextFrame();
    CreateProgress(save);
    co_await NextFrame();
    co_await StoreDefaultsOneAFrame(
        &save.ItemData, &save.IapData, &save.HolidayGiftTierData, &save.PiggyCoinChallengeTierData, &save.SpinData,
        &save.HelpGameData, &save.GoldShopData, &save.TeamData, &save.ProfileData, &save.PlayerCardData,
        &save.Mission1Data, &save.WeekGiftData, &save.Mission2Data, &save.LevelPassData, &save.HelpRewardsData,
        &save.ActivityFingerGuideData, &save.Rescue24Data, &save.LadderData, &save.Merge5Data, &save.Merge6Data);
    StoreDefaults(save.MaxUnlockItemRewardLevelId, save.IsHadPlayedHGScrollMapUnlockAni,
                  save.MaxLevelId_FirstEnterLevel, save.MaxUnlockLevelItemLevelId, save.MaxUnlockStartItemLevelId,
                  save.UnlockStartItemUsed, save.ClickSpecialCount, save.CombineSpecialCount,
                  save.GameStartRewardTimes);
    co_await NextFrame();
    StoreDefaults(save.MailStr, save.FirstTryWinLevelCount, save.HelpsMadeCount, save.HelpsMadeWeeklyCount,
                  save.HelpsReceivedCount, save.WinStreakCount, save.MaxWinStreakCount, save.AutoProfileHeadCount);
    save.HelpsMadeTime.Store(-1);
    save.EditNameCount.Store(1);
    co_await NextFrame();
}

// ---- Loading

void LoadStep(int current) {
#define VALUE(type, Name, key, step)                                                                                   \
    if (current == (step)) localPlayer.Name.Load();
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE VALUE
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
}

// Reads `text` as the record under `key`, and makes it the player's: false where no record is kept under that key, or
// the text is no record of it.
bool TakeRecord(std::string_view key, const std::string& text) {
    std::vector<std::string> misfits;
#define VALUE(type, Name, key, step)
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, recordKey, step)                                                                             \
    if (key == (recordKey)) {                                                                                          \
        if (!Json::ReadLeniently<::type>(text, misfits)) return false;                                                 \
        DBU::SetString(key, text);                                                                                     \
        localPlayer.Name.Load();                                                                                       \
        return true;                                                                                                   \
    }
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    return false;
}

// A value of the save's own kind, read from a copy of the save: nothing where the copy holds it as no value of that
// kind, or beyond the loader's bounds.
template <class T>
std::optional<T> CopiedValue(std::string_view key, const Value& copied) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (copied.IsText()) return copied.AsText();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, float>) {
        std::optional<double> real;
        if (copied.IsNumber()) real = copied.AsDouble();
        if (copied.IsText()) real = Strings::ParseDouble(Strings::Trim(copied.AsText()));
        if (!real || !std::isfinite(*real) || std::abs(*real) > FLT_MAX) return std::nullopt;
        return static_cast<float>(*real);
    } else {
        std::optional<int64_t> whole;
        if (copied.IsBool()) whole = copied.AsBool() ? 1 : 0;
        if (copied.IsInteger()) whole = copied.AsInteger();
        if (copied.IsText()) whole = Strings::ParseInt64(Strings::Trim(copied.AsText()));
        if constexpr (std::is_same_v<T, bool>) {
            if (copied.IsBool()) return copied.AsBool();
            if (whole) return *whole != 0;
            return std::nullopt;
        } else {
            if (!whole || !DBU::IsWithinBounds(key, *whole)) return std::nullopt;
            if (*whole < std::numeric_limits<T>::min() || *whole > std::numeric_limits<T>::max()) return std::nullopt;
            return static_cast<T>(*whole);
        }
    }
}

template <class T>
bool TakeCopiedValue(SavedValue<T>& saved, const Value& copied) {
    const std::optional<T> value = CopiedValue<T>(saved.key, copied);
    if (!value) return false;
    saved.Store(*value);
    return true;
}

// Writes the copy's value under `key` over the save's, where the copy holds one of its kind: false for a record, or a
// key that the save does not list.
bool TakeValue(std::string_view key, const Value& copied) {
#define VALUE(type, Name, valueKey, step)                                                                              \
    if (key == (valueKey)) return TakeCopiedValue(localPlayer.Name, copied);
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, recordKey, step)
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    return false;
}

// What the player sees of a value of its own, by its key: nothing for a record.
std::optional<std::string> ShownValue(std::string_view key) {
    const auto shown = [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>)
            return value.empty() ? std::string("empty") : Format("\"{0}\"", value);
        else if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_same_v<T, float>)
            return FormatNumber(value);
        else
            return std::to_string(value);
    };
#define VALUE(type, Name, valueKey, step)                                                                              \
    if (key == (valueKey)) return shown(localPlayer.Name.value);
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, recordKey, step)
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    return std::nullopt;
}

// ---- What was paid, kept across the two copies of a save

bool IsPaidPeriods(const Value& value) {
    return value.IsMap() && value.AsMap().size() == 2 && value.Member("spans").IsList() &&
           value.Member("since").IsInteger();
}

// The spans of both, as one: a moment paid in either is paid. The oldest let go as the record lets them go.
void TakePaidSpans(Value& into, const Value& from) {
    std::vector<std::pair<int64_t, int64_t>> spans;
    for (const Value* record : {static_cast<const Value*>(&into), &from}) {
        const ValueList& list = record->Member("spans").AsList();
        for (size_t i = 0; i + 1 < list.size(); i += 2)
            if (list[i].IsInteger() && list[i + 1].IsInteger() && list[i].AsInteger() < list[i + 1].AsInteger())
                spans.emplace_back(list[i].AsInteger(), list[i + 1].AsInteger());
    }
    std::ranges::sort(spans);
    std::vector<std::pair<int64_t, int64_t>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    int64_t since = std::max(into.Member("since").AsInteger(), from.Member("since").AsInteger());
    while (merged.size() > PaidPeriods::kKeptSpans) {
        since = std::max(since, merged.front().second);
        merged.erase(merged.begin());
    }
    ValueList list;
    for (const auto& [start, end] : merged) {
        list.emplace_back(start);
        list.emplace_back(end);
    }
    into.AsMap()["spans"] = std::move(list);
    into.AsMap()["since"] = since;
}

int64_t EndOf(const Value& run) { return run.Member("end").IsInteger() ? run.Member("end").AsInteger() : 0; }

// The ends of the events' settled runs, by kind: each end as many times as either copy noted it. But for the note a
// copy holds of a run its launch ended as met ahead, its clock set back before the run's opening, where this copy has
// given that run its own end back since: the run settled nothing then, and goes on here.
void TakeSettledRuns(Value& into, const Value& from) {
    if (!into.Member("ends").IsMap() || !from.Member("ends").IsMap()) return;
    ValueMap& ends = into.AsMap()["ends"].AsMap();
    const Value takenBack = into.Member("takenBack");
    const Value endedAhead = from.Member("endedAtLaunch");
    for (const auto& [kind, theirs] : from.Member("ends").AsMap()) {
        if (!theirs.IsList()) continue;
        Value& ours = ends[kind];
        if (!ours.IsList()) ours = ValueList();
        ValueList& kept = ours.AsList();
        const Value& back = takenBack.IsMap() ? takenBack.Member(kind) : Value();
        const bool metAheadThere =
            endedAhead.IsMap() && back.IsInteger() && endedAhead.Member(kind).Member("end") == back;
        for (const Value& end : theirs.AsList()) {
            const auto times = [&](const ValueList& in) { return std::ranges::count(in, end); };
            const auto notedThere = times(theirs.AsList()) - (metAheadThere && end == back ? 1 : 0);
            if (times(kept) < notedThere) kept.push_back(end);
        }
        while (kept.size() > SettledRuns::kKept) kept.erase(kept.begin());
    }
    // What either copy's settling of a run paid stays noted, the copy's own first; so does what a run paid row by row,
    // every row of the kind's latest runs.
    const auto take = [&into, &from](const char* bucket, const std::function<void(ValueList&)>& trim) {
        if (!from.Member(bucket).IsMap()) return;
        if (!into.Member(bucket).IsMap()) into.AsMap()[bucket] = ValueMap();
        ValueMap& paid = into.AsMap()[bucket].AsMap();
        for (const auto& [kind, theirs] : from.Member(bucket).AsMap()) {
            if (!theirs.IsList()) continue;
            Value& ours = paid[kind];
            if (!ours.IsList()) ours = ValueList();
            ValueList& kept = ours.AsList();
            for (const Value& run : theirs.AsList())
                if (std::ranges::none_of(kept, [&run](const Value& noted) {
                        return noted.Member("end") == run.Member("end") && noted.Member("part") == run.Member("part");
                    }))
                    kept.push_back(run);
            std::ranges::stable_sort(kept, {}, [](const Value& run) { return EndOf(run); });
            trim(kept);
        }
    };
    take("paid", [](ValueList& kept) { PaidNotes::Trim(kept, SettledRuns::kKept, EndOf); });
    take("rows", [](ValueList& kept) {
        std::vector<int64_t> runs;
        for (const Value& run : kept)
            if (std::ranges::find(runs, EndOf(run)) == runs.end()) runs.push_back(EndOf(run));
        if (runs.size() <= SettledRuns::kKeptRowRuns) return;
        const int64_t oldest = runs[runs.size() - SettledRuns::kKeptRowRuns];
        std::erase_if(kept, [oldest](const Value& run) { return EndOf(run) < oldest; });
    });
}

// Every record of paid periods within `into` that `from` holds at the same place takes `from`'s too.
void TakePaid(Value& into, const Value& from) {
    if (!into.IsMap() || !from.IsMap()) return;
    if (IsPaidPeriods(into) && IsPaidPeriods(from)) return TakePaidSpans(into, from);
    for (auto& [member, value] : into.AsMap())
        if (from.AsMap().contains(member)) TakePaid(value, from.Member(member));
}

// Whether every span of `inner` lies within those of `outer` (both records of paid periods).
bool SpansCover(const Value& outer, const Value& inner) {
    const ValueList& theirs = outer.Member("spans").AsList();
    const ValueList& ours = inner.Member("spans").AsList();
    for (size_t i = 0; i + 1 < ours.size(); i += 2) {
        if (!ours[i].IsInteger() || !ours[i + 1].IsInteger()) return false;
        int64_t from = ours[i].AsInteger();
        for (size_t j = 0; j + 1 < theirs.size() && from < ours[i + 1].AsInteger(); j += 2)
            if (theirs[j].IsInteger() && theirs[j + 1].IsInteger() && theirs[j].AsInteger() <= from &&
                from < theirs[j + 1].AsInteger())
                from = theirs[j + 1].AsInteger();
        if (from < ours[i + 1].AsInteger()) return false;
    }
    return true;
}

// A daily sign-in's record that signed later than `record`, at a moment the clock has reached, and holds every day it
// signed went on from it, on the other device: its counts of the week, the month and in all are the player's, and the
// days it signed count. One signed ahead of the clock is settled by the sign-in's own rule, not taken.
bool SignedFurther(const Value& record, const Value& theirs) {
    const Value &ourDays = record.Member("paidDays"), &theirDays = theirs.Member("paidDays");
    const Value &ourLast = record.Member("lastSignTime"), &theirLast = theirs.Member("lastSignTime");
    return IsPaidPeriods(ourDays) && IsPaidPeriods(theirDays) && theirLast.IsInteger() && ourLast.IsInteger() &&
           theirLast.AsInteger() > ourLast.AsInteger() && theirLast.AsInteger() <= TimeU::Now() &&
           SpansCover(theirDays, ourDays);
}

// The record's text, with what `other` paid taken into it; the same text where nothing is to take.
std::string WithPaidOf(std::string_view key, const std::string& text, const std::string& other) {
    std::optional<Value> record = Json::Parse(text);
    const std::optional<Value> theirs = Json::Parse(other);
    if (!record || !theirs) return text;
    const std::string before = Json::Print(*record);
    if ((key == localPlayer.DailySignData.key || key == localPlayer.NewDailySignData.key) &&
        SignedFurther(*record, *theirs))
        record = theirs;
    if (key == localPlayer.SettledRuns.key)
        TakeSettledRuns(*record, *theirs);
    else
        TakePaid(*record, *theirs);
    const std::string after = Json::Print(*record);
    return after == before ? text : after;
}

void ConvertOldGuide() {
    constexpr char kOldKey[] = "guide";
    constexpr int kFirstConfigGuide = 1000;
    const std::string text = PrefsU::GetString(kOldKey);
    if (text.empty()) return;
    if (DebugMgr::IsDevMode()) DebugEx::LogError("旧引导转化");
    const std::optional<Guide> guide = Json::Read<Guide>(text);
    if (!guide) return DebugEx::LogError("旧引导转化出错：" + text);
    PrefsU::DeleteKey(kOldKey);
    for (const int id : guide->data) {
        if (id >= kFirstConfigGuide) CompleteConfigGuide(id);
    }
}

void SettleAbilityOpenLv(SavedValue<int>& openLv) {
    if (DBU::GetInt(openLv.key, -1) == -1) {
        // Only a level that the save never had is begun at 0: one that reads as no number stays for a copy to give
        // back.
        if (!DBU::HoldsNoNumber(openLv.key)) openLv.Store(0);
    } else if (openLv.value == 1 && !FirstLoginVersion().empty()) {
        openLv.value = GameMgr::CheckVersions(FirstLoginVersion(), "2.1.0") ? 0 : MaxUnlockLevelId();
    }
}

// The values that are not simply what is stored, or zero.
void SettleLoadedValues(PlayerLocal& save) {
    // A number that reads as no text is kept for a copy to give back: one drawn anew would differ in its last digits.
    if (ShowPlayerId().empty() && FirstLoginTime() > 0 && !DBU::HoldsNoText(save.ShowPlayerId.key))
        SetShowPlayerId(GetShowPlayerID(FirstLoginTime()));
    if (LastQuitTime() == 0) save.LastQuitTime.value = TimeU::Now();
    save.EditNameCount.value = DBU::GetInt(save.EditNameCount.key, 1);
    save.ADValueThreshold_D7.value = DBU::GetReal(save.ADValueThreshold_D7.key, kDefaultAdValueThreshold);
    ConvertOldGuide();
    SettleAbilityOpenLv(save.AbilityOpenLv);
    // A mask that reads as no number is a save's past its first launch, which made the new player's star repair: the
    // mark is held, so that no stars come twice, and the stored text stays until the game writes the mask.
    if (DBU::HoldsNoNumber(save.FuncMask.key)) save.FuncMask.value |= kStarRepairMadeBit;
    save.AbilityUsing.value = false;
    save.AbilityPercent.value = 0;
    save.abilityWinCount = 0;
    // A count below nothing would show as it is, and let a level start without a life.
    for (SavedValue<int>* count : {&save.LifeCount, &save.GoldCoin, &save.StarCount})
        count->value = DBU::ClampedOnRead(count->key, count->value);
    // Lives have no upper bound of their own: refills stop at the slots, but every gift of lives adds to what is held,
    // up to the end of an int, as coins do. Boosters below none are no count the game can reach: each is read as
    // none, reported once, and the save keeps its text until the game writes a count of its own.
    for (auto& [id, item] : save.ItemData.value.itemInfoDic)
        item.itemCount = DBU::ClampedOnRead(save.ItemData.key, item.itemCount);
    // An entry is of the kind its key names, whatever its text held for its id (nothing, or another): every lookup goes
    // by the key, and the runs an event lets go are noted under the entry's id.
    for (auto& [id, item] : save.ItemData.value.itemInfoDic) item.itemId = id;
    for (auto& [kind, info] : save.ActivityData.value.activityInfos) info.Id = kind;
    // Unlimited use runs for hours or days at a time: an end further off than any run of grants reaches would show
    // as a countdown of millions of hours. It is read as the furthest end the game keeps, and reported once.
    // A clock that stands before the save began measures no end: they wait, whole, for it to come back.
    const int64_t furthest = TimeU::Now() + kFurthestUnlimitedMs;
    const auto keepWithinReach = [&](const std::string& member, int64_t& end) {
        if (end <= furthest || IsClockBeforeTheSave()) return;
        DBU::ReportUnreadable(
            member, Format("ends at {0}, further off than the game reaches; the game keeps {1}", end, furthest));
        end = furthest;
    };
    for (auto& [id, item] : save.ItemData.value.itemInfoDic)
        keepWithinReach(Format("{0}.itemInfoDic.{1}.endlessEndTime", save.ItemData.key, id), item.endlessEndTime);
    keepWithinReach(save.LifeEndlessEndTime.key, save.LifeEndlessEndTime.value);
    KeepNameAsDrawn();
}

// The story's record keeps the scene under its own key too; a record rebuilt from nothing must not send the garden
// back to its first scene.
void KeepTheStoryScene() {
    HelpGameData& story = GetHelpGameData();
    if (story.mCurrentHelpSceneId >= HelpSceneId()) return;
    DebugEx::LogErrorFormat("The story record is behind its scene {0}; it goes on from there", HelpSceneId());
    story.mCurrentHelpSceneId = HelpSceneId();
    story.mMaxFinishHelpSceneId = std::max(story.mMaxFinishHelpSceneId, HelpSceneId() - 1);
    story.mMaxVideoPlayedSceneId = std::max(story.mMaxVideoPlayedSceneId, HelpSceneId());
    story.mHadGetFinishBoxSceneId = std::max(story.mHadGetFinishBoxSceneId, HelpSceneId() - 1);
    story.SaveData();
}

// A clock behind the save by less than this has drifted, or a launch came within the same moment; no turn of it.
constexpr int64_t kTurnedBackMs = TimeU::kMsPerHour;
constexpr int64_t kWeekMs = 7 * TimeU::kMsPerDay;

// The waits that count from a moment of their own, by name: the refill of lives, the order board's energy, the card
// gifts' day (from the last one sent), the team's card request's cool-down and the week of the spending's report
// (whose close makes the week's spending last week's). `each` may move a wait's moment; the records it moved are
// saved.
template <typename Each>
void ForEachWait(PlayerLocal& save, Each&& each) {
    int64_t lives = LifeRecoverStartTime();
    each("LifeRecoverStartTime", lives);
    save.LifeRecoverStartTime.StoreIfChanged(lives);
    Merge6Data& merge6 = GetMerge6Data();
    const int64_t energy = merge6.Merge6LastRecoverEndTime;
    each("Merge6LastRecoverEndTime", merge6.Merge6LastRecoverEndTime);
    if (merge6.Merge6LastRecoverEndTime != energy) merge6.SaveData();
    PlayerCardData& cards = GetPlayerCardData();
    const int64_t sent = cards.LastSendCardTimeStamp, requested = cards.LastRequestCardTimeStamp;
    each("LastSendCardTimeStamp", cards.LastSendCardTimeStamp);
    each("LastRequestCardTimeStamp", cards.LastRequestCardTimeStamp);
    if (cards.LastSendCardTimeStamp != sent || cards.LastRequestCardTimeStamp != requested) cards.SaveData();
    const int64_t reported = PrefsU::GetLong(CloudCopies::kSpendingWeekKey);
    int64_t week = reported;
    each(CloudCopies::kSpendingWeekKey, week);
    if (week != reported) PrefsU::SetLong(CloudCopies::kSpendingWeekKey, week);
}

// The difficulty's record of days (the days played last with their levels, and today's), which a launch whose clock
// stands before today's record rewrites from its clock: noted, and given back, with the waits.
constexpr char kDaysOfTheDifficulty[] = "kTodayLvPassData";

std::string DaysOfTheDifficulty() {
    std::vector<DatePassLvData> days = GetRecord10DateLaunchData();
    days.push_back(GetTodayLvPassData());
    return Json::Write(days);
}

// The waits' moments as the save left them when a stretch of launches set back began, noted at its first launch,
// before that launch starts any of them again (below). Once the clock has come back past the save's moment, the clock
// set back was the wrong one: each wait the stretch moved (its moment now lies among the stretch's) counts from the
// moment the save had again, as on the honest road, where a launch set back inside the order board's own run began
// its energy's clock again days before the true one. What the stretch paid stays paid. A launch that goes on short
// of the save's moment took the set-back clock for the true one, and the waits go on from it.
// The ends that a look with the clock standing before them cuts short to its own clock, as ones set while the clock
// stood ahead: the palace's advert picks of the day (their day's end, shortened to the clock's own day so that its
// next morning refills them, and the picks left of it), and the adverts' rests of the life store and the pre-level
// window (no longer than a cool-down from the clock). Noted, and given back, with the waits. `each` may move an end
// (0 for a rest over); the records it moved are saved.
constexpr char kPalacePicksOfTheDay[] = "MPLastDailyPickTime";

template <typename Each>
void ForEachEndCutShort(PlayerLocal& save, Each&& each) {
    ActivityData& events = GetActivityData();
    const int64_t picksEnd = events.MPLastDailyPickTime;
    const int picks = events.MPDailyPickTimes;
    each(kPalacePicksOfTheDay, events.MPLastDailyPickTime, &events.MPDailyPickTimes);
    if (events.MPLastDailyPickTime != picksEnd || events.MPDailyPickTimes != picks) events.SaveData();
    int64_t rest = save.LifeAdRecoverCD.value;
    each("LifeAdRecoverCD", rest, nullptr);
    save.LifeAdRecoverCD.StoreIfChanged(rest);
    rest = save.StartLevelAdRecoverCD.value;
    each("StartLevelAdRecoverCD", rest, nullptr);
    save.StartLevelAdRecoverCD.StoreIfChanged(rest);
}

// Back past the save's moment, each end the stretch cut short or set again (one lying among the stretch's days, or a
// rest it let end) stands as the save left it, so the true day's picks refill no sooner than its next morning and an
// advert watched then rests its whole cool-down: what the stretch took of them (or of a morning of its own) stays
// taken, and the picks left are the fewer of the two roads'. An end past a day after the save's moment was a launch's
// further ahead, which the clock has not reached: it stays as it is. The clock is back to `backTo`.
void GiveBackEndsCutShort(const OpeningsKept& openings, int64_t from, int64_t backTo) {
    const int64_t furthest = backTo + TimeU::kMsPerDay + kTurnedBackMs;
    ForEachEndCutShort(localPlayer, [&](const char* name, int64_t& end, int* left) {
        const std::string* noted = openings.behindLeft.Find(name);
        const std::vector<std::string> parts = noted ? Strings::Split(*noted, '|') : std::vector<std::string>{};
        const std::optional<int64_t> had = parts.empty() ? std::nullopt : Strings::ParseInt64(parts[0]);
        const bool moved = end != 0 ? end >= from && end <= furthest : !left;
        if (!had || *had == end || *had > furthest || !moved) return;
        DebugEx::LogErrorFormat("{0} ends at {1} again, as the save left it", name, TimeU::UtcStampText(*had));
        end = *had;
        if (const std::optional<int64_t> hadLeft = parts.size() == 2 ? Strings::ParseInt64(parts[1]) : std::nullopt;
            left && hadLeft)
            *left = int(std::clamp<int64_t>(*hadLeft, 0, *left));
    });
}

void GiveBackWaitsSetBack(OpeningsKept& openings, int64_t now) {
    if (!openings.BehindReached(now, kTurnedBackMs, FirstLoginTime())) return;
    const int64_t from = openings.behindFrom - kTurnedBackMs, until = openings.behindUntil - kTurnedBackMs;
    // Back past the install short of the save's moment: that moment was a launch's ahead of the clock, and so is every
    // wait it left, which the clock back has not reached.
    const int64_t backTo = now < until ? now : openings.behindUntil;
    // The sign-ins of the stretch's days, before the records of days ahead settle at this launch.
    SaveHooks::settleBehind(openings.behindFrom, openings.behindUntil);
    ForEachWait(localPlayer, [&](const char* name, int64_t& began) {
        const std::string* left = openings.behindLeft.Find(name);
        const std::optional<int64_t> had = left ? Strings::ParseInt64(*left) : std::nullopt;
        // A moment past the save's own was a launch's further ahead, which the clock has not reached: it stays moved.
        // The spending week's close lies ahead of the save by its nature, by as much as a week.
        const int64_t furthest =
            backTo + kTurnedBackMs + (std::string_view(name) == CloudCopies::kSpendingWeekKey ? kWeekMs : 0);
        if (had && *had <= furthest && began != *had && began >= from && began < until) began = *had;
    });
    GiveBackEndsCutShort(openings, from, backTo);
    // Today's record of a day the stretch stood on: the true days come back, with their levels, so that the day after
    // measures no absence from a day the player never had.
    const std::string* left = openings.behindLeft.Find(kDaysOfTheDifficulty);
    const int64_t today = GetTodayLvPassData().Date;
    std::optional<std::vector<DatePassLvData>> days =
        left ? Json::Read<std::vector<DatePassLvData>>(*left) : std::nullopt;
    if (!days || days->empty() || today < from || today >= until || *left == DaysOfTheDifficulty()) return;
    SetTodayLvPassData(days->back());
    days->pop_back();
    SetRecord10DateLaunchData(*days);
}

bool NoteWaitsSetBack(OpeningsKept& openings, int64_t now) {
    if (openings.behindUntil < 1 || openings.BehindReached(now, kTurnedBackMs, FirstLoginTime())) return false;
    bool noted = false;
    ForEachWait(localPlayer, [&](const char* name, int64_t& began) {
        if (openings.behindLeft.Find(name)) return;
        openings.behindLeft[name] = std::to_string(began);
        noted = true;
    });
    ForEachEndCutShort(localPlayer, [&](const char* name, int64_t& end, const int* left) {
        if (openings.behindLeft.Find(name)) return;
        openings.behindLeft[name] = left ? Format("{0}|{1}", end, *left) : std::to_string(end);
        noted = true;
    });
    if (!openings.behindLeft.Find(kDaysOfTheDifficulty)) {
        openings.behindLeft[kDaysOfTheDifficulty] = DaysOfTheDifficulty();
        noted = true;
    }
    return noted;
}

// The palace's advert picks last until the next morning. A day's end further off than today's was set while the clock
// stood ahead: it is today's, so that the picks left stand for the rest of today and the next morning refills them,
// not the morning after the day met ahead, however far that lay. But a clock set back before both of the last two
// launches is the wrong one (a launch ahead is the last alone): an end of the day after its own was set on the true
// day, whose picks were had, and stands, so that the true day does not refill them a second time. One set back further
// begins a stretch set back, which gives back the end it shortens (above).
void ShortenPicksDayMetAhead(bool setBackBeforeBoth) {
    ActivityData& events = GetActivityData();
    const int64_t todayEnds = DateTime(TimeU::GetDayEndTime(TimeU::kTurnHour, -1)).Stamp();
    if (events.MPLastDailyPickTime <= todayEnds ||
        (setBackBeforeBoth && events.MPLastDailyPickTime <= todayEnds + TimeU::kMsPerDay))
        return;
    events.MPLastDailyPickTime = todayEnds;
    events.SaveData();
}

// The openings made at a moment the clock has not reached. The events that keep their period in a record of their own:
// a period that began so gives the record back as it stood before that period began, so that the period the clock
// stands in goes on where it was; where that is not kept, it ends now, as an ended one does, and the section opens the
// running one. Every other such opening is marked so, for the sections that undo theirs at their next. The save was
// last written at `written`.
void EndOwnPeriodsAheadOfTheClock(int64_t written) {
    const int64_t now = TimeU::Now();
    OpeningsKept& openings = GetOpeningsKept();
    // The launches the save kept before this one, earliest first (this launch forgets those its clock stands before).
    const std::vector<int64_t> launchesBefore = openings.LastLaunches();
    // A record that a launch at a clock set back gave back, whose opening the clock has come past again: that clock
    // was the wrong one, and the record is as the opening made it (what the launch between paid stays paid).
    bool openingsChanged = false;
    const auto restoreIfReached = [&](auto& record) {
        using Record = std::remove_cvref_t<decltype(record)>;
        if (!openings.givenBack.Find(Record::kKeptAs)) return;
        openingsChanged = true;
        const std::optional<std::string> before = openings.TakeGivenBackReached(Record::kKeptAs, now, kTurnedBackMs);
        if (const std::optional<Record> given = before ? Json::Read<Record>(*before) : std::nullopt) {
            DebugEx::LogErrorFormat("{0} is as its opening at {1} made it again", Record::kKeptAs,
                                    TimeU::UtcStampText(given->PeriodStartTime));
            record = *given;
            record.SaveData();
        }
    };
    restoreIfReached(GetHolidayGiftTierData());
    restoreIfReached(GetPiggyCoinChallengeTierData());
    // The records whose openings given back here are noted so: the two price periods, restored above. Only an opening
    // the save lived past is noted: one it was
    // last written at may be a launch's whose clock stood ahead, and the clock set back since the true one, which
    // opens its own period meanwhile; the note would put the wrong launch's period over it.
    // A clock that stands before the install is a wrong one whatever the save was last written at: the openings of
    // the install's own launch are true ones. So is a clock set back before both of the last two launches the save
    // kept: a wrong launch ahead is the last one alone, and its true launch back stands past the one before it.
    const bool beforeBoth =
        launchesBefore.size() == OpeningsKept::kKeptLaunches && launchesBefore.front() > now + kTurnedBackMs;
    const int64_t livedTo = now < FirstLoginTime() || beforeBoth ? std::numeric_limits<int64_t>::max() : written;
    openingsChanged |=
        openings.MarkAhead(now, kTurnedBackMs, {HolidayGiftTierData::kKeptAs, PiggyCoinChallengeTierData::kKeptAs},
                           kLongestEventRunMs, livedTo);
    // The openings of each kind taken out of its count of openings (`count` of them each, below none to count them
    // again), with the merge boards' counts of runs played.
    const auto takeFromCounts = [&](const OrderedMap<int, std::vector<int64_t>>& byKind, int each) {
        if (byKind.empty()) return;
        ActivityData& events = GetActivityData();
        for (const auto& [kind, moments] : byKind) {
            const int count = each * int(moments.size());
            const ActivityType type{kind};
            events.SetActivityOpenTimes(type, std::max(0, events.GetActivityInfo(type).OpenTimes - count));
            SaveHooks::openedAhead(kind, count);
        }
        events.SaveData();
        openingsChanged = true;
    };
    // A weekend that a launch at a clock set back opened, of days the save had passed, takes no turn of its look and
    // tier from the true weekends after it; nor does any event's opening such a launch made count among its openings,
    // once the clock has come back past the save's moment: the honest road never opened those periods (a merge
    // board's run, a bank of those days). Taken before the openings taken out are given back, true ones of those days.
    OrderedMap<int, std::vector<int64_t>> openedBehind;
    const int64_t behindUntil = openings.behindUntil;
    const bool backPastTheStretch = openings.BehindReached(now, kTurnedBackMs, FirstLoginTime());
    const auto runEnd = [](int kind) { return GetActivityData().GetActivityInfo(ActivityType{kind}).EndTime; };
    GiveBackWaitsSetBack(openings, now);
    openingsChanged |= openings.SettleBehind(now, written, kTurnedBackMs, kLongestEventRunMs, {"WeekendGift"},
                                             &openedBehind, runEnd, FirstLoginTime());
    openingsChanged |= NoteWaitsSetBack(openings, now);
    ShortenPicksDayMetAhead(beforeBoth);
    takeFromCounts(openedBehind, 1);
    // A run one of those launches opened of a period over before the save's moment ran on no road the player had: it
    // is settled at once. One of a period the save had open is the save's own run, opened again.
    for (const auto& [kind, moments] : openedBehind) {
        const ActivityInfo info = GetActivityData().GetActivityInfo(ActivityType{kind});
        const std::vector<int64_t>* kept = openings.opened.Find(kind);
        if (info.State == ActivityInfo::kClosed || info.EndTime < 1 || info.EndTime >= now ||
            info.EndTime > behindUntil || moments.back() >= info.EndTime ||
            (kept && !kept->empty() && kept->back() > moments.back()))
            continue;
        DebugEx::LogErrorFormat("{0} opened at a clock set back, to {1}, which has passed: it is settled now", kind,
                                TimeU::UtcStampText(info.EndTime));
        SaveHooks::endedBehind(kind);
    }
    // So is a run of a period the save had lived past and settled, which one of those launches stood in again as that
    // same period (counted once, so no opening of the stretch's was kept): the save had had its end and its last look.
    if (backPastTheStretch)
        for (const auto& [kind, info] : GetActivityData().activityInfos)
            if (info.State != ActivityInfo::kClosed && info.EndTime >= 1 && info.EndTime < now &&
                info.EndTime <= behindUntil && !openedBehind.Find(kind) &&
                GetSettledRuns().Times(kind, info.EndTime) >= 1) {
                DebugEx::LogErrorFormat(
                    "{0} stood in again at a clock set back, to {1}, settled before: it is settled now", kind,
                    TimeU::UtcStampText(info.EndTime));
                SaveHooks::endedBehind(kind);
            }
    // The openings a launch at a clock set back took out of the counts, which the clock has come past again: that
    // clock was the wrong one, and they count again.
    const auto takenOut = [&] {
        size_t count = 0;
        for (const auto& [kind, out] : openings.takenOut) count += out.size();
        return count;
    };
    const size_t takenOutBefore = takenOut();
    // The weekend's own opening among them is its record's true opening again; a run among them that the clock had
    // let go at its end is let go again, for its section opens it again as that run, counted once.
    OrderedMap<int, std::vector<int64_t>> ranOutAgain;
    takeFromCounts(openings.TakeBackOpenedReached(now, kTurnedBackMs, {{int(ActivityType::WeekendGift), "WeekendGift"}},
                                                  &ranOutAgain),
                   -1);
    openingsChanged |= takenOut() != takenOutBefore;
    if (!ranOutAgain.empty()) {
        SettledRuns& settled = GetSettledRuns();
        for (const auto& [kind, ends] : ranOutAgain)
            for (const int64_t end : ends) settled.KeepRanOut(kind, end);
        SetSettledRuns(settled);
    }
    // An event's openings made while the clock stood ahead are no openings the player met: the offers that count
    // them (a discount from the second opening on, a limit of openings) count only the true ones. Those the save had
    // lived past are kept, for a clock that comes past them again.
    // A clock surely wrong (above) stands before openings the save lived past, whatever it was last written at.
    const int64_t livedPast = livedTo == std::numeric_limits<int64_t>::max() ? livedTo
                              : launchesBefore.empty()                       ? written
                                                       : std::min(written, launchesBefore.front());
    const auto ahead = openings.TakeOpenedAhead(now, kTurnedBackMs, kLongestEventRunMs, livedPast);
    // The run this launch ended as met ahead is opened again by its section when the clock comes back inside it.
    for (auto& [kind, out] : openings.takenOut)
        if (const EndedAtLaunch* ended = GetSettledRuns().endedAtLaunch.Find(kind))
            for (OpeningTakenOut& one : out)
                if (one.launch == now && one.at == ended->opened) one.end = ended->end;
    // A run one of them opened that ran out while the clock stood further ahead is no run to stand in again; but one
    // opened on the install's first day is, with the clock set back before the install.
    const int64_t installed = FirstLoginTime();
    for (const auto& [kind, moments] : ahead)
        for (const int64_t at : moments)
            if (now >= installed || at >= installed + TimeU::kMsPerDay)
                if (const std::optional<int64_t> end = GetSettledRuns().ForgetRanOutOpenedAt(kind, at))
                    if (std::vector<OpeningTakenOut>* out = openings.takenOut.Find(kind))
                        for (OpeningTakenOut& one : *out)
                            if (one.launch == now && one.at == at) one.ranOut = *end;
    takeFromCounts(ahead, 1);
    const auto endIfAhead = [&](auto& record) {
        if (record.PeriodStartTime <= now + kTurnedBackMs || record.PeriodEndTime < now) return;
        using Record = std::remove_cvref_t<decltype(record)>;
        // A period further ahead than any run lasts is one the clock will reach as the honest road does.
        if (record.PeriodStartTime <= now + kLongestEventRunMs &&
            (openings.givenBack.Find(Record::kKeptAs) || record.PeriodStartTime + kTurnedBackMs < livedTo))
            openings.NoteGivenBack(Record::kKeptAs, now, record.PeriodStartTime, Json::Write(record));
        openingsChanged = true;
        const std::optional<std::string> before = openings.TakeMetAhead(Record::kKeptAs);
        if (const std::optional<Record> given = before ? Json::Read<Record>(*before) : std::nullopt) {
            record = *given;
        } else {
            record.PeriodStartTime = record.PeriodEndTime = now - 1;
        }
        record.SaveData();
    };
    endIfAhead(GetHolidayGiftTierData());
    endIfAhead(GetPiggyCoinChallengeTierData());
    // The notes this launch made, where its clock is surely wrong, keep the earlier of the launches it stood before.
    if (beforeBoth)
        for (auto& [name, note] : openings.givenBack)
            if (note.launch == now && note.wrongBefore == 0) note.wrongBefore = launchesBefore.front();
    openingsChanged |= openings.DropGivenBackPassed(now, kTurnedBackMs);
    if (openingsChanged) SetOpeningsKept(openings);
    // The ladder keeps its week's end: one further ahead than any run of an event lasts is of a week not reached.
    if (LadderData& ladder = GetLadderData(); ladder.LadderEndTime > now + kLongestEventRunMs) {
        ladder.LadderEndTime = now - 1;
        ladder.SaveData();
    }
}

int64_t SaveWrittenAt() { return Strings::ParseInt64(DBU::GetString(DBU::kStampKey)).value_or(0); }

// The moments at which a wait began, kept where the clock has not reached: each starts again from now. The refill
// of lives runs from now, whether or not a life is missing yet (a life lost later would wait for the moment ahead),
// the team's card request waits its cool-down from its last request, the card gifts count their day from the
// last one sent, and the order board's energy counts its next unit from now (a clock ahead that caught it up already
// gave the units of its periods; left ahead, the unit spent there would wait out the whole turn).
void RestartWaitsAheadOfTheClock(PlayerLocal& save, int64_t now) {
    ForEachWait(save, [&](const char*, int64_t& began) {
        if (began > now + kTurnedBackMs) began = now;
    });
}

// Each timed grant's end, by a name of its own: unlimited lives, each item's unlimited use and the events' perks.
// `each` may move an end; the records it moved are saved.
template <typename Each>
void ForEachTimedGrant(PlayerLocal& save, Each&& each) {
    int64_t lives = LifeEndlessEndTime();
    each("lives", lives);
    save.LifeEndlessEndTime.StoreIfChanged(lives);
    ItemData& items = GetItemData();
    bool itemsMoved = false;
    for (auto& [id, item] : items.itemInfoDic) {
        const int64_t was = item.endlessEndTime;
        each(Format("item {0}", id), item.endlessEndTime);
        itemsMoved |= item.endlessEndTime != was;
    }
    if (itemsMoved) items.SaveData();
    ActivityData& events = GetActivityData();
    bool perksMoved = false;
    for (const auto& [name, end] : {std::pair{"double rewards", &events.LevelDoubleRewardEndTime},
                                    std::pair{"second step", &events.ActivityStep2_EndTime}}) {
        const int64_t was = *end;
        each(name, *end);
        perksMoved |= *end != was;
    }
    if (perksMoved) events.SaveData();
}

// The timed grants' ends as this launch found the save, last written at `written`, kept with those the launches before
// found, before anything moves them.
void NoteTimedEndsFound(PlayerLocal& save, int64_t written) {
    OpeningsKept& openings = GetOpeningsKept();
    std::vector<TimedEndsFound>& found = openings.timedEnds;
    TimedEndsFound mine{.written = written};
    ForEachTimedGrant(save, [&](const std::string& name, int64_t& end) {
        if (end > 0) mine.ends[name] = end;
    });
    if (!found.empty() && found.back().written == written) found.pop_back();
    found.push_back(std::move(mine));
    if (found.size() > OpeningsKept::kHeldLaunches) found.erase(found.begin());
    SetOpeningsKept(openings);
}

// Where the clock was turned, the save's latest write that the clock has come past is not the last one: a launch ahead
// of the clock ran past the grants' ends, or one set back started them again from its own clock, and the launch back
// kept only what they had left at that launch's write. Each grant runs on at least to the end it had at that latest
// write the clock has passed, as it does on the honest road; what the launches between paid stays.
void RunTimedGrantsOnToTheEndsTheClockLeft(PlayerLocal& save, int64_t now) {
    const std::vector<TimedEndsFound>& found = GetOpeningsKept().timedEnds;
    const TimedEndsFound* passed = nullptr;
    for (const TimedEndsFound& one : found)
        if (one.written <= now + kTurnedBackMs && (!passed || one.written > passed->written)) passed = &one;
    if (passed && passed != &found.back())
        ForEachTimedGrant(save, [&](const std::string& name, int64_t& end) {
            const int64_t* had = passed->ends.Find(name);
            if (!had || *had <= now || *had <= end) return;
            DebugEx::LogErrorFormat("{0} runs on to {1}, as the save had it at {2}", name, TimeU::UtcStampText(*had),
                                    TimeU::UtcStampText(passed->written));
            end = *had;
        });
}

// A save last written at a time the device's clock has not reached was written before the clock was turned back:
// each timed grant (unlimited lives, a booster's unlimited use, the perks of the events) keeps what it had left then,
// counted from now, so that the turn grants nothing, and each wait starts again. The events' runs of periods the
// clock has not reached end. A clock set before the save's first day is of no time the save knows: it settles
// nothing, and the records wait for the clock to come back (nothing opens or pays meanwhile); the launch that comes
// back counts the timed grants from the save's write before those launches.
void SettleAheadOfTheClock(PlayerLocal& save, int64_t written) {
    const int64_t now = TimeU::Now();
    OpeningsKept& openings = GetOpeningsKept();
    if (IsClockBeforeTheSave()) {
        // The first such launch keeps the moment of the write before it, where a launch ahead of this clock made it:
        // a grant that launch paid counts from there once the clock is back among the save's own days.
        if (openings.writtenBeforeTheSave < 1 && written > now + kTurnedBackMs) {
            openings.writtenBeforeTheSave = written;
            SetOpeningsKept(openings);
        }
        return;
    }
    // After launches before the save's first day, the timed grants count from the write before them: the moments
    // those launches wrote at are no time the save knows, and a grant a launch ahead paid before them would stand by
    // its end on that launch's dates.
    const int64_t grantsWritten = std::max(written, openings.writtenBeforeTheSave);
    if (openings.writtenBeforeTheSave > 0) {
        openings.writtenBeforeTheSave = 0;
        SetOpeningsKept(openings);
    }
    // A clock set back before both of the last two launches the save kept is the wrong one (a wrong launch ahead is
    // the last alone): what the save did past it, it did on its dates.
    const std::vector<int64_t> launches = GetOpeningsKept().LastLaunches();
    const bool setBack = launches.size() == OpeningsKept::kKeptLaunches && launches.front() > now + kTurnedBackMs;
    EndRunsAheadOfTheClock(GetActivityData());
    EndOwnPeriodsAheadOfTheClock(written);
    SaveHooks::settleAhead(now, setBack);
    RestartWaitsAheadOfTheClock(save, now);
    NoteTimedEndsFound(save, grantsWritten);
    if (grantsWritten > now + kTurnedBackMs)
        ForEachTimedGrant(save, [&](const std::string&, int64_t& end) {
            if (end > now) end = now + std::max<int64_t>(0, end - grantsWritten);
        });
    RunTimedGrantsOnToTheEndsTheClockLeft(save, now);
}

// Loads in place: whatever reads the save meanwhile sees old or new values, never blank ones that it might save.
Routine LoadData_LocalPlayer_() {
    DBU::HoldReports();
    const int64_t written = SaveWrittenAt();
    for (int step = 0; step < kLoadSteps; ++step) {
        LoadStep(step);
        co_await NextFrame();
    }
    // Before the furthest ends are kept within reach: a grant's end is moved back by the turn first.
    SettleAheadOfTheClock(localPlayer, written);
    SettleLoadedValues(localPlayer);
    DBU::ReleaseReports();
    localPlayer.isLoaded = true;
}

Routine LoadData_LocalPlayer() {
    co_await LoadData_LocalPlayer_();
    GlobalU::Last_Login_Time = GlobalU::Last_CheckNewDay_Time = LastLoginTime();
    SetLastLoginTime(TimeU::Now());
    GameMgr::currShowGoldCoinValue = GoldCoin();
    co_await NextFrame();
    GetActivityData().SetDiscountFlag();
    co_await NextFrame();
    RefreshLifeCount();
    RepairHelpGameDataVersion();
    SaveHooks::loaded();
}

// ---- Migrations

void EstimateMergeRuns() {
    constexpr int kLevelOfSecondRun = 500;
    ActivityData& events = GetActivityData();
    events.MergeTotalOpenTimes = events.Merge2TotalOpenTimes = MaxUnlockLevelId() >= kLevelOfSecondRun ? 2 : 1;
    DebugEx::LogErrorFormat("Init MergeTotalOpenTimes:{0}", events.MergeTotalOpenTimes);
    DebugEx::LogErrorFormat("Init Merge2TotalOpenTimes:{0}", events.Merge2TotalOpenTimes);
    events.SaveData();
}

void CarryOverSignIns() {
    DailySignData& signs = GetDailySignData();
    if (TotalLoginCount() == 0) SetTotalLoginCount(signs.toatalSignCount);
    // The counts and the last day signed come from the newer sign-in; the days it paid stay, so that none pays twice.
    signs.toatalSignCount = signs.weekSignCount = signs.monthSignCount = GetNewDailySignData().weekSignCount;
    signs.lastSignTime = GetNewDailySignData().lastSignTime;
    signs.firstSignWeekDEnd = false;
}

void RepairEarlyScenes() {
    if (GameMgr::IsInABTest(ABTestGroup::NewHelpScene1Test)) return;
    if (HelpSceneId() == 1)
        BackStarResetHelpProcess();
    else if (HelpSceneId() == 2 || HelpSceneId() == 3)
        FixedAllStar();
}

void Migrate(const std::string& old) {
    const auto wasAtMost = [&](const char* version) { return GameMgr::CheckVersions(version, old); };
    const auto wasAtLeast = [&](const char* version) { return GameMgr::CheckVersions(old, version); };

    // Every version writes its own number in the save's first frame: a save that names none (the key lost, or a text
    // with no number in it) was written by none of the old versions, and their repairs would undo what it holds (the
    // garden's decorations, the sign-in days, the album's packs). The rest of an update still runs, and the features
    // hear of no older version.
    const bool namesAVersion = !GameMgr::GetVersionInt(old).empty();
    if (!namesAVersion)
        DBU::ReportUnreadable(localPlayer.AppVersion.key,
                              Format("names no version (\"{0}\"); the game takes it as {1}", old, Os::AppVersion()));
    SaveHooks::migrateFrom(namesAVersion ? old : std::string());
    if (namesAVersion) {
        if (wasAtMost("2.12.0") && GameMgr::CheckVersions(Os::AppVersion(), "2.13.0")) {
            PrefsU::SetInt("Merge3RecoverData", 1);
            DebugEx::LogError("Merge3RecoverData");
        }
        if (wasAtMost("2.13.1")) EstimateMergeRuns();
        if (wasAtLeast("2.18.0") && MaxUnlockLevelId() > 101) CompleteGuide2(2 | 4);
    }
    ResetDownloadedData();
    if (namesAVersion) {
        if (wasAtMost("2.30.0")) CarryOverSignIns();
        if (wasAtMost("2.31.0")) GetActivityData().SetActivityOpenTimes(ActivityType::NewFriendTask, 1);
        if (!wasAtLeast("2.34.0")) RepairEarlyScenes();
    }

    GameMgr::isVersionUpdate = true;
    PrefsU::SetInt(GameMgr::kRoomCheckOwedKey, 1);
    SetAppVersion(std::string(Os::AppVersion()));
    PrefsU::Save();
}

}

Routine FirstInit() {
    const bool isNewPlayer = !PrefsU::HasKey(kHasSaveKey);
    if (isNewPlayer) {
        if (!PlayerServer::IsLocalNew) {
            DebugEx::LogError("本地存档识别是新号！但是账号却有缓存，奇葩问题！");
            PlayerServer::BeginLocalAccount();
        }
        co_await CreateNewPlayer_DefaultData();
    } else if (PlayerServer::IsLocalNew) {
        DebugEx::LogError("本地存档识别不是新号！但是账号却无缓存，奇葩问题2！");
    }

    co_await Init();
    SetIsDev(!DebugMgr::IsReleaseMode());
    if (DebugMgr::IsDevMode() && !GameMgr::isVersionUpdate) {
        ResetDownloadedData();
        SaveHooks::devLaunch();
        GameMgr::isVersionUpdate = true;
    }
    co_await NextFrame();
    GameMgr::isNewPlayer = isNewPlayer;
    // Last, in the frame in which the launch hands out the starting stock: killed before that, the player begins anew.
    PrefsU::SetInt(kHasSaveKey, 1);
}

Routine Init() {
    co_await LoadData_LocalPlayer();
    if (!PlayerServer::IsValidAccountId(AccountId())) {
        // An id that reads as no text was there: the local one it was bound from stays, for a sign-out to return to.
        if (!DBU::HoldsNoText(localPlayer.AccountId.key)) SetOldAccountId("");
        SetAccountId(PlayerServer::SocialAccountId());
        SetAccountType(static_cast<int>(PlayerServer::GetSocialAccountType()));
    }
    if (HelpSceneId() < 1) SetHelpSceneId(GetHelpGameData().mCurrentHelpSceneId);
    KeepTheStoryScene();
    // Three avatars are free, and each scene brings another.
    if (HeadIconId() > HelpSceneId() + 3) SetHeadIconId(RandomU::randomInt(1, HelpSceneId() + 2));
    // A version that the save holds as no text is none that it ran: the cloud copy gives it back, and the migrations
    // wait for a version that is known.
    const bool versionUnread = std::ranges::count(DBU::UnreadValues(), std::string(localPlayer.AppVersion.key)) > 0;
    if (AppVersion() != Os::AppVersion() && !versionUnread) Migrate(AppVersion());
}

void KeepNameAsDrawn() {
    const std::string& name = NameStr();
    if (WireNames::NameFaultOf(name) != WireNames::NameFault::HiddenSign) return;
    std::string drawn = WireNames::ShownName(name);
    if (WireNames::NameFaultOf(drawn) != WireNames::NameFault::None) return;
    SetNameStr(std::move(drawn));
}

void ResetDownloadedData() {
    for (const char* key : {GameMgr::kSceneListKey, GameMgr::kActivityListKey, GameMgr::kRescueListKey})
        PrefsU::SetString(key, "");
    PrefsU::SetInt(GameMgr::kProfileItemsKey, 0);
    SaveHooks::downloadsReset();
    PrefsU::SetInt("isHelpSceneLoadChecked", -1);
    ResMgr::ResetDownloadLowBorder();
    ResMgr::ResetDownloadMilestone();
}

void SettleWhatTheClockHasNotReached() {
    if (IsPlayerDataReady()) SettleAheadOfTheClock(localPlayer, SaveWrittenAt());
}

namespace {

// The furthest level that the save's other values name as one the player has reached (the level played last, the one
// won on a first try, those whose unlocks were shown), each at most the next level to play: the last good level it
// holds where the level itself is damaged. Values read as another than they say name none.
int LevelReachedByTheRest() {
    int reached = 0;
    const std::vector<std::string> unread = DBU::UnreadValues();
    const auto consider = [&](std::string_view name, const auto& saved) {
        using T = std::decay_t<decltype(saved.value)>;
        if constexpr (std::is_same_v<T, int>)
            if (name.find("LevelId") != std::string_view::npos &&
                static_cast<const void*>(&saved) != &localPlayer.MaxUnlockLevelId &&
                std::ranges::count(unread, std::string(saved.key)) == 0)
                reached = std::max(reached, saved.value);
    };
#define VALUE(type, Name, key, step) consider(#Name, localPlayer.Name);
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, key, step)
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    return reached;
}

}

void KeepLevelWithinReach() {
    SavedValue<int>& level = localPlayer.MaxUnlockLevelId;
    level.value =
        DBU::ClampedOnRead(level.key, level.value, 1, GameMgr::maxLevelId_real() + 1, LevelReachedByTheRest());
}

}

std::vector<std::string> PlayerData::TakeUnreadValuesFrom(const ValueMap& copy) {
    std::vector<std::string> taken;
    for (const std::string& key : DBU::UnreadValues()) {
        const Value* copied = copy.Find(key);
        if (!copied || !DBU::IsStillAsRead(key) || !TakeValue(key, *copied)) continue;
        DBU::CameBackFromTheCloudCopy(key);
        taken.push_back(key);
    }
    if (taken.empty() || !localPlayer.isLoaded) return taken;
    // As the loader leaves them: the level within reach, the name as it is drawn, and the coin bar showing the wallet.
    KeepLevelWithinReach();
    KeepNameAsDrawn();
    GameMgr::currShowGoldCoinValue = GoldCoin();
    return taken;
}

std::vector<std::string> PlayerData::FindUnreadValues() {
#define VALUE(type, Name, key, step) SavedValue<type>{key}.Load();
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, key, step)
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    return DBU::UnreadValues();
}

void PlayerData::KeepWhatWasPaidIn(const std::function<std::string(std::string_view)>& winner,
                                   const std::function<void(std::string_view, const std::string&)>& write,
                                   const std::function<std::string(std::string_view)>& other) {
#define VALUE(type, Name, key, step)
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, recordKey, step)                                                                             \
    if (const std::string text = winner(recordKey), merged = WithPaidOf(recordKey, text, other(recordKey));            \
        merged != text)                                                                                                \
        write(recordKey, merged);
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
}

void PlayerData::KeepPaidPeriodsOfTheCloudCopy() {
    KeepWhatWasPaidIn(
        DBU::GetString, [](std::string_view key, const std::string& text) { TakeRecord(key, text); },
        [](std::string_view key) { return PlayerServer::GetData(key).AsText(); });
}

void PlayerData::KeepPaidPeriodsOfThisDevice() {
    KeepWhatWasPaidIn([](std::string_view key) { return PlayerServer::GetData(key).AsText(); },
                      [](std::string_view key, const std::string& text) { PlayerServer::SetData(key, text); },
                      DBU::GetString);
}

void PlayerData::TakeEarnedValues(const ValueMap& values) {
    for (const auto& [key, value] : values) {
        if (key == localPlayer.GoldCoin.key && value.IsInteger())
            localPlayer.GoldCoin.StoreIfChanged(static_cast<int>(std::clamp<int64_t>(value.AsInteger(), 0, INT32_MAX)));
        else if (key == localPlayer.LifeEndlessEndTime.key && value.IsText())
            localPlayer.LifeEndlessEndTime.StoreIfChanged(Strings::ParseInt64(value.AsText()).value_or(0));
        else if (key == CloudCopies::kSpendingWeekKey && value.IsText())
            PrefsU::SetString(key, value.AsText());
        else if (TakeValue(key, value))
            continue;
        else if (value.IsText() && !TakeRecord(key, value.AsText()))
            Log::Warning("The {0} that another device earned cannot be read; the save keeps its own", key);
    }
}

void PlayerData::ReportUnreadValues() { DBU::ReportUnreadValues(ShownValue); }

std::vector<std::string> PlayerData::TakeUnreadRecordsFrom(const std::function<std::string(std::string_view)>& copied,
                                                           bool holdsNone) {
    std::vector<std::string> taken;
    for (const auto& [key, fresh] : DBU::UnreadRecords()) {
        // Changed since it was begun anew, at an earlier start: what the player did with it is theirs, and the copy
        // older. The start that found it has only worked on the new record, which the player has not seen.
        const bool unchanged = DBU::GetString(key) == fresh.AsText() || DBU::FoundUnreadable(key);
        if (unchanged && !holdsNone) {
            const std::string text = copied(key);
            const std::string_view trimmed = Strings::Trim(text);
            if (trimmed.empty() || trimmed == "null") {
                DBU::ForgetUnreadRecord(key);
                continue;
            }
            if (!TakeRecord(key, text)) {
                Log::Warning("The saved {0} that did not parse is not in the cloud copy either", key);
            } else {
                Log::Warning("The saved {0} that did not parse came back from the cloud copy", key);
                taken.push_back(key);
            }
        }
        DBU::ForgetUnreadRecord(key);
    }
    return taken;
}

namespace {

// The member at `path` ("MissionList.0.Progress") of a record's text as read, a member's name matched as the reading
// matches it, in any case; nothing where the record holds none there.
Value* MemberAt(Value& record, std::string_view path) {
    Value* at = &record;
    for (const std::string& part : Strings::Split(path, '.')) {
        if (at->IsList()) {
            const std::optional<int64_t> index = Strings::ParseInt64(part);
            if (!index || *index < 0 || size_t(*index) >= at->AsList().size()) return nullptr;
            at = &at->AsList()[size_t(*index)];
        } else if (at->IsMap()) {
            Value* member = at->AsMap().Find(part);
            for (auto& [name, value] : at->AsMap())
                if (!member && Strings::EqualsIgnoringCase(name, part)) member = &value;
            if (!member) return nullptr;
            at = member;
        } else {
            return nullptr;
        }
    }
    return at;
}

} // namespace

std::vector<std::string> PlayerData::TakeMisfitsFrom(const std::function<std::string(std::string_view)>& copied) {
    std::vector<std::string> taken;
    for (const auto& [key, paths] : DBU::MisfitMembers()) {
        if (!DBU::IsPartlyRead(key)) continue;
        std::optional<Value> stored = Json::Parse(DBU::GetString(key));
        std::optional<Value> copy = Json::Parse(copied(key));
        if (!stored || !copy) continue;
        std::vector<std::string> given;
        for (const std::string& path : paths) {
            const Value* from = MemberAt(*copy, path);
            Value* to = MemberAt(*stored, path);
            if (!from || !to || *from == *to) continue;
            *to = *from;
            given.push_back(path);
        }
        if (given.empty()) continue;
        DBU::MembersCameBack(key, given);
        // Read again as the save now holds it: what still does not fit is told as keeping its default.
        if (TakeRecord(key, Json::Print(*stored))) taken.push_back(key);
    }
    return taken;
}
