// A won level's team points at home: they jump into the team battle's and the team tournament's buttons, which show
// the team's place and the tournament's bar as they stand once the points have landed.
#include "game/CloudWorld.h"
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"

#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/text/TextLabelEx.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class TeamEventGains : public CloudWorld {
protected:
    // In a team at home with the team battle and the tournament open; what would keep their buttons below the
    // column's five is closed.
    void SetUp() override {
        driver.SaveAtSecondRoom(60);
        LaunchOnline();
        ASSERT_NO_FATAL_FAILURE(FoundTeam());
        driver.WaitForHome();
        Script::Run(driver, "event close LevelCup; event close LevelCup2; event close OneOnOne; "
                            "event close CumulativeWins; event close BalloonRace; event open TeamBattle; "
                            "event open TeamTournament; wait 2");
        TeamWorld::RunEventAsOpened(ActivityType::TeamBattle);
        TeamWorld::RunEventAsOpened(ActivityType::TeamTournament);
    }

    static Ref<MainSceneUI> Screen() { return MainScene::Instance()->mainSceneUI; }

    Ref<ActivityNode> NodeOf(ActivityType type) {
        const Ref<ActivityButton> button = Screen()->ActivityBtn(type);
        driver.WaitUntil("the button's node", [&] { return button && button->activityNode; });
        return button->activityNode;
    }

    static std::string ProgressOf(int score) {
        int current = 0, total = 1;
        ActivityMgr::GetTeamTournamentEntryProgress(score, current, total);
        return std::to_string(std::min(current, total)) + "/" + std::to_string(total);
    }
};

}

// The team scored before and was placed in a battle group; the group is read again as the points fly.
TEST_F(TeamEventGains, TheBattlesPointsLandAndItsButtonShowsTheTeamsPlace) {
    const Ref<ActivityNode> node = NodeOf(ActivityType::TeamBattle);
    TeamWorld::TellLevelsWon(driver, 7);
    PlayerData::GetTeamData().BattleScore = 40;
    std::optional<std::optional<std::string>> placed;
    FirebaseDbMgr::GetTeamBattleId(Unowned([&placed](const std::optional<std::string>& id) { placed = id; }));
    driver.WaitUntil("the group", [&] { return placed.has_value(); });
    ASSERT_TRUE(placed->has_value());
    EXPECT_FALSE(FirebaseDbMgr::GetMyTeamBattleRankData()) << "not read yet";
    ActivityMgr::TeamBattleAddNum = 2;
    EXPECT_NEAR(Screen()->_TryPlayActivityRewards(nullptr, "TeamBattleBtn"), 1.1f, 1e-5);
    EXPECT_EQ(ActivityMgr::TeamBattleAddNum, 0);
    driver.Wait(1.3f);
    EXPECT_EQ(node->jumpObjContent->ChildCount(), 2);
    const TeamBattleRankData* rank = FirebaseDbMgr::GetMyTeamBattleRankData();
    ASSERT_TRUE(rank);
    EXPECT_TRUE(node->rankBg->ActiveSelf());
    EXPECT_EQ(node->rankText->TextStr(), std::to_string(rank->rankIndex + 1));
}

// The bar leaves out the points still to land, and shows them once they have; a button that cannot play them shows
// the whole score at once.
TEST_F(TeamEventGains, TheTournamentsBarCountsThePointsOnceTheyHaveLanded) {
    TeamWorld::TellLevelsWon(driver, 1);
    PlayerData::GetTeamData().TournamentScore = 5;
    ActivityMgr::TeamTournamentAddNum = 3;
    Screen()->OnUpdateActiveBtn_WithoutCheck(ActivityType::TeamTournament);
    const Ref<ActivityNode> node = NodeOf(ActivityType::TeamTournament);
    EXPECT_EQ(node->progressText->TextStr(), ProgressOf(2));
    EXPECT_NEAR(Screen()->_TryPlayActivityRewards(nullptr, "TeamTournamentBtn"), 1.2f, 1e-5);
    EXPECT_EQ(ActivityMgr::TeamTournamentAddNum, 0);
    EXPECT_EQ(node->progressText->TextStr(), ProgressOf(2)) << "the points are in the air";
    driver.Wait(1.3f);
    EXPECT_EQ(node->jumpObjContent->ChildCount(), 3);
    EXPECT_EQ(node->progressText->TextStr(), ProgressOf(5));

    TeamWorld::TellLevelsWon(driver, 2);
    PlayerData::GetTeamData().TournamentScore = 9;
    ActivityMgr::TeamTournamentAddNum = 4;
    Screen()->ActivityBtn(ActivityType::TeamTournament)->node->SetActive(false);
    EXPECT_EQ(Screen()->_TryPlayActivityRewards(nullptr, "TeamTournamentBtn"), 0);
    EXPECT_EQ(ActivityMgr::TeamTournamentAddNum, 0);
    EXPECT_EQ(node->progressText->TextStr(), ProgressOf(9));
}
