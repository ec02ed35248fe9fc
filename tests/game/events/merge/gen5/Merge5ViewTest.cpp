// The digging board through its real window and its home button: a tap digs, covers break, finds fly to the
// handbook, bubbles report what they leave, the site scrolls with its depth, a window closed mid-scroll reopens
// scrolled, the idle hint, the console's play, the advert button, and kills in the middle of it all.
#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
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
#include "game/rescue/ui/RescueHelpScene.h"
#include "game/rescue/ui/RescueSceneUI.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"
#include "tests/game/ads/RewardAdvert.h"
#include "tests/game/events/merge/MergeHelpOnATallScreen.h"
#include "tests/game/events/merge/MergeIdlePair.h"
#include "tests/game/events/merge/gen5/Merge5Fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <tuple>

namespace {

using namespace MergeDig;

// The effects of a pool on show.
int Playing(const Ref<ObjectPool>& pool) {
    int active = 0;
    for (const Ref<Node>& child : pool->node->ChildSpan()) active += child->ActiveSelf();
    return active;
}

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

// A mine's points as its cell shows them: "" for none, else the points of the root shown and the hits marked in it.
std::string HitsShown(const Merge5Icon& icon) {
    const std::vector<Ref<Node>>* pips[] = {&icon.hpPips1, &icon.hpPips2, &icon.hpPips3};
    std::string shown;
    int marked = 0;
    for (size_t k = 0; k < icon.hpRoots.size(); ++k) {
        int hits = 0;
        for (const Ref<Node>& pip : *pips[k]) hits += pip->ActiveSelf() ? 1 : 0;
        marked += hits;
        if (icon.hpRoots[k]->ActiveSelf()) shown += Format("{0} points, {1} hit", k + 1, hits);
    }
    return marked > 0 && shown.empty() ? "hits without a root" : shown;
}

// A whole mine shows no points; each hit marks one more, and the last one is marked at its strike, before the mine
// goes.
TEST_F(DigWindow, AMineShowsAHitMarkForEachHitTakenAndNothingWhole) {
    Dug().Merge5ShowScore = Site({{0, "133"}, {19, "111"}, {20, "122"}, {21, "121"}, {22, "131"}, {23, "132"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    const auto shown = [&](int grid) { return HitsShown(*window->CellAt(grid)->mergeIcon); };
    const std::pair<int, const char*> cases[] = {
        {0, ""}, {19, ""}, {20, ""}, {21, "2 points, 1 hit"}, {22, "3 points, 2 hit"}, {23, "3 points, 1 hit"}};
    for (const auto& [grid, hits] : cases) EXPECT_EQ(shown(grid), hits) << grid;
    TapCell(20);
    driver.Wait(1);
    EXPECT_EQ(shown(20), "2 points, 1 hit") << "122 hit once";
    TapCell(21);
    std::string atTheStrike;
    for (int frame = 0; frame < 60 && window->CellAt(21)->isDigging; ++frame) {
        driver.Step();
        if (window->CellAt(21)->mergeIcon->node->ActiveSelf()) atTheStrike = shown(21);
    }
    EXPECT_EQ(atTheStrike, "2 points, 2 hit");
    EXPECT_TRUE(window->Board().At(21).token.IsEmpty());
}

// A tap on a mine that a dig already works on selects it, and a tap on the selected mine does nothing more: no
// second hit, no shovel.
TEST_F(DigWindow, AMineBeingDugIsOnlySelectedByAnotherTap) {
    Dug().Merge5ShowScore = Site({{20, "133"}, {0, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    TapCell(20);
    driver.Step();
    ASSERT_TRUE(window->CellAt(20)->isDigging);
    for (int tap = 0; tap < 2; ++tap) {
        TapCell(20);
        driver.Step();
        EXPECT_EQ(window->Board().Selected(), 20) << tap;
        EXPECT_TRUE(window->side->ActiveSelf()) << tap;
    }
    EXPECT_EQ(window->Board().At(20).token.id, 132) << "one hit";
    EXPECT_EQ(Dug().Merge5ItemNum, 4) << "one shovel";
}

// A tap whose handling breaks goes no further and is reported with the last step it passed and the cell's item; a
// saved item that the table no longer knows is logged as it is read.
TEST_F(DigWindow, ABrokenTapIsReportedWithItsStepAndItemAndAnUnknownItemIsLogged) {
    std::vector<std::string> lines;
    const Log::Listener listener([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // A development build's log, and the crash reports of a game whose cloud services are up.
    DebugEx::SetLogLevel(DebugEx::kLevelWrite);
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the crash reports", [] { return FirebaseMgr::IsReady(); });
    Dug().Merge5ShowScore = Site({{20, "1"}, {21, "999"}, {0, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("Merge5ItemCFG.getVo(999) == null")));
    DestroyNow(window->side);
    TapCell(20);
    driver.Step();
    Faults::Take();
    EXPECT_THAT(Files::Read(Os::DataFolder() + "/services/crashes.jsonl").value_or(""),
                testing::AllOf(testing::HasSubstr("Merge5Item.OnClick 崩溃行数:"), testing::HasSubstr(",id:1 ")));
}

// A struck mine glows where the shovel lands and a collected gem breaks in a flash, on a device that affords them;
// a low device shows only the mine's break and the gem's pieces.
// An emptied mine wears the thick covers beside it: a mine loses both layers and breaks as thick earth, an item
// one and breaks the same way; a single layer stays.
TEST_F(DigWindow, AnEmptiedMineBreaksTheThickCoversBesideItAsTheyStood) {
    Dug().Merge5ShowScore = Site({{20, "111"}, {21, "133_0_2"}, {19, "3_0_2"}, {26, "3_0_1"}, {0, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    TapCell(20);
    driver.Step();
    EXPECT_EQ(window->Board().At(21).cover, 0);
    EXPECT_EQ(window->Board().At(19).cover, 1);
    EXPECT_EQ(window->Board().At(26).cover, 1);
    driver.Wait(0.7f);
    EXPECT_EQ(Playing(window->coverBreakPool), 2) << "the mine beside it had two layers, as had the item";
    EXPECT_EQ(Playing(window->halfCoverBreakPool), 0);
}

// A merge onto a twin under one layer of earth: that layer breaks as a single layer does, heard, alone or with a
// thick one beside it, which breaks as a thick one.
TEST_F(DigWindow, AMergeOntoAHalfCoveredTwinBreaksEachLayerByItsThicknessWithItsSound) {
    for (const bool thickBeside : {false, true}) {
        Dug().Merge5ShowScore = Site({{20, "3"}, {21, "3_0_1"}, {22, thickBeside ? "4_0_2" : "4"}, {0, "133"}});
        Dug().SaveData();
        const Ref<Merge5View> window = Open();
        Audio::ClearHistory();
        window->ChangeTwoItem(20, 21);
        driver.Step();
        EXPECT_EQ(window->Board().At(21).cover, 0);
        EXPECT_EQ(Playing(window->halfCoverBreakPool), 1)
            << "the merged cell's single layer; thick beside: " << thickBeside;
        EXPECT_EQ(Playing(window->coverBreakPool), thickBeside ? 1 : 0);
        EXPECT_EQ(Audio::TimesPlayed("Merge_General_stone"), 1) << "thick beside: " << thickBeside;
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge5View");
    }
}

// The last mine of the top six lines, dug empty: the site is about to scroll, and the thick covers beside the mine
// still break half a second on, with their sound, where the board stands before it moves.
TEST_F(DigWindow, AnEmptiedMineBeforeAScrollBreaksTheThickCoversBesideItAsTheyStood) {
    Dug().Merge5ShowScore = Site({{37, "111"}, {36, "3_0_2"}, {31, "3_0_2"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    TapCell(37);
    Audio::ClearHistory();
    driver.Step();
    ASSERT_TRUE(window->isMapMoving);
    driver.Wait(0.4f);
    for (const int beside : {36, 31}) {
        EXPECT_TRUE(window->CellAt(beside)->cover2->ActiveSelf()) << "cell " << beside << " before its break";
        EXPECT_FALSE(window->CellAt(beside)->cover1->ActiveSelf()) << "cell " << beside << " before its break";
    }
    EXPECT_EQ(Playing(window->coverBreakPool), 0);
    driver.Wait(0.3f);
    ASSERT_TRUE(window->isMapMoving) << "the site has not moved yet";
    for (const int beside : {36, 31}) {
        EXPECT_FALSE(window->CellAt(beside)->cover2->ActiveSelf()) << "cell " << beside << " after its break";
        EXPECT_TRUE(window->CellAt(beside)->cover1->ActiveSelf()) << "cell " << beside << " after its break";
    }
    EXPECT_EQ(Playing(window->coverBreakPool), 2);
    EXPECT_EQ(Audio::TimesPlayed("Merge_General_stone"), 1) << "the two breaks of one frame are heard as one";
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
    for (const auto& [depth, title, metres] : {std::tuple{2, "2018252", "1 000"}, std::tuple{12, "2018253", "2 000"}}) {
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
    Ref<Node> find;
    for (int grid = 0; grid < window->Board().Size(); ++grid)
        if (window->Board().At(grid).token.id == 41) find = window->CellAt(grid)->mergeIcon->node;
    ASSERT_TRUE(find);
    driver.WaitUntil("the find at its size", [&] { return find->LocalScale().x >= 1; }, 1);
    EXPECT_NE(find->LocalPosition(), Vec3(0)) << "grown to its size on its way";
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
    LoadRewardAdvert(driver);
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

// The board's own way to its gift chain: the endless chain's button while it is on sale, the tower's in the board's
// last seven days, each opening its chain's window.
TEST_F(DigWindow, TheBoardOpensTheGiftChainOnSale) {
    struct Case {
        const char* chain;
        bool tower;
        const char* window;
    };
    for (const Case& c :
         {Case{"endless", false, "Merge5EndlessGiftAlert"}, Case{"tower", true, "Vertical5EndlessGiftAlert"}}) {
        SCOPED_TRACE(c.chain);
        ActivityData& events = PlayerData::GetActivityData();
        events.SetActivityState(ActivityType::VerticalEndlessGift5,
                                c.tower ? ActivityInfo::kOpen : ActivityInfo::kClosed);
        events.SetActivityState(ActivityType::EndlessGift5, c.tower ? ActivityInfo::kClosed : ActivityInfo::kOpen);
        events.SaveData();
        const Ref<Merge5View> window = Open();
        driver.Wait(0.5f);
        const Ref<Node> shown = c.tower ? window->vEndlessBtn : window->endlessBtn;
        const Ref<Node> other = c.tower ? window->endlessBtn : window->vEndlessBtn;
        ASSERT_TRUE(shown && other);
        EXPECT_FALSE(other->ActiveInHierarchy());
        driver.Tap(shown);
        driver.WaitForWindow(c.window);
        UIMgr::Instance()->CloseAllAlert();
        driver.Wait(0.5f);
    }
}

// --- The play button. ---

// Out of shovels the board's Play sends the player to earn more: a rescue story due at the player's level is offered
// first (the only way into one past the first launch), and once it is declined the next level's start window.
namespace {

// A player at the level of the first rescue story, who has never been offered one, with that many shovels.
void AtTheFirstRescuesLevel(int shovels) {
    PlayerData::SetMaxUnlockLevelId(13);
    PlayerData::SetLastRescueLevelId(0);
    PlayerData::SetLastRescueSceneId(0);
    Dug().Merge5ItemNum = shovels;
    Dug().SaveData();
}

}

TEST_F(DigWindow, OutOfShovelsItsPlayOffersTheRescueDueThenTheNextLevel) {
    AtTheFirstRescuesLevel(1);
    const Ref<Merge5View> window = Open();
    EXPECT_FALSE(window->playBtn->ActiveSelf()) << "a shovel is left";
    window->OnClickPlay();
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("RescueGameStartAlert"));
    EXPECT_FALSE(driver.Window("GameStartAlert"));

    Dug().Merge5ItemNum = 0;
    window->UpdateShovelNum();
    driver.Tap("Merge5View/playBtn");
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Tap("_skipSmallButton");
    driver.WaitForWindowToClose("RescueGameStartAlert");
    EXPECT_EQ(PlayerData::LastRescueLevelId(), 13);

    driver.Tap("Merge5View/playBtn");
    driver.WaitForWindow("GameStartAlert");
    EXPECT_FALSE(driver.Window("RescueGameStartAlert"));
}

// The rescue offered there is played: its start leads into the rescue scene, where the story is told.
TEST_F(DigWindow, TheRescueItsPlayOffersIsToldInTheRescueScene) {
    AtTheFirstRescuesLevel(0);
    Open();
    driver.Tap("Merge5View/playBtn");
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Tap("_playButton");
    driver.WaitForScene(SceneName::kRescue, 60);
    driver.WaitUntil("the story", [] { return RescueSceneUI::Instance() && RescueSceneUI::Instance()->Story(); });
    EXPECT_EQ(RescueSceneUI::Instance()->Story()->CurSceneId(), 1);
}

// The dig board's rules are spaced as the door board's, 50 on a screen 2160 high: the first boards' rule would give
// them 90.
TEST(Merge5Help, TheRulesAreSpacedAsTheDoorBoardsByTheScreensHeight) {
    Driver driver{{.size = {1080, 2160}}};
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    MergeHelpAlert::PreLoad();
    UIMgr::Instance()->ShowAlert<MergeHelpAlert>(
        AlertName::Alert_Merge5HelpView(), Unowned([](Ref<MergeHelpAlert> help) { help->ShowNormal(Callback<>()); }));
    const Ref<MergeHelpAlert> help = driver.WaitForWindow("Merge5HelpAlert").As<MergeHelpAlert>();
    driver.Wait(0.2f);
    ASSERT_FALSE(ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner()) << "the case is the one without a banner";
    const Ref<LineLayout> column = help->laytouGroup->GetComponent<LineLayout>();
    ASSERT_TRUE(column);
    EXPECT_NEAR(column->Spacing(), 50, 1e-3);
}

// Left alone, a pair leans towards each other swelling, twice, and comes to rest, as on the other boards.
TEST_F(DigWindow, AnIdlePairLeansTowardsEachOtherSwellingTwiceAndComesToRest) {
    Dug().Merge5ShowScore = Site({{0, "133"}, {20, "2"}, {21, "2"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    ExpectTheIdlePairToLeanAndComeToRest(driver, window->CellAt(20)->mergeIcon->node,
                                         window->CellAt(21)->mergeIcon->node, Merge5View::IdleHintSeconds());
}

// The console's depth takes any number: the largest holds the site as deep as the board can still tell in metres,
// where the site's lines come from the map as at any depth.
TEST_F(DigWindow, TheConsolesDeepestDepthStillReadsInMetresWithTheSiteLaid) {
    const Ref<Merge5View_GM> panel = Node::Create("Panel")->AddComponent<Merge5View_GM>();
    // The shown depth is typed: 10 is three lines dug away, and one shallower than the board is ignored.
    for (const auto& [typed, depth] : {std::pair{"10", 3}, std::pair{"5", 3}}) {
        panel->OnInputValue_Depth(typed);
        panel->OnClick_ModifyDepth();
        EXPECT_EQ(Dug().Merge5Depth, depth) << typed;
    }
    panel->OnInputValue_Depth(std::to_string(std::numeric_limits<int>::max()));
    panel->OnClick_ModifyDepth();
    const int64_t metres = (int64_t{Dug().Merge5Depth} + kGridHeight) * 100;
    EXPECT_LE(metres, std::numeric_limits<int>::max());
    EXPECT_GT(Dug().Merge5Depth, 1'000'000);
    const Ref<Merge5View> window = Open();
    EXPECT_EQ(window->depthText->TextStr(), UnitTexts::Say(UnitTexts::kMetres, {int(metres)}));
    const std::string cells = Dug().Merge5ShowScore.value_or("");
    EXPECT_NE(cells.find_first_not_of("0|"), std::string::npos) << "the site is laid: " << cells;
}
