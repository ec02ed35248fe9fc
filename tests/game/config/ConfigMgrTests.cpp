#include "game/config/ConfigMgr.h"

#include "engine/core/Frame.h"
#include "game/config/CfgFiles.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<LevelConfig> AwaitLevel(int levelId, bool forceReload = false, int frames = 10) {
    const auto answer = std::make_shared<std::optional<std::shared_ptr<LevelConfig>>>();
    ConfigMgr::Instance()->GetLevelConfig(
        levelId, {answer, [answer](std::shared_ptr<LevelConfig> level) { *answer = level; }}, forceReload);
    for (int frame = 0; !*answer && frame < frames; ++frame) Frame::Step();
    return answer->value();
}

// Throws unless the cache answers inside the call.
std::shared_ptr<LevelConfig> CachedLevel(int levelId) { return AwaitLevel(levelId, false, 0); }

}

TEST(ConfigMgr, ALevelIsLoadedOnceUnlessForced) {
    CfgFiles::LoadAll();
    const std::shared_ptr<LevelConfig> first = AwaitLevel(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(AwaitLevel(1), first);
    EXPECT_NE(AwaitLevel(1, true), first);
    EXPECT_FALSE(AwaitLevel(90'000));
}

TEST(ConfigMgr, ATestGroupPlaysItsVariantOrElseTheMainLevel) {
    CfgFiles::LoadAll();
    const std::shared_ptr<LevelConfig> edited = AwaitLevel(1);
    const int packedSteps = std::exchange(edited->stepLimit, 77);
    FileU::SaveBytes_To_File(edited->SaveToBytes(), "Configs/Level_C/1");
    FileU::SaveBytes_To_File(std::vector<uint8_t>{1, 2, 3}, "Configs/Level_B/1");

    // Switching the override on also drops the edited level from the cache.
    QVConst::kDebugMode = 0;
    DebugSetting::SetDebugFunc(true);
    PlayerData::SetAbTestJoin(-1);
    PlayerData::SetAbTestState(static_cast<int>(ABTestGroup::Test_ElementB));
    EXPECT_EQ(AwaitLevel(1)->stepLimit, packedSteps);
    ASSERT_TRUE(CachedLevel(1)) << "read again from the folder that held it";
    EXPECT_EQ(CachedLevel(1)->stepLimit, packedSteps);
    PlayerData::SetAbTestState(static_cast<int>(ABTestGroup::Test_ElementC));
    EXPECT_EQ(AwaitLevel(1, true)->stepLimit, 77);
    EXPECT_EQ(CachedLevel(1)->stepLimit, 77);
}

TEST(ConfigMgr, ALevelLetGoIsForgottenAndReadAgainAtOnce) {
    CfgFiles::LoadAll();
    ConfigMgr::Instance()->Init();
    constexpr int kFirst = 2, kLevels = 40;
    std::vector<std::vector<uint8_t>> written;
    std::weak_ptr<LevelConfig> made;
    for (int levelId = kFirst; levelId < kFirst + kLevels; ++levelId) {
        const std::shared_ptr<LevelConfig> level = AwaitLevel(levelId, true);
        ASSERT_TRUE(level) << levelId;
        written.push_back(level->SaveToBytes());
        made = level;
    }
    // None of them stays once it is let go, and what is known of each takes a few bytes: a game plays thousands.
    EXPECT_TRUE(made.expired());
    AwaitLevel(kFirst + kLevels);
    EXPECT_LE(ConfigMgr::Instance()->LevelCacheBytes(), 16 * (kLevels + 1));

    // Asked for again, each is read again from its file inside the call, the same level as before, and the board in
    // play keeps its size.
    ElementU::SetMapSize(3, 4);
    for (int levelId = kFirst; levelId < kFirst + kLevels; ++levelId) {
        const std::shared_ptr<LevelConfig> again = CachedLevel(levelId);
        ASSERT_TRUE(again) << levelId;
        EXPECT_EQ(again->SaveToBytes(), written[levelId - kFirst]) << levelId;
        // While it is held, it is the one handed out.
        EXPECT_EQ(CachedLevel(levelId), again);
    }
    EXPECT_EQ(ElementU::MapRow, 3);
    EXPECT_EQ(ElementU::MapCol, 4);
}
