/*
 * Checks the device tier with its test switches, the choice of resource path by tier, and stored
 * preferences. The tier is the static DeviceU::PerformanceLevel, which PathU reads too, so each
 * path case sets it before asking. PathU and PrefsU both remember a first answer, and the order of
 * calls in the tests is built around that.
 */
#include "game/core/DeviceU.h"

#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"

#include <gtest/gtest.h>

TEST(DeviceU, SwitchesBendTheTierOnlyInDevelopmentBuilds) {
    DeviceU::PerformanceLevel = 3;
    DeviceU::IsTestLow = DeviceU::IsTestSuperLow = true;
    EXPECT_TRUE(DeviceU::IsSuperLowDevice());
    // Now the switches count. IsTestLow wins over IsTestSuperLow when both are on, and IsTestHigh
    // wins over the two of them.
    QVConst::kDebugMode = 0;
    EXPECT_TRUE(DeviceU::IsLowDevice());
    EXPECT_FALSE(DeviceU::IsSuperLowDevice());
    DeviceU::IsTestHigh = true;
    EXPECT_TRUE(DeviceU::IsHighDevice());
}

TEST(PathU, PicksTheVariantOfTheTierAndKeepsIt) {
    const std::string root = "Assets/Res/Prefabs/Element/";
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "Special/Total/SpecialBomb", "Special/Total_high/SpecialBomb"},
        {2, "Barrier/BowTie/BowTie1", "Barrier/BowTie/BowTie1"},
        {3, "Barrier/BowTie/BowTie1", "Barrier/BowTie_superlow/BowTie1"},
        {3, "Special/Total/SpecialBomb", "Special/Total_superlow/SpecialBomb"},
        {3, "Special/Total/SpecialBomb_B", "Special/Total_low/SpecialBomb_B"},
    };
    for (const auto& [level, path, variant] : cases) {
        // Two paths occur under two tiers, so without clearing, the answer kept from the earlier
        // case would come back.
        PathU::ClearCatch();
        DeviceU::PerformanceLevel = level;
        EXPECT_EQ(PathU::GetResPath(root + path), root + variant);
        // Changing the tier afterwards must not change a path already resolved.
        DeviceU::PerformanceLevel = 0;
        EXPECT_EQ(PathU::GetResPath(root + path), root + variant);
    }
}

TEST(PrefsU, AMissingKeyKeepsItsFirstDefaultAndLongsAreText) {
    EXPECT_EQ(PrefsU::GetInt("count", 5), 5);
    // The first read stored its default of 5, so the 7 offered here is ignored until the key is
    // deleted.
    EXPECT_EQ(PrefsU::GetInt("count", 7), 5);
    PrefsU::SetInt("count", 1);
    EXPECT_EQ(PrefsU::GetInt("count", 7), 1);
    PrefsU::DeleteKey("count");
    EXPECT_EQ(PrefsU::GetInt("count", 7), 7);

    PrefsU::SetLong("time", 1'700'000'000'000);
    EXPECT_EQ(PrefsU::GetString("time"), "1700000000000");
    // Text that is no number makes GetLong fall back to the given default.
    PrefsU::SetString("time", "noon");
    EXPECT_EQ(PrefsU::GetLong("time", -1), -1);
}
