// What the last level earned for the game's own events, shown at home: every button the walk knows has its row, each
// row takes its gain, plays it into its button and answers its time, and a reward a cup kept is granted once.
#include "HomeVisit.h"
#include "game/KilledGame.h"
#include "lab/HomeColumns.h"
#include "lab/Script.h"
#include "tests/game/player/TwoCopies.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/os/Display.h"
#include "engine/storage/Prefs.h"
#include "game/config/CfgFiles.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceWindows.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/ui/text/TextLabelEx.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

ActivityData& Events() { return PlayerData::GetActivityData(); }

TEST(EventGainRegistry, EveryButtonOfTheLayoutPlaysItsOwnEventsGain) {
    std::vector<std::string> wrong;
    std::map<ActivityType, std::string> buttons;
    CfgFiles::LoadAll();
    ASSERT_GT(ActivityLayoutCFG::items.size(), 20u);
    for (const auto& [key, row] : ActivityLayoutCFG::items) {
        const std::string& node = row.NodeName;
        const ActivityType type = ActivityEntries::ButtonType(node);
        if (type == ActivityType::None)
            wrong.push_back(node + " is the button of no event");
        else if (const auto [other, added] = buttons.try_emplace(type, node); !added)
            wrong.push_back(node + " and " + other->second + " are both the button of " + std::string(EnumName(type)));
        // Its event's folder says one or the other: the walk after a won level plays its gain or passes it by.
        const bool showsNone = ActivityEntries::ShowsNoGain(node);
        if (!showsNone && !ActivityEntries::PresentationOf(node))
            wrong.push_back(node + " has no presentation, nor says that it shows none: register ACTIVITY_REWARDS(\"" +
                            node + "\", &Present...) from its event's folder, or ACTIVITY_NO_GAIN(\"" + node +
                            "\") when a won level earns it nothing to show");
        if (showsNone && ActivityEntries::PresentationOf(node))
            wrong.push_back(node + " has a presentation, and says that it shows none");
    }
    EXPECT_THAT(wrong, testing::IsEmpty());
}

class EventGainRows : public HomeVisit {
protected:
    // A player at home with these events open and those closed; pop-ups of the test's own before and after the gains.
    // With `roomAbove`, the events whose buttons keep their places before these in their columns are closed too: at
    // this level they open as their content comes, and the column's five places would go to them.
    void OpenAtHome(std::initializer_list<std::string_view> kinds, std::initializer_list<std::string_view> closed = {},
                    int level = 60, bool roomAbove = false) {
        popups = {{.type = PopupEntryType::CardEnd, .key = "", .order = -5},
                  {.type = PopupEntryType::CardStart, .key = "", .order = 100}};
        SaveAtSecondRoom(level);
        driver.FetchEventContent(ActivityType::WeekGift);
        Launch();
        // The week gift has shown itself today; its own pop-up would come between the test's.
        Events().SetActivityDailyPopupTimes(ActivityType::WeekGift, 1);
        Events().SetActivityTotalPopupTimes(ActivityType::WeekGift, 1);
        for (const std::string_view kind : closed) Script::Run(driver, "event close " + std::string(kind));
        std::vector<ActivityType> types;
        for (const std::string_view kind : kinds) types.push_back(ParseEnum<ActivityType>(kind).value());
        if (roomAbove) EXPECT_THAT(HomeColumns::LeaveRoomFor(types), testing::IsEmpty());
        for (const std::string_view kind : kinds) Script::Run(driver, "event open " + std::string(kind));
        ActivityMgr::popupActivityList.clear();
    }

    bool Journaled(std::string_view line) const { return std::ranges::find(journal, line) != journal.end(); }

    // The seconds from the walk's start to the queue going on past it.
    double WalkTime() {
        driver.WaitUntil("the queue at the gains", [&] { return Journaled("show CardEnd"); });
        const double start = Time::PreciseNow();
        driver.WaitUntil("the queue past the gains", [&] { return Journaled("show CardStart"); });
        return Time::PreciseNow() - start;
    }

    Ref<ActivityNode> NodeOf(ActivityType type) {
        const Ref<ActivityButton> button = screen()->ActivityBtn(type);
        driver.WaitUntil("the node of " + std::string(EnumName(type)), [&] { return button && button->activityNode; });
        return button->activityNode;
    }

    static int Jumped(const Ref<ActivityNode>& node) {
        return node->jumpObjContent ? node->jumpObjContent->ChildCount() : 0;
    }

    float Present(std::string_view nodeName) { return screen()->_TryPlayActivityRewards(nullptr, nodeName); }
};

}

// Played through a real level: the board's box jumps into its button, is let go of once it has landed, and the queue
// waits for it.
TEST_F(EventGainRows, AWinsBoxJumpsIntoTheBoardsButtonAndTheQueueWaitsForIt) {
    // The fourth board, whose content comes during the level, opens at the walk's end and draws every button anew,
    // a board's red dot a moment after its button.
    OpenAtHome({"Merge", "Merge2"}, {"Merge4"});
    Script::Run(driver, "tap startBtn; window GameStartAlert; tap playSmallButton; scene LevelScene; wait 2");
    if (driver.Window("UnlockElementAlert")) driver.Tap("UnlockElementAlert/closeBtn");
    Script::Run(driver, "win-board; tap tapToContinueButton; window LevelSucessAlert; tap continueSmallBtn_A2; "
                        "scene MainScene");
    journal.clear();
    driver.WaitForHome();
    ASSERT_EQ(ActivityMgr::levelMergeNum, 1);
    ASSERT_EQ(ActivityMgr::levelMerge2Num, 1);
    // The cups the win joined play too, and longer.
    EXPECT_GE(WalkTime(), 1.0 - 0.02)
        << "the second board's box starts a tenth after the first's and lands a second later";
    EXPECT_EQ(Jumped(NodeOf(ActivityType::Merge)), 1);
    EXPECT_EQ(Jumped(NodeOf(ActivityType::Merge2)), 1);
    EXPECT_EQ(ActivityMgr::levelMergeNum, 0);
    EXPECT_EQ(ActivityMgr::levelMerge2Num, 0);
    EXPECT_TRUE(NodeOf(ActivityType::Merge)->red->ActiveSelf()) << "the box waits on the board";
}

// Only the last box's landing lets the count go: a button that could not play shows it at the next walk.
TEST_F(EventGainRows, ABoardWhoseButtonCannotPlayKeepsItsBoxesForTheNextWalk) {
    OpenAtHome({"Merge3"});
    VisitAgain();
    WalkTime();
    const Ref<ActivityButton> button = screen()->ActivityBtn(ActivityType::Merge3);
    ActivityMgr::levelMerge3Num = 3;
    button->node->SetActive(false);
    EXPECT_EQ(Present("Merge3Btn"), 0);
    EXPECT_EQ(ActivityMgr::levelMerge3Num, 3);
    button->node->SetActive(true);
    EXPECT_EQ(Present("Merge3Btn"), 1);
    driver.Wait(0.8f);
    EXPECT_EQ(ActivityMgr::levelMerge3Num, 3) << "still in the air";
    driver.Wait(0.5f);
    EXPECT_EQ(ActivityMgr::levelMerge3Num, 0);
    EXPECT_EQ(Jumped(button->activityNode), 3);
}

// Each of these takes its gain whether or not it could play, and answers the jump's time when it did.
TEST_F(EventGainRows, EachRowTakesItsGainAndAnswersItsJumpsTime) {
    // The missions, the race and the dog would keep the rescue's button below the column's five.
    OpenAtHome({"OneOnOne", "TeamTreasure", "Rescue24"}, {"Mission1", "Mission2", "CumulativeWins", "BalloonDog"}, 30);
    Events().OneOnOneState = 1;
    VisitAgain();
    WalkTime();
    const struct {
        std::string_view node;
        ActivityType type;
        int* gain;
        int count;
        bool doubled;
        float seconds;
        int jumped;
    } cases[] = {
        {"TeamTreasureBtn", ActivityType::TeamTreasure, &ActivityMgr::TeamTreasureAddNum, 1, false, 1.0f, 1},
        {"OneOnOneBtn", ActivityType::OneOnOne, &ActivityMgr::levelOneOnOneNum, 5, true, 1.9f, 10},
        {"RescueBtn", ActivityType::Rescue24, &ActivityMgr::Rescue24CollectNum, 12, false, 1.9f, 10},
    };
    for (const auto& c : cases) {
        const Ref<ActivityNode> node = NodeOf(c.type);
        ActivityMgr::isDoubleReward = c.doubled;
        *c.gain = c.count;
        EXPECT_NEAR(Present(c.node), c.seconds, 1e-5) << c.node;
        EXPECT_EQ(*c.gain, 0) << c.node;
        driver.Wait(0.1f * float(c.jumped) + 0.1f);
        EXPECT_EQ(Jumped(node), c.jumped) << c.node;
        // Away, the button plays nothing and the gain is gone all the same.
        screen()->ActivityBtn(c.type)->node->SetActive(false);
        *c.gain = c.count;
        EXPECT_EQ(Present(c.node), 0) << c.node;
        EXPECT_EQ(*c.gain, 0) << c.node;
        screen()->ActivityBtn(c.type)->node->SetActive(true);
    }
    ActivityMgr::isDoubleReward = false;
}

// One coin for a count that rose, once; the red dot once it has landed, when the count reached a new tier.
TEST_F(EventGainRows, TheCoinChallengeShowsOneCoinForACountThatRose) {
    OpenAtHome({});
    Events().OpenActivity(ActivityType::CoinChallenge, TimeU::Now() + TimeU::kMsPerDay);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::CoinChallenge));
    screen()->OnUpdateActiveBtn_WithoutCheck(ActivityType::CoinChallenge);
    const Ref<ActivityNode> node = NodeOf(ActivityType::CoinChallenge);
    ActivityMgr::InitCoinChallengeCfg();
    ASSERT_GT(ActivityMgr::coinChallengeMaxCount, 1);
    Events().coinChallengeCount = ActivityMgr::coinChallengeMaxCount;
    ActivityMgr::lastCoinChallengeCount = 0;
    EXPECT_EQ(Present("CoinChallengeBtn"), 0) << "a challenge at its top";
    Events().coinChallengeCount = 1;
    EXPECT_EQ(Present("CoinChallengeBtn"), 1);
    EXPECT_EQ(ActivityMgr::lastCoinChallengeCount, 1);
    EXPECT_EQ(Present("CoinChallengeBtn"), 0) << "shown once";
    driver.Wait(1.2f);
    EXPECT_EQ(Jumped(node), 1);
    EXPECT_EQ(node->red->ActiveSelf(), ActivityMgr::CheckCoinChallengeRedPoint(-1));
}

// The pass, the bank, the palace and the balloon race: each jump takes a second, whatever its count. The pass's points
// double under the double mark and its bar then fills the level they rose from; the bank's coins jump under their own
// count; the balloon springs up as its step hits the button.
TEST_F(EventGainRows, TheSecondLongJumpsPlayTheirOwnStepsAsTheyLand) {
    OpenAtHome({"BattlePass", "PiggyBank", "MysteriousPalace", "BalloonRace"},
               {"Mission1", "Mission2", "CumulativeWins", "BalloonDog"}, 60, true);
    VisitAgain();
    WalkTime();

    // The pass: five points doubled carry it from its first level into its second, one point past its start.
    const Ref<ActivityNode> pass = NodeOf(ActivityType::BattlePass);
    ActivityData& data = Events();
    const int goal = ActivityMgr::GetBattlePassVo(1)->GoalNumber;
    ASSERT_GT(goal, 1);
    ActivityMgr::lastBattlePassLv = 1;
    ActivityMgr::lastBattlePassNum = 0;
    data.BattlePassLv = 2;
    data.BattlePassNum = 1;
    ActivityMgr::isDoubleReward = true;
    ActivityMgr::levelBpNum = 5;
    EXPECT_NEAR(Present("BattlePassBtn"), 1.0f, 1e-5);
    ActivityMgr::isDoubleReward = false;
    EXPECT_EQ(ActivityMgr::levelBpNum, 0);
    ASSERT_TRUE(pass->jumpNumTex);
    EXPECT_EQ(pass->jumpNumTex->TextStr(), "+5") << "the count as won, before the mark doubles it";
    driver.Wait(0.5f);
    EXPECT_TRUE(pass->doubleObjCopy && pass->doubleObjCopy->ActiveSelf()) << "the double mark";
    EXPECT_EQ(pass->jumpNumTex->TextStr(), "+10");
    driver.Wait(2.0f);
    EXPECT_EQ(Jumped(pass), 10);
    EXPECT_EQ(pass->progressText->TextStr(), Format("{0}/{0}", goal)) << "the level it rose from, full";
    EXPECT_EQ(pass->redCountText->TextStr(), std::to_string(ActivityMgr::GetBattlePassUnClaimRewardsCount(2)));

    // The bank: its coins under their count, the pig counting up as the last lands.
    const Ref<ActivityNode> bank = NodeOf(ActivityType::PiggyBank);
    const int coins = data.PBProgress;
    data.PBProgress = coins + 350;
    ActivityMgr::PBLastGottenProgress = 350;
    EXPECT_NEAR(Present("PiggyBtn"), 1.0f, 1e-5);
    EXPECT_EQ(ActivityMgr::PBLastGottenProgress, 0);
    ASSERT_TRUE(bank->jumpNumTex);
    EXPECT_EQ(bank->jumpNumTex->TextStr(), "+350");
    driver.Wait(2.0f);
    EXPECT_EQ(Jumped(bank), 10);

    // The palace: two picks doubled, a second.
    NodeOf(ActivityType::MysteriousPalace);
    ActivityMgr::MPGottenPickCount = 2;
    ActivityMgr::IsMPGottenPickDouble = true;
    EXPECT_NEAR(Present("MysteriousPalaceBtn"), 1.0f, 1e-5);
    EXPECT_EQ(ActivityMgr::MPGottenPickCount, 0);
    EXPECT_FALSE(ActivityMgr::IsMPGottenPickDouble);

    // The balloon rises only as its step lands.
    const Ref<ActivityNode> race = NodeOf(ActivityType::BalloonRace);
    const Ref<Skeleton> balloon = race->node->GetComponentInChildren<BalloonRaceEnterNode>()->m_balloonSpine;
    ASSERT_TRUE(balloon);
    balloon->Play("idle", true);
    ActivityMgr::IsBalloonRaceGottenProgress = true;
    EXPECT_NEAR(Present("BalloonRaceBtn"), 1.0f, 1e-5);
    EXPECT_EQ(balloon->CurrentName(), "idle") << "still in the air";
    driver.Wait(1.0f);
    EXPECT_EQ(balloon->CurrentName(), "active");
}

// What the last item's landing draws, and not before: the rescue opens when the items completed a row of its story, the
// coin challenge shows its dot when the count reached a new tier.
TEST_F(EventGainRows, TheRescueOpensAndTheCoinChallengeShowsItsDotAsTheirItemsLand) {
    OpenAtHome({"Rescue24"}, {"Mission1", "Mission2", "CumulativeWins", "BalloonDog"}, 30);
    Events().OpenActivity(ActivityType::CoinChallenge, TimeU::Now() + TimeU::kMsPerDay);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::CoinChallenge));
    screen()->OnUpdateActiveBtn_WithoutCheck(ActivityType::CoinChallenge);

    const Ref<ActivityNode> rescue = NodeOf(ActivityType::Rescue24);
    ASSERT_FALSE(ActivityMgr::Rescue24RewardList().empty());
    Rescue24Data& run = PlayerData::GetRescue24Data();
    run.Rescue24RewardId = 0;
    run.LastRescue24ItemCount = 0;
    run.Rescue24ItemCount = ActivityMgr::Rescue24RewardList().front()->Count;
    ASSERT_EQ(ActivityMgr::GetCurRescue24NormalItemId(), 0) << "the first row complete";
    rescue->SetEndLessTime(Events().GetActivityInfo(ActivityType::Rescue24).EndTime);
    ActivityMgr::Rescue24CollectNum = run.Rescue24ItemCount;
    EXPECT_GT(Present("RescueBtn"), 0);
    EXPECT_FALSE(rescue->openTitleBg->ActiveSelf()) << "the items still in the air";

    const Ref<ActivityNode> coins = NodeOf(ActivityType::CoinChallenge);
    ActivityMgr::InitCoinChallengeCfg();
    const auto tier = std::ranges::find_if(ActivityMgr::coinChallengeVos, [](const CoinChallengeVo* vo) {
        return vo->TargetNum > 1 && vo->TargetNum < ActivityMgr::coinChallengeMaxCount;
    });
    ASSERT_NE(tier, ActivityMgr::coinChallengeVos.end());
    coins->HideRed();
    ActivityMgr::lastCoinChallengeCount = 0;
    Events().coinChallengeCount = (*tier)->TargetNum;
    ASSERT_TRUE(ActivityMgr::CheckCoinChallengeRedPoint(-1));
    EXPECT_EQ(Present("CoinChallengeBtn"), 1);
    EXPECT_FALSE(coins->red->ActiveSelf());

    driver.Wait(1.2f);
    EXPECT_TRUE(rescue->openTitleBg->ActiveSelf()) << "opened as the last item hit";
    EXPECT_TRUE(coins->red->ActiveSelf()) << "the tier's dot once the coin landed";
}

// The items of a win jump in from the middle of the screen, in either column, never from beyond its edge.
TEST_F(EventGainRows, ItemsJumpInFromTheMiddleOfTheScreenInBothColumns) {
    OpenAtHome({"Merge", "PiggyBank"}, {"Mission1", "Mission2", "CumulativeWins", "BalloonDog"});
    VisitAgain();
    WalkTime();
    const float width = Display::Size().x;
    for (const auto& [type, nodeName, gain] :
         {std::tuple{ActivityType::Merge, "MergeBtn", &ActivityMgr::levelMergeNum},
          std::tuple{ActivityType::PiggyBank, "PiggyBtn", &ActivityMgr::PBLastGottenProgress}}) {
        const Ref<ActivityNode> node = NodeOf(type);
        *gain = 1;
        ASSERT_GT(Present(nodeName), 0) << nodeName;
        driver.Step();
        ASSERT_TRUE(node->jumpObjContent && node->jumpObjContent->ChildCount() > 0) << nodeName;
        const Rect item = driver.ScreenRectOf(node->jumpObjContent->Children().front());
        const Rect button = driver.ScreenRectOf(node->node);
        EXPECT_GE(item.x, 0) << nodeName << " from beyond the left edge";
        EXPECT_LE(item.Max().x, width) << nodeName << " from beyond the right edge";
        EXPECT_LT(std::abs(item.Center().x - width / 2), std::abs(button.Center().x - width / 2))
            << nodeName << " comes from the middle's side";
    }
}

namespace {

class CupGains : public EventGainRows {
protected:
    // A joined cup, and the hamburger cup, whose streak went from `pre` to `streak`.
    void OpenCups(int pre = 0, int streak = 1) {
        OpenAtHome({"LevelCup", "LevelCup2"});
        Events().LevelCupStart = 1;
        Events().LevelHamburgerCupStart = 1;
        Events().LevelHamburgerCupStreakPreCount = pre;
        Events().LevelHamburgerCupStreakCount = streak;
        Events().SaveData();
        VisitAgain();
        WalkTime();
    }
};

}

TEST_F(CupGains, AKeptRewardIsGrantedAsTheCupsFlyAndItsBannerOpensOnceTheyHaveLanded) {
    OpenCups();
    const Ref<ActivityNode> node = NodeOf(ActivityType::LevelCup);
    EXPECT_FALSE(node->bannerRewardObj->ActiveSelf());
    ActivityMgr::LevelCupAddNum = 3;
    EXPECT_NEAR(Present("CupBtn"), 1.2f, 1e-5) << "without a kept reward";
    EXPECT_EQ(ActivityMgr::LevelCupAddNum, 0);

    Events().SaveRewards(ActivityType::LevelCup, "2_100");
    const int coins = PlayerData::GoldCoin();
    ActivityMgr::LevelCupAddNum = 3;
    const double start = Time::PreciseNow();
    EXPECT_NEAR(Present("CupBtn"), 3.7f, 1e-5);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100) << "granted at once";
    EXPECT_FALSE(Events().activityRewards.Find(int(ActivityType::LevelCup)));
    driver.Wait(1.1f);
    EXPECT_FALSE(node->bannerRewardObj->ActiveSelf());
    driver.WaitUntil("the reward banner", [&] { return node->bannerRewardObj->ActiveSelf(); });
    EXPECT_NEAR(Time::PreciseNow() - start, 1.2, 0.1) << "the banner once the cups have landed";
    ActivityMgr::LevelCupAddNum = 3;
    EXPECT_NEAR(Present("CupBtn"), 1.2f, 1e-5) << "granted once";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
}

TEST_F(CupGains, AStreakThatRoseShowsItsBannerAsTheHamburgerCupsLand) {
    OpenCups(1, 2);
    const Ref<ActivityNode> node = NodeOf(ActivityType::LevelCup2);
    // The cups reach the first milestone, of 10, which the button has not shown yet.
    Events().LevelHamburgerLastCupNum = 0;
    Events().LevelHamburgerCupNum = 12;
    ActivityMgr::LevelHamburgerShowOpenLv = 0;
    ActivityMgr::LevelHamburgerCupAddNum = 3;
    EXPECT_NEAR(Present("HamburgerCupBtn"), 3.0f, 1e-5) << "1.2 s of cups and 1.8 s of banner";
    EXPECT_FALSE(node->openTitleBg->ActiveSelf());
    driver.Wait(1.2f);
    EXPECT_TRUE(node->bannerObj->ActiveSelf());
    EXPECT_EQ(node->bannerTxt1->TextStr(), "x1");
    EXPECT_EQ(node->bannerTxt2->TextStr(), "x5");
    EXPECT_TRUE(node->openTitleBg->ActiveSelf()) << "opened for the milestone";
    EXPECT_EQ(node->redCountText->TextStr(), "1");
    EXPECT_EQ(ActivityMgr::LevelHamburgerShowOpenLv, 1);

    Events().SaveRewards(ActivityType::LevelCup2, "2_100");
    ActivityMgr::LevelHamburgerCupAddNum = 3;
    EXPECT_NEAR(Present("HamburgerCupBtn"), 5.5f, 1e-5);
}

// One account on two devices that went on apart from one copy: each joins the cup with a win, and its join reward is
// paid as the cups fly home. When the copies meet it is had once; met again from a copy that brought the other's note,
// the cups fly without paying it or opening its banner.
TEST_F(CupGains, AJoinRewardPaidAsTheCupsFlyOnEachDeviceApartIsHadOnce) {
    OpenCups();
    const int coins = PlayerData::GoldCoin();
    const auto join = [this] {
        Events().SaveRewards(ActivityType::LevelCup, "2_100");
        ActivityMgr::LevelCupAddNum = 3;
        EXPECT_NEAR(Present("CupBtn"), 3.7f, 1e-5);
    };
    EXPECT_EQ(TwoCopies::CoinsOnceTheyMeet(Events(), join, join), coins + 100);

    PlayerData::SetGoldCoin(coins);
    driver.Wait(3);
    const Ref<Node> banner = NodeOf(ActivityType::LevelCup)->bannerRewardObj;
    banner->SetActive(false);
    Events().SaveRewards(ActivityType::LevelCup, "2_100");
    ActivityMgr::LevelCupAddNum = 3;
    EXPECT_NEAR(Present("CupBtn"), 1.2f, 1e-5) << "no banner for the reward the other device was paid";
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_FALSE(Events().activityRewards.Find(int(ActivityType::LevelCup))) << "nothing left waiting";
    driver.Wait(1.5f);
    EXPECT_FALSE(banner->ActiveSelf());
}

// Cups won before the player's run began are dropped unseen; the next cups that fly draw the button afresh.
TEST_F(CupGains, CupsOfARunNotYetStartedAreDroppedAndTheNextThatFlyRedrawTheButton) {
    OpenCups();
    Events().LevelCupStart = 0;
    ActivityMgr::LevelCupAddNum = 2;
    EXPECT_EQ(Present("CupBtn"), 0);
    EXPECT_EQ(ActivityMgr::LevelCupAddNum, 0);
    EXPECT_TRUE(ActivityMgr::IsLevelCupJoinPresentationDeferred);
    EXPECT_EQ(Jumped(NodeOf(ActivityType::LevelCup)), 0);

    Events().LevelCupStart = 1;
    ActivityMgr::LevelCupAddNum = 2;
    EXPECT_NEAR(Present("CupBtn"), 1.1f, 1e-5);
    EXPECT_FALSE(ActivityMgr::IsLevelCupJoinPresentationDeferred);
}

// The kept reward is granted and let go of in one frame: killed after it, the restarted game has both the coins and no
// reward kept; killed before the walk, the reward is still kept, and the home screen's check grants it.
class CupGainsKilled : public testing::TestWithParam<bool> {};

TEST_P(CupGainsKilled, TheKeptRewardIsPaidOnce) {
    const bool afterTheWalk = GetParam();
    KilledGame game;
    const std::string note = game.folder + "/coins-before";
    ASSERT_TRUE(game.Play([&](Driver& driver) {
        driver.SaveAtSecondRoom(60);
        driver.Launch();
        driver.WaitForHome();
        Script::Run(driver, "event open LevelCup; wait 2");
        Events().LevelCupStart = 1;
        Events().SaveRewards(ActivityType::LevelCup, "2_100");
        driver.Step();
        std::ofstream(note) << PlayerData::GoldCoin();
        if (!afterTheWalk) return;
        ActivityMgr::LevelCupAddNum = 3;
        MainScene::Instance()->mainSceneUI->PlayActivityRewards();
        driver.Step();
    }));
    int before = -1;
    std::ifstream(note) >> before;
    if (afterTheWalk) {
        game.OpenStage();
        EXPECT_EQ(PlayerData::GoldCoin(), before + 100);
        EXPECT_FALSE(Events().activityRewards.Find(int(ActivityType::LevelCup)));
        return;
    }
    Driver& again = game.Launch();
    again.WaitForHome();
    EXPECT_EQ(PlayerData::GoldCoin(), before + 100) << "granted by the home screen's check";
    EXPECT_FALSE(Events().activityRewards.Find(int(ActivityType::LevelCup)));
}

INSTANTIATE_TEST_SUITE_P(EventGainRows, CupGainsKilled, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AfterTheWalk" : "BeforeIt";
                         });
