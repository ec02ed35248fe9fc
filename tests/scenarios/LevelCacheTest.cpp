// A level left in the middle comes back as it was: its board, its layers' hit points, its moves and its goals.
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/config/ConfigMgr.h"
#include "game/launch/LaunchScene.h"
#include "game/launch/Loading_New.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/Workers.h"
#include "tests/engine/core/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using LevelResume::CacheFile;
using LevelResume::ReenterFromSave;
using LevelResume::SaveAndWait;
using LevelResume::Snapshot;
using LevelResume::WaitForResumedBoard;

// The level's own file failed, not the save: the player is told that the moves of this level may be lost, and not
// that nothing can be bought, since the save still writes and the shop still sells.
void ExpectTheLevelsFileIsTold(const Driver& driver) {
    EXPECT_TRUE(driver.Shows("Cannot save")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("The level cannot be saved as you play")) << driver.Describe();
    EXPECT_FALSE(driver.Shows("Nothing can be bought")) << driver.Describe();
}

TEST(LevelCache, ALevelKilledInTheMiddleResumesAtTheNextLaunch) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string snapshotFile = folder + "/board.txt";
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        LevelPlay::Open(driver, "3");
        LevelPlay::Swap(driver, 4, 5, 4, 4); // the yellow piece on f5 goes left and makes a bomb
        LevelPlay::WaitUntilCalm(driver);
        Files::Write(snapshotFile, Snapshot());
        SaveAndWait(driver);
        raise(SIGKILL);
    });
    ASSERT_EQ(exit, -SIGKILL);
    const std::optional<std::string> before = Files::Read(snapshotFile);
    ASSERT_TRUE(before);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    WaitForResumedBoard(driver);
    EXPECT_EQ(Snapshot(), *before);
    EXPECT_TRUE(GameMgr::IsUseCacheLevelContent());
}

// The layers' hit points come back too. The level is one made here, so the board is entered again in this game, as
// the launch would enter it.
TEST(LevelCache, EveryLayerComesBackWithItsHitPoints) {
    Driver driver;
    // Swapping the last two of the bottom row clears the reds on cells 16 to 18, and breaks what lies there.
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Glass\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\n r r b r\n"
                                             "put a5 Glass1; b5 Glass3; c5 Marble2; a1 IceCube2; b2 ChainLock2; "
                                             "d1 CottonCandy"));
    LevelPlay::Swap(driver, 4, 3, 4, 2);
    LevelPlay::WaitUntilCalm(driver);
    const std::string before = Snapshot();
    SaveAndWait(driver);

    ReenterFromSave(driver);
    EXPECT_EQ(Snapshot(), before);
}

// An entrance's queue that has dropped all it held stays empty on the resumed board: the file keeps only the queues
// with pieces still to come, and the others must not start over and drop the level's queued pieces a second time.
TEST(LevelCache, AnEmptiedEntranceQueueStaysEmpty) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"
                                             " r r b r\nqueue a1 y\nqueue d1 g/2\n"));
    const auto queued = [] {
        size_t pieces = 0;
        for (const auto& [key, queue] : ILevelLogic::Instance()->levelConfig->entranceCustomPresetConfigDic)
            pieces += queue->flexTypeDynamicList.size();
        return pieces;
    };
    ASSERT_EQ(queued(), 3u);
    LevelPlay::Swap(driver, 4, 3, 4, 2); // the reds of a5 to c5 clear: a1 drops its piece, and d1 keeps its two
    LevelPlay::WaitUntilCalm(driver);
    ASSERT_EQ(queued(), 2u);
    SaveAndWait(driver);

    ReenterFromSave(driver);
    EXPECT_EQ(queued(), 2u);
}

// A level whose file no longer places an object that the saved board holds starts again from its file.
TEST(LevelCache, ASaveThatTheLevelNoLongerFitsIsNotResumed) {
    Driver driver;
    const std::string board = "moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n r r b r\n";
    LevelPlay::Open(driver, LevelText::Parse(board + "safe c1\n"));
    LevelPlay::Swap(driver, 4, 3, 4, 2);
    LevelPlay::WaitUntilCalm(driver);
    SaveAndWait(driver);

    const std::shared_ptr<LevelConfig> withoutTheSafe = LevelText::Parse(board);
    withoutTheSafe->levelId = LevelPlay::kSpareLevelId;
    ConfigMgr::Instance()->ProvideLevel(withoutTheSafe);
    ReenterFromSave(driver);
    EXPECT_FALSE(GameMgr::IsUseCacheLevelContent());
    EXPECT_EQ(LevelSceneMgr::usedStep, 0);
    EXPECT_EQ(LevelPlay::BoardText().find('.'), std::string::npos) << LevelPlay::BoardText();
}

// A saved board belongs to its level alone: another level entered with the resumed mark still set starts from its
// own file, however the mark came to be left.
TEST(LevelCache, ASaveOfAnotherLevelIsNotResumed) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b g\n p b g y p\n b g y p b\n"
                                             " g y p b g\n p b g y p\n r r b r y\nput a6 Glass1; e6 Glass2\n"));
    SaveAndWait(driver);
    std::shared_ptr<LevelCacheData> record;
    ASSERT_EQ(LevelCacheData::CachedLevelUseable(record), LevelCacheDataType::All);

    const std::shared_ptr<LevelConfig> smaller =
        LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n");
    smaller->levelId = LevelPlay::kSpareLevelId + 1;
    ConfigMgr::Instance()->ProvideLevel(smaller);
    GameMgr::lastSelectLevelId = smaller->levelId;
    LevelResume::EnterResuming(driver, record);
    WaitForResumedBoard(driver);
    EXPECT_FALSE(GameMgr::IsUseCacheLevelContent());
    EXPECT_EQ(LevelSceneMgr::usedStep, 0);
    const std::string board = LevelPlay::BoardText();
    EXPECT_EQ(board.size(), 4 * 5 - 1) << board;
    EXPECT_EQ(board.find('.'), std::string::npos) << board;
}

// The advert's mark is saved at the tap, which may come while the last calm save is still being written: the file
// must end with the mark, not with the calm board before it.
TEST(LevelCache, ASaveAskedForDuringAWriteIsWrittenWhenThatWriteEnds) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"));
    LevelPlay::WaitUntilCalm(driver);
    for (int mark = 1; mark <= 2; ++mark) {
        LevelCacheData::ForceSave(); // still on the worker when the next comes
        LevelSceneMgr::addStepAdShowTimes = mark;
        LevelCacheData::ForceSave();
        driver.Step(5);
        std::shared_ptr<LevelCacheData> record;
        ASSERT_EQ(LevelCacheData::CachedLevelUseable(record), LevelCacheDataType::All);
        EXPECT_EQ(record->addStepAdShowTimes, mark);
    }
}

// The mark of a started advert belongs to its level: a resumed level reads it back from its file, and the next level
// starts without it, or a kill at that level's own offer would give back adverts never watched there.
TEST(LevelCache, TheAdvertMarkComesBackWithItsLevelAndNotWithTheNext) {
    Driver driver;
    const std::string level = "moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n";
    LevelPlay::Open(driver, LevelText::Parse(level));
    LevelPlay::WaitUntilCalm(driver);
    LevelSceneMgr::addStepAdShowTimes = 1;
    SaveAndWait(driver);
    LevelSceneMgr::addStepAdShowTimes = 0; // as a new launch has it
    ReenterFromSave(driver);
    EXPECT_EQ(LevelSceneMgr::addStepAdShowTimes, 1);

    LevelSceneMgr::addStepAdShowTimes = 2; // both adverts watched there, and the moves taken
    LevelCacheData::Delet();
    LevelPlay::EnterAndWait(driver, LevelPlay::kSpareLevelId);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelSceneMgr::addStepAdShowTimes, 0);
    SaveAndWait(driver);
    std::shared_ptr<LevelCacheData> record;
    ASSERT_EQ(LevelCacheData::CachedLevelUseable(record), LevelCacheDataType::All);
    EXPECT_EQ(record->addStepAdShowTimes, 0);
}

// A delete also takes the save waiting behind a running write, or a won level would come back at the next launch.
TEST(LevelCache, ADeleteDropsTheSaveThatWaitsForTheRunningWrite) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"));
    LevelPlay::WaitUntilCalm(driver);
    LevelCacheData::ForceSave();
    LevelCacheData::ForceSave();
    LevelCacheData::Delet();
    driver.Step(5);
    EXPECT_FALSE(Files::Exists(CacheFile()));
}

// Something else in the file's place would refuse every save of the level, without a word.
TEST(LevelCache, AFolderWhereTheSaveGoesIsReportedAndMovedAside) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"));
    LevelPlay::WaitUntilCalm(driver);
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("could not be used (it is a folder)", reports);
    Files::Remove(CacheFile());
    Files::CreateFolder(CacheFile() + "/left behind");
    SaveAndWait(driver);
    EXPECT_TRUE(Files::Exists(CacheFile()));
    EXPECT_TRUE(Files::FolderExists(CacheFile() + ".damaged/left behind"));
    EXPECT_EQ(reports.size(), 1u);
}

// The unfinished level's file is watched as the save is: a write that fails says "Cannot save" once, and the next that
// goes through ends it. So for each way the level is written: the save at the start, the save now, and the one that a
// worker writes while play goes on.
struct LevelWrite {
    const char* name;
    void (*save)();
};
void PrintTo(const LevelWrite& write, std::ostream* out) { *out << write.name; }

class LevelCacheWrites : public testing::TestWithParam<LevelWrite> {};

TEST_P(LevelCacheWrites, AWriteThatFailsSaysTheGameCannotSave) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"));
    LevelPlay::WaitUntilCalm(driver);
    SaveAndWait(driver);
    GameMgr::LaunchScene_Closed = true;
    const std::string folder = Files::FolderOf(CacheFile());
    Files::RemoveFolder(folder);
    Files::Write(folder, "in the folder's place");
    GetParam().save();
    driver.WaitUntil("the failed write", [] { return !LevelCacheData::WriteFailure().empty(); });
    driver.WaitForWindow("CommonAlert");
    ExpectTheLevelsFileIsTold(driver);
    Files::Remove(folder);
    GetParam().save();
    driver.WaitUntil("the write that goes through", [] { return LevelCacheData::WriteFailure().empty(); });
    EXPECT_TRUE(Files::Exists(CacheFile()));
}

INSTANTIATE_TEST_SUITE_P(, LevelCacheWrites,
                         testing::Values(LevelWrite{"AtTheStart", &LevelCacheData::ForcePreSave},
                                         LevelWrite{"Now", &LevelCacheData::SaveNow},
                                         LevelWrite{"OnAWorker", &LevelCacheData::ForceSave}),
                         [](const testing::TestParamInfo<LevelWrite>& info) { return std::string(info.param.name); });

// A level started from home writes its file as home gives way to the level: the warning must reach the player in the
// level, not go with home's windows, and it comes once however often the level fails to write after the answer.
TEST(LevelCache, AStartFromHomeThatCannotWriteTheLevelSaysSoInTheLevel) {
    Driver driver;
    driver.LaunchToHome(12);
    LevelCacheData::Delet(); // as after a level won earlier in the run: the level's folder is known
    const std::string folder = Files::FolderOf(CacheFile());
    Files::RemoveFolder(folder);
    Files::Write(folder, "in the folder's place");
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("playButton");
    driver.WaitForScene(SceneName::kLevel);
    EXPECT_FALSE(LevelCacheData::WriteFailure().empty());
    driver.WaitForWindow("CommonAlert");
    ExpectTheLevelsFileIsTold(driver);
    driver.Tap("CommonAlert/continueBtn");
    driver.WaitForWindowToClose("CommonAlert");
    LevelCacheData::SaveNow();
    driver.Wait(2);
    EXPECT_FALSE(driver.Window("CommonAlert")) << "told once";
}

// A level whose file can have no place (the account's id, which a cloud copy may bring, names no one folder) is a
// level that cannot be saved, and says so as a failed write does.
TEST(LevelCache, ALevelWhoseFileHasNoPlaceSaysTheGameCannotSave) {
    Driver driver;
    driver.LaunchToHome(12);
    LevelCacheData::Delet();
    PlayerData::SetAccountId("../elsewhere");
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("playButton");
    driver.WaitForScene(SceneName::kLevel);
    EXPECT_THAT(LevelCacheData::WriteFailure(), testing::HasSubstr("../elsewhere"));
    driver.WaitForWindow("CommonAlert");
    ExpectTheLevelsFileIsTold(driver);
}

// A folder that nothing may write in, whoever runs the game: the superuser writes in one of mode 0500 all the same,
// and only a folder that cannot change stops it. False where the file system keeps nothing from the superuser.
bool MakeUnwritable(const std::string& folder, bool on = true) {
    if (geteuid() != 0) return chmod(folder.c_str(), on ? 0500 : 0700) == 0;
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool set = file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = set && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    if (file >= 0) close(file);
    return set;
}

// A level resumed at the launch in a folder that cannot be written says so in the level before the first move, as a
// start from home does, and once: without it the moves are lost at the next kill, unseen.
TEST(LevelCache, ALevelResumedAtTheLaunchThatCannotBeWrittenSaysSo) {
    const std::string folder = Files::CreateTemporaryFolder() + "/save";
    const std::string levelFolderNote = Files::FolderOf(folder) + "/level folder";
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        LevelPlay::Open(driver, "3");
        LevelPlay::WaitUntilCalm(driver);
        SaveAndWait(driver);
        Files::Write(levelFolderNote, Files::FolderOf(CacheFile()));
        raise(SIGKILL);
    });
    ASSERT_EQ(exit, -SIGKILL);
    const std::string levelFolder = Files::Read(levelFolderNote).value_or("");
    Driver driver({.dataFolder = folder});
    if (!MakeUnwritable(levelFolder)) GTEST_SKIP() << "this file system keeps no folder from its owner";
    const ScopeExit writable([&] { MakeUnwritable(levelFolder, false); });
    driver.Launch();
    WaitForResumedBoard(driver);
    driver.WaitForWindow("CommonAlert");
    ExpectTheLevelsFileIsTold(driver);
    driver.Tap("CommonAlert/continueBtn");
    driver.WaitForWindowToClose("CommonAlert");
    LevelCacheData::SaveNow();
    driver.Wait(2);
    EXPECT_FALSE(LevelCacheData::WriteFailure().empty());
    EXPECT_FALSE(driver.Window("CommonAlert")) << "told once";
}

// A damaged file is kept aside, and the player told at home that the level starts afresh.
TEST(LevelCache, ADamagedFileIsKeptAsideAndThePlayerTold) {
    Driver driver;
    driver.SaveReturningPlayer(3);
    const std::string cache =
        Os::DataFolder() + "/" + PlayerData::AccountId() + "/" + std::string(LevelCacheData::kFileName);
    Files::Write(cache, std::string("\2\0\6"
                                    "2.3",
                                    6));
    driver.Launch();
    driver.WaitForHome();
    EXPECT_FALSE(Files::Exists(cache));
    EXPECT_TRUE(Files::Exists(cache + ".damaged"));
    driver.WaitForWindow("CommonAlert");
    EXPECT_TRUE(driver.Shows("Level not resumed")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("The damaged file is kept")) << driver.Describe();
}

TEST(LevelCache, AWonLevelLeavesNoSaveBehind) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 3\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"
                                             " r r b r\n"));
    SaveAndWait(driver);
    LevelPlay::Swap(driver, 4, 3, 4, 2);
    driver.WaitUntil("the win", [] { return !Files::Exists(CacheFile()); });
}

// A resumed level that is won is over: the next level, entered at once and smaller, is built from its own file.
TEST(LevelCache, TheLevelAfterAWonResumedOneIsBuiltFromItsOwnFile) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 3\nboard\n g y p b g\n p b g y p\n b g y p b\n"
                                             " g y p b g\n p b g y p\n r r b r y\n"));
    SaveAndWait(driver);
    ReenterFromSave(driver);
    LevelPlay::Swap(driver, 5, 3, 5, 2);
    driver.WaitUntil("the win", [] { return !Files::Exists(CacheFile()); });
    EXPECT_FALSE(GameMgr::IsUseCacheLevelContent());
}

} // namespace
