// A rescue story played to its end on each of the account's two devices apart, from one copy of the save: the player is
// paid its coins once when the two copies meet, and another rescue paid on one of them only stays paid.
#include "engine/core/Json.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/config/LevelTables.h"
#include "game/core/PaidPeriods.h"
#include "game/player/CloudCopies.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rescue/ui/RescueHelpScene.h"

#include <gtest/gtest.h>

namespace {

constexpr char kAccount[] = "Account_1_5";
constexpr int kRescueCoins = 50;

// A fresh save at level 13, whose rescue pays kRescueCoins.
void StartAtLevel13() {
    Prefs::Open(Os::DataFolder());
    Prefs::DeleteAll();
    PlayerServer::Init();
    LevelRewardCFG::items.clear();
    LevelRewardCFG::items["6"] = {.LevelDifficultyType = 6, .BaseCoins = kRescueCoins};
    PlayerData::SetMaxUnlockLevelId(13);
}

ValueMap CopyOfTheSave(const char* stamp) {
    return ValueMap{{"kDataSaveTime", stamp},
                    {"kGoldCoin", PlayerData::GoldCoin()},
                    {"kSettledRuns", Json::Write(PlayerData::GetSettledRuns())}};
}

}

TEST(RescueStoryCopies, ARescuePaidOnBothDevicesApartIsPaidOnceWhenTheirCopiesMeet) {
    StartAtLevel13();
    PlayerData::SetSettledRuns(SettledRuns{});
    const int coins = PlayerData::GoldCoin();
    CloudCopies::NoteMet(kAccount, CopyOfTheSave("100"));

    EXPECT_EQ(RescueHelpScene::PayTheRescue(1), kRescueCoins);
    EXPECT_EQ(PlayerData::LastRescueLevelId(), 13);
    const ValueMap kept = CopyOfTheSave("200");

    // The other device, from the same copy, plays the same rescue, then a later one.
    PlayerData::SetGoldCoin(coins);
    PlayerData::SetSettledRuns(SettledRuns{});
    RescueHelpScene::PayTheRescue(1);
    PlayerData::SetMaxUnlockLevelId(27);
    RescueHelpScene::PayTheRescue(2);
    const ValueMap other = CopyOfTheSave("300");

    const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
    ASSERT_TRUE(changed.contains("kGoldCoin"));
    EXPECT_EQ(changed.at("kGoldCoin").AsInteger(), coins + 2 * kRescueCoins)
        << "the first rescue once, the second once";
    PlayerData::SetGoldCoin(coins);
}

// The rescue the other device paid comes with its copy's notes: played here after, it pays nothing more; the rescue of
// another level pays as ever.
TEST(RescueStoryCopies, ARescueTheOtherDevicePaidIsPlayedHereForNothing) {
    StartAtLevel13();
    SettledRuns theirs;
    theirs.NotePaid(RescueHelpScene::kPaymentsKind, 1, "2_50", 13);
    PlayerData::SetSettledRuns(theirs);
    const int coins = PlayerData::GoldCoin();
    EXPECT_EQ(RescueHelpScene::PayTheRescue(1), 0);
    EXPECT_EQ(PlayerData::LastRescueLevelId(), 13) << "played, and not offered again";
    PlayerData::SetMaxUnlockLevelId(27);
    EXPECT_EQ(RescueHelpScene::PayTheRescue(2), kRescueCoins);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kRescueCoins);
}
