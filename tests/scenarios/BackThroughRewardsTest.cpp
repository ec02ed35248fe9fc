// Back at every moment of every road that pays a reward and shows it, pressed once or twice: each road is played as
// a player plays it, then again with Back at each moment the first play showed something new at, and every play
// must end on a home screen that takes taps, with no dark left over it and the honest play's save.
#include "engine/core/Strings.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "lab/RewardBacks.h"
#include "lab/teams/TeamWorld.h"

#include <gtest/gtest.h>

using RewardBacks::Play;
using RewardBacks::Road;

namespace {

// Home's first visit opens the events that the day and the level bring, each drawing what it holds from the moment it
// opens (the missions): a road waits for them before it earns, so that every play meets them alike.
void Settle(Driver& driver) { driver.Wait(10); }

// The ladder: a level won since the last look took the player from tier 8 to tier 10, and the rank tab pays the
// tiers passed and opens the rise.
void LadderReach(Driver& driver) {
    TeamWorld::LaunchAt(driver, 60, 0);
    TeamWorld::PutBoards(driver);
    Settle(driver);
    LadderData& ladder = PlayerData::GetLadderData();
    ladder.LadderLastItemCount = 0;
    ladder.LadderTierId = 8;
    ladder.LadderItemCount = 33;
    ladder.LadderLastShowTierId = 8;
    ladder.LadderLastShowItemCount = 33;
    ladder.LadderClaimRewardIdx = 7;
    ladder.SaveData();
    ladder.AddLadderItemCount_Debug(40);
}

void LadderEarn(Driver& driver) { driver.Tap("RankTab"); }

const Road kRoads[] = {
    {"LadderTierRise", "LadderTierUpgradeAlert", LadderReach, LadderEarn},
};

struct Case {
    Road road;
    int presses;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Road& road : kRoads)
        for (const int presses : {1, 2}) cases.push_back({road, presses});
    return cases;
}

class BackThroughRewards : public testing::TestWithParam<Case> {};

TEST_P(BackThroughRewards, LeavesTheHonestSaveAndATappableHome) {
    const Case& c = GetParam();
    const Play first = RewardBacks::PlayApart(c.road, -1, 0);
    ASSERT_TRUE(first.faults.empty()) << "the honest play: " << first.faults.front();
    const int until = RewardBacks::CompareAt(first.frames);
    const Play honest = RewardBacks::PlayApart(c.road, -1, 0, until);
    ASSERT_TRUE(honest.faults.empty()) << "the honest play: " << honest.faults.front();
    ASSERT_TRUE(std::ranges::count(honest.windows, c.road.shows)) << "the honest play never showed " << c.road.shows;
    const std::vector<int> moments = RewardBacks::MomentsOf(honest);
    std::printf("%s: %zu moments over %d frames, windows %s\n", c.road.name, moments.size(), honest.frames,
                Strings::Join(honest.windows, " ").c_str());
    for (const int moment : moments) {
        const Play play = RewardBacks::PlayApart(c.road, moment, c.presses, until);
        for (const std::string& fault : play.faults) ADD_FAILURE() << "Back at frame " << moment << ": " << fault;
        for (const std::string& difference : RewardBacks::SaveDifferences(honest, play))
            ADD_FAILURE() << "Back at frame " << moment << ", saved otherwise (honest / with Back): " << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(, BackThroughRewards, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.road.name) + (info.param.presses == 1 ? "Once" : "Twice");
                         });

// A save is the honest one but for when it was written: a stamp apart by the plays' lengths, or an id each game draws
// anew. Any other number, a count of coins among them, is a difference.
TEST(RewardBackSaves, DifferOnlyWhereWhatWasKeptDiffers) {
    struct Case {
        std::string honest, other;
        bool alike;
    };
    for (const Case& c :
         {Case{R"({"Coins":2400,"At":1804680000000})", R"({"Coins":2400,"At":1804680030000})", true},
          Case{"1804680000", "1804680031", true},
          Case{"4966e26d-1595-474b-b2aa-6b178cacf031", "bfa25264-e8b2-4456-9980-4ceead4bcb3e", true},
          Case{R"({"Coins":2400})", R"({"Coins":3400})", false},
          Case{R"({"At":1804680000000})", R"({"At":1804690000000})", false}, Case{"1_2_3_4_5", "1_2_3_4", false}}) {
        Play honest, other;
        honest.saved["k"] = c.honest;
        other.saved["k"] = c.other;
        EXPECT_EQ(RewardBacks::SaveDifferences(honest, other).empty(), c.alike) << c.honest << " / " << c.other;
    }
}

}
