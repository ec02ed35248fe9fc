/*
 * Turns the content's tables into the starter population and into the limits that the rules work
 * with. Every table is read by RowsOf, which throws on one that does not end where its rows do;
 * the loaders catch that, log it and go on. LoadContentLimits lays what it reads over the limits
 * it is given, table by table, so one that fails does not hold up the others. UseContentLimits
 * then hands the result to the rules.
 */
#include "services/jobs/Population.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/TableFile.h"
#include "services/rules/WireNames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

FIELDS(StarterTeamVo, FIELD(Id), FIELD(Name), FIELD(Badge), FIELD(Desc), FIELD(TeamType), FIELD(RequireLv),
       FIELD(RequireKey), FIELD(Region), FIELD(Activity), FIELD(LastActivity));
FIELDS(StarterPlayerVo, FIELD(Id), FIELD(Name), FIELD(Head), FIELD(Border), FIELD(NameStyle), FIELD(Badge),
       FIELD(Level), FIELD(Keys), FIELD(Region), FIELD(Team), FIELD(Role), FIELD(Helps), FIELD(Activity),
       FIELD(LadderTier), FIELD(LadderItems));

FIELDS(TournamentRewardRow, FIELD(ID), FIELD(Type), FIELD(Count), FIELD(Rank), FIELD(Reward));
// Columns that nothing here uses, such as Theme or GiftType, must stay in the list all the same,
// since the reader needs them to keep its place in the row.
FIELDS(ActivityRow, FIELD(Id), FIELD(Template), FIELD(Priority), FIELD(QuitPriority), FIELD(ShowTiming),
       FIELD(JoinType), FIELD(StartType), FIELD(StartLevel), FIELD(StartLimit), FIELD(Duration), FIELD(StartInterval),
       FIELD(StartTime), FIELD(EndTime), FIELD(PurchaseLimt), FIELD(NotOpenTime), FIELD(GiftType), FIELD(GiftOrder),
       FIELD(Theme), FIELD(Parameter), FIELD(NeedInternet), FIELD(ActivityType));
FIELDS(SettingRow, FIELD(Id), FIELD(Value));
FIELDS(TreasureChestRow, FIELD(ID), FIELD(Index), FIELD(Type), FIELD(Rank), FIELD(Reward), FIELD(Score));
FIELDS(LadderRewardRow, FIELD(ID), FIELD(Score), FIELD(Type), FIELD(Idx), FIELD(Reward));
FIELDS(LevelRewardRow, FIELD(LevelDifficultyType), FIELD(Description), FIELD(BaseCoins), FIELD(BaseCoins_B),
       FIELD(Stars), FIELD(IsDouble), FIELD(Multiply));
FIELDS(CardRow, FIELD(Id), FIELD(SeasonId), FIELD(Name), FIELD(BelongDeckId), FIELD(Level), FIELD(CanExchange),
       FIELD(ConvertToStarCount), FIELD(CardFrontPreviewPath), FIELD(CardFrontDetailPath));

namespace {

constexpr std::string_view kTournamentRewardsPath = "Assets/Res/Configs/Module/TeamTournamentReward";
constexpr std::string_view kActivitiesPath = "Assets/Res/Configs/Module/ActivityList";
constexpr std::string_view kCardsPath = "Assets/Res/Configs/Module/Card";
constexpr std::string_view kSettingsPath = "Assets/Res/Configs/Module/Parameter";
constexpr std::string_view kLevelRewardsPath = "Assets/Res/Configs/Module/LevelReward";
constexpr std::string_view kTreasureChestsPath = "Assets/Res/Configs/Module/TeamTreasureReward";
constexpr std::string_view kLadderRewardsPath = "Assets/Res/Configs/Module/LadderReward";
// The ladder's rows of tiers; above it, the rows of its boards' places.
constexpr int kLastLadderTierType = 99;
// How an event's row opens it: a window every so many hours, or weekdays.
constexpr int kPeriodicStart = 11;
constexpr int kWeekdayStart = 6;
// Monday 5 January 2026, 00:00 UTC.
constexpr int64_t kFirstMonday = 1'767'571'200;
constexpr int64_t kDaySeconds = 86'400;
// A weekday window opens and closes at 08:00 UTC, when the game's days turn.
constexpr int64_t kWindowTurnSeconds = 8 * 3'600;
// The step paid again past the second title, and that title's step.
constexpr int kLastStep = 9;
constexpr int kSecondTitle = 8;

// A table is read with the game's own row shape, every column in its order: one read with fewer columns takes the
// next row's cells for this one's, so each row after the first is read askew, and ends away from the table's end.
template <class Row>
std::vector<Row> RowsOf(std::span<const uint8_t> bytes) {
    TableFile::Reader reader(bytes);
    // The count comes before the rows. A negative one is taken as zero, since the cast to size_t
    // would turn it into a huge size.
    std::vector<Row> rows(size_t(std::max(reader.ReadInt(), 0)));
    for (Row& row : rows) reader.ReadRow(Row::StaticClass(), &row);
    if (!reader.IsAtEnd()) throw std::runtime_error("its rows end before the table does: not the game's row shape");
    return rows;
}

}

Population Population::Read(std::span<const uint8_t> teams, std::span<const uint8_t> players) {
    return {RowsOf<StarterTeamVo>(teams), RowsOf<StarterPlayerVo>(players)};
}

std::optional<Population> Population::Load() {
    // Without the baked content at all, the world starts empty: the server still serves.
    AssetResult teams;
    AssetResult players;
    try {
        teams = Assets::TryLoad(kTeamsPath);
        players = Assets::TryLoad(kPlayersPath);
    } catch (const std::exception& error) {
        Log::Warning("The content has no starter population: {0}", error.what());
        return std::nullopt;
    }
    // These pointers borrow from the two results above, and Read copies the bytes into rows before
    // the assets are released below.
    const auto* teamRows = teams.asset.As<Blob>().get();
    const auto* playerRows = players.asset.As<Blob>().get();
    std::optional<Population> population;
    // A table that does not read is caught here and not returned on, so that both assets are still
    // released and the answer stays empty.
    try {
        if (teamRows && playerRows) population = Read(teamRows->Bytes(), playerRows->Bytes());
    } catch (const std::exception& error) {
        Log::Warning("The starter population does not read: {0}", error.what());
    }
    // One table without the other counts as no population, since the players' rows name teams.
    if (!teamRows || !playerRows)
        Log::Warning("The content has no starter population: {0}", teams.error + players.error);
    Assets::Release(kTeamsPath);
    Assets::Release(kPlayersPath);
    return population;
}

// Null if no team has the id; otherwise a pointer into the list, good only while the list is not
// changed.
const StarterTeamVo* Population::TeamOf(int id) const {
    const auto found = std::ranges::find(teams, id, &StarterTeamVo::Id);
    return found == teams.end() ? nullptr : &*found;
}

Rules::TournamentSteps TournamentStepsOf(std::vector<TournamentRewardRow> rows) {
    Rules::TournamentSteps steps;
    // Only rows of type 0 make steps. The rows came by value, so the caller's table is not touched
    // by this or by the sort.
    std::erase_if(rows, [](const TournamentRewardRow& row) { return row.Type != 0; });
    std::ranges::stable_sort(rows, {}, &TournamentRewardRow::Rank);
    for (const TournamentRewardRow& row : rows) {
        // The amount is the text before the first bar: "40|2" gives 40, and "40" alone gives 40
        // too, as substr then takes the whole text. What does not parse counts as 0.
        const Rules::TournamentSteps::Step step{
            row.Count, Strings::ParseInt64(row.Reward.substr(0, row.Reward.find('|'))).value_or(0)};
        // The repeated step is kept apart and never enters the list: ranks 1 to 9 give eight steps
        // in the list and the ninth in last.
        if (row.Rank == kLastStep) {
            steps.last = step;
            continue;
        }
        // The second title's row gives its count to titleItems and is still an ordinary step of
        // the list.
        if (row.Rank == kSecondTitle) steps.titleItems = row.Count;
        steps.steps.push_back(step);
    }
    return steps;
}

std::optional<Rules::EventTimes> EventTimesOf(const ActivityRow& row) {
    // Only the part before the first bar chooses the way of opening, so "11|3" is periodic. An
    // unreadable type equals neither constant and falls through to no times at all.
    const std::vector<std::string> types = Strings::Split(row.StartType, '|');
    const std::optional<int64_t> type = types.empty() ? std::nullopt : Strings::ParseInt64(types[0]);
    if (type == kPeriodicStart) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        // Three values read are enough: a bare date such as "2026-1-5" leaves hour and minute at
        // 0, which is midnight. An interval or duration of zero or less gives no times.
        if (std::sscanf(row.StartTime.c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute) < 3 ||
            row.Duration <= 0 || row.StartInterval <= 0)
            return std::nullopt;
        using namespace std::chrono;
        const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                  std::chrono::day(unsigned(day))};
        // Refuses days the calendar does not have, such as 2026-2-30, before they are turned into
        // seconds.
        if (!date.ok()) return std::nullopt;
        // The table's time is taken as UTC, without the 08:00 turn that weekday windows add.
        const int64_t start =
            duration_cast<seconds>(sys_days(date).time_since_epoch()).count() + hour * 3'600 + minute * 60;
        // The table counts in hours and the result in seconds: an interval of 168 and a duration
        // of 48 become 604,800 and 172,800.
        return Rules::EventTimes{start, int64_t(row.StartInterval) * 3'600, int64_t(row.Duration) * 3'600};
    }
    if (type == kWeekdayStart) {
        const std::optional<int64_t> from = Strings::ParseInt64(row.StartTime);
        const std::optional<int64_t> to = Strings::ParseInt64(row.EndTime);
        // Weekdays run from 1 for Monday to 7 for Sunday.
        if (!from || !to || *from < 1 || *from > 7 || *to < 1 || *to > 7) return std::nullopt;
        // Adding 7 carries a window over the week's end: from 5 to 1 is (1 - 5 + 7) % 7 = 3 days,
        // Friday to Monday. The same day twice gives 0, which stands for a whole week.
        const int64_t days = (*to - *from + 7) % 7 == 0 ? 7 : (*to - *from + 7) % 7;
        // Counted from the first Monday, a window from day 5 first opens on Friday 9 January 2026
        // at 08:00 UTC and comes back every seven days.
        return Rules::EventTimes{kFirstMonday + (*from - 1) * kDaySeconds + kWindowTurnSeconds, 7 * kDaySeconds,
                                 days * kDaySeconds};
    }
    return std::nullopt;
}

namespace {

// Empty both for a table that is not there and for one that throws while loading or reading, so a
// caller can keep its earlier limit in either case. Only a throw is logged.
template <class Row>
std::optional<std::vector<Row>> TableOf(std::string_view path) {
    try {
        const AssetResult table = Assets::TryLoad(path);
        const auto* bytes = table.asset.As<Blob>().get();
        std::optional<std::vector<Row>> rows;
        if (bytes) rows = RowsOf<Row>(bytes->Bytes());
        Assets::Release(path);
        return rows;
    } catch (const std::exception& error) {
        Log::Warning("The content's table {0} does not read: {1}", path, error.what());
        return std::nullopt;
    }
}

}

void LoadContentLimits(Rules::Limits& limits) {
    // Unlike the limits below, this one is replaced even if its table fails, then by steps without
    // content.
    limits.tournament = LoadTournamentSteps();
    if (const std::optional<std::vector<ActivityRow>> rows = TableOf<ActivityRow>(kActivitiesPath)) {
        for (const ActivityRow& row : *rows) {
            // emplace keeps what is there: an event already in the limits, or an earlier row of
            // the same ActivityType, wins over this row.
            if (const std::optional<Rules::EventTimes> times = EventTimesOf(row))
                limits.events.emplace(row.ActivityType, *times);
        }
    }
    if (const std::optional<std::vector<CardRow>> rows = TableOf<CardRow>(kCardsPath)) {
        for (const CardRow& row : *rows) {
            if (row.CanExchange != 0) limits.cards.insert(row.Id);
        }
    }
    if (const std::optional<std::vector<LevelRewardRow>> rows = TableOf<LevelRewardRow>(kLevelRewardsPath)) {
        // Starting from 0 means that a table with no positive multiplier leaves the limit as it
        // was. The product is made in 64 bits.
        int most = 0;
        for (const LevelRewardRow& row : *rows) most = std::max(most, row.Multiply);
        if (most > 0) limits.keysPerLevel = Rules::kDoubledRewards * int64_t(most);
    }
    if (const std::optional<std::vector<TreasureChestRow>> rows = TableOf<TreasureChestRow>(kTreasureChestsPath)) {
        int most = 0;
        for (const TreasureChestRow& row : *rows) most = std::max(most, row.Type);
        if (most > 0) limits.mostTreasureTier = most;
    }
    if (const std::optional<std::vector<LadderRewardRow>> rows = TableOf<LadderRewardRow>(kLadderRewardsPath)) {
        std::vector<LadderRewardRow> tiers;
        std::ranges::copy_if(*rows, std::back_inserter(tiers),
                             [](const LadderRewardRow& row) { return row.Type <= kLastLadderTierType; });
        // The totals are a plain list whose positions are the tiers' order, so the rows are sorted
        // by Idx and not left in table order.
        std::ranges::sort(tiers, {}, &LadderRewardRow::Idx);
        // A table that was read replaces the earlier totals whole, even if it has no tier rows.
        limits.ladderTotals.clear();
        for (const LadderRewardRow& row : tiers) limits.ladderTotals.push_back(row.Score);
    }
    // Has to come after the activities are read, as the season's length is taken from the pass's
    // entry among the events.
    if (const auto pass = limits.events.find(Rules::kBattlePassEvent); pass != limits.events.end())
        limits.passSeasonSeconds = pass->second.length;
    if (const std::optional<std::vector<SettingRow>> rows = TableOf<SettingRow>(kSettingsPath)) {
        for (const SettingRow& row : *rows) {
            int64_t* count = row.Id == WireNames::kCardsGivenADaySetting     ? &limits.cardsPerDay
                             : row.Id == WireNames::kCardRequestsADaySetting ? &limits.cardRequestsPerDay
                                                                             : nullptr;
            // Rows of other settings are passed over without a warning.
            if (!count) continue;
            // Zero is a valid count; a negative number or other text is logged and the earlier
            // limit stays.
            if (const std::optional<int64_t> read = Strings::ParseInt64(row.Value); read && *read >= 0)
                *count = *read;
            else
                Log::Warning("The content's setting {0} is no count: {1}", row.Id, row.Value);
        }
    }
}

// Works on its own copy, so the caller's limits do not change; what the content does not give
// reaches the rules as it was passed in.
void UseContentLimits(Rules::Limits limits) {
    LoadContentLimits(limits);
    Rules::SetLimits(limits);
}

// A table that is not there goes through as no rows, without a warning, while one that throws is
// logged and gives default steps.
Rules::TournamentSteps LoadTournamentSteps() {
    try {
        const AssetResult table = Assets::TryLoad(kTournamentRewardsPath);
        const auto* bytes = table.asset.As<Blob>().get();
        std::vector<TournamentRewardRow> rows =
            bytes ? RowsOf<TournamentRewardRow>(bytes->Bytes()) : std::vector<TournamentRewardRow>();
        Assets::Release(kTournamentRewardsPath);
        return TournamentStepsOf(std::move(rows));
    } catch (const std::exception& error) {
        Log::Warning("The content has no team tournament steps: {0}", error.what());
        return {};
    }
}
