// The digging board's tutorial and one-off guides, played through the real window: each shows once, holds the board
// while its window comes, and hands the board back when that window is refused.
#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen5/Merge5AutoMergeAlert.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5Handbook.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/events/merge/gen5/Merge5ViewGM.h"
#include "game/events/merge/gen5/Merge5Windows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Guides.h"
#include "tests/game/events/merge/gen5/Merge5Fixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <tuple>

namespace {

using namespace MergeDig;

}

// The first opening teaches by real taps: the mine on cell 14 throws its find onto cell 13, the find on cell 12
// merges onto it, and the next press ends the tutorial, which never shows again.
TEST_F(DigWindow, TheFirstOpeningsTutorialDigsMergesAndPointsAtTheGemThenIsDone) {
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, 0);
    PlayerData::GetActivityData().SaveData();
    const Ref<Merge5View> window = Open();
    EXPECT_TRUE(GameMgr::isMerge5Guide);
    EXPECT_NE(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).GuideState & 2, 0)
        << "marked as it starts";
    const Ref<BaseAlert> guide = driver.WaitForWindow("Merge5GuideAlert");
    {
        // The first tip stands 460 above the item layer's centre: over the first line, clear of the mine's frame.
        const auto alert = guide.As<Merge5GuideAlert>();
        const Vec3 tip = alert->guideRoot->InverseTransformPoint(alert->tipBg->Position());
        const Vec3 layer = alert->guideRoot->InverseTransformPoint(window->itemRoot->Position());
        EXPECT_NEAR(tip.y - layer.y, 460, 1);
    }
    const int gem = window->Board().At(19).token.id;
    // Only the mine takes a tap: the gem's tap is ignored.
    window->OnCellTap(19);
    window->OnCellTap(19);
    EXPECT_EQ(window->Board().At(19).token.id, gem);
    const int waiting = window->Board().At(12).token.id;
    TapCell(14);
    driver.Step();
    EXPECT_EQ(window->Board().At(13).token.id, waiting) << "the find lands beside its twin";
    driver.Wait(1.5f);
    {
        // The hand drags from the find's twin on cell 12 onto cell 13, at the size the board draws its cells.
        const std::optional<Guides::Gesture> hand = Guides::HandShows(driver);
        ASSERT_TRUE(hand && !hand->IsTap()) << "the hand shows a drag";
        EXPECT_TRUE(driver.ScreenRectOf(driver.Find("Cell12")).Contains(hand->from));
        EXPECT_TRUE(driver.ScreenRectOf(driver.Find("Cell13")).Contains(hand->to));
    }
    driver.Drag(driver.ScreenPointOf(driver.Find("Cell12")), driver.ScreenPointOf(driver.Find("Cell13")));
    driver.Step();
    EXPECT_EQ(window->Board().At(13).token.id, waiting + 1);
    EXPECT_TRUE(window->Board().At(12).token.IsEmpty());
    driver.Wait(1.2f);
    TapCell(19);
    driver.Step();
    EXPECT_FALSE(GameMgr::isMerge5Guide);
    EXPECT_FALSE(guide);
    // The tutorial's merge completed the pass's first level: the pass's guide waited for the tutorial and follows.
    driver.WaitUntil("the pass's guide", [&] { return window->guideView && !window->guideView->IsClosed(); }, 2);
    EXPECT_EQ(window->guideView->GuideType(), Merge5GuideAlert::kMergePassGuide);
    window->guideView->OnCloseBtn();
    driver.Step();
    EXPECT_FALSE(window->mask->ActiveSelf());
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge5View");
    Open();
    driver.Step();
    EXPECT_FALSE(GameMgr::isMerge5Guide);
    EXPECT_FALSE(driver.Window("Merge5GuideAlert"));
}

// A tutorial whose window is refused, another guide standing open, hands the board back instead of leaving it
// under its mask.
TEST_F(DigWindow, ATutorialWhoseWindowIsRefusedLeavesTheBoardPlayable) {
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, 0);
    PlayerData::GetActivityData().SaveData();
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5Guide());
    driver.WaitForWindow("Merge5GuideAlert");
    const Ref<Merge5View> window = Open();
    driver.Wait(1);
    EXPECT_TRUE(!window->mask->ActiveSelf() || window->guideView) << "a mask without a guide holds the board";
    EXPECT_EQ(window->mask->ActiveSelf(), GameMgr::isMerge5Guide);
}

// The first top gem a merge makes shows how it is used, once; a tap anywhere puts it back and taps it.
TEST_F(DigWindow, TheFirstTopGemShowsItsGuideOnceAndATapHandsItBack) {
    // The stage bar's guide is behind the player.
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, 1 << 1 | 1 << 2 | 1 << 6 | 1 << 8);
    Dug().Merge5ShowScore = Site({{0, "133"}, {7, "43"}, {8, "43"}, {20, "43"}, {21, "43"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    window->ChangeTwoItem(7, 8);
    driver.Step();
    EXPECT_TRUE(window->mask->ActiveSelf()) << "the board waits for its guide";
    EXPECT_NE(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).GuideState & (1 << 4), 0);
    const Ref<BaseAlert> guide = driver.WaitForWindow("Merge5GuideAlert");
    EXPECT_FALSE(window->mask->ActiveSelf());
    driver.Tap("Merge5GuideAlert/bgBtn");
    driver.Step();
    EXPECT_FALSE(guide);
    // The merge left nothing selected: the guide's tap only selects the gem, and the player's own collects it.
    EXPECT_EQ(window->Board().Selected(), 8);
    EXPECT_EQ(Dug().Merge5RewardTotalProgress, 0);
    TapCell(8);
    EXPECT_TRUE(window->Board().At(8).token.IsEmpty());
    EXPECT_EQ(Dug().Merge5RewardTotalProgress, 20);
    window->ChangeTwoItem(20, 21);
    driver.Wait(1.5f);
    EXPECT_FALSE(driver.Window("Merge5GuideAlert"));
    EXPECT_FALSE(window->mask->ActiveSelf());
}

// The one-off guides hold the board under the mask while their window is on its way. A window refused because
// another guide stands open never answers: the mask goes with it, and the board takes drags and taps again.
TEST_F(DigWindow, AOneOffGuideRefusedByAnOpenGuideWindowLiftsTheMask) {
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, 1 << 1 | 1 << 2 | 1 << 6 | 1 << 8);
    Dug().Merge5ShowScore = Site({{0, "133"}, {7, "43"}, {8, "43"}, {14, "21"}, {15, "21"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5Guide());
    const Ref<BaseAlert> standing = driver.WaitForWindow("Merge5GuideAlert");
    window->ChangeTwoItem(7, 8);
    driver.Step();
    ASSERT_TRUE(window->mask->ActiveSelf()) << "the top gem's guide begins";
    driver.Wait(1.5f);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_FALSE(window->guideView);
    EXPECT_FALSE(window->isInGuide);
    EXPECT_NE(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).GuideState & (1 << 4), 0)
        << "marked as it began";
    // The board is the player's again, under the guide window that stood first.
    standing.As<Merge5GuideAlert>()->OnCloseBtn();
    driver.Wait(0.5f);
    driver.Drag(driver.ScreenPointOf(window->CellAt(14)->node), driver.ScreenPointOf(window->CellAt(15)->node));
    EXPECT_EQ(window->Board().At(15).token.id, 22);
}

// A merge's first reward, once a player: the board waits for it to land, the guide then explains it and a tap shows
// its first tap; the player's own tap collects it.
TEST_F(DigWindow, AMergesFirstRewardShowsHowItIsCollectedOnce) {
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, 1 << 1 | 1 << 8);
    // Two level-2 items make a 3, which spills the first coin.
    Dug().Merge5ShowScore = Site({{0, "133"}, {7, "2"}, {8, "2"}, {20, "2"}, {21, "2"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    window->ChangeTwoItem(7, 8);
    driver.Step();
    EXPECT_TRUE(window->mask->ActiveSelf()) << "the board waits for the reward to land";
    const Ref<Merge5GuideAlert> guide = driver.WaitForWindow("Merge5GuideAlert").As<Merge5GuideAlert>();
    EXPECT_EQ(guide->GuideType(), Merge5GuideAlert::kCreateItemGuide);
    EXPECT_FALSE(window->mask->ActiveSelf());
    int coin = -1;
    for (int grid = 0; grid < kGridCount; ++grid)
        if (window->Board().At(grid).token.id == 21) coin = grid;
    ASSERT_GE(coin, 0);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("Merge5GuideAlert/bgBtn");
    driver.Step();
    EXPECT_EQ(window->Board().Selected(), coin) << "the guide's tap is the first";
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    driver.Tap("Merge5GuideAlert/bgBtn");
    driver.Step();
    EXPECT_FALSE(guide);
    TapCell(coin);
    EXPECT_GT(PlayerData::GoldCoin(), coins);
    // The next merge's reward shows nothing.
    window->ChangeTwoItem(20, 21);
    driver.Wait(1.5f);
    EXPECT_FALSE(driver.Window("Merge5GuideAlert"));
    EXPECT_FALSE(window->mask->ActiveSelf());
}

// The merge that first completes the pass's first level leads to the pass: its entry, then in its window the first
// free reward, whose tap ends the guide and claims it.
TEST_F(DigWindow, TheMergeThatCompletesThePassFirstLevelLeadsToItsFirstReward) {
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, 1 << 1 | 1 << 2);
    Dug().Merge5ShowScore = Site({{0, "133"}, {7, "1"}, {8, "1"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    window->ChangeTwoItem(7, 8);
    ASSERT_TRUE(Dug().IsCompletePassLevel(1));
    EXPECT_NE(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).GuideState & (1 << 8), 0);
    const Ref<Merge5GuideAlert> guide = driver.WaitForWindow("Merge5GuideAlert").As<Merge5GuideAlert>();
    EXPECT_EQ(guide->GuideType(), Merge5GuideAlert::kMergePassGuide);
    EXPECT_TRUE(window->isInGuide);
    const int shovels = Dug().Merge5ItemNum;
    driver.Tap("Merge5GuideAlert/passEntryBtn");
    driver.WaitForWindow("Merge5PassAlert");
    driver.WaitUntil("the second step", [&] { return guide->GuideStep() == 2; }, 3);
    driver.Tap("Merge5GuideAlert/clickBtn");
    driver.Step();
    EXPECT_FALSE(guide);
    EXPECT_FALSE(window->isInGuide);
    EXPECT_EQ(Dug().Merge5ItemNum, shovels + Merge5PassCFG::getVo(1)->FreeRewardCount) << "the tap claimed";
    EXPECT_EQ(window->passEntryBtn->Parent(), window->stageProgressBtn->Parent()) << "the entry is back";
}

// The first gem to reach the stage bar points at it, once; the bar's tap ends the guide and opens the stages, and
// the board holds every other tap meanwhile.
TEST_F(DigWindow, TheFirstGemAtTheStageBarPointsAtItOnce) {
    Dug().Merge5ShowScore = Site({{0, "133"}, {7, "41"}, {8, "41"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    const Ref<Node> home = window->stageProgressBtn->Parent();
    TapCell(7);
    TapCell(7);
    const Ref<Merge5GuideAlert> guide = driver.WaitForWindow("Merge5GuideAlert").As<Merge5GuideAlert>();
    EXPECT_EQ(guide->GuideType(), Merge5GuideAlert::kProgressGuide);
    EXPECT_TRUE(GameMgr::isMerge5Guide);
    EXPECT_NE(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).GuideState & (1 << 6), 0);
    window->OnCellTap(8); // behind the overlay, and held by the board while the guide shows
    EXPECT_NE(window->Board().Selected(), 8);
    // The stage's reward box stands lit on the bar, in the guide's window: its tap shows what the box holds.
    driver.Tap(window->stageRewardBoxBtn);
    EXPECT_TRUE(window->stageRewardTip->isOnShow);
    EXPECT_THAT(driver.BubbleProblems(), testing::IsEmpty()) << "clear of the close X";
    EXPECT_TRUE(window->stageRewardTip->node->IsChildOf(guide->node)) << "drawn above the guide's shade";
    driver.Tap(window->stageRewardBoxBtn);
    EXPECT_FALSE(window->stageRewardTip->isOnShow);
    driver.Tap("StageBtn");
    driver.WaitForWindow("Merge5StageAlert");
    EXPECT_FALSE(guide);
    EXPECT_FALSE(GameMgr::isMerge5Guide);
    EXPECT_EQ(window->stageProgressBtn->Parent(), home) << "put back on the board";
    EXPECT_TRUE(window->stageRewardTip->node->IsChildOf(window->node)) << "the tip back on the board too";
}
