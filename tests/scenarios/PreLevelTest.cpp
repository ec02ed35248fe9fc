// The pre-level window, its boosters, the booster shop, the lives shop and the advert for a booster, through taps.
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ADMgr.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigMgr.h"
#include "game/config/PlayerTables.h"
#include "game/config/ShopTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/flow/start/AdReward.h"
#include "game/level/flow/start/ItemBuyAlert.h"
#include "game/level/flow/start/LevelLists.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/level/flow/start/WinningStreak.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/SuperColorBtn.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/AlertTitle.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "lab/gallery/SampleSaves.h"
#include "tests/game/ads/RewardAdvert.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kLevel = 5;

int Held(int itemId) { return PlayerData::GetItemData().GetItemInfo(itemId).itemCount; }

class PreLevel : public testing::Test {
protected:
    void Open(int highest = 12) {
        driver.SaveReturningPlayer(highest);
        driver.OpenStage();
        Show();
    }

    Ref<GameStartAlert> Show() {
        UIMgr::Instance()->ShowGameStart(kLevel);
        return driver.WaitForWindow("GameStartAlert").As<GameStartAlert>();
    }

    // A returning player at level 30 on the stage, the super colour open in `state` with no wins in a row and a record
    // of `record`.
    void OpenWithSuperColour(int state, int record) {
        driver.SaveReturningPlayer(30);
        ActivityData& events = PlayerData::GetActivityData();
        events.activityInfos[int(ActivityType::SuperColor)].State = ActivityInfo::kOpen;
        events.SuperColorState = state;
        events.SuperColorWinStreakCount = 0;
        events.SuperColorRecordWinStreakCount = record;
        events.SaveData();
        driver.OpenStage();
    }

    // The retry that a loss opens, from the level's scene where `inLevel`.
    void ShowRetry(bool inLevel) {
        UIMgr::Instance()->ShowGameStart(kLevel,
                                         {.callbackOnOpened = Unowned([inLevel](Ref<BaseAlert> window, auto level) {
                                              if (inLevel) GameMgr::isInLevelScene = true;
                                              window.As<GameStartAlert>()->Init(level, true, true, false, false, false);
                                          })});
        driver.WaitForWindow("GameStartAlert");
    }

    Ref<GameStartAlert> Window() const { return driver.Window("GameStartAlert").As<GameStartAlert>(); }

    // The level starts loading a tenth of a second after the tap.
    void WaitForTheStart() {
        driver.WaitUntil("the level to start loading", [] { return SceneMgr::isSceneLoading; }, 2);
    }

    void WatchTheAdvert() {
        driver.Wait(8);
        driver.Tap("advertCloseBtn");
    }

    Driver driver;
};

}

// The reward line's help button opens the content tip that explains the multiplier, standing on the button, and
// a second press closes it.
TEST_F(PreLevel, TheRewardLinesHelpOpensItsTipOnTheButtonAndClosesIt) {
    Open();
    ResU::Instantiate("Assets/Res/Prefabs/UI/CommonUI/GameStartAlert/LevelReward_Hard",
                      UIMgr::Instance()->GetCanvas(UIOrder::Alert1)->node);
    Ref<LevelRewardItem> line;
    driver.WaitUntil("the reward line", [&] { return bool(line = Scenes::FindFirst<LevelRewardItem>()); }, 2);
    line->UpdateInfo(nullptr, {}, false);
    const Ref<DoubleRewardContentTip> tip = line->node->GetComponentInChildren<DoubleRewardContentTip>();
    ASSERT_TRUE(tip);
    EXPECT_THAT(tip->descTxt->TextStr(), testing::HasSubstr("Every win pays x"));
    EXPECT_FALSE(tip->isOnShow);

    driver.Wait(0.2f); // the line lays itself out
    line->OnHelpButtonClick();
    driver.Wait(0.3f);
    EXPECT_TRUE(tip->isOnShow);
    EXPECT_FLOAT_EQ(tip->node->LocalScale().x, 1);
    const Rect button = line->node->Find("helpBtn")->WorldRect();
    EXPECT_NEAR(tip->node->Position().x, button.Center().x, 0.01f);
    EXPECT_NEAR(tip->node->Position().y, button.Max().y, 0.01f);
    EXPECT_TRUE(tip->downArrow->ActiveSelf()) << "it points down at the button";

    line->OnHelpButtonClick();
    driver.Wait(0.3f);
    EXPECT_FALSE(tip->isOnShow);
    EXPECT_FLOAT_EQ(tip->node->LocalScale().x, 0);
}

// In double time the tip opens over the goals, never over a booster that the player is choosing, and it names the
// coins beside the event item it shows.
TEST(PreLevelLayout, TheDoubleTimeTipLeavesTheBoostersInSight) {
    Driver driver;
    Gallery::Open(driver, "GameStartAlertDoubleReward");
    const Ref<DoubleRewardContentTip> tip = Scenes::FindFirst<DoubleRewardContentTip>();
    ASSERT_TRUE(tip && tip->isOnShow);
    EXPECT_THAT(tip->descTxt->TextStr(), testing::HasSubstr("coins"));
    const Rect bubble = driver.ScreenRectOf(tip->layoutGroup);
    for (const char* booster : {"startItemContent1", "startItemContent2", "startItemContent3"}) {
        const Rect place = driver.ScreenRectOf(driver.Find(booster));
        EXPECT_FALSE(bubble.Overlaps(place)) << booster << " lies under the tip";
    }
}

// The tip speaks of the events' items only beside the icons it shows of them: the rescue's line, whose tip opens while
// no event runs whose items a win multiplies, promises none.
TEST(PreLevelLayout, TheRescueLinesTipPromisesNoItemsWhereItShowsNone) {
    Driver driver;
    Gallery::Open(driver, "RescueGameStartAlertRewardTip");
    const Ref<DoubleRewardContentTip> tip = Scenes::FindFirst<DoubleRewardContentTip>();
    ASSERT_TRUE(tip && tip->isOnShow);
    int icons = 0;
    for (const Ref<Node>& cell : tip->gridLayoutGroup->Children()) icons += cell->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(icons, 0);
    EXPECT_THAT(tip->descTxt->TextStr(), testing::HasSubstr("coins"));
    EXPECT_THAT(tip->descTxt->TextStr(), testing::Not(testing::HasSubstr("of each of these")));
}

TEST_F(PreLevel, PlaySpendsTheChosenBoostersAndTheyActInTheLevel) {
    driver.SaveReturningPlayer(12);
    driver.Launch();
    Show();
    const int bombs = Held(ItemId::Item_StartBomb), rockets = Held(ItemId::Item_StartTwoSpecial);
    driver.Tap("startItemContent2/toggle");
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, ElementsAre(ItemId::Item_StartBomb));
    driver.Tap("playButton");
    driver.Tap("playButton", 0.05f); // a second tap starts nothing more
    WaitForTheStart();
    EXPECT_EQ(Held(ItemId::Item_StartBomb), bombs - 1);
    EXPECT_EQ(Held(ItemId::Item_StartTwoSpecial), rockets);
    EXPECT_THAT(LevelSceneMgr::costGameStartItemIds, ElementsAre(ItemId::Item_StartBomb));
    EXPECT_EQ(PlayerData::LastPlayLevelId(), kLevel);
    driver.WaitForScene(SceneName::kLevel);
    // The level's start steps place the booster on the board.
    driver.WaitUntil("the bomb on the board", [] { return std::ranges::count(LevelPlay::BoardText(), '*') == 1; }, 8);
}

TEST_F(PreLevel, TheSameLevelAgainCountsItsEntriesAndAnotherStartsThemAfresh) {
    driver.SaveReturningPlayer(12);
    driver.OpenStage();
    PlayerData::SetLastPlayLevelId(kLevel);
    PlayerData::SetLastPlayLevelEnterCount(2);
    PlayerData::SetLastPlayLevelPlayCount(4);
    Show()->StartGame(false);
    EXPECT_EQ(PlayerData::LastPlayLevelEnterCount(), 3);
    EXPECT_EQ(PlayerData::LastPlayLevelPlayCount(), 4);
}

TEST_F(PreLevel, WithoutLivesPlayOpensTheLivesShopAndStartsNothing) {
    driver.SaveReturningPlayer(12);
    driver.OpenStage();
    PlayerData::SetLifeCount(0);
    Show();
    driver.Tap("startItemContent1/toggle");
    driver.Tap("playButton");
    driver.WaitForWindow("LifeStoreAlert");
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Window("LifeStoreAlert").As<LifeStoreAlert>()->isFormGameStart);
    EXPECT_TRUE(Window());
    EXPECT_FALSE(SceneMgr::isSceneLoading);
    EXPECT_EQ(Held(ItemId::Item_StartTwoSpecial), 3);
}

TEST_F(PreLevel, BelowTheUnlockLevelTheBoostersAreLockedAndTheLockShowsItsTipForTwoSeconds) {
    Open(4);
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Shows("LV.10"));
    driver.Tap("startItemContent1/lockBtn");
    EXPECT_TRUE(driver.Shows("Unlocks at level 10"));
    driver.Wait(1.5f);
    driver.Tap("startItemContent1/lockBtn");
    driver.Wait(1.5f);
    EXPECT_TRUE(driver.Shows("Unlocks at level 10")) << "a second press restarts the two seconds";
    driver.Wait(0.6f);
    EXPECT_FALSE(driver.Shows("Unlocks at level 10"));
    driver.Tap("playButton");
    WaitForTheStart();
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, IsEmpty());
}

TEST_F(PreLevel, AtTheUnlockLevelTheFirstUseOfEachBoosterIsFree) {
    CfgFiles::LoadAll();
    const int unlock = ParameterCFG::Int("UnlockGameStartItemLevel");
    driver.SaveReturningPlayer(unlock);
    PlayerData::SetMaxUnlockStartItemLevelId(unlock - 1); // the first visit at the unlock level
    PlayerData::SetUnlockStartItemUsed(0);
    driver.OpenStage();
    Show();
    driver.Wait(2); // the unlock animations, which switch all three on
    EXPECT_EQ(PlayerData::MaxUnlockStartItemLevelId(), unlock);
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds,
                ElementsAre(ItemId::Item_StartTwoSpecial, ItemId::Item_StartBomb, ItemId::Item_StartColor));
    driver.Tap("playButton");
    WaitForTheStart();
    for (int id : {ItemId::Item_StartTwoSpecial, ItemId::Item_StartBomb, ItemId::Item_StartColor}) {
        EXPECT_EQ(Held(id), 3);
        EXPECT_TRUE(PlayerData::UnlockStartItemUsed() & (1 << (id % 32)));
    }
}

// A new player owns none of the three when they unlock: they showed ticked and free, and none came onto the board.
TEST_F(PreLevel, AtTheUnlockLevelFreeBoostersGoOntoTheBoardWithNoneInStock) {
    CfgFiles::LoadAll();
    const int unlock = ParameterCFG::Int("UnlockGameStartItemLevel");
    driver.SaveReturningPlayer(unlock);
    PlayerData::SetMaxUnlockStartItemLevelId(unlock - 1);
    PlayerData::SetUnlockStartItemUsed(0);
    const std::vector<int> boosters = {ItemId::Item_StartTwoSpecial, ItemId::Item_StartBomb, ItemId::Item_StartColor};
    driver.Launch();
    for (int id : boosters) PlayerData::GetItemData().GetItemInfo(id).itemCount = 0;
    Show();
    driver.Wait(2);
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, testing::ElementsAreArray(boosters));
    EXPECT_FALSE(driver.Find("startItemContent1")->FindDescendant("AddObj")->ActiveInHierarchy())
        << "free, not for sale";
    driver.Tap("playButton");
    WaitForTheStart();
    for (int id : boosters) EXPECT_EQ(Held(id), 0);
    driver.WaitForScene(SceneName::kLevel);
    const auto specials = [] {
        return std::ranges::count_if(
            LevelPlay::BoardText(), [](char c) { return std::string_view("-|*^@").find(c) != std::string_view::npos; });
    };
    driver.WaitUntil("a rocket, a bomb and a colour ball on the board", [&] { return specials() == 3; }, 8);
}

TEST_F(PreLevel, ABoosterThatIsBoughtComesBackChosenAndOneLeftOnComesBackToo) {
    Open();
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_StartColor).itemCount = 0;
    driver.Tap("startItemContent2/toggle");
    driver.Tap("startItemContent3/toggle");
    const Ref<ItemBuyAlert> shop = driver.WaitForWindow("ItemBuyAlert").As<ItemBuyAlert>();
    EXPECT_FALSE(driver.Window("GameStartAlert"));
    const ItemVo& pack = ItemCFG::at(ItemId::Item_StartColor);
    const int coins = PlayerData::GoldCoin();
    shop->BuyItem();
    shop->BuyItem(); // a double tap pays once
    driver.WaitForWindow("GameStartAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins - pack.CostNum);
    EXPECT_EQ(Held(ItemId::Item_StartColor), pack.GetNum);
    driver.Wait(0.5f);
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds,
                testing::UnorderedElementsAre(ItemId::Item_StartBomb, ItemId::Item_StartColor));
}

TEST_F(PreLevel, ClosingTheBoosterShopBringsTheWindowBackUnchanged) {
    Open();
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_StartBomb).itemCount = 0;
    driver.Tap("startItemContent2/toggle");
    driver.WaitForWindow("ItemBuyAlert");
    const int coins = PlayerData::GoldCoin();
    driver.Tap("ItemBuyAlert/Close");
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(0.5f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, IsEmpty());
}

TEST_F(PreLevel, ABoosterShopThatCannotBeMadeBringsTheWindowBack) {
    Open();
    Assets::Provide(PathU::GetResPath(Format("Assets/Res/{0}", ItemBuyAlert::kKey)), std::make_shared<Blob>());
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_StartBomb).itemCount = 0;
    driver.Tap("startItemContent2/toggle");
    driver.WaitForWindow("GameStartAlert");
    Faults::Take();
    EXPECT_FALSE(driver.Window("ItemBuyAlert"));
    driver.Tap("playButton");
}

// The booster shop closed keeping its dimming for the pre-level window's return. When that window cannot be made, after
// a purchase or a close, the dimming goes with it; the retry of a lost level, whose board is given up, goes on home as
// its own close does. What was bought stays bought.
TEST_F(PreLevel, APreLevelWindowThatCannotComeBackLeavesNoDimmingBehindAndARetryGoesHome) {
    struct Case {
        bool retry, buy;
    };
    driver.SaveReturningPlayer(12);
    driver.OpenStage();
    for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        const std::string what = std::string(c.retry ? "retry " : "start ") + (c.buy ? "bought" : "closed");
        if (c.retry)
            ShowRetry(false);
        else
            Show();
        PlayerData::GetItemData().GetItemInfo(ItemId::Item_StartBomb).itemCount = 0;
        driver.Tap("startItemContent2/toggle");
        const Ref<ItemBuyAlert> shop = driver.WaitForWindow("ItemBuyAlert").As<ItemBuyAlert>();
        const int coins = PlayerData::GoldCoin();
        // Out of memory by now, and then its preload and its making fail, each.
        const std::string path = PathU::GetResPath(Format("Assets/Res/{0}", GameStartAlert::kKey));
        ResU::UnloadAssetWithoutDelay(path);
        for (int i = 0; i < 2; ++i) Assets::FailNextLoad(path);
        if (c.buy)
            shop->BuyItem();
        else
            driver.Tap("ItemBuyAlert/Close");
        const ItemVo& pack = ItemCFG::at(ItemId::Item_StartBomb);
        EXPECT_EQ(PlayerData::GoldCoin(), coins - (c.buy ? pack.CostNum : 0)) << what;
        EXPECT_EQ(Held(ItemId::Item_StartBomb), c.buy ? pack.GetNum : 0) << what;
        if (c.retry) driver.WaitForScene(SceneName::kMain);
        driver.Wait(1);
        Faults::Take();
        EXPECT_FALSE(driver.Window("ItemBuyAlert")) << what;
        EXPECT_FALSE(driver.Window("GameStartAlert")) << what;
        EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << what << " " << driver.Describe();
        EXPECT_FALSE(UIMgr::Instance()->HasKeptBlackBg()) << what;
        if (!c.retry) EXPECT_FALSE(SceneMgr::isSceneLoading) << what << ": the player stays where they were";
    }
}

TEST_F(PreLevel, TheAdvertSpinsABoosterThatThenGoesIntoTheLevel) {
    driver.SaveReturningPlayer(30);
    driver.OpenStage();
    LoadRewardAdvert(driver);
    Show();
    driver.Tap("adSmallButton");
    WatchTheAdvert();
    const Ref<GameStartAdRewardAlert> spin =
        driver.WaitForWindow("GameStartAdRewardAlert").As<GameStartAdRewardAlert>();
    driver.WaitUntil("the spin to land", [&] { return spin->Item() && spin->Item()->Item()->HasLanded(); }, 6);
    const int granted = spin->Item()->Item()->SelectRewardId();
    EXPECT_EQ(Window()->AdReward()->itemId, granted);
    EXPECT_EQ(Held(granted), 4);
    EXPECT_EQ(PlayerData::StartLevelAdDailyTimes(), 1);
    EXPECT_GT(PlayerData::StartLevelAdRecoverCD(), TimeU::Now());
    driver.Wait(0.5f);
    driver.TapAt(Vec2(540, 300));
    WaitForTheStart();
    EXPECT_EQ(LevelSceneMgr::gameStartAdsItemId, granted);
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, testing::Contains(granted));
    EXPECT_EQ(Held(granted), 3) << "what the advert gave is spent by the level that it acts in";
    EXPECT_FALSE(driver.Find("adSmallButton")) << "the advert rests until its cool-down ends";
}

// An advert watched while the device's clock stood two days ahead rests no longer than its cool-down once the clock is
// right again, as one watched on the true day does; it kept the advert away for the two days.
TEST_F(PreLevel, AnAdvertWatchedWithTheClockAheadRestsOnlyItsCoolDownOnceTheClockIsRight) {
    driver.SaveReturningPlayer(30);
    driver.OpenStage();
    LoadRewardAdvert(driver);
    const double coolDown = double(ADMgr::startLevelAdVo()->CoolDown) / TimeU::kMsPerSecond;
    for (const double ahead : {0.0, 2.0 * 86400}) {
        driver.MoveClock(ahead);
        PlayerData::SetStartLevelAdRecoverCD(0);
        Show();
        driver.Tap("adSmallButton");
        WatchTheAdvert();
        driver.WaitForWindow("GameStartAdRewardAlert");
        UIMgr::Instance()->CloseAllAlert();
        driver.Step(2);
        driver.MoveClock(-ahead);
        driver.WaitUntil("the next advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
        Show();
        EXPECT_FALSE(driver.Find("adSmallButton")) << ahead;
        driver.MoveClock(coolDown + 1);
        driver.Step(2);
        EXPECT_TRUE(driver.Find("adSmallButton"))
            << "the advert is back after its cool-down, the clock " << ahead << " s ahead";
        UIMgr::Instance()->CloseAllAlert();
        driver.Step(2);
    }
}

// The advert starts a moment after its tap: Back in that moment leaves the window standing for it, where it closed the
// window with the music faded out and no advert to come.
TEST_F(PreLevel, BackTheMomentAfterTheAdvertsTapLeavesTheWindowToItsAdvert) {
    driver.SaveReturningPlayer(30);
    driver.OpenStage();
    LoadRewardAdvert(driver);
    Show();
    driver.Tap("adSmallButton");
    driver.PressBack();
    driver.Step(2);
    EXPECT_TRUE(Window());
    WatchTheAdvert();
    driver.WaitForWindow("GameStartAdRewardAlert");
    EXPECT_EQ(PlayerData::StartLevelAdDailyTimes(), 1);
}

// An advert whose answer never comes leaves the window to its player once the adverts stop waiting for it: its dark
// cover goes, and Back closes it.
TEST_F(PreLevel, AnAdvertThatNeverAnswersLeavesTheWindowToThePlayer) {
    driver.SaveReturningPlayer(30);
    driver.OpenStage();
    Services::Get().adverts = std::make_shared<SilentNetwork>();
    LoadRewardAdvert(driver);
    Show();
    driver.Tap("adSmallButton");
    WatchTheAdvert();
    driver.Wait(ADMgr::kLongestAnswerWait + 1);
    EXPECT_FALSE(driver.Find("adRewardBg")) << "no cover over the window";
    driver.PressBack();
    driver.WaitForWindowToClose("GameStartAlert");
    EXPECT_EQ(PlayerData::StartLevelAdDailyTimes(), 0);
}

TEST_F(PreLevel, WhenTheSpinCannotBeShownTheAdvertsBoosterStillGoesIntoTheLevel) {
    driver.SaveReturningPlayer(30);
    driver.OpenStage();
    Assets::Provide(Format("Assets/Res/{0}", GameStartAdRewardAlert::kKey), std::make_shared<Blob>());
    LoadRewardAdvert(driver);
    Show();
    driver.Tap("adSmallButton");
    WatchTheAdvert();
    driver.WaitUntil("the level to start loading", [] { return SceneMgr::isSceneLoading; }, 5);
    Faults::Take();
    const int granted = LevelSceneMgr::gameStartAdsItemId;
    ASSERT_NE(granted, 0);
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, testing::Contains(granted));
    EXPECT_EQ(Held(granted), 3);
}

TEST_F(PreLevel, AnAdvertThatIsDeclinedLeavesNothingCovered) {
    driver.SaveReturningPlayer(30);
    driver.OpenStage();
    LoadRewardAdvert(driver);
    Show();
    driver.Tap("adSmallButton");
    driver.Wait(0.1f);
    // Another advert is showing already, so this one is declined without an answer.
    ADMgr::Instance()->ShowVideoAd(Unowned([](bool) {}));
    driver.Wait(0.3f);
    EXPECT_FALSE(driver.Find("adRewardBg"));
}

TEST_F(PreLevel, AOneShotLevelOffersASkipOnceOneWasPlayed) {
    driver.SaveReturningPlayer(12);
    driver.OpenStage();
    const auto oneShot = [this](int lastOneShot) {
        PlayerData::SetLastOneShotLevelId(lastOneShot);
        const auto slot = std::make_shared<std::shared_ptr<LevelConfig>>();
        ConfigMgr::Instance()->GetLevelConfig(kLevel,
                                              {slot, [slot](std::shared_ptr<LevelConfig> loaded) { *slot = loaded; }});
        driver.WaitUntil("the level", [&] { return bool(*slot); });
        const std::shared_ptr<LevelConfig> level = *slot;
        level->levelDifficultyType = LevelDifficultyType::OneShot;
        UIMgr::Instance()->ShowGameStart(level);
        driver.WaitForWindow("GameStartAlert");
    };
    oneShot(0);
    EXPECT_TRUE(driver.Find("playButton"));
    EXPECT_FALSE(driver.Find("skipSmallButton"));
    Window()->OnCloseBtnClicked();
    driver.WaitForWindowToClose("GameStartAlert");
    oneShot(100003);
    EXPECT_FALSE(driver.Find("playButton"));
    driver.Tap("skipSmallButton");
    driver.WaitForWindowToClose("GameStartAlert");
    EXPECT_EQ(PlayerData::LastOneShotLevelId(), kLevel);
    EXPECT_FALSE(SceneMgr::isSceneLoading);
}

TEST_F(PreLevel, TheRetryWindowShowsTheLossAndGoesHomeOnceHoweverOftenItIsClosed) {
    driver.SaveReturningPlayer(12);
    driver.OpenStage();
    ShowRetry(false);
    EXPECT_TRUE(driver.Find("levelFail_LifeBrokenGo"));
    EXPECT_FALSE(driver.Find("levelTargetGo"));
    EXPECT_EQ(driver.TextOf("playButton"), "Retry");
    Window()->OnCloseBtnClicked();
    Window()->OnCloseBtnClicked();
    driver.WaitForScene(SceneName::kMain);
}

// After the charged ball is lost, the retry also shows the emptied streak area in the window's middle: the failed
// face's heart stays clear of the area's sentence and bar.
TEST_F(PreLevel, ARetryBesideTheStreakAreaLeavesItsSentenceAndBarInView) {
    SampleSaves::SuperColorBallLost(driver);
    ShowRetry(false);
    driver.WaitUntil("the streak area", [&] {
        const Ref<Node> area = driver.Find("Area1_WinningStreak");
        return area && area->ActiveInHierarchy();
    });
    driver.Wait(1);
    const Ref<Node> heart = driver.Find("levelFail_LifeBrokenGo");
    ASSERT_TRUE(heart && heart->ActiveInHierarchy());
    std::vector<Ref<Node>> shown{driver.Find("Area1_WinningStreak/winningStreakProgress")};
    const std::function<void(const Ref<Node>&)> collect = [&](const Ref<Node>& node) {
        if (!node->ActiveInHierarchy()) return;
        if (node->GetComponent<Label>()) shown.push_back(node);
        for (const Ref<Node>& child : node->Children()) collect(child);
    };
    collect(driver.Find("Area1_WinningStreak"));
    ASSERT_GE(shown.size(), 2u);
    for (const Ref<Node>& part : shown) {
        ASSERT_TRUE(part);
        EXPECT_FALSE(heart->WorldRect().Overlaps(part->WorldRect())) << part->Name();
    }
}

// The developers' level list opens on the level last picked, a one-shot level among the one-shot rows; a number that
// the content does not hold opens nothing.
TEST(LevelList, OpensOnTheLastPickedLevelAndStartsOnlyWhatExists) {
    Driver driver;
    driver.SaveReturningPlayer(27);
    driver.OpenStage();
    const int missing = QVConst::kOneShotStartLevel + QVConst::kOneShotLevelRange;
    for (const int picked : {3, GameMgr::maxLevelId() - 2, QVConst::kOneShotStartLevel + 150, missing}) {
        SCOPED_TRACE(picked);
        LevelSelectView::LastSelectedLevelId = picked;
        UIMgr::Instance()->ShowAlert(LevelSelectView::kKey);
        const Ref<BaseAlert> list = driver.WaitForWindow("LevelSelectView");
        driver.Wait(0.5f);
        Ref<Node> row;
        for (const Ref<Node>& item : list->node->FindDescendant("Content")->Children())
            if (const Ref<LevelItem> level = item->GetComponent<LevelItem>(); level && level->level == picked)
                row = item;
        ASSERT_TRUE(row);
        const std::optional<Vec2> at = driver.ReachablePoint(row);
        ASSERT_TRUE(at) << "the picked level is in view";
        // Its whole row, not a share of it under the title.
        const Rect view = driver.ScreenRectOf(list->node->FindDescendant("rect"));
        const auto& items = list->node->FindDescendant("Content")->Children();
        EXPECT_EQ(driver.ScreenRectOf(items.at(0)).y, driver.ScreenRectOf(items.at(9)).y) << "ten levels a row";
        EXPECT_GT(driver.ScreenRectOf(items.at(9)).y, driver.ScreenRectOf(items.at(10)).y);
        const Rect whole = driver.ScreenRectOf(row);
        EXPECT_GE(whole.y, view.y);
        EXPECT_LE(whole.y + whole.height, view.y + view.height);
        if (picked != missing) {
            list->OnCloseBtn();
            driver.WaitForWindowToClose("LevelSelectView");
            continue;
        }
        driver.TapAt(*at);
        driver.WaitForWindowToClose("LevelSelectView");
        driver.Wait(1);
        EXPECT_FALSE(driver.Window("GameStartAlert")) << "no window for a level that is not there";
    }
}

TEST(PreLevelLayout, TheBodyRisesByTheScreensHeightAndMakesRoomForTheBanner) {
    const struct {
        float height;
        bool banner, panel;
        float y;
        bool hidesBanner;
    } cases[] = {
        {2400, true, true, 150, false}, {2600, false, true, 0, false},   {2220, true, true, 208, false},
        {2040, true, true, 116, true},  {1980, false, true, 146, false}, {1920, true, true, 180, true},
        {1440, true, true, 180, true},  {1920, true, false, 70, false},  {2400, false, false, 0, false},
    };
    for (const auto& c : cases) {
        const GameStartAlert::BodyPlace place = GameStartAlert::BodyPlaceFor(c.height, c.banner, c.panel);
        EXPECT_FLOAT_EQ(place.y, c.y) << c.height;
        EXPECT_EQ(place.hideBanner, c.hidesBanner) << c.height;
    }
}

// On a phone too short for both, the pre-level window keeps the advert banner away while its event pages stand at
// the foot. The lives shop that its play button opens without lives gives the banner back when it closes: the
// banner stays away while the pre-level window is still open, and comes back once that window has closed too.
TEST(PreLevelLayout, TheBannerStaysAwayWhenTheLivesShopOverThePreLevelWindowCloses) {
    Driver driver({.size = {1080, 1920}});
    Script::Run(driver, "open home:61; lives 0; wait 3; tap startBtn; window GameStartAlert; wait 2");
    ASSERT_FALSE(driver.Find("AdvertBanner")) << "the window keeps the banner away on this screen";
    Script::Run(driver, "play; window LifeStoreAlert; wait 2; tap LifeStoreAlert/Close; closed LifeStoreAlert; wait 2");
    EXPECT_FALSE(driver.Find("AdvertBanner"));
    EXPECT_THAT(driver.UnderTheBanner(), IsEmpty());
    Script::Run(driver, "tap GameStartAlert/Close; closed GameStartAlert; wait 3");
    EXPECT_TRUE(driver.Find("AdvertBanner")) << "home, with no window open, shows the banner";
}

TEST_F(PreLevel, ABoosterOfUnlimitedTimeStaysOnCostsNothingAndGoesOffWhenItsTimeEnds) {
    driver.SaveReturningPlayer(12);
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_StartBomb).endlessEndTime = TimeU::Now() + 60'000;
    PlayerData::GetItemData().SaveData();
    driver.OpenStage();
    Show();
    driver.Wait(1.5f);
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, ElementsAre(ItemId::Item_StartBomb));
    driver.Tap("startItemContent2/toggle");
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, ElementsAre(ItemId::Item_StartBomb))
        << "it cannot be switched off";
    driver.MoveClock(61);
    driver.Step(2);
    EXPECT_THAT(LevelSceneMgr::usingGameStartItemIds, IsEmpty());
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_StartBomb).endlessEndTime = TimeU::Now() + 60'000;
    Window()->OnCloseBtnClicked();
    driver.WaitForWindowToClose("GameStartAlert");
    Show();
    driver.Wait(1.5f);
    driver.Tap("playButton");
    WaitForTheStart();
    EXPECT_EQ(Held(ItemId::Item_StartBomb), 3);
    EXPECT_THAT(LevelSceneMgr::costGameStartItemIds, IsEmpty());
}

TEST_F(PreLevel, ADressedLevelsTitleTakesThePlaceOfThePlainOneAtTheTopOfTheFrame) {
    driver.SaveReturningPlayer(12);
    driver.OpenStage();
    for (const LevelDifficultyType kind :
         {LevelDifficultyType::Hard, LevelDifficultyType::SuperHard, LevelDifficultyType::OneShot}) {
        SCOPED_TRACE(int(kind));
        const auto slot = std::make_shared<std::shared_ptr<LevelConfig>>();
        ConfigMgr::Instance()->GetLevelConfig(kLevel,
                                              {slot, [slot](std::shared_ptr<LevelConfig> loaded) { *slot = loaded; }});
        driver.WaitUntil("the level", [&] { return bool(*slot); });
        (*slot)->levelDifficultyType = kind;
        UIMgr::Instance()->ShowGameStart(*slot);
        const Ref<GameStartAlert> window = driver.WaitForWindow("GameStartAlert").As<GameStartAlert>();
        driver.Wait(1);
        const Ref<Node> plain = window->rootObj->Find("BG/Title");
        const Ref<Node> frame = plain->Parent();
        Ref<Node> dressed;
        for (const Ref<Node>& child : frame->Children())
            if (child != plain && child->ActiveSelf() && child->GetComponent<AlertTitle>()) dressed = child;
        ASSERT_TRUE(dressed) << "the plain title is replaced";
        EXPECT_FALSE(plain->ActiveSelf());
        EXPECT_NEAR(dressed->WorldRect().Center().y, plain->WorldRect().Center().y, 1);
        EXPECT_GT(dressed->WorldRect().Center().y, frame->WorldRect().Max().y - 100) << "at the frame's top";
        window->OnCloseBtnClicked();
        driver.WaitForWindowToClose("GameStartAlert");
    }
}

TEST_F(PreLevel, WhenDoubleTimeEndsAHardLevelsRewardLineFallsBackToItsOwn) {
    driver.SaveReturningPlayer(12);
    driver.OpenStage();
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::CollectPlane)].State = ActivityInfo::kOpen;
    events.LevelDoubleRewardEndTime = TimeU::Now() + 30'000;
    const auto slot = std::make_shared<std::shared_ptr<LevelConfig>>();
    ConfigMgr::Instance()->GetLevelConfig(kLevel,
                                          {slot, [slot](std::shared_ptr<LevelConfig> loaded) { *slot = loaded; }});
    driver.WaitUntil("the level", [&] { return bool(*slot); });
    (*slot)->levelDifficultyType = LevelDifficultyType::Hard;
    UIMgr::Instance()->ShowGameStart(*slot);
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1);
    EXPECT_EQ(driver.TextOf("LevelReward_Double/txtDirection"), "x4");
    driver.MoveClock(31);
    driver.Wait(1);
    EXPECT_EQ(driver.TextOf("LevelReward_Hard/txtDirection"), "x2");
    EXPECT_FALSE(driver.Find("LevelReward_Double/txtDirection"));
}

TEST_F(PreLevel, AfterLosingTheSuperColourTheRetryWindowDrainsTheRingAndEmptiesTheStreaksGift) {
    OpenWithSuperColour(2, 10);
    // The ring and the purchase page come with the super colour's own content.
    for (const char* path : {"Assets/Res/Prefabs/UI/MainScene/SuperColor/ActivityBtn",
                             "Assets/Res/Prefabs/UI/CommonUI/GameStartAlert/BuySuperColorBanner"}) {
        const Ref<Node> prototype = Node::CreatePrototype("SuperColor");
        prototype->AddComponent<SuperColorBtn>();
        prototype->AddComponent<GameStartPanel>();
        Assets::Provide(path, Template::Of(prototype).Data());
    }
    ShowRetry(true);
    const auto progress = [&] {
        return driver.Find("Area1_WinningStreak")->GetComponent<Area_WinningStreak>()->winningStreakProgress;
    };
    driver.Wait(0.3f);
    EXPECT_FLOAT_EQ(progress()->GetProgress(), 1) << "the area starts full";
    driver.Wait(2.5f);
    EXPECT_FLOAT_EQ(progress()->GetProgress(), 0);
    EXPECT_TRUE(driver.Find("BuySuperColorBanner") || driver.Find("SuperColor"));
}

// A loss while the ring was still filling: the retry shows the wins the level began with, then the ring drains.
TEST_F(PreLevel, AfterALossTheRetrysRingDrainsTheWinsInARowItTook) {
    OpenWithSuperColour(1, 2);
    ShowRetry(true);
    driver.WaitUntil("the ring", [&] { return bool(driver.Find("GameStartAlert/superColorEntryBtn/_progressText")); });
    driver.Wait(0.2f);
    EXPECT_EQ(driver.TextOf("GameStartAlert/superColorEntryBtn/_progressText"), "2/10");
    driver.Wait(2);
    EXPECT_EQ(driver.TextOf("GameStartAlert/superColorEntryBtn/_progressText"), "0/10");
}

// A level lost as a player loses it, with the streak's panel under the retry: the window rises high, and the ring of
// wins in a row stands above its frame, not over its corner, whole on the screen, on each shape.
TEST(PreLevelRing, StandsClearOfTheRetrysFrame) {
    for (const Vec2Int size : {Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}}) {
        SCOPED_TRACE(size.y);
        const int ended = InAnotherProcess([&] {
            Driver driver({.size = size});
            Script::Run(driver, "open level:30; lose-board; wait 2");
            const Rect ring = driver.ScreenRectOf(driver.Find("GameStartAlert/superColorEntryBtn"));
            const Rect screen = Rect::FromCorners({0, 0}, Display::Size());
            if (ring.Overlaps(driver.ScreenRectOf(driver.Find("GameStartAlert/BG")))) _exit(1);
            if (!screen.Contains(ring.Min()) || !screen.Contains(ring.Max())) _exit(2);
        });
        EXPECT_EQ(ended, 0) << "1: over the frame, 2: off the screen";
    }
}

// How far a colour's light stands from another's, as the eye weighs red, green and blue: 3 and over reads.
float Contrast(Color a, Color b) {
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const auto light = [&](Color c) {
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b) + 0.05f;
    };
    return std::max(light(a), light(b)) / std::min(light(a), light(b));
}

// A level lost as a player loses it past the banner's level, with the streak's panel under the retry: the words on the
// line at the panel's foot take the colour of the level's difficulty, and read on the line, on a normal and on a hard
// level alike (the line once wore that same colour under them, and the words' dark outline ran them together).
TEST(PreLevelRetryLine, TheStreaksWordsReadOnTheirLine) {
    for (const int level : {60, 90}) {
        SCOPED_TRACE(level);
        const int ended = InAnotherProcess([&] {
            // A Sunday in May, when the streak runs and a hard level lies ahead of the player at ninety.
            Driver driver({.now = 1809864000000});
            Script::Run(driver, Format("open home:{0}; wait 3; event open WinningStreak; tap startBtn; "
                                       "window GameStartAlert; play; tap-if UnlockElementAlert/closeBtn 3; lose-board; "
                                       "wait 3",
                                       level));
            const Ref<Image> line = driver.Find("RestartWinningBottomLine")->GetComponent<Image>();
            const Ref<Label> words = driver.Find("RestartWinningBottomTxt")->GetComponent<Label>();
            if (!line->node->ActiveInHierarchy()) _exit(3);
            const Color ink = words->GetColor() * words->Style().top;
            const Vec3 middle = words->node->TransformPoint(Vec3(0, 0, 0));
            const Color ground = line->ColorAt(Vec2(line->node->InverseTransformPoint(middle)));
            const bool outlined = words->Style().width > 0 && words->Style().outline.a > 0;
            if (Contrast(ink, ground) < 3) _exit(1);
            if (outlined && Contrast(ink, words->Style().outline) < 3) _exit(2);
        });
        EXPECT_EQ(ended, 0) << "1: the words on their line, 2: the words in their outline, 3: no line";
    }
}

// A loss that broke a streak of two: the retry panel shows the two, drops to nothing, and the box bounces with the
// demotion's sound and empties a moment later.
TEST_F(PreLevel, TheRetryPanelShowsTheStreakThatTheLossBroke) {
    driver.SaveReturningPlayer(31);
    driver.OpenStage();
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::WinningStreak)].State = ActivityInfo::kOpen;
    events.WinningStreakPreCount = 2;
    events.WinningStreakCount = 0;
    UIMgr::Instance()->ShowGameStart(kLevel, {.callbackOnOpened = Unowned([](Ref<BaseAlert> window, auto level) {
                                                  window.As<GameStartAlert>()->Init(level, true, false, false, false,
                                                                                    false);
                                              })});
    driver.WaitForWindow("GameStartAlert");
    driver.WaitUntil("the panel", [&] { return bool(driver.Find("RestartWinningStreak")); });
    const Ref<Restart_WinningStreak> panel =
        driver.Find("RestartWinningStreak")->Parent()->GetComponent<Restart_WinningStreak>();
    const auto gift = [&] { return std::string(panel->RestartWinningStreakGift->GetSprite().Name()); };
    const auto caption = [&] { return driver.TextOf("RestartWinningStreakProgress"); };
    EXPECT_EQ(gift(), "box2");
    EXPECT_THAT(caption(), testing::HasSubstr("2/3"));
    driver.WaitUntil("the bounce", [] { return Audio::TimesPlayed("Winning_Streak_Demote") > 0; }, 2);
    EXPECT_EQ(gift(), "box2") << "the box empties a tenth of a second after its bounce";
    EXPECT_EQ(Audio::TimesPlayed("Winning_Streak_Upgrade"), 0);
    driver.Wait(0.2f);
    EXPECT_EQ(gift(), "box0");
    EXPECT_THAT(caption(), testing::HasSubstr("0/3"));
}

// Two live events share the banner under the window. An event not yet started comes before one that runs; between two
// alike the one-on-one race leads.
TEST_F(PreLevel, TheEventPagesComeInTheOrderOfWhatTheyOffer) {
    driver.SaveReturningPlayer(31);
    driver.OpenStage();
    for (const char* path : {"Assets/Res/Prefabs_remote/UI/OneOnOne/OneOnOneInfo",
                             "Assets/Res/Prefabs_remote/UI/DreamAdventure/DreamAdventureInfo"}) {
        const Ref<Node> prototype = Node::CreatePrototype("Panel");
        prototype->AddComponent<GameStartPanel>();
        Assets::Provide(path, Template::Of(prototype).Data());
    }
    ActivityData& events = PlayerData::GetActivityData();
    for (const ActivityType type : {ActivityType::OneOnOne, ActivityType::DreamAdventure}) {
        events.activityInfos[int(type)].State = ActivityInfo::kOpen;
        events.activityInfos[int(type)].EndTime = TimeU::Now() + 3'600'000;
        GameMgr::SetDownloadActivity(type, 0);
    }
    const struct {
        int oneOnOne, dream;
        bool oneOnOneFirst;
    } cases[] = {{0, 1, true}, {1, 1, false}, {0, 2, true}, {1, 2, true}};
    for (const auto& [oneOnOne, dream, oneOnOneFirst] : cases) {
        SCOPED_TRACE(testing::Message() << "one-on-one " << oneOnOne << ", dream " << dream);
        events.OneOnOneState = oneOnOne;
        events.DreamAdventureState = dream;
        Show();
        driver.Wait(1);
        const float oneOnOneX = driver.ScreenPointOf(driver.Find("OneOnOneParent")).x;
        const float dreamX = driver.ScreenPointOf(driver.Find("DreamAdventureParent")).x;
        EXPECT_EQ(oneOnOneX < dreamX, oneOnOneFirst);
        EXPECT_EQ(driver.Find("dotTogglesRect")->GetComponent<CanvasGroup>()->Alpha(), 1) << "two pages: the dots come";
        Window()->OnCloseBtnClicked();
        driver.WaitForWindowToClose("GameStartAlert");
    }
}

TEST_F(PreLevel, AHammerBoughtWithTheLastCoinsIsGrantedAndTheButtonHearsOfIt) {
    driver.SaveReturningPlayer(12);
    driver.OpenStage();
    const ItemVo& pack = ItemCFG::at(ItemId::Item_Hammer);
    PlayerData::SetGoldCoin(pack.CostNum);
    const int held = Held(ItemId::Item_Hammer);
    const auto bought = std::make_shared<int>(0);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    ItemBuyAlert::PreLoad(*queue, ItemId::Item_Hammer, held, LevelDifficultyType::Normal);
    UIMgr::Instance()->ShowAlert<ItemBuyAlert>(ItemBuyAlert::kKey, Unowned([bought](Ref<ItemBuyAlert> shop) {
                                                   shop->Init(ItemId::Item_Hammer, false, false, false, {},
                                                              Unowned([bought] { ++*bought; }));
                                               }),
                                               {.queue = queue});
    driver.WaitForWindow("ItemBuyAlert");
    EXPECT_EQ(driver.TextOf("buyButton/Price"), std::to_string(pack.CostNum));
    driver.Tap("buyButton");
    driver.WaitForWindowToClose("ItemBuyAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), 0);
    EXPECT_EQ(Held(ItemId::Item_Hammer), held + pack.GetNum);
    EXPECT_EQ(*bought, 1);
    EXPECT_FALSE(driver.Window("GameStartAlert")) << "it did not come from the pre-level window";
}

// Under banner pages that turn, a dot a page tells which is in view, and a tap on a dot turns to its page.
TEST(PreLevelPages, TheBannerPagesShowADotEachAndATapOnOneTurnsToItsPage) {
    Driver driver({.now = 1'798'970'400'000}); // Sunday 3 January 2027, when both run by their own schedules
    Script::Run(driver,
                "open home:61; event open BalloonRace; event open OneOnOne; tap startBtn; window GameStartAlert");
    const Ref<PageView> pages = driver.Find("GameStartAlert/pageView")->GetComponent<PageView>();
    driver.WaitUntil("both pages", [&] { return pages->PageCount() == 2; });
    driver.Wait(1);
    std::vector<Ref<Toggle>> dots;
    for (const Ref<Node>& dot : driver.Find("GameStartAlert/PageDots")->Children())
        if (dot->ActiveSelf()) dots.push_back(dot->GetComponent<Toggle>());
    ASSERT_EQ(dots.size(), 2u);
    const int shown = pages->CurrentPageIndex();
    ASSERT_TRUE(shown == 0 || shown == 1);
    for (int page = 0; page < 2; ++page) {
        EXPECT_TRUE(dots[page]->node->ActiveInHierarchy());
        const Vec2 at = driver.ScreenPointOf(dots[page]->node);
        EXPECT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1920) << "on the screen";
        EXPECT_EQ(dots[page]->IsOn(), page == shown) << "page " << page;
    }
    driver.Tap(dots[1 - shown]->node);
    driver.Wait(0.5f);
    EXPECT_EQ(pages->CurrentPageIndex(), 1 - shown);
    EXPECT_TRUE(dots[1 - shown]->IsOn());
    EXPECT_FALSE(dots[shown]->IsOn());
}

// The balloon race and the duel share the banner and turn by themselves. A finger aimed at the race's button that
// lands just after the pages began to turn takes neither event and finds the race again; a tap on it at rest joins
// the race, and only the race.
TEST(PreLevelPages, AFingerThatLandsAsThePagesTurnJoinsNeitherEventAndATapAtRestJoinsTheRace) {
    Driver driver({.now = 1'798'970'400'000}); // Sunday 3 January 2027, when both run by their own schedules
    Script::Run(driver,
                "open home:61; event open BalloonRace; event open OneOnOne; tap startBtn; window GameStartAlert");
    const Ref<PageView> pages = driver.Find("GameStartAlert/pageView")->GetComponent<PageView>();
    driver.WaitUntil("both pages", [&] {
        return pages->PageCount() == 2 && driver.Find("BalloonRaceParent/m_sureBtn") &&
               driver.Find("OneOnOneParent")->ChildCount() > 0;
    });
    const ActivityData& events = PlayerData::GetActivityData();
    const auto joined = [&] {
        return std::pair(ActivityMgr::IsBalloonRaceRaceInitialized(), events.OneOnOneState > 0);
    };
    const Ref<Node> play = driver.Find("BalloonRaceParent/m_sureBtn");
    driver.WaitUntil("the race at rest in view", [&] {
        return pages->TakesTaps() && driver.ScreenRectOf(pages->node).Contains(driver.ScreenPointOf(play));
    });
    const int race = pages->CurrentPageIndex();
    const Vec2 button = driver.ScreenPointOf(play);
    driver.WaitUntil("the pages to turn", [&] { return pages->CurrentPageIndex() != race; }, 5);
    driver.Wait(0.3f);
    driver.TapAt(button);
    driver.Wait(1);
    EXPECT_EQ(pages->CurrentPageIndex(), race) << "the page the player saw comes back";
    EXPECT_EQ(joined(), std::pair(false, false));

    driver.Tap(play);
    driver.Wait(1);
    EXPECT_EQ(joined(), std::pair(true, false));
}
