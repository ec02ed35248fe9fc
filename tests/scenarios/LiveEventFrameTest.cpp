// The live-event frame played through: a weekly event on the game's clock, from its opening at 08:00 to its end,
// across a restart; and a won level's gain surviving a kill.
#include "engine/storage/Files.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/Driver.h"
#include "lab/LevelPlay.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"
#include "lab/gallery/SampleEvents.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

// Events are run in the real game and judged by their saved state and by what home shows. To test
// a kill, the first life plays in another process that ends itself with SIGKILL, and a second
// driver then launches on the same data folder, so it finds only what had reached storage. The
// weekly event's table row lives in memory, so it is registered after each launch and before home
// is visited.
constexpr ActivityType kWeekly = ActivityType::WeekGift;

// 2026-03-02 is a Monday.
int64_t March(int day, int hour, int minute = 0) { return DateTime(2026, 3, day, hour, minute).Stamp(); }

// A copy of this moment's state, so it is asked for again after each visit.
ActivityInfo Weekly() { return PlayerData::GetActivityData().GetActivityInfo(kWeekly); }

// A sample event that runs each week from Monday 08:00 to Sunday 08:00 UTC, announces itself once, and shows its
// entry with a countdown: the plain open rule of the simple features, on a weekly row.
void RegisterWeeklySample() {
    SampleEvents::Register({{.type = kWeekly, .nodeName = "SampleRight1Btn", .showTiming = "1"}});
    // A reference into the table itself: the edits below change the row the game reads.
    ActivityListVo& row = ActivityListCFG::items.at(std::to_string(int(kWeekly)));
    row.StartType = "6";
    // Days of the week with Monday as 1: the run that opens on Monday 2 March at 08:00 ends on
    // Sunday 8 March at 08:00.
    row.StartTime = "1";
    row.EndTime = "7";
    row.Duration = 0;
    // Only the sample announces itself.
    std::erase_if(ActivityMgr::popupActivityList, [](const ActivityListVo* vo) { return vo->Id != int(kWeekly); });
}

// Comes home anew. The cases call this after moving the clock and before they ask whether the
// event has opened or ended.
void VisitHome(Driver& driver) {
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.Wait(1);
}

// A button that was never made and one hidden by itself or by a parent both count as not shown.
bool EntryShown(Driver& driver) {
    const Ref<ActivityButton> button = MainScene::Instance()->mainSceneUI->ActivityBtn(kWeekly);
    return button && button->node->ActiveInHierarchy();
}

std::string Countdown(Driver& driver) {
    const Ref<ActivityButton> button = MainScene::Instance()->mainSceneUI->ActivityBtn(kWeekly);
    // The button can be there before its node, and the text hangs on the node.
    driver.WaitUntil("the entry's node", [&] { return button && button->activityNode; });
    return button->activityNode->endlessTimeText->node->GetComponent<Label>()->Text();
}

void CloseAnnouncement(Driver& driver) {
    driver.WaitForWindow("Window");
    driver.PressBack();
    // Waits until it is gone, so that a window found after the next visit is a new announcement.
    driver.WaitForWindowToClose("Window");
}

}

TEST(WeeklyEvent, OpensAtEightAnnouncesItselfOnceCountsDownKeepsItsRunOverARestartAndEnds) {
    const std::string folder = Files::CreateTemporaryFolder();
    const int firstRun = InAnotherProcess([&] {
        // A run that hangs ends by SIGALRM, which is not the signal expected below, so the case
        // fails instead of waiting forever.
        alarm(120);
        Driver driver({.dataFolder = folder, .now = March(2, 7, 59)});
        driver.SaveAtSecondRoom(25);
        driver.Launch();
        RegisterWeeklySample();
        VisitHome(driver);
        if (Weekly().State != 0 || EntryShown(driver)) Fail("open before 08:00");

        driver.SetClock(*TimeU::ClockTarget("08:00", TimeU::Now()));
        VisitHome(driver);
        if (Weekly().State != 1 || Weekly().EndTime != March(8, 8)) Fail("not open until Sunday 08:00");
        CloseAnnouncement(driver);
        // Six days lie between Monday and Sunday 08:00; the seconds spent on the way home bring
        // that just under, to 5d 23h.
        if (!EntryShown(driver) || Countdown(driver) != "5d 23h") Fail("the entry shows {0}", Countdown(driver));
        VisitHome(driver);
        if (driver.Window("Window") || Weekly().PopupTotalTimes != 1) Fail("it announced itself twice");
        // No destructor or exit handler runs after this, so nothing gets a last chance to save.
        raise(SIGKILL);
    });
    ASSERT_EQ(firstRun, -SIGKILL);

    // Wednesday noon, after a kill: the same run, announced already.
    Driver driver({.dataFolder = folder, .now = March(4, 12)});
    driver.Launch();
    RegisterWeeklySample();
    VisitHome(driver);
    EXPECT_EQ(Weekly().State, 1);
    EXPECT_EQ(Weekly().EndTime, March(8, 8));
    // An open state would also fit an event opened afresh; the count still at 1 shows that the
    // first run goes on.
    EXPECT_EQ(Weekly().OpenTimes, 1);
    EXPECT_EQ(Weekly().PopupTotalTimes, 1);
    EXPECT_FALSE(driver.Window("Window"));
    EXPECT_TRUE(EntryShown(driver));
    EXPECT_EQ(Countdown(driver), "3d 19h") << "three days, twenty hours less the seconds of the way home";

    // Its last minute, and its end.
    driver.SetClock(March(8, 7, 59));
    VisitHome(driver);
    EXPECT_EQ(Weekly().State, 1);
    // A minute is left when the clock is set and the visit takes at least a second of it; the
    // pattern allows up to ten.
    EXPECT_THAT(Countdown(driver), testing::MatchesRegex("00:00:5[0-9]"));
    // Counted from the present time, some seconds after 07:59, so it lands shortly past the end at
    // 08:00.
    driver.SetClock(*TimeU::ClockTarget("+1m", TimeU::Now()));
    VisitHome(driver);
    EXPECT_EQ(Weekly().State, 0);
    EXPECT_FALSE(EntryShown(driver));
}

// The lab's switchboard steps act on the running game: the entry goes and comes back with its look.
TEST(EventSwitchboard, ClosesAndOpensAnEventWithALookInTheRunningGame) {
    Driver driver;
    driver.LaunchToHome(25);
    const auto spinShown = [&] {
        // The button must exist and also have a point that can be reached; Find comes first, as
        // there may be no button to ask about.
        return driver.Find("MainSceneUI/SpinBtn") && driver.ReachablePoint(driver.Find("MainSceneUI/SpinBtn"));
    };
    // Without this, the button missing after the close would prove nothing.
    ASSERT_TRUE(spinShown());
    Script::Run(driver, "event close Spin; wait 1");
    EXPECT_FALSE(spinShown());
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Spin).State, 0);
    Script::Run(driver, "event open Spin theme Christmas; wait 1; expect-event Spin 1");
    EXPECT_TRUE(spinShown());
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityTheme(ActivityType::Spin), ActivityTheme::Christmas);
    EXPECT_THROW(Script::Run(driver, "event open MergeGift2"), std::exception) << "not built, so it stays closed";
}

// The win and what it gave the events are committed together: a kill in the frame after the win finds both after
// the restart, once.
TEST(WonLevelFeed, AKillRightAfterAWinNeitherLosesNorRepeatsTheEventsGain) {
    constexpr int kLevel = 5;
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string gainFile = folder + "/gain.txt";
    const int ended = InAnotherProcess([&] {
        alarm(180);
        Driver driver({.seed = 3, .dataFolder = folder});
        LevelPlay::Open(driver, std::to_string(kLevel));
        ActivityData& events = PlayerData::GetActivityData();
        events.SetActivityState(ActivityType::Rescue24, ActivityInfo::kOpen);
        // The event must still be running when the bot wins; a day leaves ample time for the
        // level.
        events.SetActivityEndTime(ActivityType::Rescue24, TimeU::Now() + TimeU::kMsPerDay);
        events.SaveData();
        if (Bot(driver).Play() != BotOutcome::Won) Fail("the bot lost level {0}", kLevel);
        // Winning level 5 unlocks level 6; that step marks the win as counted, and the gain is
        // read straight after it.
        driver.WaitUntil("the win to count", [] { return PlayerData::MaxUnlockLevelId() == kLevel + 1; });
        // The unnamed stream is closed at the end of this statement, so the number is in the file
        // before the kill. A named one would still hold it in its buffer and lose it.
        std::ofstream(gainFile) << PlayerData::GetRescue24Data().Rescue24ItemCount;
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    // Stays 0 if the file is missing or empty, which fails the check below, as m is at least 1.
    int gain = 0;
    std::ifstream(gainFile) >> gain;
    const LevelRewardVo* normal = nullptr;

    Driver driver({.seed = 3, .dataFolder = folder});
    driver.Launch();
    // Looked up after the launch, when the tables of this process are loaded.
    normal = LevelRewardCFG::getVo(int(LevelDifficultyType::Normal));
    // A missing row or a multiplier of zero counts as 1; a multiplier of 3 would make the expected
    // gain 3.
    const int m = normal && normal->Multiply > 0 ? normal->Multiply : 1;
    EXPECT_EQ(gain, m) << "the level gave the event its gain once";
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), kLevel + 1);
    // Read before home is reached, so this is what the kill left in storage; the same check after
    // home would catch a gain given a second time.
    EXPECT_EQ(PlayerData::GetRescue24Data().Rescue24ItemCount, m);
    driver.WaitForHome();
    EXPECT_EQ(PlayerData::GetRescue24Data().Rescue24ItemCount, m) << "and the way home gives it nothing more";
}
