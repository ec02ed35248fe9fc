// The player's automatic merge on the digging board: free once then paid, a pass flies every pair at once, a press
// stops it and its flight goes back unmerged, hiding the board drops that flight, and its button's unlocking.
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
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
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
#include "tests/game/ads/RewardAdvert.h"
#include "tests/game/events/merge/gen5/Merge5Fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

namespace {

using namespace MergeDig;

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

// The advert's answer comes a moment after its screen has gone. A close tapped, or Back pressed, in that moment leaves
// the window to take the answer: the watched advert activates the merge and the music comes back. A window closed
// while the advert still plays activates nothing, and one closed in the moment between the tap and the advert shows
// none; both give the music back all the same.
TEST_F(DigWindow, AnAdvertWatchedForTheAutomaticMergeActivatesItThoughTheWindowIsClosedAsItsScreenGoes) {
    Dug().IsAutoMergeBtnUnlocked = Dug().IsAutoMergeFreeConsumed = true;
    Dug().Merge5ShowLevel = 5;
    Dug().Merge5ShowScore = Site({{30, "133"}});
    Dug().SaveData();
    LoadRewardAdvert(driver);
    const Ref<Merge5View> window = Open();
    enum When { BeforeItShows, WhileItPlays, AsItsScreenGoes };
    const auto tapClose = [&] { driver.Tap("Close"); };
    const struct {
        const char* closing;
        std::function<void()> close;
        When when;
        bool activates;
    } cases[] = {
        {"the close tapped as the advert's screen goes", tapClose, AsItsScreenGoes, true},
        {"Back as the advert's screen goes", [&] { driver.PressBack(); }, AsItsScreenGoes, true},
        {"the window closed while the advert plays", [&] { driver.Window("Merge5AutoMergeAlert")->OnCloseBtn(); },
         WhileItPlays, false},
        {"the close tapped before the advert came", tapClose, BeforeItShows, false},
    };
    for (const auto& way : cases) {
        SCOPED_TRACE(way.closing);
        Dug().IsAutoMergeActivated = false;
        driver.Tap(window->autoMergeInactiveBtn);
        const Ref<MergeAutoMergeAlert> alert = driver.WaitForWindow("Merge5AutoMergeAlert").As<MergeAutoMergeAlert>();
        driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
        alert->RefreshBtnsVisible();
        driver.Tap(alert->adBtn);
        if (way.when == BeforeItShows) {
            way.close();
        } else {
            driver.Wait(8);
            if (way.when == WhileItPlays) way.close();
            driver.Tap("advertCloseBtn");
            if (way.when == AsItsScreenGoes) way.close();
        }
        driver.Wait(1);
        EXPECT_FALSE(ADMgr::Instance()->IsAnotherAdvertInFront());
        EXPECT_EQ(Dug().IsAutoMergeActivated, way.activates);
        EXPECT_FALSE(driver.Window("Merge5AutoMergeAlert"));
        EXPECT_TRUE(driver.Window("Merge5View")) << "Back went no further than the activation's window";
        EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
        window->SetAutoMergeState(Merge5View::AutoMergeState::Inactive);
    }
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

// The console's automatic play waits for the player's own: while it is on, and while its flights are in the air, the
// console takes nothing from the storage; once it has stopped the console goes on.
TEST_F(DigWindow, TheConsolesAutomaticPlayWaitsWhileThePlayersAutomaticMergeRuns) {
    Dug().IsAutoMergeBtnUnlocked = Dug().IsAutoMergeActivated = true;
    Dug().Merge5ShowLevel = 5;
    Dug().Merge5ShowScore = Site({{0, "1"}, {41, "1"}, {30, "133"}});
    Dug().Merge5RepositoryID = "3_3";
    Dug().SaveData();
    const int mode = std::exchange(QVConst::kDebugMode, 0);
    const Ref<Merge5View> window = Open();
    driver.Wait(0.2f);
    ASSERT_EQ(window->dig->Repository().Count(), 2);
    driver.Tap(window->autoMergeActivatedBtn);
    const bool storage = std::exchange(Merge5View_GM::IsAutoRepository, true);
    for (int frame = 0; frame < 300 && window->GetAutoMergeState() == Merge5View::AutoMergeState::Enabled; ++frame) {
        driver.Step();
        EXPECT_EQ(window->dig->Repository().Count(), 2)
            << "frame " << frame << ", flights " << window->AutoFlyItemCount();
    }
    EXPECT_EQ(window->Board().At(41).token.id, 2) << "the player's merge landed";
    driver.Wait(0.5f);
    EXPECT_LT(window->dig->Repository().Count(), 2) << "the console goes on once the player's merge has stopped";
    Merge5View_GM::IsAutoRepository = storage;
    QVConst::kDebugMode = mode;
}
