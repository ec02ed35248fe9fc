// The races and the climb played through the real game: a claimed round and the climb's share of the pot that a kill
// cannot pay twice or take back, a replay that breaks and still hands the window back to the player, the winner's
// balloon flying out of sight, and the race button's tap guard.
#include "engine/animation/Skeleton.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "engine/render/Masks.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceMainAlert.h"
#include "game/events/balloon_race/BalloonRacePanel.h"
#include "game/events/balloon_race/BalloonRaceRoadNode.h"
#include "game/events/balloon_race/RaceBanner.h"
#include "game/events/cumulative_wins/CumulativeWinsMainAlert.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/events/dream_adventure/DreamAdventureWindows.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "tests/game/events/races/WonRace.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

ActivityData& Race() { return PlayerData::GetActivityData(); }

// What of a node the masks above it let show on screen; an empty rectangle when nothing.
Rect ShownOnScreen(const Driver& driver, Ref<Node> node) {
    Rect shown = driver.ScreenRectOf(node);
    for (Ref<Node> above = node->Parent(); above; above = above->Parent()) {
        const Ref<RectMask> mask = above->GetComponent<RectMask>();
        if (!mask || !mask->Enabled()) continue;
        const Rect window = driver.ScreenRectOf(above);
        const Vec2 low = glm::max(shown.Min(), window.Min()), high = glm::min(shown.Max(), window.Max());
        shown = Rect::FromCorners(low, glm::max(low, high));
    }
    return shown;
}

}

TEST(BalloonRaceClaim, AKillRightAfterTheClaimNeitherPaysTwiceNorLosesTheBox) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins.txt";
    const int ended = InAnotherProcess([&] {
        alarm(180);
        Driver driver({.seed = 5, .dataFolder = folder});
        Script::Run(driver, WonRace::QuietHome(WonRace::kBalloonRace));
        if (!WonRace::Win(WonRace::kBalloonRace)) Fail("the race should start");
        ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true);
        driver.WaitForWindow("BalloonRaceMainAlert");
        driver.Wait(6);
        if (!ActivityMgr::HasBRReward()) Fail("the race should wait for its claim");
        const int before = PlayerData::GoldCoin();
        driver.Tap("BalloonRaceMainAlert/m_claimBtn");
        if (PlayerData::GoldCoin() <= before) Fail("the tap should have paid the box");
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int paid = 0;
    std::ifstream(coinsFile) >> paid;

    Driver driver({.seed = 5, .dataFolder = folder});
    driver.Launch();
    EXPECT_EQ(PlayerData::GoldCoin(), paid) << "the coins of the box are in the save";
    EXPECT_EQ(Race().BRRound, 2) << "and so is the round they paid for";
    EXPECT_FALSE(ActivityMgr::HasBRReward());
    RewardConfigSet again;
    EXPECT_EQ(ActivityMgr::ClaimBRReward(again), -1);
    EXPECT_EQ(PlayerData::GoldCoin(), paid);
}

TEST(BalloonRaceReplay, AReplayThatBreaksStillFreesTheWindow) {
    Driver driver({.seed = 5});
    Script::Run(driver, WonRace::QuietHome(WonRace::kBalloonRace));
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    ActivityMgr::NotifyBalloonRaceSuccess(); // the replay is due: one balloon to show
    const std::vector<int> shownBefore = ActivityMgr::GetLastShownBRPositions();
    ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true);
    const Ref<BalloonRaceMainAlert> window = driver.WaitForWindow("BalloonRaceMainAlert").As<BalloonRaceMainAlert>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->m_mask->ActiveSelf()) << "the replay holds the input";
    // A road lost under the replay: its balloon cannot move.
    DestroyNow(window->m_playerRoad->m_balloonSpine->node);
    driver.Wait(3);
    Faults::Take();
    EXPECT_THAT(Files::Read(Os::DataFolder() + "/services/crashes.jsonl").value_or(""),
                testing::HasSubstr(R"({"error":"BalloonRaceMainAlert.DoPlayProgressAnimation 崩溃行数:1)"))
        << "the broken replay is reported as an error, with the road it broke on";
    EXPECT_FALSE(window->m_mask->ActiveSelf()) << "the window is the player's again";
    EXPECT_EQ(ActivityMgr::GetLastShownBRPositions(), shownBefore) << "the next opening replays it again";
    driver.PressBack();
    driver.WaitForWindowToClose("BalloonRaceMainAlert");
}

namespace {

// Home at level 40 with the climb open and nothing else asking.
constexpr const char* kHomeWithTheClimb =
    "open home:40; event close Spin; event close StoreReview; event close RemoveAds; event open DreamAdventure; wait 2";

// The climb's window playing its last jump, as the seventh win opens it.
void PlayTheLastJump() {
    UIMgr::Instance()->ShowAlert<DreamAdventureAlert>(
        DreamAdventureAlert::kKey,
        Unowned([](Ref<DreamAdventureAlert> window) { window->SetOpenType(DreamAdventureOpenType::WinStepAnim); }),
        {.openAnimation = 0, .showBlackBgType = 1});
}

}

// The last jump of a climb pays the share of the pot as it opens the reward; a kill right after neither takes the
// coins back nor lets the home button pay them again.
TEST(ClimbPrize, AKillAfterTheTopNeitherPaysTwiceNorLosesTheShare) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins.txt";
    const int ended = InAnotherProcess([&] {
        alarm(180);
        Driver driver({.seed = 5, .dataFolder = folder});
        Script::Run(driver, kHomeWithTheClimb);
        if (!DreamAdventure::StartClimb()) Fail("the climb should start");
        Race().DreamAdventureWinStreakCount = DreamAdventure::kSteps; // the seventh win, as the level end leaves it
        Race().SaveData();
        const int before = PlayerData::GoldCoin();
        PlayTheLastJump();
        driver.WaitForWindow("DreamAdventureRewardsAlert", 15);
        if (PlayerData::GoldCoin() <= before) Fail("the top should have paid its share");
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int paid = 0;
    std::ifstream(coinsFile) >> paid;

    Driver driver({.seed = 5, .dataFolder = folder});
    driver.Launch();
    EXPECT_EQ(PlayerData::GoldCoin(), paid) << "the share is in the save";
    EXPECT_THAT(Race().DreamAdventureState, testing::AnyOf(DreamAdventure::kPrizeTaken, DreamAdventure::kWinShown))
        << "and so is the climb it paid for";
    EXPECT_EQ(DreamAdventure::ReceivePrize(true), 0);
    EXPECT_EQ(PlayerData::GoldCoin(), paid);
}

// The reward at the top pops its parts in from nothing; a tap on its button plays the coins and closes it, and pays
// nothing more than the jump did.
TEST(ClimbPrize, TheRewardAtTheTopIsCollectedByATapAndGoesAway) {
    Driver driver({.seed = 5});
    Script::Run(driver, kHomeWithTheClimb);
    ASSERT_TRUE(DreamAdventure::StartClimb());
    Race().DreamAdventureWinStreakCount = DreamAdventure::kSteps;
    Race().SaveData();
    PlayTheLastJump();
    driver.WaitForWindow("DreamAdventureRewardsAlert", 15);
    driver.Wait(5);
    const int paid = PlayerData::GoldCoin();
    driver.Tap("DreamAdventureRewardsAlert/aniObjs");
    driver.WaitForWindowToClose("DreamAdventureRewardsAlert", 8);
    EXPECT_EQ(PlayerData::GoldCoin(), paid);
}

// A top whose prize the account's other device took, its note come with that device's copy: the reward window, from
// the last jump or from the home button, counts up the nothing paid here, not a share the player never gets, and its
// collect plays no coins.
class ClimbPrizeTakenElsewhere : public testing::TestWithParam<bool> {};

TEST_P(ClimbPrizeTakenElsewhere, TheRewardWindowShowsNoCoins) {
    const bool fromHome = GetParam();
    Driver driver({.seed = 5});
    Script::Run(driver, kHomeWithTheClimb);
    ASSERT_TRUE(DreamAdventure::StartClimb());
    Race().DreamAdventureWinStreakCount = DreamAdventure::kSteps;
    if (fromHome) Race().DreamAdventureState = DreamAdventure::kTopReached;
    Race().SaveData();
    PlayerData::NoteRunPaid(ActivityType::DreamAdventure, Format("2_{0}", ActivityMgr::DreamAdventureRewardCoins()));
    const int coins = PlayerData::GoldCoin();
    if (fromHome)
        MainScene::Instance()->mainSceneUI->OnDreamAdventureBtnClick();
    else
        PlayTheLastJump();
    driver.WaitForWindow("DreamAdventureRewardsAlert", 15);
    driver.Wait(5);
    const Ref<DreamAdventureRewardsAlert> prize =
        UIMgr::Instance()->GetAlert<DreamAdventureRewardsAlert>(DreamAdventureAlert::kRewardsKey);
    ASSERT_TRUE(prize);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(prize->rewardsCoinCountTex->TextStr(), "0");
    const int cells = prize->coinP->ChildCount();
    driver.Tap("DreamAdventureRewardsAlert/aniObjs");
    driver.Wait(1.2f);
    EXPECT_EQ(prize->coinP->ChildCount(), cells) << "no pile of coins plays for nothing paid";
}

INSTANTIATE_TEST_SUITE_P(, ClimbPrizeTakenElsewhere, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "FromTheHomeButton" : "FromTheLastJump";
});

// A robot's balloon that wins the round rises over the finish and out of its road, and is gone: it neither hangs over
// the countdown and the tips above the roads nor hides them.
TEST(BalloonRaceReplay, TheWinnersBalloonFliesOutOfItsRoadAndOutOfSight) {
    Driver driver({.seed = 5});
    Script::Run(driver, WonRace::QuietHome(WonRace::kBalloonRace));
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    for (size_t seat = 1; seat < Race().BRRobotIds.size(); ++seat) Race().BRRobotIds[seat] = 999; // they stand still
    Race().BRProgress[2] = ActivityMgr::GetBalloonRaceMaxProgress(Race().BRRound);
    ActivityMgr::UpdateBRRank();
    Race().SaveData();
    ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true);
    const Ref<BalloonRaceMainAlert> window = driver.WaitForWindow("BalloonRaceMainAlert").As<BalloonRaceMainAlert>();
    ASSERT_TRUE(window);
    driver.Wait(6);
    ASSERT_FALSE(window->m_mask->ActiveSelf()) << "the replay is over";
    const Ref<BalloonRaceRoadNode> winner = window->m_robotRoadList.at(1);
    ASSERT_EQ(winner->Rank(), 0);
    const Ref<Node> balloon = winner->m_balloonSpine->node;
    EXPECT_GT(balloon->AnchoredPosition().y, winner->node->Size().y) << "above its road";
    EXPECT_EQ(ShownOnScreen(driver, balloon).width * ShownOnScreen(driver, balloon).height, 0)
        << "and nowhere to be seen";
    const Ref<Node> balloonOnTheWay = window->m_playerRoad->m_balloonSpine->node;
    EXPECT_GT(ShownOnScreen(driver, balloonOnTheWay).width, 0) << "the player's own still shows on its road";
}

// The second of two taps in one frame is not taken: one start window, and one click counted.
TEST(RaceButtons, TwoTapsInOneFrameOpenOneWindowAndCountOneClick) {
    Driver driver({.seed = 5});
    Script::Run(driver, WonRace::QuietHome(WonRace::kBalloonRace));
    if (driver.Window("BalloonRaceStartAlert")) { // the pop-up queue's own showing
        driver.PressBack();
        driver.WaitForWindowToClose("BalloonRaceStartAlert");
    }
    DebugMgr::DebugRuvEvent = true; // the switchboard made this a development build, which sends only when asked
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    Files::Remove(sent);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    screen->OnBalloonRaceBtnClick();
    screen->OnBalloonRaceBtnClick();
    driver.WaitForWindow("BalloonRaceStartAlert");
    driver.Wait(1);
    const std::string log = Files::Read(sent).value_or("");
    size_t clicks = 0;
    for (const std::string& line : Strings::Words(log, "\n"))
        clicks += line.find("Level_CONCOMP") != std::string::npos && line.find(R"("K1":"Click")") != std::string::npos;
    EXPECT_EQ(clicks, 1u);
    EXPECT_EQ(std::ranges::count_if(
                  UIMgr::Instance()->AlertList(),
                  [](const Ref<BaseAlert>& window) { return window->uiKey.ends_with("BalloonRaceStartAlert"); }),
              1);
}

// The strip of the pre-level window: no medal before the first balloon, and racers level with each other share one.
TEST(BalloonRaceStrip, RacersLevelWithEachOtherShareAMedalAndNoneHasOneBeforeTheFirstBalloon) {
    const struct {
        std::vector<int> progress;
        std::vector<int> medals;
    } cases[] = {
        {{0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1}},
        {{1, 2, 2, 1, 0}, {2, 0, 0, 2, -1}},
        {{3, 1, 2, 0, 1}, {0, 2, 1, -1, 2}},
    };
    for (const auto& [progress, medals] : cases) {
        std::vector<int> seen;
        for (size_t seat = 0; seat < progress.size(); ++seat) seen.push_back(RaceMedalOf(progress, seat));
        EXPECT_EQ(seen, medals);
    }

    Driver driver({.seed = 5});
    Script::Run(driver, WonRace::QuietHome(WonRace::kBalloonRace));
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    const Ref<Node> panel = Instantiate(Template::Load("Assets/Res/Prefabs_remote/UI/BalloonRace/BalloonRaceInfo"));
    const Ref<BalloonRaceRankNode> strip = panel->GetComponentInChildren<BalloonRaceRankNode>(true);
    ASSERT_TRUE(strip);
    Race().BRProgress = {0, 2, 0, 0, 0};
    strip->Refresh(false);
    EXPECT_FALSE(strip->m_selfNode->m_rankImg->node->ActiveSelf()) << "no medal at 0/3";
    int shown = 0;
    for (const Ref<BalloonRacePlayerNode>& racer : strip->m_robotNodes) shown += racer->m_rankImg->node->ActiveSelf();
    EXPECT_EQ(shown, 1) << "the one robot with a balloon has its medal";
}

// The tip above the roads says the round's box waits for its claim; once claimed, the next round's goal stands in its
// place, as the words the screen draws, and the claim's words do not come back over it at the next refresh.
TEST(BalloonRaceTips, TheClaimedRoundsTipGivesWayToTheNextRoundsGoal) {
    Driver driver({.seed = 5});
    Script::Run(driver, WonRace::QuietHome(WonRace::kBalloonRace));
    ASSERT_TRUE(WonRace::Win(WonRace::kBalloonRace));
    ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true);
    const Ref<BalloonRaceMainAlert> window = driver.WaitForWindow("BalloonRaceMainAlert").As<BalloonRaceMainAlert>();
    ASSERT_TRUE(window);
    driver.Wait(6);
    ASSERT_TRUE(ActivityMgr::HasBRReward());
    const Ref<TextLabelEx> tips = window->m_tipsText;
    EXPECT_EQ(tips->TextStr(), LanguageMgr::GetText("2004308"));
    // Claimed and drawn again with the window open, as when the box cannot be shown.
    RewardConfigSet claimed;
    ASSERT_GE(ActivityMgr::ClaimBRReward(claimed), 0);
    ASSERT_FALSE(ActivityMgr::HasBRReward());
    window->RefreshUI(false);
    for (bool refreshed : {false, true}) {
        if (refreshed) tips->RefreshText();
        EXPECT_NE(tips->TextStr(), LanguageMgr::GetText("2004308")) << refreshed;
        EXPECT_EQ(tips->HiddenText(), "") << "no text of the code's lies under an id";
    }
}

// The puppy race's window on the short phone keeps the advert banner away while it shows, as the balloon race's does,
// and gives it back on closing; on the tall phone the banner stays. Each race's first tip of the round names the first
// place's box at the road of the racer in first place, here a robot two wins ahead, once its cells have loaded, and
// says whose box it is.
struct RaceWindow {
    const WonRace::Race* race;
    const char* window;
    void (*enter)();
    Ref<RewardBoxContentTip> (*tipOf)(Ref<BaseAlert> window);
    Vec3 (*leaderTip)(Ref<BaseAlert> window);
};

class RaceWindows : public testing::TestWithParam<RaceWindow> {};

TEST_P(RaceWindows, AShortScreenKeepsTheBannerAwayAndTheRoundsFirstTipStandsAtTheLeader) {
    const RaceWindow c = GetParam();
    Driver driver({.seed = 5, .size = {1080, 1920}, .banner = true, .bannerAtAnyLevel = true});
    Script::Run(driver, WonRace::QuietHome(*c.race));
    ASSERT_TRUE(c.race->tryStart(false, true));
    std::vector<int>& robots = Race().*c.race->robots;
    for (size_t seat = 1; seat < robots.size(); ++seat) robots[seat] = 999;
    (c.race == &WonRace::kBalloonRace ? Race().BRProgress : Race().CWProgress)[2] = 2;
    ActivityMgr::UpdateBRRank();
    ActivityMgr::UpdateCWRank();
    Race().SaveData();
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    for (const Vec2Int size : {Vec2Int{1080, 1920}, Vec2Int{1080, 2400}}) {
        driver.Resize(size);
        c.enter();
        const Ref<BaseAlert> window = driver.WaitForWindow(c.window).As<BaseAlert>();
        ASSERT_TRUE(window) << size.y;
        driver.Wait(0.5);
        EXPECT_EQ(ADMgr::Instance()->isBannerHidden(), size.y <= 1920) << size.y;
        if (size.y <= 1920) {
            const Ref<RewardBoxContentTip> tip = c.tipOf(window);
            ASSERT_TRUE(tip && tip->isOnShow) << "the round's first tip shows";
            // A tip pointing from the side hangs lower than its arrow, which stays at the leader.
            const float lift = tip->rightArrow->ActiveSelf() ? tip->rightArrow->AnchoredPosition().y : 0;
            EXPECT_LT(glm::distance(tip->node->TransformPoint(Vec3(0, lift, 0)), c.leaderTip(window)), 0.01f);
            // It names the box it lists, in its bubble.
            ASSERT_TRUE(tip->descTxt && tip->descTxt->node->ActiveInHierarchy());
            EXPECT_FALSE(tip->descTxt->TextStr().empty());
            const Rect words = tip->descTxt->node->WorldRect(), bubble = tip->content->WorldRect();
            EXPECT_TRUE(bubble.Contains(words.Min()) && bubble.Contains(words.Max()));
            EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty());
        }
        driver.Wait(4);
        window->OnCloseBtn();
        driver.Wait(1);
        EXPECT_FALSE(ADMgr::Instance()->isBannerHidden()) << size.y << ": the banner back at home";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Races, RaceWindows,
    testing::Values(RaceWindow{&WonRace::kBalloonRace, "BalloonRaceMainAlert",
                               [] { ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true); },
                               [](Ref<BaseAlert> w) { return w.As<BalloonRaceMainAlert>()->m_rewardTips; },
                               [](Ref<BaseAlert> w) {
                                   return w.As<BalloonRaceMainAlert>()->m_robotRoadList.at(1)->GetRewardTipPosition();
                               }},
                    RaceWindow{&WonRace::kCumulativeWins, "CumulativeWinsMainAlert",
                               [] { ActivityMgr::EnterCumulativeWinsActivity({}, {}, false, true); },
                               [](Ref<BaseAlert> w) { return w.As<CumulativeWinsMainAlert>()->m_rewardTips; },
                               [](Ref<BaseAlert> w) {
                                   return w.As<CumulativeWinsMainAlert>()->m_robotRoadList.at(1)->GetTipPosition();
                               }}),
    [](const testing::TestParamInfo<RaceWindow>& info) { return std::string(info.param.race->name); });

namespace {

ActivityType TypeOf(const WonRace::Race& race) {
    return std::string_view(race.name) == "BalloonRace" ? ActivityType::BalloonRace : ActivityType::CumulativeWins;
}

std::string RaceName(const testing::TestParamInfo<WonRace::Race>& info) { return info.param.name; }

// The race's window opened from home on a won round, its replay played out and its box there to claim.
void OpenItsWindowOnTheWonRound(Driver& driver, const WonRace::Race& race) {
    TypeOf(race) == ActivityType::BalloonRace ? ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true)
                                              : ActivityMgr::EnterCumulativeWinsActivity({}, {}, false, true);
    driver.WaitForWindow(std::string(race.name) + "MainAlert");
    driver.Wait(6);
    ASSERT_TRUE(race.hasReward());
}

// Each race alike: a quiet home and a round won, the box not yet claimed.
class WonRaceRound : public testing::TestWithParam<WonRace::Race> {
protected:
    void SetUp() override {
        Script::Run(driver, WonRace::QuietHome(race));
        ASSERT_TRUE(WonRace::Win(race));
    }

    const WonRace::Race& race = GetParam();
    const ActivityType type = TypeOf(race);
    Driver driver{{.seed = 5}};
};

}

// The box of a race whose time is up is its last: once it has been opened the race's start window does not come, and
// the home pop-ups go on. Each race alike.
class RaceLastBox : public WonRaceRound {};

TEST_P(RaceLastBox, OpensNoStartWindowOnceTheRaceHasEnded) {
    Race().SetActivityEndTime(type, TimeU::Now() - 1000);
    Race().SaveData();
    static int asked = 0;
    asked = 0;
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", [] { ++asked; });
    ASSERT_NO_FATAL_FAILURE(OpenItsWindowOnTheWonRound(driver, race));
    driver.Tap("m_claimBtn");
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen");
    driver.Wait(1.4f);
    driver.Tap("getRewardBtn");
    driver.Wait(1);
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardGiftBoxAndOpen", 8);
    driver.Wait(3);
    EXPECT_FALSE(driver.Window(std::string(race.name) + "StartAlert")) << "the start window of an ended race";
    EXPECT_GE(asked, 1) << "the home pop-ups go on";
}

INSTANTIATE_TEST_SUITE_P(, RaceLastBox, testing::Values(WonRace::kBalloonRace, WonRace::kCumulativeWins), RaceName);

// A won round whose box the account's other device has claimed, its note come with that device's copy: the claim here
// takes the round on for nothing more, and the race window goes with it rather than stand on the claimed round with a
// claim button that does nothing. Each race alike.
class RaceBoxTakenElsewhere : public WonRaceRound {};

TEST_P(RaceBoxTakenElsewhere, ItsClaimTakesTheWindowAwayAndPaysNothing) {
    PlayerData::NoteRunPaid(type, "2_100", 1, Race().GetActivityInfo(type).EndTime);
    ASSERT_NO_FATAL_FAILURE(OpenItsWindowOnTheWonRound(driver, race));
    const std::string window = std::string(race.name) + "MainAlert";
    const int coins = PlayerData::GoldCoin();
    driver.Tap("m_claimBtn");
    driver.WaitForWindowToClose(window, 3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "the box was paid on the other device";
    EXPECT_EQ(Race().*race.round, 2) << "the race went on to its next round";
}

INSTANTIATE_TEST_SUITE_P(, RaceBoxTakenElsewhere, testing::Values(WonRace::kBalloonRace, WonRace::kCumulativeWins),
                         RaceName);
