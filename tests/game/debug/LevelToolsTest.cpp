// The developers' level tools: the converter's round trip, and the automatic player's choice of levels.
#include "lab/Driver.h"
#include "lab/LevelPlay.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/debug/AutoGameTest.h"
#include "game/debug/LevelConfigJsonToBytes.h"
#include "game/level/data/LevelConfig.h"
#include "game/resources/FileU.h"
#include "game/resources/LevelConfigPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Makes the converter's input from the game's own packed level: decoded, saved again as JSON and
// written under Configs/Level. The bytes are dereferenced unchecked, so the level must exist in
// the pack.
void WriteGameLevelAsJson(int level) {
    const FileBytes bytes = LevelConfigPack::LoadNow("Level", level);
    FileU::SaveJson_To_File(LevelConfig::LoadLevelConfig(*bytes, level)->SaveLevelConfig(),
                            "Configs/Level/" + std::to_string(level));
}

// A JSON file that holds no level was once encoded all the same, and a read-back that gave none was waited for
// without end: both are logged now, and the run goes on with the next level.
TEST(LevelConverter, TheRoundTripComparesEachLevelAndGoesOnPastOneThatGivesNone) {
    Driver driver;
    driver.OpenStage();
    WriteGameLevelAsJson(1);
    // An array parses as JSON but holds no level. Level 4 gets no file at all, so the run meets
    // both kinds of missing level.
    Files::Write(LevelConfigJsonToBytes::JsonPath(2), "[]");
    WriteGameLevelAsJson(3);
    std::string logged;
    const Log::Listener listener([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    // The routine fills this through a pointer while the driver steps, so it has to outlive the
    // wait below.
    std::vector<LevelConfigJsonToBytes::RoundTrip> results;
    const Ref<LevelConfigJsonToBytes> converter = Node::Create("Converter")->AddComponent<LevelConfigJsonToBytes>();
    converter->StartRoutine(LevelConfigJsonToBytes::StartChangeJsonToBytesTest(1, 4, 0, &results));
    driver.Wait(1);
    // Three results for four levels: level 4 is only logged, while level 2 has an entry with
    // `converted` false. The check is an ASSERT because the lines below index the list.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].same) << results[0].difference;
    EXPECT_FALSE(results[1].converted);
    EXPECT_FALSE(Files::Exists(LevelConfigJsonToBytes::BytesPath(2))) << "nothing is written for no level";
    EXPECT_TRUE(results[2].same);
    EXPECT_THAT(logged, testing::HasSubstr("Json == unll"));
    EXPECT_THAT(logged, testing::HasSubstr("关卡配置不存在：4"));
    EXPECT_THAT(logged, testing::HasSubstr("finish..."));
}

TEST(AutomaticPlayer, AListIsSortedAndAMalformedOneChangesNothing) {
    EXPECT_EQ(AutoGameTest::ParseLevelList("7, 3,5"), (std::vector<int>{3, 5, 7}));
    // One bad item refuses the whole list, and an empty text gives nullopt too, not an empty list.
    EXPECT_EQ(AutoGameTest::ParseLevelList("3,x"), std::nullopt);
    EXPECT_EQ(AutoGameTest::ParseLevelList(""), std::nullopt);
}

TEST(AutomaticPlayer, TheNextLevelFollowsTheMode) {
    Driver driver;
    driver.OpenStage();
    const Ref<AutoGameTest> player = AutoGameTest::Instance();
    EXPECT_EQ(player->NextLevelId(9), 10);
    player->SetTestMode(AutoGameTest::TestMode::ListLevel);
    player->SetListLevel({3, 5, 7});
    EXPECT_EQ(player->NextLevelId(3), 5);
    EXPECT_EQ(player->NextLevelId(7), 8) << "past the list, the next id";
    player->SetTestMode(AutoGameTest::TestMode::NewElement);
    // With no later level to offer, this mode answers with the largest int, where the list mode
    // goes on to the next id.
    EXPECT_EQ(player->NextLevelId(1'000'000), std::numeric_limits<int>::max()) << "which ends the run";
    // The player is a single shared instance, so its mode and list would otherwise last beyond
    // this test.
    AutoGameTest::Dispose();
    EXPECT_FALSE(AutoGameTest::IsInstanced());
}

// Three levels at speed 5: each is won, once, and the run ends.
TEST(AutomaticPlayer, PlaysARangeOfLevelsAndEnds) {
    Driver driver;
    driver.LaunchToHome(1);
    const Ref<AutoGameTest> player = AutoGameTest::Instance();
    player->ConfigureRange(AutoGameTest::TestMode::MinMaxAllLevel, 1, 3, 1, true, 0.1f, 0.5f, 5);
    player->moveCap = 300;
    std::vector<int> won;
    // Set before the level is entered, so that no end is missed. Only wins are noted: a level won
    // twice would appear twice, and one never won would be absent.
    player->onPlayEnded = [&](const AutoGameTest::PlayEnd& end) {
        if (end.won) won.push_back(end.level);
    };
    // The test enters the first level only; levels 2 and 3 have to be reached by the player
    // itself.
    LevelPlay::Enter(driver, 1);
    driver.WaitUntil("the last level", [&] { return player->Finished(); }, 1800);
    EXPECT_EQ(won, (std::vector<int>{1, 2, 3}));
}

}
