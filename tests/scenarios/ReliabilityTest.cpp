#include "lab/Driver.h"
#include "lab/EventLedger.h"
#include "lab/EveryEvent.h"
#include "lab/Gallery.h"
#include "lab/KillRuns.h"
#include "lab/LevelPlay.h"
#include "lab/MergePlay.h"
#include "lab/Monkey.h"
#include "lab/ScratchDisk.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include "game/events/merge/Merge6Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/windows/SceneMgr.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <set>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(Kills, EveryRestartFindsWhatTheGameHadCommittedAndAPlayableScreen) {
    const KillReport report = RunKills({.game = {.seed = 11}, .runs = 10, .longestPlay = 600});
    EXPECT_THAT(report.faults, testing::IsEmpty()) << report.Summary();
    EXPECT_EQ(report.killsInLaunch + report.killsInPlay + report.killsAfterAChange + report.killsAfterAResumedCalm, 10)
        << report.Summary();
    EXPECT_GT(report.killsAfterAChange, 0) << report.Summary();
    // A level that a start resumed, killed again at its first calm, and resumed once more.
    EXPECT_GT(report.resumedAgain, 0) << report.Summary();
}

// Past the last level the chain of kills plays the last one again: there is no other for it to wait for.
TEST(Kills, PastTheLastLevelTheCampaignPlaysTheLastOneAgain) {
    const KillReport report = RunKills({.game = {.seed = 12}, .runs = 6, .level = 1201, .longestPlay = 600});
    EXPECT_THAT(report.faults, testing::IsEmpty()) << report.Summary();
}

// With every event forced open at each start, a kill keeps each event's own record as the last frame committed it,
// and claims and purchases of events are among the changes killed.
TEST(Kills, WithEveryEventOpenEachEventsRecordComesBackWhole) {
    const KillReport report = RunKills({.game = {.seed = 13}, .runs = 4, .longestPlay = 300, .everyEvent = true});
    EXPECT_THAT(report.faults, testing::IsEmpty()) << report.Summary();
    EXPECT_GT(report.killsAfterAChange, 0) << report.Summary();
}

// The kill runs' hand on a merge board: given an order board whose only like items are two treats and a covered
// third, it merges two of them, through the board's own cells, and the board saves the better treat.
// A save killed along its way and a copy played in one launch draw from the shared stream differently before a level
// (the killed one starts again, and its start draws anew). With boards dealt by level and try, both meet the same
// board; without, the draws before the level change it.
TEST(Kills, ALevelsBoardIsDealtByItsLevelAndTryWhateverTheRunDrewBefore) {
    const std::string notes = Files::CreateTemporaryFolder() + "/board";
    const auto boardAfter = [&](bool byLevel, int drawsBefore) {
        Files::Remove(notes);
        EXPECT_EQ(InAnotherProcess([&] {
                      Driver driver({.boardsByLevel = byLevel});
                      driver.LaunchToHome(25);
                      for (int i = 0; i < drawsBefore; ++i) Random::Value();
                      LevelPlay::Enter(driver, 25);
                      driver.WaitUntil("the board", [] {
                          return LevelPlay::BoardText().find_first_of("rgbyp") != std::string::npos;
                      });
                      LevelPlay::WaitUntilCalm(driver);
                      Files::Write(notes, LevelPlay::BoardText());
                  }),
                  0);
        return Files::Read(notes).value_or("");
    };
    const std::string dealt = boardAfter(true, 0);
    ASSERT_NE(dealt.find_first_of("rgbyp"), std::string::npos) << dealt;
    EXPECT_EQ(boardAfter(true, 777), dealt);
    EXPECT_NE(boardAfter(false, 0), boardAfter(false, 777));
}

// A try started again from the level, as its retry after a loss starts it, is dealt by its try too: it meets the
// board that the same try meets entered from home, as a copy killed after the loss enters it.
TEST(Kills, ATryStartedAgainInTheLevelIsDealtAsFromHome) {
    const std::string notes = Files::CreateTemporaryFolder() + "/board";
    const auto play = [](Driver& driver) {
        driver.Tap(driver.Find("GameStartAlert/playButton") ? "GameStartAlert/playButton"
                                                            : "GameStartAlert/playSmallButton");
        driver.WaitUntil("the level's scene", [] { return SceneMgr::isSceneLoading; });
        driver.WaitForScene("LevelScene", 60);
        driver.WaitUntil("the board",
                         [] { return LevelPlay::BoardText().find_first_of("rgbyp") != std::string::npos; });
        LevelPlay::WaitUntilCalm(driver);
    };
    // From home, past what it shows first.
    const auto start = [](Driver& driver) {
        driver.WaitUntil(
            "the start button",
            [&] {
                const Ref<Node> button = driver.Find("MainSceneUI/startBtn");
                if (button && driver.ReachablePoint(button)) return true;
                for (const Ref<Node>& control : driver.ReachableControls())
                    if (std::ranges::find(Driver::GoOnControlNames(), control->Name()) !=
                        Driver::GoOnControlNames().end()) {
                        driver.Tap(control);
                        break;
                    }
                return false;
            },
            60);
        driver.Tap("MainSceneUI/startBtn");
        driver.WaitForWindow("GameStartAlert");
    };
    const auto secondTry = [&](bool fromHome) {
        Files::Remove(notes);
        EXPECT_EQ(InAnotherProcess([&] {
                      Driver driver({.boardsByLevel = true});
                      driver.LaunchToHome(25);
                      start(driver);
                      play(driver);
                      Script::Run(driver, "lose-board");
                      if (fromHome) {
                          driver.PressBack();
                          driver.WaitForScene("MainScene", 60);
                          driver.WaitForHome(60);
                          start(driver);
                      }
                      play(driver);
                      Files::Write(
                          notes, Format("try {0}\n{1}", PlayerData::LastPlayLevelEnterCount(), LevelPlay::BoardText()));
                  }),
                  0);
        return Files::Read(notes).value_or("");
    };
    const std::string fromHome = secondTry(true);
    ASSERT_TRUE(fromHome.starts_with("try 1")) << fromHome;
    EXPECT_EQ(secondTry(false), fromHome);
}

TEST(MergePlay, MergesLikeItemsOnTheBoardThroughItsCells) {
    Driver driver;
    Gallery::Open(driver, "OrderBoardServe");
    ASSERT_TRUE(MergePlay::OnABoard(driver));
    SeededRandom chance(5);
    std::vector<std::string> moves;
    for (int move = 0; move < 20 && (moves.empty() || !moves.back().starts_with("merge")); ++move)
        ASSERT_TRUE(MergePlay::Move(driver, chance, [&](std::string what) { moves.push_back(std::move(what)); }));
    ASSERT_TRUE(moves.back().starts_with("merge")) << testing::PrintToString(moves);
    driver.Wait(1);
    const std::string saved = PlayerData::GetMerge6Data().Merge6ShowScore.value_or("");
    const std::vector<std::string> cells = Strings::Split(saved, '|');
    EXPECT_EQ(std::ranges::count_if(cells, [](const std::string& cell) { return cell.starts_with("102"); }), 1)
        << saved;
}

namespace {

// The coins that the save on the disk holds, read from a copy so that the game's own store is left alone.
int SavedCoins(const std::string& folder) {
    const std::string copy = Files::CreateTemporaryFolder();
    for (const char* suffix : {"", "-wal"})
        if (Files::Exists(folder + "/prefs.db" + suffix))
            Files::Write(copy + "/prefs.db" + suffix, *Files::Read(folder + "/prefs.db" + suffix));
    Database store(copy + "/prefs.db");
    const std::vector<SqlRow> rows = store.Run("SELECT value FROM prefs WHERE key = 'kGoldCoin'");
    Files::RemoveFolder(copy);
    return rows.empty() ? -1 : int(rows.at(0).Int(0));
}

}

// A disk with no room left: the player is told so once, plays on, and the save keeps the last frame written whole
// until there is room again, when all that came since is saved.
TEST(FullDisk, TheGameSaysSoPlaysOnAndKeepsTheLastGoodSave) {
    std::optional<ScratchDisk> disk;
    try {
        disk.emplace(64 << 20);
    } catch (const GameError& error) {
        GTEST_SKIP() << error.what();
    }
    const std::string folder = disk->Folder() + "/save";
    Driver driver({.dataFolder = folder});
    driver.LaunchToHome();
    const int coins = PlayerData::GoldCoin();
    driver.Step(2);
    ASSERT_EQ(SavedCoins(folder), coins);

    disk->Fill();
    PlayerData::SetGoldCoin(coins + 500);
    Prefs::SetString("a record", std::string(1 << 20, 'x')); // more than the log of the store has room for already
    driver.WaitForWindow("CommonAlert");
    EXPECT_TRUE(driver.Shows("Disk full")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("The game cannot be saved: the disk is full.\nYour last save is kept. Free some space, "
                             "and the game will save again."))
        << driver.Describe();
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("cannot be saved: the disk is full")));
    EXPECT_EQ(SavedCoins(folder), coins);

    driver.Tap("CommonAlert/continueBtn");
    driver.WaitForWindowToClose("CommonAlert");
    PlayerData::SetGoldCoin(coins + 600);
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("CommonAlert")) << "told once";
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("startBtn"))) << driver.Describe();
    EXPECT_EQ(SavedCoins(folder), coins);

    disk->Empty();
    driver.Step(2);
    EXPECT_EQ(SavedCoins(folder), coins + 600);
    EXPECT_THAT(Faults::Take(), testing::IsEmpty());
}

// A save that cannot be written for any reason (here another hand holds it) says so in the same plain window, once;
// nothing is sold meanwhile, and the first commit that goes through saves all that came since.
TEST(UnwritableSave, TheGameSaysSoOnceAndSellsNothingUntilItSavesAgain) {
    const std::string folder = Files::CreateTemporaryFolder() + "/save";
    Driver driver({.dataFolder = folder});
    driver.LaunchToHome();
    const int coins = PlayerData::GoldCoin();
    {
        Database other(folder + "/prefs.db");
        other.Run("BEGIN IMMEDIATE");
        PlayerData::SetGoldCoin(coins + 5);
        driver.Step(); // its commit waits for the other, and gives up
        ASSERT_THAT(Prefs::CommitFailure(), testing::HasSubstr("locked"));
        IapMgr::PurchaseProduct(IapMgr::GetProductByName("Coin_2"));
        EXPECT_FALSE(IapMgr::IsPurchasing());
        other.Run("ROLLBACK");
    }
    driver.WaitForWindow("CommonAlert");
    EXPECT_TRUE(driver.Shows("Cannot save")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("The game cannot be saved: its save file cannot be written.\nYour last save is kept. "
                             "Nothing can be bought until the game saves again."))
        << driver.Describe();
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("cannot be saved")));
    EXPECT_EQ(SavedCoins(folder), coins + 5);
    driver.Tap("CommonAlert/continueBtn");
    driver.WaitForWindowToClose("CommonAlert");
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("CommonAlert")) << "told once";
}

// A save file that its owner made read-only: the game starts on what it holds, and says at home that it cannot save.
TEST(UnwritableSave, AReadOnlySaveFileStartsAndSaysItCannotSave) {
    const std::string folder = Files::CreateTemporaryFolder() + "/save";
    {
        Driver driver({.dataFolder = folder});
        driver.LaunchToHome(12);
    }
    const std::string save = folder + "/prefs.db";
    ASSERT_EQ(chmod(save.c_str(), 0444), 0);
    // The owner of every file writes to it whatever its mode: only a file that cannot change stops it.
    const auto setImmutable = [&](bool on) {
        const int file = open(save.c_str(), O_RDONLY);
        int flags = 0;
        bool set = file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = set && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
        if (file >= 0) close(file);
        return set;
    };
    if (geteuid() == 0 && !setImmutable(true)) GTEST_SKIP() << "this file system keeps no file from its owner";
    const ScopeExit restore([&] {
        if (geteuid() == 0) setImmutable(false);
    });

    Driver driver({.dataFolder = folder});
    driver.Launch();
    driver.WaitForWindow("CommonAlert");
    EXPECT_TRUE(driver.Shows("Cannot save")) << driver.Describe();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 12);
    EXPECT_THAT(Faults::Take(), testing::Contains(testing::HasSubstr("readonly database")));
}

namespace {

struct Outage {
    const char* name;
    LinkConditions conditions;
};

class EveryService : public testing::TestWithParam<Outage> {};

}

// From the home screen, through the pre-level window, into a board that takes moves.
TEST_P(EveryService, StillLetsTheGameStartAndALevelPlay) {
    Driver driver;
    for (const Service service : EnumValues<Service>()) ServiceLink::Set(service, GetParam().conditions);
    driver.LaunchToHome(Driver::kSampleLevel);
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("playButton");
    driver.WaitForScene(SceneName::kLevel);
    Bot bot(driver);
    EXPECT_EQ(bot.Play(3), BotOutcome::Playing) << bot.WhyStuck();
    EXPECT_EQ(bot.MovesMade(), 3);
}

INSTANTIATE_TEST_SUITE_P(Reliability, EveryService,
                         testing::Values(Outage{"Offline", {.offline = true}}, Outage{"Slow", {.delay = 15}},
                                         Outage{"Failing", {.failing = true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The kill chains' hand leaves the account's deletion alone: from the About window, where the way to it lies open, a
// minute of random play leaves the player's save in place, where a chain would otherwise go on testing a new player.
TEST(KillChainMonkey, LeavesTheAccountAlone) {
    Driver driver({.seed = 7});
    driver.LaunchToHome(25);
    driver.Tap("MainSceneUI/Setting");
    driver.WaitForWindow("SettingAlert");
    driver.Tap("SettingAlert/btnAbout");
    driver.WaitForWindow("AboutAlert");
    Monkey monkey(driver, 2); // a hand that opens the deletion within seconds, when let
    monkey.KeepTheAccount();
    for (int second = 0; second < 60; ++second) {
        ASSERT_NO_THROW(monkey.Play(1)) << monkey.Trail();
        ASSERT_FALSE(driver.Window("DeleteAccountAlert")) << monkey.Trail();
    }
    EXPECT_EQ(Prefs::GetInt("kCurrentLevelId"), 25) << monkey.Trail();
}

// A short run of the long monkey: a minute of game time from each kind of save (the last, past the last level), with no
// fault and no blocked input.
class MonkeyFrom : public testing::TestWithParam<const char*> {};

TEST_P(MonkeyFrom, PlaysAMinuteWithoutAFaultOrABlock) {
    std::string_view start = GetParam();
    const bool everyEvent = start.starts_with("every-event:");
    if (everyEvent) start.remove_prefix(std::string_view("every-event:").size());
    Driver driver({.seed = 7, .now = everyEvent ? std::optional(EveryEvent::Moment()) : std::nullopt});
    start == "launch" ? driver.Launch() : Gallery::Open(driver, std::string(start));
    if (everyEvent) EXPECT_THAT(EveryEvent::Open(driver), testing::IsEmpty());
    Monkey monkey(driver, 7);
    EXPECT_NO_THROW(monkey.Play(60)) << monkey.Trail();
    EXPECT_EQ(Faults::Count(), 0u) << monkey.Trail();
    EXPECT_GT(monkey.ActionCount(), 50);
}

INSTANTIATE_TEST_SUITE_P(Reliability, MonkeyFrom,
                         testing::Values("launch", "home:5", "level:12", "home:1201", "every-event:home:60"),
                         [](const auto& info) {
                             return Strings::Replace(Strings::Replace(info.param, ":", ""), "-", "");
                         });
