#include "game/config/ConfigMgr.h"

#include "engine/core/Frame.h"
#include "game/config/CfgFiles.h"
#include "game/core/QVConst.h"
#include "game/launch/GameMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<LevelConfig> AwaitLevel(int levelId, bool forceReload = false) {
    const auto answer = std::make_shared<std::optional<std::shared_ptr<LevelConfig>>>();
    ConfigMgr::Instance()->GetLevelConfig(
        levelId, {answer, [answer](std::shared_ptr<LevelConfig> level) { *answer = level; }}, forceReload);
    for (int frame = 0; !*answer && frame < 10; ++frame) Frame::Step();
    return answer->value();
}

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
    PlayerData::SetAbTestState(static_cast<int>(ABTestGroup::Test_ElementC));
    EXPECT_EQ(AwaitLevel(1, true)->stepLimit, 77);
}
