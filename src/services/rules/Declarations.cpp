#include "services/rules/Declarations.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "services/rules/RuleParts.h"

#include <algorithm>
#include <chrono>

namespace Rules {

namespace {

using RuleParts::Refuse;

constexpr int64_t kDaySeconds = 86'400;
constexpr int64_t kWeekSeconds = 7 * kDaySeconds;
// How far a device's clock may be off the server's in judging which week or event it plays.
constexpr int64_t kClockSkewSeconds = 3'600;
// How far ahead of the server's a time stamped by a device's clock may run: a device set some hours fast still
// plays, and one set a day past is none the game takes.
constexpr int64_t kDeviceAheadSeconds = kDaySeconds;
// The pictures a player or a team shows (avatar, border, name style, badge): numbers of the content's, a few digits.
constexpr int64_t kMostPicture = 99'999;
// What a player types: a chat message and a team's description, as the team window's fields let them.
constexpr int64_t kLongestMessage = 80;
constexpr int64_t kLongestDescription = 60;
// A group id, issue/band/group/position, and a text made of one.
constexpr int64_t kLongestGroupId = 32;
// An account key.
constexpr int64_t kLongestAccount = 128;
// The most rows of a group: a cup's (a level-pass subgroup and a team event's group hold fewer).
constexpr int64_t kCupGroupSize = WireNames::kCupGroupSize;
// The teams a player has asked to join at once, as their applications list them: the game sets no limit, and no
// player asks this many.
constexpr int64_t kMostApplications = 500;
// The most any counter or id the game draws reaches: far more than it ever will, and still exact in every reader.
constexpr int64_t kMostDrawn = 1'000'000'000'000;
// The kinds of chat message.
constexpr int64_t kMostMessageKind = 7;
// The lives a request asks for.
constexpr int64_t kMostLives = WireNames::kLivesAskedWithTheTicket;
// The level cup's rows hold at most two cups a minute, counted from 48 hours before its end, as the game reads them.
constexpr int64_t kCupWindowSeconds = 48 * 3'600;
constexpr int64_t kCupsPerMinute = 2;
// The hamburger cup multiplies a won level's cups by its streak, at most by 100.
constexpr int64_t kHamburgerStreakTop = 100;
// A member's day of team activity at most: every action the day counts (lives and cards given, requests, chat,
// levels, the events joined) done many times over.
constexpr int64_t kMostDailyActivity = 500;
// The top ladder tier.
constexpr int64_t kTopLadderTier = 26;

// The seconds since 1970 at the start of a day given as "yyyyMMdd" or as year * 1000 + its day of the year.
std::optional<int64_t> IssueDay(std::string_view issue) {
    using namespace std::chrono;
    if (!RuleParts::IsDecimal(issue)) return std::nullopt;
    if (issue.size() == 7) {
        const int year = std::stoi(std::string(issue.substr(0, 4)));
        const int day = std::stoi(std::string(issue.substr(4)));
        if (day < 1 || day > 366) return std::nullopt;
        const sys_days first = sys_days(year_month_day{std::chrono::year(year), January, std::chrono::day(1)});
        return duration_cast<seconds>((first + days(day - 1)).time_since_epoch()).count();
    }
    if (issue.size() != 8) return std::nullopt;
    const year_month_day day{std::chrono::year(std::stoi(std::string(issue.substr(0, 4)))),
                             month(unsigned(std::stoi(std::string(issue.substr(4, 2))))),
                             std::chrono::day(unsigned(std::stoi(std::string(issue.substr(6, 2)))))};
    if (!day.ok()) return std::nullopt;
    return duration_cast<seconds>(sys_days(day).time_since_epoch()).count();
}

// What a won level adds at most to a team event's score, a cup's or the keys, over `seconds` of play.
int64_t LevelsIn(const Judging& at, int64_t seconds) {
    return std::max<int64_t>(0, seconds) / std::max<int64_t>(1, at.limits.shortestLevelSeconds) + 1;
}
int64_t ScoreIn(const Judging& at, int64_t seconds) { return at.limits.keysPerLevel * LevelsIn(at, seconds); }

// How long the team event `type` has run of the window that ends on the day `issue`, or of the one running now
// (or last ended) without one: as far as the content gives its times, else a week.
int64_t SecondsRun(const Judging& at, int type, std::optional<int64_t> endDay) {
    const auto found = at.limits.events.find(type);
    if (found == at.limits.events.end() || found->second.length <= 0 || found->second.period <= 0)
        return endDay ? std::clamp<int64_t>(at.now + kClockSkewSeconds - (*endDay + kDaySeconds - kWeekSeconds), 0,
                                            kWeekSeconds)
                      : kWeekSeconds;
    const EventTimes& times = found->second;
    int64_t start = 0;
    if (endDay) {
        // The window whose end falls on that day.
        const int64_t last = *endDay + kDaySeconds - 1 - times.length;
        start = times.firstStart + (last - times.firstStart) / times.period * times.period;
        if (last < times.firstStart) start = times.firstStart;
        while (start + times.length < *endDay) start += times.period;
    } else {
        const int64_t since = at.now + kClockSkewSeconds - times.firstStart;
        start = times.firstStart + (since >= 0 ? since / times.period : 0) * times.period;
    }
    return std::clamp<int64_t>(at.now + kClockSkewSeconds - start, 0, times.length);
}

int64_t MembersOf(const Judging& at) {
    const int64_t members =
        at.team ? int64_t(RuleParts::MapField(*at.team, WireNames::TeamDocument::kMembers).size()) : kMaxMembers;
    return std::clamp<int64_t>(members, 1, kMaxMembers);
}

// The days of the team's activity week, as the game caps the team's figure: Saturday is its first, the Friday after
// its seventh (UTC). Of a device clock an hour off either way, the later of the two days.
int64_t DaysOfTheActivityWeek(const Judging& at) {
    // 3 January 2026 was a Saturday.
    constexpr int64_t kSaturday = 1'767'398'400;
    const auto day = [](int64_t moment) { return (moment - kSaturday) % kWeekSeconds / kDaySeconds + 1; };
    return std::max(day(at.now - kClockSkewSeconds), day(at.now + kClockSkewSeconds));
}

// A member's activity of the earlier days of their week. The game turns a member's week only where their last count
// came before the Friday before today, or a week back: a member who counts on a Friday, or every day, carries their
// week on over the Friday. So it climbs from the entry the document holds of them by at most a day's most for each
// day since that entry's time, and the day it began; an entry the document holds none of (a member who has just
// joined, or moved to the account they signed in to) carries at most a week of days in from before.
Range MemberWeekActivity(const Judging& at) {
    const int64_t thisWeek = kMostDailyActivity * DaysOfTheActivityWeek(at);
    const std::vector<std::string> parts =
        at.before && at.before->IsText() ? Strings::Split(at.before->AsText(), '_') : std::vector<std::string>();
    const std::optional<int64_t> time = parts.empty() ? std::nullopt : StrictWhole(parts[0]);
    const std::optional<int64_t> week = parts.size() > 1 ? StrictWhole(parts[1]) : std::nullopt;
    if (!time || !week) return Range{-1, thisWeek + kMostDailyActivity * 7};
    const int64_t days =
        std::max<int64_t>(0, at.now + kClockSkewSeconds - (*time + RuleParts::kTeamTimeBase)) / kDaySeconds;
    return Range{-1, std::max(thisWeek, std::max<int64_t>(0, *week) + kMostDailyActivity * (days + 1))};
}

std::optional<int64_t> Before(const Judging& at) {
    if (!at.before) return std::nullopt;
    if (at.before->IsInteger()) return at.before->AsInteger();
    if (at.before->IsText()) return StrictWhole(at.before->AsText());
    return std::nullopt;
}

// The bounds, by what they are read from.
const Bound kAnything{"", [](const Judging&) { return Range{0, 0}; }};
const Bound kPicture{"a picture: 0 to 99,999", [](const Judging&) { return Range{0, kMostPicture}; }};
const Bound kRegion{"-1 to the last region", [](const Judging&) { return Range{-1, kMostRegion}; }};
const Bound kIndexRegion{"0 to the last region", [](const Judging&) { return Range{0, kMostRegion}; }};
const Bound kLevel{"0 to the last level + 1", [](const Judging& at) { return Range{0, at.limits.lastLevel + 1}; }};
const Bound kKeys{"0 to the keys of every level", [](const Judging& at) { return Range{0, at.limits.MostKeys()}; }};
const Bound kHelps{"0 to 999,999", [](const Judging&) { return Range{0, 999'999}; }};
const Bound kRole{"0 to 2 (member, leader, co-leader)", [](const Judging&) { return Range{0, 2}; }};
const Bound kTeamType{"0 or 1 (by request, open)", [](const Judging&) { return Range{0, 1}; }};
const Bound kMembers{"0 to 50", [](const Judging&) { return Range{0, kMaxMembers}; }};
const Bound kName{"64 characters", [](const Judging&) { return Range{0, int64_t(kLongestName)}; }};
const Bound kMessage{"80 characters", [](const Judging&) { return Range{0, kLongestMessage}; }};
const Bound kDescription{"60 characters", [](const Judging&) { return Range{0, kLongestDescription}; }};
const Bound kAccount{"128 characters", [](const Judging&) { return Range{1, kLongestAccount}; }};
const Bound kGroupId{"32 characters", [](const Judging&) { return Range{0, kLongestGroupId}; }};
const Bound kApplications{"500 team ids", [](const Judging&) { return Range{0, kMostApplications}; }};
const Bound kTeamId{"0 to a drawn id", [](const Judging&) { return Range{0, kMostDrawn}; }};
// A player in no team shows the id alone, -1 or 0, as their record has it.
const Bound kOwnTeamId{"-1 (no team) to a drawn id", [](const Judging&) { return Range{-1, kMostDrawn}; }};
const Bound kCounter{"the number before, or one more", [](const Judging& at) {
                         const int64_t before = Before(at).value_or(0);
                         return Range{std::max<int64_t>(0, before), before + 1};
                     }};
const Bound kDrawnNumber{"0 to a drawn number", [](const Judging&) { return Range{0, kMostDrawn}; }};
const Bound kMessageKind{"0 to 7", [](const Judging&) { return Range{0, kMostMessageKind}; }};
const Bound kLives{"1 to 8", [](const Judging&) { return Range{1, kMostLives}; }};
const Bound kLivesWaiting{"0 to 8", [](const Judging&) { return Range{0, kMostLives}; }};
const Bound kCard{
    "a card of the album",
    [](const Judging& at) {
        // Where the content gives no album, any card number passes.
        if (at.limits.cards.empty()) return Range{0, kMostDrawn};
        return Range{*at.limits.cards.begin(), *at.limits.cards.rbegin()};
    },
    [](int64_t card, const Judging& at) { return at.limits.cards.empty() || at.limits.cards.contains(card); }};
const Bound kSeason{"0 to 99,999", [](const Judging&) { return Range{0, kMostPicture}; }};
// Team times: seconds from their base, no later than now.
const Bound kTeamTime{"a team time up to now", [](const Judging& at) {
                          return Range{-1, at.now + kDeviceAheadSeconds - RuleParts::kTeamTimeBase};
                      }};
// A chat message's time: the team's time now, as its sender's game stamps it, with a day for a clock that is off, and
// back as far as a message the game kept through a week offline before it could send it. A time of "0" or a year back
// would show to every mate as sent that long ago.
const Bound kMessageTime{"a team time from eight days back up to now", [](const Judging& at) {
                             return Range{at.now - kWeekSeconds - kDaySeconds - RuleParts::kTeamTimeBase,
                                          at.now + kDeviceAheadSeconds - RuleParts::kTeamTimeBase};
                         }};
// Game times in milliseconds, no later than now.
const Bound kGameTime{"a time in ms up to now",
                      [](const Judging& at) { return Range{0, (at.now + kDeviceAheadSeconds) * 1000}; }};
const Bound kLadderTier{"0 to 26", [](const Judging&) { return Range{0, kTopLadderTier}; }};
const Bound kLadderItems{"a level's item every 15 s of the ladder's week", [](const Judging& at) {
                             const std::optional<int64_t> ends = IssueDay(at.Key("issue"));
                             const int64_t played =
                                 ends ? at.now + kClockSkewSeconds - (*ends - kWeekSeconds) : kWeekSeconds;
                             return Range{0, LevelsIn(at, std::min(played, kWeekSeconds + 2 * kClockSkewSeconds))};
                         }};
// How long a cup has run whose window ends on the issue's day, counted from the earliest it may have begun: the
// day's first second less the window.
std::optional<int64_t> CupRun(const Judging& at, int64_t window) {
    const std::optional<int64_t> ends = IssueDay(at.Key("issue"));
    if (!ends) return std::nullopt;
    return std::max<int64_t>(0, std::min(at.now + kClockSkewSeconds, *ends + kDaySeconds) - (*ends - window));
}
// The level cup's rows: two cups a minute, as the game reads them.
const Bound kLevelCups{"two a minute from 48 hours before the cup's end", [](const Judging& at) {
                           const std::optional<int64_t> run = CupRun(at, kCupWindowSeconds);
                           return Range{0, run ? *run / 60 * kCupsPerMinute + kCupsPerMinute : 0};
                       }};
// The hamburger cup's: a won level's keys, times its streak's top multiplier, every 15 s of the cup's days.
const Bound kHamburgerCups{"a level's keys times 100 every 15 s of the hamburger cup's days", [](const Judging& at) {
                               const auto found = at.limits.events.find(kHamburgerCupEvent);
                               const int64_t length = found != at.limits.events.end() && found->second.length > 0
                                                          ? found->second.length
                                                          : kWeekSeconds;
                               const std::optional<int64_t> run = CupRun(at, length);
                               return Range{0, run ? ScoreIn(at, *run) * kHamburgerStreakTop : 0};
                           }};
const Bound kPassKeys{"0 to the keys of every level", [](const Judging& at) { return Range{0, at.limits.MostKeys()}; }};
// A member's event scores in their activity entry: what the levels give over the event so far.
const Bound kTreasureScore{"a won level's keys every 15 s of the treasure so far", [](const Judging& at) {
                               return Range{-1, ScoreIn(at, SecondsRun(at, kTeamTreasureEvent, std::nullopt))};
                           }};
const Bound kBattleScore{"a won level's keys every 15 s of the battle so far", [](const Judging& at) {
                             return Range{-1, ScoreIn(at, SecondsRun(at, kTeamBattleEvent, std::nullopt))};
                         }};
const Bound kTournamentScore{"a won level's keys every 15 s of the tournament so far", [](const Judging& at) {
                                 return Range{-1, ScoreIn(at, SecondsRun(at, kTeamTournamentEvent, std::nullopt))};
                             }};
const Bound kLastEventScore{"a won level's keys every 15 s of a week",
                            [](const Judging& at) { return Range{-1, at.limits.MostWeeklyScore()}; }};
const Bound kMemberActivity{"a member's most a day, each day of their week so far", MemberWeekActivity};
const Bound kMemberDayActivity{"a member's most a day", [](const Judging&) { return Range{-1, kMostDailyActivity}; }};
const Bound kIssueNumber{"a day, yyyyMMdd", [](const Judging&) { return Range{0, 99'991'231}; }};
// The team's figures, by its members.
// The game caps it at 1,000 for each day of the week, to 7,000 on Fridays, whatever its members carried in; a join
// adds a new member's 2 to what the document held, uncapped, so a Saturday's join after Friday's figure holds more.
const Bound kTeamActivity{"1,000 each day of the week so far, or 2 more than it held, to 7,000", [](const Judging& at) {
                              const int64_t cap = 1'000 * DaysOfTheActivityWeek(at);
                              return Range{0, std::min(kMostTeamActivity, std::max(cap, Before(at).value_or(0) + 2))};
                          }};
// The team's entry in the search takes its activity from the document, as it stands, or as the document may take it:
// a joiner's game copies the join's 2 into the entry as well, and its copy may come before the document's write.
const Bound kIndexActivity{
    "1,000 each day of the week so far, the team document's, or 2 more than it held, to 7,000", [](const Judging& at) {
        const Value* held = at.team ? at.team->Find(WireNames::TeamDocument::kActivity) : nullptr;
        const int64_t document = held && held->IsInteger() ? held->AsInteger() : 0;
        const int64_t reach = std::max({1'000 * DaysOfTheActivityWeek(at), document, Before(at).value_or(0) + 2});
        return Range{0, std::min(kMostTeamActivity, reach)};
    }};
const Bound kLastTeamActivity{"0 to 7,000", [](const Judging&) { return Range{0, kMostTeamActivity}; }};
const Bound kLeftTreasure{"50 members' treasure so far", [](const Judging& at) {
                              return Range{-1,
                                           kMaxMembers * ScoreIn(at, SecondsRun(at, kTeamTreasureEvent, std::nullopt))};
                          }};
const Bound kLastLeftTreasure{"50 members' treasure of a week",
                              [](const Judging& at) { return Range{-1, kMaxMembers * at.limits.MostWeeklyScore()}; }};
// The team tier of a treasure, and its offset: up to the content's hardest tier.
const Bound kTreasureTier{"-1 to the hardest tier",
                          [](const Judging& at) { return Range{-1, at.limits.mostTreasureTier}; }};
const Bound kTeamScore{"its members' levels and keys",
                       [](const Judging& at) { return Range{0, MembersOf(at) * at.limits.MostMemberScore()}; }};
const Bound kTeamBattle{"its members' battle so far", [](const Judging& at) {
                            return Range{0,
                                         MembersOf(at) * ScoreIn(at, SecondsRun(at, kTeamBattleEvent, std::nullopt))};
                        }};
const Bound kTeamTournament{"its members' tournament points so far", [](const Judging& at) {
                                const int64_t items = ScoreIn(at, SecondsRun(at, kTeamTournamentEvent, std::nullopt));
                                const int64_t each =
                                    at.limits.tournament.IsKnown() ? at.limits.tournament.PointsOf(items) : items;
                                return Range{0, MembersOf(at) * each};
                            }};
// A team event's row in its group: the team's score over the event that ends on the issue's day.
const Bound kGroupBattle{
    "a full team's battle so far", [](const Judging& at) {
        return Range{0, kMaxMembers * ScoreIn(at, SecondsRun(at, kTeamBattleEvent, IssueDay(at.Key("issue"))))};
    }};
const Bound kGroupTournament{"a full team's tournament points so far", [](const Judging& at) {
                                 const int64_t items =
                                     ScoreIn(at, SecondsRun(at, kTeamTournamentEvent, IssueDay(at.Key("issue"))));
                                 const int64_t each =
                                     at.limits.tournament.IsKnown() ? at.limits.tournament.PointsOf(items) : items;
                                 return Range{0, kMaxMembers * each};
                             }};

// The layouts of the joined texts.
// A member of a team: role_head.badge.region_border.style_level_keys_helps_name.
const Layout kMemberLayout{.parts = {{"role", kRole},
                                     {"head.badge.region", kPicture, 3},
                                     {"border.style", kPicture, 2},
                                     {"level", kLevel},
                                     {"keys", kKeys},
                                     {"helps", kHelps}},
                           .name = Layout::Name::After,
                           .leastParts = 6};
// A player's request to join: head.badge.region_border.style_level_keys_name.
const Layout kRequestLayout{
    .parts = {{"head.badge.region", kPicture, 3}, {"border.style", kPicture, 2}, {"level", kLevel}, {"keys", kKeys}},
    .name = Layout::Name::After,
    .leastParts = 4};
// A member's activity: time_weekActivity_todayActivity_treasure_lastTreasure_battle_lastBattle_tournament_
// lastTournament_tournamentIssue; a new member's holds the first three.
const Layout kActivityLayout{.parts = {{"time", kTeamTime},
                                       {"week's activity", kMemberActivity},
                                       {"today's activity", kMemberDayActivity},
                                       {"treasure", kTreasureScore},
                                       {"last treasure", kLastEventScore},
                                       {"battle", kBattleScore},
                                       {"last battle", kLastEventScore},
                                       {"tournament items", kTournamentScore},
                                       {"last tournament items", kLastEventScore},
                                       {"tournament issue", kIssueNumber}},
                             .leastParts = 1};
// A player's team, as their record shows it: the id alone, or id_name_badge.
const Layout kTeamTextLayout{.parts = {{"team", kOwnTeamId}, {"its name", kName, 1, true}, {"its badge", kPicture}},
                             .leastParts = 1};
// A card given: head_border_card_season_name.
const Layout kCardGiftLayout{.parts = {{"head", kPicture}, {"border", kPicture}, {"card", kCard}, {"season", kSeason}},
                             .name = Layout::Name::After,
                             .leastParts = 4};
// The older cup rows: name_border_head_time_cup, and the newest name_border_head_style_badge_time_cup|account.
const Layout kOldCupRow{.parts = {{"border", kPicture}, {"head", kPicture}, {"time", kGameTime}, {"cups", kLevelCups}},
                        .name = Layout::Name::Before,
                        .leastParts = 4};
const Layout kOldHamburgerRow{
    .parts = {{"border", kPicture}, {"head", kPicture}, {"time", kGameTime}, {"cups", kHamburgerCups}},
    .name = Layout::Name::Before,
    .leastParts = 4};
Layout NewCupRow(const Bound& cups) {
    return {.parts = {{"border", kPicture},
                      {"head", kPicture},
                      {"style", kPicture},
                      {"badge id", kPicture},
                      {"time", kGameTime},
                      {"cups", cups}},
            .name = Layout::Name::Before,
            .leastParts = 6,
            .endsWithAccount = true};
}
// A team's row in a team event's group: id_name_badge_score.
Layout TeamGroupRow(const Bound& score) {
    return {.parts = {{"team", kTeamId},
                      {"its name", kName, 1, true},
                      {"its badge", kPicture, 1, false, 2},
                      {"score", score}},
            .leastParts = 4};
}

constexpr unsigned kAnyMember = kMember | kJoiner;

std::vector<Declaration> Make() {
    std::vector<Declaration> all;
    const auto add = [&](char database, std::string path, Kind kind, Bound bound, unsigned writers, const char* what,
                         Layout layout = {}) {
        all.push_back({database, std::move(path), kind, bound, writers, what, std::move(layout)});
    };
    // A player's public record and its rank copy: what the boards and the team windows show of them.
    for (const std::string root : {WireNames::PathOf({WireNames::kUserData, "{account}"}),
                                   WireNames::PathOf({WireNames::kUserRankData, "{account}"})}) {
        const auto at = [&](const char* field) { return root + "/" + field; };
        add('r', at(WireNames::Record::kName), Kind::Text, kName, kOwner, "their name");
        add('r', at(WireNames::Record::kHead), Kind::Whole, kPicture, kOwner, "their avatar");
        add('r', at(WireNames::Record::kBorder), Kind::Whole, kPicture, kOwner, "their avatar's border");
        add('r', at(WireNames::Record::kNameStyle), Kind::Whole, kPicture, kOwner, "their name's style");
        add('r', at(WireNames::Record::kBadge), Kind::Whole, kPicture, kOwner, "their badge");
        add('r', at(WireNames::Record::kLevel), Kind::Whole, kLevel, kOwner, "the highest level they unlocked");
        add('r', at(WireNames::Record::kKeys), Kind::Whole, kKeys, kOwner, "their level-pass keys");
        add('r', at(WireNames::Record::kRegion), Kind::Whole, kRegion, kOwner, "their region");
        add('r', at(WireNames::Record::kTeam), Kind::Joined, kName,
            root.starts_with(WireNames::kUserData) ? kOwner | kOfficer : kOwner, "their team: its id, or id_name_badge",
            kTeamTextLayout);
    }
    add('r', WireNames::PathOf({WireNames::kUserData, "{account}", WireNames::Record::kApplications}), Kind::Ids,
        kApplications, kOwner | kOfficer, "the teams they asked to join, their ids joined by \"_\"");
    add('r',
        WireNames::PathOf({WireNames::kUserData, "{account}", WireNames::Record::kLifeBox, WireNames::LifeBox::kLives}),
        Kind::Whole, kLives, kOwner | kMate, "the lives their mailbox takes");
    add('r',
        WireNames::PathOf(
            {WireNames::kUserData, "{account}", WireNames::Record::kLifeBox, WireNames::LifeBox::kWaiting}),
        Kind::Whole, kLivesWaiting, kOwner | kMate, "the lives waiting");
    add('r', WireNames::PathOf({WireNames::kUserData, "{account}", WireNames::Record::kLifeBox, "{number}"}),
        Kind::Text, kName, kOwner | kMate, "who sent that life");
    add('r', WireNames::PathOf({WireNames::kUserData, "{account}", WireNames::Record::kCardBox, "{number}"}),
        Kind::Joined, kName, kOwner | kMate, "a card given: head_border_card_season_name", kCardGiftLayout);
    for (const char* box : {WireNames::Record::kLifeBox, WireNames::Record::kCardBox})
        add('r', WireNames::PathOf({WireNames::kUserData, "{account}", WireNames::Record::kMailTaken, box}),
            Kind::Whole, kCounter, kOwner, "the emptyings of that mailbox");

    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kName}), Kind::Text,
        kName, kOwner, "their name");
    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kHead}), Kind::Whole,
        kPicture, kOwner, "their avatar");
    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kBorder}),
        Kind::Whole, kPicture, kOwner, "their avatar's border");
    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kNameStyle}),
        Kind::Whole, kPicture, kOwner, "their name's style");
    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kBadge}),
        Kind::Whole, kPicture, kOwner, "their badge");
    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kRegion}),
        Kind::Whole, kRegion, kOwner, "their region");
    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kLevel}),
        Kind::Whole, kLadderTier, kOwner, "their ladder tier");
    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kLadderItems}),
        Kind::Whole, kLadderItems, kOwner, "their ladder items");
    add('r', WireNames::PathOf({WireNames::kLadderRows, "{issue}", "{account}", WireNames::Record::kTeam}),
        Kind::Joined, kName, kOwner, "their team", kTeamTextLayout);

    // A team's entry in the search index, as its members' games copy it from the team document.
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kName}), Kind::Text, kName, kMember,
        "the team's name");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kBadge}), Kind::Whole, kPicture,
        kMember, "its badge");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kKeys}), Kind::Whole, kKeys, kMember,
        "the keys it asks for");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kLevel}), Kind::Whole, kLevel,
        kMember, "the level it asks for");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kType}), Kind::Whole, kTeamType,
        kMember, "whether it is open");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kMembers}), Kind::Whole, kMembers,
        kMember, "its members");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kRegion}), Kind::Whole, kIndexRegion,
        kMember, "its region");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kActivity}), Kind::Whole,
        kIndexActivity, kMember, "this week's activity");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kLastActivity}), Kind::Whole,
        kLastTeamActivity, kMember, "last week's activity");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kScore}), Kind::Whole, kTeamScore,
        kMember, "its members' levels and keys");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kBattleScore}), Kind::Whole,
        kTeamBattle, kMember, "its battle score");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kTournamentScore}), Kind::Whole,
        kTeamTournament, kMember, "its tournament points");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kTournamentGroup}), Kind::Text,
        kGroupId, kMember, "its tournament group");
    add('r', WireNames::PathOf({WireNames::kTeams, "{team}", WireNames::TeamIndex::kBattleGroup}), Kind::Text, kGroupId,
        kMember, "its battle group");

    // A team's realtime data: counters, chat, requests.
    for (const char* counter : RuleParts::kCounters) {
        add('r', WireNames::PathOf({WireNames::kTeamData, "{team}", counter}), Kind::Whole, kCounter,
            std::string_view(counter) == WireNames::kJoinRequestChanges ? kPlayer : kMember,
            "a counter the game draws from");
    }
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kTime}),
        Kind::Digits, kMessageTime, kMember, "when it was sent");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kKind}),
        Kind::Whole, kMessageKind, kMember, "its kind");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kSender}),
        Kind::Text, kAccount, kMember, "its sender");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kName}),
        Kind::Text, kName, kMember, "its sender's name");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kHead}),
        Kind::Whole, kPicture, kMember, "its sender's avatar, or a pass's theme");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kBorder}),
        Kind::Whole, kPicture, kMember, "its sender's border");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kNameStyle}),
        Kind::Whole, kPicture, kMember, "its sender's name style");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kBadge}),
        Kind::Whole, kPicture, kMember, "its sender's badge");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kText}),
        Kind::Text, kMessage, kMember, "what it says");
    add('r', WireNames::PathOf({WireNames::kTeamData, "{team}", WireNames::kWelcomed, "{account}"}), Kind::Any,
        kAnything, kServer, "a member whose joining the chat has told of");
    add('r', WireNames::PathOf({WireNames::kTeamData, "{team}", WireNames::kJoinRequests, "{account}"}), Kind::Joined,
        kName, kOwner, "a player's request to join: their profile", kRequestLayout);
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kLifeRequests, "{account}", WireNames::LifeRequest::kNumber}),
        Kind::Digits, kDrawnNumber, kOwner, "its number");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kLifeRequests, "{account}", WireNames::LifeRequest::kNeed}),
        Kind::Whole, kLives, kOwner, "the lives it asks for");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kLifeRequests, "{account}", WireNames::LifeRequest::kHelps}),
        Kind::Whole, kLivesWaiting, kOwner | kMate, "the helps it has had");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kCardRequests, "{account}", WireNames::CardRequest::kCard}),
        Kind::Whole, kCard, kOwner, "the card asked for");
    add('r',
        WireNames::PathOf(
            {WireNames::kTeamData, "{team}", WireNames::kCardRequests, "{account}", WireNames::CardRequest::kTime}),
        Kind::Whole, kTeamTime, kOwner, "when it was asked");
    add('r', WireNames::PathOf({WireNames::kTeamData, "{team}", WireNames::kBattleGroupId}), Kind::Text, kGroupId,
        kMember, "its battle group");
    add('r', WireNames::PathOf({WireNames::kTeamData, "{team}", WireNames::kTournamentGroupId}), Kind::Text, kGroupId,
        kMember, "its tournament group");

    // The level pass's and the realtime cups' groups.
    add('r', WireNames::PathOf({WireNames::kLevelPassBoard, "{issue}", "{group}", WireNames::kPlacesDrawn}),
        Kind::Whole, kCounter, kDrawer, "the joins drawn");
    const auto pass = [](const char* field) {
        return WireNames::PathOf({WireNames::kLevelPassBoard, "{issue}/{group}/{subgroup}/{position}", field});
    };
    add('r', pass(WireNames::LevelPassRow::kAccount), Kind::Text, kAccount, kDrawer, "the row's account");
    add('r', pass(WireNames::LevelPassRow::kPlace), Kind::Text, kGroupId, kDrawer, "the row's place");
    add('r', pass(WireNames::LevelPassRow::kName), Kind::Text, kName, kDrawer, "the name");
    add('r', pass(WireNames::LevelPassRow::kKeys), Kind::Whole, kPassKeys, kDrawer, "the keys");
    add('r', pass(WireNames::LevelPassRow::kHead), Kind::Whole, kPicture, kDrawer, "the avatar");
    add('r', pass(WireNames::LevelPassRow::kBorder), Kind::Whole, kPicture, kDrawer, "the border");
    add('r', pass(WireNames::LevelPassRow::kNameStyle), Kind::Whole, kPicture, kDrawer, "the name style");
    add('r', pass(WireNames::LevelPassRow::kBadge), Kind::Whole, kPicture, kDrawer, "the badge");
    add('r', pass(WireNames::LevelPassRow::kTime), Kind::Whole, kGameTime, kDrawer, "when the keys were won");
    add('r', pass(WireNames::LevelPassRow::kRegion), Kind::Whole, kRegion, kDrawer, "the region");
    for (const std::string root : {WireNames::kCups, WireNames::kHamburgerCups}) {
        const auto at = [&](const char* field) { return root + "/{issue}/{band}/{group}/{position}/" + field; };
        const Bound& cups = root == WireNames::kCups ? kLevelCups : kHamburgerCups;
        add('r', WireNames::PathOf({root, "{issue}/{band}", WireNames::kPlacesDrawn}), Kind::Whole, kCounter, kDrawer,
            "the joins drawn");
        add('r', at(WireNames::CupRow::kAccount), Kind::Text, kAccount, kDrawer, "the row's account");
        add('r', at(WireNames::CupRow::kPlace), Kind::Text, kGroupId, kDrawer, "the row's place");
        add('r', at(WireNames::CupRow::kName), Kind::Text, kName, kDrawer, "the name");
        add('r', at(WireNames::CupRow::kCups), Kind::Whole, cups, kDrawer, "the cups");
        add('r', at(WireNames::CupRow::kHead), Kind::Whole, kPicture, kDrawer, "the avatar");
        add('r', at(WireNames::CupRow::kBorder), Kind::Whole, kPicture, kDrawer, "the border");
        add('r', at(WireNames::CupRow::kNameStyle), Kind::Whole, kPicture, kDrawer, "the name style");
        add('r', at(WireNames::CupRow::kBadge), Kind::Whole, kPicture, kDrawer, "the badge");
        add('r', at(WireNames::CupRow::kTime), Kind::Whole, kGameTime, kDrawer, "when the cups were won");
    }
    add('r', WireNames::PathOf({WireNames::kCupsPacked, "{issue}/{band}", WireNames::kPlacesDrawn}), Kind::Whole,
        kCounter, kDrawer, "the joins drawn");
    add('r', WireNames::PathOf({WireNames::kCupsPacked, "{issue}/{band}/{group}/{position}"}), Kind::Joined, kName,
        kDrawer, "a row: name_border_head_time_cups", kOldCupRow);
    add('r', WireNames::PathOf({WireNames::kHamburgerCupsPacked, "{issue}/{band}", WireNames::kPlacesDrawn}),
        Kind::Whole, kCounter, kDrawer, "the joins drawn");
    add('r', WireNames::PathOf({WireNames::kHamburgerCupsPacked, "{issue}/{band}/{group}/{position}"}), Kind::Joined,
        kName, kDrawer, "a row: name_border_head_time_cups", kOldHamburgerRow);

    // A player's cloud save, theirs alone to read and write, and as large as a document may be.
    add('d', WireNames::PathOf({WireNames::kUserData, "{account}", WireNames::CloudSave::kParts, "{field}"}), Kind::Any,
        kAnything, kOwner, "a part of their cloud save");
    // The boards and the recommendations, which the server's jobs build from the records.
    for (const std::string board :
         {WireNames::PathOf({WireNames::kTeamData, WireNames::kTeamBoard, WireNames::kBoardRows}),
          WireNames::PathOf(
              {WireNames::kTeamData, std::string(WireNames::kTeamRegionBoard) + "{region}", WireNames::kBoardRows}),
          WireNames::PathOf({WireNames::kTeamData, WireNames::kPlayerBoard, WireNames::kBoardRows}),
          WireNames::PathOf(
              {WireNames::kTeamData, std::string(WireNames::kPlayerRegionBoard) + "{region}", WireNames::kBoardRows}),
          WireNames::PathOf({WireNames::PathOf({WireNames::kRanks, WireNames::kLadderBoards, "{issue}"}),
                             WireNames::kLadderBoard, WireNames::kBoardRows}),
          WireNames::PathOf({WireNames::PathOf({WireNames::kRanks, WireNames::kLadderBoards, "{issue}"}),
                             std::string(WireNames::kLadderRegionBoard) + "{region}", WireNames::kBoardRows}),
          WireNames::PathOf({WireNames::kTeamData, WireNames::kRecommendations, WireNames::kRecommendedTeams}),
          WireNames::PathOf({WireNames::kTeamData, WireNames::kStarterWorld, "time"}),
          WireNames::PathOf({WireNames::kTeamData, WireNames::kStarterWorld, "teams"})})
        add('d', board, Kind::Any, kAnything, kServer, "the boards, the recommended teams, the world's start");

    // The documents. The team counter, and a team.
    add('d', WireNames::PathOf({WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamCount}), Kind::Whole, kCounter,
        kJoiner, "the last team id drawn");
    const auto team = [](std::string_view field) {
        return WireNames::PathOf({WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder, "{team}", field});
    };
    add('d', team(WireNames::TeamDocument::kName), Kind::Text, kName, kOfficer | kJoiner, "its name");
    add('d', team(WireNames::TeamDocument::kBadge), Kind::Whole, kPicture, kOfficer | kJoiner, "its badge");
    add('d', team(WireNames::TeamDocument::kDescription), Kind::Text, kDescription, kOfficer | kJoiner,
        "its description");
    add('d', team(WireNames::TeamDocument::kRequiredLevel), Kind::Whole, kLevel, kOfficer | kJoiner,
        "the level it asks for");
    add('d', team(WireNames::TeamDocument::kRequiredKeys), Kind::Whole, kKeys, kOfficer | kJoiner,
        "the keys it asks for");
    add('d', team(WireNames::TeamDocument::kType), Kind::Whole, kTeamType, kOfficer | kJoiner, "whether it is open");
    add('d', team(WireNames::TeamDocument::kCreated), Kind::Whole, kGameTime, kJoiner, "when it was founded");
    add('d', team(WireNames::TeamDocument::kRegion), Kind::Whole, kRegion, kAnyMember, "its region");
    add('d', team(WireNames::TeamDocument::kFixedRegion), Kind::Whole, kRegion, kAnyMember,
        "the region it was placed in");
    add('d', team(WireNames::TeamDocument::kMemberCount), Kind::Whole, kMembers, kAnyMember, "its members");
    add('d', team(WireNames::PathOf({WireNames::TeamDocument::kMembers, "{account}"})), Kind::Joined, kName,
        kAnyMember | kOfficer, "a member", kMemberLayout);
    add('d', team(WireNames::PathOf({WireNames::TeamDocument::kActivities, "{account}"})), Kind::Joined, kName,
        kAnyMember, "a member's activity", kActivityLayout);
    add('d', team(WireNames::TeamDocument::kActivity), Kind::Whole, kTeamActivity, kAnyMember, "this week's activity");
    add('d', team(WireNames::TeamDocument::kLastActivity), Kind::Whole, kLastTeamActivity, kAnyMember,
        "last week's activity");
    add('d', team(WireNames::TeamDocument::kActivityRolled), Kind::Whole, kGameTime, kAnyMember,
        "when the week rolled");
    add('d', team(WireNames::TeamDocument::kLeftTreasure), Kind::Whole, kLeftTreasure, kAnyMember,
        "the treasure of members who left, this week");
    add('d', team(WireNames::TeamDocument::kLastLeftTreasure), Kind::Whole, kLastLeftTreasure, kAnyMember,
        "the same, last week");
    add('d', team(WireNames::TeamDocument::kTreasureTier), Kind::Whole, kTreasureTier, kAnyMember,
        "the treasure's tier");
    add('d', team(WireNames::TeamDocument::kLastTreasureTier), Kind::Whole, kTreasureTier, kAnyMember,
        "last week's tier");
    add('d', team(WireNames::TeamDocument::kTreasureTierOffset), Kind::Whole, kTreasureTier, kAnyMember,
        "the tier's offset");
    add('d', team(WireNames::TeamDocument::kBattleId), Kind::Text, kGroupId, kAnyMember, "its battle group");
    add('d', team(WireNames::TeamDocument::kTournamentId), Kind::Text, kGroupId, kAnyMember, "its tournament group");

    // The cups' groups in documents: a counter for each band, and a row for each position.
    for (const std::string root : {WireNames::kCupDocuments, WireNames::kCupDocumentsNew,
                                   WireNames::kHamburgerCupDocuments, WireNames::kHamburgerCupDocumentsNew}) {
        const bool isLevelCup = root.starts_with(WireNames::kCupDocuments);
        const bool isNew = root.ends_with("_New");
        add('d', WireNames::PathOf({root, "{issue}", std::string(WireNames::kPlacesDrawnInBand) + "{band}"}),
            Kind::Whole, kCounter, kDrawer, "the joins drawn in a band");
        add('d', root + "/{issue}/{band}/{group}/{position}", Kind::Joined, kName, kDrawer,
            isNew ? "a row: name_border_head_style_badge_time_cups|account" : "a row: name_border_head_time_cups",
            isNew ? NewCupRow(isLevelCup ? kLevelCups : kHamburgerCups) : (isLevelCup ? kOldCupRow : kOldHamburgerRow));
    }
    // The first cups' storage: a counter document for each band, one for each group, and a row document each.
    for (const std::string root : {WireNames::PathOf({WireNames::kRanks, WireNames::kCups}),
                                   WireNames::PathOf({WireNames::kRanks, WireNames::kHamburgerCups})}) {
        const Bound& cups = root.ends_with(std::string("/") + WireNames::kCups) ? kLevelCups : kHamburgerCups;
        const std::string row = root + "/{issue}/{band}/{group}/{position}/";
        add('d',
            WireNames::PathOf(
                {root, "{issue}", std::string(WireNames::kPlacesDrawnInBand) + "{band}", WireNames::kBandCount}),
            Kind::Whole, kCounter, kDrawer, "the joins drawn in a band");
        add('d', WireNames::PathOf({root, "{issue}/{band}", WireNames::kBandBegan}), Kind::Whole, kGameTime, kDrawer,
            "when the band began");
        add('d', row + WireNames::CupRow::kAccount, Kind::Text, kAccount, kDrawer, "the row's account");
        add('d', row + WireNames::CupRow::kPlace, Kind::Text, kGroupId, kDrawer, "the row's place");
        add('d', row + WireNames::CupRow::kName, Kind::Text, kName, kDrawer, "the name");
        add('d', row + WireNames::CupRow::kCups, Kind::Whole, cups, kDrawer, "the cups");
        add('d', row + WireNames::CupRow::kHead, Kind::Whole, kPicture, kDrawer, "the avatar");
        add('d', row + WireNames::CupRow::kBorder, Kind::Whole, kPicture, kDrawer, "the border");
        add('d', row + WireNames::CupRow::kNameStyle, Kind::Whole, kPicture, kDrawer, "the name style");
        add('d', row + WireNames::CupRow::kBadge, Kind::Whole, kPicture, kDrawer, "the badge");
        add('d', row + WireNames::CupRow::kTime, Kind::Whole, kGameTime, kDrawer, "when the cups were won");
    }
    // The team events' groups.
    add('d',
        WireNames::PathOf({WireNames::kBattleGroups, "{issue}", std::string(WireNames::kTeamsDrawnInBand) + "{band}"}),
        Kind::Whole, kCounter, kMember, "the teams drawn");
    add('d', WireNames::PathOf({WireNames::kBattleGroups, "{issue}/{band}/{group}/{position}"}), Kind::Joined, kName,
        kMember, "a team's row: id_name_badge_score", TeamGroupRow(kGroupBattle));
    add('d',
        WireNames::PathOf(
            {WireNames::kTournamentGroups, "{issue}", std::string(WireNames::kTeamsDrawnInBand) + "{band}"}),
        Kind::Whole, kCounter, kMember, "the teams drawn");
    add('d', WireNames::PathOf({WireNames::kTournamentGroups, "{issue}/{band}/{group}/{position}"}), Kind::Joined,
        kName, kMember, "a team's row: id_name_badge_score", TeamGroupRow(kGroupTournament));
    return all;
}

bool IsKeyOf(std::string_view wildcard, std::string_view key) {
    if (key.empty()) return false;
    if (wildcard == "account") return int64_t(key.size()) <= kLongestAccount;
    if (wildcard == "field") return true;
    if (wildcard == "team") return RuleParts::IsTeamId(key);
    if (wildcard == "position") return RuleParts::IsTeamId(key) && RuleParts::IntegerOr(Value(key), 0) <= kCupGroupSize;
    return RuleParts::IsDecimal(key);
}

// Whether `segment` of a pattern takes `key`; a wildcard's key goes into `keys`.
bool Takes(std::string_view segment, std::string_view key, Judging* judging) {
    const size_t open = segment.find('{');
    if (open == std::string_view::npos) return segment == key;
    if (!key.starts_with(segment.substr(0, open))) return false;
    const std::string_view name = segment.substr(open + 1, segment.size() - open - 2);
    const std::string_view rest = key.substr(open);
    if (!IsKeyOf(name, rest)) return false;
    if (judging) judging->keys[std::string(name)] = std::string(rest);
    return true;
}

struct Pattern {
    const Declaration* declaration;
    std::vector<std::string> segments;
};

// The patterns of each database's root: every declaration's first segment is a root's name.
const std::vector<Pattern>& PatternsOf(char database, const std::vector<std::string>& path) {
    static const std::map<std::string, std::vector<Pattern>, std::less<>> byRoot = [] {
        std::map<std::string, std::vector<Pattern>, std::less<>> made;
        for (const Declaration& each : Declarations()) {
            std::vector<std::string> segments = Strings::Words(each.path, "/");
            made[std::string(1, each.database) + segments.front()].push_back({&each, std::move(segments)});
        }
        return made;
    }();
    static const std::vector<Pattern> kNone;
    if (path.empty()) return kNone;
    const auto found = byRoot.find(std::string(1, database) + path.front());
    return found == byRoot.end() ? kNone : found->second;
}

// Whether `path` is a declared field, or the place of some (a record, a team's data, a group). No two declarations
// take the same field.
enum class Match { None, Place, Field };
Match MatchOf(char database, const std::vector<std::string>& path, Judging* judging, const Declaration** declaration) {
    Match best = Match::None;
    for (const Pattern& pattern : PatternsOf(database, path)) {
        if (pattern.segments.size() < path.size()) continue;
        bool takes = true;
        for (size_t at = 0; at < path.size() && takes; ++at) takes = Takes(pattern.segments[at], path[at], nullptr);
        if (!takes) continue;
        if (pattern.segments.size() > path.size()) {
            best = Match::Place;
            continue;
        }
        *declaration = pattern.declaration;
        if (judging) {
            for (size_t at = 0; at < path.size(); ++at) Takes(pattern.segments[at], path[at], judging);
        }
        return Match::Field;
    }
    return best;
}

int64_t Characters(std::string_view text) { return int64_t(Strings::DecodeUtf8(text).size()); }

void CheckWhole(int64_t value, const Bound& bound, const Judging& judging, std::string_view field) {
    const Range range = bound.of(judging);
    if (value < range.least || value > range.most || (bound.takes && !bound.takes(value, judging)))
        Refuse(Format("{0} is past its bound ({1}): {2}", field, bound.text, value));
}

void CheckJoined(const std::string& text, const Layout& layout, const Judging& judging, std::string_view field) {
    std::string body = text;
    if (layout.endsWithAccount) {
        const size_t bar = body.rfind('|');
        if (bar == std::string::npos || bar + 1 == body.size() || int64_t(body.size() - bar - 1) > kLongestAccount)
            Refuse(Format("{0} ends with its writer's account", field));
        body.resize(bar);
    }
    std::vector<std::string> parts = Strings::Split(body, '_');
    size_t numbers = parts.size();
    std::string name;
    if (layout.name != Layout::Name::None) {
        if (parts.size() <= layout.parts.size()) Refuse(Format("{0} has too few parts", field));
        numbers = layout.parts.size();
        const auto from = layout.name == Layout::Name::After ? parts.begin() + int(numbers) : parts.begin();
        const auto to = layout.name == Layout::Name::After ? parts.end() : parts.end() - int(numbers);
        name = Strings::Join(std::vector<std::string>(from, to), "_");
        if (layout.name == Layout::Name::Before)
            parts.erase(parts.begin(), to);
        else
            parts.resize(numbers);
        if (Characters(name) > int64_t(kLongestName)) Refuse(Format("{0}: a name is a short text", field));
        RuleParts::RequireName(name, field);
    }
    if (numbers < layout.leastParts || numbers > layout.parts.size())
        Refuse(Format("{0} has {1} parts, not as the game writes it", field, numbers));
    for (size_t at = 0; at < numbers; ++at) {
        const Part& part = layout.parts[at];
        if (part.isTeamName) {
            // A name among the numbers (a team's, in a team text or a row): letters and digits, as teams are named.
            if (!RuleParts::IsTeamName(Value(parts[at])))
                Refuse(Format("{0}: a team's name is letters and digits", field));
            continue;
        }
        const std::vector<std::string> wholes = Strings::Split(parts[at], '.');
        if (int(wholes.size()) > part.wholes) Refuse(Format("{0}: {1} is a whole number", field, part.name));
        for (const std::string& whole : wholes) {
            const std::optional<int64_t> number = StrictWhole(whole, part.digits);
            if (!number) Refuse(Format("{0}: {1} is a whole number", field, part.name));
            CheckWhole(*number, part.bound, judging, Format("{0}: {1}", field, part.name));
        }
    }
}

void CheckValue(const Declaration& declaration, const Value& value, const Judging& judging) {
    const std::string& field = declaration.path;
    // What a player types shows to others as it stands: a control character (a NUL, a line break, an escape) in a
    // name or a message is none the game writes.
    if (value.IsText() && declaration.kind != Kind::Any && RuleParts::HoldsControl(value.AsText()))
        Refuse(Format("{0} holds a control character", field));
    switch (declaration.kind) {
    case Kind::Whole:
        if (!value.IsInteger()) Refuse(Format("{0} is a whole number", field));
        return CheckWhole(value.AsInteger(), declaration.bound, judging, field);
    case Kind::Digits: {
        const std::optional<int64_t> number = value.IsText() ? StrictWhole(value.AsText()) : std::nullopt;
        if (!number) Refuse(Format("{0} is a whole number in digits", field));
        return CheckWhole(*number, declaration.bound, judging, field);
    }
    case Kind::Text:
        if (!value.IsText()) Refuse(Format("{0} is a text", field));
        if (Characters(value.AsText()) > declaration.bound.of(judging).most)
            Refuse(Format("{0} is past its bound ({1})", field, declaration.bound.text));
        // A name others read: their boards, their chat, their team's members.
        if (declaration.bound.of == kName.of) RuleParts::RequireName(value.AsText(), field);
        return;
    case Kind::Joined:
        if (!value.IsText()) Refuse(Format("{0} is a text", field));
        return CheckJoined(value.AsText(), declaration.layout, judging, field);
    case Kind::Any: return;
    case Kind::Ids: {
        if (!value.IsText()) Refuse(Format("{0} is a text", field));
        if (value.AsText().empty()) return;
        const std::vector<std::string> ids = Strings::Split(value.AsText(), '_');
        if (int64_t(ids.size()) > declaration.bound.of(judging).most)
            Refuse(Format("{0} is past its bound ({1})", field, declaration.bound.text));
        for (const std::string& id : ids) {
            if (!RuleParts::IsTeamId(id)) Refuse(Format("{0} holds team ids", field));
        }
        return;
    }
    }
}

void Collect(char database, std::vector<std::string>& path, const Value& before, const Value& after,
             std::vector<ChangedField>& fields) {
    if (after == before) return;
    if (after.IsMap() && !after.AsMap().empty()) {
        const Declaration* whole = nullptr;
        const bool isWhole = MatchOf(database, path, nullptr, &whole) == Match::Field && whole->kind == Kind::Any;
        if (!isWhole) {
            static const Value kAbsent;
            for (const auto& [key, value] : after.AsMap()) {
                path.push_back(key);
                const Value* old = before.IsMap() ? before.AsMap().Find(key) : nullptr;
                Collect(database, path, old ? *old : kAbsent, value, fields);
                path.pop_back();
            }
            return;
        }
    }
    fields.push_back({path, before, after});
}

}

std::string_view Judging::Key(std::string_view name) const {
    const auto found = keys.find(name);
    return found == keys.end() ? std::string_view() : std::string_view(found->second);
}

std::optional<int64_t> StrictWhole(std::string_view text, size_t padded) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 18 ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Written one way, as a game prints it: no leading zero ("01" is no more a number than "+1" or " 1"), but where
    // the game pads it to so many digits, and no "-0".
    if ((digits.size() > std::max<size_t>(padded, 1) && digits[0] == '0') || (text == "-0")) return std::nullopt;
    return Strings::ParseInt64(text);
}

const std::vector<Declaration>& Declarations() {
    static const std::vector<Declaration> all = Make();
    return all;
}

const Declaration* DeclarationOf(char database, const std::vector<std::string>& path, Judging& judging) {
    const Declaration* declaration = nullptr;
    return MatchOf(database, path, &judging, &declaration) == Match::Field ? declaration : nullptr;
}

std::vector<ChangedField> ChangedFields(char database, const DbPath& path, const Value& before, const Value& after) {
    std::vector<ChangedField> fields;
    std::vector<std::string> segments = RuleParts::SegmentsOf(path);
    Collect(database, segments, before, after, fields);
    return fields;
}

namespace {

void CheckFields(const RuleSession& session, char database, const std::vector<ChangedField>& fields,
                 const ValueMap* team) {
    const int64_t now = WallClock::NowMs() / 1000;
    for (const ChangedField& field : fields) {
        Judging at{CurrentLimits(), now, &field.before, team, {}};
        const Declaration* declaration = nullptr;
        const Match match = MatchOf(database, field.path, &at, &declaration);
        const auto undeclared = [&] { Refuse(Format("no game writes {0}", Strings::Join(field.path, "/"))); };
        // A removal, or an empty map, takes away a declared field or a place that holds some.
        if (field.after.IsNull() || (field.after.IsMap() && field.after.AsMap().empty())) {
            if (match == Match::None) undeclared();
            continue;
        }
        if (match != Match::Field) undeclared();
        if (declaration->writers == kServer) Refuse("boards and recommendations are the server's");
        if (declaration->writers == kOwner) {
            const std::string owner(at.Key("account"));
            if (owner != RuleParts::CallerKey(session) && !RuleParts::MayUseSave(session, owner))
                Refuse("the owner's only");
        }
        CheckValue(*declaration, field.after, at);
    }
}

}

void CheckDeclared(const RuleSession& session, char database, const DbPath& path, const Value& before,
                   const Value& after, const ValueMap* team) {
    if (session.isJob) return;
    CheckFields(session, database, ChangedFields(database, path, before, after), team);
}

// As the same fields held as values, without copying a whole document into one first.
void CheckDeclared(const RuleSession& session, char database, const DbPath& path, const ValueMap& before,
                   const ValueMap& after, const ValueMap* team) {
    if (session.isJob || after == before) return;
    std::vector<ChangedField> fields;
    std::vector<std::string> segments = RuleParts::SegmentsOf(path);
    const Declaration* whole = nullptr;
    if (after.empty() || (MatchOf(database, segments, nullptr, &whole) == Match::Field && whole->kind == Kind::Any)) {
        fields.push_back({segments, Value(before), Value(after)});
    } else {
        static const Value kAbsent;
        for (const auto& [key, value] : after) {
            segments.push_back(key);
            const Value* old = before.Find(key);
            Collect(database, segments, old ? *old : kAbsent, value, fields);
            segments.pop_back();
        }
    }
    CheckFields(session, database, fields, team);
}

std::string DeclarationsTable() {
    const auto writers = [](unsigned mask) {
        std::vector<std::string> names;
        const std::pair<unsigned, const char*> kNames[] = {
            {kOwner, "owner"},   {kMember, "member"}, {kOfficer, "officer"},   {kMate, "team mate"},
            {kDrawer, "drawer"}, {kJoiner, "joiner"}, {kPlayer, "any player"}, {kServer, "the server's jobs"}};
        for (const auto& [bit, name] : kNames) {
            if (mask & bit) names.emplace_back(name);
        }
        return Strings::Join(names, ", ");
    };
    const auto kind = [](const Declaration& declaration) -> std::string {
        switch (declaration.kind) {
        case Kind::Whole: return "whole";
        case Kind::Digits: return "whole, as digits";
        case Kind::Text: return "text";
        case Kind::Ids: return "team ids joined by _";
        case Kind::Any: return "any";
        case Kind::Joined: {
            std::vector<std::string> parts;
            if (declaration.layout.name == Layout::Name::Before) parts.emplace_back("the name");
            for (const Part& part : declaration.layout.parts)
                parts.push_back(Format("{0} ({1})", part.name, part.bound.text));
            if (declaration.layout.name == Layout::Name::After) parts.emplace_back("the name");
            return "joined: " + Strings::Join(parts, " _ ") +
                   (declaration.layout.endsWithAccount ? " \\| account" : "");
        }
        }
        return "";
    };
    std::string table = "| database | field | kind | bound | written by | what it is |\n|---|---|---|---|---|---|\n";
    for (const Declaration& each : Declarations()) {
        const std::string bound = each.kind == Kind::Joined ? "" : each.bound.text;
        table += Format("| {0} | `{1}` | {2} | {3} | {4} | {5} |\n", each.database == 'd' ? "documents" : "realtime",
                        each.path, kind(each), bound, writers(each.writers), each.what);
    }
    return table;
}

}
