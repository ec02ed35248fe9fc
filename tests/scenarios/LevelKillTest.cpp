// A game killed the moment the player has seen a level's result comes back with that result, paid for once: the
// board at rest after a move, a booster or a shuffle, moves bought or given, and the level's end.
#include "engine/core/Format.h"
#include "engine/storage/Files.h"
#include "game/config/LevelTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int kKilledLevel = 25;

// What the player has in front of them: the whole board with its moves and goals, and what the level spends.
std::string LevelAsSeen() {
    std::string text = LevelResume::Snapshot();
    text += Format("coins {0}\n", PlayerData::GoldCoin());
    for (const int booster : {11, 12, 13, 14})
        text += Format("booster {0}: {1}\n", booster, PlayerData::GetItemData().GetItemInfo(booster).itemCount);
    return text;
}

// The level from its first move, then one move, whose board is at rest when this returns.
void PlayLevelKillMove(Driver& driver) { ASSERT_EQ(Bot(driver).Play(1), BotOutcome::Playing); }

Ref<OutOfStepAlert> RunOutOfMoves(Driver& driver) {
    LevelSceneMgr::usedStep = LevelSceneMgr::getTotalStep() + LevelSceneMgr::extraStep - 1;
    EXPECT_EQ(Bot(driver).Play(1), BotOutcome::Lost);
    return driver.WaitForWindow("OutOfStepAlert", 10).As<OutOfStepAlert>();
}

int Hammers() { return PlayerData::GetItemData().GetItemInfo(11).itemCount; }

void StrikeAHammer(Driver& driver) {
    LevelSceneUI::Instance()->BoosterButtons()[0]->OnButtonPressed();
    driver.WaitForWindow("ItemUseAlert", 5);
    LevelPlay::TapCell(driver, 4, 4);
}

void UseAHammer(Driver& driver) {
    StrikeAHammer(driver);
    LevelPlay::WaitUntilCalm(driver);
}

// Four colours in turn leave no move, and the board shuffles itself.
void ShuffleABoardWithoutMoves(Driver& driver) {
    const Ref<LevelLogic> level = LevelLogic::Instance();
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        const Ref<ElementSprite> piece = grid->elementSprite;
        if (!piece || !(piece->IsFiveColorBaseElement() || piece->IsSpecial())) continue;
        const int cell = grid->elementIndex;
        level->RemoveElementSprite(cell);
        piece->MarkAndReturnToPool();
        level->PlaceElement(cell, level->CreateFlexType(FlexElementType(1 + (grid->col + 2 * grid->row) % 4), cell));
    }
    ASSERT_FALSE(level->IsHaveExchageToMatch()) << LevelPlay::BoardText();
    driver.WaitUntil("the shuffle", GameMgr::isNoMatchExchanging);
    LevelPlay::WaitUntilCalm(driver);
}

void BuyMoves(Driver& driver) { RunOutOfMoves(driver)->OnCoinContinueBtn(); }
void TakeTheAdvertsMoves(Driver& driver) { RunOutOfMoves(driver)->OnAfterAdContinueBtn(); }

struct KillMoment {
    const char* name;
    void (*reach)(Driver&); // in the level, up to the frame that shows the result
};

class LevelKill : public testing::TestWithParam<KillMoment> {};

// In a game of its own: the level's first move, then `reach`; the level as the player sees it is noted, `afterNoting`
// runs, and the game is killed there. What was noted.
std::string SeenThenKilled(const std::string& folder, void (*reach)(Driver&),
                           const std::function<void()>& afterNoting = {}) {
    const std::string seenFile = folder + "/seen.txt";
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        LevelPlay::Open(driver, std::to_string(kKilledLevel));
        PlayLevelKillMove(driver);
        if (reach) reach(driver);
        Files::Write(seenFile, LevelAsSeen());
        if (afterNoting) afterNoting();
        raise(SIGKILL);
    });
    EXPECT_EQ(exit, -SIGKILL);
    return Files::Read(seenFile).value_or("");
}

// Killed in the very frame that shows the result, the game comes back to the level as the player saw it.
TEST_P(LevelKill, TheResumedLevelIsTheOneThePlayerSaw) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string seen = SeenThenKilled(folder, GetParam().reach);
    ASSERT_FALSE(seen.empty());

    Driver driver({.dataFolder = folder});
    driver.Launch();
    LevelResume::WaitForResumedBoard(driver);
    EXPECT_TRUE(GameMgr::IsUseCacheLevelContent());
    EXPECT_EQ(LevelAsSeen(), seen);
}

INSTANTIATE_TEST_SUITE_P(, LevelKill,
                         testing::Values(KillMoment{"AMoveAtRest", PlayLevelKillMove},
                                         KillMoment{"AHammerAtRest", UseAHammer},
                                         KillMoment{"AShuffleAtRest", ShuffleABoardWithoutMoves},
                                         KillMoment{"MovesBoughtWithCoins", BuyMoves},
                                         KillMoment{"MovesGivenAfterAnAdvert", TakeTheAdvertsMoves}),
                         [](const testing::TestParamInfo<KillMoment>& info) { return std::string(info.param.name); });

// Double time is the level's from its start: a level begun in it and killed comes back doubled though the double time
// has run out by the relaunch, and one begun without it stays single though double time runs when it comes back.
class KilledLevelDoubleTime : public testing::TestWithParam<bool> {};

TEST_P(KilledLevelDoubleTime, IsTheOneTheLevelStartedWith) {
    const bool startedDoubled = GetParam();
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string nowFile = folder + "/now.txt";
    constexpr int64_t kDoubleMs = 10 * TimeU::kMsPerMinute;
    EXPECT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  LevelPlay::Open(driver, std::to_string(kKilledLevel));
                  if (startedDoubled) {
                      PlayerData::GetActivityData().LevelDoubleRewardEndTime = TimeU::Now() + kDoubleMs;
                      LevelPlay::EnterAndWait(driver, kKilledLevel);
                  }
                  EXPECT_EQ(ActivityMgr::isDoubleTime, startedDoubled);
                  PlayLevelKillMove(driver);
                  LevelResume::SaveAndWait(driver);
                  Files::Write(nowFile, std::to_string(TimeU::Now()));
                  if (!startedDoubled) {
                      // Double time given before the relaunch, as a copy from the account's other device brings it.
                      PlayerData::GetActivityData().LevelDoubleRewardEndTime = TimeU::Now() + 4 * kDoubleMs;
                      PlayerData::GetActivityData().SaveData();
                      driver.Step(1);
                  }
                  raise(SIGKILL);
              }),
              -SIGKILL);
    const int64_t killedAt = std::stoll(Files::Read(nowFile).value_or("0"));
    // The relaunch comes once the double time begun with the level is over.
    Driver driver({.dataFolder = folder, .now = killedAt + 2 * kDoubleMs});
    driver.Launch();
    LevelResume::WaitForResumedBoard(driver);
    EXPECT_EQ(ActivityMgr::isDoubleTime, startedDoubled);
}

INSTANTIATE_TEST_SUITE_P(, KilledLevelDoubleTime, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BegunInDoubleTime" : "BegunPlain");
                         });

// The level's end goes to the save at the end of its frame. A kill before that finds the level where the player left
// it, not gone with nothing saved in its place; and once the save holds the end, the level's file has gone.
TEST(KilledLevelEnd, ReachesTheSaveBeforeTheLevelsFileGoes) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string seen = SeenThenKilled(folder, nullptr, [] {
        LevelSceneMgr::SetLevelSuccess();
        EXPECT_TRUE(Files::Exists(LevelResume::CacheFile()));
    });
    ASSERT_FALSE(seen.empty());

    Driver driver({.dataFolder = folder});
    driver.Launch();
    LevelResume::WaitForResumedBoard(driver);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), kKilledLevel);
    EXPECT_EQ(LevelAsSeen(), seen);
    LevelSceneMgr::SetLevelSuccess();
    driver.Step(1);
    EXPECT_FALSE(Files::Exists(LevelResume::CacheFile()));
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), kKilledLevel + 1);
}

// A level of the level pass is offered again whatever the highest level: a kill after the save took its end, before
// its file went, must not offer it again, to be won and paid twice.
TEST(KilledLevelEnd, AFileLeftBehindByTheEndIsNotOfferedAgain) {
    const std::string folder = Files::CreateTemporaryFolder();
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  LevelPlay::Open(driver, std::to_string(kKilledLevel));
                  GameMgr::IsInLevelPass = true; // the board at rest is written as the pass's
                  PlayLevelKillMove(driver);
                  const std::optional<std::string> file = Files::Read(LevelResume::CacheFile());
                  LevelSceneMgr::SetLevelSuccess();
                  driver.Step(1);
                  if (file) Files::Write(LevelResume::CacheFile(), *file); // as a kill just before it went leaves it
                  raise(SIGKILL);
              }),
              -SIGKILL);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    driver.WaitForHome();
    EXPECT_FALSE(Files::Exists(LevelResume::CacheFile()));
}

// A booster is paid for as it strikes, and its board is written once at rest: a kill in between takes the board back
// to before the strike, and gives the booster back with it, once, however often the game is killed again.
TEST(KilledBooster, StruckButNotAtRestComesBackUnspentWithTheBoardBeforeIt) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string seenFile = folder + "/seen.txt", spentFile = folder + "/spent.txt",
                      resumedFile = folder + "/resumed.txt";
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  LevelPlay::Open(driver, std::to_string(kKilledLevel));
                  PlayLevelKillMove(driver);
                  Files::Write(seenFile, LevelAsSeen());
                  const int hammers = Hammers();
                  StrikeAHammer(driver);
                  driver.Step(2); // the price is in the save
                  Files::Write(spentFile, std::to_string(hammers - Hammers()));
                  raise(SIGKILL);
              }),
              -SIGKILL);
    EXPECT_EQ(Files::Read(spentFile).value_or(""), "1");
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  driver.Launch();
                  LevelResume::WaitForResumedBoard(driver);
                  driver.Step(2);
                  Files::Write(resumedFile, LevelAsSeen());
                  raise(SIGKILL);
              }),
              -SIGKILL);
    const std::optional<std::string> seen = Files::Read(seenFile);
    ASSERT_TRUE(seen);
    EXPECT_EQ(Files::Read(resumedFile).value_or(""), *seen);

    // Killed again once the resumed board had come to rest and been saved anew, the level is resumed once more, and
    // the booster does not come back a second time.
    Driver driver({.dataFolder = folder});
    driver.Launch();
    LevelResume::WaitForResumedBoard(driver);
    EXPECT_EQ(LevelAsSeen(), *seen);
}

// A booster struck on a resumed board, killed before that board comes to rest: the level is resumed again at the
// board it was struck on, and the booster comes back with it.
TEST(KilledBooster, StruckOnAResumedBoardComesBackUnspentWithTheBoardItWasStruckOn) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string countFile = folder + "/count.txt";
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  LevelPlay::Open(driver, std::to_string(kKilledLevel));
                  PlayLevelKillMove(driver);
                  Files::Write(countFile, std::to_string(Hammers()));
                  raise(SIGKILL);
              }),
              -SIGKILL);
    const std::string seenFile = folder + "/seen.txt";
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  driver.Launch();
                  LevelResume::WaitForResumedBoard(driver);
                  LevelPlay::WaitUntilCalm(driver);
                  Files::Write(seenFile, LevelResume::Snapshot());
                  StrikeAHammer(driver);
                  driver.Step(2); // the price is in the save
                  raise(SIGKILL);
              }),
              -SIGKILL);
    Driver driver({.dataFolder = folder});
    driver.Launch();
    LevelResume::WaitForResumedBoard(driver);
    EXPECT_EQ(LevelResume::Snapshot(), Files::Read(seenFile).value_or(""));
    EXPECT_EQ(std::to_string(Hammers()), Files::Read(countFile).value_or(""));
}

// The second purchase of moves brings a special with it, which lands on the board a moment after the coins are
// taken: a kill before the board comes to rest with it resumes the moves bought, and the special comes back as its
// booster, once.
TEST(KilledMovesPrize, BoughtButNotYetOnTheBoardComesBackAsItsBooster) {
    constexpr int kPrize = 21; // the second purchase's prize
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string seenFile = folder + "/seen.txt";
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  LevelPlay::Open(driver, std::to_string(kKilledLevel));
                  PlayLevelKillMove(driver);
                  PlayerData::SetGoldCoin(PlayerData::GoldCoin() + 5000);
                  PlayerData::SetBuyStepDiscountTimes(int(BuyStepDiscountCFG::items.size())); // past the first deals
                  LevelSceneMgr::coinAddStepCount = 1;
                  const Ref<OutOfStepAlert> offer = RunOutOfMoves(driver);
                  const int prizes = PlayerData::GetItemData().GetItemInfo(kPrize).itemCount;
                  offer->OnCoinContinueBtn();
                  driver.Step(2); // the coins are in the save, the special on its way down
                  Files::Write(seenFile, Format("{0}\n{1}", prizes, LevelResume::Snapshot()));
                  raise(SIGKILL);
              }),
              -SIGKILL);
    const std::string seen = Files::Read(seenFile).value_or("");
    const size_t split = seen.find('\n');
    ASSERT_NE(split, std::string::npos);
    const int prizes = std::stoi(seen.substr(0, split));

    const std::string resumedFile = folder + "/resumed.txt";
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  driver.Launch();
                  LevelResume::WaitForResumedBoard(driver);
                  driver.Step(2);
                  Files::Write(resumedFile, Format("{0}\n{1}", PlayerData::GetItemData().GetItemInfo(kPrize).itemCount,
                                                   LevelResume::Snapshot()));
                  raise(SIGKILL);
              }),
              -SIGKILL);
    EXPECT_EQ(Files::Read(resumedFile).value_or(""), Format("{0}\n{1}", prizes + 1, seen.substr(split + 1)));

    // Killed again once the resumed board had been saved anew, the level is resumed once more, and the special does
    // not come back a second time.
    Driver driver({.dataFolder = folder});
    driver.Launch();
    LevelResume::WaitForResumedBoard(driver);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(kPrize).itemCount, prizes + 1);
    EXPECT_EQ(LevelResume::Snapshot(), seen.substr(split + 1));
}

// The moves bought, beside the board: what the player carried in stands on it.
std::string Bought() { return Format("moves bought {0}\n", LevelSceneMgr::coinAddStepCount); }

struct SecondKill {
    const char* name;
    bool afterTheFirstCalm;
};

class ResumedLevelKilledAgain : public testing::TestWithParam<SecondKill> {};

// A level started from home with a booster and a streak's gift, moves bought in it, and killed at rest, is resumed at
// the next launch and killed again. Once its board has come to rest, its file written anew, the level is resumed once
// more as the player saw it; killed while the board was still being built, the level may be what brings the game
// down, and the launch after goes home without it.
TEST_P(ResumedLevelKilledAgain, IsResumedOnceMoreOnlyAfterItsFirstCalm) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string seenFile = folder + "/seen.txt", openedFile = folder + "/opened.txt";
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  driver.LaunchToHome(kKilledLevel);
                  ActivityData& events = PlayerData::GetActivityData();
                  events.WinningStreakCount = 3;
                  events.SaveData();
                  UIMgr::Instance()->ShowGameStart(kKilledLevel);
                  driver.WaitForWindow("GameStartAlert");
                  driver.Tap("startItemContent1/toggle");
                  driver.Tap("playButton");
                  driver.WaitForScene(SceneName::kLevel);
                  LevelResume::WaitForResumedBoard(driver);
                  Files::Write(openedFile, LevelPlay::BoardText());
                  PlayLevelKillMove(driver);
                  BuyMoves(driver);
                  LevelPlay::WaitUntilCalm(driver);
                  raise(SIGKILL);
              }),
              -SIGKILL);
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  driver.Launch();
                  if (GetParam().afterTheFirstCalm) {
                      LevelResume::WaitForResumedBoard(driver);
                      Files::Write(seenFile, LevelAsSeen() + Bought());
                  } else {
                      driver.WaitUntil("the resumed board being built", [] {
                          const Ref<BoardLogic> board = BoardLogic::Current();
                          return board && !board->IsCalm() && GameMgr::IsUseCacheLevelContent();
                      });
                  }
                  raise(SIGKILL);
              }),
              -SIGKILL);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    if (!GetParam().afterTheFirstCalm) {
        driver.WaitForHome();
        EXPECT_FALSE(GameMgr::FromCacheLevel);
        driver.Wait(3);
        EXPECT_FALSE(driver.Shows("Level not resumed")) << "its file could be read";
        return;
    }
    LevelResume::WaitForResumedBoard(driver);
    const std::string opened = Files::Read(openedFile).value_or("");
    const std::string seen = Files::Read(seenFile).value_or("");
    EXPECT_GE(std::ranges::count_if(opened, [](char c) { return std::strchr("-|*^@", c) && c; }), 2)
        << "the booster and the streak's gift on the board as it opened:\n"
        << opened;
    EXPECT_THAT(seen, testing::EndsWith("moves bought 1\n"));
    EXPECT_EQ(LevelAsSeen() + Bought(), seen);
}

INSTANTIATE_TEST_SUITE_P(, ResumedLevelKilledAgain,
                         testing::Values(SecondKill{"AfterItsFirstCalm", true},
                                         SecondKill{"WhileItsBoardIsBuilt", false}),
                         [](const testing::TestParamInfo<SecondKill>& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct LateCoins {
    const char* name;
    const char* level;
    int (*earned)(); // what the award has earned since the win, paid or not
    int (*unpaid)(); // what of it is still to be paid with the won window
};

class KilledLevelAward : public testing::TestWithParam<LateCoins> {};

struct Killed {
    int owedSinceTheWin = 0; // what the player had earned by the kill, beyond what the win paid at once
    int coinsAfterwards = 0; // at the next launch
};

// The level won by the bot, then killed once the award has earned some coins, or at once.
Killed WonAndKilled(const LateCoins& level, bool inTheAward) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string owedFile = folder + "/owed.txt";
    EXPECT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  LevelPlay::Open(driver, level.level);
                  EXPECT_EQ(Bot(driver).Play(), BotOutcome::Won);
                  driver.Step(1); // the win's frame ends, and the save takes it
                  const int coinsAtTheWin = PlayerData::GoldCoin();
                  const int earnedAtTheWin = level.earned();
                  if (inTheAward) {
                      driver.WaitUntil("coins earned in the award", [&] { return level.earned() > earnedAtTheWin; });
                      EXPECT_FALSE(LevelLogic::Instance()->isChessHided) << "the award is still on the board";
                  }
                  Files::Write(owedFile, std::to_string(PlayerData::GoldCoin() + level.unpaid() - coinsAtTheWin));
                  raise(SIGKILL);
              }),
              -SIGKILL);
    const std::string coinsFile = folder + "/coins.txt";
    EXPECT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  driver.Launch();
                  Files::Write(coinsFile, std::to_string(PlayerData::GoldCoin()));
              }),
              0);
    return {.owedSinceTheWin = std::stoi(Files::Read(owedFile).value_or("-1")),
            .coinsAfterwards = std::stoi(Files::Read(coinsFile).value_or("-1"))};
}

}

// What the award of a won level earns after the win (the coins that fall on a coin level, the specials that its
// cascades make elsewhere) is the player's as it is earned: a game killed before the won window keeps it. Measured
// against the same win killed at once.
TEST_P(KilledLevelAward, KeepsTheCoinsEarnedBeforeTheKill) {
    const Killed atTheWin = WonAndKilled(GetParam(), false);
    const Killed inTheAward = WonAndKilled(GetParam(), true);
    EXPECT_EQ(atTheWin.owedSinceTheWin, 0);
    EXPECT_GT(inTheAward.owedSinceTheWin, 0);
    EXPECT_EQ(inTheAward.coinsAfterwards - atTheWin.coinsAfterwards, inTheAward.owedSinceTheWin);
}

INSTANTIATE_TEST_SUITE_P(
    , KilledLevelAward,
    testing::Values(LateCoins{"CoinsFallenOnACoinLevel", "445", [] { return LevelSceneMgr::collectCoins; },
                              LevelSceneMgr::GetMoreCollectCoinCount},
                    LateCoins{"SpecialsOfTheCascades", "100", [] { return LevelSceneMgr::moreExtraCoins; },
                              LevelSceneMgr::GetMoreExtraCoinCount}),
    [](const testing::TestParamInfo<LateCoins>& info) { return std::string(info.param.name); });
