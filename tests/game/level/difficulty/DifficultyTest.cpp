/*
 * Drives the dynamic difficulty and ability score code against a small board and hand-set tables.
 * Start parses the board text, publishes its config through LevelSceneMgr and writes the rows and
 * parameters that the managers read, so it runs before they are used. The tests then feed in
 * losses, wins, item uses or launches and read the outcome from PlayerData, the board or the
 * colour weights. Much of this state is static and outlasts a step, so a test that plays several
 * scenarios resets or restores it by hand. The launch tests move WallClock instead of waiting.
 */
#include "../board/BareLevel.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/LoadedLaunches.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/DatePassLvData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

#include <gtest/gtest.h>

namespace {

using namespace DynamicDifficultyMgr;

class Difficulty : public testing::Test {
protected:
    static constexpr int kLevel = 251;

    void Start(const std::string& board = " r g b\n") {
        level = BareLevel::Start("moves 20\ngoal r 5\nboard\n" + board);
        level->isMapReady = level->isMapPosReady = true;
        LevelSceneMgr::levelConfig = level->levelConfig;
        PlayerData::SetMaxUnlockLevelId(kLevel);
        PlayerData::SetMaxUnlockLevelPlayCount(1);
        // The key is kLevel written as text, so the two change together.
        DifficultyWeightCFG::items["251"] = {.Ne = 3, .P1e = 50, .P2e = 100, .opene = 1};
        Set("DifficultyWeightA", "2|1|1|0");
    }

    static void Set(const char* setting, const char* value) { ParameterCFG::items[setting].Value = value; }
    // The 20 repeats the moves in Start's level text: 5 moves left is stored as 15 used.
    static void SetMovesLeft(int moves) { LevelSceneMgr::usedStep = 20 - moves; }

    // Entering works the weights out and UseDynamicDifficulty1WeightDic hands them over, so the
    // result belongs to this entry alone. An empty result means no help. They are sorted because
    // the tests check the weights and not which colour got which.
    static std::vector<int> WeightsOnEntering() {
        EventParams params;
        EnterLevel(kLevel, params);
        std::vector<int> weights = UseDynamicDifficulty1WeightDic().Values();
        std::ranges::sort(weights);
        return weights;
    }

    Ref<BareLevel> level;
};

}

TEST_F(Difficulty, CloseLossesMakeColoursRarerAndAWinUsesTheHelpUp) {
    Start();
    // A loss with 6 moves left does not count as close, one with 5 does. Three losses therefore
    // give only two counted ones at the first check, which is too few for help.
    SetMovesLeft(6);
    LevelFail(kLevel);
    SetMovesLeft(5);
    for (int i = 0; i < 2; ++i) LevelFail(kLevel);
    EXPECT_TRUE(WeightsOnEntering().empty());
    LevelFail(kLevel);
    // Two colours become rarer and three commoner while the sum holds: 2 * 70 + 3 * 120 = 500
    // here, and 2 * 40 + 3 * 140 = 500 after two more losses.
    EXPECT_EQ(WeightsOnEntering(), (std::vector{70, 70, 120, 120, 120}));
    for (int i = 0; i < 2; ++i) LevelFail(kLevel);
    EXPECT_EQ(WeightsOnEntering(), (std::vector{40, 40, 140, 140, 140}));
    EXPECT_TRUE(UseDynamicDifficulty1WeightDic().empty()) << "they serve once";
    LevelPass(kLevel);
    // The win leaves a score of 50 standing, while the count of close losses starts again from 0.
    EXPECT_EQ(PlayerData::LvPassScore(), 50);
    EXPECT_EQ(PlayerData::LvPassValidFailTimes(), 0);
}

TEST_F(Difficulty, HelpIsOffForPayersOwnColoursBadTablesAndByRemoteSwitch) {
    Start();
    // Set directly, so that help is on without playing any losses and the checks below have
    // something to switch off.
    PlayerData::SetLvPassScore(100);
    // Swaps a value in, enters the level, puts the old value back and enters again. Asking for
    // weights on the second entry proves that the swapped value alone turned help off, and that
    // the next check starts from a working state.
    const auto isOffWith = [](auto& setting, auto value) {
        const auto before = std::exchange(setting, value);
        const bool isOff = WeightsOnEntering().empty();
        setting = before;
        return isOff && !WeightsOnEntering().empty();
    };
    auto& purchases = PlayerData::GetIapData().iapRecordDic;
    // This purchase leaves help on, or the restored entry would fail the check; the same record
    // under another product name turns it off.
    purchases["No_Ads"] = {"No_Ads", 1};
    EXPECT_TRUE(isOffWith(purchases["No_Ads"].productName, "Coins"));
    EXPECT_TRUE(isOffWith(level->levelConfig->colorWeightDic[1], 30));
    EXPECT_TRUE(isOffWith(DifficultyWeightCFG::at(kLevel).P2e, 0));
    EXPECT_TRUE(isOffWith(ParameterCFG::at("DifficultyWeightA").Value, "2|x"));
    EXPECT_TRUE(isOffWith(GameMgr::IsRescueLevel, true));
    DebugRemoteDynamicDifficulty1Open(true, false);
    EXPECT_TRUE(WeightsOnEntering().empty());
}

TEST_F(Difficulty, AWinningRunRaisesTheChanceAndHelpLowersIt) {
    Start();
    Set("DifficultyUpProbability", "35|25");
    Set("DifficultyUpMax", "40");
    Set("DifficultyUpNumber", "4");
    AbilityScoreMgr::SetAbiityLevel_Debug(AbilityLevel::A);
    for (int i = 0; i < 19; ++i) LevelPass(kLevel);
    EXPECT_FALSE(IsDynamicDifficulty2Open());
    // The twentieth win in a row starts at 35, the first number of DifficultyUpProbability. The
    // next adds DifficultyUpNumber for 39, and the one after would reach 43 but stops at
    // DifficultyUpMax, 40.
    for (const int chance : {35, 39, 40}) {
        LevelPass(kLevel);
        EXPECT_EQ(PlayerData::AbilityPercent(), chance);
    }
    EXPECT_TRUE(IsDynamicDifficulty2Open());
    UseInGameItem(ItemId::Item_Row);
    EXPECT_EQ(PlayerData::AbilityPercent(), 30);
    // The two start items together take the chance from 30 to 20 on entering.
    LevelSceneMgr::costGameStartItemIds = {21};
    LevelSceneMgr::gameStartAdsItemId = 22;
    WeightsOnEntering();
    EXPECT_EQ(PlayerData::AbilityPercent(), 20);
    EXPECT_FALSE(IsOnDynamicDifficulty2);

    // A win with coinAddStepCount above zero ends the run instead of lengthening it.
    LevelSceneMgr::coinAddStepCount = 2;
    LevelPass(kLevel);
    EXPECT_EQ(std::tuple(PlayerData::AbilityWinCount(), PlayerData::AbilityUsing(), PlayerData::AbilityPercent()),
              std::tuple(0, false, 0));
}

TEST_F(Difficulty, TheColoursThatWouldMatchOnLandingAreWithheld) {
    constexpr int kRed = 1, kBlue = 3;
    // The piece lands in column 2, on the lowest o. Red lies twice below it on the first board and
    // once on either side on the second; on the third, pairs of red and blue flank it. On the
    // fourth, blue beside it and diagonally below is enough. On the last, reds touch it only at
    // the corners, which is not.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {" o o o o o\n o o o o o\n o o r o o\n o o r o o\n", {kRed}},
        {" o o o o o\n o r o r o\n o o g o o\n", {kRed}},
        {" o o o o o\n r r o b b\n o o g o o\n", {kRed, kBlue}},
        {" o o o o o\n o g o b o\n o r y b o\n", {kBlue}},
        {" o r o r o\n o g o b o\n o r y r o\n", {}},
    };
    for (const auto& [board, expected] : cases) {
        Start(board);
        std::vector<int> withheld;
        GetGameEndIgnoreElement(2, withheld);
        EXPECT_EQ(withheld, expected) << board;
        // The next pass calls Start again within the same test, so this board's grid and nodes are
        // taken down first.
        MapGridU::Dispose();
        for (const Ref<Node>& node : {TilePool::Instance()->node, FxPool::Instance()->node, level->node})
            DestroyNow(node);
    }
}

TEST_F(Difficulty, APlayerFarBehindInTheLastMovesGetsTheCommonestColour) {
    Start(" g b r b r\n");
    Set("DifficultyPositiveA", "0.3");
    Set("DifficultyPositiveB", "0.1");
    for (const char* row : {"Jewel_Red", "Jewel_Green", "Jewel_Blue"}) ElementCFG::at(row).DifficultyScore = 200;
    level->Board().baseColorWeightsDynamicDic = {{1, 1}, {2, 1}, {3, 1}};
    WeightsOnEntering();
    // Five tiles at 200 each, recorded on entering the level.
    EXPECT_EQ(PlayerData::StartMapScore(), 1000);

    // All of the 1000 is still on the board, a share of 1.0 that would beat 0.3 + 6 / 20, so it is
    // the sixth remaining move that keeps help shut.
    EXPECT_FALSE(IsOpen_DynamicDifficulty3(6));
    PlayerData::SetStartMapScore(1900); // 0.526 is left, against 0.3 + 5 / 20
    EXPECT_FALSE(IsOpen_DynamicDifficulty3(5));
    PlayerData::SetMaxUnlockLevelPlayCount(3);
    SetMovesLeft(5);
    RefreshAfterStepChangeStatus();
    // Red and blue both lie twice and green once; of the two, blue is chosen.
    EXPECT_EQ(level->Board().doubleWeightColorFlex, int(FlexElementType::Jewel_Blue));
    EXPECT_EQ(level->Board().doubleWeightMulti, 3);
    // With a start score of 0 there is no share to work out, and the answer has to be no.
    PlayerData::SetStartMapScore(0);
    EXPECT_FALSE(IsOpen_DynamicDifficulty3(5));
}

TEST_F(Difficulty, AHundredthLevelClosesTheBlockAndGradesThePlayer) {
    Start();
    PlayerLevelContralCFG::at(0) = {0, 5000, 3000, 2000, 1000, 1};
    PlayerData::SetMaxUnlockLevelPlayCount(4);
    PlayerData::SetCurrentLv100Score(4910);
    PlayerData::GetIapData().totalPurchaseAmount = 5;
    LevelSceneMgr::usingGameStartItemIds = {21, 22};
    SetMovesLeft(10);
    AbilityScoreMgr::EnterLv(100);
    AbilityScoreMgr::UseInLevelItem();
    EventParams params;
    AbilityScoreMgr::LevelPass(100, params);
    EXPECT_EQ(params["K5"], "90");
    // The total of 3300 lies between the row's 3000 and 5000, which grades as B below. Closing the
    // block also empties the running score.
    EXPECT_EQ(PlayerData::RecordTotalAbilityScore(), 3000 + 100 + 200);
    EXPECT_EQ(PlayerData::CurrentLv100Score(), 0);
    EXPECT_EQ(AbilityScoreMgr::GetAbiityLevel(), AbilityLevel::B);
    EXPECT_EQ(AbilityScoreMgr::GetAbiityLevelStr(0), "E");
}

TEST_F(Difficulty, TenLaunchDaysAreKeptAndALongAbsenceEarnsHelp) {
    Start();
    WallClock::Simulate(1'800'000'000'000);
    const auto launchAfter = [](int days) {
        WallClock::Shift(days * TimeU::kMsPerDay);
        AbilityScoreMgr::Launch();
    };
    for (int day = 0; day < 12; ++day) launchAfter(1);
    launchAfter(0);
    EXPECT_EQ(PlayerData::GetRecord10DateLaunchData().size(), 10u);
    EXPECT_EQ(AbilityScoreMgr::GetActivityScore(), 500);
    // Fourteen days away are not yet an absence, fifteen are. Each gap counts from the launch
    // before it.
    launchAfter(14);
    EXPECT_FALSE(GameMgr::isReturnPlayer);
    launchAfter(15);
    EXPECT_EQ(PlayerData::ReturnLv(), kLevel);
    EXPECT_EQ(PlayerData::LvPassScore(), ParameterCFG::Int("DifficultyWeightReturnP1"));
}

// A clock at 1970 for one launch between two of one day: no absence, no help for a returning player, and the day's
// record with its levels stands as the honest day's does. A launch back from a clock years ahead is no absence either,
// nor is the true day after a launch whose clock was set back weeks.
TEST_F(Difficulty, AClockTurnedForOneLaunchMakesNoReturningPlayer) {
    constexpr int64_t kToday = 1'800'000'000'000;
    Start();
    const auto launchAt = [](int64_t now) {
        WallClock::Simulate(now);
        AbilityScoreMgr::Launch();
    };
    // One test plays three stories, so what the launches read or leave behind is reset by hand.
    const auto fresh = [] {
        GameMgr::isReturnPlayer = false;
        PlayerData::SetReturnLv(0);
        PlayerData::SetLvPassScore(0);
        PlayerData::GetRecord10DateLaunchData().clear();
        PlayerData::SetFirstLoginTime(kToday - 30 * TimeU::kMsPerDay);
    };
    fresh();
    PlayerData::SetTodayLvPassData({kToday, 2});
    launchAt(TimeU::kMsPerHour);
    // kToday is 08:00 UTC, so an hour later is the same day and its record keeps its date and its
    // 2 levels.
    launchAt(kToday + TimeU::kMsPerHour);
    EXPECT_FALSE(GameMgr::isReturnPlayer);
    EXPECT_EQ(PlayerData::LvPassScore(), 0);
    EXPECT_EQ(PlayerData::GetTodayLvPassData().Date, kToday);
    EXPECT_EQ(PlayerData::GetTodayLvPassData().lvCount, 2);
    EXPECT_TRUE(PlayerData::GetRecord10DateLaunchData().empty());

    fresh();
    PlayerData::SetTodayLvPassData({kToday + 8 * 365 * TimeU::kMsPerDay, 0});
    launchAt(kToday + TimeU::kMsPerHour);
    EXPECT_FALSE(GameMgr::isReturnPlayer);
    EXPECT_EQ(PlayerData::ReturnLv(), 0);
    EXPECT_EQ(PlayerData::GetTodayLvPassData().Date, kToday + TimeU::kMsPerHour) << "the day is the clock's again";

    // Three weeks back, after two true launches: the loading takes it for a clock set back, and the true day after it
    // is no absence; the true days' records with their levels go on among the days.
    fresh();
    const LoadedLaunches::LoadedSave loaded;
    PlayerData::GetOpeningsKept() = {};
    PlayerData::SetTodayLvPassData({kToday - TimeU::kMsPerDay, 1});
    const auto loadedLaunchAt = [](int64_t now) { LoadedLaunches::LaunchAt(now, &AbilityScoreMgr::Launch); };
    loadedLaunchAt(kToday - TimeU::kMsPerDay + TimeU::kMsPerHour);
    loadedLaunchAt(kToday);
    PlayerData::SetTodayLvPassData({kToday, 2});
    // The second date lies 22 days after the first, more than the 15 of an absence, yet neither
    // launch may count as one.
    for (const int64_t now : {kToday - 21 * TimeU::kMsPerDay, kToday + TimeU::kMsPerDay}) {
        loadedLaunchAt(now);
        EXPECT_FALSE(GameMgr::isReturnPlayer) << TimeU::UtcStampText(now);
    }
    EXPECT_EQ(PlayerData::ReturnLv(), 0);
    const std::vector<DatePassLvData>& days = PlayerData::GetRecord10DateLaunchData();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].lvCount, 1);
    EXPECT_EQ(days[1].Date, kToday);
    EXPECT_EQ(days[1].lvCount, 2);
}

// A launch with the clock a year ahead measures a long absence and eases the boards for a returning player; the launch
// back on the true date finds it none: the difficulty and the day's record with its levels go on as the honest road's.
// A true absence keeps its help.
TEST_F(Difficulty, AnAbsenceMeasuredByAClockAheadIsUndoneWhenTheClockComesBack) {
    constexpr int64_t kToday = 1'800'000'000'000, kYear = 365 * TimeU::kMsPerDay;
    Start();
    const auto launchAt = [](int64_t now) {
        WallClock::Simulate(now);
        PlayerData::GetOpeningsKept().MarkAhead(now, TimeU::kMsPerHour);
        AbilityScoreMgr::Launch();
    };
    // Two ways back from the launch a year ahead: two hours after kToday, where the year never
    // passed, and 30 days beyond that year, where the player was away for 395 days.
    for (const int64_t back : {kToday + 2 * TimeU::kMsPerHour, kToday + kYear + 30 * TimeU::kMsPerDay}) {
        const bool honestAbsence = back > kToday + kYear;
        SCOPED_TRACE(honestAbsence ? "a true absence after it" : "back on the true date");
        GameMgr::isReturnPlayer = false;
        PlayerData::SetReturnLv(0);
        PlayerData::SetLvPassScore(0);
        PlayerData::SetReturnScoreEnable(false);
        PlayerData::GetRecord10DateLaunchData().clear();
        PlayerData::GetOpeningsKept() = {};
        PlayerData::SetFirstLoginTime(kToday - 30 * TimeU::kMsPerDay);
        PlayerData::SetTodayLvPassData({kToday, 2});
        launchAt(kToday + kYear);
        // Without a measured absence here, the checks below would pass with nothing undone.
        ASSERT_TRUE(GameMgr::isReturnPlayer);
        launchAt(back);
        if (honestAbsence) {
            EXPECT_EQ(PlayerData::ReturnLv(), kLevel) << "its help stands";
            continue;
        }
        EXPECT_FALSE(GameMgr::isReturnPlayer);
        EXPECT_EQ(PlayerData::ReturnLv(), 0);
        EXPECT_EQ(PlayerData::LvPassScore(), 0);
        EXPECT_FALSE(PlayerData::ReturnScoreEnable());
        EXPECT_EQ(PlayerData::GetTodayLvPassData().Date, kToday);
        EXPECT_EQ(PlayerData::GetTodayLvPassData().lvCount, 2) << "today's levels";
        EXPECT_TRUE(PlayerData::GetRecord10DateLaunchData().empty());
    }
}
