// The dream adventure's rules: a climb interrupted in a level, and the simulated field drawn from the climb's end.
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/events/dream_adventure/TestDreamAdventure.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rewards/layers/FlyRewardActivity.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/player/TwoCopies.h"

#include <gmock/gmock.h>

namespace {

using namespace DreamAdventure;

ActivityData& Climb() { return PlayerData::GetActivityData(); }

int64_t At(int month, int day, int hour, int minute = 0) { return DateTime(2026, month, day, hour, minute).Stamp(); }

class DreamRules : public testing::Test {
protected:
    DreamRules() {
        WallClock::Simulate(At(6, 10, 12));
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(40);
        ActivityListCFG::items["20"] = {.Id = 20, .StartType = "0", .StartLevel = 20, .ActivityType = 20};
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::DreamAdventure));
        ActivityMgr::Init();
    }

    // A climb at step 3 whose level was left without a result, seen at `now`, with the event ending at `end`.
    static void LeftInALevel(int64_t now, int64_t end) {
        TimeU::TravelTo(now);
        ActivityData& data = Climb();
        data.SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
        data.SetActivityEndTime(ActivityType::DreamAdventure, end);
        data.DreamAdventureState = kClimbing;
        data.DreamAdventureWinStreakCount = 3;
        data.DreamAdventureInGame = true;
        ActivityMgr::CheckDreamAdventureActivity(1);
    }

    // The climb runs a week of every two from Monday 08:00 (8 to 15 June 2026, 22 to 29 June, 6 to 13 July).
    static void EveryOtherWeek() {
        ActivityListCFG::items["20"] = {.Id = 20,
                                        .StartType = "11",
                                        .StartLevel = 20,
                                        .Duration = 168,
                                        .StartInterval = 336,
                                        .StartTime = "2026-01-05 08:00",
                                        .ActivityType = 20};
    }

    static void LaunchAt(int64_t now) {
        TimeU::TravelTo(now);
        EndRunsAheadOfTheClock(Climb());
        ActivityMgr::CheckDreamAdventureActivity(1);
    }

    static void ClimbTo(int state, int steps) {
        Climb().DreamAdventureState = state;
        Climb().DreamAdventureWinStreakCount = steps;
        Climb().SaveData();
    }
};

}

TEST_F(DreamRules, ALevelLeftInTheEveningCostsTheClimbAndACoolDown) {
    LeftInALevel(At(6, 10, 20), At(6, 11, 8));
    EXPECT_EQ(Climb().DreamAdventureState, kReady);
    EXPECT_EQ(Climb().DreamAdventureNextTime, At(6, 10, 20, 30));
    EXPECT_EQ(Climb().DreamAdventureWinStreakCount, 0);
    EXPECT_FALSE(Climb().DreamAdventureInGame);
}

TEST_F(DreamRules, ALevelLeftJustBeforeTheEndLeavesNoRoomForAnotherClimb) {
    LeftInALevel(At(6, 11, 7, 45), At(6, 11, 8));
    EXPECT_EQ(Climb().DreamAdventureState, kLostNoTime);
    EXPECT_EQ(Climb().DreamAdventureNextTime, 0);
}

TEST_F(DreamRules, AClimbPastItsEndTimesOutAndSevenWinsWaitForThePrize) {
    Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
    Climb().SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() - 1);
    Climb().DreamAdventureState = kClimbing;
    Climb().DreamAdventureWinStreakCount = 4;
    ActivityMgr::CheckDreamAdventureActivity(1);
    EXPECT_EQ(Climb().DreamAdventureState, kTimedOut);

    Climb().SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() + kClimbMs);
    Climb().DreamAdventureState = kClimbing;
    Climb().DreamAdventureWinStreakCount = kSteps;
    ActivityMgr::CheckDreamAdventureActivity(1);
    EXPECT_EQ(Climb().DreamAdventureState, kTopReached);
    EXPECT_EQ(Climb().DreamAdventureWinStreakCount, 0);
}

TEST_F(DreamRules, OneEndTimeAlwaysDrawsTheSameFieldAndANewOneANewField) {
    Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
    Climb().SetActivityEndTime(ActivityType::DreamAdventure, At(6, 11, 9, 17));
    const auto heads = ActivityMgr::dreamAdventureHeadIconArr();
    const auto borders = ActivityMgr::dreamAdventureHeadBorderArr();
    const auto counts = ActivityMgr::dreamAdventureStepWinPlayerCountArr();
    ActivityMgr::lastDreamAdventureEndTime = -1; // as after a restart
    EXPECT_EQ(ActivityMgr::dreamAdventureHeadIconArr(), heads);
    EXPECT_EQ(ActivityMgr::dreamAdventureHeadBorderArr(), borders);
    EXPECT_EQ(ActivityMgr::dreamAdventureStepWinPlayerCountArr(), counts);

    for (const int head : heads) EXPECT_THAT(head, testing::AllOf(testing::Ge(0), testing::Le(13)));
    // Between 9 and 18 special borders, none more than twice; the rest plain.
    std::map<int, int> special;
    for (const int border : borders)
        if (border >= 7) ++special[border];
    int specials = 0;
    for (const auto& [border, times] : special) {
        EXPECT_LE(times, 2) << border;
        EXPECT_LE(border, 18);
        specials += times;
    }
    EXPECT_THAT(specials, testing::AllOf(testing::Ge(9), testing::Le(18)));
    EXPECT_EQ(counts[0], 100);
    EXPECT_TRUE(std::ranges::is_sorted(counts, std::greater<>())) << "fewer climbers at every step";
    EXPECT_THAT(counts[7], testing::AnyOf(11, 10, 9, 8, 6));

    Climb().SetActivityEndTime(ActivityType::DreamAdventure, At(6, 12, 9, 17));
    bool changed = false;
    for (int run = 0; run < 5 && !changed; ++run) {
        changed = ActivityMgr::dreamAdventureHeadIconArr() != heads;
        Climb().SetActivityEndTime(ActivityType::DreamAdventure, At(6, 12, 9, 18 + run));
    }
    EXPECT_TRUE(changed);
}

TEST_F(DreamRules, TheTopSharesTheCoinsAmongThoseLeftRoundedUp) {
    ActivityMgr::lastDreamAdventureEndTime = Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime;
    ActivityMgr::_dreamAdventureStepWinPlayerCountArr[7] = 3;
    EXPECT_EQ(ActivityMgr::DreamAdventureRewardCoins(), 3334);
    ActivityMgr::_dreamAdventureStepWinPlayerCountArr[7] = 1;
    EXPECT_EQ(ActivityMgr::DreamAdventureRewardCoins(), 10000);
}

TEST_F(DreamRules, AnOpenedEventIsReadyForAClimb) {
    QVConst::kDebugMode = 0;
    (*DebugSetting::DisableActivityDic())[ActivityType::DreamAdventure] = -1; // the switchboard's forced opening
    ActivityMgr::CheckDreamAdventureActivity(1);
    EXPECT_FALSE(Climb().IsActivityClosed(ActivityType::DreamAdventure));
    EXPECT_EQ(Climb().DreamAdventureState, kReady);
}

TEST_F(DreamRules, ThePrizeIsPaidOnceAndOnlyToAClimbThatWaitsForIt) {
    Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
    Climb().SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() + 3'600'000); // as a climb's start sets it
    ActivityMgr::lastDreamAdventureEndTime = Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime;
    ActivityMgr::_dreamAdventureStepWinPlayerCountArr = {100, 80, 60, 45, 33, 27, 21, 8};
    const int coins = PlayerData::GoldCoin();
    Climb().DreamAdventureState = kClimbing;
    Climb().DreamAdventureWinStreakCount = 3;
    EXPECT_EQ(ReceivePrize(false), 0) << "a jump that completes mid-climb pays nothing";
    Climb().DreamAdventureState = kTopReached;
    EXPECT_EQ(ReceivePrize(false), 1250);
    EXPECT_EQ(Climb().DreamAdventureState, kPrizeTaken);
    // Kept with the climb it ends, so that a copy on another device that takes the same prize apart is paid once when
    // the copies meet.
    const PaidRun* noted = PlayerData::GetSettledRuns().PaidFor(
        int(ActivityType::DreamAdventure), Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime);
    ASSERT_TRUE(noted) << "the prize noted with its climb";
    EXPECT_EQ(noted->rewards, "2_1250");
    EXPECT_EQ(ReceivePrize(false), 0) << "a second jump, a second tap";
    EXPECT_EQ(ReceivePrize(true), 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1250);
    // The home button also pays a climb whose seventh win it finds first: another climb, with the end its start gave
    // it (begun once the event opened again, on the game day of the first climb's end).
    Climb().SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() + 3'600'000 + kClimbMs);
    ActivityMgr::lastDreamAdventureEndTime = Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime;
    Climb().DreamAdventureState = kClimbing;
    Climb().DreamAdventureWinStreakCount = kSteps;
    EXPECT_EQ(ReceivePrize(false), 0);
    EXPECT_EQ(ReceivePrize(true), 1250);
}

// A player back days after the event's end finds the running period open, whatever the old one waited for its home
// button to show (a button the column's cap hides shows nothing, and a top reached waits for its tap): a prize still
// owed at the top is paid, once, as the button's tap pays it.
TEST_F(DreamRules, AnEventEndedDaysAgoClosesAndOpensTheRunningPeriodPayingAPrizeOwedOnce) {
    struct Left {
        int state, steps;
    };
    int climb = 0;
    for (const Left left : {Left{kReady, 0}, Left{kClimbing, 3}, Left{kPrizeTaken, 0}, Left{kLostNoTime, 0},
                            Left{kTimedOut, 0}, Left{kTopReached, 0}, Left{kClimbing, kSteps}}) {
        SCOPED_TRACE(Format("state {0}, {1} steps", left.state, left.steps));
        Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
        // Each a climb of its own, with the end its start gave it: one device's climbs end on game days of their own.
        Climb().SetActivityEndTime(ActivityType::DreamAdventure, At(6, 1 + climb++, 9));
        Climb().DreamAdventureState = left.state;
        Climb().DreamAdventureWinStreakCount = left.steps;
        const int coins = PlayerData::GoldCoin();
        ActivityMgr::CheckDreamAdventureActivity(1);
        const ActivityInfo info = Climb().GetActivityInfo(ActivityType::DreamAdventure);
        EXPECT_EQ(info.State, ActivityInfo::kOpen);
        EXPECT_TRUE(info.EndTime <= 0 || info.EndTime > TimeU::Now()) << info.EndTime;
        EXPECT_EQ(Climb().DreamAdventureState, kReady);
        EXPECT_EQ(Climb().DreamAdventureWinStreakCount, 0);
        const bool owed = left.state == kTopReached || left.steps >= kSteps;
        EXPECT_EQ(PlayerData::GoldCoin() > coins, owed) << "the prize owed at the top, and nothing else";
        const int paid = PlayerData::GoldCoin();
        ActivityMgr::CheckDreamAdventureActivity(1);
        EXPECT_EQ(PlayerData::GoldCoin(), paid) << "paid once";
    }
}

// The day after the end the finished climb still shows on its button: it waits for that look.
TEST_F(DreamRules, AClimbTimedOutYesterdayStillWaitsForItsButton) {
    Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
    Climb().SetActivityEndTime(ActivityType::DreamAdventure, At(6, 9, 7));
    Climb().DreamAdventureState = kTimedOut;
    ActivityMgr::CheckDreamAdventureActivity(1);
    EXPECT_EQ(Climb().DreamAdventureState, kTimedOut);
    EXPECT_EQ(Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime, At(6, 9, 7));
}

// The climb runs a week of every two from Monday 08:00 (8 to 15 June 2026, 22 to 29 June). A launch whose clock stands
// outside a climb's week while the save holds a run of it (a clock set ahead opened it on 23 June, and the true 17th
// comes back; or the true 22nd opened it, and a clock set back to the 17th meets it) ends that run, and the climb's
// check then lets it go. The run that opens when the clock truly stands in that week again goes on with the climb's
// step and its cool-down (at most a whole one: the clock met it elsewhere); a top reached whose prize the ended run's
// button paid is a prize taken.
TEST_F(DreamRules, AClimbOfAWeekTheClockMetAheadOrLeftGoesOnWhenTheClockStandsInIt) {
    EveryOtherWeek();
    const int64_t end = At(6, 29, 8);
    struct Case {
        const char* name;
        std::vector<int64_t> before; // launches before the one that climbs
        int64_t climbed;             // the launch that climbs
        int64_t back;                // the launch outside the week
        bool buttonShown;            // the ended climb's button showed it, and the check closed it
        int64_t again;               // the true moment in the week
        int state, steps;
    };
    const int64_t before = At(6, 17, 12), ahead = At(6, 23, 12), backAfter = At(6, 17, 13);
    const Case cases[] = {
        {"ahead, shown", {before}, ahead, backAfter, true, At(6, 22, 12), kClimbing, 3},
        {"ahead, a cool-down", {before}, ahead, backAfter, true, At(6, 22, 12), kReady, 0},
        {"back, shown", {}, At(6, 22, 12), before, true, At(6, 22, 13), kClimbing, 3},
        {"back, unseen", {}, At(6, 22, 12), before, false, At(6, 22, 13), kClimbing, 3},
        {"ahead, the top paid", {before}, ahead, backAfter, false, At(6, 22, 12), kTopReached, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kClosed);
        Climb().SetActivityEndTime(ActivityType::DreamAdventure, -1);
        Climb().DreamAdventureState = kNone;
        PlayerData::SetSettledRuns({});
        PlayerData::SetOpeningsKept({});
        for (const int64_t now : c.before) LaunchAt(now);
        LaunchAt(c.climbed);
        ASSERT_EQ(Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime, end);
        ClimbTo(c.state, c.steps);
        if (c.state == kReady) Climb().DreamAdventureNextTime = c.climbed + 20 * 60'000; // 20 minutes left
        Climb().SaveData();

        LaunchAt(c.back);
        ASSERT_LT(Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime, TimeU::Now()) << "ended there";
        int paid = 0;
        if (c.state == kTopReached) paid = ReceivePrize(true); // the ended climb's button, tapped
        if (c.buttonShown) {
            ClimbTo(kTimedOutShown, 0);
            ActivityMgr::CheckDreamAdventureActivity(1);
            ASSERT_TRUE(Climb().IsActivityClosed(ActivityType::DreamAdventure));
        }

        const int coins = PlayerData::GoldCoin();
        LaunchAt(c.again);
        const ActivityInfo info = Climb().GetActivityInfo(ActivityType::DreamAdventure);
        EXPECT_EQ(info.State, ActivityInfo::kOpen);
        EXPECT_EQ(info.EndTime, end);
        EXPECT_EQ(Climb().DreamAdventureState, c.state == kTopReached ? kPrizeTaken : c.state);
        EXPECT_EQ(Climb().DreamAdventureWinStreakCount, c.steps);
        if (c.state == kReady) EXPECT_EQ(Climb().DreamAdventureNextTime, c.again + kCoolDownMs);
        if (c.state == kTopReached) {
            EXPECT_GT(paid, 0);
            EXPECT_EQ(ReceivePrize(true), 0) << "paid once";
            EXPECT_EQ(PlayerData::GoldCoin(), coins);
        }
        // A later launch of the week, past the wrong launch's moment, goes on in the same climb.
        LaunchAt(c.climbed + TimeU::kMsPerHour);
        EXPECT_EQ(Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime, end);
        if (c.state == kClimbing) EXPECT_EQ(Climb().DreamAdventureWinStreakCount, c.steps);
    }
}

// Two launches ahead, a launch back after each, into two climbs of two weeks (22 June and 6 July): the second climb
// met ahead is put aside beside the first, not over it. When the true clock stands in each week, its climb goes on
// where the player left it; the first, whose top paid its prize at the ended climb's button, pays it no second time.
TEST_F(DreamRules, TwoClimbsMetAheadEachGoOnWhenTheClockStandsInTheirWeek) {
    EveryOtherWeek();
    const auto endOfRun = [] { return Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime; };
    for (const bool firstAtTop : {false, true}) {
        SCOPED_TRACE(firstAtTop ? "the first climb at its top, paid" : "the first climb on its way");
        Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kClosed);
        Climb().SetActivityEndTime(ActivityType::DreamAdventure, -1);
        Climb().DreamAdventureState = kNone;
        PlayerData::SetSettledRuns({});
        PlayerData::SetOpeningsKept({});
        LaunchAt(At(6, 17, 12));

        LaunchAt(At(6, 23, 12));
        ASSERT_EQ(endOfRun(), At(6, 29, 8));
        ClimbTo(firstAtTop ? kTopReached : kClimbing, firstAtTop ? 0 : 3);
        LaunchAt(At(6, 17, 13));
        int paid = 0;
        if (firstAtTop) paid = ReceivePrize(true);
        ClimbTo(kTimedOutShown, 0);
        ActivityMgr::CheckDreamAdventureActivity(1);
        ASSERT_TRUE(Climb().IsActivityClosed(ActivityType::DreamAdventure));

        LaunchAt(At(7, 7, 12));
        ASSERT_EQ(endOfRun(), At(7, 13, 8));
        ClimbTo(kClimbing, 5);
        LaunchAt(At(6, 17, 14));
        ClimbTo(kTimedOutShown, 0);
        ActivityMgr::CheckDreamAdventureActivity(1);
        ASSERT_TRUE(Climb().IsActivityClosed(ActivityType::DreamAdventure));

        const int coins = PlayerData::GoldCoin();
        LaunchAt(At(6, 22, 12));
        EXPECT_EQ(endOfRun(), At(6, 29, 8));
        EXPECT_EQ(Climb().DreamAdventureState, firstAtTop ? kPrizeTaken : kClimbing);
        EXPECT_EQ(Climb().DreamAdventureWinStreakCount, firstAtTop ? 0 : 3);
        if (firstAtTop) {
            EXPECT_GT(paid, 0);
            EXPECT_EQ(ReceivePrize(true), 0) << "paid once";
            EXPECT_EQ(PlayerData::GoldCoin(), coins);
        }

        LaunchAt(At(7, 6, 12));
        EXPECT_EQ(endOfRun(), At(7, 13, 8));
        EXPECT_EQ(Climb().DreamAdventureState, kClimbing);
        EXPECT_EQ(Climb().DreamAdventureWinStreakCount, 5);
    }
}

TEST(DreamSteps, ClimbersAndFallersOfAStepStayWithinTheAvatarSlots) {
    const std::array<int, 8> counts{100, 95, 95, 60, 58, 30, 29, 11};
    struct Case {
        int step;
        bool lost;
        int fallers, climbers;
    };
    for (const Case& c : {Case{1, false, 3, 8}, Case{2, false, 0, 11}, Case{2, true, 0, 10}, Case{3, true, 3, 8},
                          Case{7, false, 3, 8}, Case{0, false, 0, 0}})
        EXPECT_EQ(std::pair(MoveOnto(counts, c.step, c.lost).fallers, MoveOnto(counts, c.step, c.lost).climbers),
                  std::pair(c.fallers, c.climbers))
            << c.step << (c.lost ? " lost" : " won");
}

TEST(DreamTestKeys, StreakStepsWrapAsTheKeysDo) {
    std::vector<int> p, n;
    for (int streak = 0, at = 0; at < 8; ++at) p.push_back(streak = TestDreamAdventure::Step8(streak));
    for (int streak = 0, at = 0; at < 7; ++at) n.push_back(streak = TestDreamAdventure::Step7(streak));
    EXPECT_THAT(p, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 1));
    EXPECT_THAT(n, testing::ElementsAre(1, 2, 3, 4, 5, 6, 1));
    EXPECT_EQ(TestDreamAdventure::Fold7(7), 1);
    EXPECT_EQ(TestDreamAdventure::Fold7(4), 4);
}

// Keys pressed in one frame run in their order, each stepping the streak as the one before left it; the reward
// flight's key opens its window without the opening pop.
TEST(DreamTestKeys, KeysOfOneFrameStepInTurnAndTheFlightOpensWithoutItsPop) {
    Driver driver;
    driver.OpenStage();
    Climb().DreamAdventureWinStreakCount = 0;
    const Ref<Node> holder = Node::Create("keys");
    holder->AddComponent<TestDreamAdventure>();
    InputFeed::KeyDown(KeyCode::P);
    InputFeed::KeyDown(KeyCode::N);
    driver.Step();
    InputFeed::KeyUp(KeyCode::P);
    InputFeed::KeyUp(KeyCode::N);
    EXPECT_EQ(Climb().DreamAdventureWinStreakCount, 2) << "P from 0 to 1, then N from 1 to 2";
    UIMgr::Instance()->CloseAllAlert();
    driver.Step(2);
    InputFeed::PressKey(KeyCode::Digit8);
    driver.WaitUntil("the flight",
                     [] { return bool(UIMgr::Instance()->GetAlert<FlyRewardActivity>(FlyRewardActivity::kKey)); });
    const Ref<FlyRewardActivity> flight = UIMgr::Instance()->GetAlert<FlyRewardActivity>(FlyRewardActivity::kKey);
    EXPECT_EQ(flight->showBlackBgType, kOwnMask);
    EXPECT_EQ(flight->GetStartAnimationRoot()->LocalScale(), Vec3(1)) << "no opening pop";
}

// A climb that both devices of the account reached the top of apart: the prize one took comes with its copy's note.
// The copy kept takes it for nothing more; a later climb, of its own end, is paid.
TEST_F(DreamRules, APrizeTheOtherDeviceTookIsTakenHereForNothing) {
    Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
    Climb().SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() + 3'600'000);
    ActivityMgr::lastDreamAdventureEndTime = Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime;
    ActivityMgr::_dreamAdventureStepWinPlayerCountArr = {100, 80, 60, 45, 33, 27, 21, 8};
    PlayerData::NoteRunPaid(ActivityType::DreamAdventure, "2_1250");
    const int coins = PlayerData::GoldCoin();
    Climb().DreamAdventureState = kTopReached;
    EXPECT_EQ(ReceivePrize(false), 0);
    EXPECT_EQ(Climb().DreamAdventureState, kPrizeTaken);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);

    // Begun once the event opened again, on the game day of the first climb's end.
    Climb().SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() + 3'600'000 + kClimbMs);
    ActivityMgr::lastDreamAdventureEndTime = Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime;
    Climb().DreamAdventureState = kTopReached;
    EXPECT_EQ(ReceivePrize(true), 1250);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1250);
}

// A climb run on each of the account's two devices at once: a won climb keeps the event closed until the game day of
// its end, so one device's climbs that pay end on days of their own, and the player is paid one prize for climbs that
// end on one day. The one that reaches the top after the other's note came takes it for nothing; taken on both apart,
// the copies' meeting takes one off. A climb begun once the event could open again is paid.
TEST_F(DreamRules, ClimbsRunOnTwoDevicesAtOnceArePaidOnePrize) {
    Climb().SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
    ActivityMgr::_dreamAdventureStepWinPlayerCountArr = {100, 80, 60, 45, 33, 27, 21, 8};
    const int64_t here = TimeU::Now() + 3'600'000;
    const auto topOf = [](int64_t end) {
        return [end] {
            Climb().SetActivityEndTime(ActivityType::DreamAdventure, end);
            ActivityMgr::lastDreamAdventureEndTime = end;
            Climb().DreamAdventureState = kTopReached;
            ReceivePrize(false);
        };
    };
    const struct {
        const char* what;
        int64_t there;
        int prizes;
    } cases[] = {
        {"begun two hours later there", here + 7'200'000, 1},
        {"begun a minute earlier there", here - 60'000, 1},
        {"begun there once this one had ended", here + kClimbMs, 2},
        {"begun there a day earlier", here - kClimbMs, 2},
    };
    for (const auto& c : cases) {
        PlayerData::SetSettledRuns(SettledRuns{});
        const int coins = PlayerData::GoldCoin();
        EXPECT_EQ(TwoCopies::CoinsOnceTheyMeet(Climb(), topOf(here), topOf(c.there)), coins + c.prizes * 1250)
            << c.what;
        // The copy kept after the meeting holds the other's note (here it pays there first): its own climb's top pays
        // only where the two did not run at once.
        PlayerData::SetSettledRuns(SettledRuns{});
        PlayerData::SetGoldCoin(coins);
        topOf(c.there)();
        topOf(here)();
        EXPECT_EQ(PlayerData::GoldCoin(), coins + c.prizes * 1250) << c.what;
        PlayerData::SetGoldCoin(coins);
    }
}
