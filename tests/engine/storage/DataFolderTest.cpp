#include "engine/storage/DataFolder.h"

#include "engine/os/Os.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <functional>

namespace {

int64_t LinksOf(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 ? int64_t(status.st_nlink) : -1;
}

// Every name and the contents of every file below `folder`, links as links: what a game may not change there.
std::map<std::string, std::string> TreeOf(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().string().substr(folder.size());
        if (entry.is_symlink())
            found[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            found[name] = Files::Read(entry.path()).value_or("unreadable");
        else
            found[name] = "folder";
    }
    return found;
}

// A row of no table, for what the reader does alone.
constexpr DataFolder::Entry kSmallFile{.path = "small.json", .maxBytes = 1024};

int64_t PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

// What a writer or a store adds to a name for a while belongs to the file's row; a name that no row covers has none.
TEST(DataFolder, FindsTheRowOfEveryNameThatAFileGoesBy) {
    const std::pair<const char*, const char*> cases[] = {
        {"prefs.db", "prefs.db"},
        {"prefs.db-wal", "prefs.db"},
        {"prefs.db.damaged2-shm", "prefs.db"},
        {"prefs.db.123-4.tmp", "prefs.db"},
        {"4590df36/CatchLevel.txt.10493-7.tmp", "*/CatchLevel.txt"},
        {"services/analytics.jsonl.1", "services/analytics.jsonl*"},
        {"teamLocalData.dat", "*.dat"},
        {"Configs/Level/12.json", "Configs/**"},
        {"bundles/card/899f/__data", "bundles/*/*/__data"},
        {"services/credential.damaged", "services/credential"},
        {"stray.txt", nullptr},
        {"services/other.db", nullptr},
        {"4590df36/other.txt", nullptr},
        {"prefs.dbx", nullptr},
    };
    for (const auto& [name, row] : cases) {
        const DataFolder::Entry* found = DataFolder::Find(name);
        EXPECT_EQ(found ? found->path : "none", row ? row : "none") << name;
    }
}

// Whatever stands in a file's place and can never be it is kept aside, and the file reads as missing; a file past
// its size is refused before a byte of it is read.
TEST(DataFolder, ReadingSetsAsideWhatCanNeverBeTheFile) {
    const std::string path = Os::DataFolder() + "/small.json";
    const std::pair<const char*, void (*)(const std::string&)> cases[] = {
        {"a folder", [](const std::string& at) { Files::CreateFolder(at + "/inside"); }},
        {"a link to nothing", [](const std::string& at) { std::filesystem::create_symlink(at + ".gone", at); }},
        {"a link to a folder",
         [](const std::string& at) {
             Files::CreateFolder(at + ".folder");
             std::filesystem::create_symlink(at + ".folder", at);
         }},
        {"a link to a file elsewhere",
         [](const std::string& at) {
             Files::Write(at + ".elsewhere", "{}");
             std::filesystem::create_symlink(at + ".elsewhere", at);
         }},
        {"a pipe, which nobody writes", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"too big", [](const std::string& at) { Files::Write(at, std::string(1025, 'x')); }},
        {"two gigabytes",
         [](const std::string& at) {
             Files::Write(at, "{}");
             ASSERT_EQ(truncate(at.c_str(), int64_t{2} << 30), 0);
         }},
    };
    for (const auto& [what, place] : cases) {
        place(path);
        const int64_t before = PeakMegabytes();
        std::string aside;
        EXPECT_EQ(DataFolder::Read(kSmallFile, path, &aside), std::nullopt) << what;
        EXPECT_LT(PeakMegabytes() - before, 64) << what;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path))) << what;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside))) << what << ": kept as " << aside;
        std::filesystem::remove_all(aside);
    }
    EXPECT_EQ(DataFolder::Read(kSmallFile, path), std::nullopt) << "missing";
    Files::Write(path, "{}");
    EXPECT_EQ(DataFolder::Read(kSmallFile, path), "{}");
}

// A store's log and index that can never be one are set aside alone, and the store keeps its file.
TEST(DataFolder, AStoresLogAndIndexAreClearedAlone) {
    const DataFolder::Entry store{.path = "store.db", .kind = DataFolder::Kind::Store};
    const std::string path = Os::DataFolder() + "/store.db";
    Files::Write(path, "file");
    for (const char* companion : {"-wal", "-shm"}) {
        Files::CreateFolder(path + companion);
        DataFolder::ClearPlace(store, path);
        std::filesystem::create_symlink(path + ".gone", path + companion);
        DataFolder::ClearPlace(store, path);
        Files::Write(path + ".elsewhere", "");
        std::filesystem::create_symlink(path + ".elsewhere", path + companion);
        EXPECT_EQ(DataFolder::ClearPlace(store, path).obstacle, DataFolder::Obstacle::None);
        EXPECT_EQ(Files::Read(path), "file");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + companion)));
        EXPECT_TRUE(Files::FolderExists(path + companion + ".damaged")) << companion;
        EXPECT_TRUE(std::filesystem::is_symlink(path + companion + ".damaged2")) << companion;
        EXPECT_TRUE(std::filesystem::is_symlink(path + companion + ".damaged3")) << companion;
    }
    // The file itself goes with its log and index.
    Files::Write(path + "-wal", "log");
    const std::string aside = DataFolder::SetAside(store, path, "it is damaged");
    EXPECT_EQ(Files::Read(aside), "file");
    EXPECT_EQ(Files::Read(aside + "-wal"), "log");
}

// The game writes its files whole, under a new name that it renames: a link in the place of one is replaced, and the
// file it points to never written. A line added to a file is refused where a link or a pipe stands.
TEST(Files, NothingIsWrittenThroughALink) {
    const std::string folder = Os::DataFolder();
    const std::string elsewhere = Files::CreateTemporaryFolder() + "/elsewhere";
    Files::Write(elsewhere, "theirs");
    std::filesystem::create_symlink(elsewhere, folder + "/written");
    Files::Write(folder + "/written", "ours");
    EXPECT_FALSE(std::filesystem::is_symlink(folder + "/written"));
    EXPECT_EQ(Files::Read(folder + "/written"), "ours");
    std::filesystem::create_symlink(elsewhere, folder + "/appended");
    EXPECT_THROW(Files::Append(folder + "/appended", "ours"), std::runtime_error);
    ASSERT_EQ(mkfifo((folder + "/piped").c_str(), 0600), 0);
    EXPECT_THROW(Files::Append(folder + "/piped", "ours"), std::runtime_error);
    EXPECT_EQ(Files::Read(elsewhere), "theirs");
}

// A file of the folder that shares its contents with a file elsewhere (a hard link, as a backup makes them) becomes a
// file of its own at its first write, through every writer the game has: the other keeps what it held.
TEST(Files, AFileSharedByAHardLinkIsMadeItsOwnBeforeItIsWritten) {
    const std::string folder = Os::DataFolder() + "/shared";
    const std::string elsewhere = Files::CreateTemporaryFolder();
    struct Writer {
        const char* what;
        const char* file;
        std::function<void(const std::string&)> write;
        std::function<bool(const std::string&)> wrote;
    };
    const Writer writers[] = {
        {"a line added", "log.jsonl", [](const std::string& at) { Files::Append(at, "ours\n"); },
         [](const std::string& at) { return Files::Read(at) == "theirs\nours\n"; }},
        {"opened to be written", "opened",
         [](const std::string& at) {
             const int file = Files::Open(at, O_WRONLY | O_TRUNC);
             ASSERT_GE(file, 0);
             ASSERT_EQ(write(file, "ours", 4), 4);
             close(file);
         },
         [](const std::string& at) { return Files::Read(at) == "ours"; }},
        {"the save, its file", "prefs.db",
         [](const std::string& at) {
             Prefs::Open(Files::FolderOf(at));
             Prefs::SetInt("coins", 2800);
             Prefs::Close();
         },
         [](const std::string& at) { return Database(at).Run("SELECT value FROM prefs").at(0).Int(0) == 2800; }},
        {"a store, its log", "store.db-wal",
         [](const std::string& at) {
             Database store(at.substr(0, at.size() - 4));
             store.Run("CREATE TABLE IF NOT EXISTS t (v)");
             store.Run("INSERT INTO t VALUES (1)");
         },
         [](const std::string& at) {
             return Database(at.substr(0, at.size() - 4)).Run("SELECT count(*) FROM t").at(0).Int(0) == 1;
         }},
    };
    for (const Writer& writer : writers) {
        Files::RemoveFolder(folder);
        Files::CreateFolder(folder);
        const std::string path = folder + "/" + writer.file;
        const std::string outside = elsewhere + "/" + writer.file;
        if (std::string_view(writer.file) == "prefs.db") {
            Prefs::Open(folder);
            Prefs::SetInt("coins", 150);
            Prefs::Close();
        } else if (std::string_view(writer.file).ends_with("-wal")) {
            // A log that a killed store left, which its next opening writes.
            {
                Database store(path.substr(0, path.size() - 4));
                store.Run("PRAGMA wal_autocheckpoint = 0");
                store.Run("CREATE TABLE t (v)");
                ASSERT_GT(Files::Size(path), 0) << writer.what;
                std::filesystem::copy_file(path, path + ".kept");
            }
            std::filesystem::rename(path + ".kept", path);
        } else {
            Files::Write(path, "theirs\n");
        }
        std::filesystem::remove(outside);
        // Another's file, open to all: the game's copy of it is the player's alone, as the game's own files are.
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        std::filesystem::create_hard_link(path, outside);
        const std::map<std::string, std::string> before = TreeOf(elsewhere);
        writer.write(path);
        EXPECT_EQ(TreeOf(elsewhere), before) << writer.what;
        struct stat own{};
        if (stat(path.c_str(), &own) == 0) EXPECT_EQ(own.st_mode & 07777, 0600u) << writer.what;
        struct stat theirs{};
        ASSERT_EQ(stat(outside.c_str(), &theirs), 0);
        EXPECT_EQ(theirs.st_mode & 07777, 0666u) << writer.what << ": the other name keeps its rights";
        EXPECT_EQ(LinksOf(outside), 1) << writer.what;
        EXPECT_LE(LinksOf(path), 1) << writer.what; // a store's log goes when it closes
        EXPECT_TRUE(writer.wrote(path)) << writer.what;
        std::filesystem::remove(outside);
    }
    Files::RemoveFolder(folder);
}

// A folder of the data folder that is a link to a folder elsewhere: nothing is read, made, written or removed in the
// folder it points to, by any call of the file layer or the store's.
TEST(Files, NothingIsOpenedOrMadeThroughALinkedFolder) {
    const std::string folder = Os::DataFolder();
    const std::string elsewhere = Files::CreateTemporaryFolder();
    Files::Write(elsewhere + "/file", "theirs");
    Files::CreateFolder(elsewhere + "/inner");
    {
        Database(elsewhere + "/store.db").Run("CREATE TABLE t (v)");
    }
    const std::string linked = folder + "/linked";
    std::filesystem::create_symlink(elsewhere, linked);
    const std::map<std::string, std::string> before = TreeOf(elsewhere);
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"read", [&] { EXPECT_EQ(Files::Read(linked + "/file"), std::nullopt); }},
        {"seen", [&] { EXPECT_FALSE(Files::Exists(linked + "/file") || Files::FolderExists(linked + "/inner")); }},
        {"listed", [&] { EXPECT_THAT(Files::List(linked), testing::IsEmpty()); }},
        {"written whole", [&] { EXPECT_THROW(Files::Write(linked + "/file", "ours"), std::runtime_error); }},
        {"a line added", [&] { EXPECT_THROW(Files::Append(linked + "/new", "ours"), std::runtime_error); }},
        {"a folder made", [&] { EXPECT_THROW(Files::CreateFolder(linked + "/more/deeper"), std::runtime_error); }},
        {"a file removed", [&] { EXPECT_THROW(Files::Remove(linked + "/file"), std::runtime_error); }},
        {"a folder removed", [&] { EXPECT_THROW(Files::RemoveFolder(linked + "/inner"), std::runtime_error); }},
        {"moved", [&] { EXPECT_THROW(Files::Move(linked + "/file", folder + "/taken"), std::runtime_error); }},
        {"a store opened", [&] { EXPECT_THROW(Database(linked + "/store.db"), DatabaseError); }},
        {"a store made", [&] { EXPECT_THROW(Database(linked + "/new.db"), DatabaseError); }},
        {"opened", [&] { EXPECT_LT(Files::Open(linked + "/file", O_RDWR), 0); }},
    };
    for (const auto& [what, call] : calls) {
        call();
        EXPECT_EQ(TreeOf(elsewhere), before) << what;
    }
    // Removing the link removes the link alone.
    Files::RemoveFolder(linked);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(linked)));
    EXPECT_EQ(TreeOf(elsewhere), before);
}

// A folder of the data folder that is a link to one elsewhere is set aside as the link it is, and what it held of the
// game's own files is copied into a folder of the game's own in its place, as a file shared by a hard link is made one
// of its own: the install's secret and a store with the frames of its log are read as they were, what is no file of
// the table or too big for its row stays behind, and the folder the link points to is left as it was, whatever the
// game then writes. A link to a folder that holds none of them leaves the place missing.
TEST(DataFolder, ALinkedFolderIsSetAsideAndWhatItHeldCopiedIntoOneOfItsOwn) {
    const DataFolder::Entry& secret = *DataFolder::Find("services/credential");
    const std::string linked = Os::DataFolder() + "/services";
    const std::string path = linked + "/credential";
    for (const bool filesThere : {true, false}) {
        std::filesystem::remove_all(linked);
        std::filesystem::remove_all(linked + ".damaged");
        const std::string elsewhere = Files::CreateTemporaryFolder();
        if (filesThere) {
            Files::Write(elsewhere + "/credential", std::string(64, 'a'));
            Database store(elsewhere + "/accounts.db");
            store.Run("CREATE TABLE t (v)");
            store.Run("INSERT INTO t VALUES (7)");
            store.KeepTheLogAtClose();
            Files::Write(elsewhere + "/notes.txt", "no file of the game's");
            Files::Write(elsewhere + "/remote_values.json", std::string(5 << 20, ' '));
        }
        std::filesystem::create_symlink(elsewhere, linked);
        const std::map<std::string, std::string> before = TreeOf(elsewhere);
        if (filesThere) ASSERT_TRUE(before.contains("/accounts.db-wal"));
        EXPECT_EQ(DataFolder::Inspect(secret, path),
                  filesThere ? DataFolder::Obstacle::LinkedFolder : DataFolder::Obstacle::Missing);
        std::string aside;
        EXPECT_EQ(DataFolder::Read(secret, path, &aside),
                  filesThere ? std::optional<std::string>(std::string(64, 'a')) : std::nullopt);
        EXPECT_EQ(aside, "");
        EXPECT_TRUE(std::filesystem::is_symlink(linked + ".damaged"));
        EXPECT_FALSE(std::filesystem::is_symlink(linked));
        if (filesThere) {
            EXPECT_EQ(Database(linked + "/accounts.db").Run("SELECT v FROM t").at(0).Int(0), 7);
            EXPECT_FALSE(Files::Exists(linked + "/notes.txt"));
            EXPECT_FALSE(Files::Exists(linked + "/remote_values.json"));
        }
        DataFolder::Write(secret, path, "ours");
        EXPECT_EQ(Files::Read(path), "ours");
        EXPECT_EQ(TreeOf(elsewhere), before);
        std::filesystem::remove_all(linked);
        std::filesystem::remove(linked + ".damaged");
    }
}

// Only links below the data folder are refused: one reached through a link above it (a home folder on a linked mount)
// is read, written, listed and stored in as any other, and what the game writes lands in the folder the link leads to.
TEST(Files, ADataFolderReachedThroughALinkAboveItIsUsedAsAnyOther) {
    const std::string before = Os::DataFolder();
    const std::string mount = Files::CreateTemporaryFolder();
    const std::string home = Files::CreateTemporaryFolder() + "/home";
    std::filesystem::create_symlink(mount, home);
    Os::SetDataFolder(home + "/larkbloom");
    const std::string folder = Os::DataFolder();
    Prefs::Open(folder);
    Prefs::SetInt("walk", 7);
    Prefs::Commit();
    Files::Write(folder + "/account/level.txt", "board");
    Files::CreateFolder(folder + "/services");
    Files::Append(folder + "/services/analytics.jsonl", "{}\n");
    Database(folder + "/services/documents.db").Run("CREATE TABLE t (v)");
    EXPECT_EQ(Files::Read(folder + "/account/level.txt"), "board");
    EXPECT_THAT(Files::List(folder + "/services"), testing::Contains("analytics.jsonl"));
    Prefs::Close();
    for (const char* name : {"/prefs.db", "/account/level.txt", "/services/analytics.jsonl", "/services/documents.db"})
        EXPECT_TRUE(std::filesystem::is_regular_file(mount + "/larkbloom" + name)) << name;
    // The next launch, given the same folder.
    Os::SetDataFolder(home + "/larkbloom");
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(Prefs::GetInt("walk", 0), 7);
    Prefs::Close();
    Os::SetDataFolder(before);
}

// A backup made by hard links while the game plays (a snapshot tool's) shares the open save with the game: the game's
// next commit makes the save and its log files of their own first, and the backup keeps what it held.
TEST(Prefs, ASaveSharedByALinkWhileTheGamePlaysIsMadeItsOwnBeforeTheNextCommit) {
    const std::string folder = Os::DataFolder() + "/playing";
    const std::string backup = Files::CreateTemporaryFolder();
    Prefs::Open(folder);
    Prefs::SetInt("before", 1);
    Prefs::Commit();
    std::vector<std::string> shared;
    for (const std::string& name : Files::List(folder))
        if (name.starts_with("prefs.db")) {
            ASSERT_EQ(link((folder + "/" + name).c_str(), (backup + "/" + name).c_str()), 0) << name;
            shared.push_back(name);
        }
    ASSERT_THAT(shared, testing::Contains("prefs.db-wal"));
    // What the backup holds, file by file, short enough to be told.
    const auto digest = [&] {
        std::map<std::string, size_t> files;
        for (const auto& [name, contents] : TreeOf(backup)) files[name] = std::hash<std::string>()(contents);
        return files;
    };
    const std::map<std::string, size_t> kept = digest();
    Prefs::SetInt("after", 2);
    Prefs::Commit();
    EXPECT_EQ(digest(), kept);
    for (const std::string& name : Files::List(folder)) {
        struct stat status{};
        ASSERT_EQ(lstat((folder + "/" + name).c_str(), &status), 0);
        EXPECT_EQ(status.st_nlink, 1u) << name;
    }
    // Shared again, and closed with nothing left to commit: the close folds the log into a file of the game's own.
    for (const std::string& name : shared) {
        std::filesystem::remove(backup + "/" + name);
        if (Files::Exists(folder + "/" + name))
            ASSERT_EQ(link((folder + "/" + name).c_str(), (backup + "/" + name).c_str()), 0) << name;
    }
    const std::map<std::string, size_t> keptAtClose = digest();
    Prefs::Close();
    EXPECT_EQ(digest(), keptAtClose);
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::GetInt("before"), 1);
    EXPECT_EQ(Prefs::GetInt("after"), 2);
    Prefs::Close();
}
