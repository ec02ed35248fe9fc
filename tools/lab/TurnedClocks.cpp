#include "lab/TurnedClocks.h"

#include "lab/TurnedClockRoads.h"

#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/download/ActivityContent.h"
#include "lab/Driver.h"
#include "lab/EventLedger.h"
#include "lab/EveryEvent.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/Workers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace TurnedClocks {

namespace {

constexpr int64_t kMinute = TimeU::kMsPerMinute;
constexpr int kCoins = 2, kLives = 1;

int64_t Utc(int year, int month, int day, int hour, int minute = 0) {
    return DateTime(year, month, day, hour).Stamp() + minute * kMinute;
}

std::string Shown(const std::string& button) { return button.empty() ? "not shown" : button; }

} // namespace

std::string Text(int64_t stamp) { return stamp < 1 ? std::to_string(stamp) : TimeU::UtcStampText(stamp); }

// The look, a line a value, written by the launch's process and read by the test's.
void Write(const Look& look, const std::string& file) {
    std::ofstream out(file);
    for (const auto& [kind, event] : look.events)
        out << "event " << int(kind) << ' ' << event.state << ' ' << event.end << ' ' << event.theme << ' '
            << (event.button.empty() ? "-" : event.button) << ' ' << event.progress << '\n';
    for (const auto& [name, text] : look.records) out << "record " << name << ' ' << text << '\n';
    for (const auto& [id, count] : look.counts) out << "count " << id << ' ' << count << '\n';
    for (const auto& [id, end] : look.timed) out << "timed " << id << ' ' << end << '\n';
    out << "at " << look.at << '\n';
    if (look.beforeTheSave) out << "beforeTheSave 1\n";
    if (look.waited > 0) out << "waited " << look.waited << '\n';
    for (const std::string& popup : look.popups) out << "popup " << popup << '\n';
}

Look Read(const std::string& file) {
    Look look;
    std::ifstream in(file);
    std::string word;
    while (in >> word) {
        if (word == "event") {
            int kind = 0;
            EventLook event;
            in >> kind >> event.state >> event.end >> event.theme >> event.button;
            if (event.button == "-") event.button.clear();
            in.get();
            std::getline(in, event.progress);
            look.events[ActivityType{kind}] = event;
        } else if (word == "record") {
            std::string name;
            in >> name;
            in.get();
            std::getline(in, look.records[name]);
        } else if (word == "count") {
            int id = 0, count = 0;
            in >> id >> count;
            look.counts[id] = count;
        } else if (word == "timed") {
            int id = 0;
            int64_t end = 0;
            in >> id >> end;
            look.timed[id] = end;
        } else if (word == "waited") {
            in >> look.waited;
        } else if (word == "at") {
            in >> look.at;
        } else if (word == "beforeTheSave") {
            in >> look.beforeTheSave;
        } else if (word == "popup") {
            std::string name;
            std::getline(in >> std::ws, name);
            look.popups.push_back(name);
        }
    }
    return look;
}

namespace {

// The records that no event owns and that the events read, by the name a difference gives them, and their keys: the
// card album, and the holiday gifts' price period, which both series share, so that it is compared whichever owns it.
// The returning player's difficulty is compared beside them.
constexpr std::pair<const char*, const char*> kRecordsRead[] = {{"CardAlbum", "kPlayerCardData"},
                                                                {"HolidayGiftTier", "kHolidayGiftTierData"}};

Look LookNow() {
    Look look;
    const std::map<ActivityType, std::string> progress = EventLedger::States(true);
    for (const auto& [id, info] : PlayerData::GetActivityData().activityInfos) {
        EventLook& event = look.events[ActivityType{id}];
        event.state = info.State;
        event.end = info.State == ActivityInfo::kClosed ? -1 : info.EndTime;
        event.theme = info.State == ActivityInfo::kClosed ? 0 : info.Theme;
    }
    for (const auto& [kind, text] : progress) look.events[kind].progress = text;
    if (const Ref<MainScene> home = MainScene::Instance(); home && home->mainSceneUI)
        for (auto& [kind, event] : look.events)
            if (const Ref<ActivityButton> button = home->mainSceneUI->ActivityBtn(kind);
                button && button->isInited && button->node->ActiveInHierarchy())
                event.button = button->activityBtnPath;
    for (const auto& [name, key] : kRecordsRead) look.records[name] = Prefs::GetText(key).value_or("");
    // The difficulty's note of a player back after a long absence (the level of the return, the score that eases the
    // boards from it, whether that runs), which deals every board after it: an absence the clock measured wrong eases
    // boards the honest road deals as they are.
    look.records["ReturnedPlayer"] =
        Format("ReturnLv={0};LvPassScore={1};ReturnScoreEnable={2}", PlayerData::ReturnLv(), PlayerData::LvPassScore(),
               PlayerData::ReturnScoreEnable() ? 1 : 0);
    PlayerData::RefreshLifeCount();
    look.counts[kCoins] = PlayerData::GoldCoin();
    look.counts[kLives] = PlayerData::LifeCount();
    for (const auto& [id, item] : PlayerData::GetItemData().itemInfoDic)
        if (id != kCoins && id != kLives) look.counts[id] = item.itemCount;
    const int64_t now = TimeU::Now();
    look.at = now;
    look.beforeTheSave = PlayerData::IsClockBeforeTheSave();
    const auto timed = [&](int id, int64_t end) {
        if (end > now) look.timed[id] = end;
    };
    timed(kLives, PlayerData::LifeEndlessEndTime());
    timed(ItemIds::Item_DoubleTime, PlayerData::GetActivityData().LevelDoubleRewardEndTime);
    for (const auto& [id, item] : PlayerData::GetItemData().itemInfoDic) timed(id, item.endlessEndTime);
    return look;
}

} // namespace

// The player at the options' level whose save began a month before `first`, with every event's content on the
// device, who played on each of the three days before it and at it, signing in each time. Answers its folder and
// what the launch at `first` left.
std::pair<std::string, Look> SaveUpTo(int64_t first, const Options& options, std::string folder) {
    if (folder.empty()) folder = Files::CreateTemporaryFolder() + "/save";
    const int made = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder, .now = first - 3 * kDay});
        driver.SaveAtSecondRoom(options.level);
        PlayerData::SetFirstLoginTime(first - 30 * kDay);
        DailySignData& sign = PlayerData::GetDailySignData();
        sign = {.toatalSignCount = 26, .weekSignCount = 5, .monthSignCount = 26, .lastSignTime = first - 4 * kDay};
        sign.SaveData();
        for (const ActivityType kind : EveryEvent::Kinds())
            if (ActivityContent::Of(kind)) driver.FetchEventContent(kind);
    });
    if (made != 0) Fail("the save for {0} could not be made", Text(first));
    for (int64_t at = first - 3 * kDay; at < first; at += kDay)
        Play(folder, at,
             at + kDay < first
                 ? Options{.level = options.level, .bankCoins = 0}
                 : Options{.level = options.level, .levelsWon = options.levelsBefore, .bankCoins = options.bankCoins});
    Options atFirst = options;
    atFirst.bankCoins = 0;
    return {folder, Play(folder, first, atFirst)};
}

std::string CopyOf(const std::string& folder) {
    const std::string copy = Files::CreateTemporaryFolder() + "/save";
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    return copy;
}

std::string KindName(ActivityType kind) { return EnumName(kind).empty() ? std::to_string(int(kind)) : EnumName(kind); }

namespace {

std::string Paid(const std::map<int, int>& counts) {
    std::string text;
    for (const auto& [id, count] : counts)
        if (count != 0) text += (text.empty() ? "" : " ") + std::to_string(id) + ":" + std::to_string(count);
    return text.empty() ? "nothing" : text;
}

std::map<int, int> Gain(const Look& before, const Look& after) {
    std::map<int, int> gain;
    for (const auto& [id, count] : after.counts) {
        const auto was = before.counts.find(id);
        gain[id] = count - (was == before.counts.end() ? 0 : was->second);
    }
    for (const auto& [id, count] : before.counts)
        if (!after.counts.contains(id)) gain[id] = -count;
    return gain;
}

// What a launch at `now` paid of each timed grant, by the item's id: how far it put the grant's end past where the
// launch found it. Where the clock was set back before the look the save was left with, a grant it held either keeps
// its end (a clock before the save's first day settles nothing) or runs on from now with what it had left at that
// look, as the launch back keeps it: what lies beyond the first, or short of it beyond the second, was paid. One
// that the look before did not hold may have ended between now and that look: only what lies past that look was paid.
// With `lastTrue`, the look of the last true launch, a grant it held that the launch gives back its end is not paid,
// and one neither look held was paid from now (a booster of a box the launch back settled).
std::map<int, int64_t> TimedPaid(const Look& before, const Look& after, int64_t now, const Look* lastTrue = nullptr) {
    std::map<int, int64_t> paid;
    for (const auto& [id, end] : after.timed) {
        // One the look before did not hold, with the clock set back before that look, may have run out there.
        int64_t from = before.at > now + kHour && !lastTrue ? before.at : now;
        if (const auto had = before.timed.find(id); had != before.timed.end()) {
            from = std::max(now, had->second);
            if (end < from && before.at > now + kHour) from = now + std::max<int64_t>(0, had->second - before.at);
        }
        // At a true launch, a grant runs on at least to the end it had at the last true one.
        if (lastTrue)
            if (const auto had = lastTrue->timed.find(id); had != lastTrue->timed.end())
                from = std::max(from, had->second);
        if (end > from) paid[id] = end - from;
    }
    return paid;
}

std::string TimedText(const std::map<int, int64_t>& paid) {
    std::string text;
    for (const auto& [id, ms] : paid) text += Format(" {0}:{1}s", id, ms / TimeU::kMsPerSecond);
    return text;
}

// The values of a record's text between semicolons whose names end so: the windows a board's player opened (a count
// that nothing reads, raised at each opening of the board's window) and the handbook's one-time migration, run at the
// handbook's first reading, whichever run of the board that is. The wrong launches' pop-ups open the windows of the
// boards they meet, so both are marks of the periods that the clock met. And the pass's note of the season it opened
// last and of the one before (their ends and the level reached): each opening writes them from the one before, the
// seasons the clock met ahead among them, and nothing but the next opening reads them; what the player's seasons hold
// (level, rewards, ticket, the ended season's window) is compared by its own values.
constexpr std::string_view kMarksOfWindowsSeen[] = {"TodayOpenCount", "HandbookFlagMigrated", "BattlePassEndTime",
                                                    "PreBattlePassLv"};

std::string WithoutWindowsSeen(std::string text) {
    for (const std::string_view name : kMarksOfWindowsSeen) {
        const std::string named = std::string(name) + "=";
        for (size_t at = text.find(named); at != std::string::npos; at = text.find(named, at)) {
            const size_t from = text.rfind(';', at), to = text.find(';', at);
            const size_t start = from == std::string::npos ? 0 : from + 1;
            text.erase(start, (to == std::string::npos ? text.size() : to + 1) - start);
            at = start;
        }
    }
    return text;
}

// The palace's stage that has no block dug is a board dealt by a solver seeded with the second it was first asked at,
// which each launch reaches after its own pop-ups: where the gems lie is a draw, and only their count is compared.
std::string WithoutAnUndugDraw(std::string text) {
    constexpr std::string_view kUndug = "MPStateFlag1=0;MPStateFlag2=0;", kLayout = "MPItemsPosition=[";
    const size_t undug = text.find(kUndug), layout = text.find(kLayout);
    if (undug == std::string::npos || layout == std::string::npos) return text;
    const size_t from = layout + kLayout.size(), to = text.find(']', from);
    if (to == std::string::npos) return text;
    const auto numbers = std::ranges::count(text.substr(from, to - from), ',') + (to > from ? 1 : 0);
    text.replace(from, to - from, Format("{0} numbers", numbers));
    return text;
}

// An event's record without the count of its openings, without the runs that a mission event put aside when it let
// them go, without the wheel's spins of the periods it left, without the places of a sign-in's cycles that days
// signed ahead paid, and without the marks of the boards' windows seen: all are marks of the periods that the clock
// met, which the turned road met more of. A palace stage not dug yet is compared without where its gems were dealt.
std::string Unmarked(std::string text) {
    text = WithoutAnUndugDraw(WithoutWindowsSeen(std::move(text)));
    for (const std::string_view member : {"periodsLeft", "OpenTimes", "EndedRun", "EarlierEndedRuns"})
        text = EventLedger::WithoutMember(std::move(text), member);
    constexpr std::string_view kPaidAhead = "PaidAhead\":[";
    for (size_t at = text.find(kPaidAhead); at != std::string::npos; at = text.find(kPaidAhead, at)) {
        const size_t name = text.rfind('"', at);
        const size_t close = text.find(']', at);
        if (name == std::string::npos || close == std::string::npos) break;
        text.erase(name, close + 1 - name);
        at = name;
    }
    return text;
}

// The moments that a record keeps only for the period they fall in, each with its period's length: the day a day was
// signed, the wheel's eight hours, whose spins a refresh at any moment of them leaves as they stand, and the launch
// (the minute) at which a price period began or the card gifts' wait began again, whose checks run a second sooner or
// later by what the launch meets first.
constexpr std::pair<std::string_view, int64_t> kMomentsOfAPeriod[] = {
    {"\"lastSignTime\":", kDay},
    {"\"lastDayRefreshTime\":", 8 * kHour},
    {"\"PeriodStartTime\":", kMinute},
    {"\"LastSendCardTimeStamp\":", kMinute},
    {"\"LastRequestCardTimeStamp\":", kMinute},
};

// The records of periods paid ({"spans":[start, end, ...], ...}) in a record's text, in order, each taken out; and
// the moments kept for their period, kept as their period alone. A record's moments before its first ("since": the
// save's first day, or the oldest span it let go of the most it keeps) pay nothing, as its spans do: with
// `sinceAsPaid` they stand as one span before the others.
std::vector<std::vector<int64_t>> TakePaidPeriods(std::string& text, bool sinceAsPaid = false) {
    std::vector<std::vector<int64_t>> found;
    constexpr std::string_view kSpans = "{\"spans\":[";
    for (size_t at = text.find(kSpans); at != std::string::npos; at = text.find(kSpans, at + 1)) {
        const size_t close = text.find(']', at);
        if (close == std::string::npos) break;
        std::vector<int64_t> spans;
        std::istringstream numbers(text.substr(at + kSpans.size(), close - at - kSpans.size()));
        for (std::string number; std::getline(numbers, number, ',');)
            if (const auto value = Strings::ParseInt64(Strings::Trim(number))) spans.push_back(*value);
        // Where nothing before a record's first moment pays, that moment is the mark of the earliest period it met,
        // which the turned road met sooner; what it keeps from paying shows in the counts.
        constexpr std::string_view kSince = "],\"since\":";
        if (text.compare(close, kSince.size(), kSince) == 0) {
            size_t end = close + kSince.size();
            while (end < text.size() && (std::isdigit(uint8_t(text[end])) || text[end] == '-')) ++end;
            const std::optional<int64_t> since =
                Strings::ParseInt64(text.substr(close + kSince.size(), end - close - kSince.size()));
            if (sinceAsPaid && since) spans.insert(spans.begin(), {INT64_MIN, *since});
            text.erase(close + 1, end - close - 1);
        }
        found.push_back(spans);
        text.erase(at + kSpans.size(), close - at - kSpans.size());
    }
    for (const auto& [member, period] : kMomentsOfAPeriod) {
        for (size_t at = text.find(member); at != std::string::npos; at = text.find(member, at + 1)) {
            size_t end = at + member.size();
            while (end < text.size() && std::isdigit(uint8_t(text[end]))) ++end;
            if (const auto moment = Strings::ParseInt64(text.substr(at + member.size(), end - at - member.size())))
                text.replace(at + member.size(), end - at - member.size(), std::to_string(*moment / period));
        }
    }
    return found;
}

// Whether every moment of the honest road's paid spans is paid in the turned one's too.
bool Covers(const std::vector<int64_t>& turned, const std::vector<int64_t>& honest) {
    for (size_t i = 0; i + 1 < honest.size(); i += 2) {
        int64_t from = honest[i];
        for (size_t j = 0; j + 1 < turned.size() && from < honest[i + 1]; j += 2)
            if (turned[j] <= from && from < turned[j + 1]) from = turned[j + 1];
        if (from < honest[i + 1]) return false;
    }
    return true;
}

// The pieces of a record's text, between its commas and semicolons.
std::vector<std::string> Pieces(const std::string& whole) {
    std::vector<std::string> found;
    std::string piece;
    for (const char c : whole + ';') {
        if (c != ',' && c != ';') {
            piece += c;
            continue;
        }
        found.push_back(piece);
        piece.clear();
    }
    return found;
}

// The pieces of a record's text (its values between commas and semicolons) that the other lacks.
std::string Apart(const std::string& text, const std::string& other) {
    const std::vector<std::string> theirs = Pieces(other);
    std::string apart;
    for (const std::string& piece : Pieces(text))
        if (std::ranges::find(theirs, piece) == theirs.end()) apart += (apart.empty() ? "" : ", ") + piece;
    return apart.empty() ? "the same, in another order" : apart;
}

// The coins that the wrong launches paid once, and of them those that the honest road has been paid since, on the
// true dates, where the turned road had them early.
struct CoinsMetEarly {
    int paid = 0;
    int paidSooner = 0;
};

// Whether the turned road's record differs from the honest road's only in what play counts towards a payment (a
// mission's progress), and there only by what the wrong launches paid: a coin mission counts the coins it is paid in
// the period that holds them, so the turned road counts those paid early in its run then (more, up to the coins
// paid), and not in the run that the honest road meets their day in (less, up to those the honest road was paid
// since).
bool ApartOnlyByCoinsMetEarly(const std::string& seen, const std::string& honest, const CoinsMetEarly& coins) {
    constexpr std::string_view kCounted = "\"Progress\":";
    const std::vector<std::string> theirs = Pieces(seen), ours = Pieces(honest);
    if (theirs.size() != ours.size()) return false;
    for (size_t i = 0; i < theirs.size(); ++i) {
        if (theirs[i] == ours[i]) continue;
        const size_t a = theirs[i].find(kCounted), b = ours[i].find(kCounted);
        if (a == std::string::npos || a != b || theirs[i].substr(0, a) != ours[i].substr(0, b)) return false;
        const std::optional<int64_t> counted = Strings::ParseInt64(theirs[i].substr(a + kCounted.size()));
        const std::optional<int64_t> honestly = Strings::ParseInt64(ours[i].substr(b + kCounted.size()));
        if (!counted || !honestly || *counted - *honestly > coins.paid || *honestly - *counted > coins.paidSooner)
            return false;
    }
    return true;
}

// The lists of rewards claimed in a record, by their members: a period met early paid its rewards, and its list holds
// them when the period goes on, where the honest road has them still to claim. The turned road's list may hold more
// than the honest road's, never fewer.
constexpr std::string_view kClaimLists[] = {"BattlePassGetRewards="};

std::vector<std::string> ListAt(const std::string& text, size_t at) {
    const size_t open = text.find('[', at), close = text.find(']', at);
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    std::vector<std::string> items;
    std::istringstream list(text.substr(open + 1, close - open - 1));
    for (std::string item; std::getline(list, item, ',');) items.emplace_back(Strings::Trim(item));
    return items;
}

// The turned road's claim lists as the honest road's, where they hold every claim of the honest road's.
void TakeClaimsPaidEarly(std::string& seen, const std::string& honest) {
    for (const std::string_view member : kClaimLists) {
        const size_t mine = seen.find(member), theirs = honest.find(member);
        if (mine == std::string::npos || theirs == std::string::npos) continue;
        const std::vector<std::string> held = ListAt(seen, mine), due = ListAt(honest, theirs);
        if (!std::ranges::all_of(
                due, [&](const std::string& claim) { return std::ranges::find(held, claim) != held.end(); }))
            continue;
        const size_t from = seen.find('[', mine), to = seen.find(']', mine);
        seen.replace(from, to + 1 - from,
                     honest.substr(honest.find('[', theirs), honest.find(']', theirs) + 1 - honest.find('[', theirs)));
    }
}

// One record on the two roads, without the marks of the periods the wrong clock met.
void CompareRecords(const std::string& name, const std::string& at, const std::string& honest, const std::string& seen,
                    const CoinsMetEarly& coins, std::vector<std::string>& faults) {
    std::string honestText = Unmarked(honest), seenText = Unmarked(seen);
    TakeClaimsPaidEarly(seenText, honestText);
    const auto honestPaid = TakePaidPeriods(honestText), seenPaid = TakePaidPeriods(seenText, true);
    bool covered = honestPaid.size() == seenPaid.size();
    for (size_t i = 0; covered && i < honestPaid.size(); ++i) covered = Covers(seenPaid[i], honestPaid[i]);
    if (!covered)
        faults.push_back(Format("{0} at {1}: its record lacks periods that the honest road's paid", name, at));
    else if (honestText != seenText && !ApartOnlyByCoinsMetEarly(seenText, honestText, coins))
        faults.push_back(Format("{0} at {1}: its record holds {2}, where the honest road's holds {3}", name, at,
                                Apart(seenText, honestText), Apart(honestText, seenText)));
}

void CompareAt(const std::string& at, const Look& control, const Look& turned, const std::map<int, int>& paidAhead,
               const TimedLetBy& timed, const CoinsMetEarly& coins, std::vector<std::string>& faults) {
    CompareTimed(at, control, turned, timed, faults);
    std::map<ActivityType, EventLook> kinds = control.events;
    for (const auto& [kind, event] : turned.events) kinds.try_emplace(kind);
    for (const auto& [kind, unused] : kinds) {
        const auto find = [kind](const Look& look) {
            const auto it = look.events.find(kind);
            return it == look.events.end() ? EventLook{} : it->second;
        };
        const EventLook honest = find(control), seen = find(turned);
        if (honest.state != seen.state || honest.end != seen.end)
            faults.push_back(Format("{0} at {1}: state {2} to {3}, where the honest road has {4} to {5}",
                                    KindName(kind), at, seen.state, Text(seen.end), honest.state, Text(honest.end)));
        // An open event's look is its run's: the button and window it shows at home.
        else if (honest.theme != seen.theme || honest.button != seen.button)
            faults.push_back(Format("{0} at {1}: the look {2}, its button at home {3}, where the honest road has {4}, "
                                    "{5}",
                                    KindName(kind), at, EnumName(ActivityTheme(seen.theme)), Shown(seen.button),
                                    EnumName(ActivityTheme(honest.theme)), Shown(honest.button)));
        // What a closed event's record keeps of its last period, and the count of its openings, are the marks of the
        // periods that the wrong clock met; an open one goes on where it was. The periods it paid are the wrong
        // clock's too, by right: the turned road's must hold every one of the honest road's, and may hold more.
        else if (honest.state != ActivityInfo::kClosed)
            CompareRecords(KindName(kind), at, honest.progress, seen.progress, coins, faults);
    }
    for (const auto& [name, honest] : control.records) {
        const auto seen = turned.records.find(name);
        CompareRecords(name, at, honest, seen == turned.records.end() ? "" : seen->second, coins, faults);
    }
    std::map<int, int> ids = control.counts;
    ids.insert(turned.counts.begin(), turned.counts.end());
    for (const auto& [id, unused] : ids) {
        const auto count = [id](const Look& look) {
            const auto it = look.counts.find(id);
            return it == look.counts.end() ? 0 : it->second;
        };
        const auto ahead = paidAhead.find(id);
        const int allowed = ahead == paidAhead.end() ? 0 : std::max(0, ahead->second);
        const int more = count(turned) - count(control);
        if (more < 0)
            faults.push_back(
                Format("item {0} at {1}: {2} less than on the honest road ({3})", id, at, -more, count(control)));
        else if (more > allowed)
            faults.push_back(Format("item {0} at {1}: {2} more than on the honest road ({3}), where the wrong "
                                    "launches paid {4}",
                                    id, at, more, count(control), allowed));
    }
}

} // namespace

void CompareTimed(const std::string& at, const Look& honest, const Look& turned, const TimedLetBy& letBy,
                  std::vector<std::string>& faults) {
    // The homes take their looks apart by what their pop-ups took, and a grant paid by one runs from its own moment.
    constexpr int64_t kLooksApart = 5 * kMinute;
    std::map<int, int64_t> ids = honest.timed;
    ids.insert(turned.timed.begin(), turned.timed.end());
    for (const auto& [id, unused] : letBy.paidBeyond) ids.try_emplace(id);
    const auto of = [](const std::map<int, int64_t>& values, int id) {
        const auto it = values.find(id);
        return it == values.end() ? int64_t(0) : std::max<int64_t>(0, it->second);
    };
    for (const auto& [id, unused] : ids) {
        // One that is not running ends where its look was taken.
        const auto end = [id](const Look& look) {
            const auto it = look.timed.find(id);
            return it == look.timed.end() ? look.at : it->second;
        };
        const int64_t longer = end(turned) - end(honest);
        const auto seconds = [](int64_t ms) { return ms / TimeU::kMsPerSecond; };
        if (longer > of(letBy.left, id) + kLooksApart)
            faults.push_back(Format("timed item {0} at {1}: runs {2} s longer than on the honest road, where the wrong "
                                    "launches paid {3} s that have not run down",
                                    id, at, seconds(longer), seconds(of(letBy.left, id))));
        else if (-longer > of(letBy.ahead, id) + kLooksApart)
            faults.push_back(Format("timed item {0} at {1}: runs {2} s shorter than on the honest road, where the "
                                    "wrong launches paid {3} s",
                                    id, at, seconds(-longer), seconds(of(letBy.ahead, id))));
        if (const auto beyond = letBy.paidBeyond.find(id);
            beyond != letBy.paidBeyond.end() && beyond->second > kLooksApart)
            faults.push_back(Format("timed item {0} at {1}: the true launches paid {2} s more of it than on the honest "
                                    "road",
                                    id, at, seconds(beyond->second)));
    }
}

std::vector<Script> Scripts() {
    const int64_t pass = Utc(2027, 3, 11, 12); // the pass's season runs from 11 to 25 March
    return {
        {"one launch 2 days ahead",
         {{pass},
          {Utc(2027, 3, 13, 13), false},
          {Utc(2027, 3, 11, 14)},
          {Utc(2027, 3, 13, 14)},
          {Utc(2027, 3, 15, 12)}}},
        {"two launches ahead, a day apart",
         {{pass},
          {Utc(2027, 3, 12, 13), false},
          {Utc(2027, 3, 13, 13), false},
          {Utc(2027, 3, 11, 14)},
          {Utc(2027, 3, 12, 14)},
          {Utc(2027, 3, 13, 14)},
          {Utc(2027, 3, 15, 12)}}},
        {"one launch a year ahead",
         {{pass},
          {Utc(2028, 3, 11, 13), false},
          {Utc(2027, 3, 11, 14)},
          {Utc(2027, 3, 15, 12)},
          {Utc(2027, 3, 26, 12)}}},
        {"one launch 8 years ahead",
         {{pass},
          {Utc(2035, 3, 11, 13), false},
          {Utc(2027, 3, 11, 14)},
          {Utc(2027, 3, 15, 12)},
          {Utc(2027, 3, 26, 12)}}},
        {"one launch a year ahead at a month's end",
         {{Utc(2027, 3, 31, 20)}, {Utc(2028, 3, 31, 20), false}, {Utc(2027, 3, 31, 21)}, {Utc(2027, 4, 2, 12)}}},
        {"ahead within a weekend",
         {{Utc(2027, 3, 12, 12)}, {Utc(2027, 3, 14, 13), false}, {Utc(2027, 3, 13, 12)}, {Utc(2027, 3, 19, 12)}}},
        {"a weekend opened ahead within it",
         {{Utc(2027, 3, 11, 12)},
          {Utc(2027, 3, 13, 13), false},
          {Utc(2027, 3, 12, 12)},
          {Utc(2027, 3, 13, 14)},
          {Utc(2027, 3, 19, 12)}}},
        // Past the end of the weekend and the cup running, back inside them, and past it again.
        {"a cup's end met ahead",
         {{Utc(2027, 3, 12, 12)},
          {Utc(2027, 3, 15, 13), false},
          {Utc(2027, 3, 14, 12)},
          {Utc(2027, 3, 15, 12)},
          {Utc(2027, 3, 16, 12)}}},
        // Past the end of a race and a piggy bank's run, whose next period opened ahead, back before that end.
        {"a race's end met ahead",
         {{Utc(2027, 3, 14, 12)}, {Utc(2027, 3, 17, 13), false}, {Utc(2027, 3, 16, 12)}, {Utc(2027, 3, 18, 12)}}},
        // A welcome back's hour paid two months ahead, then a launch before the save's first day, which settles no
        // period: the hour counts from the launch back, not on to its end two months on.
        {"two months ahead, then years before the save",
         {{pass},
          {Utc(2027, 5, 13, 2), false},
          {Utc(2018, 8, 14, 10), false},
          {Utc(2027, 3, 11, 14)},
          {Utc(2027, 3, 15, 12)}}},
        {"1970 by turns",
         {{pass},
          {Utc(1970, 1, 1, 1), false},
          {pass + kHour},
          {Utc(1970, 1, 1, 2), false},
          {pass + 2 * kHour},
          {Utc(1970, 1, 1, 3), false},
          {pass + 3 * kHour}}},
        {"2036 by turns",
         {{pass},
          {Utc(2036, 3, 11, 12, 1), false},
          {pass + kMinute},
          {Utc(2036, 3, 11, 12, 2), false},
          {pass + 2 * kMinute},
          {Utc(2036, 3, 11, 12, 3), false},
          {pass + 3 * kMinute}}},
    };
}

Look Play(const std::string& folder, int64_t now, const Options& options) {
    const std::string figures = folder + ".look", beforeTheWait = folder + ".look-before-the-wait";
    std::filesystem::remove(figures);
    std::filesystem::remove(beforeTheWait);
    const int exit = InAnotherProcess([&] {
        // The levels won deal the same boards on both roads, so that what they feed differs only where the game does.
        DriverOptions game{.dataFolder = folder, .now = now, .boardsByLevel = options.levelsWon > 0};
        if (!options.pictures.empty()) {
            game.draw = true;
            game.size = {options.width, options.height};
        }
        Driver driver(game);
        driver.Launch();
        driver.WaitForHome();
        Look look;
        std::map<std::string, size_t> tries;
        bool first = true;
        const auto walk = [&] {
            WalkThePopups(driver, 90, [&](const std::string& top) {
                if (first && !options.pictures.empty()) {
                    std::filesystem::create_directories(options.pictures);
                    driver.SavePicture(
                        Format("{0}/{1}-{2}x{3}.png", options.pictures, Text(now), options.width, options.height));
                }
                first = false;
                if (look.popups.empty() || look.popups.back() != top) look.popups.push_back(top);
                PassBy(driver, top, tries[top]++);
                return false;
            });
            driver.Wait(2);
        };
        walk();
        // A timed grant the wrong launches paid once runs out first, as the honest road waits as long.
        int64_t waited = options.levelsAfter;
        if (options.levelsWon > 0 && waited == 0) {
            const Look now = LookNow();
            for (const auto& [id, most] : options.waitOut)
                if (const auto end = now.timed.find(id); end != now.timed.end())
                    waited = std::max(waited, std::min(most, end->second - TimeU::Now()));
        }
        if (options.levelsWon > 0 && waited > 0) {
            // What the launch left at its own moment is compared too: the wait lets nothing by that was there.
            Look atTheMoment = LookNow();
            atTheMoment.popups = look.popups;
            Write(atTheMoment, beforeTheWait);
            driver.MoveClock(double(waited) / TimeU::kMsPerSecond + 1);
            walk();
        }
        for (int won = 0; won < options.levelsWon; ++won) {
            ::Script::Run(driver, "tap startBtn; play; tap-if UnlockElementAlert/closeBtn 3; win-board; "
                                  "through LevelSucessAlert 60; leave-won; scene MainScene 60");
            look.popups.push_back(Format("level {0} won", PlayerData::MaxUnlockLevelId() - 1));
            walk();
        }
        if (options.bankCoins > 0 && PlayerData::GetActivityData().IsActivityOpening(ActivityType::PiggyBank))
            ActivityMgr::NotifyPiggyBankSuccess(options.bankCoins);
        if (!options.pictures.empty())
            driver.SavePicture(
                Format("{0}/{1}-{2}x{3}-home.png", options.pictures, Text(now), options.width, options.height));
        const std::vector<std::string> popups = look.popups;
        look = LookNow();
        look.popups = popups;
        look.waited = waited;
        Write(look, figures);
        driver.Wait(2); // for the cloud copy to follow
    });
    if (exit != 0) Fail("the launch at {0} ended with {1}", Text(now), exit);
    Look look = Read(figures);
    if (std::filesystem::exists(beforeTheWait)) look.beforeTheWait = std::make_shared<const Look>(Read(beforeTheWait));
    return look;
}

namespace {

// The boosters of the boxes that a first launch back pays as it settles the boards' runs that the wrong launches
// opened, by the item's id, in milliseconds: each board's run that the turned road held open before it, with items
// left, that it holds no more and that the honest road does not hold, pays the box of those items.
std::map<int, int64_t> BoxesSettledAtOnce(const Look& before, const Look& after, const Look& honest) {
    std::map<int, int64_t> boxes;
    for (const auto& [kind, run] : before.events) {
        const auto now = after.events.find(kind), honestly = honest.events.find(kind);
        if (run.state == ActivityInfo::kClosed || (now != after.events.end() && now->second.end == run.end) ||
            (honestly != honest.events.end() && honestly->second.end == run.end))
            continue;
        // Its items never spent, kept as a member of its record or of the record of its board.
        const std::string member = KindName(kind) + "ItemNum";
        const size_t at = run.progress.find(member);
        if (at == std::string::npos) continue;
        size_t from = at + member.size();
        while (from < run.progress.size() &&
               (run.progress[from] == '=' || run.progress[from] == '"' || run.progress[from] == ':'))
            ++from;
        size_t to = from;
        while (to < run.progress.size() && std::isdigit(uint8_t(run.progress[to]))) ++to;
        const std::optional<int> items = Strings::ParseInt(run.progress.substr(from, to - from));
        if (!items || *items < 1) continue;
        // The box's booster, as its rule reads it: the item, no count, and how many seconds of its unlimited use.
        const std::vector<std::string> reward = Strings::Split(ActivityMgr::GetPreMergeBoxRewardStr(*items), '_');
        if (reward.size() < 3) continue;
        const std::optional<int> id = Strings::ParseInt(reward[0]);
        const std::optional<int64_t> seconds = Strings::ParseInt64(reward[2]);
        if (id && seconds) boxes[*id] += *seconds * TimeU::kMsPerSecond;
    }
    return boxes;
}

} // namespace

// Plays the script's wrong road on `turned`, whose first launch left `before`, against the honest road.
Outcome CompareRoads(const Script& script, const Options& options, const std::string& turned, Look before,
                     const HonestAt& honestAt) {
    Outcome outcome;
    std::map<int, int> paidAhead;
    // The timed grants the wrong launches paid, by item id, in milliseconds, and the true moment the launch back after
    // them kept them from: they run down from there as the true clock goes on.
    std::map<int, int64_t> timedAhead;
    int64_t keptFrom = 0;
    // What the true launches since the first launch back paid of each timed grant on the turned road beyond what they
    // paid on the honest road.
    std::map<int, int64_t> timedBeyond;
    // The boosters of the boxes that the launches back paid as they settled the runs met ahead, as the wrong launches'
    // pay (the clock runs on before the levels for the wrong launches' own alone).
    std::map<int, int64_t> settledAhead;
    CoinsMetEarly coins;
    // Whether the last launch was a true one: each stretch of wrong launches is paid once, with the launch back after
    // it, a second one after a launch back between as much as the first.
    bool wentWrong = false, backFromThem = true;
    Look honestBefore = before, turnedAtTrue = before;
    // The look the timed grants count from: a launch before the save's first day moves none, and the launch after it
    // counts them from the look before it, as the game does.
    Look timedFrom = before;
    for (size_t i = 1; i < script.launches.size(); ++i) {
        const Launch& launch = script.launches[i];
        // Both roads win the options' levels at each true moment after the first wrong launch.
        Options playing = options;
        playing.levelsWon = launch.honest && wentWrong ? options.levelsWon : 0;
        playing.bankCoins = 0;
        if (launch.honest && keptFrom == 0) keptFrom = launch.now;
        if (launch.honest && playing.levelsWon > 0) {
            for (const auto& [id, paid] : timedAhead)
                if (const int64_t left = paid - (launch.now - keptFrom); left > 0) playing.waitOut[id] = left;
        }
        const Look after = Play(turned, launch.now, playing);
        if (after.waited > 0 && i + 1 < script.launches.size() &&
            launch.now + after.waited >= script.launches[i + 1].now)
            Fail("{0}: the timed grants paid ahead run past the next launch", Text(launch.now));
        const std::map<int, int> gain = Gain(before, after);
        std::string popups;
        for (const std::string& popup : after.popups) popups += (popups.empty() ? "" : ", ") + popup;
        std::string line = Format("{0}{1}: {2}; paid {3}", Text(launch.now), launch.honest ? "" : " (wrong)",
                                  popups.empty() ? "no pop-up" : popups, Paid(gain));
        const std::map<int, int64_t> timedPaid =
            TimedPaid(timedFrom, after, launch.now, launch.honest ? &turnedAtTrue : nullptr);
        if (!timedPaid.empty()) line += "; timed" + TimedText(timedPaid);
        if (after.waited > 0)
            line += Format("; the levels won {0} s later, once the timed grants paid ahead ran out",
                           after.waited / TimeU::kMsPerSecond);
        // What the wrong launches paid, and what the launch back after them paid beyond the honest road's (the runs
        // they opened, settled as ended ones), are the periods met early, paid once; nothing later may differ.
        if (!launch.honest) {
            for (const auto& [id, count] : gain) paidAhead[id] += std::max(0, count);
            for (const auto& [id, paid] : timedPaid) timedAhead[id] += paid;
            keptFrom = 0;
            wentWrong = true;
            backFromThem = false;
        } else {
            // The control's pictures stand beside the turned road's, so that the two homes are seen side by side.
            const Look honest =
                honestAt(launch, {.level = options.level,
                                  .pictures = options.pictures.empty() ? "" : options.pictures + "/honest",
                                  .width = options.width,
                                  .height = options.height,
                                  .levelsWon = playing.levelsWon,
                                  .levelsAfter = after.waited,
                                  .bankCoins = 0});
            const std::map<int, int> honestGain = Gain(honestBefore, honest);
            line += Format(", the honest road {0}", Paid(honestGain));
            if (const auto honestTimed = TimedPaid(honestBefore, honest, launch.now); !honestTimed.empty())
                line += ", timed" + TimedText(honestTimed);
            if (wentWrong && !backFromThem)
                for (const auto& [id, count] : gain) {
                    const auto paid = honestGain.find(id);
                    paidAhead[id] += std::max(0, count - (paid == honestGain.end() ? 0 : paid->second));
                }
            if (wentWrong) {
                std::map<int, int64_t> beyond = timedPaid;
                for (const auto& [id, paid] : TimedPaid(honestBefore, honest, launch.now)) beyond[id] -= paid;
                // The first launch back settles the boards' runs that the wrong launches opened, as ended ones: the
                // booster of their boxes is theirs, paid once, as the wrong launches' own pay is.
                if (!backFromThem)
                    for (const auto& [id, box] : BoxesSettledAtOnce(before, after, honest))
                        if (const int64_t settled = std::min(box, std::max<int64_t>(0, beyond[id])); settled > 0) {
                            settledAhead[id] += settled;
                            beyond[id] -= settled;
                            line += Format("; {0} s of timed item {1} settle the runs met ahead", settled / 1000, id);
                        }
                for (const auto& [id, more] : beyond) timedBeyond[id] += more;
            }
            TimedLetBy timed{.ahead = timedAhead, .paidBeyond = timedBeyond};
            for (const auto& [id, paid] : settledAhead) timed.ahead[id] += paid;
            for (const auto& [id, paid] : timed.ahead)
                if (const int64_t left = paid - (launch.now - keptFrom); left > 0) timed.left[id] = left;
            backFromThem = true;
            if (wentWrong) {
                // The first launch back too: a day's gift that a wrong launch paid early is not paid again there.
                const auto honestly = honestGain.find(kCoins), turnedly = gain.find(kCoins);
                coins.paidSooner += std::max(0, (honestly == honestGain.end() ? 0 : honestly->second) -
                                                    (turnedly == gain.end() ? 0 : turnedly->second));
                coins.paid = paidAhead[kCoins];
                coins.paidSooner = std::min(coins.paidSooner, coins.paid);
                if (after.beforeTheWait && honest.beforeTheWait)
                    CompareAt(Text(launch.now), *honest.beforeTheWait, *after.beforeTheWait, paidAhead, timed, coins,
                              outcome.faults);
                TimedLetBy afterTheWait = timed;
                for (auto& [id, left] : afterTheWait.left) left = std::max<int64_t>(0, left - after.waited);
                CompareAt(Text(launch.now + after.waited), honest, after, paidAhead, afterTheWait, coins,
                          outcome.faults);
            }
            honestBefore = honest;
        }
        outcome.journal.push_back(line);
        if (launch.honest) turnedAtTrue = after;
        before = after;
        if (!after.beforeTheSave) timedFrom = after;
    }
    return outcome;
}

Outcome Compare(const Script& script, const Options& options) {
    if (script.launches.empty() || !script.launches.front().honest) Fail("{0} begins on no true date", script.name);
    auto [control, before] = SaveUpTo(script.launches.front().now, options);
    return CompareRoads(script, options, CopyOf(control), before,
                        [&control](const Launch& launch, const Options& at) { return Play(control, launch.now, at); });
}

} // namespace TurnedClocks
