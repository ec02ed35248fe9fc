// A new player in a world that starts with others: the starter players and teams, and the jobs that rank them, on the
// game's own databases.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "game/events/ladder/LadderRankCell.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/social/RankAlert.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamJoinInfo.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "services/jobs/Population.h"

#include <gmock/gmock.h>

#include <set>

using namespace TeamWorld;

namespace {

// The fixture keeps the starter tables, read straight from Population, beside a game that plays in
// the world made from them, so a test can compare what the game shows with what the tables say.
// Members are built before the constructor's body runs, so the starter world is chosen once the
// driver exists and before a test launches the game.
class StarterWorld : public testing::Test {
protected:
    StarterWorld() : population(*Population::Load()) { UseStarterWorld(); }

    bool IsStarter(const std::string& id) {
        return std::ranges::any_of(population.players, [&](const StarterPlayerVo& player) { return player.Id == id; });
    }

    Population population;
    Driver driver;
};

}

TEST_F(StarterWorld, ItsTablesHoldTeamsOfEveryLanguageThatPlayersCanJoin) {
    EXPECT_EQ(population.teams.size(), 50u);
    EXPECT_EQ(population.players.size(), 248u);
    // The team battle and the tournament take a team of ten or more without its group.
    EXPECT_EQ(std::ranges::count_if(population.teams,
                                    [&](const StarterTeamVo& team) {
                                        // The projection compares each player's Team with this
                                        // team's Id, so the inner count is the team's size and the
                                        // outer one counts the teams of at least ten.
                                        return std::ranges::count(population.players, team.Id,
                                                                  &StarterPlayerVo::Team) >= 10;
                                    }),
              2);
    std::set<std::string> ids;
    for (const StarterPlayerVo& player : population.players) {
        EXPECT_TRUE(ids.insert(player.Id).second) << player.Id;
        // Team 0 stands for a player without a team, so there is no row to look up.
        if (player.Team != 0) EXPECT_NE(population.TeamOf(player.Team), nullptr) << player.Id;
    }
    for (const StarterTeamVo& team : population.teams) {
        // The backend joins a team's name to other fields with underscores, as in "1_Larks_3", so
        // a name of letters and digits alone cannot shift the fields after it. The cast is needed
        // because isalnum is undefined for a negative char.
        EXPECT_TRUE(std::ranges::all_of(team.Name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            << team.Name;
        EXPECT_EQ(std::ranges::count_if(population.players,
                                        [&](const StarterPlayerVo& p) { return p.Team == team.Id && p.Role == 1; }),
                  1)
            << team.Name << " has one leader";
    }
}

TEST_F(StarterWorld, AtLevel21JoinListsRecommendedStarterTeamsAndASearchFindsThem) {
    LaunchAt(driver, 21, -1);
    WaitForStarterWorld(driver);
    OpenTab(driver);
    driver.Tap("unlockInfo/Join");
    const Ref<TeamAlert> tab = driver.WaitForWindow("TeamAlert").As<TeamAlert>();
    // The window can be found before its join page is shown, and the recommendations are filled in
    // later still, so each has its own wait.
    driver.WaitUntil("the join page", [&] { return tab->ShownPage() == TeamAlert::Page::Join; });
    const Ref<TeamJoinInfo> join = tab->joinInfo;
    driver.WaitUntil("the recommendations", [&] { return !join->teamRecommendationDatas.empty(); });
    EXPECT_GE(join->teamRecommendationDatas.size(), 20u);
    for (const TeamRecommendationData& team : join->teamRecommendationDatas) {
        EXPECT_LE(team.requireLv, 21) << team.name;
        EXPECT_TRUE(std::ranges::any_of(population.teams, [&](const StarterTeamVo& t) { return t.Name == team.name; }))
            << team.name;
    }

    // The optional tells "no answer yet" from "an answer without teams". It is filled before the
    // pointer is tested, so a null answer ends the wait with an empty list and it is the
    // comparison below that fails.
    std::optional<std::vector<std::string>> found;
    FirebaseDbMgr::SearchTeams("Sakura", Unowned([&found](const std::vector<TeamRankData_DB>* teams) {
                                   found.emplace();
                                   if (teams)
                                       for (const TeamRankData_DB& team : *teams) found->push_back(team.name);
                               }));
    driver.WaitUntil("the search", [&] { return found.has_value(); });
    EXPECT_THAT(*found, testing::ElementsAre("SakuraKai"));
}

TEST_F(StarterWorld, TheRankTabShowsThreeBoardsOfOthersWithThePlayerAsNowAndOpensAStartersProfile) {
    LaunchAt(driver, 60, 0);
    WaitForStarterWorld(driver);
    JoinLadderWeek(driver, 4, 50);

    OpenRankTab(driver);
    const Ref<RankAlert> rank = driver.WaitForWindow("RankAlert").As<RankAlert>();
    // A single row could be the player's alone; a second one shows that others are on the board.
    driver.WaitUntil("the ladder", [&] { return rank->curLadderRankDatas.size() > 1; });
    const auto own = std::ranges::find_if(rank->curLadderRankDatas,
                                          [](const LadderRankData& row) { return TeamText::IsOwnId(row.id); });
    ASSERT_NE(own, rank->curLadderRankDatas.end());
    // The tier 4 and score 50 are those given to JoinLadderWeek above, so the row must carry the
    // player's present standing.
    EXPECT_EQ(std::tie(own->tierId, own->score), std::tuple(4, 50));
    EXPECT_TRUE(rank->myLadderRankItem->node->ActiveSelf()) << "the own row is pinned";
    EXPECT_GT(std::ranges::count_if(rank->curLadderRankDatas, [&](const auto& row) { return IsStarter(row.id); }), 10);

    driver.Tap("playerBtn");
    driver.WaitUntil("the players", [&] { return rank->curUserRankDatas.size() > 100; });
    const auto me =
        std::ranges::find_if(rank->curUserRankDatas, [](const UserRankData& row) { return TeamText::IsOwnId(row.id); });
    ASSERT_NE(me, rank->curUserRankDatas.end());
    EXPECT_EQ(me->lv, PlayerData::MaxUnlockLevelId());

    driver.Tap("teamBtn");
    driver.WaitUntil("the teams", [&] { return rank->curTeamRankDatas.size() > 20; });

    // The cells read below belong to the players' list, so that board is opened again, with a
    // pause for its rows to be laid out.
    driver.Tap("playerBtn");
    driver.Wait(0.5f);
    // The first row must be a starter's, or the profile opened from it could be the player's own.
    ASSERT_TRUE(IsStarter(rank->curUserRankDatas.front().id));
    const Ref<PlayerRankCell> first = rank->playerList->GetItemAt(0).As<PlayerRankCell>();
    ASSERT_TRUE(first);
    // If the data held style 0, a cell whose style was never set might match it by chance, so a
    // positive style is required before the comparison.
    ASSERT_GT(rank->curUserRankDatas.front().nameStyleId, 0);
    EXPECT_EQ(first->userName->nameStyleId, rank->curUserRankDatas.front().nameStyleId)
        << "a row shows its player's name in their style";
    driver.Tap(first->clickBtn->node);
    driver.Wait(0.3f); // the row's panel opens
    driver.Tap(first->profileBtn->node);
    const Ref<PlayerProfileAlert> profile = driver.WaitForWindow("PlayerProfileAlert").As<PlayerProfileAlert>();
    // The window is up while the profile is still loading. Its fields are compared with the tapped
    // row's data once loading has ended.
    driver.WaitUntil("the profile", [&] { return !profile->isLoadingProfile; });
    EXPECT_TRUE(profile->content->ActiveSelf());
    EXPECT_EQ(profile->curPlayerId, rank->curUserRankDatas.front().id);
    EXPECT_EQ(profile->teamId, rank->curUserRankDatas.front().teamId);
    EXPECT_EQ(profile->teamNameTxt->TextStr(), rank->curUserRankDatas.front().teamName);
}
