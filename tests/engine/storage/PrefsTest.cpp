#include "engine/storage/Prefs.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "lab/ScratchDisk.h"
#include "tests/engine/core/LogLines.h"

#include <gmock/gmock.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>

namespace {

// Returns the child's exit code, or -1 when a signal ended it.
int InAnotherProcess(const std::function<int()>& work) {
    if (fork() == 0) _exit(work());
    int status = 0;
    wait(&status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// As a player's device runs the game: without the rights that pass over a file's own, even under the superuser.
void AsAPlayer() {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (geteuid() == 0 && syscall(SYS_capset, &header, none) != 0) _exit(90);
}

} // namespace

TEST(Prefs, KeepEveryTypeAndDeletionAcrossARestart) {
    const std::string text("a\0'; --", 7);
    Prefs::Open(Os::DataFolder());
    Prefs::SetInt("", -7);
    Prefs::SetFloat("float", 2);
    Prefs::SetString("text", text);
    Prefs::SetString("digits", "007");
    Prefs::SetString("empty", "");
    Prefs::SetBlob("blob", std::vector<uint8_t>{0, 255});
    Prefs::SetInt("gone", 1);
    Frame::Step();
    Prefs::DeleteKey("gone");

    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::GetInt(""), -7);
    EXPECT_EQ(Prefs::GetFloat("float"), 2);
    EXPECT_EQ(Prefs::GetString("text"), text);
    EXPECT_EQ(Prefs::GetString("digits"), "007");
    EXPECT_EQ(Prefs::GetInt("digits", 5), 5) << "a text is no int";
    EXPECT_EQ(Prefs::GetString("empty", "fallback"), "");
    EXPECT_THAT(Prefs::GetBlob("blob"), testing::ElementsAre(0, 255));
    EXPECT_FALSE(Prefs::HasKey("gone"));

    Prefs::DeleteAll();
    Prefs::Open(Os::DataFolder());
    EXPECT_THAT(Prefs::Keys(), testing::IsEmpty());
}

TEST(Prefs, AKillKeepsWholeFramesOnly) {
    const std::string folder = Os::DataFolder();
    InAnotherProcess([&] {
        Prefs::Open(folder);
        Prefs::SetInt("coins", 900);
        Frame::Step();
        Prefs::SetInt("coins", 0);
        Prefs::Save();
        return raise(SIGKILL);
    });
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::GetInt("coins"), 900);
}

TEST(Prefs, ADamagedStoreIsSetAsideUntouched) {
    const std::string path = Os::DataFolder() + "/prefs.db";
    Prefs::Open(Os::DataFolder());
    Prefs::SetString("record", std::string(20000, 'x'));
    Prefs::Close();
    const std::string truncated = Files::Read(path)->substr(0, 9000);
    const std::string garbage(5000, '?');
    for (const std::string& damaged : {truncated, garbage, std::string()}) {
        Files::Write(path, damaged);
        Prefs::Open(Os::DataFolder());
        EXPECT_FALSE(Prefs::HasKey("record"));
        EXPECT_EQ(Prefs::DamagedCopy(), path + (damaged == truncated ? ".damaged"
                                                : damaged.empty()    ? ".damaged3"
                                                                     : ".damaged2"));
        Prefs::Close();
    }
    EXPECT_TRUE(Files::Read(path + ".damaged") == truncated);
    EXPECT_TRUE(Files::Read(path + ".damaged2") == garbage);
    EXPECT_TRUE(Files::Read(path + ".damaged3") == "") << "an empty store is no new player's";

    // The new store names the copy over restarts, until the game has done with it.
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::DamagedCopy(), path + ".damaged3");
    Prefs::ForgetDamagedCopy();
    Prefs::Close();
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::DamagedCopy(), "");
}

TEST(Prefs, ReadWhatCanBeReadOfAValueStoredAsAnotherType) {
    Prefs::Open(Os::DataFolder());
    Prefs::Close();
    {
        Database db(Os::DataFolder() + "/prefs.db");
        db.Run("INSERT INTO prefs VALUES ('text', '5000'), ('real', 5000.75), ('null', NULL), ('huge', 99999999999),"
               "('low', -99999999999), ('words', 'five'), ('blob', x'7B7D'), ('wide', '1e30')");
    }
    Prefs::Open(Os::DataFolder());
    struct Case {
        const char* key;
        std::optional<int64_t> whole;
        std::optional<std::string> text;
        int asInt;
    };
    const int64_t widest = static_cast<int64_t>(9.2e18);
    for (const Case& c :
         {Case{"text", 5000, "5000", -1}, Case{"real", 5000, "5000.75", -1},
          Case{"null", std::nullopt, std::nullopt, -1}, Case{"huge", 99999999999, "99999999999", INT32_MAX},
          Case{"low", -99999999999, "-99999999999", INT32_MIN}, Case{"words", std::nullopt, "five", -1},
          Case{"blob", std::nullopt, "{}", -1}, Case{"wide", widest, "1e30", -1},
          Case{"missing", std::nullopt, std::nullopt, -1}}) {
        EXPECT_EQ(Prefs::GetWhole(c.key), c.whole) << c.key;
        EXPECT_EQ(Prefs::GetText(c.key), c.text) << c.key;
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt) << c.key;
    }
}

TEST(Prefs, ASecondRowForAKeyIsRepairedAwayAtOpen) {
    {
        Database db(Os::DataFolder() + "/prefs.db");
        db.Run("CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        db.Run("INSERT INTO prefs VALUES ('coins', 100), (CAST('coins' AS BLOB), 5), (CAST('lives' AS BLOB), 3)");
    }
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::GetInt("coins"), 100) << "the row that the game wrote";
    EXPECT_EQ(Prefs::GetInt("lives"), 3);
    Prefs::SetInt("coins", 157);
    Prefs::Close();
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::GetInt("coins"), 157);
    Prefs::Close();
    Database db(Os::DataFolder() + "/prefs.db");
    EXPECT_EQ(db.Run("SELECT count(*) FROM prefs").at(0).Int(0), 2);
    EXPECT_THROW(db.Run("INSERT INTO prefs VALUES (CAST('coins' AS BLOB), 5)"), DatabaseError);
}

// A table made by another hand without its key may hold two text rows for one key: the first is kept, the rest
// reported, and the table gets its key again.
TEST(Prefs, TwoTextRowsForOneKeyAreRepairedAwayAtOpen) {
    {
        Database db(Os::DataFolder() + "/prefs.db");
        db.Run("CREATE TABLE prefs (key, value)");
        db.Run("INSERT INTO prefs VALUES ('coins', 100), ('coins', 999999), ('lives', 3)");
    }
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("extra rows", reports);
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::GetInt("coins"), 100) << "the first row";
    EXPECT_EQ(Prefs::GetInt("lives"), 3);
    EXPECT_EQ(reports.size(), 1u);
    Prefs::Close();
    Database db(Os::DataFolder() + "/prefs.db");
    EXPECT_EQ(db.Run("SELECT count(*) FROM prefs").at(0).Int(0), 2);
    EXPECT_THROW(db.Run("INSERT INTO prefs VALUES ('coins', 5)"), DatabaseError);
}

TEST(Prefs, TheSaveAndItsFolderAreThePlayersAlone) {
    const std::string folder = Os::DataFolder() + "/player";
    Os::SetDataFolder(folder);
    Prefs::Open(folder);
    Prefs::SetInt("coins", 1);
    Prefs::Commit();
    Files::Write(folder + "/services/credential", "secret");
    const auto rights = [](const std::string& path) { return std::filesystem::status(path).permissions(); };
    using std::filesystem::perms;
    EXPECT_EQ(rights(folder), perms::owner_all);
    for (const char* file : {"/prefs.db", "/prefs.db-wal", "/services/credential"})
        EXPECT_EQ(rights(folder + file), perms::owner_read | perms::owner_write) << file;
    Prefs::Close();
}

TEST(Prefs, ASecondInstanceIsRefused) {
    const std::string folder = Os::DataFolder();
    Prefs::Open(folder);
    const int refused = InAnotherProcess([&] {
        std::filesystem::remove(folder + "/lock"); // whatever a player may delete, the save is still in use
        try {
            Prefs::Open(folder);
        } catch (const std::runtime_error& error) {
            return std::string(error.what()).find("already running") != std::string::npos ? 1 : 0;
        }
        return 0;
    });
    EXPECT_EQ(refused, 1);
}

TEST(Database, ATransactionThatThrowsLeavesNothing) {
    Database db(Database::kInMemory);
    db.Run("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    const auto insertTwice = [&] {
        db.Run("INSERT INTO t VALUES (?)", {1});
        db.Run("INSERT INTO t VALUES (?)", {1});
    };
    EXPECT_THROW(db.Transaction(insertTwice), DatabaseError);
    EXPECT_EQ(db.Run("SELECT count(*) FROM t").at(0).Int(0), 0);
}

// A disk of 256 KiB of its own, which the test fills to the last byte.
class SmallDisk : public testing::Test {
protected:
    void SetUp() override {
        try {
            disk.emplace(256 * 1024);
        } catch (const GameError& error) {
            GTEST_SKIP() << error.what();
        }
        folder = disk->Folder() + "/save";
    }
    void Fill() { disk->Fill(); }
    void Empty() { disk->Empty(); }

    std::optional<ScratchDisk> disk;
    std::string folder;
};

TEST_F(SmallDisk, AFullDiskSaysSoAndKeepsTheLastGoodSave) {
    using testing::HasSubstr;
    Prefs::Open(folder);
    Prefs::SetInt("coins", 900);
    Prefs::Close();
    // A start on the full disk plays on what the save holds, and says at its first commit that it cannot save.
    Fill();
    ASSERT_NO_THROW(Prefs::Open(folder));
    EXPECT_EQ(Prefs::GetInt("coins"), 900);
    Prefs::SetInt("coins", 950);
    Frame::Step();
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(HasSubstr("cannot be saved: the disk is full")));
    EXPECT_TRUE(Prefs::DiskIsFull());
    Prefs::Close();
    Empty();
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::GetInt("coins"), 900);
    Fill();
    Prefs::SetInt("coins", 0);
    Prefs::SetString("record", std::string(20000, 'x'));
    EXPECT_FALSE(Prefs::DiskIsFull());
    Frame::Step();
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(HasSubstr("cannot be saved: the disk is full")));
    EXPECT_TRUE(Prefs::DiskIsFull());
    Prefs::Close();
    Empty();
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::GetInt("coins"), 900);
    EXPECT_FALSE(Prefs::HasKey("record"));
}

// A log or index that can never be one would stop the game from starting, or from ever saving again: each is set
// aside alone, and the save opens from its file and saves.
TEST(Prefs, ALogOrIndexThatCanNeverBeOneIsSetAsideAndTheSaveGoesOn) {
    // A link to a file that is there, outside the folder, is no log of this save's either: it is never opened.
    static const std::string outside = Files::CreateTemporaryFolder() + "/elsewhere";
    const auto linkOutside = [](const std::string& at) {
        Files::Write(outside, "");
        std::filesystem::create_symlink(outside, at);
    };
    const std::pair<const char*, void (*)(const std::string&)> cases[] = {
        {"-wal", [](const std::string& at) { Files::CreateFolder(at); }},
        {"-wal", [](const std::string& at) { std::filesystem::create_symlink(at + ".gone/x", at); }},
        {"-wal", linkOutside},
        {"-shm", [](const std::string& at) { Files::CreateFolder(at); }},
        {"-shm", [](const std::string& at) { std::filesystem::create_symlink(at + ".gone/x", at); }},
        {"-shm", linkOutside},
        {"-journal", [](const std::string& at) { Files::CreateFolder(at); }},
        {"-journal", [](const std::string& at) { std::filesystem::create_symlink(at + ".gone/x", at); }},
        {"-journal", linkOutside},
    };
    const std::string folder = Os::DataFolder();
    int round = 0;
    for (const auto& [companion, place] : cases) {
        Prefs::Open(folder);
        Prefs::SetInt("coins", ++round);
        Prefs::Close();
        place(folder + "/prefs.db" + companion);
        ASSERT_NO_THROW(Prefs::Open(folder)) << companion << " " << round;
        // Set aside, not left at its place for the store to meet again.
        struct stat standing{};
        EXPECT_FALSE(lstat((folder + "/prefs.db" + companion).c_str(), &standing) == 0 && !S_ISREG(standing.st_mode))
            << companion << " " << round << ": still stands at its place";
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(folder + "/prefs.db" + companion + ".damaged")))
            << companion << " " << round;
        EXPECT_EQ(Prefs::GetInt("coins"), round);
        EXPECT_EQ(Prefs::DamagedCopy(), "") << "the save itself is whole";
        Prefs::SetInt("coins", 100 + round);
        Prefs::Commit();
        EXPECT_EQ(Prefs::CommitFailure(), "") << companion << " " << round;
        Prefs::Close();
        Prefs::Open(folder);
        EXPECT_EQ(Prefs::GetInt("coins"), 100 + round);
        Prefs::Close();
        std::filesystem::remove_all(folder + "/prefs.db" + companion + ".damaged");
        EXPECT_EQ(Files::Size(outside), 0) << companion << " " << round << ": written through the link";
    }
}

// A log that may be read but not written (mode 0400) would stop every opening, and is set aside; the frames it holds
// that its file lacks, a killed game's last ones, are kept all the same: a copy that may be written takes its place.
TEST(Prefs, ALogThatMayOnlyBeReadIsSetAsideAndItsFramesKept) {
    const std::string folder = Os::DataFolder();
    InAnotherProcess([&] {
        Prefs::Open(folder);
        Prefs::SetInt("coins", 90);
        Prefs::Commit();
        return raise(SIGKILL);
    });
    ASSERT_EQ(chmod((folder + "/prefs.db-wal").c_str(), 0400), 0);
    EXPECT_EQ(InAnotherProcess([&] {
                  AsAPlayer();
                  Prefs::Open(folder);
                  const int coins = Prefs::GetInt("coins");
                  Prefs::SetInt("coins", coins + 1);
                  Prefs::Commit();
                  // What it read, as the exit code (which holds a byte); none when the commit failed.
                  return Prefs::CommitFailure().empty() ? coins : 0;
              }),
              90);
    EXPECT_TRUE(Files::Exists(folder + "/prefs.db-wal.damaged"));
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::GetInt("coins"), 91);
}

// The save as a link to a file elsewhere is set aside with the log that the folder holds, as a damaged save is: the
// file it points to is never opened, nor a log made beside it.
TEST(Prefs, ASaveThatIsALinkIsSetAsideWithItsOwnLog) {
    const std::string folder = Os::DataFolder();
    const std::string outside = Files::CreateTemporaryFolder();
    Prefs::Open(folder);
    Prefs::SetInt("coins", 97);
    Prefs::Close();
    Files::Move(folder + "/prefs.db", outside + "/prefs.db");
    std::filesystem::create_symlink(outside + "/prefs.db", folder + "/prefs.db");
    Files::Write(folder + "/prefs.db-wal", "the folder's own log");
    Prefs::Open(folder);
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_EQ(Prefs::DamagedCopy(), folder + "/prefs.db.damaged");
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/prefs.db.damaged"));
    EXPECT_EQ(Files::Read(folder + "/prefs.db.damaged-wal"), "the folder's own log");
    Prefs::SetInt("coins", 126);
    Prefs::Close();
    EXPECT_EQ(Files::List(outside), std::vector<std::string>{"prefs.db"});
    Prefs::Open(outside);
    EXPECT_EQ(Prefs::GetInt("coins"), 97) << "the file the link points to is as it was";
}

// The save deleted, with its log and index, from under the running game: the game holds every value, and writes
// them whole into a new file, once.
TEST(Prefs, ASaveDeletedUnderTheRunningGameIsWrittenAgainFromWhatItHolds) {
    const std::string folder = Os::DataFolder() + "/player";
    const std::pair<const char*, void (*)(const std::string&)> cases[] = {
        {"the file, its log and its index",
         [](const std::string& at) {
             for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(at + "/prefs.db" + suffix);
         }},
        {"the whole folder", [](const std::string& at) { std::filesystem::remove_all(at); }},
    };
    for (const auto& [what, remove] : cases) {
        Prefs::Open(folder);
        Prefs::SetInt("coins", 5);
        Prefs::SetString("name", "Wren");
        Prefs::Commit();
        remove(folder);
        Prefs::SetInt("coins", 6);
        Prefs::Commit();
        EXPECT_EQ(Prefs::CommitFailure(), "") << what;
        EXPECT_TRUE(Prefs::TakeRewriteNotice()) << what;
        EXPECT_FALSE(Prefs::TakeRewriteNotice()) << "once";
        Prefs::Close();
        Prefs::Open(folder);
        EXPECT_EQ(Prefs::GetInt("coins"), 6) << what;
        EXPECT_EQ(Prefs::GetString("name"), "Wren") << what;
        Prefs::Close();
    }
}

// A wipe of the data folder that is to show at the next launch: the game lets go of its save first, and writes
// nothing more into the folder.
TEST(Prefs, ASaveLetGoOfWritesNothingMore) {
    const std::string folder = Os::DataFolder() + "/player";
    Prefs::Open(folder);
    Prefs::SetInt("coins", 5);
    Prefs::Commit();
    Prefs::LetGo();
    std::filesystem::remove_all(folder);
    Prefs::SetInt("coins", 6);
    Prefs::Commit();
    EXPECT_EQ(Prefs::CommitFailure(), "");
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(Prefs::GetInt("coins"), 6) << "the game plays on what it holds";
}

// Where a second copy of the game has begun a save of its own meanwhile, the first writes nothing into it, and says
// why it cannot save.
TEST(Prefs, ASaveDeletedAndTakenByASecondCopyIsNotWrittenOver) {
    const std::string folder = Os::DataFolder();
    Prefs::Open(folder);
    Prefs::SetInt("coins", 5);
    Prefs::Commit();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(folder + "/prefs.db" + suffix);
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t second = fork();
    if (second == 0) {
        Prefs::Open(folder);
        Prefs::SetInt("coins", 1);
        Prefs::Commit();
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        (void)!read(done[0], &byte, 1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    Prefs::SetInt("coins", 7);
    Prefs::Commit();
    EXPECT_TRUE(Prefs::TakenOver());
    EXPECT_THAT(Prefs::CommitFailure(), testing::HasSubstr("another copy of the game"));
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("deleted while the game ran")));
    (void)!write(done[1], &byte, 1);
    waitpid(second, nullptr, 0);
    Prefs::Close();
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::GetInt("coins"), 1) << "the second copy's save stands";
}
