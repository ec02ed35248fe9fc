// The two gift chains' buttons at home beside their board: they go with the board's end, a tap on an ended endless
// chain hands out what it owes (once, and across a kill) instead of opening it, and a tap without the board's content
// fetches it first, with the board's own message when that fails.
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/text/Label.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/events/merge/offers/VerticalGiftAlert.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/HomeColumns.h"
#include "lab/Workers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

ActivityData& ChainEvents() { return PlayerData::GetActivityData(); }
Ref<MainSceneUI> HomeUI() { return MainScene::Instance()->mainSceneUI; }

// The first board open at home with its endless chain, whose button shows.
void BoardWithItsChain(Driver& driver, ActivityType board, ActivityType chain) {
    // The column shows five offers at most: those above the chain, which open as their content comes, stay closed, and
    // so do the newcomer's second gift, whose button the first's is, and the advert offer.
    ASSERT_THAT(HomeColumns::LaunchToHomeWithRoomFor(driver, 60, {chain}), testing::IsEmpty());
    for (const ActivityType offer : {ActivityType::NewbieGift2, ActivityType::RemoveAds})
        ActivitySwitchboard::Close(offer);
    ASSERT_TRUE(ActivitySwitchboard::Open(board));
    driver.WaitUntil("the board's content", [&] { return ChainEvents().IsActivityOpening(board); });
    ASSERT_TRUE(ActivitySwitchboard::Open(chain));
    driver.Wait(1);
    const Ref<ActivityButton> button = HomeUI()->ActivityBtn(chain);
    ASSERT_TRUE(button && button->node->ActiveInHierarchy()) << driver.Describe();
}

// Past two paid cards of the first board's chain, which then owes the next two free ones: 100 coins.
void EndedChainOwing() {
    // Back to its own rule, which the chain's next check follows.
    ActivitySwitchboard::SetSwitch(ActivityType::EndlessGift, ActivitySwitchboard::kNormal);
    ChainEvents().MergeEndlessGiftCount = 4;
    ChainEvents().SetActivityEndTime(ActivityType::EndlessGift, TimeU::Now() - 1000);
    ChainEvents().SaveData();
}

}

TEST(ChainButtons, TheBoardsEndTakesBothGiftButtonsAlong) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge, ActivityType::EndlessGift);
    ChainEvents().SetActivityEndTime(ActivityType::Merge, TimeU::Now() - 1000);
    HomeUI()->OnUpdateActiveBtn_WithoutCheck(ActivityType::Merge);
    driver.Step(2);
    EXPECT_TRUE(HomeUI()->ActivityBtn(ActivityType::Merge)->node->ActiveSelf()) << "the board's own stays";
    EXPECT_FALSE(HomeUI()->ActivityBtn(ActivityType::EndlessGift)->node->ActiveSelf());
    HomeUI()->OnUpdateActiveBtn_WithoutCheck();
    EXPECT_FALSE(HomeUI()->ActivityBtn(ActivityType::EndlessGift)->node->ActiveSelf()) << "nor back with all buttons";
    // With the board closed its chains are not offered at all.
    ChainEvents().SetActivityState(ActivityType::Merge, ActivityInfo::kClosed);
    HomeUI()->OnUpdateActiveBtn_WithoutCheck();
    EXPECT_FALSE(HomeUI()->ActivityBtn(ActivityType::EndlessGift)->node->ActiveSelf());
}

// The chains' windows and the board's own tell the home screen of the board: its refresh redraws both chains' buttons
// with its own.
TEST(ChainButtons, TheBoardsRefreshRedrawsItsChainsButtons) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge, ActivityType::EndlessGift);
    ChainEvents().SetActivityState(ActivityType::EndlessGift, ActivityInfo::kClosed);
    HomeUI()->OnUpdateActiveBtn_WithoutCheck(ActivityType::Merge);
    EXPECT_FALSE(HomeUI()->ActivityBtn(ActivityType::EndlessGift)->node->ActiveSelf()) << "a closed chain's button";
    ChainEvents().SetActivityState(ActivityType::EndlessGift, ActivityInfo::kOpen);
    HomeUI()->OnUpdateActiveBtn_WithoutCheck(ActivityType::Merge);
    EXPECT_TRUE(HomeUI()->ActivityBtn(ActivityType::EndlessGift)->node->ActiveSelf()) << "an open chain's button";
}

TEST(ChainButtons, ATapOnAnEndedChainHandsOutWhatItOwesOnceAndOpensNothing) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge, ActivityType::EndlessGift);
    const Ref<Node> button = HomeUI()->ActivityBtn(ActivityType::EndlessGift)->node;
    EndedChainOwing();
    const int coins = PlayerData::GoldCoin();
    driver.Tap(button);
    driver.WaitForWindow("FlyRewardMergeActivity");
    EXPECT_FALSE(driver.Window("MergeEndlessGiftAlert"));
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_EQ(ChainEvents().MergeEndlessGiftCount, 0);
    EXPECT_FALSE(ActivityMgr::GetMergeUnClaimEndlessGifts(ActivityType::Merge)) << "nothing is owed twice";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
}

// A board's button refreshed alone draws as it does among all buttons: its red dot comes a moment after it.
TEST(ChainButtons, ABoardRefreshedAloneShowsItsRedDotAMomentLater) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge, ActivityType::EndlessGift);
    ASSERT_TRUE(ActivityMgr::CheckMergeRedPoint()) << "its boxes wait";
    const Ref<ActivityNode> node = HomeUI()->ActivityBtn(ActivityType::Merge)->activityNode;
    ASSERT_TRUE(node && node->red);
    HomeUI()->OnUpdateActiveBtn_WithoutCheck(ActivityType::Merge);
    driver.Step(2);
    EXPECT_FALSE(node->red->ActiveSelf()) << "not at once";
    driver.Wait(1.3f);
    EXPECT_TRUE(node->red->ActiveSelf());
}

// What an ended chain owes waits in the home queue until its board's content is here to show it; then the queue's
// preload and check both find it.
TEST(ChainButtons, TheQueueHandsOutAnEndedChainsDebtOnlyWithItsBoardsContent) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge, ActivityType::EndlessGift);
    EndedChainOwing();
    EndlessChain::Check(*EndlessChain::GenerationOf(ActivityType::Merge));
    const PopupEntryPtr owed = MainScene::Instance()->EntryOf(int(PopupEntryType::MergeEndlessRewards));
    ASSERT_TRUE(owed);
    const std::vector<int> downloaded = GameMgr::HadDownloadedActivityList;
    std::erase_if(GameMgr::HadDownloadedActivityList, [](int key) { return key % 10000 == int(ActivityType::Merge); });
    EXPECT_FALSE(owed->checkAndMark()) << "without the board's content";
    EXPECT_FALSE(owed->preLoad());
    GameMgr::HadDownloadedActivityList = downloaded;
    EXPECT_TRUE(owed->checkAndMark());
    EXPECT_TRUE(owed->preLoad());
}

namespace {

// The tap's grant, and a kill before or after the frame's commit: the coins and the chain's reset come together or not
// at all.
void KillAfterTheTap(bool committed) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string before = folder + "/coins_before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver({.dataFolder = folder});
        BoardWithItsChain(driver, ActivityType::Merge, ActivityType::EndlessGift);
        EndedChainOwing();
        driver.Step(2);
        std::ofstream(before) << PlayerData::GoldCoin();
        // What the tap does, in its frame.
        EndlessChain::Check(*EndlessChain::GenerationOf(ActivityType::Merge));
        ActivityMgr::GetMergeUnClaimEndlessGifts(ActivityType::Merge);
        if (committed) driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coins = -1;
    std::ifstream(before) >> coins;
    ASSERT_GT(coins, 0);
    Driver driver({.dataFolder = folder});
    driver.Launch();
    EXPECT_EQ(ChainEvents().MergeEndlessGiftCount, committed ? 0 : 4);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + (committed ? 100 : 0));
}

}

TEST(ChainButtons, AKillRightAfterTheTapKeepsTheGrantWithTheChainsReset) { KillAfterTheTap(true); }
TEST(ChainButtons, AKillBeforeTheTapsCommitLosesNeitherTheGrantNorTheCards) { KillAfterTheTap(false); }

// The vertical chain's button of the order board: its content gone and no connection to fetch it, the tap waits, then
// says why in the order board's own words.
TEST(ChainButtons, AVerticalGiftTapWithoutItsContentFetchesItAndSaysWhenItCannot) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge6, ActivityType::VerticalEndlessGift6);
    const Ref<Node> button = HomeUI()->ActivityBtn(ActivityType::VerticalEndlessGift6)->node;
    const int content = int(ActivityType::Merge6) + 10000 * int(ChainEvents().GetActivityTheme(ActivityType::Merge6));
    std::erase(GameMgr::HadDownloadedActivityList, content);
    driver.SetOnline(false);
    driver.Tap(button);
    driver.WaitForWindow("DisconnectAlert");
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2016004")));
    EXPECT_FALSE(driver.Window("Merge6VerticalEndlessGiftAlert"));
}

// The vertical chain's countdown is its board's, whatever time its own record holds.
TEST(ChainButtons, TheVerticalGiftCountsDownToItsBoardsEnd) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge2, ActivityType::VerticalEndlessGift2);
    const int64_t boardEnd = ChainEvents().GetActivityInfo(ActivityType::Merge2).EndTime;
    ChainEvents().SetActivityEndTime(ActivityType::VerticalEndlessGift2, boardEnd - 5 * 3600 * 1000);
    HomeUI()->OnUpdateActiveBtn_WithoutCheck();
    driver.Step(2);
    const Ref<ActivityNode> node = HomeUI()->ActivityBtn(ActivityType::VerticalEndlessGift2)->activityNode;
    ASSERT_TRUE(node);
    const Ref<ActivityNode> board = HomeUI()->ActivityBtn(ActivityType::Merge2)->activityNode;
    EXPECT_EQ(node->endlessTimeText->node->GetComponent<Label>()->Text(),
              board->endlessTimeText->node->GetComponent<Label>()->Text());
}

// A chain that has popped up once pops up again, coming home from a level, where the board's time left reaches its
// window: the endless chain a week before the board ends, the vertical one in its last day; not outside it, and
// never a third time.
TEST(ChainButtons, AChainPopsUpASecondTimeInItsWindowBeforeTheBoardsEnd) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge, ActivityType::EndlessGift);
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::VerticalEndlessGift));
    GameMgr::lastSceneName = "LevelScene";
    struct Case {
        ActivityType chain;
        int shown;
        int64_t left;
        bool due;
    };
    constexpr int64_t kDay = TimeU::kMsPerDay;
    const Case cases[] = {
        {ActivityType::EndlessGift, 1, 7 * kDay + kDay / 2, true},
        {ActivityType::EndlessGift, 1, 6 * kDay, false},
        {ActivityType::EndlessGift, 1, 9 * kDay, false},
        {ActivityType::EndlessGift, 2, 7 * kDay + kDay / 2, false},
        {ActivityType::VerticalEndlessGift, 1, kDay / 2, true},
        {ActivityType::VerticalEndlessGift, 1, 2 * kDay, false},
        {ActivityType::VerticalEndlessGift, 2, kDay / 2, false},
    };
    for (const Case& c : cases) {
        ChainEvents().SetActivityEndTime(ActivityType::Merge, TimeU::Now() + c.left);
        ChainEvents().SetActivityEndTime(c.chain, TimeU::Now() + c.left);
        ChainEvents().SetActivityTotalPopupTimes(c.chain, c.shown);
        MainScene::Instance()->InitPopupQueue();
        const ActivityPopupKind* kind = ActivityPopups::Of(c.chain);
        ASSERT_TRUE(kind && kind->check);
        EXPECT_EQ(kind->check(*MainScene::Instance()), c.due)
            << int(c.chain) << " shown " << c.shown << " left " << c.left;
    }
}

// Each chain's pop-up from the home queue: its warm-up loads the window's template, and the window it opens is counted
// in the chain's own analytics as a pop-up, as a tap on its button is counted as a click.
TEST(ChainButtons, AChainsPopUpIsWarmedUpWithItsWindowAndCountedAsAPopUp) {
    Driver driver;
    BoardWithItsChain(driver, ActivityType::Merge, ActivityType::EndlessGift);
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::VerticalEndlessGift));
    DebugMgr::DebugRuvEvent = true;
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    const struct {
        ActivityType chain;
        std::string key;
        std::string_view event;
        std::string_view window;
    } chains[] = {
        {ActivityType::EndlessGift, MergeEndlessGiftAlert::KeyOf(ActivityType::Merge), "EndlessMerge",
         "MergeEndlessGiftAlert"},
        {ActivityType::VerticalEndlessGift, VerticalEndlessGiftAlert::KeyOf(ActivityType::Merge), "EndlessThree",
         "VerticalEndlessGiftAlert"},
    };
    for (const auto& c : chains) {
        const ActivityPopupKind* kind = ActivityPopups::Of(c.chain);
        const ActivityListVo* row = ActivityListCFG::getVo(int(c.chain));
        ASSERT_TRUE(kind && row);
        const std::string path = "Assets/Res/" + c.key;
        ResU::UnloadAsset(path);
        ASSERT_FALSE(ResU::IsCached(path));
        EXPECT_TRUE(kind->preLoad(*MainScene::Instance(), *row));
        driver.Wait(0.5f);
        EXPECT_TRUE(ResU::IsCached(path)) << c.event << ": the warm-up leaves the window's template to its opening";
        Files::Remove(sent);
        ASSERT_TRUE(kind->run(*MainScene::Instance(), *row, false));
        const Ref<BaseAlert> window = driver.WaitForWindow(c.window);
        const std::string lines = Files::Read(sent).value_or("");
        size_t popups = 0;
        for (const std::string& line : Strings::Words(lines, "\n"))
            popups += line.find(c.event) != std::string::npos && line.find("\"Popup\"") != std::string::npos;
        EXPECT_EQ(popups, 1u) << c.event << ":\n" << lines;
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose(c.window);
    }
    DebugMgr::DebugRuvEvent = false;
}
