// The digging event's saved record: its JSON shape, the pass claims and counts, and the period reset.
#include "game/events/merge/Merge5Data.h"
#include "engine/core/Json.h"
#include "game/config/MergeTables.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

class Merge5Record : public testing::Test {
protected:
    Merge5Record() {
        PlayerServer::Init();
        Merge5PassCFG::items.clear();
        // Levels 1 to 4 need the main chain at 2, 4, 6 and 8.
        for (int level = 1; level <= 4; ++level)
            Merge5PassCFG::items[std::to_string(level)] = {
                .Level = level, .NeedItemLevel = level * 2, .FreeRewardCount = level, .PaidRewardCount = 10 * level};
        PlayerData::SetMerge5Data(Merge5Data());
    }
    ~Merge5Record() override { Merge5PassCFG::items.clear(); }
    Merge5Data& Dig() { return PlayerData::GetMerge5Data(); }
};

}

TEST_F(Merge5Record, ANewRecordWritesNeverSetStringsAsNullAndAResetAsEmpty) {
    const std::string fresh = Json::Write(Merge5Data());
    EXPECT_TRUE(fresh.starts_with(R"({"Merge5ShowLevel":1,"Merge5SaveID":null,"Merge5RepositoryID":null,)"
                                  R"("Merge5ItemNum":0,"Merge5ShowScore":null,)"))
        << fresh;
    EXPECT_NE(fresh.find(R"("Merge5Handbook":null)"), std::string::npos);
    EXPECT_NE(fresh.find(R"("Vertical5EndlessGiftStep":1)"), std::string::npos);

    Merge5Data opened;
    opened.ResetPeriod(5);
    const std::string text = Json::Write(opened);
    EXPECT_NE(text.find(R"("Merge5SaveID":"","Merge5RepositoryID":"","Merge5ItemNum":5,"Merge5ShowScore":"")"),
              std::string::npos);
    // Both read back as they were written.
    EXPECT_FALSE(Json::Read<Merge5Data>(fresh)->Merge5ShowScore.has_value());
    EXPECT_EQ(Json::Read<Merge5Data>(text)->Merge5ShowScore, std::string());
}

TEST_F(Merge5Record, APeriodResetForfeitsAnUnusedFreeAutomaticMergeAndKeepsTheGiftChains) {
    Merge5Data& dig = Dig();
    dig.IsAutoMergeBtnUnlocked = true;
    dig.IsAutoMergeActivated = true;
    dig.Merge5EndlessGiftCount = 3;
    dig.Vertical5EndlessGiftStep = 4;
    dig.Merge5Depth = 12;
    dig.Merge5ShowLevel = 9;
    dig.ResetPeriod(0);
    EXPECT_TRUE(dig.IsAutoMergeFreeConsumed);
    EXPECT_FALSE(dig.IsAutoMergeBtnUnlocked);
    EXPECT_FALSE(dig.IsAutoMergeActivated);
    EXPECT_EQ(dig.Merge5EndlessGiftCount, 3);
    EXPECT_EQ(dig.Vertical5EndlessGiftStep, 4);
    EXPECT_EQ(dig.Merge5Depth, 0);
    EXPECT_EQ(dig.Merge5ShowLevel, 1);
    EXPECT_EQ(dig.Merge5ItemNum, 0);
}

TEST_F(Merge5Record, APassLevelPaysItsShovelsOnceAndOnlyWhenComplete) {
    Merge5Data& dig = Dig();
    dig.Merge5ShowLevel = 4;
    dig.Merge5ItemNum = 1;
    dig.ClaimPassReward(3, true); // needs 6
    dig.ClaimPassReward(9, true); // no row
    EXPECT_EQ(dig.Merge5ItemNum, 1);
    EXPECT_EQ(dig.FreePassRewardClaimFlag, 0);

    dig.ClaimPassReward(2, true);
    dig.ClaimPassReward(2, true);
    dig.ClaimPassReward(2, false); // the paid track is a claim of its own
    EXPECT_EQ(dig.Merge5ItemNum, 1 + 2 + 20);
    EXPECT_TRUE(dig.IsClaimPassReward(2, true));
    EXPECT_TRUE(dig.IsClaimPassReward(2, false));
    // Saved with the claim.
    EXPECT_EQ(Json::Read<Merge5Data>(Json::Write(PlayerData::GetMerge5Data()))->FreePassRewardClaimFlag, 1 << 2);
}

TEST_F(Merge5Record, UnclaimedSlotsStopAtTheFirstIncompleteLevelWhileShovelsCountEveryLevel) {
    Merge5Data& dig = Dig();
    dig.Merge5ShowLevel = 4; // levels 1 and 2 complete
    dig.FreePassRewardClaimFlag = 1 << 1;
    dig.PaidPassRewardClaimFlag = 1 << 2; // paid bits count for nothing while the pass is not bought
    EXPECT_EQ(dig.GetUnclaimedPassRewardSlotCount(), 1);
    EXPECT_EQ(dig.GetUnclaimedPassRewardItemNum(), 2);
    dig.IsUnlockPass = true;
    EXPECT_EQ(dig.GetUnclaimedPassRewardSlotCount(), 2);
    EXPECT_EQ(dig.GetUnclaimedPassRewardItemNum(), 2 + 10);

    // A level whose row is missing ends the slots, but not the shovels of the levels after it.
    Merge5PassCFG::items.erase("2");
    dig.Merge5ShowLevel = 8;
    EXPECT_EQ(dig.GetUnclaimedPassRewardSlotCount(), 1);
    EXPECT_EQ(dig.GetUnclaimedPassRewardItemNum(), 10 + 3 + 30); // levels 1 to 3: as many as there are rows
}
