// Every file of the data folder against every trouble a device can give it, as the folder's table says: a copy of a
// save that a kill left, a start killed once it is playable, and a start after that. And no file that the game opens
// outside the table.
#include "lab/DataFolderWalk.h"
#include "lab/Driver.h"
#include "lab/Script.h"

#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/player/PlayerData.h"

#include <filesystem>

#include <gmock/gmock.h>

namespace {

PlayedFolder& Played() {
    static PlayedFolder played = DataFolderWalk::Play(Files::CreateTemporaryFolder());
    return played;
}

std::vector<std::string> RowPaths() {
    std::vector<std::string> paths;
    for (const DataFolder::Entry* entry : DataFolder::Table()) paths.emplace_back(entry->path);
    return paths;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (const char c : info.param) name += std::isalnum(uint8_t(c)) ? c : '_';
    return name;
}

class DataFolderRow : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(DataFolderRow, MeetsEveryTroubleAsItsRowSays) {
    const std::vector<const DataFolder::Entry*> table = DataFolder::Table();
    const auto entry = std::ranges::find(table, GetParam(), &DataFolder::Entry::path);
    ASSERT_NE(entry, table.end());
    PlayedFolder& played = Played();
    for (const WalkCase& walked : DataFolderWalk::WalkEntry(played, **entry))
        EXPECT_THAT(walked.wrongs, testing::IsEmpty()) << DataFolderWalk::Describe(walked);
    EXPECT_THAT(DataFolderWalk::OutsideTheTable(played), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, DataFolderRow, testing::ValuesIn(RowPaths()), TestName);

// Every folder of the data folder, in turn, moved elsewhere with a link to it in its place: nothing is opened, made or
// changed in the folder it points to, and the player comes back where they were, told only what a damaged file of it
// would tell.
TEST(DataFolder, EveryFolderAsALinkToAFolderElsewhereIsLeftAsItWas) {
    PlayedFolder& played = Played();
    const std::vector<std::string> folders = DataFolderWalk::FoldersOf(played);
    EXPECT_THAT(folders, testing::Contains("services"));
    EXPECT_THAT(folders, testing::Contains("CatchLog"));
    for (const std::string& folder : folders) {
        const WalkCase walked = DataFolderWalk::MeetLinkedFolder(played, folder);
        EXPECT_THAT(walked.wrongs, testing::IsEmpty()) << DataFolderWalk::Describe(walked);
    }
}

// A backup made by hard links while the game plays, of every store it holds open: the backup keeps what it held, and
// the game, which goes on earning and saving to the cloud, loses nothing and tells nothing.
TEST(DataFolder, ABackupLinkedWhileTheGamePlaysKeepsWhatItHeld) {
    const WalkCase walked = DataFolderWalk::MeetBackupLinkedInPlay(Played());
    EXPECT_THAT(walked.wrongs, testing::IsEmpty()) << DataFolderWalk::Describe(walked);
}

class UnparsableRecord : public testing::TestWithParam<std::string> {};

// Each record that the save keeps whole, as a text that does not parse at all: reported once, its text kept beside the
// save, and taken from the cloud copy where that holds it.
TEST_P(UnparsableRecord, IsReportedOnceKeptAndTakenFromTheCloudCopy) {
    const WalkCase walked = DataFolderWalk::MeetUnparsableRecord(Played(), GetParam());
    EXPECT_THAT(walked.wrongs, testing::IsEmpty()) << DataFolderWalk::Describe(walked);
}

INSTANTIATE_TEST_SUITE_P(Saved, UnparsableRecord, testing::ValuesIn(DataFolderWalk::WholeRecords()), TestName);

TEST(DataFolder, TheDocsShowTheTableAsTheRowsSayIt) {
    EXPECT_THAT(Files::Read("docs/RELIABILITY.md").value_or(""), testing::HasSubstr(DataFolderWalk::TableText()))
        << "larkbloom-lab data-folder prints the table for docs/RELIABILITY.md";
}

TEST(DataFolder, EveryFileThatTheGameOpensIsInTheTable) {
    EXPECT_THAT(DataFolderWalk::OutsideTheTable(Played()), testing::IsEmpty());
}

// A damaged save comes back from its cloud copy whatever the install lost beside it: the record of its accounts, or its
// secret.
TEST(DataFolder, ADamagedSaveComesBackWhateverWasLostBesideIt) {
    const Trouble beside[] = {{"services/accounts.db", FileTrouble::Damaged},
                              {"services/accounts.db", FileTrouble::Folder},
                              {"services/accounts.db", FileTrouble::Missing},
                              {"services/credential", FileTrouble::Folder},
                              {"services/credential", FileTrouble::Damaged}};
    for (const Trouble& lost : beside) {
        const WalkCase walked = DataFolderWalk::MeetTogether(Played(), {{"prefs.db", FileTrouble::Damaged}, lost});
        EXPECT_THAT(walked.wrongs, testing::IsEmpty())
            << lost.file << " " << EnumName(lost.trouble) << ": " << DataFolderWalk::Describe(walked);
    }
}

// The cloud store begun anew in place of a folder holds the player's copy again, so a save lost later comes back.
TEST(DataFolder, TheCloudStoreBegunAnewKeepsTheCopyForASaveLostLater) {
    const std::string folder = DataFolderWalk::CopyOf(Played());
    DataFolderWalk::Give(folder, {"services/documents.db", FileTrouble::Folder});
    const WalkStart first = DataFolderWalk::StartInAChild(folder, true, 3);
    EXPECT_TRUE(first.playable) << first.failure;
    DataFolderWalk::Give(folder, {"prefs.db", FileTrouble::Missing});
    const WalkStart second = DataFolderWalk::StartInAChild(folder, false);
    EXPECT_THAT(second.told, testing::Contains("Save restored"));
    EXPECT_EQ(second.level, Played().level);
    EXPECT_EQ(second.coins, Played().coins);
}

// A disk with 16 KB left, at the start and in play: the game plays on what its save holds and says "Disk full"; with
// room again, the start after finds the last frame written whole.
TEST(DataFolder, ANearlyFullDiskAtTheStartAndInPlaySaysSoAndPlaysOn) {
    for (const FullDiskMoment moment : EnumValues<FullDiskMoment>()) {
        const WalkCase walked = DataFolderWalk::MeetNearlyFullDisk(Played(), moment);
        if (!walked.skipped.empty()) GTEST_SKIP() << walked.skipped;
        EXPECT_THAT(walked.wrongs, testing::IsEmpty()) << DataFolderWalk::Describe(walked);
    }
}

// The save deleted, with its log and index, from under the running game: the game writes it again, whole, from what it
// holds at its next commit, and tells the player so, once.
TEST(DataFolder, ASaveDeletedUnderTheRunningGameIsWrittenAgainAndThePlayerTold) {
    Driver driver;
    driver.LaunchToHome();
    const int coins = PlayerData::GoldCoin();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(Os::DataFolder() + "/prefs.db" + suffix);
    PlayerData::GrantCoins(10);
    driver.WaitForWindow("CommonAlert", 10);
    EXPECT_TRUE(driver.Shows("Save restored")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("was deleted while the game was running")) << driver.Describe();
    driver.PressBack();
    driver.Wait(3);
    EXPECT_FALSE(driver.Shows("was deleted while the game was running")) << "told once";
    Prefs::Close();
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::GetInt("kGoldCoin"), coins + 10);
    EXPECT_EQ(Prefs::GetInt("kCurrentLevelId"), Driver::kSampleLevel);
}

// Deleted while the player is in a level, the save is written again at the level's end, whose way home would close a
// window unread: the player is told at home.
TEST(DataFolder, ASaveDeletedInALevelIsWrittenAgainAndThePlayerToldAtHome) {
    Driver driver;
    driver.LaunchToHome(12);
    Script::Run(driver, "tap startBtn; window GameStartAlert; play; calm");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(Os::DataFolder() + "/prefs.db" + suffix);
    Script::Run(driver, "win-board; tap-if tapToContinueButton 5; leave-won; scene MainScene");
    driver.WaitUntil("the player is told", [&] { return driver.Shows("was deleted while the game was running"); }, 20);
    EXPECT_TRUE(driver.Shows("Save restored")) << driver.Describe();
    driver.PressBack();
    driver.Wait(3);
    EXPECT_FALSE(driver.Shows("was deleted while the game was running")) << "told once";
    Prefs::Close();
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::GetInt("kCurrentLevelId"), 13);
}
