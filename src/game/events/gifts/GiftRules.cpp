// The gift offers in the live-event manager: which pack of each family is on sale, and what a purchase changes. The
// two newbie gifts, the weekend gift's eight price tiers, the week gift that a purchase turns into seven days of
// bonuses, and the three-row gift.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/Payload.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/EndedRunSales.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/resources/ResMgr.h"
#include "game/shop/IapMgr.h"
#include "game/shop/WeekGiftData.h"
#include "game/shop/WeekGiftMgr.h"

#include <algorithm>

namespace {

using enum ActivityType;

constexpr int64_t kHourMs = 3'600'000;
constexpr int kWeekGiftNameStyle = 2;
constexpr int kWeekGiftNameStyleItem = 2000 + kWeekGiftNameStyle;

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Info(ActivityType type) { return Events().GetActivityInfo(type); }

bool CanOpenAhead(ActivityType type) {
    int64_t end = -1;
    bool completed = false;
    return ActivityMgr::IsActivityCanOpen(type, true, end, completed, 5);
}

// Asks for the event's content once the player is five levels from its start.
void RequestContent(ActivityType type, int theme = -1) {
    const ActivityListVo* row = ActivityListCFG::getVo(int(type));
    if (!row || PlayerData::MaxUnlockLevelId() < row->StartLevel - 5) return;
    if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(type, {}, theme);
}

ActivityTheme ConfiguredTheme(ActivityType type) {
    const ActivityThemeTime* window = GameMgr::activityThemeTimeDic.Find(type);
    return window ? window->Theme : ActivityTheme::None;
}

void CheckNewbieFamily() { ActivityMgr::CheckNewbieActivity(None); }
void CheckWeekendFamily() { ActivityMgr::CheckWeekendActivity(false, None); }
void CheckWeekGift() { ActivityMgr::CheckWeekGiftActivity(); }
void CheckThreeRowGift() { ActivityMgr::CheckThreeRowGiftActivity(false); }

}

ACTIVITY_HOOKS({.type = NewbieGift1, .check = &CheckNewbieFamily});
ACTIVITY_HOOKS({.type = NewbieGift2, .check = &CheckNewbieFamily});
ACTIVITY_HOOKS({.type = WeekendGift, .check = &CheckWeekendFamily});
ACTIVITY_HOOKS({.type = WeekendGift2, .check = &CheckWeekendFamily});
ACTIVITY_HOOKS({.type = WeekendGift3, .check = &CheckWeekendFamily});
ACTIVITY_HOOKS({.type = WeekendGift4, .check = &CheckWeekendFamily});
ACTIVITY_HOOKS({.type = WeekendGift5, .check = &CheckWeekendFamily});
ACTIVITY_HOOKS({.type = WeekendGift6, .check = &CheckWeekendFamily});
ACTIVITY_HOOKS({.type = WeekendGift7, .check = &CheckWeekendFamily});
ACTIVITY_HOOKS({.type = WeekendGift8, .check = &CheckWeekendFamily});
ACTIVITY_HOOKS({.type = WeekGift, .check = &CheckWeekGift});
// Its start and its end have entries of their own in the home queue.
ACTIVITY_NO_POPUP(WeekGift);
ACTIVITY_HOOKS({.type = ThreeRowGift, .check = &CheckThreeRowGift});

// --- The newbie gifts ---

void ActivityMgr::CheckNewbieActivity(ActivityType t) {
    newbieType = None;
    ActivityData& data = Events();
    const bool all = t == None;
    const bool firstClosed = data.IsActivityClosed(NewbieGift1);
    const bool secondClosed = data.IsActivityClosed(NewbieGift2);
    bool open = false, can = false;
    if (all || t == NewbieGift1) {
        open = !firstClosed;
        can = CanOpenAhead(NewbieGift1);
    }
    if ((all && firstClosed) || t == NewbieGift2) open = !secondClosed;
    if ((all && !can) || t == NewbieGift2) can = CanOpenAhead(NewbieGift2);
    if (!all && t != NewbieGift1 && t != NewbieGift2) open = can = false;
    const bool mayReopen = firstClosed && secondClosed && Info(NewbieGift2).OpenTimes >= 1 &&
                           !PlayerData::isRecharge() && newbieGift2AllowLoginReopen;
    if (!open && !can && !mayReopen) return;
    // Both gifts share the first one's content.
    if (!GameMgr::IsActivityDownloaded(NewbieGift1)) return RequestContent(NewbieGift1);
    if (all || t == NewbieGift1) {
        if (CheckActivityOpen(NewbieGift1, firstClosed)) {
            newbieType = NewbieGift1;
        } else {
            data.SetActivityState(NewbieGift1, ActivityInfo::kClosed);
            data.SaveData();
        }
        if (t == NewbieGift1) return;
    }
    const bool allowReopen = newbieGift2AllowLoginReopen;
    newbieGift2AllowLoginReopen = false;
    if (data.IsActivityClosed(NewbieGift2)) {
        if (CheckActivityOpen(NewbieGift2, true)) {
            newbieType = NewbieGift2;
        } else if (data.IsActivityClosed(NewbieGift1) && allowReopen && Info(NewbieGift2).OpenTimes > 0 &&
                   !PlayerData::isRecharge()) {
            // A player who never paid gets the second gift back for three days, once each time the game starts.
            data.OpenActivity(NewbieGift2, TimeU::Now() + 72 * kHourMs, false);
            newbieType = NewbieGift2;
        } else {
            data.SetActivityState(NewbieGift2, ActivityInfo::kClosed);
            data.SaveData();
        }
    } else if (CheckActivityOpen(NewbieGift2, false)) {
        newbieType = NewbieGift2;
    } else {
        data.SetActivityState(NewbieGift2, ActivityInfo::kClosed);
        data.SaveData();
    }
}

void ActivityMgr::BuyCurNewBieActivitySale() {
    if (newbieType == None) return;
    Events().SetActivityState(newbieType, ActivityInfo::kFinished);
    Events().SaveData();
}

// --- The weekend gift ---

namespace {

constexpr ActivityType kWeekendTiers[] = {WeekendGift,  WeekendGift2, WeekendGift3, WeekendGift4,
                                          WeekendGift5, WeekendGift6, WeekendGift7, WeekendGift8};

constexpr const char* kWeekendKeptAs = "WeekendGift";
constexpr const char* kWeekendLookKeptAs = "WeekendGiftLook";

// A clock behind the moment of an opening by less than this has drifted; no turn of it.
constexpr int64_t kDriftMs = TimeU::kMsPerHour;

// The look a running weekend had before a window of the calendar gave it the window's, and the count of the
// weekend's openings then, which tells whether it was the weekend before a later opening or that one (-1 in saves
// that noted the look alone). A count, not a moment: the moment lies ahead of the clock that gives it back.
struct LookReplaced {
    ActivityTheme look = ActivityTheme::None;
    int64_t openings = -1;
};

std::string LookReplacedText(ActivityTheme look, int openings) {
    return Json::Write(std::vector<int64_t>{int(look), openings});
}

std::optional<LookReplaced> ReadLookReplaced(const std::string& text) {
    if (const std::optional<int> look = Strings::ParseInt(text)) return LookReplaced{.look = ActivityTheme{*look}};
    const std::optional<std::vector<int64_t>> values = Json::Read<std::vector<int64_t>>(text);
    if (!values || values->size() != 2) return std::nullopt;
    return LookReplaced{.look = ActivityTheme{int((*values)[0])}, .openings = (*values)[1]};
}

// A look that a running weekend took from a window of the calendar while the clock stood ahead, before the window's
// start: the weekend goes back to the look it had, and takes the window's when the clock truly reaches it.
std::optional<LookReplaced> GiveBackWeekendLookMetAhead(ActivityData& data) {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    const std::optional<std::string> before = openings.TakeMetAhead(kWeekendLookKeptAs);
    if (!before) return std::nullopt;
    PlayerData::SetOpeningsKept(openings);
    const std::optional<LookReplaced> given = ReadLookReplaced(*before);
    if (given) {
        data.SetActivityTheme(WeekendGift, given->look);
        data.SaveData();
    }
    return given;
}

// A weekend opened while the clock stood ahead of it leaves the next one as it found them: the tier it started from,
// the look it alternated from and the tiers that had run (where no tier was noted yet, the next period starts above
// the highest of them), so that the weekends the clock truly reaches alternate and step as the honest road's do.
// `lookGivenBack` is the look this check gave back to the weekend before it, where a window had replaced it ahead of
// the clock too.
void GiveBackWeekendMetAhead(ActivityData& data, const std::optional<LookReplaced>& lookGivenBack) {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    const std::optional<std::string> before = openings.TakeMetAheadKeepingTrue(kWeekendKeptAs, TimeU::Now(), kDriftMs);
    if (!before) return;
    PlayerData::SetOpeningsKept(openings);
    const std::optional<std::vector<int64_t>> values = Json::Read<std::vector<int64_t>>(*before);
    constexpr size_t kTierValues = 2 + std::size(kWeekendTiers);
    if (!values || values->size() < kTierValues || values->size() > kTierValues + 2) return;
    data.WeekEndGiftIdx = int((*values)[0]);
    data.WeekendGiftNormalThemeIdx = int((*values)[1]);
    for (size_t i = 0; i < std::size(kWeekendTiers); ++i)
        if (data.IsActivityClosed(kWeekendTiers[i])) data.SetActivityEndTime(kWeekendTiers[i], (*values)[2 + i]);
    // The look of the weekend before it, which the clock may come back inside (kept since the look went with it). Where
    // a window of the calendar had given that weekend its look before this opening (the count of openings then is
    // kept since, and this opening's count before it), and the clock stands before both, the weekend wears the look
    // the window replaced: what the window gave it was of a moment the clock has not reached either.
    if (values->size() > kTierValues) {
        ActivityTheme look{int((*values)[kTierValues])};
        if (values->size() > kTierValues + 1 && lookGivenBack && lookGivenBack->openings >= 0 &&
            lookGivenBack->openings <= (*values)[kTierValues + 1])
            look = lookGivenBack->look;
        data.SetActivityTheme(WeekendGift, look);
    }
    data.SaveData();
}

// What a weekend's opening changes: the tier it starts from, the look it alternates from, the ends of the tiers' runs
// and the look of the weekend before it.
std::vector<int64_t> WeekendAsItStands(const ActivityData& data) {
    std::vector<int64_t> values{data.WeekEndGiftIdx, data.WeekendGiftNormalThemeIdx};
    for (const ActivityType tier : kWeekendTiers) values.push_back(data.GetActivityInfo(tier).EndTime);
    values.push_back(data.GetActivityInfo(WeekendGift).Theme);
    return values;
}

// A stretch of launches with the clock set back days before the moment the save had reached: the weekend's record as
// the save had left it, noted before anything of it is given back there, for the true weekends after the stretch. A
// weekend that a launch further ahead than that moment opened is none the save had: the record is as it stood before
// it, after the save's own openings that the stretch stands before as well. A weekend the save was in, which the launch
// ended as one opened ahead of its clock, is noted with its own end: the clock that comes back inside it finds the same
// weekend.
void NoteWeekendLeftBehind(const ActivityData& data) {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    if (openings.behindUntil < 1 || openings.behindLeft.Find(kWeekendKeptAs)) return;
    std::vector<int64_t> left = WeekendAsItStands(data);
    const KeptOpening* ahead = openings.kept.Find(kWeekendKeptAs);
    // An opening marked as made ahead at a launch before the stretch's lay ahead of that launch's clock, beyond the
    // save's moment too, and is not given back yet: the record holds what it made.
    const std::string* beforeAhead = !ahead || !ahead->metAhead                 ? nullptr
                                     : ahead->pastReach || ahead->markedEarlier ? &ahead->replaced
                                     : !ahead->replacedPastReach.empty()        ? &ahead->replacedPastReach
                                                                                : nullptr;
    if (beforeAhead)
        if (std::optional<std::vector<int64_t>> before = Json::Read<std::vector<int64_t>>(*beforeAhead);
            before && before->size() >= left.size()) {
            before->resize(left.size()); // without the count of openings before it
            left = std::move(*before);
        }
    const SettledRuns& settled = PlayerData::GetSettledRuns();
    for (size_t i = 0; i < std::size(kWeekendTiers); ++i)
        if (const EndedAtLaunch* ended = settled.endedAtLaunch.Find(int(kWeekendTiers[i]));
            ended && ended->given == left[2 + i])
            left[2 + i] = ended->end;
    openings.behindLeft[kWeekendKeptAs] = Json::Write(left);
    PlayerData::SetOpeningsKept(openings);
}

// The record as the opening found it, and the count of the weekend's openings before it.
void KeepWeekendOpening(std::vector<int64_t> before, int openingsBefore) {
    before.push_back(openingsBefore);
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(kWeekendKeptAs, Json::Write(before), TimeU::Now());
    PlayerData::SetOpeningsKept(openings);
}

// The tier a new period starts at: one up from where the last one ended with a purchase, one down without.
int NewWeekendStartTier(ActivityData& data) {
    int b = int(WeekendGift);
    if (data.WeekEndGiftIdx < 1) {
        for (const ActivityType tier : kWeekendTiers)
            if (data.GetActivityInfo(tier).EndTime >= 1) b = std::max(b, int(tier));
        data.WeekEndGiftIdx = b + 1200;
        return b;
    }
    const int start = data.WeekEndGiftIdx / 100;
    const int cur = data.WeekEndGiftIdx % 100;
    b = std::max(start >= cur ? cur - 1 : cur, int(WeekendGift));
    data.WeekEndGiftIdx = b * 101;
    return b;
}

}

void ActivityMgr::CheckWeekendActivity(bool isFinished, ActivityType t) {
    ActivityData& data = Events();
    NoteWeekendLeftBehind(data);
    const std::optional<LookReplaced> lookGivenBack = GiveBackWeekendLookMetAhead(data);
    const ActivityInfo base = Info(WeekendGift);
    const ActivityTheme configured = ConfiguredTheme(WeekendGift);
    ActivityTheme theme = ActivityTheme{base.Theme};
    bool closed = base.State == ActivityInfo::kClosed;
    if (!closed && (base.EndTime < 1 || base.EndTime >= TimeU::Now())) {
        if (configured != ActivityTheme::None && configured != theme) {
            OpeningsKept& openings = PlayerData::GetOpeningsKept();
            openings.Keep(kWeekendLookKeptAs, LookReplacedText(theme, base.OpenTimes), TimeU::Now());
            PlayerData::SetOpeningsKept(openings);
            data.SetActivityTheme(WeekendGift, configured);
            data.SaveData();
            theme = configured;
        }
    } else {
        if (!closed) {
            for (const ActivityType tier : kWeekendTiers) data.SetActivityState(tier, ActivityInfo::kClosed);
            data.SaveData();
            closed = true;
            if (isFinished) {
                weekendType = None;
                return;
            }
        }
        weekendType = None;
        if (!CanOpenAhead(WeekendGift)) return;
        GiveBackWeekendMetAhead(data, lookGivenBack);
        theme = configured != ActivityTheme::None ? configured : weekendThemes[GetCurWeekendGiftThemeIdx()];
    }
    if (!GameMgr::IsActivityDownloaded(WeekendGift, theme)) return RequestContent(WeekendGift, int(theme));

    int b = 0;
    if (t == None || t == WeekendGift) {
        const std::vector<int64_t> before = WeekendAsItStands(data);
        const int openings = base.OpenTimes;
        // The look of the last weekend, given back above where a weekend met ahead of the clock had replaced it.
        const ActivityTheme lastLook{Info(WeekendGift).Theme};
        if (CheckActivityOpen(WeekendGift, closed)) {
            if (closed && (Info(WeekendGift).OpenTimes == openings ||
                           (before[2] >= 1 && Info(WeekendGift).EndTime == before[2]))) {
                // The weekend that a clock gone past its end let go, opened again with the clock back inside it (it
                // counts no second opening), or the one the record was given back in: the same weekend, which goes
                // on in the look and from the tier its opening gave it.
                b = data.WeekEndGiftIdx / 100;
                data.SetActivityTheme(WeekendGift, lastLook);
                if (b > int(WeekendGift)) data.SetActivityState(WeekendGift, ActivityInfo::kFinished);
                data.SaveData();
            } else if (closed) {
                KeepWeekendOpening(before, openings);
                b = NewWeekendStartTier(data);
                data.WeekendGiftNormalThemeIdx = GetCurWeekendGiftThemeIdx();
                data.SetActivityTheme(WeekendGift, theme);
                if (b > int(WeekendGift)) data.SetActivityState(WeekendGift, ActivityInfo::kFinished);
                data.SaveData();
            }
        } else {
            data.SetActivityState(WeekendGift, ActivityInfo::kClosed);
        }
    }
    for (const ActivityType tier : kWeekendTiers) {
        if (tier == WeekendGift || (t != None && t != tier)) continue;
        if (!CheckActivityOpen(tier, closed))
            data.SetActivityState(tier, ActivityInfo::kClosed);
        else if (b > int(tier))
            data.SetActivityState(tier, ActivityInfo::kFinished); // below where this period starts
    }
    SetCurWeekendActivity();
    data.SaveData();
}

int ActivityMgr::GetCurWeekendGiftThemeIdx() {
    if (Events().WeekendGiftNormalThemeIdx >= 1) return 0;
    const int month = TimeU::DateTimeUtcNow().Month();
    if (month == 12 || month <= 2) return 1;
    if (month <= 5) return 2;
    if (month <= 8) return 3;
    return 4;
}

ActivityType ActivityMgr::GetCurWeekendActivity() {
    for (const ActivityType tier : kWeekendTiers)
        if (Events().IsActivityOpening(tier)) return tier;
    return None;
}

void ActivityMgr::SetCurWeekendActivity() {
    weekendType = GetCurWeekendActivity();
    if (weekendType == None) return;
    ActivityData& data = Events();
    const int before = data.WeekEndGiftIdx;
    if (before < 1)
        data.WeekEndGiftIdx = int(weekendType) + 1200;
    else if (before % 100 != int(weekendType))
        data.WeekEndGiftIdx = before / 100 * 100 + int(weekendType);
    if (data.WeekEndGiftIdx != before) data.SaveData();
}

void ActivityMgr::BuyCurWeekendActivitySale() {
    if (weekendType == None) return;
    Events().SetActivityState(weekendType, ActivityInfo::kFinished);
    Events().SaveData();
}

void EndedRunSales::WeekendTierBought(ActivityType tier) {
    ActivityData& data = Events();
    const auto* at = std::ranges::find(kWeekendTiers, tier);
    if (at == std::end(kWeekendTiers) || !data.IsActivityClosed(WeekendGift) || data.WeekEndGiftIdx < 1) return;
    // As the tier above would have been on offer once this one was bought; the last tier stays where it is.
    const ActivityType next = at + 1 != std::end(kWeekendTiers) ? *(at + 1) : tier;
    if (data.WeekEndGiftIdx % 100 >= int(next)) return;
    data.WeekEndGiftIdx = data.WeekEndGiftIdx / 100 * 100 + int(next);
    data.SaveData();
}

// --- The week gift ---

void ActivityMgr::CheckWeekGiftActivity() {
    ActivityData& data = Events();
    const ActivityInfo info = Info(WeekGift);
    const std::string version = PlayerData::FirstLoginVersion();
    DebugEx::LogErrorFormat("WeekGift==== {0} {1} {2} {3}", version, PlayerData::isRecharge(), info.State,
                            info.EndTime < 1 ? std::string("none")
                                             : TimeU::Stamp2DataUtcTime(info.EndTime).ToString("yyyy-MM-dd HH:mm:ss"));
    const bool newRules = GameMgr::CheckVersions(version, "2.25.0");
    const ActivityListVo* row = ActivityListCFG::getVo(int(WeekGift));
    const bool present = GameMgr::IsActivityDownloaded(WeekGift, ActivityTheme::None);
    const auto request = [&](std::string_view log) {
        DebugEx::LogError(log);
        if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(WeekGift, {}, 0);
    };
    if (info.State == ActivityInfo::kOpen) {
        if (!present && row) request("1WeekGift加入下载");
        if (info.EndTime > 0 && info.EndTime < TimeU::Now()) {
            if (WeekGiftMgr::IsWeekGiftActivated() && WeekGiftMgr::GetUnClaimRewardsCount() > 0) {
                data.SetActivityState(WeekGift, ActivityInfo::kFinished);
            } else {
                data.SetActivityState(WeekGift, ActivityInfo::kClosed);
                isWeekGiftNameStyleActive = false;
            }
            data.SaveData();
        }
        return;
    }
    if (info.State == ActivityInfo::kFinished) {
        if (!present && row) request("2WeekGift加入下载");
        return;
    }
    if (info.State != ActivityInfo::kClosed) return;
    if (newRules) {
        if (!CanOpenAhead(WeekGift)) return;
    } else if (PlayerData::isRecharge() || info.OpenTimes > 0 || !row ||
               PlayerData::MaxUnlockLevelId() < row->StartLevel - 5) {
        return;
    }
    if (!present) return request("0WeekGift加入下载");
    if (newRules) {
        CheckActivityOpen(WeekGift, true);
    } else {
        if (PlayerData::MaxUnlockLevelId() <= row->StartLevel) return;
        data.OpenActivity(WeekGift, row->Duration < 1 ? -1 : TimeU::Now() + row->Duration * kHourMs, false);
        data.SaveData();
    }
    EventMgr::RuvEvent4("WeekGift", {{"Popup", ""}, {"Level", std::to_string(PlayerData::MaxUnlockLevelId())}});
}

void ActivityMgr::OnPaySuccess_WeekGift(const Payload& payload) {
    if (!WeekGiftMgr::IsWeekGiftCanOpen()) return;
    const bool wasActivated = WeekGiftMgr::IsWeekGiftActivated();
    WeekGiftMgr::ActivateWeekGift();
    if (wasActivated || !WeekGiftMgr::IsWeekGiftActivated()) return;
    const std::optional<IapProduct*> product = payload.Get<std::optional<IapProduct*>>(0);
    const std::string id = product && *product ? (*product)->productId : std::string();
    EventMgr::RuvEvent4("WeekGift", {{"Activate", id}, {"Level", std::to_string(PlayerData::MaxUnlockLevelId())}});
}

WeekGiftNameStyleFlag& WeekGiftNameStyleFlag::operator=(bool active) {
    value = active;
    if (active || WeekGiftMgr::IsDayRewardClaimed(7)) return *this;
    if (PlayerData::NameStyleId() == kWeekGiftNameStyle) {
        PlayerData::SetNameStyleId(0);
        ObserverMgr::notifyObserver("PlayerAvatar_Change");
    }
    ProfileItemData& profile = PlayerData::GetProfileData();
    if (profile.Contains(kWeekGiftNameStyleItem)) profile.RemoveProfileItem(kWeekGiftNameStyleItem);
    return *this;
}

// --- The three-row gift ---

void ActivityMgr::CheckThreeRowGiftActivity(bool isFinished) {
    if (!GameMgr::IsActivityDownloaded(ThreeRowGift)) return RequestContent(ThreeRowGift);
    ActivityData& data = Events();
    const ActivityInfo info = Info(ThreeRowGift);
    if (info.State == ActivityInfo::kOpen && info.EndTime >= 1 && info.EndTime < TimeU::Now()) {
        data.SetActivityState(ThreeRowGift, ActivityInfo::kClosed);
        data.SaveData();
    }
    // A finished caller only asks; it does not open the next run.
    if (data.IsActivityClosed(ThreeRowGift)) CheckActivityOpen(ThreeRowGift, !isFinished);
}

void ActivityMgr::PickThreeRowGiftRewards() {
    Events().SetActivityState(ThreeRowGift, ActivityInfo::kClosed);
    Events().SaveData();
}

void ActivityMgr::DebugResetThreeRowGiftData() {
    ActivityData& data = Events();
    const ActivityInfo old = Info(ThreeRowGift);
    data.activityInfos[int(ThreeRowGift)] =
        ActivityInfo{.Id = int(ThreeRowGift), .EndTime = -1, .PopupCurLevel = old.PopupCurLevel, .Theme = old.Theme};
    data.SaveData();
}
