// The palace's window played by taps: a stage whose gems found no place still changes and gives the input back, and
// a finished stage's reward tapped in the row is paid once across a second tap and a kill.
#include "lab/Driver.h"
#include "lab/Script.h"

#include "engine/core/DateTime.h"
#include "engine/storage/Prefs.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/core/QVConst.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "tests/game/ads/RewardAdvert.h"

#include <gtest/gtest.h>

namespace {

ActivityData& Palace() { return PlayerData::GetActivityData(); }

class PalaceWindow : public testing::Test {
protected:
    void SetUp() override {
        driver.LaunchToHome(60);
        QVConst::kDebugMode = 0;
        for (int frame = 0; frame < 600 && !ActivitySwitchboard::Run("open MysteriousPalace").empty(); frame += 30)
            driver.Step(30);
        ASSERT_EQ(Palace().GetActivityInfo(ActivityType::MysteriousPalace).State, 1);
    }

    Ref<MysteriousPalaceMainAlert> Enter() {
        ActivityMgr::EnterMysteriousPalaceActivity();
        const Ref<MysteriousPalaceMainAlert> window =
            driver.WaitForWindow("MysteriousPalaceMainAlert").As<MysteriousPalaceMainAlert>();
        driver.Wait(1);
        return window;
    }

    // Taps each closed block over a gem of the current stage.
    void DigEveryGem(const Ref<MysteriousPalaceMainAlert>& window) {
        const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPCurrentStageConfig();
        const std::vector<int> layout = Palace().MPItemsPosition;
        for (size_t k = 0; k < stage->Items().size(); ++k)
            for (int i = 0; i < stage->Items()[k]->Width; ++i)
                for (int j = 0; j < stage->Items()[k]->Height; ++j)
                    TapBlock(window, layout[2 * k] + i, layout[2 * k + 1] + j);
    }

    void TapBlock(const Ref<MysteriousPalaceMainAlert>& window, int x, int y) {
        for (const Ref<MysteriousPalaceBlockNode>& block :
             window->node->GetComponentsInChildren<MysteriousPalaceBlockNode>())
            if (block->node->ActiveInHierarchy() && block->X() == x && block->Y() == y) {
                driver.Tap(block->node);
                driver.Wait(0.2f);
                return;
            }
        FAIL() << "no block at " << x << " " << y;
    }

    // The text of the toast that comes up.
    std::string Toast() {
        const Ref<TextLabelEx> tip = driver.WaitForWindow("TipView")->node->GetComponentInChildren<TextLabelEx>();
        return tip ? tip->TextStr() : "";
    }

    Driver driver;
};

}

TEST_F(PalaceWindow, AStageWhoseGemsFoundNoPlaceChangesAndGivesTheInputBack) {
    // The second hall's three crowns cannot share a board of 6 x 5.
    MysteriousPalaceCFG::items.at("2").Items = "7|7|7";
    Palace().MPPickCount = 40;
    Palace().SaveData();
    const Ref<MysteriousPalaceMainAlert> window = Enter();
    DigEveryGem(window);
    driver.WaitUntil("the first hall's change", [&] { return !window->IsMaskActive(); }, 20);
    ASSERT_EQ(Palace().MPStage, 1);
    EXPECT_TRUE(Palace().MPItemsPosition.empty());
    // Nothing lies under the second hall's blocks: the first dig there finishes it.
    TapBlock(window, 0, 0);
    EXPECT_EQ(Palace().MPStage, 2);
    EXPECT_TRUE(window->IsMaskActive()) << "its change plays behind the blocker";
    driver.WaitUntil("the second hall's change", [&] { return !window->IsMaskActive(); }, 20);
    ASSERT_TRUE(driver.Window("MysteriousPalaceMainAlert")) << "the window stays for the third hall";
    EXPECT_EQ(ActivityMgr::GetMPLockBlockCount(), 36) << "the third hall's 6 x 6 blocks, all closed";
    EXPECT_TRUE(ActivityMgr::CheckMPReward(1)) << "the gemless hall's reward waits in the row";
}

// Opened again with every hall done, the row's bar reaches the last hall's chest and stops there; on a middle hall it
// stands under that hall's chest.
TEST_F(PalaceWindow, TheRowsBarEndsUnderTheChestOfItsHall) {
    const int halls = ActivityMgr::GetMPMaxStageCount();
    for (const int done : {2, halls}) {
        Palace().MPStage = done;
        Palace().SaveData();
        const Ref<MysteriousPalaceMainAlert> window = Enter();
        const int last = std::min(done, halls - 1);
        const std::vector<Ref<MysteriousPalaceRewardNode>> nodes =
            window->node->GetComponentsInChildren<MysteriousPalaceRewardNode>();
        const auto chest = std::ranges::find_if(nodes, [last](const Ref<MysteriousPalaceRewardNode>& node) {
            return node->Index() == last && !node->IsMasked();
        });
        ASSERT_NE(chest, nodes.end());
        EXPECT_NEAR(driver.ScreenRectOf(window->m_progressBar).Max().x, driver.ScreenRectOf((*chest)->node).Center().x,
                    2)
            << done << " halls done";
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose("MysteriousPalaceMainAlert");
    }
}

TEST_F(PalaceWindow, AFinishedHallsRewardTappedInTheRowIsPaidOnceAcrossASecondTapAndAKill) {
    Palace().MPStage = 1;
    Palace().SaveData();
    ActivityMgr::GenerateMPStage();
    const Ref<MysteriousPalaceMainAlert> window = Enter();
    const int coins = PlayerData::GoldCoin();
    std::vector<Ref<MysteriousPalaceRewardNode>> nodes =
        window->node->GetComponentsInChildren<MysteriousPalaceRewardNode>();
    const auto first = std::ranges::find_if(
        nodes, [](const Ref<MysteriousPalaceRewardNode>& node) { return node->Index() == 0 && !node->IsMasked(); });
    ASSERT_NE(first, nodes.end());
    driver.Tap((*first)->GetSelfButton());
    driver.Wait(0.3f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    driver.WaitUntil("the reward's pop-up", [&] { return !window->IsMaskActive(); }, 20);
    driver.Tap((*first)->GetSelfButton());
    driver.Wait(0.3f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "a second tap only says it is claimed";
    EXPECT_EQ(Toast(), "Already claimed!");
    Prefs::Commit();
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_TRUE(ActivityMgr::IsMPRewardClaimed(0)) << "the restarted game finds the hall paid";
}

TEST_F(PalaceWindow, TheAnnouncementFromTheHomeQueueLeadsIntoThePalace) {
    const Ref<MainScene> home = MainScene::Instance();
    ASSERT_TRUE(home);
    const ActivityPopupKind* start = ActivityPopups::Of(ActivityType::MysteriousPalace);
    ASSERT_TRUE(start && start->check && start->run);
    ASSERT_TRUE(start->check(*home));
    const ActivityListVo* row = ActivityListCFG::getVo(ActivityType::MysteriousPalace);
    ASSERT_TRUE(row);
    EXPECT_TRUE(start->run(*home, *row, false));
    driver.WaitForWindow("MysteriousPalaceStartAlert");
    driver.Wait(0.5f);
    driver.Tap("MysteriousPalaceStartAlert/m_sureBtn");
    driver.WaitForWindow("MysteriousPalaceMainAlert");
    driver.WaitForWindowToClose("MysteriousPalaceStartAlert");
}

// Without picks a tap asks for more while the palace runs, and says that it is over once its time is up.
TEST_F(PalaceWindow, ATapWithoutPicksOffersMoreUntilTheEndAndThenSaysSo) {
    Palace().MPPickCount = 0;
    Palace().SaveData();
    const Ref<MysteriousPalaceMainAlert> window = Enter();
    TapBlock(window, 0, 0);
    driver.WaitForWindow("MysteriousPalacePickAlert");
    driver.Tap("MysteriousPalacePickAlert/Close");
    driver.WaitForWindowToClose("MysteriousPalacePickAlert");
    driver.SetClock(Palace().GetActivityInfo(ActivityType::MysteriousPalace).EndTime + 1000);
    driver.Wait(0.5f);
    TapBlock(window, 0, 0);
    EXPECT_EQ(Toast(), "The season is over");
    EXPECT_FALSE(driver.Window("MysteriousPalacePickAlert"));
}

// The advert's answer comes a moment after its screen has gone: the pick window tapped shut in that moment stays for
// it, pays the picks once and says so.
TEST_F(PalaceWindow, PicksWatchedForAreSaidThoughTheCloseCameAsTheAdvertsScreenWent) {
    Palace().MPPickCount = 0;
    Palace().SaveData();
    LoadRewardAdvert(driver);
    const Ref<MysteriousPalaceMainAlert> window = Enter();
    TapBlock(window, 0, 0);
    const Ref<MysteriousPalacePickAlert> pick =
        driver.WaitForWindow("MysteriousPalacePickAlert").As<MysteriousPalacePickAlert>();
    const int picksBefore = Palace().MPPickCount;
    driver.Tap(pick->m_watchBtn->node);
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.Tap("MysteriousPalacePickAlert/Close");
    driver.Wait(1);
    EXPECT_EQ(Palace().MPPickCount, picksBefore + ActivityMgr::GetMPDailyPickCountPerTimes());
    EXPECT_TRUE(driver.Window("MysteriousPalaceGetPickAlert"));
}

// Its button is the palace's only door and the picks of a win fly into it: with the events of its levels due, as it
// opens on a Friday at level 56 and at level 60 in midweek, it keeps its place among the five of its column, and a tap
// on it leads in.
struct PalaceDay {
    int64_t now;
    const char* open;
    const char* script;
};

class PalaceButton : public testing::TestWithParam<PalaceDay> {};

TEST_P(PalaceButton, StaysAmongTheFiveOfItsColumnAndLeadsIn) {
    Driver driver({.now = GetParam().now});
    Script::Run(driver, GetParam().open);
    // The level is played by the bot as it is written: a win streak's boosters would make it another board.
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::WinningStreak, ActivityInfo::kClosed);
    events.WinningStreakCount = -1;
    Script::Run(driver, GetParam().script);
    driver.Wait(1);
    ASSERT_EQ(Palace().GetActivityInfo(ActivityType::MysteriousPalace).State, 1);
    const Ref<Node> button = driver.Find("MainSceneUI/MysteriousPalaceBtn");
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << "hidden by the column's cap";
    driver.Tap(button);
    driver.WaitForWindow("MysteriousPalaceMainAlert");
}

INSTANTIATE_TEST_SUITE_P(
    OpeningDays, PalaceButton,
    testing::Values(PalaceDay{DateTime(2027, 3, 12, 9, 0).Stamp(), "open home:56",
                              "tap startBtn; window GameStartAlert; tap playSmallButton; calm; win-board; "
                              "tap tapToContinueButton; window LevelSucessAlert; tap continueSmallBtn_A2; "
                              "scene MainScene; dismiss 30; wait 3; dismiss 30"},
                    PalaceDay{DateTime(2027, 3, 10, 12, 0).Stamp(), "open home:60",
                              "event open MysteriousPalace; wait 2; dismiss 10"}));
