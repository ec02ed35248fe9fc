/*
 * Checks how a reward text becomes a set: entries split at |, fields at _, read as item, count,
 * time and weight, then filtered, merged or drawn from. Parsing also depends on the setting and
 * item tables, the simulated clock and the downloaded flag, so the tests fill what they need
 * first. That state is shared, and the test bodies do not put it back.
 */
#include "game/config/RewardConfig.h"

#include "engine/core/Time.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"

#include <gtest/gtest.h>

TEST(RewardConfig, ReadsWhatItCanOfARewardString) {
    ParameterCFG::items["CardPackReplaceRewards"].Value = "2_10|2_20|2_30";
    // An entry with a single field is dropped, while a field that is no number reads as 0, so x_5
    // becomes 0_5. 4294967396 is 2^32 + 100 and would wrap to 100, hence the expected 2_0. For a
    // hidden pack the third field picks from the setting above: 61_1_2 takes its second entry,
    // 2_20.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"2_100|3_5|", "2_100|3_5"},
        {"7|x_5", "0_5"},
        {"1_0_3600|1_5_3600", "1_0_3600|1_5"},
        // Damaged numbers: spaces and a sign are read, one too big for an int is no number and never wraps to a debt
        {" 2 _ +100 |2_4294967396|3_-2|_", "2_100|2_0|3_-2|0_0"},
        // Card packs while the collection is hidden
        {"61_1", "2_100"},
        {"61_1|2_50", "2_50"},
        {"61_1_2|65_1_9|61_1_0", "2_20|2_10"},
    };
    for (const auto& [text, read] : cases) EXPECT_EQ(RewardConfigSet::ParseStr(text).ToStr(), read) << text;
    // A count wins over a time: with count 2 the 1800 is read as 0, the weight 10 stays and the
    // fifth field is ignored.
    EXPECT_EQ(RewardConfig::ParseStr("21_2_1800_10_7"), (RewardConfig{21, 2, 0, 10}));
}

TEST(RewardConfig, AHiddenPackWithoutItsSettingIsLeftOut) {
    ParameterCFG::items["CardPackReplaceRewards"].Value = "";
    EXPECT_EQ(RewardConfigSet::ParseStr("61_1_2|2_50").ToStr(), "2_50");
}

TEST(RewardConfig, AHiddenPackInTheSettingThatReplacesHiddenPacksIsLeftOut) {
    ParameterCFG::items["CardPackReplaceRewards"].Value = "61_1_1|2_20";
    EXPECT_EQ(RewardConfigSet::ParseStr("61_1_2|2_50").ToStr(), "2_20|2_50");
}

TEST(RewardConfig, AnEventBorderIsGivenOnlyInItsSeasonAndOnceDownloaded) {
    ProfileItemsCFG::items["1008"] = {
        .Id = 1008, .Type = 2, .SubType = 2, .SubId = 6, .ValidTime = "2025-01-01,2025-02-01"};
    const auto isKept = [] { return RewardConfigSet::ParseStr("2_5|51_1008").Count() == 2; };
    // Stands the clock exactly on the end date, which still counts as in season, so the shift of 1
    // below is enough to leave it.
    WallClock::Simulate(DateTime(2025, 2, 1).Stamp());
    EXPECT_FALSE(isKept());
    GameMgr::isProfileItemDownloaded = true;
    EXPECT_TRUE(isKept());
    WallClock::Shift(1);
    EXPECT_FALSE(isKept());
}

TEST(RewardConfig, MergingSumsItemsButNotProfileIds) {
    RewardConfigSet set = RewardConfigSet::ParseStr("1_2|2_10|51_3|1_0_3600|2_5|51_3");
    set.MergeDuplicate();
    // Counts and times add up separately, 2 + 0 and 0 + 3600. In 51_3 the 3 is an id, and a sum of
    // 6 would name another item.
    EXPECT_EQ(set.ToStr(), "1_2_3600|2_15|51_3|51_3");
    set.MergeDuplicate(true);
    EXPECT_EQ(set.ToStr(), "1_0_3600|2_15|51_3|51_3|1_2");

    // The plain sum is 4294967294, which a 32-bit int would wrap to -2.
    RewardConfigSet huge = RewardConfigSet::ParseStr("2_2147483647|2_2147483647");
    huge.MergeDuplicate();
    EXPECT_EQ(huge.ToStr(), "2_2147483647") << "a sum of huge counts stays a gain";
}

TEST(RewardConfig, ADrawGivesOneOfTheSetsOwnWeightedEntries) {
    // 11_1 has no fourth field and so no weight, which leaves the second entry as the sole
    // candidate. The result points into the set's own list, so it must not be used after that list
    // changes.
    RewardConfigSet set = RewardConfigSet::ParseStr("11_1|12_1_0_3");
    EXPECT_EQ(set.RandomRewardConfig(), &set.rewardConfigList[1]);
    set.rewardConfigList.pop_back();
    EXPECT_EQ(set.RandomRewardConfig(), nullptr);

    // One item in two amounts, as a remote setting may give it: each amount is a draw of its own.
    set = RewardConfigSet::ParseStr("11_1_0_1|11_2_0_1000000");
    EXPECT_EQ(set.RandomRewardConfig(), &set.rewardConfigList[1]);
}

TEST(RewardConfig, ABorderThatCannotBeCheckedIsLeftOutButTheRestIsRead) {
    GameMgr::isProfileItemDownloaded = true;
    // Apart from the id, 1004 and 1005 differ in SubId alone, so that field decides whether a
    // missing end date matters.
    ProfileItemsCFG::items["1004"] = {.Id = 1004, .Type = 2, .SubType = 2, .SubId = 38, .ValidTime = "2025-01-01"};
    ProfileItemsCFG::items["1005"] = {.Id = 1005, .Type = 2, .SubType = 2, .SubId = 6, .ValidTime = "2025-01-01"};
    ProfileItemsCFG::items["1006"] = {.Id = 1006, .Type = 2, .SubType = 1};
    const std::pair<const char*, const char*> cases[] = {
        {"51_1099|2_5", "2_5"},         // no row
        {"51_1004|2_5", "2_5"},         // a merge event's border without the end of its season
        {"51_1005|2_5", "51_1005|2_5"}, // another event's, which is kept
        {"51_1006|51_3|2_5", "51_1006|51_3|2_5"},
    };
    for (const auto& [text, read] : cases) EXPECT_EQ(RewardConfigSet::ParseStr(text).ToStr(), read) << text;
}
