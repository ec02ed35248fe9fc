// The digging board through its real window and its home button: a tap digs, the site scrolls with its depth, a
// window closed mid-scroll reopens scrolled, a gem fills the stage, the pass pays shovels once, and an ended board's
// closing settles the period once.
#include "game/events/merge/gen5/Merge5View.h"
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
#include "game/launch/FirebaseMgr.h"
#include "game/launch/GameMgr.h"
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
#include "tests/game/KilledGame.h"
#include "tests/game/events/merge/MergeHelpOnATallScreen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

namespace {

using namespace MergeDig;

Merge5Data& Dug() { return PlayerData::GetMerge5Data(); }

// The 42 cells, all `rest` but those given.
std::string Site(std::initializer_list<std::pair<int, std::string>> items, std::string rest = "0") {
    std::vector<std::string> cells(kGridCount, rest);
    for (const auto& [cell, token] : items) cells.at(size_t(cell)) = token;
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "|" : "") + cells[i];
    return text;
}

class DigWindow : public testing::Test {
protected:
    void SetUp() override {
        driver.SaveReturningPlayer(60);
        PlayerData::SetGoldCoin(1000);
        driver.OpenStage();
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge5)};
        ActivityData& events = PlayerData::GetActivityData();
        events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        // The first opening's tutorial, the guide of a merge's first reward and the pass's are behind the player.
        events.SetActivityGuideState(ActivityType::Merge5, 1 << 1 | 1 << 2 | 1 << 8);
        events.SaveData();
        MergeDig::StartPeriod();
    }

    Ref<Merge5View> Open() {
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
        return driver.WaitForWindow("Merge5View").As<Merge5View>();
    }
    void TapCell(int grid) { driver.Tap(Format("Cell{0}", grid)); }

    Driver driver;
};

}

TEST_F(DigWindow, ATapOnAMineSpendsAShovelAndSavesTheHitAndItsOutputsBeforeTheyLand) {
    // A one-point mine (111 throws two main items) on an otherwise empty site, a mine kept in the top lines.
    Dug().Merge5ShowScore = Site({{20, "111"}, {0, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    EXPECT_EQ(window->depthText->TextStr(), "700M");
    TapCell(20);
    driver.Step();
    // Killed now, the shovel is spent, the mine gone and its two outputs on the board in the save.
    EXPECT_EQ(Dug().Merge5ItemNum, 4);
    EXPECT_EQ(window->shovelNum->TextStr(), "4");
    EXPECT_EQ(Dug().Merge5ShowScore, window->Board().SaveCells());
    int outputs = 0;
    for (int grid = 0; grid < kGridCount; ++grid) outputs += window->Board().At(grid).token.id == 1;
    EXPECT_EQ(outputs, 2);
    // A second tap while the first hit still plays digs no further.
    driver.Wait(2);
    EXPECT_EQ(window->Board().At(0).token.id, 133);
    TapCell(0);
    driver.Step();
    EXPECT_EQ(window->Board().At(0).token.id, 132);
    EXPECT_EQ(Dug().Merge5ItemNum, 3);
}

// A struck mine glows where the shovel lands and a collected gem breaks in a flash, on a device that affords them;
// a low device shows only the mine's break and the gem's pieces.
// An emptied mine wears the thick covers beside it: a mine loses both layers and breaks as thick earth, an item
// one and breaks the same way; a single layer stays.
TEST_F(DigWindow, AnEmptiedMineBreaksTheThickCoversBesideItAsTheyStood) {
    Dug().Merge5ShowScore = Site({{20, "111"}, {21, "133_0_2"}, {19, "3_0_2"}, {26, "3_0_1"}, {0, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    const auto playing = [](const Ref<ObjectPool>& pool) {
        int active = 0;
        for (const Ref<Node>& child : pool->node->ChildSpan()) active += child->ActiveSelf();
        return active;
    };
    TapCell(20);
    driver.Step();
    EXPECT_EQ(window->Board().At(21).cover, 0);
    EXPECT_EQ(window->Board().At(19).cover, 1);
    EXPECT_EQ(window->Board().At(26).cover, 1);
    driver.Wait(0.7f);
    EXPECT_EQ(playing(window->coverBreakPool), 2) << "the mine beside it had two layers, as had the item";
    EXPECT_EQ(playing(window->halfCoverBreakPool), 0);
}

TEST_F(DigWindow, AStruckMineGlowsAndACollectedGemFlashesOnlyOnAHighDevice) {
    const int level = DeviceU::PerformanceLevel;
    for (const int performance : {0, 2}) {
        DeviceU::PerformanceLevel = performance;
        const int flashes = DeviceU::IsHighDevice() ? 1 : 0;
        // The guides of the top gem and of the stage bar are behind the player.
        PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5,
                                                            1 << 1 | 1 << 2 | 1 << 4 | 1 << 6 | 1 << 8);
        Dug().Merge5ShowScore = Site({{20, "133"}, {8, "44"}, {0, "133"}});
        Dug().SaveData();
        const Ref<Merge5View> window = Open();
        TapCell(20);
        driver.Wait(25.0f / 60);
        EXPECT_EQ(window->mineBreakPool->node->ChildCount(), 1) << performance;
        EXPECT_EQ(window->digLightPool->node->ChildCount(), flashes) << performance;
        driver.Wait(2);
        TapCell(8);
        TapCell(8);
        driver.Wait(0.3f);
        EXPECT_EQ(window->redGemPool->node->ChildCount(), 9) << performance;
        EXPECT_EQ(window->itemBreakPool->node->ChildCount(), flashes) << performance;
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge5View");
    }
    DeviceU::PerformanceLevel = level;
}

// A find new to the handbook flies there with its trail behind it and its shadow swinging out below it and back under
// it as it lands; the handbook lights up on a device that affords it.
TEST_F(DigWindow, ANewFindFliesToTheHandbookWithItsTrailAndShadowAndLightsItOnAHighDevice) {
    const int level = DeviceU::PerformanceLevel;
    for (const int performance : {0, 2}) {
        DeviceU::PerformanceLevel = performance;
        MergeDig::StartPeriod();
        // A box mine's box is new to the handbook.
        Dug().Merge5ShowScore = Site({{20, "211"}, {0, "133"}});
        Dug().SaveData();
        const Ref<Merge5View> window = Open();
        TapCell(20);
        float widest = 0;
        bool flew = false, trailed = false;
        driver.WaitUntil(
            "the finds reach the handbook",
            [&] {
                for (const Ref<Node>& copy : window->flyHandbookItemPool->node->ChildSpan()) {
                    if (!copy->ActiveSelf()) continue;
                    flew = true;
                    Ref<Node> shadow, holder;
                    if (FlyAnimU::TryResolveFlyBurstShadowAndScale(copy, shadow, holder))
                        widest = std::max(widest, glm::length(Vec2(shadow->LocalPosition())));
                    const Ref<Node> trail = copy->Find("Trail");
                    trailed |= trail && trail->ActiveSelf() && trail->ChildCount() > 0;
                }
                return flew && window->hitHandbookLight->ActiveSelf() == DeviceU::IsHighDevice() &&
                       std::ranges::none_of(window->flyHandbookItemPool->node->ChildSpan(),
                                            [](const Ref<Node>& copy) { return copy->ActiveSelf(); });
            },
            4);
        EXPECT_GT(widest, 30) << "the shadow stands off below the copy mid-flight";
        EXPECT_TRUE(trailed) << "its trail follows it";
        EXPECT_EQ(window->hitHandbookLight->ActiveSelf(), DeviceU::IsHighDevice()) << performance;
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge5View");
    }
    DeviceU::PerformanceLevel = level;
}

// A bubble given up or bought through its window is reported to the dig's analytics and saved with what it leaves:
// the first coin where it was given up, the freed item where it was bought.
TEST_F(DigWindow, ABubbleGivenUpOrBoughtInItsWindowIsReportedAndSavedWithWhatItLeaves) {
    const std::string bubble = MergeCore::CellToken::Bubble(3, TimeU::DateTimeUtcNow().AddSeconds(600)).ToString();
    Dug().Merge5ShowScore = Site({{0, "133"}, {20, bubble}, {21, bubble}});
    Dug().SaveData();
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the analytics", &FirebaseMgr::IsReady);
    DebugMgr::DebugRuvEvent = true;
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    Files::Remove(sent);
    const Ref<Merge5View> window = Open();
    const auto confirm = [&](int grid, int mode) {
        TapCell(grid);
        ASSERT_EQ(window->mergeItem_qiPao, grid);
        mode == 1 ? window->OnClickGetTip_Zhen() : window->OnClickGetTip_Buy();
        const Ref<MergeWindowView> view = driver.WaitForWindow("Merge5WindowView").As<MergeWindowView>();
        mode == 1 ? view->OnClickGetPao_break() : view->OnClickGetPao_buy();
        driver.Step(2);
    };
    confirm(20, 1);
    EXPECT_EQ(window->Board().At(20).token.ToString(), "21");
    EXPECT_FALSE(window->getTip->ActiveSelf());
    const int coins = PlayerData::GoldCoin();
    confirm(21, 2);
    EXPECT_EQ(window->Board().At(21).token.ToString(), "3");
    EXPECT_LT(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(Dug().Merge5ShowScore, window->Board().SaveCells());
    const std::string log = Files::Read(sent).value_or("");
    DebugMgr::DebugRuvEvent = false;
    EXPECT_NE(log.find("BubblePop"), std::string::npos);
    EXPECT_NE(log.find("BubbleBuy"), std::string::npos);
    EXPECT_EQ(log.find("DadarEvod"), std::string::npos) << "the farm's analytics are not the dig's";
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
    EXPECT_EQ(guide.As<Merge5GuideAlert>()->handleSkeletonGraphic->CurrentName(), "move_right")
        << "the hand moves from the find's twin on cell 12 onto cell 13";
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
    driver.Tap("StageBtn");
    driver.WaitForWindow("Merge5StageAlert");
    EXPECT_FALSE(guide);
    EXPECT_FALSE(GameMgr::isMerge5Guide);
    EXPECT_EQ(window->stageProgressBtn->Parent(), home) << "put back on the board";
}

TEST_F(DigWindow, ClearingTheTopLinesScrollsTheSiteTheDepthLabelFollowsAndAClosedWindowReopensScrolled) {
    // The only mine lies on the bottom line; one more item on the top line leaves for the storage.
    Dug().Merge5ShowScore = Site({{37, "111"}, {2, "5"}});
    Dug().SaveData();
    Ref<Merge5View> window = Open();
    TapCell(37);
    driver.Step();
    // The record holds the scrolled site at once: two lines deeper, the top line's item in the storage.
    EXPECT_EQ(Dug().Merge5Depth, 2);
    const std::string stored = Dug().Merge5RepositoryID.value_or("");
    EXPECT_NE(stored.find('5'), std::string::npos) << stored;
    EXPECT_TRUE(window->isMapMoving);
    // The label changes once the site has moved.
    EXPECT_EQ(window->depthText->TextStr(), "700M");
    const std::string scrolled = Dug().Merge5ShowScore.value_or("");
    driver.Wait(0.5f);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge5View");
    window = Open();
    EXPECT_EQ(window->depthText->TextStr(), "900M");
    EXPECT_EQ(window->Board().SaveCells(), scrolled);
    EXPECT_FALSE(window->isMapMoving);
    EXPECT_EQ(window->repositoryNum->TextStr(), std::to_string(window->dig->Repository().Count()));
    EXPECT_EQ(window->dig->Repository().SaveText(), stored);
}

TEST_F(DigWindow, AScrollThatEndsShowsItsDepthAndHandsTheInputBack) {
    Dug().Merge5ShowScore = Site({{37, "111"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    TapCell(37);
    // The finds jumped out of the mine before the site moved: once it stands, every cell shows its item in place
    // and nothing is still on its way in.
    for (int frame = 0; frame < 600 && window->isMapMoving; ++frame) driver.Step();
    ASSERT_FALSE(window->isMapMoving);
    for (int grid = 0; grid < kGridCount; ++grid) {
        const Ref<Merge5Icon> visual = window->CellAt(grid)->mergeIcon;
        ASSERT_TRUE(visual);
        EXPECT_EQ(visual->node->LocalScale(), Vec3(1)) << "cell " << grid;
        EXPECT_EQ(visual->node->ActiveSelf(), !window->Board().At(grid).token.IsEmpty()) << "cell " << grid;
    }
    driver.Wait(4);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_EQ(window->depthText->TextStr(), "900M");
}

// The notice names the milestone passed and its depth, whatever its template held.
TEST_F(DigWindow, AScrollPastAMilestoneShowsItsTitleAndDepth) {
    for (const auto& [depth, title, metres] : {std::tuple{2, "2018252", "1000"}, std::tuple{12, "2018253", "2000"}}) {
        Dug().Merge5Depth = depth;
        Dug().Merge5ShowScore = Site({{37, "111"}});
        Dug().SaveData();
        const Ref<Merge5View> window = Open();
        TapCell(37);
        for (int frame = 0; frame < 600 && !window->newDepthNotify->node->ActiveSelf(); ++frame) driver.Step();
        // It fades in evenly over 0.4 s, and its ribbons fly once it is in full view.
        driver.Wait(0.2f);
        EXPECT_NEAR(window->newDepthNotify->canvasGroup->Alpha(), 0.5f, 0.08f) << metres;
        EXPECT_FALSE(window->newDepthNotify->ribbonBind->ActiveSelf());
        driver.Wait(0.3f);
        EXPECT_TRUE(window->newDepthNotify->ribbonBind->ActiveSelf());
        EXPECT_EQ(window->newDepthNotify->titleText->TextStr(), LanguageMgr::GetText(title)) << metres;
        EXPECT_EQ(window->newDepthNotify->descText->TextStr(), LanguageMgr::GetFormatText("2018257", {metres}));
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge5View");
    }
}

TEST_F(DigWindow, TwoTapsOnAGemFillTheStageAndTheTapThatCompletesItPaysOnce) {
    // The first stage needs 30; a top red gem brings 20 and a top blue one 30.
    Dug().Merge5RewardTotalProgress = 20;
    Dug().Merge5ShowScore = Site({{8, "44"}, {0, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    const int coins = PlayerData::GoldCoin();
    TapCell(8);
    TapCell(8);
    driver.Step();
    EXPECT_EQ(Dug().Merge5RewardTotalProgress, 40);
    EXPECT_TRUE(window->Board().At(8).token.IsEmpty());
    const Merge5StageRewardVo* first = ActivityMgr::GetMerge5StageRewardVo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
    // The bar waits for the gem's pieces: a top gem breaks into nine, and the first to land fills the stage.
    driver.Wait(0.3f);
    EXPECT_EQ(window->progress->rateText->TextStr(), "20/30");
    EXPECT_EQ(window->redGemPool->node->ChildCount(), 9);
    EXPECT_EQ(window->itemBreakPool->node->ChildCount(), DeviceU::IsHighDevice() ? 1 : 0)
        << "the gem breaks in a flash";
    const int fills = Audio::TimesPlayed("Area_Progress_Bar_fill");
    driver.Wait(3);
    EXPECT_EQ(window->stageText->TextStr(), "2");
    EXPECT_EQ(window->progress->rateText->TextStr(), "10/40");
    EXPECT_EQ(Audio::TimesPlayed("Area_Progress_Bar_fill"), fills + 2)
        << "the game's bar fills, twice: 20 to 30, 0 to 10";
}

// The stage window lists the highest stage on top, the last one in its own block while it is still to win, and
// opens at the stage being filled; once every stage is done the last one joins the list, ticked.
TEST_F(DigWindow, TheStageWindowPutsTheLastStageOnTopUntilItIsWon) {
    int total = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) total += row.NeedProgress;
    const int last = ActivityMgr::GetMerge5MaxStage();
    const auto stagesListed = [](const Ref<Merge5StageAlert>& window) {
        std::vector<int> stages;
        for (const Ref<Merge5StageCell>& cell : window->list->GetComponentsInChildren<Merge5StageCell>(false))
            stages.push_back(std::stoi(cell->stageText->TextStr()));
        return stages;
    };
    for (const int progress : {0, total}) {
        Dug().Merge5RewardTotalProgress = progress;
        Dug().SaveData();
        const Ref<Merge5View> board = Open();
        driver.Tap("StageBtn");
        const Ref<Merge5StageAlert> window = driver.WaitForWindow("Merge5StageAlert").As<Merge5StageAlert>();
        driver.Wait(0.5f);
        const std::vector<int> stages = stagesListed(window);
        ASSERT_FALSE(stages.empty());
        if (progress == 0) {
            EXPECT_TRUE(window->lastStageRow->node->ActiveSelf());
            EXPECT_EQ(window->lastStageRow->stageText->TextStr(), std::to_string(last));
            EXPECT_EQ(stages.front(), last - 1);
            EXPECT_NEAR(window->scroll->VerticalNormalizedPosition(), 0, 1e-3) << "stage 1 is being filled";
            EXPECT_TRUE(window->list->GetComponentsInChildren<Merge5StageCell>(false).back()->currentObj->ActiveSelf());
            EXPECT_EQ(window->lastStageRow->stageText->ColorType(), LabelColorType::Outline43_Purple7)
                << "a stage still to win wears the purple outline";
        } else {
            EXPECT_FALSE(window->lastStageRow->node->ActiveSelf());
            EXPECT_EQ(stages.front(), last);
            for (const Ref<Merge5StageCell>& cell : window->list->GetComponentsInChildren<Merge5StageCell>(false)) {
                EXPECT_TRUE(cell->doneObj->ActiveSelf());
                EXPECT_EQ(cell->stageText->ColorType(), LabelColorType::Outline1_ButtonTextOutline_Green);
            }
            EXPECT_NEAR(window->scroll->VerticalNormalizedPosition(), Merge5StageAlert::kHighestScroll, 1e-3);
        }
        EXPECT_EQ(stages.back(), 1);
        window->OnCloseBtn();
        board->OnCloseBtn();
        driver.WaitForWindowToClose("Merge5View");
    }
}

// The stage chest's tip lists what the current stage holds; a second tap closes it.
TEST_F(DigWindow, TheStageChestsTipShowsWhatItHoldsAndTheLastStagesBoxOpensOverHomeThenTheBoardReturns) {
    Ref<Merge5View> window = Open();
    driver.Tap(window->stageRewardBoxBtn);
    driver.Step();
    EXPECT_TRUE(window->stageRewardTip->isOnShow);
    driver.Tap(window->stageRewardBoxBtn);
    driver.Step();
    EXPECT_FALSE(window->stageRewardTip->isOnShow);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge5View");

    // A gem that finishes the last stage: its box opens over home, the board closes behind it without settling.
    int total = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) total += row.NeedProgress;
    Dug().Merge5RewardTotalProgress = total - 20;
    Dug().Merge5ShowScore = Site({{4, "44"}, {0, "133"}});
    Dug().SaveData();
    window = Open();
    const int coins = PlayerData::GoldCoin();
    TapCell(4);
    TapCell(4);
    driver.Step();
    EXPECT_TRUE(ActivityMgr::IsMerge5CompleteAllStage());
    EXPECT_GT(PlayerData::GoldCoin(), coins) << "paid with the tap";
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen");
    driver.WaitForWindowToClose("Merge5View");
    driver.Wait(1.4f);
    driver.Tap("getRewardBtn");
    driver.Wait(1);
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardGiftBoxAndOpen", 6);
    // The board is back, its chest open for good.
    window = driver.WaitForWindow("Merge5View").As<Merge5View>();
    EXPECT_FALSE(window->stageRewardBoxBtn->GetComponent<Button>()->Interactable());
    EXPECT_FALSE(window->isClaimingLastStageReward);
    EXPECT_FALSE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5));
}

// The last stage's reward window refused (another reward window stands open): the claim ends, and closing the
// ended board still settles the event.
TEST_F(DigWindow, ALastStageWhoseRewardWindowIsRefusedStillLetsTheEndedBoardSettle) {
    int total = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) total += row.NeedProgress;
    Dug().Merge5RewardTotalProgress = total - 20; // a top red gem finishes the last stage
    Dug().Merge5ItemNum = 0;
    Dug().Merge5ShowScore = Site({{4, "44"}, {0, "133"}});
    Dug().SaveData();
    driver.MoveClock(4 * 24 * 3600);
    const Ref<Merge5View> window = Open();
    ASSERT_TRUE(window->isFinished);
    UIMgr::Instance()->ShowAlert(std::string(FlyRewardGiftBoxAndOpen::kKey));
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen");
    window->OnCellTap(4); // the open window covers the board
    window->OnCellTap(4);
    driver.Wait(2);
    EXPECT_TRUE(ActivityMgr::IsMerge5CompleteAllStage());
    EXPECT_FALSE(window->isClaimingLastStageReward);
    window->OnCloseBtn();
    driver.Step();
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5)) << "settled as it closed";
}

// The last stage's box whose load fails ends the claim: the input mask goes and an ended board still settles.
TEST_F(DigWindow, ALastStageWhoseBoxFailsToLoadStillLetsTheEndedBoardSettle) {
    int total = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) total += row.NeedProgress;
    Dug().Merge5RewardTotalProgress = total - 20; // a top red gem finishes the last stage
    Dug().Merge5ItemNum = 0;
    Dug().Merge5ShowScore = Site({{4, "44"}, {0, "133"}});
    Dug().SaveData();
    driver.MoveClock(4 * 24 * 3600);
    const Ref<Merge5View> window = Open();
    Assets::FailNextLoad(PathU::GetResPath("Assets/Res/Effects/Spine/UI/MainScene/" +
                                           Merge5StageRewardCFG::Rows().back().RewardBoxName));
    TapCell(4);
    TapCell(4);
    driver.Wait(2);
    EXPECT_FALSE(Faults::Take().empty()) << "the failed load is reported";
    EXPECT_TRUE(ActivityMgr::IsMerge5CompleteAllStage());
    EXPECT_FALSE(window->isClaimingLastStageReward);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_FALSE(driver.Window("FlyRewardGiftBoxAndOpen"));
    window->OnCloseBtn();
    driver.Step();
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5)) << "settled as it closed";
}

TEST_F(DigWindow, APassLevelReachedPaysItsShovelsOnceFromThePassWindow) {
    Dug().Merge5ShowLevel = 3; // levels 1 and 2 of the pass are complete
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    ASSERT_TRUE(window->passRedPoint);
    EXPECT_TRUE(window->passRedPoint->ActiveSelf());
    driver.Tap("passEntryBtn");
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge5PassAlert").As<MergePassAlert>();
    const int shovels = Dug().Merge5ItemNum;
    driver.Tap("PassLevel1/freeClaimBtn");
    driver.Step();
    EXPECT_EQ(Dug().Merge5ItemNum, shovels + Merge5PassCFG::getVo(1)->FreeRewardCount);
    // Its shovels pop out of the cell as "+N".
    const Ref<MergePassTokenItem> popped = pass->rewardTokenPool->node->GetComponentInChildren<MergePassTokenItem>();
    ASSERT_TRUE(popped);
    EXPECT_EQ(popped->numText->TextStr(), Format("+{0}", Merge5PassCFG::getVo(1)->FreeRewardCount));
    EXPECT_TRUE(Dug().IsClaimPassReward(1, true));
    // The paid track waits for the pass; the claimed free one is gone.
    EXPECT_FALSE(driver.Find("PassLevel1/freeClaimBtn"));
    EXPECT_TRUE(driver.Find("PassLevel1/freeClaimed"));
    EXPECT_FALSE(driver.Find("PassLevel1/paidClaimBtn"));
    // The board's count follows as the pass closes.
    driver.PressBack();
    driver.WaitForWindowToClose("Merge5PassAlert");
    EXPECT_EQ(window->shovelNum->TextStr(), std::to_string(shovels + Merge5PassCFG::getVo(1)->FreeRewardCount));
}

// A cell that cannot pay says why, and a second tap on it closes its tip; the list opens on the first reward that
// waits, further down than the first screen.
TEST_F(DigWindow, ThePassTellsWhyACellCannotPayAndOpensOnTheFirstRewardThatWaits) {
    Dug().Merge5ShowLevel = 11; // levels 1 to 10 reached
    for (int level = 1; level <= 8; ++level) Dug().ClaimPassReward(level, true);
    Dug().SaveData();
    Open();
    driver.Tap("passEntryBtn");
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge5PassAlert").As<MergePassAlert>();
    driver.Step();
    EXPECT_LT(pass->scroll->VerticalNormalizedPosition(), 1.0f) << "level 9 waits below the first screen";
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("PassLevel9/freeClaimBtn")));
    EXPECT_TRUE(pass->txtTime->node->ActiveSelf());
    EXPECT_FALSE(pass->txtFinished->ActiveSelf());

    const int shovels = Dug().Merge5ItemNum;
    const std::string title = LanguageMgr::GetTextWithoutLocation("2018373");
    driver.Tap("PassLevel9/paidItem");
    driver.Step();
    EXPECT_TRUE(pass->contentTip->isOnShow);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetFormatText("2018328", {title})));
    driver.Tap("PassLevel9/paidItem");
    driver.Step();
    EXPECT_FALSE(pass->contentTip->isOnShow) << "a second tap closes it";
    driver.Tap("PassLevel11/freeItem");
    driver.Step();
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2018340"))) << "a level still to reach";
    EXPECT_EQ(Dug().Merge5ItemNum, shovels);
    EXPECT_FALSE(Dug().IsClaimPassReward(9, false));
}

TEST_F(DigWindow, AnEndedBoardOpensItsPassWhichClaimsWhatWaitsRowByRowWhileHoldingTaps) {
    Dug().Merge5ShowLevel = 3; // levels 1 and 2 reached
    Dug().IsUnlockPass = true;
    Dug().SaveData();
    Dug().ClaimPassReward(1, true); // only level 1's paid reward waits on the first row
    driver.MoveClock(4 * 24 * 3600);
    ActivityMgr::CheckMerge5Activity(false);
    ASSERT_EQ(Dug().GetUnclaimedPassRewardSlotCount(), 3);
    const int shovels = Dug().Merge5ItemNum;
    const Merge5PassVo& one = *Merge5PassCFG::getVo(1);
    const Merge5PassVo& two = *Merge5PassCFG::getVo(2);
    Open();
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge5PassAlert").As<MergePassAlert>();
    EXPECT_TRUE(pass->finishTip->node->ActiveSelf()) << "it says the dig is over";
    EXPECT_TRUE(pass->txtFinished->ActiveSelf());
    EXPECT_TRUE(pass->inputMask->ActiveSelf());
    EXPECT_EQ(Dug().Merge5ItemNum, shovels) << "nothing before the start delay";

    driver.Wait(MergePassAlert::kAutoClaimStartDelay + 0.05f);
    EXPECT_EQ(Dug().Merge5ItemNum, shovels + one.PaidRewardCount);
    EXPECT_FALSE(Dug().IsClaimPassReward(2, true)) << "the next row waits its step";
    driver.PressBack();
    driver.Step();
    EXPECT_TRUE(driver.Window("Merge5PassAlert")) << "the back key waits too";

    driver.Wait(MergePassAlert::kAutoClaimStepDelay + MergePassAlert::kAutoClaimScrollDuration + 0.1f);
    EXPECT_EQ(Dug().Merge5ItemNum, shovels + one.PaidRewardCount + two.FreeRewardCount + two.PaidRewardCount);
    EXPECT_EQ(Dug().GetUnclaimedPassRewardSlotCount(), 0);
    driver.Wait(MergePassAlert::kAutoClaimStepDelay + 0.05f);
    EXPECT_FALSE(pass->IsAutoClaiming());
    EXPECT_FALSE(pass->inputMask->ActiveSelf());
    driver.PressBack();
    driver.WaitForWindowToClose("Merge5PassAlert");
}

TEST_F(DigWindow, ClosingAnEndedBoardAsksFirstThenSettlesThePeriodOnceWithThePassShovels) {
    Dug().Merge5ShowLevel = 3;
    Dug().Merge5ItemNum = 3;
    Dug().Merge5ShowScore = Site({{4, "24"}, {0, "133"}});
    Dug().SaveData();
    driver.MoveClock(4 * 24 * 3600);
    ActivityMgr::CheckMerge5Activity(false);
    const int unclaimed = Dug().GetUnclaimedPassRewardItemNum();
    ASSERT_GT(unclaimed, 0);
    const Ref<Merge5View> window = Open();
    EXPECT_TRUE(window->isFinished);
    const int coins = PlayerData::GoldCoin();
    window->OnClickClose();
    const Ref<MergeQuitTipsAlert> tips = driver.WaitForWindow("Merge5QuitTipsAlert").As<MergeQuitTipsAlert>();
    EXPECT_FALSE(window->IsClosed());
    tips->OnClickConfirmBtn();
    driver.Step();
    EXPECT_FALSE(window) << "confirmed, the board closes";
    // Closed with its offers, the record empty; the coin on the board paid, the shovels left and the pass's
    // unclaimed ones kept for the booster.
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5));
    EXPECT_EQ(Dug().Merge5ItemNum, 0);
    EXPECT_EQ(Dug().Merge5ShowScore.value_or(""), "");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_EQ(MergeGen::LeftoversOf(ActivityType::Merge5).passItemNum, 0);
    EXPECT_EQ(MergeGen::LeftoversOf(ActivityType::Merge5).boxRewardShowNum, 3 + unclaimed);
    // A second closing finds nothing left to pay.
    ActivityMgr::CheckMerge5Activity(true);
    EXPECT_FALSE(ActivityMgr::ShowPreMerge5Rewards({}));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
}

// The console's automatic play digs, merges and empties the storage by itself, stops merging at its target depth,
// and its switches go off with the board.
TEST_F(DigWindow, TheConsolesAutoPlayDigsDownToItsTargetAndItsSwitchesEndWithTheBoard) {
    Dug().Merge5ItemNum = 100;
    Dug().SaveData();
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, (1 << 10) - 2); // every guide seen
    PlayerData::GetActivityData().SaveData();
    const Ref<Merge5View> window = Open();
    QVConst::kDebugMode = 0; // a development build
    Merge5View_GM::TargetDepth = 11;
    Merge5View_GM::IsAutoMerge = Merge5View_GM::IsAutoRepository = Merge5View_GM::IsAutoDig = true;
    driver.WaitUntil("the target depth", [] { return !Merge5View_GM::IsAutoMerge; }, 60);
    EXPECT_GE(ActivityMgr::GetMerge5Depth(), 11);
    EXPECT_LT(Dug().Merge5ItemNum, 100);
    driver.WaitUntil("the scroll's end", [&] { return !window->isMapMoving; });
    EXPECT_EQ(Dug().Merge5ShowScore.value_or(""), window->Board().SaveCells());
    window->OnCloseBtn();
    driver.Step();
    EXPECT_FALSE(Merge5View_GM::IsAutoDig);
    EXPECT_FALSE(Merge5View_GM::IsAutoRepository);
}

// --- The player's automatic merge. ---

TEST_F(DigWindow, TheAutomaticMergeIsFreeOnceThenCostsCoinsAndFliesEveryPairOfAPassAtOnce) {
    Dug().IsAutoMergeBtnUnlocked = true;
    Dug().Merge5ShowLevel = 5;
    // Two 1s five cells apart and two 3s two lines apart: neither merge makes a level never made.
    Dug().Merge5ShowScore = Site({{0, "1"}, {5, "1"}, {10, "3"}, {20, "3"}, {30, "133"}});
    Dug().SaveData();
    Ref<Merge5View> window = Open();
    ASSERT_TRUE(window->autoMergeInactiveBtn->ActiveInHierarchy());
    driver.Tap(window->autoMergeInactiveBtn);
    Ref<Merge5AutoMergeAlert> alert = driver.WaitForWindow("Merge5AutoMergeAlert").As<Merge5AutoMergeAlert>();
    EXPECT_TRUE(alert->freeBtn->ActiveSelf());
    EXPECT_FALSE(alert->buyBtn->ActiveSelf());
    driver.Tap(alert->freeBtn);
    driver.Step();
    EXPECT_TRUE(Dug().IsAutoMergeFreeConsumed);
    EXPECT_TRUE(Dug().IsAutoMergeActivated);
    EXPECT_EQ(window->GetAutoMergeState(), Merge5View::AutoMergeState::Enabled);
    EXPECT_TRUE(window->autoMergeEnabledBtn->ActiveSelf());
    // One after the other they would take 1.3 s from the start; flying together, both have landed within one.
    driver.Wait(1.0f);
    EXPECT_EQ(window->Board().At(5).token.id, 2);
    EXPECT_EQ(window->Board().At(20).token.id, 4);
    EXPECT_EQ(Dug().Merge5ShowScore, window->Board().SaveCells());
    driver.Wait(0.5f);
    EXPECT_EQ(window->GetAutoMergeState(), Merge5View::AutoMergeState::Activated) << "no pair is left";
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2018345")));
    // Tapped again with nothing to pair, it says so and stays off.
    driver.Wait(3);
    driver.Tap(window->autoMergeActivatedBtn);
    driver.Step();
    EXPECT_EQ(window->GetAutoMergeState(), Merge5View::AutoMergeState::Activated);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2018346")));

    // The next dig asks again, and the free activation is gone for good: 500 coins, spent once.
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge5View");
    Dug().IsAutoMergeActivated = false;
    Dug().SaveData();
    window = Open();
    EXPECT_EQ(window->GetAutoMergeState(), Merge5View::AutoMergeState::Inactive);
    driver.Tap(window->autoMergeInactiveBtn);
    alert = driver.WaitForWindow("Merge5AutoMergeAlert").As<Merge5AutoMergeAlert>();
    EXPECT_FALSE(alert->freeBtn->ActiveSelf());
    EXPECT_TRUE(alert->buyBtn->ActiveSelf());
    EXPECT_NE(alert->adBtn->ActiveSelf(), alert->grayAdBtn->ActiveSelf());
    driver.Tap(alert->buyBtn);
    driver.WaitForWindowToClose("Merge5AutoMergeAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), 500);
    EXPECT_TRUE(Dug().IsAutoMergeActivated);
}

TEST_F(DigWindow, APressStopsTheAutomaticMergeItsFlightGoesBackUnmergedAndTheReleaseDoesNotRestartIt) {
    Dug().IsAutoMergeBtnUnlocked = Dug().IsAutoMergeActivated = true;
    Dug().Merge5ShowLevel = 5;
    Dug().Merge5ShowScore = Site({{0, "1"}, {41, "1"}, {30, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    ASSERT_EQ(window->GetAutoMergeState(), Merge5View::AutoMergeState::Activated);
    driver.Tap(window->autoMergeActivatedBtn);
    driver.Wait(0.45f); // past the start's pause, the long flight across the site is in the air
    ASSERT_EQ(window->AutoFlyItemCount(), 1);
    // The press lands on the running button; its release finds the stopped one in its place.
    driver.Tap(window->autoMergeEnabledBtn);
    driver.Step();
    EXPECT_EQ(window->GetAutoMergeState(), Merge5View::AutoMergeState::Activated);
    driver.Wait(1);
    EXPECT_EQ(window->GetAutoMergeState(), Merge5View::AutoMergeState::Activated);
    EXPECT_EQ(window->Board().At(0).token.id, 1);
    EXPECT_EQ(window->Board().At(41).token.id, 1);
    EXPECT_EQ(window->CellAt(0)->mergeIcon->node->Parent(), window->CellAt(0)->parentTransform);
    EXPECT_EQ(window->AutoFlyItemCount(), 0);
}

// Hidden, the board lands everything of the game still moving and runs its end, except the automatic merge's flight,
// which goes back unmerged.
TEST_F(DigWindow, HidingTheBoardLandsEveryTweenButDropsTheAutomaticMergesFlight) {
    Dug().IsAutoMergeBtnUnlocked = Dug().IsAutoMergeActivated = true;
    Dug().Merge5ShowLevel = 5;
    Dug().Merge5ShowScore = Site({{0, "1"}, {41, "1"}, {30, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    driver.Tap(window->autoMergeActivatedBtn);
    driver.Wait(0.45f);
    ASSERT_EQ(window->AutoFlyItemCount(), 1);
    float landed = 0;
    bool ended = false;
    Tween::Float(0, 1, 30, Unowned([&landed](float v) { landed = v; })).OnComplete(Unowned([&ended] { ended = true; }));
    window->node->SetActive(false);
    EXPECT_TRUE(ended);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(window->Board().At(0).token.id, 1);
    EXPECT_EQ(window->Board().At(41).token.id, 1);
    EXPECT_EQ(window->CellAt(0)->mergeIcon->node->Parent(), window->CellAt(0)->parentTransform);
}

TEST_F(DigWindow, TheAutomaticMergesButtonComesAt2000MetresInAFirstDigAndWithTheFirstMineInALaterOne) {
    // A first dig scrolling from 1900 to 2100 metres: the button shows as the notice ends, with its guide.
    Dug().Merge5Depth = 12;
    Dug().Merge5ShowScore = Site({{37, "111"}});
    Dug().SaveData();
    Ref<Merge5View> window = Open();
    EXPECT_FALSE(window->autoBtnParent->ActiveSelf());
    TapCell(37);
    driver.WaitUntil("the button", [&] { return window->autoBtnParent->ActiveSelf(); }, 6);
    EXPECT_TRUE(Dug().IsAutoMergeBtnUnlocked);
    const Ref<Merge5GuideAlert> guide = driver.WaitForWindow("Merge5GuideAlert").As<Merge5GuideAlert>();
    EXPECT_EQ(guide->GuideType(), Merge5GuideAlert::kAutoMergeGuide);
    // Its tap ends the guide and opens the activation.
    driver.Tap(window->autoMergeInactiveBtn);
    driver.WaitForWindowToClose("Merge5GuideAlert");
    driver.WaitForWindow("Merge5AutoMergeAlert")->OnCloseBtn();
    driver.WaitForWindowToClose("Merge5AutoMergeAlert");
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge5View");

    // A later dig: nothing on opening, however deep; the first mine dug brings it.
    MergeDig::StartPeriod();
    Dug().Merge5Depth = 20;
    Dug().Merge5ShowScore = Site({{20, "111"}, {0, "133"}});
    Dug().SaveData();
    window = Open();
    EXPECT_FALSE(window->autoBtnParent->ActiveSelf());
    TapCell(20);
    driver.Wait(1);
    EXPECT_TRUE(window->autoBtnParent->ActiveSelf());
    EXPECT_TRUE(Dug().IsAutoMergeBtnUnlocked);
}
// A coin that a merge spilled is still landing when the next pass picks it: its landing cuts the flight short, and
// the pair merges all the same instead of holding the automatic merge up for good.
TEST_F(DigWindow, AnAutomaticMergeOfAnItemStillLandingMergesAndTheRunEnds) {
    Dug().IsAutoMergeBtnUnlocked = Dug().IsAutoMergeActivated = true;
    Dug().Merge5ShowScore = Site({{5, "21"}, {33, "21"}, {3, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    window->CreateReward(5, window->CellAt(40)->node->Position());
    window->OnClickAutoMergeBtn();
    driver.Wait(2);
    EXPECT_EQ(window->Board().At(33).token.id, 22);
    EXPECT_EQ(window->AutoFlyItemCount(), 0);
    EXPECT_EQ(window->GetAutoMergeState(), Merge5View::AutoMergeState::Activated);
}

// --- The handbook. ---

// Every red gem found: each cell pays 5 coins on its first tap only, and the chain's reward comes once, marked by
// its own bit.
TEST_F(DigWindow, TheHandbookPaysEachFoundCellOnceAndAWholeChainsRewardOnce) {
    ActivityMgr::InitMerge5Handbook();
    ActivityMgr::UpdateMerge5Handbook(1, 2); // the first find, already looked at
    for (int gem = 41; gem <= 44; ++gem) ActivityMgr::UpdateMerge5Handbook(gem, 1);
    const Ref<Merge5View> window = Open();
    EXPECT_TRUE(window->handbookRedpoint->ActiveSelf());
    driver.Tap(window->handbookBtn);
    const Ref<Merge5HandBookAlert> book = driver.WaitForWindow("Merge5HandbookAlert").As<Merge5HandBookAlert>();
    ASSERT_EQ(book->areas.size(), 4u);
    Ref<MergeHandbookArea> gems;
    for (const Ref<MergeHandbookArea>& area : book->areas)
        if (area->showType == 4) gems = area;
    ASSERT_TRUE(gems);
    const std::vector<Ref<MergeHandbookCell>> cells = gems->layoutGroup->GetComponentsInChildren<MergeHandbookCell>();
    ASSERT_EQ(cells.size(), 4u);
    const int coins = PlayerData::GoldCoin();
    for (const Ref<MergeHandbookCell>& cell : cells) {
        cell->OnClickBtn();
        cell->OnClickBtn();
    }
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 4 * 5);
    driver.Wait(1.2f);
    EXPECT_EQ(gems->GetState(), 1);
    gems->OnClickHandbookRewardBtn();
    gems->OnClickHandbookRewardBtn();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 4 * 5 + 60);
    EXPECT_EQ(Dug().Merge5HandbookRewardClaimFlag, 16);
    EXPECT_EQ(gems->GetState(), 2);
    book->OnCloseBtn();
    driver.WaitForWindowToClose("Merge5HandbookAlert");
    EXPECT_FALSE(window->handbookRedpoint->ActiveSelf());
}

// Five idle seconds with nothing to merge: the storage's hand while a cell is free for it, pointing until the next
// touch; with the storage empty, a shovel on every mine free to dig.
TEST_F(DigWindow, TheIdleHintPointsAtTheStorageUntilATouchElseDigsAtEveryFreeMine) {
    Dug().Merge5ShowScore = Site({{0, "133"}, {10, "111"}, {30, "122"}, {20, "111_0_2"}, {5, "21"}});
    Dug().Merge5RepositoryID = "5";
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    driver.Wait(6);
    EXPECT_TRUE(window->hand->ActiveSelf());
    driver.Wait(10);
    EXPECT_TRUE(window->hand->ActiveSelf()) << "it points until a touch";
    driver.Tap("repositoryBtn");
    driver.Step();
    EXPECT_FALSE(window->hand->ActiveSelf());
    // The storage is empty now; the item it gave and the coin are no pair.
    driver.Wait(6);
    std::vector<Vec3> shovels;
    for (const Ref<Node>& tip : window->digHints)
        if (tip->ActiveSelf()) shovels.push_back(tip->Position());
    const std::vector<Vec3> mines = {window->CellAt(0)->node->Position(), window->CellAt(10)->node->Position(),
                                     window->CellAt(30)->node->Position()};
    EXPECT_EQ(shovels, mines) << "every uncovered mine, and not the covered one";
    driver.Tap("Cell5");
    driver.Step();
    for (const Ref<Node>& tip : window->digHints) EXPECT_FALSE(tip->ActiveSelf());
}

// A red gem dug out for the first time flies to the handbook once it has landed; the next one, no longer new, stays.
TEST_F(DigWindow, AFindNewToTheHandbookFliesThereOnceItHasLanded) {
    Dug().Merge5ShowScore = Site({{20, "311"}, {21, "311"}, {0, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    const auto flying = [&] { return int(window->flyRoot->GetComponentsInChildren<Image>(false).size()); };
    TapCell(20);
    driver.Wait(0.6f); // thrown out, still in the air
    EXPECT_EQ(window->waitFlyToHandbookItemIds, std::vector<int>{41}) << "it waits for its landing";
    EXPECT_EQ(flying(), 0);
    driver.WaitUntil("the flight", [&] { return flying() > 0; }, 2);
    EXPECT_TRUE(window->waitFlyToHandbookItemIds.empty());
    driver.Wait(2);
    TapCell(21);
    driver.Wait(2);
    EXPECT_EQ(flying(), 0) << "found before: no flight";
}

// --- The advert button. ---

// A watched advert pays two shovels and counts toward the day's cap; at the cap both buttons go.
TEST_F(DigWindow, AnAdvertPaysTwoShovelsAndTheButtonGoesAtTheDailyCap) {
    ADMgr::Instance()->PreInit();
    ADMgr::Instance()->InitAd(false);
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    const AdsVo* placement = ADMgr::mergeAdVo();
    ASSERT_TRUE(placement);
    PlayerData::SetMerge5AdDailyTimes(placement->Caps - 1);
    Ref<Merge5View> window = Open();
    ASSERT_TRUE(window->adBtn->ActiveSelf());
    const int shovels = Dug().Merge5ItemNum;
    driver.Tap(window->adBtn);
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.Wait(2);
    EXPECT_EQ(Dug().Merge5ItemNum, shovels + 2);
    EXPECT_EQ(PlayerData::Merge5AdDailyTimes(), placement->Caps);
    EXPECT_EQ(window->shovelNum->TextStr(), std::to_string(shovels + 2));
    EXPECT_FALSE(window->adBtn->ActiveSelf());
    EXPECT_FALSE(window->adGrayBtn->ActiveSelf());
    EXPECT_GE(window->adTipShowCount, 1) << "its reminder came while adverts were left";
    const int reminders = window->adTipShowCount;
    window->ShowAdTip();
    EXPECT_EQ(window->adTipShowCount, reminders) << "none past the cap";
}

TEST(DigHelpOnATallScreen, ThePromptToTapStandsClearOfTheBanner) {
    Driver driver{{.size = {1080, 2400}, .notch = 90}};
    driver.SaveReturningPlayer(60);
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::Merge5)].Id = int(ActivityType::Merge5);
    events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    events.SetActivityGuideState(ActivityType::Merge5, -1);
    events.SaveData();
    MergeDig::StartPeriod();
    driver.LaunchToHome(60); // the banner's advert comes with home
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge5));
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
    driver.WaitForWindow("Merge5View");
    ExpectThePromptToTapClearOfTheBanner(driver, "Merge5View", "Merge5HelpAlert");
}

namespace {

// A returning player with a dig running, the guides of its top gem and of its stage bar behind them.
void OpenADigPastItsTutorials(Driver& driver) {
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    ActivityMgr::Init();
    ActivityData& events = PlayerData::GetActivityData();
    events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    events.SetActivityGuideState(ActivityType::Merge5, 1 << 1 | 1 << 2 | 1 << 4 | 1 << 6 | 1 << 8);
    events.SaveData();
    MergeDig::StartPeriod();
}

}

// A kill in the middle of a scroll loses nothing: the next launch finds the site scrolled, the top line's item in
// the storage and the coins as they were.
TEST(DigKills, AKillMidScrollReopensTheSiteScrolled) {
    KilledGame killed;
    const std::string note = killed.folder + "/note.txt";
    const auto openBoard = [](Driver& driver) {
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge5)};
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
        return driver.WaitForWindow("Merge5View").As<Merge5View>();
    };
    ASSERT_TRUE(killed.Play([&](Driver& driver) {
        OpenADigPastItsTutorials(driver);
        // The only mine on the bottom line; a gem two lines below the top.
        Dug().Merge5ShowScore = Site({{37, "111"}, {2, "5"}, {20, "44"}});
        Dug().SaveData();
        PlayerData::SaveCoinAndItem();
        openBoard(driver);
        std::ofstream(note) << PlayerData::GoldCoin();
        driver.Tap("Cell37");
        driver.Wait(1.6f); // the site is moving
    }));
    int coins = -1;
    std::ifstream(note) >> coins;
    Driver& driver = killed.Launch();
    EXPECT_EQ(Dug().Merge5Depth, 2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    const Ref<Merge5View> window = openBoard(driver);
    EXPECT_EQ(window->depthText->TextStr(), "900M");
    EXPECT_EQ(window->Board().At(8).token.id, 44) << "the gem two lines higher";
    EXPECT_GE(window->dig->Repository().Count(), 1) << "the top line's item went into the storage";
}

// A kill while the pieces of a gem that finished a stage are still flying: the stage's coins are paid once.
TEST(DigKills, AKillAfterAGemFinishesAStagePaysItsCoinsOnce) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        OpenADigPastItsTutorials(driver);
        // A top red gem (20) on a first stage at 20 of 30, which pays 50 coins.
        Dug().Merge5RewardTotalProgress = 20;
        Dug().Merge5ShowScore = Site({{0, "133"}, {20, "44"}});
        Dug().SaveData();
        PlayerData::SetGoldCoin(1000);
        PlayerData::SaveCoinAndItem();
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge5)};
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
        driver.WaitForWindow("Merge5View");
        driver.Tap("Cell20");
        driver.Tap("Cell20");
        driver.Wait(0.3f);
    }));
    Driver& driver = killed.Launch();
    EXPECT_EQ(Dug().Merge5RewardTotalProgress, 40);
    EXPECT_EQ(PlayerData::GoldCoin(), 1050);
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge5)};
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
    const Ref<Merge5View> window = driver.WaitForWindow("Merge5View").As<Merge5View>();
    EXPECT_TRUE(window->Board().At(20).token.IsEmpty());
    EXPECT_EQ(window->stageText->TextStr(), "2");
    EXPECT_EQ(window->progress->rateText->TextStr(), "10/40");
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), 1050) << "reopening pays nothing more";
}
