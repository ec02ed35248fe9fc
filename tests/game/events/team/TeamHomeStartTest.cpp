// The home screen's look at the player's team as it opens: the team battle's button shows the team's place without a
// window opened first, and the team tab counts the mates' requests for lives that the player can still answer.
#include "game/CloudWorld.h"
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"

#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/SceneMgr.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class TeamHomeStart : public CloudWorld {
protected:
    void ComeHomeAgain() {
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
        driver.WaitForHome();
    }
};

}

TEST_F(TeamHomeStart, TheBattlesButtonShowsTheTeamsPlaceAsHomeOpens) {
    driver.SaveAtSecondRoom(60);
    LaunchOnline();
    ASSERT_NO_FATAL_FAILURE(FoundTeam());
    driver.WaitForHome();
    // What would keep the battle's button below the column's five is closed.
    Script::Run(driver, "event close LevelCup; event close LevelCup2; event close OneOnOne; "
                        "event close CumulativeWins; event close BalloonRace; event open TeamBattle; wait 2");
    TeamWorld::RunEventAsOpened(ActivityType::TeamBattle);
    TeamWorld::TellLevelsWon(driver, 7);
    PlayerData::GetTeamData().BattleScore = 40;
    std::optional<std::optional<std::string>> placed;
    FirebaseDbMgr::GetTeamBattleId(Unowned([&placed](const std::optional<std::string>& id) { placed = id; }));
    driver.WaitUntil("the group", [&] { return placed.has_value(); });
    ASSERT_TRUE(placed->has_value());
    ASSERT_FALSE(FirebaseDbMgr::GetMyTeamBattleRankData()) << "not read yet";

    ComeHomeAgain();
    const Ref<ActivityButton> button = MainScene::Instance()->mainSceneUI->ActivityBtn(ActivityType::TeamBattle);
    driver.WaitUntil("the team's place",
                     [&] { return button->activityNode && button->activityNode->rankBg->ActiveSelf(); });
    const TeamBattleRankData* rank = FirebaseDbMgr::GetMyTeamBattleRankData();
    ASSERT_TRUE(rank);
    EXPECT_EQ(button->activityNode->rankText->TextStr(), std::to_string(rank->rankIndex + 1));
}

// A mate's open request counts, and so does one answered in another team; the player's own, a full one and one
// answered in this team do not.
TEST_F(TeamHomeStart, TheTeamTabCountsTheRequestsForLivesThePlayerCanStillAnswer) {
    using namespace TeamWorld;
    LaunchAt(driver, 60, 0);
    JoinOwls(driver); // Bo's request, the first: two lives of five
    PutLifeRequest(driver, 11, "cy", 5);
    PutLifeRequest(driver, 11, "dee", 1);
    PutLifeRequest(driver, 11, "eli", 1);
    PutLifeRequest(driver, 11, PlayerData::GetAccountId_DB(), 1);
    PlayerData::SetCurHelpLivesList("11:3_12:4");
    ComeHomeAgain();
    const Ref<MainSceneBottomBtn> tab = MainScene::Instance()->mainSceneBottomUI->btnList()[3];
    driver.WaitUntil("the count", [&] { return tab->redPoint->ActiveSelf(); });
    EXPECT_EQ(tab->redText->TextStr(), "2");
}
