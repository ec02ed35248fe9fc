// The team tournament's grants in its window: the boxes its replay opens and the places claimed after the end are
// each granted once with the record that says so, whatever is tapped twice and whenever the game is killed; and the
// first scene's furnishing never holds the replay up.
#include "game/CloudWorld.h"
#include "lab/teams/TeamWorld.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Binary.h"
#include "engine/os/Os.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventStartAlerts.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/tournament/TeamTournamentScenes.h"
#include "game/events/team/tournament/TeamTournamentWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/resources/ResMgr.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"

#include <gtest/gtest.h>

namespace {

class TeamTournamentClaims : public CloudWorld {
protected:
    void SetUp() override {
        driver.SaveAtSecondRoom(60);
        LaunchOnline();
        ASSERT_NO_FATAL_FAILURE(FoundTeam());
        driver.WaitForHome();
        ResMgr::Instance()->DownloadActivityRemoteRes(ActivityType::TeamTournament, {}, -1);
        driver.WaitUntil("the content", [] { return GameMgr::IsActivityDownloaded(ActivityType::TeamTournament); });
        PlayerData::GetActivityData().OpenActivity(ActivityType::TeamTournament, TimeU::Now() + TimeU::kMsPerHour);
        TeamWorld::RunEventAsOpened(ActivityType::TeamTournament);
        // Levels enough for every count below.
        TeamWorld::TellLevelsWon(driver, 7);
        ActivityMgr::InitTeamTournamentRewards();
        // The team of one is placed in this group, and so takes part.
        std::optional<std::optional<std::string>> placed;
        FirebaseDbMgr::GetTeamTournamentId(Unowned([&placed](const std::optional<std::string>& id) { placed = id; }));
        driver.WaitUntil("the group", [&] { return placed.has_value(); });
        ASSERT_TRUE(placed->has_value());
        Own().TournamentState = 1;
    }

    static PlayerTeamData& Own() { return PlayerData::GetTeamData(); }
    static ActivityInfo Info() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::TeamTournament); }
    static int Hammers() { return PlayerData::GetItemData().GetItemInfo(11).itemCount; }

    void Count(int count, int shown) {
        Own().TournamentScore = count;
        Own().LastShowTeamTournamentScore = Own().LastRankShowTeamTournamentScore = shown;
        Own().SaveData();
    }

    // The player's team first of its group and the player first of the team, two hours past the tournament's end.
    void EndFirstOfAll() {
        PutMate();
        ASSERT_NO_FATAL_FAILURE(PutRivalTeam(true));
        Count(40, 40);
        driver.MoveClock(2 * 3600);
    }

    Ref<TeamTournamentAlert> OpenToTheResult() {
        const Ref<TeamTournamentAlert> window = OpenAndLoad();
        driver.WaitUntil("the result", [&] { return window->HasPendingReward(); });
        return window;
    }

    Ref<TeamTournamentAlert> OpenAndLoad() {
        TeamTournamentAlert::Open(1, 1);
        const Ref<TeamTournamentAlert> window = driver.WaitForWindow("TeamTournamentAlert").As<TeamTournamentAlert>();
        driver.WaitUntil("the boards", [&] {
            return window && !window->IsReplaying() && Own().LastShowTeamTournamentScore == Own().TournamentScore;
        });
        return window;
    }

    static void Kill() {
        Prefs::Commit();
        PlayerServer::Init();
    }
};

}

// Stage 1's first two boxes (2 and 4 spoons) pay 50 coins and a hammer. A kill after the first box keeps it and
// its shown count together; the next visit replays only the second.
TEST_F(TeamTournamentClaims, EachBoxTheReplayOpensIsPaidOnceAcrossAKill) {
    Count(5, 0);
    const int coins = PlayerData::GoldCoin(), hammers = Hammers();
    TeamTournamentAlert::Open(1, 1);
    driver.WaitForWindow("TeamTournamentAlert");
    driver.WaitUntil("the first box", [&] { return PlayerData::GoldCoin() > coins; });
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
    EXPECT_EQ(Own().LastShowTeamTournamentScore, 2) << "the box and its shown count in one save";
    UIMgr::Instance()->CloseAlert(TeamTournamentAlert::kKey);
    driver.Wait(1);

    OpenAndLoad();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
    EXPECT_EQ(Hammers(), hammers + 1);
    Kill();
    EXPECT_EQ(std::tie(Own().LastShowTeamTournamentScore, Own().LastRankShowTeamTournamentScore), std::tuple(5, 5));
    EXPECT_EQ(Hammers(), hammers + 1);
}

// First of its group and first of the team: 1500 coins and 500 more, granted with the close of the tournament.
TEST_F(TeamTournamentClaims, TheClaimGrantsBothPlacesOnceAndClosesTheTournament) {
    ASSERT_NO_FATAL_FAILURE(EndFirstOfAll());
    const Ref<TeamTournamentAlert> window = OpenToTheResult();
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    window->OnClaimBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
    EXPECT_FALSE(window->HasPendingReward());
    EXPECT_EQ(Info().State, 0);
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
    EXPECT_EQ(Info().State, 0);
}

// The places that the account's other device claimed come with its copy's notes: the claim here closes the
// tournament and pays nothing more.
TEST_F(TeamTournamentClaims, PlacesTheOtherDeviceClaimedOnlyCloseTheTournamentHere) {
    ASSERT_NO_FATAL_FAILURE(EndFirstOfAll());
    const Ref<TeamTournamentAlert> window = OpenToTheResult();
    PlayerData::NoteRunPaid(ActivityType::TeamTournament, "2_2000");
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(Info().State, 0);
}

// pays neither place and closes the tournament.
TEST_F(TeamTournamentClaims, ATeamOfOneAloneInItsGroupIsPaidNoPlace) {
    Count(40, 40);
    driver.MoveClock(2 * 3600);
    const Ref<TeamTournamentAlert> window = OpenAndLoad();
    driver.WaitUntil("the result", [&] { return driver.TextOf("TeamTournamentAlert/_finishedRankTxt") == "-"; });
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2005230"))) << "the team is told why no place pays";
    EXPECT_FALSE(window->HasPendingReward());
    EXPECT_EQ(ActivityMgr::TeamTournamentTeamRank, 0);
    EXPECT_EQ(ActivityMgr::TeamTournamentPlayerRank, 0);
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    EXPECT_LT(PlayerData::GoldCoin() - coins, 200) << "no place paid (the reached steps may pay a few coins)";
    EXPECT_EQ(Info().State, 0);
}

// The first place's chest cannot be shown: the places are the player's already and the claim is spent, so the window
// closes rather than stand there with nothing to press, and the member's place still shows in its own window.
TEST_F(TeamTournamentClaims, AChestThatCannotBeShownStillEndsTheClaim) {
    ASSERT_NO_FATAL_FAILURE(EndFirstOfAll());
    // Not a template, in the variant this device loads.
    Assets::Provide(PathU::GetResPath("Assets/Res/Effects/Spine/UI/MainScene/RewardBox11"), std::make_shared<Blob>());
    const Ref<TeamTournamentAlert> window = OpenToTheResult();
    const int coins = PlayerData::GoldCoin();
    window->OnClaimBtnClick();
    driver.WaitForWindowToClose("TeamTournamentAlert", 3);
    Faults::Take();
    driver.WaitForWindow("FlyRewardCollectActivity", 3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
    EXPECT_EQ(Info().State, 0);
    Kill();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500 + 500);
}

// The bubbles of the bar's boxes, its spoon and the rank rewards wait hidden in the window: a tap on the spoon shows
// its bubble, and the next press elsewhere closes it.
TEST_F(TeamTournamentClaims, TheSpoonsBubbleShowsUntilTheNextPress) {
    Count(5, 5);
    OpenAndLoad();
    driver.Tap("Collect");
    driver.Wait(0.5f);
    EXPECT_NE(driver.Describe().find("Win levels to collect spoons."), std::string::npos) << driver.Describe();
    driver.Tap("_teamBtn");
    driver.Wait(0.5f);
    EXPECT_EQ(driver.Describe().find("Win levels to collect spoons."), std::string::npos);
}

// A set that never arrives ends the climb rather than hold the replay (and the window's clicks) for ever.
TEST_F(TeamTournamentClaims, AFurnishingSetThatFailsToLoadEndsTheUpgrade) {
    const Ref<Node> holder = Node::Create("Scene");
    for (const char* child : {"Root", "Bg", "Tables", "Deco", "Next", "NextAni"}) Node::Create(child, holder);
    const Ref<TeamTournamentFirstScene> scene = holder->AddComponent<TeamTournamentFirstScene>();
    scene->_root = holder->Find("Root");
    scene->_bgRoot = holder->Find("Bg");
    scene->_tableRoot = holder->Find("Tables");
    scene->_decorationObj = holder->Find("Deco");
    scene->_nextDecorationObj = holder->Find("Next");
    scene->_nextDecorationAniObj = holder->Find("NextAni");
    // Set 4 is the last: the climb past it finds no set to load, and completes instead of waiting for one.
    scene->_curDecorationIdx = 4;
    bool done = false;
    scene->PlayUpgradeAnimationsTo(4, Unowned([&done] { done = true; }));
    driver.WaitUntil("the climb", [&] { return done; }, 5);
    EXPECT_EQ(scene->_curDecorationIdx, 4);
}

// The player's record keeps team seconds and the members' rows ms since 1970: compared alike, the member who reached
// the count first leads the tie.
TEST_F(TeamTournamentClaims, OnTheMemberBoardTheEarlierOfTwoEqualCountsLeads) {
    TeamData& team = *FirebaseDbMgr::myTeamData();
    const int64_t earlier = TimeU::Now() - 60 * 1000;
    team.members["mate"] = "0_1_1_40_0_0_Mate";
    team.memberDatas["mate"] = std::to_string(ChatMessage::GetTime(earlier)) + "_0_0_0_0_0_0_12_0_0";
    Own().ActivityTime = ChatMessage::GetTime(TimeU::Now());
    Count(12, 12);
    Os::Hooks().isReachable = [] { return false; }; // the boards come from the team record at hand
    const Ref<TeamTournamentAlert> window = OpenAndLoad();
    int rank = -1, score = 0;
    ASSERT_TRUE(window->TryGetMyMemberRank(rank, score));
    EXPECT_EQ(rank, 1) << "the mate scored first";
    EXPECT_EQ(score, 12);
}

// Past the first title the replay stops for the title window; once it is closed the doors open to the second
// kitchen and the replay goes on there to the current count.
TEST_F(TeamTournamentClaims, TheFirstTitleOpensItsWindowAndTheReplayGoesOnInTheSecondKitchen) {
    Count(12, 8);
    TeamTournamentAlert::Open(1, 1);
    const Ref<TeamTournamentAlert> window = driver.WaitForWindow("TeamTournamentAlert").As<TeamTournamentAlert>();
    const Ref<TeamTournamentUpgradeAlert> title =
        driver.WaitForWindow("TeamTournamentUpgradeAlert", 30).As<TeamTournamentUpgradeAlert>();
    ASSERT_TRUE(title);
    EXPECT_TRUE(window->IsReplaying()) << "the tournament's window takes no tap meanwhile";
    EXPECT_EQ(Own().LastShowTeamTournamentScore, 10) << "the stage's end is shown";
    driver.Wait(3);
    title->OnClose();
    title->OnClose();
    driver.WaitUntil("the second kitchen", [&] { return !window->IsReplaying(); }, 30);
    EXPECT_EQ(std::tie(Own().LastShowTeamTournamentScore, Own().LastRankShowTeamTournamentScore), std::tuple(12, 12));
    int rank = -1, score = 0;
    ASSERT_TRUE(window->TryGetMyMemberRank(rank, score));
    EXPECT_EQ(score, 12);
}

// Two mates ahead at the last visit; the replay's spoons lift the player's row past both, to the top of the board.
TEST_F(TeamTournamentClaims, TheOwnRowSlidesPastTheMembersItOvertakes) {
    TeamData& team = *FirebaseDbMgr::myTeamData();
    const int64_t earlier = TimeU::Now() - 60 * 1000;
    for (const auto& [id, count] : {std::pair("mate1", 5), std::pair("mate2", 3)}) {
        team.members[id] = std::string("0_1_1_40_0_0_") + id;
        team.memberDatas[id] =
            std::to_string(ChatMessage::GetTime(earlier)) + "_0_0_0_0_0_0_" + std::to_string(count) + "_0_0";
    }
    Count(8, 0);
    Os::Hooks().isReachable = [] { return false; };
    TeamTournamentAlert::Open(1, 1);
    const Ref<TeamTournamentAlert> window = driver.WaitForWindow("TeamTournamentAlert").As<TeamTournamentAlert>();
    int rank = -1, score = 0;
    ASSERT_TRUE(window->TryGetMyMemberRank(rank, score));
    EXPECT_EQ(rank, 2) << "the row starts where the last visit left it";
    driver.WaitUntil(
        "the replay", [&] { return !window->IsReplaying() && Own().LastShowTeamTournamentScore == 8; }, 40);
    ASSERT_TRUE(window->TryGetMyMemberRank(rank, score));
    EXPECT_EQ(std::tie(rank, score), std::tuple(0, 8));
    EXPECT_EQ(Own().LastRankShowTeamTournamentScore, 8);
}

// The title's window of the queue takes over the mask that the window before it left, and does not come within its
// ten seconds: the mask goes with it, though another window, which has no mask, stands meanwhile and keeps the home
// screen's own sweep of a mask without a window away. The ended tournament's window opens the same way.
TEST_F(TeamTournamentClaims, ATitleWindowThatDoesNotComeLetsGoTheMaskItTookOver) {
    Count(12, 8);
    const Ref<MainScene> scene = MainScene::Instance();
    const Ref<UIMgr> windows = UIMgr::Instance();
    driver.WaitUntil("the visit's walk", [] { return GameMgr::PopAlertOver; });
    windows->ShowAlert(TeamTournamentStartAlert::kKey, {.openAnimation = 1, .showBlackBgType = kOwnMask});
    driver.WaitForWindow("TeamTournamentStartAlert");
    windows->CloseAlert_KeepBlack(TeamTournamentStartAlert::kKey);
    driver.Wait(1);
    const Ref<Node> kept = windows->PeekCurrentBlackBg();
    ASSERT_TRUE(kept) << "the mask is left for the next window";
    windows->ShowAlert(TeamTournamentStartAlert::kKey, {.openAnimation = 1, .showBlackBgType = kNoMask});
    driver.WaitForWindow("TeamTournamentStartAlert");
    scene->InitPopupQueue();
    scene->BuildPopupQueue();
    const PopupEntryPtr title = scene->EntryOf(int(PopupEntryType::TeamTournamentUpgrade));
    ASSERT_TRUE(title && title->show);
    scene->hasPopSkipBlack = true;
    // A scene on its way drops the window's request, which never answers.
    GameMgr::isSceneLoading = true;
    EXPECT_TRUE(title->show());
    GameMgr::isSceneLoading = false;
    driver.Wait(MainScene::kAlertTimeout - 0.5f);
    EXPECT_TRUE(kept) << "the title may still come";
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("TeamTournamentAlert"));
    EXPECT_FALSE(kept) << "the mask stands without its window";
}
