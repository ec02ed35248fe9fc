// The balloon race and cumulative wins: robots that advance with the clock, one winner or three, the claim and the
// round after it.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "game/config/CfgFiles.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/RaceMatch.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "tests/game/player/TwoCopies.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Milliseconds, the unit of the stamps and of TimeU::Travel in these tests; robot intervals in the
// tables are whole seconds instead.
constexpr int64_t kHour = 3600 * 1000;

// Hands out the live record by reference, so a test can write seats, rounds and progress straight
// into the data ActivityMgr works on. Fetching it anew at each use also keeps it right after a
// test has replaced the whole record.
ActivityData& Events() { return PlayerData::GetActivityData(); }

int64_t Stamp(int year, int month, int day, int hour = 0) { return DateTime(year, month, day, hour).Stamp(); }

// A robot of the tables: seconds a level, spread below and above, chance of a win.
void Robot(int id, int interval, int lower, int upper, int chance) {
    // The row lists the upper spread before the lower one, the other way round from this helper's
    // parameters. A robot waits Interval x a / 100 seconds, with a between 100 - lower and 99 +
    // upper, so lower 0 and upper 1 leave a = 100: exactly the interval, with no randomness.
    CompetitionRobotCFG::items[std::to_string(id)] = {id, interval, upper, lower, chance};
}

// Fixture for both races. It writes small tables whose results can be worked out by hand, then
// opens both events with fresh runs. Tables, player data and clock are reached through static
// members, so what a test changes in them is seen by all the calls after it.
class Races : public testing::Test {
protected:
    // Sets the clock before anything reads the time, and fills the tables before
    // ActivityMgr::Init. The events are opened and their races reset last, so each test begins in
    // round 1 with 72 hours to run.
    Races() {
        WallClock::Simulate(Stamp(2026, 6, 10, 12));
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(40);
        for (const ActivityType type : {ActivityType::BalloonRace, ActivityType::CumulativeWins}) {
            ActivityListVo& row = ActivityListCFG::items[std::to_string(int(type))];
            // Parameter holds the wins each round asks for: 3 in round 1, 5 in round 2 and 7 in
            // round 3. Tests that loop to a fixed 3 or 7 depend on these numbers.
            row = {
                .Id = int(type), .StartType = "0", .StartLevel = 20, .Parameter = "3|5|7", .ActivityType = int(type)};
            GameMgr::HadDownloadedActivityList.push_back(int(type));
        }
        // Robot tiers by performance score: from 0 the draw has robot 101 alone, from 50 robot 102
        // alone. A new player's score is 0, so every seat gets 101 and its progress can be
        // foretold.
        CompetitionMatchCFG::items["1"] = {1, 0, "101:1"};
        CompetitionMatchCFG::items["2"] = {2, 50, "102:1"};
        Robot(101, 100, 0, 1, 100); // a level each 100 s, always won
        Robot(102, 50, 0, 1, 100);
        // Six names for the four robots of a race, enough for the draw to give each a different
        // one.
        for (int id = 1; id <= 6; ++id)
            PlayerNameCFG::items[std::to_string(id)] = {id, "Robot " + std::to_string(id), id % 14, 0, 0, 0};
        for (int round = 1; round <= 3; ++round) {
            // Each balloon round pays 100 coins, adds 10 to the performance score when won and
            // takes 7 when lost. Four won rounds therefore give 400 coins and a score of 40, and
            // one loss from 0 gives -7.
            ConsecutiveWinsCFG::items[std::to_string(round)] = {round, round, "2_100|61_1", 10, 1, 7};
            for (int place = 1; place <= 3; ++place) {
                const int id = round * 10 + place;
                // The coins grow with the place, 100 for first up to 300 for third, so the amount
                // paid tells a test which place was reckoned.
                CumulativeWinsCFG::items[std::to_string(id)] = {id, round, Format("2_{0}|62_1", 100 * place), 5, place};
            }
        }
        ActivityMgr::Init();
        Open(ActivityType::BalloonRace);
        Open(ActivityType::CumulativeWins);
        ActivityMgr::ResetBalloonRace();
        ActivityMgr::ResetCumulativeWins();
    }

    // Opens the event for 72 hours from the current game time, not from the fixture's start.
    // Called again after the clock has moved, it gives the event a new end time. The change is
    // saved at once.
    static void Open(ActivityType type) {
        Events().SetActivityState(type, ActivityInfo::kOpen);
        Events().SetActivityEndTime(type, TimeU::Now() + 72 * kHour);
        Events().SaveData();
    }

    // Places every robot of a race on one row.
    // A race of the running round started, and won by the player ahead of robots that never move.
    static void WinBalloonRace() {
        ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
        // Must follow the start, which draws the robots and would overwrite the ids. No robot row
        // has id 999, and a robot without a row keeps the progress it has, so the player is sure
        // to come first.
        AllRobots(Events().BRRobotIds, 999);
        // The target is read from the running round, so the same helper wins round 1 with 3 wins
        // and round 2 with 5. The round moves on with the claim, not with the last win, so the
        // bound stays put during the loop.
        for (int win = 0; win < ActivityMgr::GetBalloonRaceMaxProgress(Events().BRRound); ++win)
            ActivityMgr::NotifyBalloonRaceSuccess();
    }
    static void WinCumulativeRace() {
        // With robots that stand still the player takes first place, worth 100 coins. Tests that
        // need third place let robots 101 run ahead instead.
        ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
        AllRobots(Events().CWRobotIds, 999);
        for (int win = 0; win < ActivityMgr::GetCumulativeWinsMaxProgress(Events().CWRound); ++win)
            ActivityMgr::NotifyCumulativeWinsSuccess();
    }

    static void AllRobots(std::vector<int>& robots, int id) {
        // Seat 0 is the player's and keeps its -1. An empty list, as before a race is set up, is
        // left as it is.
        for (size_t seat = 1; seat < robots.size(); ++seat) robots[seat] = id;
    }
};

}

// A list is read as id:weight pairs, and the weights cut the numbers from 0 up to their sum into
// spans. In "1:3|2:1" robot 1 holds 0 to 2 and robot 2 holds 3. A weight of 0 gives an empty span,
// so that robot can't be drawn whether it stands first or last.
TEST(RaceMatches, DrawTheRobotWhoseWeightSpanHoldsTheNumber) {
    EXPECT_EQ(RaceMatch(0, "7:1").GetRobotId(), 7);
    const RaceMatch zeroFirst(0, "1:0|2:5");
    for (int drawn = 0; drawn < 5; ++drawn) EXPECT_EQ(zeroFirst.RobotAt(drawn), 2);
    EXPECT_EQ(RaceMatch(0, "1:5|2:0").RobotAt(4), 1);
    EXPECT_EQ(RaceMatch(0, "1:0|2:0").GetRobotId(), -1) << "nothing weighs anything";
    const RaceMatch split(0, "1:3|2:1");
    EXPECT_THAT((std::vector{split.RobotAt(0), split.RobotAt(1), split.RobotAt(2), split.RobotAt(3)}),
                ElementsAre(1, 1, 1, 2));
    EXPECT_ANY_THROW(RaceMatch(0, "")) << "an empty list is a table fault";
    EXPECT_ANY_THROW(RaceMatch(0, "101"));
}

// Checks the step that turns elapsed time into levels. It returns the new progress and writes the
// end of the last full level to its by-reference argument.
TEST_F(Races, ARobotWinsOneLevelForEachFullIntervalAndNeverPastTheEnd) {
    int64_t last = 0;
    // Starts as true so that the check for false below proves the call wrote it.
    bool failed = true;
    const int64_t start = TimeU::Now();
    // At 100 s a level, 350 s hold three full levels, ending at 100, 200 and 300 s. The time
    // reported is 300 s rather than 350 s, so a later reckoning from there still counts the 50 s
    // already spent on the fourth.
    EXPECT_EQ(ActivityMgr::CalcRobotProgress(101, start, start + 350'000, 0, 10, last, failed), 3);
    EXPECT_EQ(last, start + 300'000) << "the level in progress has not ended";
    EXPECT_FALSE(failed);
    EXPECT_EQ(ActivityMgr::CalcRobotProgress(999, start, start + 350'000, 2, 10, last, failed), 2) << "no such row";
    // The time stops with the cap: the second level ended at 200 s, and that is reported although
    // 350 s have passed. Ranking by finishing time needs this moment, not the moment of the
    // update.
    EXPECT_EQ(ActivityMgr::CalcRobotProgress(101, start, start + 350'000, 0, 2, last, failed), 2) << "capped";
    EXPECT_EQ(last, start + 200'000);

    // Joined with an hour left, the robots stop at the event's end however long the player stays away.
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    // The end is pulled in to 150 s from now. A robot finishes one level at 100 s; its second
    // would end at 200 s, past the end, so a day's absence still yields at most one.
    Events().SetActivityEndTime(ActivityType::BalloonRace, TimeU::Now() + 150'000);
    TimeU::Travel(24 * kHour);
    ActivityMgr::UpdateBalloonRaceRaceData();
    for (int seat = 1; seat < 5; ++seat) EXPECT_LE(Events().BRProgress[size_t(seat)], 1) << seat;
}

// A robot waits floor(Interval x a / 100) whole seconds between two levels, for every spread a its row allows: on the
// content's own rows, where a product such as 2400 x 84 falls on whole seconds exactly.
TEST_F(Races, EachRobotOfTheTablesWaitsTheWholeSecondsOfItsSpreadIntervalToTheSecond) {
    CfgFiles::LoadAll();
    // The rows are copied out first because Robot() below writes row 900 into the same table,
    // which must not change while it is being walked.
    std::vector<CompetitionRobotVo> rows;
    for (const auto& [id, row] : CompetitionRobotCFG::items) rows.push_back(row);
    ASSERT_FALSE(rows.empty());
    const int64_t start = TimeU::Now();
    int exact = 0;
    for (const CompetitionRobotVo& row : rows) {
        for (int a = 100 - row.FloatLower; a <= 99 + row.FloatUpper; ++a) {
            // Lower 100 - a and upper a - 99 make both ends of the spread equal a. For a = 84 that
            // is 16 and -15, giving 100 - 16 = 84 and 99 - 15 = 84, so the wait has a single
            // possible value.
            Robot(900, row.Interval, 100 - a, a - 99, 100); // this spread only, every level won
            int64_t last = 0;
            bool failed = false;
            // The cap of 1 makes the reported time the end of the first level, so its distance
            // from the start is exactly one wait. The window of a million seconds leaves room for
            // it.
            ASSERT_EQ(ActivityMgr::CalcRobotProgress(900, start, start + 1'000'000'000, 0, 1, last, failed), 1);
            const int64_t waited = (last - start) / 1000, product = int64_t(row.Interval) * a;
            // States the floor in whole numbers, so the check has no rounding of its own. For 2400
            // x 84 = 201600 the wait must be 2016 s; a calculation that lands a hair below the
            // whole second and is cut down to 2015 fails, as 201600 < 201600 is false.
            EXPECT_TRUE(waited * 100 <= product && product < (waited + 1) * 100)
                << "robot " << row.Id << ": " << row.Interval << " x " << a << " waited " << waited << " s";
            // Counts the products divisible by 100, where such a slip would show. The check after
            // the loops fails if the tables hold none, since the test would then prove little.
            exact += product % 100 == 0;
        }
    }
    EXPECT_GT(exact, 0) << "no spread of the tables falls on whole seconds";
}

TEST_F(Races, OnlyOneRobotReachesTheBalloonTargetAndAWinAfterItDoesNotCount) {
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    EXPECT_THAT(Events().BRRobotIds, ElementsAre(-1, 101, 101, 101, 101));
    // A copy, because sorting the live list would move the names to other seats. Sorted, equal
    // names would stand side by side for adjacent_find.
    std::vector<int> names = Events().BRPLayerData;
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end()) << "four different names";
    // Two hours are time for 72 levels, far past the target of 3 for every robot. The win that
    // follows first brings the robots up to date: one takes the target, the others are held at 2,
    // and the player's win comes too late to count.
    TimeU::Travel(2 * kHour);
    ActivityMgr::NotifyBalloonRaceSuccess();
    EXPECT_TRUE(ActivityMgr::IsBRRaceFinished());
    std::vector<int> robots(Events().BRProgress.begin() + 1, Events().BRProgress.end());
    std::ranges::sort(robots);
    EXPECT_THAT(robots, ElementsAre(2, 2, 2, 3));
    EXPECT_EQ(Events().BRProgress[0], 0) << "the race was over before the win";
    EXPECT_FALSE(ActivityMgr::HasBRReward());
    // Ranks count from 0, so anything above 0 means the player is not first.
    EXPECT_GT(ActivityMgr::GetBRRank(0, false), 0);
}

TEST_F(Races, ALostLevelPopsTheBalloonsOnlyWhenThereAreSome) {
    AllRobots(Events().BRRobotIds, 0); // not set up yet: nothing happens
    ActivityMgr::NotifyBalloonRaceFailed();
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    // Seat 0's time stamp decides ties in the ranking, so a lost level with nothing to lose must
    // not move it.
    const int64_t joined = Events().BRCompleteDateline[0];
    // 30 s is less than a robot's first level of 100 s, so the robots play no part in what
    // follows.
    TimeU::Travel(30'000);
    ActivityMgr::NotifyBalloonRaceFailed();
    EXPECT_EQ(Events().BRCompleteDateline[0], joined) << "no balloon, no change";
    EXPECT_FALSE(ActivityMgr::GetBRShouldShowFail(0));
    // Two wins stay one short of round 1's target of 3. The race is still running, so the loss can
    // take both balloons.
    ActivityMgr::NotifyBalloonRaceSuccess();
    ActivityMgr::NotifyBalloonRaceSuccess();
    EXPECT_EQ(Events().BRProgress[0], 2);
    EXPECT_TRUE(ActivityMgr::IsBalloonRaceGottenProgress);
    ActivityMgr::NotifyBalloonRaceFailed();
    EXPECT_EQ(Events().BRProgress[0], 0);
    EXPECT_TRUE(ActivityMgr::GetBRShouldShowFail(0));
    ActivityMgr::ClearBRShownFailed();
    EXPECT_EQ(ActivityMgr::GetBRShownFailedFlag(), 0);
}

TEST_F(Races, EqualBalloonsRankTheEarlierFirstAndThenTheLowerSeat) {
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    const int64_t t = TimeU::Now();
    // Seat 2 leads with two balloons although its stamp is the latest. Seats 0, 1 and 3 have one
    // each: 3 comes first with the earlier stamp, then 0 before 1 on equal stamps by seat number.
    // The result lists seats in order of rank, so the player in seat 0 has rank 2.
    Events().BRProgress = {1, 1, 2, 1, 0};
    Events().BRCompleteDateline = {t, t, t + 5, t - 5, t};
    // The fields were written directly, so the ranking has to be worked out again before it is
    // read.
    ActivityMgr::UpdateBRRank();
    EXPECT_THAT(ActivityMgr::GetBRRankList(false), ElementsAre(2, 3, 0, 1, 4));
    EXPECT_EQ(ActivityMgr::GetBRRank(0, false), 2);
}

TEST_F(Races, AWonRoundIsPaidOnceAndItsCardPacksOncePerRound) {
    RewardConfigSet rewards;
    EXPECT_EQ(ActivityMgr::ClaimBRReward(rewards), -1) << "no race";
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    AllRobots(Events().BRRobotIds, 999); // robots that never move
    EXPECT_EQ(ActivityMgr::ClaimBRReward(rewards), -1) << "a claim before the target grants nothing";
    const int coins = PlayerData::GoldCoin();
    // Four claims over three rounds: the wins needed are 3, 5, 7 and 7, as round 3 repeats once it
    // is reached. A balloon claim returns the round it paid, hence 1, 2, 3, 3, and -1 when there
    // is nothing to pay.
    for (int round = 1; round <= 4; ++round) {
        if (round > 1) {
            ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
            AllRobots(Events().BRRobotIds, 999);
        }
        for (int win = 0; win < ActivityMgr::GetBalloonRaceMaxProgress(Events().BRRound); ++win)
            ActivityMgr::NotifyBalloonRaceSuccess();
        ASSERT_TRUE(ActivityMgr::HasBRReward()) << round;
        EXPECT_EQ(ActivityMgr::ClaimBRReward(rewards), std::min(round, 3));
        EXPECT_EQ(rewards.Count(), 1) << "card packs stay out while the cards are not in the game";
        EXPECT_EQ(ActivityMgr::ClaimBRReward(rewards), -1) << "a second tap";
        EXPECT_EQ(ActivityMgr::BRStartType, BalloonRaceStartType::PlayerWins1);
        EXPECT_TRUE(ActivityMgr::ShouldBalloonRaceShowPic);
    }
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 400);
    // Round 3 again comes without its card pack: it was granted in this opening of the event.
    RewardConfigSet packs{{{ItemId::GoldCoin, 100}, {ItemId::Item_CardPack1, 1}}};
    // Trims the set in place: the coins stay and the pack goes, leaving one entry of two.
    ActivityMgr::CheckBRCardRewardAvailable(packs, 3);
    EXPECT_EQ(packs.Count(), 1);
    EXPECT_TRUE(ActivityMgr::IsGetBRReward(1));
    EXPECT_EQ(Events().BRRound, 3);
    EXPECT_EQ(Events().BRPerformanceScore, 40);
    EXPECT_FALSE(ActivityMgr::IsBalloonRaceRaceInitialized()) << "the next race starts from the start window";
}

// Killed right after a claim, the next start reads back only the store: the box's coins with the round they ended.
TEST_F(Races, AClaimedBoxIsSavedWithItsRoundSoARestartNeitherLosesNorRepeatsIt) {
    // One row per race, so both go through the same steps. The place is what the claim returns:
    // the round for the balloon race, but the place counted from 0 for cumulative wins, where 2
    // means third.
    struct Case {
        const char* race;
        void (*play)();
        bool (*hasReward)();
        int (*claim)(RewardConfigSet&);
        int place, coins;
    };
    const auto balloons = [] {
        ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
        AllRobots(Events().BRRobotIds, 999);
        for (int win = 0; win < 3; ++win) ActivityMgr::NotifyBalloonRaceSuccess();
    };
    const auto wins = [] {
        ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
        // Five hours let two robots finish, and the update records them before the player's wins.
        // The player is then third and the box holds 300 coins, so the saved amount can't be
        // mistaken for first place's.
        TimeU::Travel(5 * kHour);
        ActivityMgr::UpdateCumulativeWinsRaceData();
        for (int win = 0; win < 3; ++win) ActivityMgr::NotifyCumulativeWinsSuccess();
    };
    for (const Case& c :
         {Case{"balloon race", balloons, ActivityMgr::HasBRReward, ActivityMgr::ClaimBRReward, 1, 100},
          Case{"cumulative wins", wins, ActivityMgr::HasCWReward, ActivityMgr::ClaimCWReward, 2, 300}}) {
        c.play();
        ASSERT_TRUE(c.hasReward()) << c.race;
        const int coins = PlayerData::GoldCoin();
        RewardConfigSet rewards;
        ASSERT_EQ(c.claim(rewards), c.place) << c.race;
        // Read from the store, not from memory: the claim itself must have saved the coins, with
        // no later save to rely on.
        EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + c.coins) << c.race;
        const std::optional<ActivityData> saved = Json::Read<ActivityData>(Prefs::GetString("kActivityData", "{}"));
        ASSERT_TRUE(saved) << c.race;
        // Stands in for a restart by putting the saved record in place of the live one. Had the
        // claim left the round unsaved, the box would be open again and the second claim would
        // pay.
        PlayerData::SetActivityData(*saved);
        EXPECT_FALSE(c.hasReward()) << c.race << ": the restarted game finds the box claimed";
        EXPECT_EQ(c.claim(rewards), -1) << c.race;
        EXPECT_EQ(PlayerData::GoldCoin(), coins + c.coins) << c.race;
    }
    EXPECT_EQ(Events().BRRound, 2);
    EXPECT_EQ(Events().CWRound, 2);
}

// One account on two devices that went on apart from a copy with a won race: each claims its box, and the other
// device wins and claims the next round's too. When the copies meet the box claimed on both is paid once, the next
// round's stays paid.
TEST_F(Races, ABoxClaimedOnEachDeviceApartIsPaidOnceWhenTheirCopiesMeet) {
    // The coins of the box both devices claim, and of the next round's box that one of them claims
    // as well.
    struct Case {
        const char* race;
        void (*play)();
        int (*claim)(RewardConfigSet&);
        int box, next;
    };
    const auto balloons = &WinBalloonRace;
    const auto wins = &WinCumulativeRace;
    for (const Case& c : {Case{"balloon race", balloons, ActivityMgr::ClaimBRReward, 100, 100},
                          Case{"cumulative wins", wins, ActivityMgr::ClaimCWReward, 100, 100}}) {
        // The box of round 1 waits in the copy both devices have.
        c.play();
        const int coins = PlayerData::GoldCoin();
        RewardConfigSet rewards;
        // The first function plays one device and the second the other, both from the copy passed
        // in. Claimed are 100 on the one and 100 + 100 on the other; round 1's box is in both, so
        // the merged purse grows by 200, not 300.
        const int64_t met = TwoCopies::CoinsOnceTheyMeet(
            Events(), [&] { ASSERT_GE(c.claim(rewards), 0) << c.race; },
            [&] {
                ASSERT_GE(c.claim(rewards), 0) << c.race;
                // The claim has moved this device to round 2, so this play needs 5 wins instead of
                // 3.
                c.play();
                ASSERT_GE(c.claim(rewards), 0) << c.race << ": round 2";
            });
        EXPECT_EQ(met, coins + c.box + c.next) << c.race;
    }
}

// The copy kept once the copies met holds the other device's notes but its own race: the box the other claimed in
// the run is claimed here for nothing more, and the rounds past it pay. A second device that never claimed leaves
// every box to pay here.
TEST_F(Races, ABoxTheOtherDeviceClaimedIsClaimedHereForNothingOnceItsNotesCame) {
    const auto balloons = &WinBalloonRace;
    const auto wins = &WinCumulativeRace;
    struct Case {
        const char* race;
        ActivityType type;
        void (*play)();
        int (*claim)(RewardConfigSet&);
        void (*reset)();
    };
    for (const Case& c : {Case{"balloon race", ActivityType::BalloonRace, balloons, ActivityMgr::ClaimBRReward,
                               ActivityMgr::ResetBalloonRace},
                          Case{"cumulative wins", ActivityType::CumulativeWins, wins, ActivityMgr::ClaimCWReward,
                               ActivityMgr::ResetCumulativeWins}}) {
        for (const bool claimedThere : {false, true}) {
            // A run of its own, from its first round.
            TimeU::Travel(kHour);
            // Empties the notes of paid boxes, so nothing from the previous pass can make this
            // pass's box count as paid.
            PlayerData::SetSettledRuns(SettledRuns{});
            Open(c.type);
            c.reset();
            c.play();
            // Copies, not references: they keep the state from before the claim, with the box
            // still open.
            const ActivityData shared = Events();
            const SettledRuns sharedRuns = PlayerData::GetSettledRuns();
            RewardConfigSet rewards;
            if (claimedThere) ASSERT_GE(c.claim(rewards), 0) << c.race;
            const SettledRuns there = PlayerData::GetSettledRuns();
            // Puts this device back to the state before the claim. What the other device did
            // survives in its notes alone, and coins are measured from after this point.
            Events() = shared;
            PlayerData::SetSettledRuns(sharedRuns);
            // Merges the notes through three functions: read this side's text by key, write this
            // side's, read the other side's. They serve the key of the settled runs and give empty
            // text for other keys, so the test covers these notes and nothing else.
            PlayerData::KeepWhatWasPaidIn(
                [](std::string_view key) {
                    return key == "kSettledRuns" ? Json::Write(PlayerData::GetSettledRuns()) : std::string();
                },
                [](std::string_view key, const std::string& text) {
                    if (key == "kSettledRuns") PlayerData::SetSettledRuns(*Json::Read<SettledRuns>(text));
                },
                [&](std::string_view key) { return key == "kSettledRuns" ? Json::Write(there) : std::string(); });
            const int coins = PlayerData::GoldCoin();
            ASSERT_GE(c.claim(rewards), 0) << c.race;
            // The claim succeeds in both cases and moves the race on; what differs is the pay, 0
            // when the other device's notes hold this box and 100 when they don't.
            EXPECT_EQ(PlayerData::GoldCoin() - coins, claimedThere ? 0 : 100)
                << c.race << ", claimed there " << claimedThere;
            c.play();
            ASSERT_GE(c.claim(rewards), 0) << c.race << ": round 2";
            // Round 2's box pays its 100 either way, so the totals are 0 + 100 and 100 + 100. A
            // note that covered the whole run instead of single boxes would fail here.
            EXPECT_EQ(PlayerData::GoldCoin() - coins, claimedThere ? 100 : 200)
                << c.race << ", claimed there " << claimedThere;
        }
    }
}

// The console's reset starts the run's race again from its first round: its boxes pay again, not taken for the other
// device's.
TEST_F(Races, TheConsolesResetPaysTheBoxesAgain) {
    using Claim = int (*)(RewardConfigSet&);
    using Reset = void (*)();
    for (const auto& [claim, reset] :
         {std::pair<Claim, Reset>{ActivityMgr::ClaimBRReward, ActivityMgr::ResetBalloonRace},
          std::pair<Claim, Reset>{ActivityMgr::ClaimCWReward, ActivityMgr::ResetCumulativeWins}}) {
        // The clock stands still and the event isn't opened again, so both passes fall in the same
        // run. Unless the reset also forgets the paid boxes, the second claim would pay 0.
        for (int time = 0; time < 2; ++time) {
            claim == ActivityMgr::ClaimBRReward ? WinBalloonRace() : WinCumulativeRace();
            const int coins = PlayerData::GoldCoin();
            RewardConfigSet rewards;
            ASSERT_GE(claim(rewards), 0);
            EXPECT_EQ(PlayerData::GoldCoin() - coins, 100) << "claim " << time + 1;
            reset();
        }
    }
}

TEST_F(Races, AWinClaimedAfterTheEndClosesTheEventInsteadOfStartingARound) {
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    AllRobots(Events().BRRobotIds, 999);
    for (int win = 0; win < 3; ++win) ActivityMgr::NotifyBalloonRaceSuccess();
    // One hour past the 72-hour end. With a won box waiting the check leaves the event finished
    // rather than closed; the claim then closes it, and the round stays 1.
    TimeU::Travel(73 * kHour);
    ActivityMgr::CheckBalloonRaceActivity();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::BalloonRace).State, ActivityInfo::kFinished) << "still claimable";
    RewardConfigSet rewards;
    EXPECT_EQ(ActivityMgr::ClaimBRReward(rewards), 1);
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::BalloonRace).State, ActivityInfo::kClosed);
    EXPECT_EQ(Events().BRRound, 1);
}

// A place left unclaimed when the race ended waits on the race's window, which its home button opens; a button that
// the column's cap hides takes no tap, so two days past the end the place is paid as the window pays it, once, and
// the race running now opens.
struct LeftAtTheEnd {
    // One race for the test below: how to play it up to an unclaimed place, the check that settles
    // it, and the coins the place is worth.
    const char* race;
    ActivityType type;
    void (*play)();
    void (*check)();
    int coins;
};

// Makes the fixture's protected helper public, because the functions in the parameter list are
// written outside the class and couldn't call it otherwise.
class RacesLeftAtTheEnd : public Races, public testing::WithParamInterface<LeftAtTheEnd> {
public:
    using Races::AllRobots;
};

TEST_P(RacesLeftAtTheEnd, APlaceLeftUnclaimedIsPaidTwoDaysOnAndTheRunningRaceOpens) {
    const LeftAtTheEnd c = GetParam();
    c.play();
    // The end is noted once and travelled to as a fixed time. Playing may already have used up
    // hours, five for cumulative wins, so a relative jump would land differently for each race.
    const int64_t end = Events().GetActivityInfo(c.type).EndTime;
    TimeU::TravelTo(end + kHour);
    c.check();
    ASSERT_EQ(Events().GetActivityInfo(c.type).State, ActivityInfo::kFinished) << "still claimable";
    const int coins = PlayerData::GoldCoin();
    // An hour past the full two days. This single check both pays the place and opens the event
    // again, which is why the state read next is open and its end, if it has one, lies ahead.
    TimeU::TravelTo(end + 49 * kHour);
    c.check();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + c.coins) << "the place, paid";
    const ActivityInfo info = Events().GetActivityInfo(c.type);
    EXPECT_EQ(info.State, ActivityInfo::kOpen);
    EXPECT_TRUE(info.EndTime <= 0 || info.EndTime > TimeU::Now()) << info.EndTime;
    c.check();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + c.coins) << "once";
}

// The balloon race is won outright for 100 coins, while cumulative wins ends in third place for
// 300, which shows that the place reached is paid and not a fixed one. The functions run inside
// the test, when the fixture has already set up tables and events.
INSTANTIATE_TEST_SUITE_P(Races, RacesLeftAtTheEnd,
                         testing::Values(LeftAtTheEnd{"balloon race", ActivityType::BalloonRace,
                                                      [] {
                                                          ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
                                                          RacesLeftAtTheEnd::AllRobots(Events().BRRobotIds, 999);
                                                          for (int win = 0; win < 3; ++win)
                                                              ActivityMgr::NotifyBalloonRaceSuccess();
                                                      },
                                                      ActivityMgr::CheckBalloonRaceActivity, 100},
                                         LeftAtTheEnd{"cumulative wins", ActivityType::CumulativeWins,
                                                      [] {
                                                          ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
                                                          TimeU::Travel(5 * kHour);
                                                          ActivityMgr::UpdateCumulativeWinsRaceData();
                                                          for (int win = 0; win < 3; ++win)
                                                              ActivityMgr::NotifyCumulativeWinsSuccess();
                                                      },
                                                      ActivityMgr::CheckCumulativeWinsActivity, 300}));

TEST_F(Races, ARaceTheRobotsWonRestartsTheSameRoundWithALowerScore) {
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    // A robot needs 300 s for round 1's three levels, so within the hour one has won and the
    // player, without a win, has lost.
    TimeU::Travel(kHour);
    ActivityMgr::UpdateBalloonRaceRaceData();
    ASSERT_TRUE(ActivityMgr::IsBRRaceFinished());
    EXPECT_TRUE(ActivityMgr::CheckBRRestartRound());
    EXPECT_EQ(Events().BRPerformanceScore, -7) << "the first place's loss; below every tier it draws from the lowest";
    EXPECT_EQ(ActivityMgr::BRStartType, BalloonRaceStartType::RobotsWins);
    EXPECT_EQ(Events().BRRound, 1);
    EXPECT_FALSE(ActivityMgr::IsBalloonRaceRaceInitialized());
    EXPECT_EQ(ActivityMgr::CalcBRRobotId(-7), 101);
    EXPECT_EQ(ActivityMgr::CalcBRRobotId(50), 102) << "a score equal to a tier's uses it";
}

TEST_F(Races, CumulativeWinsLeavesThirdPlaceToThePlayerInTheFirstTwoRounds) {
    ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
    // Five hours would take all four robots to the target of 3. Two are let through and the others
    // are held at 2, so the race stays open until the player's third win fills the last place.
    TimeU::Travel(5 * kHour);
    ActivityMgr::UpdateCumulativeWinsRaceData();
    std::vector<int> robots(Events().CWProgress.begin() + 1, Events().CWProgress.end());
    std::ranges::sort(robots);
    EXPECT_THAT(robots, ElementsAre(2, 2, 3, 3));
    EXPECT_FALSE(ActivityMgr::IsCWRaceFinished());
    for (int win = 0; win < 3; ++win) ActivityMgr::NotifyCumulativeWinsSuccess();
    EXPECT_TRUE(ActivityMgr::IsCWRaceFinished());
    ASSERT_TRUE(ActivityMgr::HasCWReward());
    const int coins = PlayerData::GoldCoin();
    RewardConfigSet rewards;
    EXPECT_EQ(ActivityMgr::ClaimCWReward(rewards), 2) << "third place";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_EQ(ActivityMgr::CWStartType, CumulativeWinsStartType::PlayerWins3);
    EXPECT_EQ(Events().CWRound, 2);
}

TEST_F(Races, CumulativeWinsRoundThreeEndsWithThreeRobotsAndRepeatsItsPlacesCardsOnce) {
    // In round 3 no place is kept free: three robots reach the target of 7 and the race ends
    // without the player.
    Events().CWRound = 3;
    ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
    TimeU::Travel(5 * kHour);
    ActivityMgr::UpdateCumulativeWinsRaceData();
    EXPECT_TRUE(ActivityMgr::IsCWRaceFinished());
    EXPECT_FALSE(ActivityMgr::HasCWReward());
    EXPECT_TRUE(ActivityMgr::CheckCWRestartRound());
    EXPECT_EQ(Events().CWPerformanceScore, 0) << "losing costs no score here";
    EXPECT_EQ(Events().CWRound, 3);

    // Second place twice within one opening: the second time without its card pack; first place still has its own.
    const auto finish = [](int place) {
        // Plays round 3 to the wanted place, counted from 1. The robots stand still, and the seats
        // below that number are set to the target of 7 by hand: place 2 sets seat 1, place 1 sets
        // none.
        ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
        AllRobots(Events().CWRobotIds, 999);
        for (int seat = 1; seat < place; ++seat) Events().CWProgress[size_t(seat)] = 7;
        TimeU::Travel(1000); // the robot got there first
        for (int win = 0; win < 7; ++win) ActivityMgr::NotifyCumulativeWinsSuccess();
    };
    RewardConfigSet rewards;
    // Gives 1 if the place's pack would still be paid and 0 if it is taken out. The set is built
    // anew for each question, as the check removes entries from it; the 1 subtracted is the coins.
    const auto packsOf = [](int place) {
        RewardConfigSet set{{{ItemId::GoldCoin, 100}, {ItemId::Item_CardPack2, 1}}};
        ActivityMgr::CheckCWCardRewardAvailable(set, place);
        return set.Count() - 1;
    };
    EXPECT_EQ(packsOf(2), 1);
    finish(2);
    // The claim counts places from 0, so 1 is second place here, while packsOf takes 2 for the
    // same place.
    EXPECT_EQ(ActivityMgr::ClaimCWReward(rewards), 1);
    EXPECT_EQ(packsOf(2), 0) << "second place's pack is taken for this opening";
    EXPECT_EQ(packsOf(1), 1);
    finish(1);
    EXPECT_EQ(ActivityMgr::ClaimCWReward(rewards), 0);
    EXPECT_EQ(packsOf(1), 0);
    // In rounds 1 and 2 the packs always stay.
    Events().CWRound = 2;
    EXPECT_EQ(packsOf(1), 1);
}

TEST_F(Races, TheWindowsMemoryKeepsTheShownBalloonsAndTheRoundOfTheFirstTips) {
    EXPECT_THAT(ActivityMgr::GetLastShownBRPositions(), ElementsAre(0, 0, 0, 0, 0));
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    AllRobots(Events().BRRobotIds, 999);
    ActivityMgr::NotifyBalloonRaceSuccess();
    EXPECT_THAT(ActivityMgr::GetLastShownBRPositions(), ElementsAre(0, 0, 0, 0, 0));
    // A win alone leaves the remembered positions as they were, so the window can still tell what
    // it showed last from what is true now. This call brings them level.
    ActivityMgr::NotifySyncLastShownBRPosition();
    EXPECT_THAT(ActivityMgr::GetLastShownBRPositions(), ElementsAre(1, 0, 0, 0, 0));
    // Asking also records the answer: the first call in a round says yes, and the next one no.
    EXPECT_TRUE(ActivityMgr::ShouldShowBRFirstEnterTips());
    EXPECT_FALSE(ActivityMgr::ShouldShowBRFirstEnterTips());
}

// Wins made offline leave the robots where they stood: the place paid two days after the end is the one the race's
// window would pay, reckoned once the robots have caught up to the end. Here two robots finished long before the
// player's offline wins, so the player is third.
TEST_F(Races, APlaceLeftUnclaimedIsReckonedWithTheRobotsCaughtUpToTheEnd) {
    ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
    // Robot 101 wins a level each 100 s, so it would have finished at 300 s, long before the
    // player's wins at 3600 s.
    AllRobots(Events().CWRobotIds, 101);
    // While the network counts as unreachable a win doesn't move the robots on. The player
    // therefore stands first for now, though by the clock two robots were earlier.
    Os::Hooks().isReachable = [] { return false; };
    TimeU::Travel(kHour);
    for (int win = 0; win < 3; ++win) ActivityMgr::NotifyCumulativeWinsSuccess();
    ASSERT_EQ(ActivityMgr::GetCWRank(ActivityMgr::GetCWPlayerIndex(), false), 0) << "the robots have not moved";
    // The hook is shared by the whole program, so it is taken out again before the checks that
    // have to let the robots catch up.
    Os::Hooks().isReachable = nullptr;
    const int64_t end = Events().GetActivityInfo(ActivityType::CumulativeWins).EndTime;
    TimeU::TravelTo(end + kHour);
    ActivityMgr::CheckCumulativeWinsActivity();
    ASSERT_EQ(Events().GetActivityInfo(ActivityType::CumulativeWins).State, ActivityInfo::kFinished);
    const int coins = PlayerData::GoldCoin();
    TimeU::TravelTo(end + 49 * kHour);
    // The robots are brought up to the event's end before the place is paid. Two finish at 300 s,
    // ahead of the player, so the pay is 300 for third; paying by the stale ranking would give
    // 100.
    ActivityMgr::CheckCumulativeWinsActivity();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "third place, behind the two robots that finished first";
}

// A race that ended while its event runs (a place won, or the robots ahead) opens by itself at home at every visit
// while it stands ended; its start window comes once a visit.
TEST_F(Races, AnEndedRaceIsDueAtHomeAtEveryLookAndItsStartWindowOnceAVisit) {
    const ActivityPopupKind* dogs = ActivityPopups::Of(ActivityType::CumulativeWins);
    ASSERT_TRUE(dogs && dogs->check);
    const Ref<MainScene> home = Node::Create("MainScene")->AddComponent<MainScene>();
    // Asking isn't free of effect: the first yes for the start window uses it up, so the order and
    // number of these calls matter.
    const auto due = [&] { return dogs->check(*home); };
    ActivityMgr::ShouldCumulativeWinsShowPic = true;
    EXPECT_TRUE(due()) << "the start window";
    EXPECT_FALSE(due()) << "once a visit";
    // Turns the start window off, so the answers below come from the state of the race alone.
    ActivityMgr::ShouldCumulativeWinsShowPic = false;
    ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
    // Two robots finish in this time and the third place is still open, so the race isn't over and
    // nothing is due.
    TimeU::Travel(5 * kHour);
    ActivityMgr::UpdateCumulativeWinsRaceData();
    EXPECT_FALSE(due()) << "a race under way";
    for (int win = 0; win < 3; ++win) ActivityMgr::NotifyCumulativeWinsSuccess();
    ASSERT_TRUE(ActivityMgr::IsCWRaceFinished());
    EXPECT_TRUE(due());
    EXPECT_TRUE(due()) << "a window held back by the queue is still due at its next look";
    // The race still stands ended; just the list of downloaded events is emptied, and that alone
    // is enough to hold the window back.
    GameMgr::HadDownloadedActivityList.clear();
    EXPECT_FALSE(due()) << "without its content";
}
