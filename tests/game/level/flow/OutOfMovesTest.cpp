// The offer of more moves, and giving a level up: what each costs and grants, through real taps.
#include "engine/assets/Assets.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "game/ads/ADMgr.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/flow/OutOfStepTips.h"
#include "game/level/flow/end/GiveUpAlert.h"
#include "game/level/flow/end/LevelQuitTip.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/level/flow/end/OutOfStepOffer.h"
#include "game/level/flow/end/StepReward.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "tests/game/ads/RewardAdvert.h"

#include <gmock/gmock.h>

namespace {

class OutOfMoves : public testing::Test {
protected:
    // A player past the first discounts, who has played the level `plays` times.
    void Start(int plays = 0, int discountsUsed = 2) {
        driver.SaveReturningPlayer(48);
        PlayerData::SetBuyStepDiscountTimes(discountsUsed);
        PlayerData::SetLastPlayLevelPlayCount(plays);
        PlayerData::SetMaxUnlockLevelPlayCount(plays);
        PlayerData::SetGoldCoin(2000);
        driver.OpenStage();
    }

    Ref<OutOfStepAlert> Open() {
        UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
        return driver.WaitForWindow("OutOfStepAlert").As<OutOfStepAlert>();
    }

    Ref<GiveUpAlert> OpenGiveUp() {
        UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
        return driver.WaitForWindow("GiveUpAlert").As<GiveUpAlert>();
    }

    void WatchToTheEnd() {
        driver.Wait(8);
        driver.Tap("advertCloseBtn");
        driver.Wait(2);
    }

    void GiveUpWithAnInterstitialDue(std::string_view key, std::string_view giveUpButton) {
        Start();
        PlayerData::SetMaxUnlockLevelId(120);
        PlayerData::SetNoAdLevelFailedCount(5);
        LoadRewardAdvert(driver);
        driver.WaitUntil("an interstitial", [] { return ADMgr::Instance()->IsCanShowInterstitialAd(true); }, 30);
        livesBefore = PlayerData::LifeCount();
        UIMgr::Instance()->ShowAlert(key);
        driver.WaitForWindow(key.substr(key.rfind('/') + 1));
        driver.Tap(giveUpButton);
    }

    void ExpectTheRetryAlone() {
        EXPECT_EQ(PlayerData::GoldCoin(), 2000);
        EXPECT_EQ(LevelSceneMgr::extraStep, 0);
        EXPECT_EQ(PlayerData::LifeCount(), livesBefore - 1);
        driver.WaitForWindow("GameStartAlert", 30);
    }

    Driver driver;
    int livesBefore = 0;
};

}

TEST_F(OutOfMoves, EachContinueCostsMoreUntilTheLastRowAndDiscountsHaveTheirOwnCount) {
    driver.OpenStage();
    struct Case {
        int coin, ad, discounted, price;
    };
    for (const Case& c : {Case{0, 0, 0, 900},
                          {1, 0, 0, 1200},
                          {1, 1, 0, 1500},
                          {11, 0, 0, 1800},
                          // After a discounted purchase, adverts no longer move the price on.
                          {1, 3, 1, 900},
                          {3, 3, 1, 1500}}) {
        LevelSceneMgr::coinAddStepCount = c.coin;
        LevelSceneMgr::adAddStepCount = c.ad;
        LevelSceneMgr::discountCoinAddStepCount = c.discounted;
        EXPECT_EQ(OutOfStepOffer::PurchaseRow().Price, c.price) << c.coin << " " << c.ad << " " << c.discounted;
    }
}

TEST_F(OutOfMoves, BuyingChargesTheTablesPriceOnceAndGrantsTheMovesWithTheBonus) {
    Start(5);
    const Ref<OutOfStepAlert> window = Open();
    driver.Wait(3);
    EXPECT_EQ(window->continueReward->StepTex->TextStr(), "+10");
    // A double tap lands twice in one frame.
    window->OnCoinContinueBtn();
    window->OnCoinContinueBtn();
    EXPECT_EQ(PlayerData::GoldCoin(), 1100);
    EXPECT_EQ(LevelSceneMgr::extraStep, 10);
    EXPECT_EQ(LevelSceneMgr::coinAddStepCount, 1);
    driver.WaitForWindowToClose("OutOfStepAlert");
}

TEST_F(OutOfMoves, TooFewCoinsChargeNothingAndTheOfferStays) {
    Start();
    PlayerData::SetGoldCoin(899);
    Open();
    driver.Tap("playBtn");
    driver.Step(2);
    EXPECT_EQ(PlayerData::GoldCoin(), 899);
    EXPECT_EQ(LevelSceneMgr::extraStep, 0);
    EXPECT_TRUE(driver.Window("OutOfStepAlert"));
}

TEST_F(OutOfMoves, ANewPlayersFirstContinueIsFreeAndBringsNoBonus) {
    Start(5, 0);
    const Ref<OutOfStepAlert> window = Open();
    EXPECT_FALSE(window->playBtn->node->ActiveInHierarchy());
    driver.Tap("freeBtn");
    EXPECT_EQ(PlayerData::GoldCoin(), 2000);
    EXPECT_EQ(PlayerData::BuyStepDiscountTimes(), 1);
    EXPECT_EQ(LevelSceneMgr::extraStep, 5);
    EXPECT_EQ(LevelSceneMgr::discountCoinAddStepCount, 1);
}

TEST_F(OutOfMoves, TheAttemptBonusIsSharedTwoFifthsAndThreeFifthsBetweenTheAdverts) {
    // Five plays earn 5 moves: 2 and 3 of them go to the adverts of 2 and 3 moves.
    Start(5);
    LoadRewardAdvert(driver);
    const Ref<OutOfStepAlert> window = Open();
    driver.Wait(3);
    EXPECT_EQ(window->firstStepNum2->TextStr(), "+4");
    EXPECT_EQ(window->firstStepNum3->TextStr(), "+6");
    EXPECT_EQ(window->firstStepNum1->TextStr(), "+10");
}

// The bonus of a level played again flies into the counts of both pages, the coins' and the adverts': neither the
// flying numbers nor their sparkles join the rows and columns that hold the counts, whose tiles stay where they stood.
TEST_F(OutOfMoves, TheBonusFliesInWithoutPushingThePagesTilesAside) {
    Start(5);
    for (const bool adverts : {false, true}) {
        SCOPED_TRACE(adverts ? "the adverts' page" : "the coins' page");
        if (adverts) LoadRewardAdvert(driver);
        const Ref<OutOfStepAlert> window = Open();
        const Ref<Node> page = adverts ? window->firstRoot : window->normalRoot;
        ASSERT_TRUE(page->ActiveInHierarchy());
        std::vector<std::pair<Ref<Node>, Vec3>> placed;
        page->ForEachInSubtree(
            false, [&](const Node& each) { placed.emplace_back(Ref(const_cast<Node*>(&each)), each.LocalPosition()); });
        driver.Wait(4);
        EXPECT_EQ((adverts ? window->firstStepNum1 : window->continueReward->StepTex)->TextStr(), "+10");
        for (const auto& [part, at] : placed) {
            ASSERT_TRUE(part);
            EXPECT_NEAR(part->LocalPosition().x, at.x, 1) << part->Name();
            EXPECT_NEAR(part->LocalPosition().y, at.y, 1) << part->Name();
        }
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose("OutOfStepAlert");
    }
}

// Opened while no advert has loaded, the window offers coins; an advert that loads then turns it into the advert
// offer, which shows and grants the moves of the table's advert rows, as one opened with an advert does.
TEST_F(OutOfMoves, AnAdvertLoadedAfterOpeningOffersTheMovesOfTheTablesRows) {
    Start(1);
    AdsCFG::items["AdsFailLevel1"].Rewards = "0_4";
    AdsCFG::items["AdsFailLevel2"].Rewards = "0_6";
    const Ref<OutOfStepAlert> window = Open();
    ASSERT_FALSE(window->firstAdBtn->node->ActiveInHierarchy()) << "no advert yet: the coins' offer";
    LoadRewardAdvert(driver);
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    window->UpdateBtns();
    driver.Wait(3);
    ASSERT_TRUE(window->firstAdBtn->node->ActiveInHierarchy());
    EXPECT_EQ(window->firstStepNum2->TextStr(), "+4");
    EXPECT_EQ(window->firstStepNum3->TextStr(), "+6");
    EXPECT_EQ(window->firstStepNum1->TextStr(), "+10");
    driver.Tap("firstAdBtn");
    WatchToTheEnd();
    driver.Tap("secondPlayBtn2");
    EXPECT_EQ(LevelSceneMgr::extraStep, 4);
    CfgFiles::LoadAll();
}

// The lives shop draws its heart as the lives' state changes, not at every frame it stands: full lives keep the one
// drawn, and a life spent meanwhile brings the countdown's heart and the new count.
TEST_F(OutOfMoves, TheLivesShopDrawsItsHeartOnlyWhenTheLivesStateChanges) {
    Start();
    PlayerData::SetLifeCount(GameMgr::LifeMaxCount());
    UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey);
    driver.WaitForWindow("LifeStoreAlert");
    driver.Wait(0.5f);
    const Ref<Node> heartNode = driver.Find("LifeStoreAlert/lifeIcon");
    const Ref<Image> heart = heartNode ? heartNode->GetComponent<Image>() : nullptr;
    ASSERT_TRUE(heart && heart->GetSprite());
    heart->SetSprite({}); // a mark: a heart drawn again would fill it
    driver.Wait(0.5f);
    EXPECT_FALSE(heart->GetSprite()) << "the full shop drew its heart again while nothing changed";
    PlayerData::SetLifeCount(GameMgr::LifeMaxCount() - 1);
    driver.Wait(0.5f);
    EXPECT_TRUE(heart->GetSprite());
    const Ref<Node> count = driver.Find("LifeStoreAlert/lifeCountText");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->GetComponent<TextLabelEx>()->TextStr(), std::to_string(GameMgr::LifeMaxCount() - 1));
}

TEST_F(OutOfMoves, TwoWatchedAdvertsGrantBothAndCountForTheDay) {
    Start(1);
    LoadRewardAdvert(driver);
    const Ref<OutOfStepAlert> window = Open();
    driver.Tap("firstAdBtn");
    EXPECT_EQ(LevelSceneMgr::addStepAdShowTimes, 1);
    WatchToTheEnd();
    EXPECT_EQ(window->AdShowTimes(), 1);
    EXPECT_EQ(PlayerData::LevelFailAdDailyTimes(), 1);

    driver.WaitUntil("a second advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    driver.Tap("secondAdBtn");
    WatchToTheEnd();
    EXPECT_EQ(window->AdShowTimes(), 2);
    EXPECT_EQ(PlayerData::LevelFailAdDailyTimes2(), 1);
    driver.Tap("secondPlayBtn1");
    EXPECT_EQ(LevelSceneMgr::extraStep, 5);
    EXPECT_EQ(LevelSceneMgr::adAddStepCount, 1);
    EXPECT_EQ(PlayerData::GoldCoin(), 2000);
}

// The advert's answer comes a moment after its screen has gone: a close tapped or Back pressed in that moment leaves
// the offer to take it, so the watched advert's moves are offered and counted.
class OutOfMovesClosedAsTheAdvertEnds : public OutOfMoves, public testing::WithParamInterface<std::string_view> {};

TEST_P(OutOfMovesClosedAsTheAdvertEnds, TheWatchedAdvertsMovesStand) {
    Start(1);
    LoadRewardAdvert(driver);
    const Ref<OutOfStepAlert> window = Open();
    driver.Tap("firstAdBtn");
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    GetParam() == "Back" ? driver.PressBack() : driver.Tap(window->closeBtn->node);
    driver.Wait(2);
    ASSERT_TRUE(window && !window->IsClosed());
    EXPECT_EQ(window->AdShowTimes(), 1);
    EXPECT_EQ(PlayerData::LevelFailAdDailyTimes(), 1);
    EXPECT_TRUE(window->secondPlayBtn2->node->ActiveInHierarchy()) << "the moves watched for are offered";
}

INSTANTIATE_TEST_SUITE_P(Closing, OutOfMovesClosedAsTheAdvertEnds, testing::Values("Close", "Back"),
                         [](const testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); });

// The mark of a started advert is what a resumed level trusts; an advert that never started must not leave it.
TEST_F(OutOfMoves, AnAdvertThatCannotStartLeavesNoMarkOfHavingStarted) {
    Start(1);
    PlayerData::SetMaxUnlockLevelId(120);
    LoadRewardAdvert(driver);
    driver.WaitUntil("an interstitial", [] { return ADMgr::Instance()->IsInterstitialAdLoaded(); }, 30);
    const Ref<OutOfStepAlert> window = Open();
    // Another advert is already in front, so this one is refused.
    ASSERT_TRUE(ADMgr::Instance()->ShowInterstitialAd(Unowned([](bool) {})));
    window->ContinueAdBtnCallback1();
    EXPECT_EQ(LevelSceneMgr::addStepAdShowTimes, 0);
    EXPECT_TRUE(window->rootObj->ActiveSelf());
    EXPECT_EQ(window->AdShowTimes(), 0);
}

TEST_F(OutOfMoves, ASecondAdvertOverItsDailyCapStaysGreyWhateverLoads) {
    Start(1);
    PlayerData::SetLevelFailAdDailyTimes2(ADMgr::failLevelAdVo2()->Caps);
    LoadRewardAdvert(driver);
    const Ref<OutOfStepAlert> window = Open();
    driver.Tap("firstAdBtn");
    WatchToTheEnd();
    driver.WaitUntil("another advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    window->UpdateBtns();
    EXPECT_FALSE(window->secondAdBtn->node->ActiveInHierarchy());
    EXPECT_TRUE(window->secondGrayAdBtn->node->ActiveInHierarchy());
}

// A resumed level whose first advert had started reopens on the second advert page, even when the table lacks the
// advert rows: the moves it had stand, and the second advert is grey.
TEST_F(OutOfMoves, TheSecondAdvertPageFromASavedLevelStandsWithoutItsTableRows) {
    Start(1);
    AdsCFG::items.erase("AdsFailLevel1");
    AdsCFG::items.erase("AdsFailLevel2");
    const Ref<OutOfStepAlert> window = Open();
    window->InitSecondAdByCache();
    EXPECT_TRUE(window->secondRoot->ActiveSelf());
    EXPECT_TRUE(window->secondGrayAdBtn->node->ActiveSelf());
    EXPECT_FALSE(window->secondAdBtn->node->ActiveSelf());
    CfgFiles::LoadAll();
}

TEST_F(OutOfMoves, GivingUpCostsOneLifeHoweverOftenItIsPressed) {
    Start();
    // An interstitial comes first, and the window waits for it.
    PlayerData::SetMaxUnlockLevelId(120);
    PlayerData::SetNoAdLevelFailedCount(5);
    LoadRewardAdvert(driver);
    driver.WaitUntil("an interstitial", [] { return ADMgr::Instance()->IsCanShowInterstitialAd(true); }, 30);
    const int lives = PlayerData::LifeCount();
    const Ref<OutOfStepAlert> window = Open();
    driver.Tap("Close");
    window->OnExitButtonPressed();
    window->OnCloseBtn();
    EXPECT_EQ(PlayerData::LifeCount(), lives - 1);
}

// Once the player has given up and an interstitial is on its way, no other press may take the level back: the life and
// the unfinished level are already spent, and the retry must still come.
TEST_F(OutOfMoves, AfterGivingUpOnTheOfferNoOtherPressTakesTheLevelBack) {
    GiveUpWithAnInterstitialDue(OutOfStepAlert::kKey, "Close");
    driver.Tap("playBtn");
    driver.PressBack();
    ExpectTheRetryAlone();
}

TEST_F(OutOfMoves, AfterGivingUpInTheQuitWindowNoOtherPressTakesTheLevelBack) {
    GiveUpWithAnInterstitialDue(GiveUpAlert::kKey, "btnTxt");
    driver.PressBack();
    driver.Window("GiveUpAlert").As<GiveUpAlert>()->OnResumeButtonPressed();
    ExpectTheRetryAlone();
}

TEST_F(OutOfMoves, GivingUpGoesHomeWhenTheRetryCannotBeShown) {
    Start();
    Assets::Provide(Format("Assets/Res/{0}", GameStartAlert::kKey), std::make_shared<Blob>());
    OpenGiveUp();
    driver.Tap("btnTxt");
    driver.WaitForScene("MainScene", 10);
    Faults::Take();
}

TEST_F(OutOfMoves, TheGiveUpWindowCostsOneLifeOnADoubleTap) {
    Start();
    const int lives = PlayerData::LifeCount();
    const Ref<GiveUpAlert> window = OpenGiveUp();
    EXPECT_TRUE(driver.Shows("If you leave now, you lose a life."));
    window->OnExitButtonPressed();
    window->OnExitButtonPressed();
    EXPECT_TRUE(window->IsConfirmed());
    EXPECT_EQ(PlayerData::LifeCount(), lives - 1);
}

TEST_F(OutOfMoves, GivingUpWhileLivesAreUnlimitedCostsNone) {
    driver.SaveReturningPlayer(48);
    PlayerData::SetLifeEndlessEndTime(TimeU::Now() + 3'600'000);
    driver.OpenStage();
    const int lives = PlayerData::LifeCount();
    OpenGiveUp();
    EXPECT_TRUE(driver.Shows("You keep all your lives, and your garden waits for you."));
    driver.Tap("btnTxt");
    EXPECT_EQ(PlayerData::LifeCount(), lives);
}

TEST_F(OutOfMoves, TheBannerOpensTheOfferEvenWhenItOverstays) {
    Start();
    UIMgr::Instance()->ShowAlert(OutOfStepTips::kKey, {.openAnimation = 0, .showBlackBgType = kNoMask});
    // Held up, as by a long frame: its own timing never comes to an end.
    driver.WaitForWindow("OutOfStepTips")->StopAllRoutines();
    driver.WaitForWindow("OutOfStepAlert", OutOfStepTips::kLongestStay + 1);
    EXPECT_FALSE(driver.Window("OutOfStepTips"));
}

TEST_F(OutOfMoves, TheFirstPressWarnsOfTheStreakAtStakeAndOnlyTheSecondGivesUp) {
    Start();
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::WinningStreak, ActivityInfo::kOpen);
    events.WinningStreakPreCount = 2;
    const int lives = PlayerData::LifeCount();
    const Ref<GiveUpAlert> window = OpenGiveUp();
    driver.Tap("btnTxt");
    EXPECT_TRUE(window->levelQuitTip->IsShown());
    EXPECT_TRUE(window->levelQuitTip->streakObj->ActiveInHierarchy());
    EXPECT_TRUE(driver.Shows("If you give up, you lose: Win streak!"));
    EXPECT_EQ(PlayerData::LifeCount(), lives);
    driver.Tap("btnTxt");
    EXPECT_EQ(PlayerData::LifeCount(), lives - 1);
}

// The warning names what each event would lose in words, the cups among them, never a text's number.
TEST_F(OutOfMoves, TheFirstPressNamesTheCupsAndTheBurgersAtStake) {
    Start();
    ActivityData& events = PlayerData::GetActivityData();
    for (const ActivityType cup : {ActivityType::LevelCup, ActivityType::LevelCup2}) {
        events.SetActivityState(cup, ActivityInfo::kOpen);
        events.SetActivityEndTime(cup, TimeU::Now() + 3'600'000);
        GameMgr::HadDownloadedActivityList.push_back(int(cup));
    }
    const Ref<GiveUpAlert> window = OpenGiveUp();
    driver.Tap("btnTxt");
    ASSERT_TRUE(window->levelQuitTip->IsShown());
    EXPECT_TRUE(driver.Shows("If you give up, you lose: Cups and Burgers!"));
}

// The balloon dog's balloons are named as what is lost, never as the prompt its own windows show under a reward.
TEST_F(OutOfMoves, TheFirstPressNamesTheDogsBalloonAtStake) {
    Start();
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::BalloonDog, ActivityInfo::kOpen);
    events.SetActivityEndTime(ActivityType::BalloonDog, TimeU::Now() + 3'600'000);
    events.BalloonDogLifePoint = 2;
    events.BalloonDogProgress = 1;
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::BalloonDog));
    const Ref<GiveUpAlert> window = OpenGiveUp();
    driver.Tap("btnTxt");
    ASSERT_TRUE(window->levelQuitTip->IsShown());
    EXPECT_TRUE(window->levelQuitTip->balloonDogObj->ActiveInHierarchy());
    EXPECT_TRUE(driver.Shows("If you give up, you lose: Dog balloon!"));
}

TEST_F(OutOfMoves, TheFirstPressWarnsOfTheSuperColourBallAtStakeWithItsLitIcon) {
    Start();
    PlayerData::GetActivityData().SetActivityState(ActivityType::SuperColor, ActivityInfo::kOpen);
    GameMgr::isSuperColor = true;
    const Ref<GiveUpAlert> window = OpenGiveUp();
    driver.Tap("btnTxt");
    driver.Wait(0.5f);
    EXPECT_TRUE(window->levelQuitTip->IsShown());
}

TEST_F(OutOfMoves, TheRowOfAContinueShrinksForOneOrTwoBonusItemsAndDropsThePlusWithout) {
    Start();
    const Ref<OutOfStepAlert> window = Open();
    const Ref<StepReward> row = window->continueReward;
    struct Case {
        int a, b, c;
        float scale;
        bool plus;
    };
    for (const Case& k :
         {Case{0, 0, 0, 1, false}, {21, 0, 0, 0.8f, true}, {21, 22, 0, 0.8f, true}, {21, 22, 23, 1, true}}) {
        row->SetRewardType(5, k.a, k.b, k.c);
        EXPECT_FLOAT_EQ(row->node->LocalScale().x, k.scale) << k.a << k.b << k.c;
        EXPECT_EQ(row->Plus->ActiveSelf(), k.plus);
        EXPECT_EQ(row->Item3->ActiveSelf(), k.c > 0);
    }
    EXPECT_EQ(row->StepTex->TextStr(), "+5");
}

TEST_F(OutOfMoves, ABannerLiftsTheWindowAndWithoutOneItSitsLow) {
    Start();
    const Ref<OutOfStepAlert> plain = Open();
    EXPECT_FLOAT_EQ(plain->rootObj->AnchoredPosition().y, 30);
    EXPECT_FALSE(plain->bannerRect->ActiveSelf());
    plain->OnCoinContinueBtn();
    driver.WaitForWindowToClose("OutOfStepAlert");

    PlayerData::GetActivityData().SetActivityState(ActivityType::BattlePass, ActivityInfo::kOpen);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    OutOfStepAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey, {.queue = queue});
    const Ref<OutOfStepAlert> offered = driver.WaitForWindow("OutOfStepAlert").As<OutOfStepAlert>();
    EXPECT_EQ(OutOfStepAlert::BannerCount, 1);
    EXPECT_FLOAT_EQ(offered->rootObj->AnchoredPosition().y, 150);
    EXPECT_TRUE(offered->bannerRect->ActiveSelf());
    EXPECT_TRUE(driver.Shows("Play on with +5 moves!"));
}

TEST_F(OutOfMoves, GivingUpAOneShotLevelGoesHomeWithoutAnInterstitial) {
    Start();
    LevelSceneMgr::levelConfig = std::make_shared<LevelConfig>();
    LevelSceneMgr::levelConfig->levelDifficultyType = LevelDifficultyType::OneShot;
    const int lives = PlayerData::LifeCount();
    OpenGiveUp();
    EXPECT_TRUE(driver.Shows("This level allows a single try. Leave it now?"));
    driver.Tap("btnTxt");
    driver.WaitForWindowToClose("GiveUpAlert", 0.1f);
    EXPECT_FALSE(SceneMgr::isSceneLoading);
    driver.Wait(0.25f);
    EXPECT_TRUE(SceneMgr::isSceneLoading);
    EXPECT_EQ(PlayerData::LifeCount(), lives - 1);
    EXPECT_EQ(ADMgr::Instance()->NoAdGameFailedCount(), 0);
}

namespace {

struct Shape {
    Vec2Int size;
    int notch;
};

class OutOfMovesCoins : public testing::TestWithParam<Shape> {
protected:
    Driver driver{{.size = GetParam().size, .notch = GetParam().notch}};
};

} // namespace

// The purse hangs below the window's frame and within its width, icon and all, as the other windows hold theirs.
TEST_P(OutOfMovesCoins, TheCoinsHangWithinTheWindowsWidth) {
    driver.SaveReturningPlayer(48);
    driver.OpenStage();
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
    driver.Wait(3);
    const Rect frame = driver.ScreenRectOf(driver.Find("OutOfStepAlert/Root"));
    const Rect icon = driver.ScreenRectOf(driver.Find("OutOfStepAlert/coinBar/Icon"));
    const Rect bar = driver.ScreenRectOf(driver.Find("OutOfStepAlert/coinBar"));
    EXPECT_GE(icon.Min().x, frame.Min().x) << "the coins' icon pokes out past the window's left edge";
    EXPECT_LE(bar.Max().x, frame.Max().x);
    EXPECT_LE(std::max(icon.Max().y, bar.Max().y), frame.Min().y) << "the purse lies over the window";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutOfMovesCoins,
                         testing::Values(Shape{{1080, 1920}, 0}, Shape{{1080, 2400}, 90}, Shape{{1536, 2048}, 0}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

namespace {

// A weekend on which the monthly and weekend gifts sell.
class OutOfMovesPages : public testing::TestWithParam<Shape> {
protected:
    Driver driver{{.size = GetParam().size, .notch = GetParam().notch, .now = DateTime(2027, 1, 9, 12).Stamp()}};
};

} // namespace

// The gifts' banners are laid out taller than the pass's, for which the out-of-moves window's page is cut: each stands
// whole in the page, title, clock and price, where the page cut off their titles and half their buy buttons.
TEST_P(OutOfMovesPages, EachBannerStandsWholeInItsPage) {
    for (const ActivityType gift : {ActivityType::MonthlyGift, ActivityType::WeekendGift})
        driver.FetchEventContent(gift);
    driver.LaunchToHome(45);
    driver.PassTheVisitsPopups();
    Script::Run(driver, "event open MonthlyGift; event open WeekendGift");
    const ResQueuePtr queue = ResQueueU::GetQueue();
    OutOfStepAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey, {.queue = queue});
    const Ref<OutOfStepAlert> window = driver.WaitForWindow("OutOfStepAlert").As<OutOfStepAlert>();
    driver.Wait(2);
    const Rect page = driver.ScreenRectOf(window->bannerRect);
    std::vector<std::string> seen;
    for (const Ref<Node>& banner : window->bannerRect->Find("pageView/Content")->Children()) {
        for (const Ref<Node>& content : banner->Children()) {
            seen.push_back(content->Name());
            for (const Ref<TextLabelEx>& label : content->GetComponentsInChildren<TextLabelEx>()) {
                if (label->TextStr().empty()) continue;
                const Rect text = driver.ScreenRectOf(label->node);
                EXPECT_GE(text.Min().y, page.Min().y) << content->Name() << " " << label->node->Name();
                EXPECT_LE(text.Max().y, page.Max().y) << content->Name() << " " << label->node->Name();
            }
        }
    }
    EXPECT_THAT(seen, testing::IsSupersetOf({"MonthlyBanner(Clone)", "WeekendBanner(Clone)"}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutOfMovesPages,
                         testing::Values(Shape{{1080, 1920}, 0}, Shape{{1080, 2400}, 90}, Shape{{1536, 2048}, 0}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

// The pass's banner, which both the out-of-moves window and the lives shop hold, wears the player's own head in the
// pass's border and speaks of where it stands: the moves the out-of-moves window offers with it, and in the lives shop
// the lives the pass raises, where no badge of moves stands beside them. It is told where it stands only once it is
// alive in its window, and its showing is counted once, for that place.
TEST_F(OutOfMoves, ThePassBannerWearsThePlayersHeadAndSpeaksOfWhereItStands) {
    driver.LaunchToHome(48); // the analytics service, which a launch sets up
    PlayerData::SetHeadIconId(3);
    PlayerData::SetLifeCount(2);
    PlayerData::GetActivityData().SetActivityState(ActivityType::BattlePass, ActivityInfo::kOpen);
    DebugMgr::DebugRuvEvent = true;
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    const struct {
        std::string_view key;
        std::string_view words;
        std::string_view place;
        bool movesBadge;
    } windows[] = {
        {OutOfStepAlert::kKey, "Play on with +5 moves!", "Banner_Fail", true},
        {LifeStoreAlert::kKey, "Lives refill up to 8 instead of 5, all season long", "Banner_Life", false},
    };
    for (const auto& [key, words, place, movesBadge] : windows) {
        Files::Remove(sent);
        const ResQueuePtr queue = ResQueueU::GetQueue();
        if (key == LifeStoreAlert::kKey)
            LifeStoreAlert::PreLoad(*queue);
        else
            OutOfStepAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(key, {.queue = queue});
        const std::string name(key.substr(key.rfind('/') + 1));
        const Ref<BaseAlert> window = driver.WaitForWindow(name);
        driver.Wait(1);
        const Ref<OutOfStepBattlePass> banner = window->node->GetComponentInChildren<OutOfStepBattlePass>();
        ASSERT_TRUE(banner) << name;
        EXPECT_EQ(banner->battlePassDesc->TextStr(), words) << name;
        EXPECT_EQ(banner->stepTex->node->ActiveInHierarchy(), movesBadge) << name;
        const Ref<UserAvatar> head = banner->bpRewardAvatarRoot1->GetComponentInChildren<UserAvatar>();
        ASSERT_TRUE(head) << name << ": the player's head is not in the banner";
        EXPECT_EQ(head->headIconId, 3) << name;
        EXPECT_EQ(head->headBorderId, 7) << name;
        size_t shows = 0, elsewhere = 0;
        for (const std::string& line : Strings::Words(Files::Read(sent).value_or(""), "\n")) {
            if (line.find("Banner_Show") == std::string::npos) continue;
            ++(line.find(place) != std::string::npos ? shows : elsewhere);
        }
        EXPECT_EQ(shows, 1u) << name;
        EXPECT_EQ(elsewhere, 0u) << name;
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose(name);
    }
}

// The new-year gift sells its tiers one after another, each a kind of its own on the content of the first. The tier on
// sale keeps its banner under the out-of-moves window, as under the lives shop: after the first tier, as with it.
TEST(OutOfMovesBanners, TheGiftsBannerStandsForEachTierOnSale) {
    Driver driver({.now = DateTime(2026, 12, 31, 9).Stamp()});
    driver.FetchEventContent(ActivityType::NewYearGift);
    driver.LaunchToHome(45);
    driver.PassTheVisitsPopups();
    Script::Run(driver, "event open NewYearGift");
    ActivityData& events = PlayerData::GetActivityData();
    const int64_t end = events.GetActivityInfo(ActivityType::NewYearGift).EndTime;
    PlayerData::SetLifeCount(0);
    for (const ActivityType tier : {ActivityType::NewYearGift, ActivityType::NewYearGift2}) {
        SCOPED_TRACE(EnumName(tier));
        if (tier != ActivityType::NewYearGift) {
            events.SetActivityState(ActivityType::NewYearGift, ActivityInfo::kFinished);
            events.SetActivityState(tier, ActivityInfo::kOpen);
            events.activityInfos[int(tier)].EndTime = end;
            events.SaveData();
        }
        ActivityMgr::SetCurNewYearActivity();
        ASSERT_EQ(ActivityMgr::newYearType, tier);
        const auto holds = [](const std::vector<std::string>& paths) {
            return std::ranges::any_of(paths, [](const std::string& p) { return p.ends_with("/NewYearBanner"); });
        };
        EXPECT_TRUE(holds(OutOfStepOffer::BannerPaths())) << "out of moves";
        EXPECT_TRUE(holds(LifeStoreAlert::PlanBanners())) << "in the lives shop";
    }
}
