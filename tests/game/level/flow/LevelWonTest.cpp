// A won level, from the congratulation to the way home; and the windows round the start of a level.
#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/level/flow/MilestoneU.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/level/flow/end/MilestoneAlert.h"
#include "game/level/flow/end/UnlockElementAlert.h"
#include "game/level/flow/end/WinningStreakBadgeAlert.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/story/HelpGameData.h"
#include "game/ui/services/ServiceSheets.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "lab/eyes/Geometry.h"
#include "tests/game/ads/RewardAdvert.h"

#include <gmock/gmock.h>

namespace {

// Runs the game through a Driver and opens the windows round a level's end the way their callers
// do. Tests mix taps on the screen with direct calls to a window's handlers, the latter standing
// for a tap that arrives too early or twice. nextPops counts the CheckLevelSceneNextPop notices,
// with which a closed window lets the level's start go on.
class LevelWon : public testing::Test {
protected:
    // The save and its 1000 coins are in place before the stage opens. The milestone test counts
    // on that 1000, while the others read the balance themselves.
    void Start(int level = 48) {
        driver.SaveReturningPlayer(level);
        PlayerData::SetGoldCoin(1000);
        driver.OpenStage();
        ObserverMgr::addObserver("CheckLevelSceneNextPop", Callback<>(Unowned([this] { ++nextPops; })));
    }

    // Returns as soon as the window is up, which is before its reveal has ended: the buttons may
    // still be hidden, so callers wait for the one they need.
    Ref<LevelSucessAlert> OpenWon(int coins, LevelDifficultyType type = LevelDifficultyType::Normal) {
        UIMgr::Instance()->ShowAlert<LevelSucessAlert>(
            LevelSucessAlert::kKey,
            Unowned([coins, type](Ref<LevelSucessAlert> won) { won->ShowSucessFlow(type, coins); }));
        return driver.WaitForWindow("LevelSucessAlert").As<LevelSucessAlert>();
    }

    // The won window of a level that earned 120 coins, its rewarded "Double" tapped and its advert playing.
    Ref<LevelSucessAlert> WatchTheDoubleOf120Coins() {
        LoadRewardAdvert(driver);
        // The same 120 that the window is given, so that a test can watch it stay at 120 while
        // nothing is paid and turn to 240 once the bonus is.
        GameMgr::lastLevelHadGetCoinCount = 120;
        const Ref<LevelSucessAlert> won = OpenWon(120);
        // A function that returns a value cannot use the ASSERT macros, so it records the failure
        // and returns an empty Ref. Callers have to assert on the result before they use it.
        if (!won->IsAdvertOffered()) {
            ADD_FAILURE() << "the Double is offered";
            return {};
        }
        driver.Tap("continueAdBtn_A2", 4);
        driver.Wait(1);
        // The close button being there shows that the advert is up. On return it has been playing
        // for about a second, too short a time to earn the reward.
        if (!driver.Find("advertCloseBtn")) {
            ADD_FAILURE() << "the advert plays";
            return {};
        }
        return won;
    }

    // As the level opens it: its assets queued first, the window once they are there.
    Ref<LevelSucessAlert> OpenWonAsTheLevelDoes(int coins) {
        const ResQueuePtr queue = ResQueueU::GetQueue();
        LevelSucessAlert::PreLoad(*queue, nullptr);
        UIMgr::Instance()->ShowAlert<LevelSucessAlert>(
            LevelSucessAlert::kKey,
            Unowned([coins](Ref<LevelSucessAlert> won) { won->ShowSucessFlow(LevelDifficultyType::Normal, coins); }),
            {.queue = queue});
        return driver.WaitForWindow("LevelSucessAlert").As<LevelSucessAlert>();
    }

    Driver driver;
    int nextPops = 0;
};

}

TEST_F(LevelWon, TheStreakHasSixStagesAndABadgeOnlyWhereOneBegins) {
    // Each stage is pinned at its first and last count, such as 5 and 19 for stage 2, and counts
    // of zero or below belong to stage 0.
    const std::vector<std::pair<int, int>> stages{{-3, 0}, {0, 0},  {1, 1},  {4, 1},   {5, 2},   {19, 2},  {20, 3},
                                                  {49, 3}, {50, 4}, {99, 4}, {100, 5}, {499, 5}, {500, 6}, {10000, 6}};
    for (auto [count, stage] : stages) EXPECT_EQ(WinningStreakBadgeAlert::GetStage(count), stage) << count;
    std::vector<int> starts;
    // Count 1 opens stage 1 in the table above and still earns no badge. Scanning on to 1000 shows
    // that none follows 500 either.
    for (int count = 0; count <= 1000; ++count)
        if (WinningStreakBadgeAlert::IsStageStart(count)) starts.push_back(count);
    EXPECT_THAT(starts, testing::ElementsAre(5, 20, 50, 100, 500));
}

TEST_F(LevelWon, WithoutAnAdvertContinueAppearsAfterTheRevealAndGoesHomeOnce) {
    Start();
    const Ref<LevelSucessAlert> won = OpenWon(65);
    EXPECT_EQ(won->coinNum->TextStr(), "+65");
    EXPECT_FALSE(won->continueBtn->node->ActiveSelf());
    // Continue is still hidden at this point, so the tap has to wait out the reveal.
    driver.Tap("continueBtn", 3);
    // A second press on top of the tap, which must not set off the way home again.
    won->ContinueBtnCallback();
    EXPECT_TRUE(SceneMgr::isSceneLoading);
    EXPECT_TRUE(won->HasContinued());
}

// Three big stars stood for the one star that a win earns.
TEST_F(LevelWon, TheWindowShowsTheStarsThatTheWinEarnsAndNoneInTheLevelPass) {
    Start();
    // The star count is 1 in both passes, so the level pass alone decides whether the star
    // appears.
    for (const bool levelPass : {false, true}) {
        GameMgr::IsInLevelPass = levelPass;
        PlayerData::GetHelpGameData().mLastLevelWinStarCount = 1;
        const Ref<LevelSucessAlert> won = OpenWon(65);
        driver.Wait(2);
        EXPECT_EQ(driver.Shows("+1"), !levelPass);
        EXPECT_EQ(driver.Find("starSkeleton") != nullptr, !levelPass);
        // Nodes are looked up by name, so this window has to be gone before the next pass asks
        // what is shown.
        UIMgr::Instance()->CloseAlert(won);
        driver.Wait(1);
    }
}

// One panel at the foot, the streak's first whichever group of the rescue event the player is in: a player whose
// rescue event is open or finished sees the streak too, and the rescue panel only where no streak runs.
TEST_F(LevelWon, TheStreakPanelStandsAtTheFootInEitherGroupAndTheOthersOnlyWithoutIt) {
    Start();
    driver.FetchEventContent(ActivityType::Rescue24);
    struct Case {
        bool streak;
        int rescue;
        bool task;
        std::string_view panel;
    };
    // The first three rows keep the streak open and vary the other two events, which must make no
    // difference. The last two close it: an open rescue event then wins over the friend task,
    // which gets the place only when the rescue event is closed too.
    const std::vector<Case> cases{{true, ActivityInfo::kOpen, false, "WinningStreakObj"},
                                  {true, ActivityInfo::kFinished, true, "WinningStreakObj"},
                                  {true, ActivityInfo::kClosed, true, "WinningStreakObj"},
                                  {false, ActivityInfo::kOpen, true, "LevelDoneInfoObj"},
                                  {false, ActivityInfo::kClosed, true, "NewFriendTaskObj"}};
    for (const Case& c : cases) {
        // All three states are written on each pass, because they live in the player's data and
        // would otherwise carry over from the row before.
        ActivityData& events = PlayerData::GetActivityData();
        events.SetActivityState(ActivityType::WinningStreak, c.streak ? ActivityInfo::kOpen : ActivityInfo::kClosed);
        // The streak counts are the same in each row, so only the event states differ.
        events.WinningStreakPreCount = events.WinningStreakCount = 1;
        events.SetActivityState(ActivityType::Rescue24, c.rescue);
        events.SetActivityState(ActivityType::NewFriendTask, c.task ? ActivityInfo::kOpen : ActivityInfo::kClosed);
        const Ref<LevelSucessAlert> won = OpenWonAsTheLevelDoes(65);
        driver.Wait(2);
        const std::string where = Format("streak {0}, rescue {1}, task {2}", c.streak, c.rescue, c.task);
        for (const std::string_view panel : {"WinningStreakObj", "LevelDoneInfoObj", "NewFriendTaskObj"}) {
            const Ref<Node> found = driver.Find(Format("LevelSucessAlert/{0}", panel));
            // A panel that is missing and one that is there but inactive both count as not shown.
            // Checking all three panels also catches two standing at the foot together.
            EXPECT_EQ(found && found->ActiveInHierarchy(), panel == c.panel) << panel << " with " << where;
        }
        UIMgr::Instance()->CloseAlert(won);
        driver.Wait(1);
    }
}

TEST_F(LevelWon, TheAdvertPaysTheLevelsCoinsOnceMoreAndCountsThemUpToTheTablesTotal) {
    Start();
    LoadRewardAdvert(driver);
    const int before = PlayerData::GoldCoin();
    GameMgr::lastLevelHadGetCoinCount = 120;
    const Ref<LevelSucessAlert> won = OpenWon(120);
    ASSERT_TRUE(won->IsAdvertOffered());
    driver.Tap("continueAdBtn_A2", 4);
    // Long enough for the advert's bar to fill; closing it sooner would pay nothing.
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.Wait(3);
    // Only the bonus is added here. The total on the window includes the level's own 120, so it
    // reads 240 while the balance grows by 120.
    EXPECT_EQ(PlayerData::GoldCoin(), before + 120);
    EXPECT_EQ(GameMgr::lastLevelHadGetCoinCount, 240);
    EXPECT_EQ(PlayerData::LevelSuccessAdDailyTimes(), 1);
    // The first check ties the label to the table's factor, the second to the number itself, so a
    // factor other than 2 fails the second check even when window and table agree.
    EXPECT_EQ(won->coinNum2->TextStr(), Format("+{0}", ADMgr::successLevelAdVo()->Vaule * 120));
    EXPECT_EQ(won->coinNum2->TextStr(), "+240");
    EXPECT_TRUE(won->continueBtn2_A2->node->ActiveSelf());
    // The right edge of the coin has to lie left of the text's left edge.
    EXPECT_LT(won->coinIcon->WorldRect().Max().x, won->coinNum2->node->WorldRect().x)
        << "the coin stands beside the counted-up total, not under it";
}

// The coins come with the advert's end, with the count toward the day's cap: while it plays nothing is paid, so an
// advert that never ends in the game's hands (one whose show is refused) pays nothing and uses none of the cap.
TEST_F(LevelWon, TheAdvertsCoinsComeAtItsEndWithTheDaysCount) {
    Start();
    const int before = PlayerData::GoldCoin();
    const Ref<LevelSucessAlert> won = WatchTheDoubleOf120Coins();
    ASSERT_TRUE(won);
    // The advert is playing now. Balance, daily count and total are checked together because they
    // have to change together at its end.
    EXPECT_EQ(PlayerData::GoldCoin(), before) << "paid before the advert's end";
    EXPECT_EQ(PlayerData::LevelSuccessAdDailyTimes(), 0);
    EXPECT_FALSE(won->continueBtn2_A2->node->ActiveSelf()) << "the total of a bonus not paid yet";
    // The helper has already let a second pass, so this wait takes the advert beyond its full
    // watch time.
    driver.Wait(AdvertSheet::kWatchTime);
    driver.Tap("advertCloseBtn");
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), before + 120);
    EXPECT_EQ(PlayerData::LevelSuccessAdDailyTimes(), 1);
    EXPECT_EQ(GameMgr::lastLevelHadGetCoinCount, 240);
    EXPECT_TRUE(won->continueBtn2_A2->node->ActiveSelf());
}

// An advert closed before its bar is full pays nothing and takes nothing of the day's cap; the offer stands, and the
// next advert watched to its end pays.
TEST_F(LevelWon, AnAdvertClosedBeforeItsBarIsFullPaysNothing) {
    Start();
    const int before = PlayerData::GoldCoin();
    const Ref<LevelSucessAlert> won = WatchTheDoubleOf120Coins();
    ASSERT_TRUE(won);
    // Only about a second has been watched, so the bar is far from full.
    driver.Tap("advertCloseBtn");
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), before);
    EXPECT_EQ(PlayerData::LevelSuccessAdDailyTimes(), 0);
    EXPECT_EQ(GameMgr::lastLevelHadGetCoinCount, 120);
    EXPECT_FALSE(won->continueBtn2_A2->node->ActiveSelf());

    // A shown advert is used up, so the next one has to load before the same window can offer the
    // Double again.
    driver.WaitUntil("another advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 60);
    ASSERT_TRUE(won->IsAdvertOffered());
    driver.Tap("continueAdBtn_A2", 4);
    // No helper has waited here, so the extra second is added by hand.
    driver.Wait(AdvertSheet::kWatchTime + 1);
    driver.Tap("advertCloseBtn");
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), before + 120);
    EXPECT_EQ(PlayerData::LevelSuccessAdDailyTimes(), 1);
}

// A window whose advert is presented as free trades the advert's picture for the word and points a finger at it,
// once, however often the buttons change state.
TEST_F(LevelWon, AFreeAdvertShowsItsWordAndPointsItsFingerOnce) {
    Start();
    LoadRewardAdvert(driver);
    const Ref<LevelSucessAlert> won = OpenWon(120);
    // Set by hand once the window is open, but before its advert button has appeared, since the
    // free look is put on when the buttons are shown.
    won->_isFirstFreeAd = true;
    driver.WaitUntil("the advert", [&] { return won->continueAdBtn_A2->node->ActiveInHierarchy(); }, 10);
    driver.Wait(1);
    const Ref<Node> button = won->continueAdBtn_A2->node;
    // The three places are found by path under the button, so renaming one in the layout ends the
    // test at the assertion below.
    const Ref<Node> picture = button->Find("SubImage/Img");
    const Ref<Node> free = button->Find("SubImage/Free");
    const Ref<Node> holder = button->Find("SubImage/GuideFinger");
    ASSERT_TRUE(picture && free && holder) << "the advert button lacks the places the free look uses";
    // The picture's node stays and only its Image is switched off, whereas the word is a node of
    // its own that is switched on.
    EXPECT_FALSE(picture->GetComponent<Image>()->Enabled());
    EXPECT_TRUE(free->ActiveInHierarchy());
    ASSERT_EQ(holder->ChildCount(), 1) << "no finger points at the free advert";
    EXPECT_TRUE(holder->Child(0)->ActiveInHierarchy());
    // Shows the buttons once more by hand, which must find the finger already there and add none.
    won->ShowBtn(5);
    driver.Wait(1);
    EXPECT_EQ(holder->ChildCount(), 1) << "a second finger";
}

TEST_F(LevelWon, AHurriedDoubleTapOnTheAdvertPaysAndPlaysOnce) {
    Start();
    LoadRewardAdvert(driver);
    const int before = PlayerData::GoldCoin();
    const Ref<LevelSucessAlert> won = OpenWon(120);
    ASSERT_TRUE(won->IsAdvertOffered());
    driver.Tap("continueAdBtn_A2", 4);
    // A second finger's tap lands in the same frame.
    won->ContinueAdBtnCallback();
    driver.Step(2);
    // A third try, by a real tap on the screen. ReachablePoint gives nothing when the button can
    // no longer be touched, and then there is nothing to tap.
    if (const std::optional<Vec2> again = driver.ReachablePoint(won->continueAdBtn_A2->node)) driver.TapAt(*again);
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.Wait(3);
    EXPECT_FALSE(driver.Window("advertCloseBtn")) << "one advert only";
    EXPECT_EQ(PlayerData::GoldCoin(), before + 120);
    EXPECT_EQ(PlayerData::LevelSuccessAdDailyTimes(), 1);
}

// A player who reaches for Continue where it stood on the levels before adverts were offered finds Continue there
// still, and never the advert: the advert stands clear of that place, the small Continue within it.
TEST_F(LevelWon, ContinueKeepsItsPlaceWhenAnAdvertIsOfferedAndTheAdvertStandsClearOfIt) {
    Start();
    // With the daily count at its cap the window offers the plain Continue alone, which gives the
    // place to compare with.
    PlayerData::SetLevelSuccessAdDailyTimes(ADMgr::successLevelAdVo()->Caps);
    LoadRewardAdvert(driver);
    Ref<LevelSucessAlert> won = OpenWon(50);
    driver.WaitUntil("Continue", [&] { return won->continueBtn->node->ActiveInHierarchy(); });
    driver.Wait(1);
    // Measured after a further second, so that the button has come to rest. The rectangle is a
    // copy in screen space and stays usable after the window closes.
    const Rect plain = driver.ScreenRectOf(won->continueBtn->node);
    UIMgr::Instance()->CloseAlert(won);
    driver.Wait(1);

    // The same window, player and screen again, now with the day's adverts unused.
    PlayerData::SetLevelSuccessAdDailyTimes(0);
    won = OpenWon(50);
    ASSERT_TRUE(won->IsAdvertOffered());
    driver.WaitUntil("the small Continue", [&] { return won->continueSmallBtn_A2->node->ActiveInHierarchy(); }, 10);
    driver.Wait(1);
    const Rect advert = driver.ScreenRectOf(won->continueAdBtn_A2->node);
    const Rect small = driver.ScreenRectOf(won->continueSmallBtn_A2->node);
    // The advert may not touch the old place at all, while the small Continue only needs its
    // centre inside it: a tap aimed at the middle of either then does what the player expects.
    EXPECT_FALSE(advert.Overlaps(plain)) << "the advert covers part of where Continue stood";
    EXPECT_TRUE(plain.Contains(small.Center())) << "Continue moved away from where it stood";
}

TEST_F(LevelWon, OverTheDailyCapOnlyThePlainContinueIsOffered) {
    Start();
    // A count equal to Caps already uses the day up, with an advert loaded so that the cap is the
    // only reason for no offer.
    PlayerData::SetLevelSuccessAdDailyTimes(ADMgr::successLevelAdVo()->Caps);
    LoadRewardAdvert(driver);
    const Ref<LevelSucessAlert> won = OpenWon(50);
    driver.Wait(2);
    EXPECT_FALSE(won->IsAdvertOffered());
    EXPECT_TRUE(won->continueBtn->node->ActiveSelf());
    EXPECT_FALSE(won->continueAdBtn_A2->node->ActiveSelf());
}

TEST_F(LevelWon, OnAScreen2160HighTheTitleAndButtonsSitBetweenTheirTwoPlaces) {
    // A driver of its own with a taller screen. The fixture's Start would set up the other one, so
    // its steps are repeated here on this one.
    Driver tall({.size = {1080, 2160}});
    tall.SaveReturningPlayer(48);
    tall.OpenStage();
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 50);
                                                   }));
    const Ref<LevelSucessAlert> won = tall.WaitForWindow("LevelSucessAlert").As<LevelSucessAlert>();
    // All three values are specific to this height. The buttons are slightly shrunk as well as
    // moved, so position and scale are checked separately.
    EXPECT_NEAR(won->titleSkeleton->node->LocalPosition().y, 766, 0.01);
    EXPECT_NEAR(won->btnsRect->LocalPosition().y, -531, 0.01);
    EXPECT_NEAR(won->btnsRect->LocalScale().x, 0.95, 0.001);
}

TEST_F(LevelWon, TheBadgeTakesNoTapDuringItsEntranceAndHandsOnOnce) {
    Start();
    int handedOn = 0;
    UIMgr::Instance()->ShowAlert<WinningStreakBadgeAlert>(WinningStreakBadgeAlert::kKey,
                                                          Unowned([&handedOn](Ref<WinningStreakBadgeAlert> badge) {
                                                              // 20 is the first count of stage 3, which shows the
                                                              // third text, index 2.
                                                              badge->Init(20, Unowned([&handedOn] { ++handedOn; }));
                                                          }));
    const Ref<WinningStreakBadgeAlert> badge =
        driver.WaitForWindow("WinningStreakBadgeAlert", 0.2f).As<WinningStreakBadgeAlert>();
    EXPECT_TRUE(badge->streakTexts.at(2)->node->ActiveSelf());
    EXPECT_FALSE(badge->streakTexts.at(1)->node->ActiveSelf());
    EXPECT_EQ(badge->streakTexts.at(2)->TextStr(), "20 in a row!");
    // Called directly during the entrance, when a press has to be swallowed without being
    // remembered for later.
    badge->OnCloseBtn();
    EXPECT_EQ(handedOn, 0);
    driver.Wait(1.1f);
    // The entrance is over, so the first press hands on and the second must find the badge already
    // done.
    badge->OnCloseBtn();
    badge->OnCloseBtn();
    EXPECT_EQ(handedOn, 1);
}

// Once its entrance is over the badge says how to go on: "Tap to continue" fades in, and a tap then hands on.
TEST_F(LevelWon, TheBadgeTellsThePlayerToTapOnceItsEntranceIsOver) {
    Start();
    UIMgr::Instance()->ShowAlert<WinningStreakBadgeAlert>(
        WinningStreakBadgeAlert::kKey, Unowned([](Ref<WinningStreakBadgeAlert> badge) { badge->Init(5, {}); }));
    driver.WaitForWindow("WinningStreakBadgeAlert", 0.2f);
    const std::string tap = LanguageMgr::GetText("1002013");
    // The label can exist with its text while still transparent, so it counts as shown only once
    // it is opaque.
    const auto shown = [&tap] {
        return std::ranges::any_of(Eyes::VisibleLabels(), [&tap](const Ref<Label>& label) {
            return label->Text() == tap && Eyes::IsOpaque(*label);
        });
    };
    // Still within the entrance. The longer wait that follows covers the rest of it and the fade.
    driver.Wait(0.5f);
    EXPECT_FALSE(shown()) << "not before the entrance has shown the badge";
    driver.Wait(1.5f);
    EXPECT_TRUE(shown()) << driver.Describe();
}

TEST_F(LevelWon, TheCongratulationEndsByItselfWhenARibbonNeverArrives) {
    Start();
    // An empty asset stands under the left ribbon's path, so the congratulation cannot get that
    // ribbon and has to end without it.
    Assets::Provide("Assets/Res/Effects/Particle/UI/MainScene/LevelDoneRibbonParticle_Left", AnyAsset());
    ResU::Instantiate(LevelDoneCongratulateAlert::kPath, UIMgr::Instance()->GetCanvas(UIOrder::Alert1)->node);
    driver.WaitUntil("the congratulation", [this] { return bool(driver.Find("LevelDoneCongratulate(Clone)")); }, 2);
    // Takes out the faults that the unusable ribbon has raised, as they are expected here.
    Faults::Take();
    // Nothing is tapped: the congratulation has to leave within 3.5 seconds on its own.
    driver.WaitUntil("its end", [this] { return !driver.Find("LevelDoneCongratulate(Clone)"); }, 3.5f);
}

TEST_F(LevelWon, ANewElementCanOnlyBeDismissedOnceShownAndThenLetsTheLevelStartGoOn) {
    Start();
    UIMgr::Instance()->ShowAlert<UnlockElementAlert>(
        UnlockElementAlert::kKey,
        Unowned([](Ref<UnlockElementAlert> intro) { intro->CreateWithCfg(ElementalGuidanceCFG::at(6)); }),
        {.showBlackBgType = kNoMask});
    const Ref<UnlockElementAlert> intro = driver.WaitForWindow("UnlockElementAlert", 0.3f).As<UnlockElementAlert>();
    EXPECT_EQ(intro->eleNameText->TextStr(), "Frost");
    // Back is pressed while the introduction is still coming in and must leave it open.
    driver.PressBack();
    EXPECT_TRUE(driver.Window("UnlockElementAlert"));
    driver.Wait(2);
    driver.PressBack();
    driver.WaitForWindowToClose("UnlockElementAlert");
    // Exactly one notice, although Back was pressed twice: the refused press must not let the
    // level's start go on.
    EXPECT_EQ(nextPops, 1);
}

TEST_F(LevelWon, AnIntroductionWhosePictureIsMissingCanStillBeDismissed) {
    Start();
    // A copy of the table's row, so the wrong picture name stays out of the table. The lambda
    // takes its own copy too.
    ElementalGuidanceVo row = ElementalGuidanceCFG::at(6);
    row.ElementPicture = "NoSuchPicture";
    UIMgr::Instance()->ShowAlert<UnlockElementAlert>(
        UnlockElementAlert::kKey, Unowned([row](Ref<UnlockElementAlert> intro) { intro->CreateWithCfg(row); }),
        {.showBlackBgType = kNoMask});
    driver.WaitForWindow("UnlockElementAlert", 0.3f);
    driver.Wait(2);
    // Takes out the faults raised by the missing picture, which are expected.
    Faults::Take();
    driver.PressBack();
    driver.WaitForWindowToClose("UnlockElementAlert");
    EXPECT_EQ(nextPops, 1);
}

TEST_F(LevelWon, FiveMovesAreOfferedFromTheFourthEntryOnceAdvertsRun) {
    Start(10);
    LoadRewardAdvert(driver);
    struct Case {
        int level, entries;
        bool due;
    };
    // Both limits are tested from either side: level 9 is too low however many entries it has, and
    // level 10 is refused at 3 entries and due at 4. The last row shows that the offer does not
    // lapse at higher levels or counts.
    for (const Case& c : {Case{9, 9, false}, {10, 3, false}, {10, 4, true}, {40, 12, true}}) {
        PlayerData::SetMaxUnlockLevelId(c.level);
        PlayerData::SetLastPlayLevelEnterCount(c.entries);
        EXPECT_EQ(LevelPre5StepAlert::IsDue(), c.due) << c.level << " " << c.entries;
    }
}

// The moves come with the advert's end, to the level it was watched for; none while it plays.
TEST_F(LevelWon, TheFiveMoveOfferIgnoresTapsWhileItSlidesAndGrantsAtTheAdvertsEnd) {
    Script::Run(driver, "open level:30; calm");
    driver.StartAdverts();
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    // This test opens its level by script and not through Start, so it has to register the counter
    // itself.
    ObserverMgr::addObserver("CheckLevelSceneNextPop", Callback<>(Unowned([this] { ++nextPops; })));
    const int before = LevelSceneMgr::extraStep;
    UIMgr::Instance()->ShowAlert(LevelPre5StepAlert::kKey, {.openAnimation = 0});
    const Ref<LevelPre5StepAlert> offer = driver.WaitForWindow("LevelPre5StepAlert", 0.1f).As<LevelPre5StepAlert>();
    // The offer is still sliding in, so this press must be lost; the check after the wait would
    // otherwise find an advert open.
    offer->OnClickRvAdd5Step();
    driver.Wait(0.4f);
    EXPECT_FALSE(driver.Find("advertCloseBtn")) << "a tap while the offer slides in";
    // The slide is over once the button can be touched, and only then do presses count.
    ASSERT_TRUE(driver.ReachablePoint(driver.Find("rvAdd5StepBtn")));
    // Two fingers' taps in one frame.
    offer->OnClickRvAdd5Step();
    offer->OnClickRvAdd5Step();
    driver.WaitForWindowToClose("LevelPre5StepAlert");
    // The window closes and passes control on before the advert is over, and the two presses
    // together count as one.
    EXPECT_EQ(nextPops, 1);
    driver.WaitUntil("the advert", [&] { return bool(driver.Find("advertCloseBtn")); }, 2);
    // The advert is up by now, so moves handed out at the press would already show here.
    EXPECT_EQ(LevelSceneMgr::extraStep, before) << "moves given before the advert's end";
    driver.Wait(AdvertSheet::kWatchTime + 0.5f);
    driver.Tap("advertCloseBtn");
    driver.Wait(1);
    EXPECT_EQ(LevelSceneMgr::extraStep, before + 5) << "one advert, five moves";
}

// An advert that cannot show (another stands in front) leaves the offer up, where closing took it away for nothing.
TEST_F(LevelWon, TheFiveMoveOfferStaysUpWhenItsAdvertCannotShow) {
    Script::Run(driver, "open level:30; calm");
    driver.StartAdverts();
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    const int before = LevelSceneMgr::extraStep;
    UIMgr::Instance()->ShowAlert(LevelPre5StepAlert::kKey, {.openAnimation = 0});
    const Ref<LevelPre5StepAlert> offer = driver.WaitForWindow("LevelPre5StepAlert", 0.1f).As<LevelPre5StepAlert>();
    driver.Wait(0.6f);
    // Puts another advert in front first. Its callback does nothing, so it cannot add moves
    // itself, and the assertion makes sure that it really is showing.
    ASSERT_TRUE(ADMgr::Instance()->ShowVideoAd(Unowned([](bool) {})));
    offer->OnClickRvAdd5Step();
    driver.Wait(0.5f);
    // Checks the reference before asking it, so an offer that has been destroyed fails the test
    // like one that was closed.
    EXPECT_TRUE(offer && !offer->IsClosed()) << "the offer went with an advert that never played";
    EXPECT_EQ(LevelSceneMgr::extraStep, before);
}

TEST_F(LevelWon, AnUntouchedFiveMoveOfferLeavesByItself) {
    Start(30);
    UIMgr::Instance()->ShowAlert(LevelPre5StepAlert::kKey, {.openAnimation = 0});
    driver.WaitForWindow("LevelPre5StepAlert");
    // The limit follows the offer's own time with a second to spare, so changing kAutoClose keeps
    // the test valid.
    driver.WaitForWindowToClose("LevelPre5StepAlert", LevelPre5StepAlert::kAutoClose + 1);
    // Leaving unused still lets the level's start go on, once, and gives no moves.
    EXPECT_EQ(nextPops, 1);
    EXPECT_EQ(LevelSceneMgr::extraStep, 0);
}

TEST_F(LevelWon, AMilestoneIsGrantedAtTheFirstClearOnlyOnceItsContentIsThere) {
    Start(50);
    // The milestone's content is not marked as downloaded yet, so nothing is paid. The grant is
    // not used up either, as the same call pays once the flag is set.
    MilestoneU::TryGrantOnLevelClear(50);
    EXPECT_EQ(PlayerData::GoldCoin(), 1000);

    PrefsU::SetInt("kHadDownloadedMilestone", 1);
    // Level 49 pays nothing even with the content there.
    MilestoneU::TryGrantOnLevelClear(49);
    EXPECT_EQ(PlayerData::GoldCoin(), 1000);
    MilestoneU::TryGrantOnLevelClear(50);
    EXPECT_EQ(PlayerData::GoldCoin(), 1000 + 300);

    // The level after the milestone is unlocked only now, after the grant, and the flags of a
    // first win are set by hand. The window may then show, and it can still read the 300 coins
    // already paid.
    PlayerData::SetMaxUnlockLevelId(51);
    GameMgr::unlockedNextLevelId = GameMgr::recordLastGameSuccess = true;
    EXPECT_TRUE(MilestoneU::CheckShouldShow());
    EXPECT_EQ(MilestoneU::PeekGrantedCoinCount(), 300);
}

TEST_F(LevelWon, AMilestoneFliesItsRewardsOnceHoweverOftenItIsTapped) {
    Start(51);
    // The window is handed a pointer to the table's own row, not to a temporary, so the row is
    // still there when the callback runs.
    UIMgr::Instance()->ShowAlert<MilestoneAlert>(
        MilestoneAlert::kKey, Unowned([](Ref<MilestoneAlert> milestone) { milestone->Init(&MilestoneCFG::at(50)); }));
    const Ref<MilestoneAlert> milestone = driver.WaitForWindow("MilestoneAlert").As<MilestoneAlert>();
    EXPECT_EQ(milestone->RewardCount(), 3);
    driver.WaitUntil("the tap to continue", [&] { return milestone->CanContinue(); }, 5);
    // Raised by hand so that its fall can be seen: the flying rewards have to release the coin bar
    // again.
    MilestoneU::SetHoldCoinBarUntilFly(true);
    milestone->OnContinueClick();
    // The second press comes while the first one's rewards are on their way and must not send them
    // again.
    milestone->OnContinueClick();
    // The three rewards leave 0.12 seconds apart, which gives 0.36 + 2.6, or 2.96 seconds at most
    // until the window is gone.
    driver.WaitForWindowToClose("MilestoneAlert", 3 * 0.12f + 2.6f);
    EXPECT_FALSE(MilestoneU::HoldCoinBarUntilFly());
}

TEST_F(LevelWon, TheLevelsCoinCounterLeavesOutWhatTheLevelHasNotShownYet) {
    Start();
    PlayerData::SetGoldCoin(300);
    GameMgr::isInLevelScene = true;
    GameMgr::lastLevelHadGetCoinCount = 40;
    UIMgr::Instance()->ShowAlert<TempGetFlyCoinAlert>(
        TempGetFlyCoinAlert::kKey, Unowned([](Ref<TempGetFlyCoinAlert> coins) { coins->DoShow(20); }),
        {.uiOrder = UIOrder::Alert1, .openAnimation = 0, .showBlackBgType = kNoMask});
    const Ref<TempGetFlyCoinAlert> coins = driver.WaitForWindow("TempGetFlyCoinAlert").As<TempGetFlyCoinAlert>();
    // The balance of 300 already holds coins that the player has not seen: the level's 40 and the
    // 20 about to fly. The counter therefore starts at 300 - 40 - 20 = 240.
    EXPECT_EQ(coins->ShownCoins(), 240);
    // Four hits of 5 bring in the whole 20, so it stands at 260, which is still 40 below the
    // balance.
    for (int hit = 0; hit < 4; ++hit) ObserverMgr::notifyObserver("TempCoinFlyHit", 5);
    EXPECT_EQ(coins->ShownCoins(), 260);
    // A hit beyond the announced 20 must not count, or the counter would give away part of the
    // level's 40.
    ObserverMgr::notifyObserver("TempCoinFlyHit", 5);
    EXPECT_EQ(coins->ShownCoins(), 260);
    ObserverMgr::notifyObserver("TempCoinFlyEnd");
    driver.WaitForWindowToClose("TempGetFlyCoinAlert", 1.5f);
}

// The real road: a level started from home and won while the streak event runs, for a player in the rescue event's
// group: the streak panel comes into sight at the foot of the screen.
TEST_F(LevelWon, ALevelWonFromHomeShowsTheStreakPanelWhileItsEventRuns) {
    // Both events are opened, so the streak has to win its place over the rescue panel here too.
    Script::Run(driver, "open home:38; event open WinningStreak; event open Rescue24; tap startBtn; "
                        "window GameStartAlert; tap playSmallButton; win-board; tap tapToContinueButton; "
                        "window LevelSucessAlert; wait 4");
    const Ref<LevelSucessAlert> won = driver.Window("LevelSucessAlert").As<LevelSucessAlert>();
    ASSERT_TRUE(won);
    const Ref<Node> panel = driver.Find("LevelSucessAlert/WinningStreakObj");
    // An active panel can still lie off the screen, so this only shows that it was chosen. The
    // text check after it needs the panel's words to be in sight.
    ASSERT_TRUE(panel && panel->ActiveInHierarchy()) << driver.Describe();
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2017001"))) << "the panel stands below the screen's foot";
}
