// The claims of the team treasure and the team battle after their end, in their windows: each reward is granted once,
// with the record that says so, whatever is tapped twice and whenever the game is killed.
#include "game/CloudWorld.h"
#include "lab/teams/TeamWorld.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Binary.h"
#include "engine/core/Format.h"
#include "engine/storage/Prefs.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamMemberBoard.h"
#include "game/events/team/battle/TeamBattleWindows.h"
#include "game/events/team/treasure/TeamTreasureWindows.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/TestServer.h"

#include <gtest/gtest.h>

namespace {

constexpr int kAllChests = (1 << 1) | (1 << 2) | (1 << 3);

class TeamEventClaims : public CloudWorld {
protected:
    void SetUp() override {
        driver.SaveAtSecondRoom(60);
        LaunchOnline();
        ASSERT_NO_FATAL_FAILURE(FoundTeam());
        driver.WaitForHome();
    }

    static PlayerTeamData& Own() { return PlayerData::GetTeamData(); }
    static ActivityInfo Info(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

    // A treasure week the player scored in, now over; the team holds a mate unless `alone`.
    void EndedTreasure(int points, int mask, bool alone = false) {
        if (!alone) PutMate();
        PlayerData::GetActivityData().OpenActivity(ActivityType::TeamTreasure, TimeU::Now() + TimeU::kMsPerHour);
        Own().TreasureTierType = 0;
        TeamWorld::TellLevelsWon(driver, (points + 5) / 6);
        Own().TreasureScore = points;
        Own().TreasureRewardMask = mask;
        Own().SaveData();
        ActivityMgr::ResetTeamTreasure();
        driver.MoveClock(2 * 3600);
    }

    template <class Window>
    Ref<Window> OpenAndLoad(std::string_view name, void (*open)(int, int)) {
        open(0, 1);
        const Ref<Window> window = driver.WaitForWindow(name).As<Window>();
        driver.WaitUntil("the boards", [&] { return window && window->isUpdated && window->_hasData; });
        return window;
    }

    // A battle the player scored 40 in, placed in its group and now over; the group holds a rival team and the team
    // a mate, unless `alone`.
    void EndedBattle(bool alone = false) {
        if (!alone) PutMate();
        PlayerData::GetActivityData().OpenActivity(ActivityType::TeamBattle, TimeU::Now() + TimeU::kMsPerHour);
        TeamWorld::RunEventAsOpened(ActivityType::TeamBattle);
        std::optional<std::optional<std::string>> placed;
        TeamWorld::TellLevelsWon(driver, 7);
        Own().BattleScore = 40;
        FirebaseDbMgr::GetTeamBattleId(Unowned([&placed](const std::optional<std::string>& id) { placed = id; }));
        driver.WaitUntil("the group", [&] { return placed.has_value(); });
        ASSERT_TRUE(placed->has_value());
        if (!alone) ASSERT_NO_FATAL_FAILURE(PutRivalTeam(false));
        driver.MoveClock(2 * 3600);
    }

    static void Kill() {
        Prefs::Commit();
        PlayerServer::Init();
    }
};

}

// Every chest taken during the week: the claim shows the rank reward, and grants it, once.
TEST_F(TeamEventClaims, TheTreasuresRankRewardIsGrantedOnceWhenNoChestIsLeft) {
    EndedTreasure(300, kAllChests);
    const Ref<TeamTreasureAlert> window = OpenAndLoad<TeamTreasureAlert>("TeamTreasureAlert", &TeamTreasureAlert::Open);
    ASSERT_TRUE(window->HasPendingRankReward());
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    window->OnClaimBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "the first place's 300 coins, once";
    EXPECT_EQ(Info(ActivityType::TeamTreasure).State, 0) << "the week closed with the grant";
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_TRUE(PlayerData::GetTeamData().TreasureRewardMask & TeamTreasureRules::kRankRewardBit);
}

// A chest still to open: the close check grants the rank reward and opens the chests; asked again, it grants nothing.
TEST_F(TeamEventClaims, TheTreasuresCloseCheckGrantsTheRankRewardOnceAndEachChestOnce) {
    EndedTreasure(300, 1 << 1); // the first chest taken during the week
    const Ref<TeamTreasureAlert> window = OpenAndLoad<TeamTreasureAlert>("TeamTreasureAlert", &TeamTreasureAlert::Open);
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(window->CheckFinish());
    EXPECT_TRUE(window->CheckFinish());
    driver.Wait(4);
    // The rank reward (300) and the two chests left of tier 0 (200 and 400 coins).
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300 + 200 + 400);
    EXPECT_EQ(Own().TreasureRewardMask & kAllChests, kAllChests);
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300 + 200 + 400);
}

// Killed while the chests open one by one after the close check: the next visit neither pays the rank reward again
// nor a chest already opened, nor loses one still shut.
TEST_F(TeamEventClaims, AKillDuringTheTreasuresClosingClaimsLeavesEachRewardPaidOnce) {
    EndedTreasure(300, 1 << 1);
    const Ref<TeamTreasureAlert> first = OpenAndLoad<TeamTreasureAlert>("TeamTreasureAlert", &TeamTreasureAlert::Open);
    const int coins = PlayerData::GoldCoin();
    ASSERT_TRUE(first->CheckFinish());
    // The game dies here: the window and its opening chests go with it.
    DestroyNow(first->node);
    UIMgr::Instance()->CloseAlert(TeamTreasureAlert::kKey);
    Kill();
    EXPECT_LT(PlayerData::GoldCoin(), coins + 300 + 200 + 400) << "a chest was still shut";
    EXPECT_GE(PlayerData::GoldCoin(), coins + 300) << "the rank reward was saved with its grant";
    EXPECT_TRUE(Own().TreasureRewardMask & TeamTreasureRules::kRankRewardBit);
    driver.Wait(1);

    const Ref<TeamTreasureAlert> again = OpenAndLoad<TeamTreasureAlert>("TeamTreasureAlert", &TeamTreasureAlert::Open);
    EXPECT_FALSE(again->HasPendingRankReward());
    again->CheckFinish();
    driver.Wait(4);
    again->OnClaimBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300 + 200 + 400);
    EXPECT_EQ(Own().TreasureRewardMask & kAllChests, kAllChests);
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300 + 200 + 400);
}

// The team's place and the member's place are granted with the battle's close, and nothing stays for a second tap.
TEST_F(TeamEventClaims, TheBattlesClaimGrantsBothPlacesOnce) {
    ASSERT_NO_FATAL_FAILURE(EndedBattle());
    const Ref<TeamBattleAlert> window = OpenAndLoad<TeamBattleAlert>("TeamBattleAlert", &TeamBattleAlert::Open);
    ASSERT_TRUE(window->HasPendingReward());
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    window->OnClaimBtnClick();
    // First of the group (1500 coins) and first of the team (500).
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
    EXPECT_FALSE(window->HasPendingReward());
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 0);
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
}

// The places that the account's other device claimed come with its copy's notes: the claim here closes the battle and
// pays nothing more.
TEST_F(TeamEventClaims, TheBattlesPlacesTheOtherDeviceClaimedOnlyCloseTheBattleHere) {
    ASSERT_NO_FATAL_FAILURE(EndedBattle());
    const Ref<TeamBattleAlert> window = OpenAndLoad<TeamBattleAlert>("TeamBattleAlert", &TeamBattleAlert::Open);
    ASSERT_TRUE(window->HasPendingReward());
    PlayerData::NoteRunPaid(ActivityType::TeamBattle, "2_2000");
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 0);
}

// A team of one alone in its group: its places are drawn against nobody, so the battle's end shows "-" for the team,
// says why, pays neither place, and its claim only closes the battle. A treasure week of a team of one pays no rank
// reward, and its chests still pay.
TEST_F(TeamEventClaims, ATeamOfOneAloneInItsGroupIsPaidNoPlace) {
    ASSERT_NO_FATAL_FAILURE(EndedBattle(true));
    const Ref<TeamBattleAlert> battle = OpenAndLoad<TeamBattleAlert>("TeamBattleAlert", &TeamBattleAlert::Open);
    EXPECT_FALSE(battle->HasPendingReward());
    EXPECT_EQ(driver.TextOf("TeamBattleAlert/_finishedRankTxt"), "-");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2005230"))) << "the team is told why no place pays";
    int coins = PlayerData::GoldCoin();
    battle->OnClaimBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 0) << "the claim closes the battle";
    driver.WaitForWindowToClose("TeamBattleAlert", 3);

    EndedTreasure(300, kAllChests, true);
    const Ref<TeamTreasureAlert> treasure =
        OpenAndLoad<TeamTreasureAlert>("TeamTreasureAlert", &TeamTreasureAlert::Open);
    EXPECT_FALSE(treasure->HasPendingRankReward());
    EXPECT_EQ(ActivityMgr::TeamTreasureUnClaimRankRewards, 0);
    coins = PlayerData::GoldCoin();
    treasure->OnClaimBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "no first place of a team of one";
}

// The team reward's coin or the reward window does not load: the rewards are the player's already, so the window
// closes instead of offering a claim that would pay them again.
class TeamBattleRewardNotShown : public TeamEventClaims, public testing::WithParamInterface<std::string> {};

TEST_P(TeamBattleRewardNotShown, IsPaidOnceAndTheWindowCloses) {
    ASSERT_NO_FATAL_FAILURE(EndedBattle());
    Assets::Provide(GetParam(), std::make_shared<Blob>()); // not a template: it cannot be shown
    const Ref<TeamBattleAlert> window = OpenAndLoad<TeamBattleAlert>("TeamBattleAlert", &TeamBattleAlert::Open);
    ASSERT_TRUE(window->HasPendingReward());
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    driver.WaitForWindowToClose("TeamBattleAlert", 3);
    Faults::Take();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
    EXPECT_FALSE(driver.Window("FlyRewardCollectActivity"));
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 0);
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
}

INSTANTIATE_TEST_SUITE_P(TeamEventClaims, TeamBattleRewardNotShown,
                         testing::Values("Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab",
                                         Format("Assets/Res/{0}", FlyRewardCollectActivity::kKey)));

// The player's record keeps team seconds and the members' rows game time: compared alike, the one who scored first
// leads a tie.
TEST_F(TeamEventClaims, OnTheMemberBoardTheEarlierOfTwoEqualScoresLeads) {
    PlayerData::GetActivityData().OpenActivity(ActivityType::TeamTreasure, TimeU::Now() + TimeU::kMsPerDay);
    TeamWorld::TellLevelsWon(driver, 5);
    TeamData team = *FirebaseDbMgr::myTeamData();
    const int64_t earlier = TimeU::Now() - TimeU::kMsPerHour;
    team.members["mate"] = "0_1_1_40_0_0_Mate";
    team.memberDatas["mate"] = std::to_string(ChatMessage::GetTime(earlier)) + "_0_0_25_0_0_0_0_0_0";
    Own().TreasureScore = 25;
    Own().ActivityTime = ChatMessage::GetTime(TimeU::Now());
    TeamMemberBoard::Rows board;
    TeamMemberBoard::Build(ActivityType::TeamTreasure, team, board);
    ASSERT_EQ(board.rows.size(), 2u);
    EXPECT_EQ(board.rows.front()._memberData.id, "mate");
}

// A board rebuilt from a newer record places its separator anew: before the first member of the new rows with no
// points, not where the old rows had it.
TEST_F(TeamEventClaims, ARebuiltMemberBoardPutsItsNoPointsSeparatorWhereTheNewRowsNeedIt) {
    PlayerData::GetActivityData().OpenActivity(ActivityType::TeamTreasure, TimeU::Now() + TimeU::kMsPerDay);
    TeamWorld::TellLevelsWon(driver, 5);
    TeamData team = *FirebaseDbMgr::myTeamData();
    const std::string now = std::to_string(ChatMessage::GetTime(TimeU::Now()));
    team.members["mate"] = "0_1_1_40_0_0_Mate";
    team.memberDatas["mate"] = now + "_0_0_0_0_0_0_0_0_0";
    Own().TreasureScore = 25;
    Own().ActivityTime = ChatMessage::GetTime(TimeU::Now());
    TeamMemberBoard::Rows board;
    TeamMemberBoard::Build(ActivityType::TeamTreasure, team, board);
    ASSERT_EQ(board.flag1, 1) << "the mate has no points yet";
    team.memberDatas["mate"] = now + "_0_0_40_0_0_0_0_0_0";
    TeamMemberBoard::Build(ActivityType::TeamTreasure, team, board);
    ASSERT_EQ(board.rows.front()._memberData.id, "mate");
    EXPECT_EQ(board.flag1, -1) << "every member has points now";
}

namespace {

// The team events on a larkbloom-server of their own.
class TeamEventClaimsOnServer : protected TestServer::ForTheGame, public TeamEventClaims {};

}

// A group the server drew ranks a team in it first though no other team was placed there, and a team of one ranks its
// one member first: the battle's end shows place 1, with no word of a place not won, and its claim pays both first
// places once, however often it is pressed, saved with the closed battle.
TEST_F(TeamEventClaimsOnServer, ATeamOfOneAloneInTheGroupTheServerDrewIsPaidBothFirstPlacesOnce) {
    ASSERT_NO_FATAL_FAILURE(EndedBattle(true));
    const Ref<TeamBattleAlert> window = OpenAndLoad<TeamBattleAlert>("TeamBattleAlert", &TeamBattleAlert::Open);
    ASSERT_EQ(FirebaseDbMgr::myTeamBattleRankDatas().size(), 1u) << "no other team in the group";
    ASSERT_TRUE(window->HasPendingReward());
    EXPECT_EQ(driver.TextOf("TeamBattleAlert/_finishedRankTxt"), "#1");
    driver.Wait(1);
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("2005230")));
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    window->OnClaimBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500) << "first of the group and first of the team, once";
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 0);
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
}
