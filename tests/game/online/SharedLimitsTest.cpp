// What a player may do how often, as the game lets them and the server holds them to, comes from the one content:
// edit a table and both follow it.
#include "lab/Driver.h"

#include "../events/card/CardAlbumAtHome.h"
#include "engine/assets/Assets.h"
#include "engine/core/DateTime.h"
#include "engine/storage/TableFile.h"
#include "game/config/CardTables.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardTables.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "lab/teams/TeamWorld.h"
#include "services/jobs/Population.h"
#include "services/rules/WireNames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::string_view kSettingsTable = "Assets/Res/Configs/Module/Parameter";

// The content's named settings with one changed, as if the table were edited and baked again: what the game's tables
// and the rules read from then on.
void EditSetting(std::string_view name, std::string_view value) {
    const AssetResult baked = Assets::TryLoad(kSettingsTable);
    const Blob* blob = baked.asset.As<Blob>().get();
    ASSERT_TRUE(blob) << baked.error;
    TableFile::Reader reader(blob->Bytes());
    std::vector<SettingRow> rows(size_t(reader.ReadInt()));
    for (SettingRow& row : rows) reader.ReadRow(SettingRow::StaticClass(), &row);
    Assets::Release(kSettingsTable);
    BytesU::Buffer bytes;
    BytesU::WriteInt32(int(rows.size()), bytes);
    bool edited = false;
    for (SettingRow& row : rows) {
        if (row.Id == name) {
            row.Value = value;
            edited = true;
        }
        TableFile::WriteCell(TableFile::ColumnType::Text, row.Id, bytes);
        TableFile::WriteCell(TableFile::ColumnType::Text, row.Value, bytes);
    }
    ASSERT_TRUE(edited) << name;
    Assets::Provide(std::string(kSettingsTable), std::make_shared<Blob>(Blob{std::string(bytes.begin(), bytes.end())}));
}

}

TEST(SharedLimits, TheServerReadsALevelsKeysTheCardsADayAndThePassSeasonFromTheTablesTheGameReads) {
    Driver driver;
    driver.OpenStage();
    // Figures no content gives, so that only the content's can pass.
    Rules::Limits limits{.keysPerLevel = -1, .cardsPerDay = -1, .passSeasonSeconds = -1};
    LoadContentLimits(limits);

    // A won level's keys: its difficulty's multiplier, doubled while rewards count double.
    int most = 0;
    for (const auto& [key, row] : LevelRewardCFG::items) most = std::max(most, row.Multiply);
    EXPECT_GE(most, 1);
    EXPECT_EQ(limits.keysPerLevel, Rules::kDoubledRewards * most) << "the keys a won level gives at most";

    const int cards = ParameterCFG::Int(WireNames::kCardsGivenADaySetting);
    EXPECT_GE(cards, 1);
    EXPECT_EQ(limits.cardsPerDay, cards) << "the cards a player may give a day";
    DebugInterface::Instance().ResetSendTimes();
    EXPECT_EQ(PlayerData::GetPlayerCardData().RemainSendCardCount, cards) << "the debug action's fresh day";

    const ActivityListVo* pass = ActivityListCFG::getVo(int(ActivityType::BattlePass));
    ASSERT_TRUE(pass);
    EXPECT_EQ(limits.passSeasonSeconds, int64_t(pass->Duration) * 3'600) << "a season of the pass";
}

// The cards a player may ask their team for before the asking rests a day: the game offers as many as the edited
// table says, and the rules of the embedded databases, which read the table as the server does, take each one it
// offers and refuse the one after.
TEST(SharedLimits, TheCardRequestsBeforeADaysRestFollowTheEditedTableInTheGameAndItsRules) {
    EditSetting(WireNames::kCardRequestsADaySetting, "2");
    Driver driver(CardAlbumAtHome::Start());
    Rules::Limits server{.cardRequestsPerDay = -1};
    LoadContentLimits(server);
    EXPECT_EQ(server.cardRequestsPerDay, 2) << "the server's reading of the table";
    EXPECT_EQ(Rules::CurrentLimits().cardRequestsPerDay, 2) << "the embedded rules'";

    TeamWorld::LaunchAt(driver, 60, 0);
    std::optional<bool> made;
    FirebaseDbMgr::CreateTeam("Meadow", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
    driver.WaitUntil("the team", [&] { return made.has_value(); });
    ASSERT_TRUE(*made);
    TeamWorld::OpenAlbum(driver, {});
    CardMgr& cards = *CardMgr::Instance();
    std::vector<int> ordinary;
    for (const CardVo* card : cards.GetCards())
        if (!CardMgr::IsSpecialCard(card)) ordinary.push_back(card->Id);
    ASSERT_GE(ordinary.size(), 4u);
    const std::string request =
        "TeamData/" + std::to_string(PlayerData::GetTeamData().TeamId) + "/CardRequest/" + TeamBackend::OwnKey();
    const auto ask = [&](int card) {
        std::optional<bool> asked;
        TeamHelper::SendCardRequest(card, Unowned([&asked](bool ok, int card) {
                                        asked = ok;
                                        CardMgr::Instance()->OnRequestCardSuccess(ok, card);
                                    }));
        driver.WaitUntil("the request", [&] { return asked.has_value(); });
        return *asked;
    };

    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(cards.CanRequestCard()) << turn;
        EXPECT_TRUE(ask(ordinary[turn])) << "the rules take request " << turn + 1;
        EXPECT_EQ(TeamWorld::Read(driver, request).Member("I"), Value(ordinary[turn]));
    }
    EXPECT_FALSE(cards.CanRequestCard()) << "the game offers no third";
    EXPECT_FALSE(ask(ordinary[2])) << "nor do the rules take one";
    EXPECT_EQ(TeamWorld::Read(driver, request).Member("I"), Value(ordinary[1]));

    driver.MoveClock(86'400);
    EXPECT_TRUE(cards.CanRequestCard()) << "a day on, the allowance is back";
    EXPECT_TRUE(ask(ordinary[3]));
}

// A team event's score comes from the levels and keys the server saw won (the rules count nothing else), and a rescue
// scene's end feeds the running team treasure or battle while raising neither. The rescue scenes come at their
// stories' main levels, and the team events open at theirs: as long as every story comes before, no rescue scene
// gives a team event a score, and no honest player's is refused for one. A story moved past a team event's start
// level needs the rules to allow for its score first.
TEST(SharedLimits, NoRescueSceneComesWhereATeamEventTakesItsScore) {
    Driver driver;
    driver.OpenStage();
    int latestStory = 0;
    for (const RescueLevelVo& story : RescueLevelCFG::Rows()) latestStory = std::max(latestStory, story.Id);
    ASSERT_GT(latestStory, 0) << "the rescue stories";
    for (const ActivityType event : {ActivityType::TeamTreasure, ActivityType::TeamBattle}) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(event));
        ASSERT_TRUE(row) << int(event);
        EXPECT_LT(latestStory, row->StartLevel)
            << "a rescue scene at level " << latestStory << " would feed the team event " << int(event);
    }
}

// The rules judge a team treasure's scores and a cup's cups by the window the game runs the event in: each of those
// weekday windows of the content opens and closes at the same moments for the rules as for the game, all through a
// week (at 08:00 UTC, when the game's days turn).
TEST(SharedLimits, TheRulesWeekdayWindowsOpenAndCloseWhenTheGamesDo) {
    Driver driver;
    driver.OpenStage();
    Rules::Limits limits;
    LoadContentLimits(limits);
    for (const ActivityType kind : {ActivityType::TeamTreasure, ActivityType::LevelCup, ActivityType::LevelCup2}) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(kind));
        ASSERT_TRUE(row) << int(kind);
        const auto times = limits.events.find(int(kind));
        ASSERT_NE(times, limits.events.end()) << int(kind);
        const int from = std::stoi(row->StartTime), to = std::stoi(row->EndTime);
        for (int64_t hour = 0; hour < 7 * 24; hour += 3) {
            // From a Monday's midnight.
            const int64_t at = DateTime(2027, 3, 8, 0).Stamp() + hour * 3'600'000;
            const Rules::EventTimes& rules = times->second;
            const int64_t start = rules.firstStart + (at / 1000 - rules.firstStart) / rules.period * rules.period;
            const int64_t opens =
                TimeU::GetCertainTimesOfWeekStartTime(true, from, TimeU::kTurnHour, to, TimeU::kTurnHour, false, at);
            const int64_t closes =
                TimeU::GetCertainTimesOfWeekEndTime(true, from, TimeU::kTurnHour, to, TimeU::kTurnHour, false, at);
            EXPECT_EQ(start * 1000, opens) << int(kind) << " at hour " << hour;
            EXPECT_EQ((start + rules.length) * 1000, closes) << int(kind) << " at hour " << hour;
        }
    }
}

// The server reads the ladder's tiers, the team treasure's chests and the tournament's steps from the tables the game
// reads, each row with all of its columns: a row read short takes its neighbour's cells, and every ladder tier after
// the first stood at a total of the reward texts' bytes (tier 5 at 828 million items), so that no honest row past
// tier 4 was taken.
TEST(SharedLimits, TheServerReadsEveryLadderTierChestAndTournamentStepAsTheGameDoes) {
    Driver driver;
    driver.OpenStage();
    Rules::Limits limits{.mostTreasureTier = -1};
    LoadContentLimits(limits);
    int tiers = 0;
    for (const LadderRewardVo& row : LadderRewardCFG::Rows()) tiers += row.Type <= 99 ? 1 : 0;
    ASSERT_GE(tiers, 2) << "the ladder's tiers";
    ASSERT_EQ(int(limits.ladderTotals.size()), tiers);
    // Every count of items, to past the top tier: the tier the server's totals give is the one the game shows.
    const int64_t top = limits.LadderTotalOf(tiers) + 50;
    for (int64_t items = 0; items <= top; ++items) {
        int64_t tier = 1;
        while (tier < tiers && limits.LadderTotalOf(tier + 1) <= items) ++tier;
        ASSERT_EQ(tier, ActivityMgr::GetLadderTierByItemCount(int(items))) << items << " items";
    }
    int hardest = 0;
    for (const auto& [id, row] : TeamTreasureRewardCFG::items) hardest = std::max(hardest, row.Type);
    EXPECT_GE(hardest, 1);
    EXPECT_EQ(limits.mostTreasureTier, hardest) << "the treasure's hardest tier";
    // And every step of the team tournament, to well past its last title, turns a member's items into the points
    // the game counts.
    ActivityMgr::InitTeamTournamentRewards();
    ASSERT_TRUE(limits.tournament.IsKnown());
    for (int items = 0; items <= 3 * limits.tournament.titleItems; ++items)
        ASSERT_EQ(limits.tournament.PointsOf(items), ActivityMgr::GetTeamTournamentScore(items)) << items << " items";
}
