#include "engine/storage/DataFolder.h"

#include "engine/os/Os.h"
#include "engine/storage/Files.h"

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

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
