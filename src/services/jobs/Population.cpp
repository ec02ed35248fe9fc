#include "services/jobs/Population.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/TableFile.h"

FIELDS(StarterTeamVo, FIELD(Id), FIELD(Name), FIELD(Badge), FIELD(Desc), FIELD(TeamType), FIELD(RequireLv),
       FIELD(RequireKey), FIELD(Region), FIELD(Activity), FIELD(LastActivity));
FIELDS(StarterPlayerVo, FIELD(Id), FIELD(Name), FIELD(Head), FIELD(Border), FIELD(NameStyle), FIELD(Badge),
       FIELD(Level), FIELD(Keys), FIELD(Region), FIELD(Team), FIELD(Role), FIELD(Helps), FIELD(Activity),
       FIELD(LadderTier), FIELD(LadderItems));

FIELDS(TournamentRewardRow, FIELD(ID), FIELD(Type), FIELD(Count), FIELD(Rank), FIELD(Reward));

namespace {

constexpr std::string_view kTournamentRewardsPath = "Assets/Res/Configs/Module/TeamTournamentReward";
// The step paid again past the second title, and that title's step.
constexpr int kLastStep = 9;
constexpr int kSecondTitle = 8;

template <class Row>
std::vector<Row> RowsOf(std::span<const uint8_t> bytes) {
    TableFile::Reader reader(bytes);
    std::vector<Row> rows(size_t(std::max(reader.ReadInt(), 0)));
    for (Row& row : rows) reader.ReadRow(Row::StaticClass(), &row);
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
    const auto* teamRows = teams.asset.As<Blob>().get();
    const auto* playerRows = players.asset.As<Blob>().get();
    std::optional<Population> population;
    try {
        if (teamRows && playerRows) population = Read(teamRows->Bytes(), playerRows->Bytes());
    } catch (const std::exception& error) {
        Log::Warning("The starter population does not read: {0}", error.what());
    }
    if (!teamRows || !playerRows)
        Log::Warning("The content has no starter population: {0}", teams.error + players.error);
    Assets::Release(kTeamsPath);
    Assets::Release(kPlayersPath);
    return population;
}

const StarterTeamVo* Population::TeamOf(int id) const {
    const auto found = std::ranges::find(teams, id, &StarterTeamVo::Id);
    return found == teams.end() ? nullptr : &*found;
}

Rules::TournamentSteps TournamentStepsOf(std::vector<TournamentRewardRow> rows) {
    Rules::TournamentSteps steps;
    std::erase_if(rows, [](const TournamentRewardRow& row) { return row.Type != 0; });
    std::ranges::stable_sort(rows, {}, &TournamentRewardRow::Rank);
    for (const TournamentRewardRow& row : rows) {
        const Rules::TournamentSteps::Step step{
            row.Count, Strings::ParseInt64(row.Reward.substr(0, row.Reward.find('|'))).value_or(0)};
        if (row.Rank == kLastStep) {
            steps.last = step;
            continue;
        }
        if (row.Rank == kSecondTitle) steps.titleItems = row.Count;
        steps.steps.push_back(step);
    }
    return steps;
}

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
