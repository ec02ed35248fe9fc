// The apple harvest through play: a won level's apples fly into the home bar, which fills stage by stage while each
// finished stage pays its reward once, also when the game is killed before the home screen has shown it; the ladder
// window marks the stages done, current and locked.
#include "engine/animation/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/KilledGame.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/collect/CollectActivityBar.h"
#include "game/events/collect/CollectWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

constexpr ActivityType kRed = ActivityType::CollectRed;
// A Monday morning: the harvest runs from Monday to Friday.
const int64_t kMonday = DateTime(2026, 3, 2, 9, 0).Stamp();

ActivityData& Data() { return PlayerData::GetActivityData(); }

std::string Kept() {
    const ActivityRewards* kept = Data().activityRewards.Find(int(kRed));
    return kept ? kept->rewardStr : "";
}

int CoinsIn(const std::string& rewardStr) {
    int coins = 0;
    for (const RewardConfig& reward : RewardConfigSet::ParseStr(rewardStr).rewardConfigList)
        if (reward.itemId == ItemId::GoldCoin) coins += reward.rewardCount;
    return coins;
}

// From the home screen through the pre-level window into the next level, won by the bot.
void WinTheNextLevel(Driver& driver) {
    driver.Tap("MainSceneUI/startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("GameStartAlert/playButton");
    driver.WaitForScene("LevelScene");
    ASSERT_EQ(Bot(driver).Play(), BotOutcome::Won);
    driver.WaitForWindow("LevelSucessAlert", 60);
}

// Below the level cup's first level, whose join reward would also pay coins at the next visit.
void HomeWithTheHarvest(Driver& driver) {
    driver.LaunchToHome(38);
    driver.WaitUntil("the harvest's bar", [&] {
        const Ref<Node> bar = driver.Find("MainSceneUI/CollectActivityBar");
        return Data().IsActivityOpening(kRed) && bar && bar->ActiveInHierarchy();
    });
}

Ref<CollectActivityBar> HomeBar(Driver& driver) {
    const Ref<Node> bar = driver.Find("MainSceneUI/CollectActivityBar");
    return bar ? bar->GetComponent<CollectActivityBar>() : nullptr;
}

}

TEST(CollectEvent, AWonLevelsApplesFillTheBarAndEachFinishedStagePaysOnce) {
    Driver driver({.now = kMonday});
    HomeWithTheHarvest(driver);
    ASSERT_EQ(ActivityMgr::curCollectLevel, 0);
    WinTheNextLevel(driver);

    const int apples = ActivityMgr::levelCollectNum;
    const int stages = ActivityMgr::curCollectLevel;
    const std::string kept = Kept();
    ASSERT_GT(apples, 0) << "the level cleared apples";
    ASSERT_GT(stages, 0) << "and finished a stage";
    ASSERT_FALSE(kept.empty());
    const int coins = PlayerData::GoldCoin();

    driver.Tap("LevelSucessAlert/continueSmallBtn_A2");
    driver.WaitForHome();
    driver.WaitForWindow("CollectItemShowAlert");
    EXPECT_EQ(Kept(), "") << "the stages are paid as their count pops up";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + CoinsIn(kept));

    driver.WaitUntil(
        "the bar to show the level's count",
        [] {
            return ActivityMgr::lastCollectLevel == ActivityMgr::curCollectLevel &&
                   ActivityMgr::lastCollectNum == ActivityMgr::curCollectNum;
        },
        40);
    driver.Wait(1.5f);
    const Ref<CollectActivityBar> bar = HomeBar(driver);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->progress->CurValue(), ActivityMgr::curCollectNum);
    EXPECT_EQ(bar->progress->MaxValue(), ActivityMgr::curCollectTargetNum);
    EXPECT_EQ(bar->CurRewardVo(), ActivityMgr::curCollectRewardVo);

    // Leaving the home screen settles nothing more: all was paid.
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForHome();
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + CoinsIn(kept));
}

// The count of a won level hands the home queue on with its flight: a back key while it shows lets it fly, and the
// queue goes on to what comes after it.
TEST(CollectEvent, TheLevelsCountFliesAndHandsTheHomeQueueOnAfterABackKey) {
    Driver driver({.now = kMonday});
    HomeWithTheHarvest(driver);
    WinTheNextLevel(driver);
    ASSERT_GT(ActivityMgr::levelCollectNum, 0);
    driver.Tap("LevelSucessAlert/continueSmallBtn_A2");
    driver.WaitForHome();
    driver.WaitForWindow("CollectItemShowAlert");
    driver.PressBack();
    // The back key passes the count by and asks whether to leave; the player stays.
    driver.WaitForWindow("LeaveGameAlert");
    driver.Tap("LeaveGameAlert/Close");
    driver.WaitUntil(
        "the bar to show the level's count",
        [] {
            return ActivityMgr::lastCollectLevel == ActivityMgr::curCollectLevel &&
                   ActivityMgr::lastCollectNum == ActivityMgr::curCollectNum;
        },
        40);
    driver.WaitUntil(
        "the queue past the count",
        [&] {
            const std::vector<std::string> shown = driver.PopupNames();
            return GameMgr::PopAlertOver ||
                   std::ranges::any_of(shown, [](const std::string& name) { return name != "CollectItemShowAlert"; });
        },
        40);
}

// The count's sparkle, handed to the home bar as the count flies in, is let go after its moment, and with the home
// screen should the screen end within it, where it stayed loaded for the run.
TEST(CollectEvent, TheCountsSparkleIsLetGoWithAHomeScreenThatEndsWithinItsMoment) {
    Driver driver({.now = kMonday});
    HomeWithTheHarvest(driver);
    WinTheNextLevel(driver);
    ASSERT_GT(ActivityMgr::levelCollectNum, 0);
    driver.Tap("LevelSucessAlert/continueSmallBtn_A2");
    driver.WaitForHome();
    driver.WaitForWindow("CollectItemShowAlert");
    const std::string sparkle = ResU::GetLoadAssetPath<Template>(CollectItemShowAlert::kEffectPath);
    bool handed = false;
    ObserverMgr::addObserver("MainSceneUI_CollectActivityItems", {UIMgr::Instance(), [&handed] { handed = true; }});
    driver.WaitUntil("the count to fly in", [&handed] { return handed; }, 20);
    ASSERT_TRUE(ResU::IsCached(sparkle));
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForHome();
    driver.Wait(6); // a path let go is released five seconds on
    EXPECT_FALSE(ResU::IsCached(sparkle));
}

// A kill after the win, before the home screen: the finished stages wait in the save and the next visit pays them.
TEST(CollectEvent, AKillAfterTheWinKeepsTheStageRewardsForTheNextVisit) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string before = folder + "/before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(120);
        Driver driver({.dataFolder = folder, .now = kMonday});
        HomeWithTheHarvest(driver);
        // The cups would pay their join reward for the same win at the next start: only the harvest is counted here.
        for (const ActivityType cup : {ActivityType::LevelCup, ActivityType::LevelCup2})
            Data().SetActivityState(cup, ActivityInfo::kClosed);
        WinTheNextLevel(driver);
        driver.Step(1);
        std::ofstream(before) << PlayerData::GoldCoin() << ' ' << Kept();
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coins = -1;
    std::string kept;
    std::ifstream(before) >> coins >> kept;
    ASSERT_FALSE(kept.empty());

    Driver driver({.dataFolder = folder, .now = kMonday + 60'000});
    driver.Launch();
    driver.WaitForHome();
    driver.WaitUntil("the kept stages to be paid", [] { return Kept().empty(); });
    EXPECT_EQ(PlayerData::GoldCoin(), coins + CoinsIn(kept));
    // and only once.
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForHome();
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + CoinsIn(kept));
}

// A stage's card pack waiting in the save is paid at the next start as a pack, beside its coins and boosters: the
// start opens it into cards, where the home screen's presentation would have.
TEST(CollectEvent, AKeptCardPackIsPaidAtTheNextStart) {
    const KilledGame kill;
    ASSERT_TRUE(kill.Play(
        [](Driver& driver) {
            HomeWithTheHarvest(driver);
            PlayerData::GetPlayerCardData().IsNotifyStart = true;
            PlayerData::GetPlayerCardData().SaveData();
            Data().SaveRewards(kRed, "2_50|11_1|61_1");
            Prefs::Commit();
        },
        kMonday));

    Driver driver({.dataFolder = kill.folder, .now = kMonday + 60'000});
    driver.Launch();
    driver.WaitForHome();
    ASSERT_TRUE(Kept().empty());
    const auto pack = PlayerData::GetItemData().itemInfoDic.find(ItemId::Item_CardPack1);
    const int packs = pack == PlayerData::GetItemData().itemInfoDic.end() ? 0 : pack->second.itemCount;
    EXPECT_TRUE(packs == 1 || !PlayerData::GetPlayerCardData().CardDataMap.empty())
        << "the pack is neither held nor opened";
}

TEST(CollectEvent, TheLadderMarksStagesDoneCurrentAndLocked) {
    Driver driver({.now = kMonday});
    HomeWithTheHarvest(driver);
    Data().SetCollectActivityLv(3);
    ActivityMgr::curCollectLevel = 3;
    ActivityMgr::curCollectNum = 2;
    driver.Tap("MainSceneUI/bgBtn");
    const auto window = driver.WaitForWindow("CollectActivityProgressAlert").As<CollectActivityProgressAlert>();
    ASSERT_TRUE(window);
    driver.Wait(0.5f);
    const int rows = int(ActivityMgr::curCollectRewards.size());
    ASSERT_EQ(rows, 10);
    EXPECT_EQ(window->ringList->CurrentShowIndex(), rows - 1 - 3) << "centred on stage 4";

    struct Case {
        int stage;
        bool done, current, locked;
    };
    for (const Case c : {Case{3, true, false, false}, {4, false, true, false}, {6, false, false, true}}) {
        SCOPED_TRACE(c.stage);
        const Ref<CollectActivityCell> cell = window->ringList->GetItemAt(rows - c.stage).As<CollectActivityCell>();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->CurLv(), c.stage);
        EXPECT_EQ(cell->CompleteObj->ActiveSelf(), c.done);
        EXPECT_EQ(cell->rewardBtn->Interactable(), !c.done);
        EXPECT_EQ(cell->iconLight->ActiveSelf(), c.current);
        EXPECT_EQ(cell->UnlockObj->node->ActiveSelf(), c.locked);
    }

    // A locked stage's single reward explains how to get there.
    const auto locked = window->ringList->GetItemAt(rows - 6).As<CollectActivityCell>();
    driver.Tap(locked->rewardBtn->node);
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows("Clear more apples to reach this stage first.")) << driver.Describe();
    driver.Tap(locked->rewardBtn->node);
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Shows("Clear more apples to reach this stage first.")) << "a second tap only hides the tip";

    // A locked stage's lock leaves its reward's count and time in sight: the coins of stage 6, the double time of 8.
    window->ringList->SkipToIndex(rows - 7);
    driver.Wait(0.5f);
    for (const int stage : {6, 8})
        ASSERT_TRUE(window->ringList->GetItemAt(rows - stage).As<CollectActivityCell>()->UnlockObj->node->ActiveSelf());
    EXPECT_EQ(driver.LayoutProblems(), std::vector<std::string>{});
}
