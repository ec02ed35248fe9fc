// The door board's tutorial and one-off guides through its real window: each once a player, each holding the board
// until its window opens, and each handing the board back when it cannot run.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/ads/ADMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/events/merge/gen4/Merge4Handbook.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/gen4/Merge4Fixture.h"

#include <gtest/gtest.h>

class Merge4Tutorial : public Merge4Window {
protected:
    void SetUp() override {
        Merge4Window::SetUp();
        DoorsRun().SetActivityGuideState(ActivityType::Merge4, ~(1 << MergeDoors::kNormalGuide));
        DoorsRun().Merge4ShowLevel = 1;
        DoorsRun().SaveData();
    }
};

// The first opening by taps and drags: the box (a tap beside it does nothing), a drop on a cell other than 17 sent
// back, the merge onto 17, and the strip's top level, whose tap hands the board back.
TEST_F(Merge4Tutorial, TheFirstOpeningWalksTheBoxTheMergeOntoCell17AndTheTopLevel) {
    const Ref<Merge4View> window = Open(kTutorialBoard);
    const Ref<Merge4GuideAlert> guide = driver.WaitForWindow("Merge4GuideAlert").As<Merge4GuideAlert>();
    ASSERT_TRUE(guide);
    EXPECT_TRUE(GameMgr::isMerge4Guide);
    EXPECT_EQ(DoorsRun().GetActivityInfo(ActivityType::Merge4).GuideState & (1 << MergeDoors::kNormalGuide),
              1 << MergeDoors::kNormalGuide)
        << "the mark is written as the tutorial starts";
    EXPECT_EQ(window->boxBtn->Parent(), guide->guideRoot);
    driver.Tap("Merge4GuideAlert/bgBtn");
    EXPECT_EQ(guide->GuideStep(), 1);

    driver.Tap(window->boxBtn);
    EXPECT_NE(window->boxBtn->Parent(), guide->guideRoot);
    EXPECT_EQ(window->Board().At(22).token.id, 1) << "the box drops on the sixth empty cell";
    driver.Wait(1);
    EXPECT_EQ(guide->GuideStep(), 2);
    DragCell(window, 22, 23);
    driver.Wait(0.3f);
    EXPECT_EQ(window->Board().At(22).token.id, 1) << "while the tutorial runs only cell 17 takes a drop";
    DragCell(window, 22, 17);
    driver.Wait(0.1f);
    EXPECT_EQ(window->Board().At(17).token.id, 2);
    driver.Wait(4);
    ASSERT_EQ(guide->GuideStep(), 3);
    EXPECT_EQ(window->levelIcons.back()->node->Parent(), guide->guideRoot);

    driver.Tap("Merge4GuideAlert/bgBtn");
    driver.Step();
    EXPECT_FALSE(driver.Window("Merge4GuideAlert"));
    EXPECT_FALSE(GameMgr::isMerge4Guide);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_FALSE(window->isInGuide);
    EXPECT_TRUE(window->IsPlayable());
}

// With fewer than six empty cells the box ends the tutorial and drops where it draws; and a tutorial whose window is
// refused, another guide standing open, hands the board back instead of leaving it under its mask.
TEST_F(Merge4Tutorial, ATutorialThatCannotRunHandsTheBoardBack) {
    {
        const Ref<Merge4View> window = Open("14|14|14|14|14|14|14|14|14|14|14|14|14|14|14|14|14|14|14|14|0|1|0|0|14");
        driver.WaitForWindow("Merge4GuideAlert");
        driver.Tap(window->boxBtn);
        driver.Step();
        EXPECT_FALSE(driver.Window("Merge4GuideAlert"));
        EXPECT_FALSE(GameMgr::isMerge4Guide);
        EXPECT_FALSE(window->mask->ActiveSelf());
        EXPECT_EQ(window->Board().EmptyCells(false).size(), 2u) << "the box still dropped its item";
        window->OnCloseBtn();
        driver.Wait(0.5f);
    }
    DoorsRun().SetActivityGuideState(ActivityType::Merge4, ~(1 << MergeDoors::kNormalGuide));
    DoorsRun().SaveData();
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge4Guide());
    driver.WaitForWindow("Merge4GuideAlert");
    const Ref<Merge4View> window = Open(kTutorialBoard);
    EXPECT_FALSE(GameMgr::isMerge4Guide);
    EXPECT_FALSE(window->mask->ActiveSelf()) << "a mask without a guide holds the board";
    EXPECT_TRUE(window->IsPlayable());
}

namespace {

// The one-off guides are still to come: only the first opening's tutorial is behind the player.
class Merge4Guides : public Merge4Window {
protected:
    void SetUp() override {
        Merge4Window::SetUp();
        DoorsRun().SetActivityGuideState(ActivityType::Merge4, 1 << MergeDoors::kNormalGuide);
        DoorsRun().SaveData();
        PrefsU::SetInt("Merge4MultipleGuideShown", 0);
    }
    // A second stage's board of 36 cells, the door's level reached and entered.
    Ref<Merge4View> OpenSecondStage() {
        DoorsRun().Merge4ShowLevel = 6;
        std::string cells = "5|14";
        for (int i = 2; i < 36; ++i) cells += "|0";
        return Open(cells);
    }
    Ref<Merge4GuideAlert> GuideWindow() { return driver.WaitForWindow("Merge4GuideAlert").As<Merge4GuideAlert>(); }
};

constexpr std::string_view kDeadlocked = "31|13|1_0_1|2_0_1|3_0_1|4_0_1|5_0_1|18|19|20|21|23_0_1|24_0_1|25_0_1|26_0_1|"
                                         "27_0_1|28_0_1|29_0_1|30_0_1|32_0_1|33_0_1|34_0_1|35_0_1|36_0_1|12_0_1";

}

// A board without moves shows its empty store with the guide's hand instead of the board's own, once a player: the
// guide ends when an item is dragged into the store, and the tutorial's hold on drops goes with it.
TEST_F(Merge4Guides, ADeadlockedBoardsGuideDragsTheFirstItemIntoTheStoreAndStoringEndsIt) {
    const Ref<Merge4View> window = Open(kDeadlocked);
    const Ref<Merge4GuideAlert> guide = GuideWindow();
    EXPECT_EQ(guide->GetCurGuideType(), Merge4GuideAlert::kDeadlockRepositoryGuide);
    EXPECT_FALSE(MergeDoors::IsShowGuideState(MergeDoors::kDeadlockRepositoryGuide)) << "marked as it starts";
    EXPECT_TRUE(GameMgr::isMerge4Guide);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_NE(window->activeHandHint, Merge4View::HandHint::Deadlock) << "the guide's hand, not the board's";
    guide->OnBgClick();
    EXPECT_TRUE(guide && !guide->IsClosed()) << "only storing ends it";
    driver.Drag(driver.ScreenPointOf(window->CellAt(1)->node), driver.ScreenPointOf(window->repository->node));
    driver.Wait(0.5f);
    EXPECT_EQ(window->doors.Storage().Count(), 1);
    EXPECT_TRUE(!guide || guide->IsClosed());
    EXPECT_FALSE(GameMgr::isMerge4Guide);
    EXPECT_FALSE(window->isInGuide);
    EXPECT_EQ(window->CellAt(1)->node->GetComponent<Canvas>(), nullptr) << "the cell is drawn in its place again";
}

// A guide that finds another guide's window standing open as its own comes hands the board back at once: no mask,
// no hold on drops. One that is not due yet while a guide window shows waits, unmarked, for its next chance.
TEST_F(Merge4Guides, AGuideRefusedByAnOpenGuideWindowHandsTheBoardBackAndOneNotBegunStaysDue) {
    PrefsU::SetInt("Merge4MultipleGuideShown", 1);
    const Ref<Merge4View> window = OpenSecondStage();
    ASSERT_EQ(window->doors.Stage(), 2);
    // The multiplier's guide begins: marked, the board held, its window 0.2 s away.
    PrefsU::SetInt("Merge4MultipleGuideShown", 0);
    window->UpdateMultipleBtn();
    ASSERT_FALSE(MergeDoors::IsShowGuideState(MergeDoors::kMultipleGuide));
    ASSERT_TRUE(window->mask->ActiveSelf());
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge4Guide());
    driver.Wait(1);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_FALSE(GameMgr::isMerge4Guide);
    EXPECT_FALSE(window->guideView);

    // With that window still open, the store's guide does not begin and stays due.
    window->ShowRepositoryGuide();
    EXPECT_TRUE(MergeDoors::IsShowGuideState(MergeDoors::kRepositoryGuide));
    EXPECT_FALSE(window->mask->ActiveSelf());
}

// The multiplier's guide points at the button in use; any press of it ends the guide, one refused for too few
// boxes too, and it never shows again on this device.
TEST_F(Merge4Guides, AnyPressOfTheMultiplierEndsItsGuide) {
    DoorsRun().Merge4ItemNum = 1; // too few for x2: the press is refused
    const Ref<Merge4View> window = OpenSecondStage();
    const Ref<Merge4GuideAlert> guide = GuideWindow();
    driver.Wait(0.5f);
    EXPECT_EQ(guide->GetCurGuideType(), Merge4GuideAlert::kMultipleGuide);
    EXPECT_EQ(PrefsU::GetInt("Merge4MultipleGuideShown", 0), 1);
    driver.Tap(window->multipleBtns[0]);
    driver.Wait(0.5f);
    EXPECT_EQ(MergeDoors::GetMultiple(), 1);
    EXPECT_TRUE(!guide || guide->IsClosed());
    EXPECT_FALSE(GameMgr::isMerge4Guide);
    EXPECT_EQ(window->multipleBtns[0]->Parent(), window->multipleBg) << "the button is back in the bottom bar";
}

// The key's flight ends on the door's guide above the board's black mask; the tap on the open door asks to enter and
// ends the guide, which is marked only once its window has opened.
TEST_F(Merge4Guides, TheOpenedDoorsGuideEndsWithTheTapThatAsksToEnter) {
    const Ref<Merge4View> window = Open(kWithDoor);
    DragCell(window, 1, 2);
    driver.Wait(5);
    const Ref<Merge4GuideAlert> guide = GuideWindow();
    EXPECT_EQ(guide->GetCurGuideType(), Merge4GuideAlert::kDoorGuide);
    EXPECT_FALSE(MergeDoors::IsShowGuideState(MergeDoors::kDoorGuide));
    EXPECT_TRUE(window->blackMask->ActiveSelf());
    EXPECT_FALSE(window->mask->ActiveSelf());
    guide->OnBgClick();
    EXPECT_TRUE(guide && !guide->IsClosed());
    window->doorOpen->OnDoorClick();
    driver.WaitForWindow("Merge4NewStageTips");
    driver.Step();
    EXPECT_TRUE(!guide || guide->IsClosed());
    EXPECT_FALSE(GameMgr::isMerge4Guide);
    EXPECT_FALSE(window->blackMask->ActiveSelf());
    EXPECT_EQ(window->doorOpen->node->Parent(), window->openDoorRoot);
}

// A merge's first reward holds the board until it has landed, then its guide shows it, a new level's merge too: a tap
// shows the first tap on it (the cell is selected) and the next ends the guide. Marked as it starts, it never comes
// again, whatever the next merge spills.
TEST_F(Merge4Guides, AMergesFirstRewardIsShownOnceItHasLandedAndItsFirstTapIsShown) {
    for (const int level : {5, 3}) {
        SCOPED_TRACE(level == 3 ? "a new level" : "a level made before");
        DoorsRun().SetActivityGuideState(ActivityType::Merge4, 1 << MergeDoors::kNormalGuide);
        DoorsRun().Merge4ShowLevel = level;
        const Ref<Merge4View> window = Open("0|3|3|0|0|3|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
        DragCell(window, 1, 2); // a main 4 spills a coin and a tool
        EXPECT_TRUE(window->mask->ActiveSelf()) << "the board waits for the reward to land";
        const Ref<Merge4GuideAlert> guide = GuideWindow();
        driver.Wait(3); // past a new level's presentation, which takes no taps
        ASSERT_EQ(guide->GetCurGuideType(), MergeBoardGuideAlert::kRewardGuide);
        EXPECT_FALSE(MergeDoors::IsShowGuideState(MergeDoors::kCreateItemGuide));
        const int reward = guide->targetGrid;
        ASSERT_GE(reward, 0);
        EXPECT_NE(window->Board().At(reward).token.id, 4) << "the guide shows what the merge spilled";
        EXPECT_FALSE(window->mask->ActiveSelf());
        guide->OnBgClick();
        EXPECT_EQ(window->Board().Selected(), reward) << "the second tip shows its first tap";
        guide->OnBgClick();
        EXPECT_TRUE(!guide || guide->IsClosed());
        EXPECT_FALSE(window->isInGuide);
        driver.Wait(3);
        DragCell(window, 5, 6);
        driver.Wait(3);
        EXPECT_FALSE(window->guideView && !window->guideView->IsClosed()) << "once a player";
        EXPECT_FALSE(window->mask->ActiveSelf());
        window->OnCloseBtn();
        driver.Wait(0.5f);
    }
}

// A first reward that lands while the key flies to the door shows nothing and writes no mark, and stays the guide's
// choice; the next merge's first reward takes its place and, once landed, is shown.
TEST_F(Merge4Guides, AFirstRewardLandingWhileTheKeyFliesWaitsForTheNextMerge) {
    DoorsRun().SetActivityGuideState(ActivityType::Merge4, 1 << MergeDoors::kNormalGuide | 1 << MergeDoors::kDoorGuide);
    const Ref<Merge4View> window = Open("31|5|5|0|3|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    DragCell(window, 1, 2); // the door's level: a coin and a tool spill as the key sets off
    driver.Wait(1.5f);
    ASSERT_TRUE(window->isPlayingFlyKeyAnim);
    EXPECT_FALSE(window->guideView);
    EXPECT_TRUE(MergeDoors::IsShowGuideState(MergeDoors::kCreateItemGuide)) << "not marked";
    const int kept = window->rewardGuideItem;
    EXPECT_GE(kept, 0) << "the landed reward stays chosen";
    EXPECT_TRUE(window->mask->ActiveSelf());
    driver.Wait(4);
    ASSERT_TRUE(window->isDoorOpen);
    EXPECT_FALSE(window->mask->ActiveSelf()) << "the key's landing hands the board back";
    EXPECT_FALSE(window->guideView);

    DragCell(window, 4, 5); // a main 4: its coin and tool land
    const Ref<Merge4GuideAlert> guide = GuideWindow();
    driver.Wait(1);
    ASSERT_EQ(guide->GetCurGuideType(), MergeBoardGuideAlert::kRewardGuide);
    EXPECT_FALSE(MergeDoors::IsShowGuideState(MergeDoors::kCreateItemGuide));
    EXPECT_NE(guide->targetGrid, kept) << "the new merge's reward";
    EXPECT_EQ(window->rewardGuideItem, -1);
}

// A merge that makes a top coin or box points the hand at it; a tap anywhere ends the guide and taps the item once,
// and the next top item made shows nothing.
TEST_F(Merge4Guides, ATopCoinOrBoxShowsItsGuideOnceAndItsEndTapsTheItem) {
    const Ref<Merge4View> window = Open("0|16|16|21|21|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    DragCell(window, 1, 2);
    const Ref<Merge4GuideAlert> guide = GuideWindow();
    driver.Wait(0.5f);
    ASSERT_EQ(guide->GetCurGuideType(), MergeBoardGuideAlert::kTopItemGuide);
    EXPECT_FALSE(MergeDoors::IsShowGuideState(MergeDoors::kMaxItemGuide));
    EXPECT_EQ(guide->targetGrid, 2);
    EXPECT_FALSE(window->mask->ActiveSelf());
    guide->OnBgClick();
    EXPECT_TRUE(!guide || guide->IsClosed());
    EXPECT_EQ(window->Board().Selected(), 2) << "the item is tapped once";
    EXPECT_EQ(window->Board().At(2).token.id, 17) << "a first tap only selects it";
    driver.Wait(0.5f);
    DragCell(window, 3, 4);
    driver.Wait(1);
    EXPECT_EQ(window->Board().At(4).token.id, 22);
    EXPECT_FALSE(window->guideView && !window->guideView->IsClosed());
    EXPECT_FALSE(window->mask->ActiveSelf());
}

// The home scene loaded again over the first lesson takes the board and its lesson down without a fault.
TEST_F(Merge4Tutorial, TheHomeSceneLoadedOverTheFirstLessonTakesBothDown) {
    const Ref<Merge4View> window = Open(kTutorialBoard);
    const Ref<Merge4GuideAlert> guide = driver.WaitForWindow("Merge4GuideAlert").As<Merge4GuideAlert>();
    driver.Wait(1);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitUntil("the home scene", [] { return !SceneMgr::isSceneLoading; });
    driver.Wait(0.5f);
    EXPECT_FALSE(window);
    EXPECT_FALSE(guide);
}
