// A fixed sample of the campaign, played by the bot to the end: the tutorial boards, the boards laid out for the
// boosters, the levels that introduce an element, and the first peaks. The whole campaign is played by
// `larkbloom-lab play --levels 1-500 --plays 20 --chart ...`, which is too slow for every test run.
#include "game/config/CfgFiles.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardTables.h"
#include "game/config/StoryTables.h"
#include "game/core/PrefsU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/WinRateChart.h"
#include "lab/bot/Bot.h"

#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace campaign {

struct Sample {
    int level;
    bool won; // at the level's own limit, on the first seed; the others need only come to an end
};

// clang-format off
const Sample kSample[] = {
    {1, true}, {2, true}, {3, true},                        // the first swap, a square and five in a line
    {4, true}, {5, true}, {7, true}, {9, true},             // the rocket, the bomb, the plane and the colour ball
    {8, true}, {20, true},                                  // the hammer's and the free swap's boards
    {24, true}, {42, true}, {60, true},                     // chains, penguins and milk crates arrive
    {114, true},                                            // balloon crates, the first large kind after sixty
    {474, false},                                           // the whale tank, whose whale only specials finish
    {501, true},                                            // candy columns, which give a cell back at each hit
    {37, false}, {75, false},                               // the first super hard levels, drawn and composed
};
// clang-format on

class Campaign : public testing::TestWithParam<Sample> {};

TEST_P(Campaign, TheBotPlaysTheLevelToItsEnd) {
    Driver driver;
    LevelPlay::Open(driver, std::to_string(GetParam().level));
    ASSERT_EQ(LevelSceneMgr::levelConfig->levelId, GetParam().level) << "the campaign's own board";
    Bot bot(driver);
    const BotOutcome outcome = bot.Play();
    ASSERT_NE(outcome, BotOutcome::Stuck) << bot.WhyStuck();
    if (GetParam().won) EXPECT_EQ(outcome, BotOutcome::Won);
}

INSTANTIATE_TEST_SUITE_P(, Campaign, testing::ValuesIn(kSample), [](const testing::TestParamInfo<Sample>& sample) {
    return "Level" + std::to_string(sample.param.level);
});

// Each lesson level hints its own special's move to an idle player, after five seconds rather than ten.
struct Lesson {
    int level;
    bool (*isTaught)(const MatchInfo&);
};

const Lesson kLessons[] = {
    {4, [](const MatchInfo& match) { return match.RunLength() == 4; }},
    {5, [](const MatchInfo& match) { return match.matchType == MatchType::Corss; }},
    {7, [](const MatchInfo& match) { return match.matchType == MatchType::Tian; }},
    {9, [](const MatchInfo& match) { return match.RunLength() >= 5; }},
};

class CampaignLesson : public testing::TestWithParam<Lesson> {};

TEST_P(CampaignLesson, AnIdlePlayerIsShownTheMoveOfItsSpecialFirst) {
    Driver driver;
    PrefsU::SetInt("tip_enabled", 1);
    LevelPlay::Open(driver, std::to_string(GetParam().level));
    driver.Wait(6);
    const std::optional<MatchInfo>& hint = BoardLogic::Current()->Hints().suggestedMatch;
    ASSERT_TRUE(hint);
    EXPECT_TRUE(GetParam().isTaught(*hint));
}

INSTANTIATE_TEST_SUITE_P(, CampaignLesson, testing::ValuesIn(kLessons),
                         [](const testing::TestParamInfo<Lesson>& lesson) {
                             return "Level" + std::to_string(lesson.param.level);
                         });

// A new install plays the first room's mini levels in place of the campaign's first levels, so a lesson set on one of
// those levels would never be seen: each special's guide fires on a level that the new player plays, in the order in
// which the specials are taught, and that level's idle hint is the same special's move.
TEST(NewPlayerLessons, EachSpecialIsTaughtOnALevelThatANewPlayerPlays) {
    Driver driver;
    CfgFiles::LoadAll();
    const RescueLevelVo* firstRoom = RescueLevelCFG::getVo(6); // the story of the first launch
    ASSERT_TRUE(firstRoom);
    const int miniLevels = int(std::ranges::count(firstRoom->Levels, '|')) + 1;
    const struct {
        int guide, hint;
    } kSpecials[] = {{1001, 6}, {1002, 7}, {1003, 8}, {1008, 9}}; // rocket, bomb, plane, colour ball
    int previous = miniLevels;
    for (const auto& special : kSpecials) {
        SCOPED_TRACE(special.guide);
        const auto row = std::ranges::find_if(
            GuideCFG::Rows(), [&](const GuideVo& each) { return each.Id == special.guide && each.Step == 1; });
        ASSERT_NE(row, GuideCFG::Rows().end());
        ASSERT_EQ(row->Trigger, 1) << "at one level";
        const int level = std::stoi(row->TriggerValue);
        EXPECT_GT(level, previous) << "after the mini levels and the special before it";
        previous = level;
        const SpecialMatchTipVo* tip = SpecialMatchTipCFG::getVo(level);
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->Target, special.hint);
    }
}

// However far a player climbs, a milestone is never more than a hundred levels ahead, up to the campaign's last level.
TEST(Milestones, OneStandsInEveryHundredLevelsOfTheCampaign) {
    constexpr int kLastLevel = 1200;
    Driver driver;
    CfgFiles::LoadAll();
    for (int from = 1; from <= kLastLevel; from += 100) {
        SCOPED_TRACE(from);
        EXPECT_TRUE(std::ranges::any_of(MilestoneCFG::Rows(), [&](const MilestoneVo& row) {
            return row.Level >= from && row.Level < from + 100 && row.Rewards.find("2_") == 0;
        })) << "a milestone with coins";
    }
}

TEST(WinRateChart, TheBandOfALevelFollowsItsMarkOnceTheFirstThirtyArePast) {
    const struct {
        int level;
        const char* difficulty;
        bool gentle;
        int least, most;
    } cases[] = {
        {1, "Normal", false, 90, 100}, {23, "Hard", false, 90, 100}, {30, "Normal", false, 90, 100},
        {31, "Normal", false, 55, 85}, {32, "Hard", false, 30, 55},  {37, "SuperHard", false, 15, 30},
        {40, "Coin", false, 100, 100}, {6, "Normal", true, 90, 100}, {222, "Normal", true, 80, 90},
        {285, "Coin", true, 100, 100},
    };
    for (const auto& c : cases) {
        const WinRateBand band = TargetBand(c.level, c.difficulty, c.gentle);
        EXPECT_EQ(band.least, c.least) << c.level << " " << c.difficulty;
        EXPECT_EQ(band.most, c.most) << c.level << " " << c.difficulty;
    }
}

// Only a line of the opening comments that begins with the word makes a reunion, which is then held to the gentle band.
TEST(WinRateChart, AReunionSaysSoInTheCommentsThatOpenItsFile) {
    const struct {
        const char* text;
        bool reunion;
    } cases[] = {
        {"# A diamond: two blocks of ice.\n# Composed from the outline diamond.\n# Reunion: cross carpets.\nmoves 16\n",
         true},
        {"  #Reunion\nmoves 16\n", true},
        {"# Reunion.", true},
        {"# A diamond.\nmoves 16\n", false},
        {"# A reunion of crates round a garden.\nmoves 16\n", false},
        {"# Reunions are not this.\nmoves 16\n", false},
        {"# A diamond.\nmoves 16\n# Reunion: a note after the first statement.\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsReunion(c.text), c.reunion) << c.text;
        const WinRateBand band = TargetBand(852, "Normal", IsReunion(c.text));
        EXPECT_EQ(band.least, c.reunion ? 80 : 55) << c.text;
    }
}

TEST(WinRateChart, DrawsABarALevelAndWritesTheNumbersBesideIt) {
    const std::string folder = testing::TempDir() + "/win-rates";
    std::filesystem::create_directories(folder);
    WriteWinRateChart({{"31", "Normal", 24, 20, 20}, {"32", "Hard", 18, 20, 9}, {"33", "SuperHard", 20, 20, 0}},
                      folder + "/chart.png");

    std::ostringstream table;
    table << std::ifstream(folder + "/chart.csv").rdbuf();
    EXPECT_EQ(table.str(), "level,difficulty,moves,plays,wins,win_rate,target_least,target_most\n"
                           "31,Normal,24,20,20,100,55,85\n"
                           "32,Hard,18,20,9,45,30,55\n"
                           "33,SuperHard,20,20,0,0,15,30\n");

    std::ostringstream png;
    png << std::ifstream(folder + "/chart.png", std::ios::binary).rdbuf();
    const Bitmap chart = Bitmap::Decode(png.str());
    // A column of the same width for each level; the colour of each bar's middle, just above the axis, is its mark's.
    std::vector<std::array<uint8_t, 3>> bars;
    const int axis = chart.height - 70 - 2;
    for (int column = 0; column < 3; ++column) {
        const uint8_t* pixel = chart.At(90 + column * 24 + 12, axis);
        bars.push_back({pixel[0], pixel[1], pixel[2]});
    }
    EXPECT_EQ(chart.width, 90 + 3 * 24 + 30);
    EXPECT_NE(bars[0], bars[1]);
    EXPECT_NE(bars[1], bars[2]);
    EXPECT_NE(bars[2], (std::array<uint8_t, 3>{255, 255, 255})) << "a level never won still shows a sliver";
    // The won level's bar reaches the top of the plot, the one at 45% stops half way.
    const auto isBar = [&](int column, int y) { return chart.At(90 + column * 24 + 12, y)[0] == bars[column][0]; };
    EXPECT_TRUE(isBar(0, 40 + 8));
    EXPECT_FALSE(isBar(1, 40 + 400 / 2 - 8));
    EXPECT_TRUE(isBar(1, 40 + 400 - 400 * 45 / 100 + 8));
}

TEST(WinRateChart, PlayingARangeAgainKeepsTheOtherRowsAndDrawsALongCampaignInRows) {
    const std::string folder = testing::TempDir() + "/win-rates-merged";
    std::filesystem::create_directories(folder);
    const std::string chart = folder + "/chart.png";
    WriteWinRateChart({{"31", "Normal", 24, 20, 15}, {"32", "Hard", 18, 20, 9}, {"222", "Normal", 30, 20, 17, true}},
                      chart);
    EXPECT_TRUE(ReadWinRateTable(folder + "/missing.csv").empty());

    const std::vector<LevelWinRate> kept = ReadWinRateTable(WinRateTableOf(chart));
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_FALSE(kept[0].gentle);
    EXPECT_TRUE(kept[2].gentle) << "its band in the table says it is a gentle level";
    WriteWinRateChart(MergeWinRates(kept, {{"450", "SuperHard", 26, 20, 4}, {"32", "Hard", 17, 20, 6}}), chart);

    std::ostringstream table;
    table << std::ifstream(WinRateTableOf(chart)).rdbuf();
    EXPECT_EQ(table.str(), "level,difficulty,moves,plays,wins,win_rate,target_least,target_most\n"
                           "31,Normal,24,20,15,75,55,85\n"
                           "32,Hard,17,20,6,30,30,55\n"
                           "222,Normal,30,20,17,85,80,90\n"
                           "450,SuperHard,26,20,4,20,15,30\n");

    std::ostringstream png;
    png << std::ifstream(chart, std::ios::binary).rdbuf();
    const Bitmap picture = Bitmap::Decode(png.str());
    // Levels 1-200, 201-400 and 401-600 each have a row of narrow bars; 450 stands half way along the third.
    EXPECT_EQ(picture.height, 3 * (40 + 240 + 70));
    EXPECT_EQ(picture.width, 90 + 200 * 8 + 30);
    const uint8_t* superHard = picture.At(90 + 49 * 8 + 4, 3 * (40 + 240 + 70) - 70 - 2);
    EXPECT_EQ((std::array{superHard[0], superHard[1], superHard[2]}), (std::array<uint8_t, 3>{224, 80, 90}));
}

}