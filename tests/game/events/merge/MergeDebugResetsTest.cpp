// The console's resets of every merge board: a new period keeps the events and what a period does not own, the
// automatic merge starts as if never unlocked, and the full reset closes the farm too.
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/gen4/Merge4ViewGM.h"
#include "game/events/merge/gen5/Merge5ViewGM.h"
#include "game/events/merge/gen6/Merge6ViewGM.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh instance of this fixture, so the constructor's setup runs again before
// every test body. The tests then write values into the player's data, call a reset through
// DebugInterface and read the same data back.
class MergeConsoleResets : public testing::Test {
protected:
    // The order matches ReturnWithTheBoards: the player is saved first, then the stage opens, then
    // ActivityMgr is initialised. No list of downloaded boards is set, as these tests check stored
    // state and open no board window.
    MergeConsoleResets() {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        ActivityMgr::Init();
    }
    // Hands out a reference, so what a test writes through it is the data the console's reset
    // works on, and the checks after the reset need no second fetch.
    ActivityData& Events() { return PlayerData::GetActivityData(); }
    Driver driver;
};

}

// The starting values differ from those expected after the reset, so a field the reset skipped
// would fail its check. MergeTotalOpenTimes is the reverse case: it must still hold the 4 given
// here.
TEST_F(MergeConsoleResets, ANewPeriodStartsEveryBoardAgainAndLeavesTheEventsRunning) {
    ActivityData& data = Events();
    // The time is in milliseconds, so the event ends one hour from now. The value is kept in a
    // variable because the test later checks that the reset left the end time exactly as it was.
    const int64_t end = TimeU::Now() + 3600'000;
    data.OpenActivity(ActivityType::Merge, end);
    data.OpenActivity(ActivityType::MergeGift, end);
    data.MergeShowLevel = 7;
    data.MergeItemNum = 0;
    data.MergeShowScore = "3|3|0";
    data.MergeTotalOpenTimes = 4;
    data.Merge3ShowLevel = 9;
    data.IsMerge3AutoBtnUnlocked = true;
    data.IsMerge3AutoActivated = true;
    data.Merge3UnlockCloudIdx = 3;
    PlayerData::GetMerge6Data().Merge6Stage = 4;
    PlayerData::GetMerge6Data().Merge6OrderData.resize(3);
    PlayerData::GetMerge5Data().IsAutoMergeBtnUnlocked = true;
    // Each pair is the multiple before and after a reset: 1 and -1 stay as they are, while 3 falls
    // back to 1. The reset therefore runs three times, and the checks below see the state after
    // the third.
    for (const auto& [before, after] : {std::pair{1, 1}, {-1, -1}, {3, 1}}) {
        data.MergeMultiple = before;
        DebugInterface::Instance().Merge_ResetPeriodData();
        EXPECT_EQ(data.MergeMultiple, after) << before;
    }
    EXPECT_TRUE(data.IsActivityOpening(ActivityType::Merge)) << "the event goes on";
    EXPECT_EQ(data.GetActivityInfo(ActivityType::Merge).EndTime, end);
    EXPECT_FALSE(data.IsActivityOpening(ActivityType::MergeGift)) << "its gift closes with the period";
    EXPECT_EQ(data.MergeShowLevel, 1);
    EXPECT_EQ(data.MergeItemNum, 5);
    EXPECT_EQ(data.MergeShowScore, "");
    EXPECT_EQ(data.MergeTotalOpenTimes, 4) << "openings are no period's";
    EXPECT_EQ(data.Merge3ShowLevel, 1);
    EXPECT_EQ(data.Merge3UnlockCloudIdx, 1);
    EXPECT_FALSE(data.IsMerge3AutoActivated || data.IsMerge3AutoBtnUnlocked);
    // The test never sets this flag; the reset does, on finding the button unlocked. The first
    // pass also clears the unlock, so the two later passes must leave the flag standing.
    EXPECT_TRUE(data.IsMerge3AutoFreeConsumed) << "an unlocked free automatic merge left unused is given up";
    EXPECT_TRUE(PlayerData::GetMerge5Data().IsAutoMergeFreeConsumed);
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6Stage, 1);
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6ItemNum, 5);
    EXPECT_TRUE(PlayerData::GetMerge6Data().Merge6OrderData.empty());
}

TEST_F(MergeConsoleResets, TheAutomaticMergeStartsAsIfNeverUnlockedAndTheFullResetClosesTheFarm) {
    ActivityData& data = Events();
    data.OpenActivity(ActivityType::Merge3, TimeU::Now() + 3600'000);
    // The guide state is a set of bits: 512 | 3 is 515, and clearing the 512 bit alone leaves the
    // 3 expected below.
    data.SetActivityGuideState(ActivityType::Merge3, 512 | 3);
    data.IsMerge3AutoFreeConsumed = data.IsMerge3AutoBtnUnlocked = true;
    PrefsU::SetInt("Merge3AutoMergeHandShown", 1);
    DebugInterface::Instance().Merge_ResetAutoMerge();
    EXPECT_EQ(data.GetActivityInfo(ActivityType::Merge3).GuideState, 3) << "only the automatic merge's guide";
    // Here the consumed flag is cleared along with the unlock, whereas a new period sets it when
    // an unlocked merge was left unused.
    EXPECT_FALSE(data.IsMerge3AutoFreeConsumed || data.IsMerge3AutoBtnUnlocked);
    EXPECT_FALSE(PrefsU::HasKey("Merge3AutoMergeHandShown"));

    // The event is still open at this point, so the full reset has something to close. This
    // board's items go to 0, not to the 5 or 6 that other boards start with.
    data.Merge3ItemNum = 12;
    data.Merge3ShowScore = "1|1";
    PlayerData::SetMerge3AdDailyTimes(2);
    DebugInterface::Instance().Merge_Reset();
    EXPECT_FALSE(data.IsActivityOpening(ActivityType::Merge3));
    EXPECT_EQ(data.Merge3ItemNum, 0);
    EXPECT_EQ(data.Merge3ShowScore, "");
    EXPECT_EQ(PlayerData::Merge3AdDailyTimes(), 0);
}

// The full reset reaches the door, digging and order boards as it does the first three: each closed with its offers
// and its board as new, and the panels' item levels back to none.
TEST_F(MergeConsoleResets, TheFullResetClosesAndClearsTheDoorDiggingAndOrderBoardsToo) {
    using enum ActivityType;
    ActivityData& data = Events();
    Merge5Data& dig = PlayerData::GetMerge5Data();
    Merge6Data& orders = PlayerData::GetMerge6Data();
    const int64_t end = TimeU::Now() + 3600'000;
    // Each of the three boards is opened with its two endless gifts, nine kinds in all. The loop
    // after the reset repeats this list, so a kind added here has to be added there too.
    for (const ActivityType type : {Merge4, EndlessGift4, VerticalEndlessGift4, Merge5, EndlessGift5,
                                    VerticalEndlessGift5, Merge6, EndlessGift6, VerticalEndlessGift6})
        data.OpenActivity(type, end);
    data.Merge4ShowLevel = 8;
    data.Merge4ItemNum = 40;
    data.Merge4ShowScore = "7|7";
    data.Merge4NeedOpenDoor = true;
    // These two values live in the preferences and not in the player's data, so the reset has to
    // reach them separately.
    PrefsU::SetInt("Merge4Multiple", 3);
    PrefsU::SetInt("Merge4MultipleGuideShown", 1);
    dig.Merge5ShowLevel = 6;
    dig.Merge5ItemNum = 30;
    dig.Merge5ShowScore = "4|4";
    dig.Merge5Depth = 9;
    dig.IsAutoMergeActivated = dig.IsAutoMergeBtnUnlocked = true;
    orders.Merge6ItemNum = 90;
    orders.Merge6ShowScore = "2|2";
    orders.Merge6Stage = 4;
    orders.Merge6OrderData.resize(3);
    // The loop runs over pointers to the three setters, which works only while they share one
    // signature. Each count becomes 2, so the sum checked at the end starts from 6.
    for (auto* adverts :
         {&PlayerData::SetMerge4AdDailyTimes, &PlayerData::SetMerge5AdDailyTimes, &PlayerData::SetMerge6AdDailyTimes})
        adverts(2);
    GameMgr::isMerge6Guide = true;
    // The item levels are static members of the panels and outlive any one panel or test, so the
    // reset must put them back itself.
    Merge4View_GM::ItemLevel = Merge5View_GM::ItemLevel = Merge6View_GM::ItemLevel = 5;

    DebugInterface::Instance().Merge_Reset();

    for (const ActivityType type : {Merge4, EndlessGift4, VerticalEndlessGift4, Merge5, EndlessGift5,
                                    VerticalEndlessGift5, Merge6, EndlessGift6, VerticalEndlessGift6}) {
        // Reads the stored state directly, and the number of the kind is printed on failure to
        // show which of the nine was left open.
        EXPECT_EQ(data.GetActivityInfo(type).State, ActivityInfo::kClosed) << int(type);
        EXPECT_EQ(data.GetActivityInfo(type).GuideState, 0) << int(type);
    }
    EXPECT_EQ(data.Merge4ShowLevel, 1);
    EXPECT_EQ(data.Merge4ItemNum, 5);
    EXPECT_EQ(data.Merge4ShowScore, "");
    EXPECT_FALSE(data.Merge4NeedOpenDoor);
    EXPECT_EQ(PrefsU::GetInt("Merge4Multiple"), 1);
    EXPECT_EQ(PrefsU::GetInt("Merge4MultipleGuideShown"), 0);
    EXPECT_EQ(dig.Merge5ShowLevel, 1);
    EXPECT_EQ(dig.Merge5ItemNum, 5);
    // The score is optional, so an unset score and an empty one both count as cleared.
    EXPECT_EQ(dig.Merge5ShowScore.value_or(""), "");
    EXPECT_EQ(dig.Merge5Depth, 0);
    EXPECT_FALSE(dig.IsAutoMergeActivated || dig.IsAutoMergeBtnUnlocked);
    EXPECT_EQ(orders.Merge6ItemNum, 6) << "the full reset leaves six, a new period five";
    EXPECT_EQ(orders.Merge6ShowScore.value_or(""), "");
    EXPECT_EQ(orders.Merge6Stage, 1);
    EXPECT_TRUE(orders.Merge6OrderData.empty());
    EXPECT_EQ(PlayerData::Merge4AdDailyTimes() + PlayerData::Merge5AdDailyTimes() + PlayerData::Merge6AdDailyTimes(),
              0);
    EXPECT_FALSE(GameMgr::isMerge6Guide);
    EXPECT_EQ(Merge4View_GM::ItemLevel + Merge5View_GM::ItemLevel + Merge6View_GM::ItemLevel, 0);
}
