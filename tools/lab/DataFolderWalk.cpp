#include "lab/DataFolderWalk.h"

#include "lab/Driver.h"
#include "lab/LevelPlay.h"
#include "lab/OpenedFiles.h"
#include "lab/ScratchDisk.h"
#include "lab/Script.h"
#include "lab/Workers.h"

#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/level/logic/BoardLogic.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/player/SaveTraces.h"
#include "game/ui/windows/SceneMgr.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace {

constexpr double kPatienceForPlayable = 60;
// Far past every row's limit: a reader that took it whole would hold two gigabytes.
constexpr int64_t kHugeBytes = int64_t{2} << 30;
// A disk nearly full: too little for the save's log and index, let alone a frame.
constexpr uintmax_t kNearlyFullBytes = 16 << 10;

// The save's messages, and words that no message may say while the cloud holds a copy and answers. The cloud copy
// stopped is one of them: no trouble of the data folder may cost the install the use of its own save in the cloud.
constexpr const char* kMessages[] = {"Save restored", "Save damaged", "Save missing",      "Level not resumed",
                                     "Cannot save",   "Disk full",    "Cloud save stopped"};
constexpr const char* kUntrue[] = {"no copy of it was found", "could not be reached"};

// The walk plays without the rights that pass over a file's own: as root, the process gives up its capabilities, and
// a file that its owner may not read is then unreadable to the game as it is on a player's device.
void Unprivileged() {
    if (geteuid() != 0) return;
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capset, &header, none) != 0) Fail("cannot give up the rights over others' files");
}

bool IsPlayable() {
    if (Driver::IsHomePresented()) return true;
    const Ref<BoardLogic> board = BoardLogic::Current();
    return board && board->isPlayable() && !SceneMgr::isSceneLoading;
}

// A start as a player makes it: the launch, the screen it leads to, and the messages that come there.
WalkStart Start(Driver& driver, double realSeconds, const std::function<void()>& oncePlayable) {
    WalkStart start;
    const Log::Listener reports([&](LogLevel, std::string_view line) {
        if (line.find("The saved ") != std::string_view::npos) start.recordReports.emplace_back(line);
    });
    driver.Launch();
    const double end = Time::RealNow() + kPatienceForPlayable;
    while (!IsPlayable() && Time::RealNow() < end) driver.Step();
    start.playable = IsPlayable();
    if (!start.playable) start.failure = "no playable screen:\n" + driver.Describe();
    if (start.playable && oncePlayable) oncePlayable();
    // The messages come at home, some seconds in; each counts as told once it is answered.
    for (int second = 0; second < 6; ++second) {
        driver.Wait(1);
        for (const char* words : kMessages)
            if (driver.Shows(words) && std::ranges::find(start.told, words) == start.told.end())
                start.told.push_back(words);
        for (const char* words : kUntrue)
            if (driver.Shows(words) && std::ranges::find(start.told, words) == start.told.end())
                start.told.push_back(words);
        if (driver.Shows("Notice") || std::ranges::any_of(kMessages, [&](const char* w) { return driver.Shows(w); }))
            driver.PressBack();
    }
    for (const double end = Time::RealNow() + realSeconds; Time::RealNow() < end;) driver.Step();
    start.level = PlayerData::MaxUnlockLevelId();
    start.coins = PlayerData::GoldCoin();
    start.faults = Faults::Take();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    start.peakMegabytes = usage.ru_maxrss / 1024;
    return start;
}

std::string ToJson(const WalkStart& start) {
    ValueList told(start.told.begin(), start.told.end());
    ValueList faults(start.faults.begin(), start.faults.end());
    ValueList reports(start.recordReports.begin(), start.recordReports.end());
    return Json::Print(ValueMap{{"playable", start.playable},
                                {"reports", reports},
                                {"level", start.level},
                                {"coins", start.coins},
                                {"told", told},
                                {"faults", faults},
                                {"peak", start.peakMegabytes},
                                {"failure", start.failure}});
}

WalkStart FromJson(const std::string& text) {
    WalkStart start;
    const std::optional<Value> read = Json::Parse(text);
    if (!read || !read->IsMap()) {
        start.failure = "the start ended before it reported";
        return start;
    }
    start.playable = read->Member("playable").AsBool();
    start.level = int(read->Member("level").AsInteger());
    start.coins = int(read->Member("coins").AsInteger());
    for (const Value& line : read->Member("told").AsList()) start.told.push_back(line.AsText());
    for (const Value& line : read->Member("faults").AsList()) start.faults.push_back(line.AsText());
    for (const Value& line : read->Member("reports").AsList()) start.recordReports.push_back(line.AsText());
    start.peakMegabytes = read->Member("peak").AsInteger();
    start.failure = read->Member("failure").AsText();
    return start;
}

// One start in a child of its own, which reports to a file outside the data folder and then is killed, or ends.
WalkStart StartAlone(const std::string& folder, bool killed, double realSeconds = 0,
                     const std::function<void()>& oncePlayable = {}) {
    const std::string report = Files::CreateTemporaryFolder();
    const int exit = InAnotherProcess([&] {
        Unprivileged();
        // A start that waits for ever (on a pipe, say) ends, and is told as such.
        alarm(unsigned(kPatienceForPlayable + 30 + realSeconds));
        Driver driver({.dataFolder = folder});
        const std::string json = ToJson(Start(driver, realSeconds, oncePlayable));
        Files::Write(report + "/start.json", json);
        if (killed) raise(SIGKILL);
        std::_Exit(0);
    });
    WalkStart start = FromJson(Files::Read(report + "/start.json").value_or(""));
    Files::RemoveFolder(report);
    if (start.failure.empty() && exit != (killed ? -SIGKILL : 0))
        start.failure = Format("the start ended with {0}", exit);
    return start;
}

// Every name below `folder` and what each holds, links as links: what no game may change outside its data folder.
std::map<std::string, std::string> TreeOf(const std::string& folder) {
    std::map<std::string, std::string> found;
    std::error_code failed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, failed)) {
        const std::string name = entry.path().string().substr(folder.size());
        std::error_code unread;
        if (entry.is_symlink())
            found[name] = "a link to " + std::filesystem::read_symlink(entry.path(), unread).string();
        else if (entry.is_regular_file())
            found[name] = Files::Read(entry.path()).value_or("unreadable");
        else
            found[name] = "a folder";
    }
    return found;
}

// What differs between two snapshots, a line each.
std::vector<std::string> Changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> changes;
    for (const auto& [name, held] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            changes.push_back(name + " is gone");
        else if (now->second != held)
            changes.push_back(name + " was changed");
    }
    for (const auto& [name, held] : after)
        if (!before.contains(name)) changes.push_back(name + " was made");
    return changes;
}

void RemoveAll(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void WriteGarbage(const std::string& path) {
    std::string garbage(8192, '\0');
    uint32_t state = 2463534242u;
    for (char& byte : garbage) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    RemoveAll(path);
    Files::Write(path, garbage);
}

// A file that the played folder lacks is made, for the troubles that need one to be there.
void EnsureThere(const std::string& path) {
    if (!Files::Exists(path)) Files::Write(path, "{}");
}

bool IsCompanion(const std::string& file) {
    return std::ranges::any_of(Database::kCompanions, [&](std::string_view suffix) { return file.ends_with(suffix); });
}

// Each store of the folder as a game that closed leaves it: its log folded into its file, and no log or index beside
// it, which the next opening must make again.
void AsAfterAClose(const std::string& folder) {
    std::vector<std::string> stores;
    for (const auto& found : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = found.path().string();
        const DataFolder::Entry* entry = DataFolder::Find(path.substr(folder.size() + 1));
        if (found.is_regular_file() && entry && entry->kind == DataFolder::Kind::Store && !IsCompanion(path) &&
            path.find(".damaged") == std::string::npos)
            stores.push_back(path);
    }
    for (const std::string& path : stores) {
        Database(path).Run("PRAGMA wal_checkpoint(TRUNCATE)");
        RemoveAll(path + "-wal");
        RemoveAll(path + "-shm");
    }
}

// Gives the trouble; for a link outside, says where the file it points to stands.
std::string GiveAt(const std::string& path, FileTrouble trouble, const DataFolder::Entry& entry) {
    Files::CreateFolder(Files::FolderOf(path));
    switch (trouble) {
    case FileTrouble::Missing:
        RemoveAll(path);
        if (entry.kind == DataFolder::Kind::Store && !IsCompanion(path))
            for (const std::string_view suffix : Database::kCompanions) RemoveAll(path + std::string(suffix));
        break;
    case FileTrouble::Damaged:
        WriteGarbage(path);
        // A store's log holds pages that stand in for its file's: damaged, the file is damaged with its log.
        if (entry.kind == DataFolder::Kind::Store && !IsCompanion(path)) RemoveAll(path + "-wal");
        break;
    case FileTrouble::Folder:
        RemoveAll(path);
        Files::CreateFolder(path);
        break;
    case FileTrouble::LinkToNothing:
        RemoveAll(path);
        std::filesystem::create_symlink(path + ".gone/nothing", path);
        break;
    case FileTrouble::Unreadable:
        EnsureThere(path);
        chmod(path.c_str(), 0);
        break;
    case FileTrouble::Unwritable:
        EnsureThere(path);
        chmod(path.c_str(), 0400);
        break;
    case FileTrouble::WriteOnly:
        EnsureThere(path);
        chmod(path.c_str(), 0200);
        break;
    case FileTrouble::TooBig:
        EnsureThere(path);
        if (truncate(path.c_str(), kHugeBytes) != 0) Fail("cannot make {0} big", path);
        break;
    case FileTrouble::Pipe:
        RemoveAll(path);
        if (mkfifo(path.c_str(), 0600) != 0) Fail("cannot make a pipe at {0}", path);
        break;
    case FileTrouble::HardLinkOutside: {
        // The file stays where it is, and a name outside the folder shares its contents.
        const std::string outside = Files::CreateTemporaryFolder() + "/" + path.substr(path.rfind('/') + 1);
        EnsureThere(path);
        std::filesystem::create_hard_link(path, outside);
        return outside;
    }
    case FileTrouble::LinkOutside: {
        // What stood there moves out of the folder, and a link takes its place: a store's log and index stay.
        const std::string outside = Files::CreateTemporaryFolder() + "/" + path.substr(path.rfind('/') + 1);
        EnsureThere(path);
        std::filesystem::copy_file(path, outside);
        RemoveAll(path);
        std::filesystem::create_symlink(outside, path);
        return outside;
    }
    }
    return {};
}

// The words of the row for a trouble, and the first message they name in quotes, which the player must be told.
std::string_view WordsFor(const DataFolder::Entry& entry, const std::string& file, FileTrouble trouble) {
    // A file that shares its contents is the player's all the same: there is nothing to tell.
    if (trouble == FileTrouble::HardLinkOutside) return {};
    // A store's log or index that may not be written is of no use to it, as one that may not be read.
    if (IsCompanion(file)) return entry.companions;
    if (trouble == FileTrouble::Unwritable) return entry.unwritable;
    if (trouble == FileTrouble::Missing) return entry.missing;
    return entry.damaged;
}

std::string FirstQuoted(std::string_view words) {
    const size_t open = words.find('"');
    if (open == std::string_view::npos) return {};
    const size_t close = words.find('"', open + 1);
    return std::string(words.substr(open + 1, close - open - 1));
}

bool Told(const WalkStart& start, std::string_view words) {
    return std::ranges::find(start.told, words) != start.told.end();
}

// The start after the kill finds the player where the play left them: at `level`, with `coins`.
void JudgeComingBack(WalkCase& walked, int level, int coins) {
    if (walked.second.level != level || walked.second.coins != coins)
        walked.wrongs.push_back(Format("the player came back at level {0} with {1} coins, not at {2} with {3}",
                                       walked.second.level, walked.second.coins, level, coins));
}

void Judge(WalkCase& walked, const PlayedFolder& played, const DataFolder::Entry& entry, bool startOpens) {
    auto wrong = [&](std::string line) { walked.wrongs.push_back(std::move(line)); };
    const bool unwritable = walked.trouble == FileTrouble::Unwritable && !IsCompanion(walked.file);
    for (const auto* start : {&walked.first, &walked.second}) {
        const char* which = start == &walked.first ? "the first start" : "the start after its kill";
        if (!start->failure.empty()) wrong(Format("{0}: {1}", which, start->failure));
        for (const std::string& fault : start->faults)
            if (!(unwritable && fault.find("cannot be saved") != std::string::npos))
                wrong(Format("{0} faulted: {1}", which, fault));
        for (const char* untrue : kUntrue)
            if (Told(*start, untrue)) wrong(Format("{0} said \"{1}\", while the cloud holds a copy", which, untrue));
        if (start->peakMegabytes > 1536) wrong(Format("{0} held {1} MB", which, start->peakMegabytes));
    }
    JudgeComingBack(walked, played.level, played.coins);
    const std::string expected = FirstQuoted(WordsFor(entry, walked.file, walked.trouble));
    if (!expected.empty() && !Told(walked.first, expected))
        wrong(Format("the first start did not say \"{0}\"", expected));
    for (const char* words : kMessages) {
        if (words != expected && Told(walked.first, words)) wrong(Format("the first start said \"{0}\"", words));
        if ((words != expected || !unwritable) && Told(walked.second, words))
            wrong(Format("the start after the kill said \"{0}\" again", words));
    }
    // What the game opens at its start, it clears the place of; a file it opens later is left as it stands till then.
    if (startOpens && !unwritable && walked.after != DataFolder::Obstacle::None &&
        walked.after != DataFolder::Obstacle::Missing)
        wrong(Format("{0} still stands at its place", DataFolder::Describe(walked.after)));
    // Nothing is opened through a link, whenever the game opens the file.
    for (const std::string& name : walked.outside)
        wrong(Format("outside the data folder, through the link: {0}", name));
}

const DataFolder::Entry& RowOf(const std::string& file) {
    const DataFolder::Entry* entry = DataFolder::Find(file);
    if (!entry) Fail("{0} is in no row of the table", file);
    return *entry;
}

std::string Size(int64_t bytes) {
    if (bytes <= 0) return "any";
    if (bytes >= int64_t{1} << 30) return Format("{0} GB", bytes >> 30);
    if (bytes >= 1 << 20) return Format("{0} MB", bytes >> 20);
    return Format("{0} KB", bytes >> 10);
}

[[maybe_unused]] const bool dataFolderStepsAdded = Script::AddSteps({
    {"trouble FILE TROUBLE",
     "Give a file of the data folder, by its path there, a trouble: Missing, Damaged, Folder, LinkToNothing, "
     "Unreadable, Unwritable, TooBig, LinkOutside, Pipe, WriteOnly or HardLinkOutside; now, under the running game, "
     "or before a launch",
     [](Driver&, Script::Args args) {
         const std::optional<FileTrouble> trouble = ParseEnum<FileTrouble>(args[1]);
         if (!trouble) Fail("there is no trouble {0}", args[1]);
         // Before the launch, the game opens its save again, as a start on that folder would.
         const bool beforeTheLaunch = !GameMgr::isLoadUserData;
         if (beforeTheLaunch) Prefs::Close();
         DataFolderWalk::Give(Os::DataFolder(), {args[0], *trouble});
         if (!beforeTheLaunch) return;
         SaveTraces::Note(Os::DataFolder());
         Prefs::Open(Os::DataFolder());
     }},
    {"expect-fault TEXT SECONDS",
     "Play on until the game records a fault that says TEXT (such as \"cannot be saved\"), for as long as SECONDS of "
     "game time, and take it, so that the script goes on past what it expects; any other fails the script",
     [](Driver& driver, Script::Args args) {
         for (int frame = 0; frame < int(Script::Number(args, 1, 20) * 60); ++frame) {
             for (const std::string& fault : Faults::Take()) {
                 if (fault.find(args[0]) == std::string::npos) Fail("an unexpected fault: {0}", fault);
                 std::printf("the expected fault: %s\n", fault.c_str());
                 return;
             }
             driver.Step();
         }
         Fail("no fault said \"{0}\"", args[0]);
     }},
    {"launch-unsaved TEXT",
     "Start the game as launch does, where its save cannot be written (a full disk, a read-only save): the faults that "
     "say TEXT (such as \"cannot be saved\") are taken and printed, so that the script goes on; any other fails it",
     [](Driver& driver, Script::Args args) {
         driver.Launch();
         for (const std::string& fault : Faults::Take()) {
             if (fault.find(args[0]) == std::string::npos) Fail("an unexpected fault: {0}", fault);
             std::printf("the expected fault: %s\n", fault.c_str());
         }
     }},
    {"wait-for-file FILE SECONDS",
     "Wait, with the game standing still, until a file is there (a path in the data folder, or a whole one), for as "
     "long as SECONDS on the wall's clock: another copy of the game, or another script, may be making it",
     [](Driver&, Script::Args args) {
         const std::string path = args[0].starts_with('/') ? args[0] : Os::DataFolder() + "/" + args[0];
         const double end = Time::RealNow() + Script::Number(args, 1, 30);
         while (!Files::Exists(path)) {
             if (Time::RealNow() >= end) Fail("{0} did not come", args[0]);
             usleep(20'000);
         }
     }},
});

} // namespace

namespace DataFolderWalk {

PlayedFolder Play(const std::string& folder) {
    PlayedFolder played{.folder = folder};
    Files::CreateFolder(folder);
    OpenedFiles watch(folder);
    const std::string report = Files::CreateTemporaryFolder();
    const int exit = InAnotherProcess([&] {
        Unprivileged();
        Driver driver({.dataFolder = folder});
        driver.LaunchToHome(Driver::kSampleLevel);
        FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), PlayerServer::CopySaves(), {});
        driver.Wait(1);
        Files::Write(report + "/played.json", Json::Print(ValueMap{{"level", PlayerData::MaxUnlockLevelId()},
                                                                   {"coins", PlayerData::GoldCoin()}}));
        LevelPlay::Enter(driver, PlayerData::MaxUnlockLevelId());
        driver.Wait(2);
        for (const std::string& fault : Faults::Take()) std::fprintf(stderr, "fault: %s\n", fault.c_str());
        raise(SIGKILL);
    });
    if (exit != -SIGKILL) Fail("the played game ended with {0}", exit);
    const std::optional<Value> read = Json::Parse(Files::Read(report + "/played.json").value_or(""));
    Files::RemoveFolder(report);
    if (!read) Fail("the played game did not report");
    played.level = int(read->Member("level").AsInteger());
    played.coins = int(read->Member("coins").AsInteger());
    played.opened = watch.Opened();
    played.seen = watch.Seen();
    return played;
}

std::vector<std::string> FilesOf(const PlayedFolder& played, const DataFolder::Entry& entry) {
    std::vector<std::string> files;
    for (const std::string& file : played.seen) {
        if (DataFolder::Find(file) != &entry) continue;
        // Its own name, not one that its writer or its store added for a while.
        if (file.ends_with(".tmp") || IsCompanion(file) || file.find(".damaged") != std::string::npos) continue;
        if (!Files::Exists(played.folder + "/" + file)) continue;
        files.push_back(file);
        break; // one of a family serves
    }
    if (files.empty()) {
        // A name of the row's own: "walk" for a name or a folder of any, and a family's first ("crashes.jsonl").
        std::vector<std::string> parts = Strings::Split(std::string(entry.path), '/');
        for (std::string& part : parts) {
            if (part == "*" || part == "**")
                part = "walk";
            else if (part.starts_with('*'))
                part = "walk" + part.substr(1);
            else if (part.ends_with('*'))
                part.pop_back();
        }
        files.push_back(Strings::Join(parts, "/"));
    }
    if (entry.kind == DataFolder::Kind::Store) {
        const std::string store = files.front();
        for (const std::string_view suffix : Database::kCompanions) files.push_back(store + std::string(suffix));
    }
    return files;
}

std::string CopyOf(const PlayedFolder& played) {
    const std::string folder = Files::CreateTemporaryFolder();
    std::filesystem::copy(played.folder, folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks |
                              std::filesystem::copy_options::overwrite_existing);
    return folder;
}

std::string Give(const std::string& folder, const Trouble& trouble) {
    return GiveAt(folder + "/" + trouble.file, trouble.trouble, RowOf(trouble.file));
}

WalkStart StartInAChild(const std::string& folder, bool killed, double realSeconds) {
    return StartAlone(folder, killed, realSeconds);
}

WalkCase MeetTogether(PlayedFolder& played, const std::vector<Trouble>& troubles, bool startOpens) {
    const Trouble& first = troubles.front();
    WalkCase walked{.file = first.file, .trouble = first.trouble};
    const DataFolder::Entry& entry = RowOf(first.file);
    const std::string folder = CopyOf(played);
    std::vector<std::string> outside;
    for (const Trouble& trouble : troubles)
        if (std::string target = Give(folder, trouble); !target.empty()) outside.push_back(std::move(target));
    std::vector<std::map<std::string, std::string>> outsideBefore;
    for (const std::string& target : outside) outsideBefore.push_back(TreeOf(Files::FolderOf(target)));
    {
        OpenedFiles watch(folder);
        std::vector<std::unique_ptr<OpenedFiles>> watchOutside;
        for (const std::string& target : outside)
            watchOutside.push_back(std::make_unique<OpenedFiles>(Files::FolderOf(target)));
        walked.first = StartAlone(folder, true);
        walked.second = StartAlone(folder, false);
        // The file the link points to stands there alone, and nobody opened it.
        for (size_t link = 0; link < outside.size(); ++link) {
            const std::string target = outside[link].substr(outside[link].rfind('/') + 1);
            const std::set<std::string> opened = watchOutside[link]->Opened();
            for (const std::string& name : watchOutside[link]->Seen())
                if (name != target || opened.contains(name)) walked.outside.insert(name + " was opened or made");
            for (const std::string& change : Changes(outsideBefore[link], TreeOf(Files::FolderOf(outside[link]))))
                walked.outside.insert(change);
        }
        const std::set<std::string> opened = watch.Opened();
        walked.opened = opened.contains(first.file);
        played.opened.insert(opened.begin(), opened.end());
        const std::set<std::string> seen = watch.Seen();
        played.seen.insert(seen.begin(), seen.end());
    }
    walked.after = IsCompanion(first.file) ? DataFolder::InspectCompanion(entry, folder + "/" + first.file)
                                           : DataFolder::Inspect(entry, folder + "/" + first.file);
    Judge(walked, played, entry, startOpens);
    if (walked.wrongs.empty()) {
        RemoveAll(folder);
        for (const std::string& target : outside) RemoveAll(Files::FolderOf(target));
    }
    return walked;
}

WalkCase MeetTogether(PlayedFolder& played, const std::vector<Trouble>& troubles) {
    return MeetTogether(played, troubles, false);
}

WalkCase Meet(PlayedFolder& played, const std::string& file, FileTrouble trouble, bool startOpens) {
    return MeetTogether(played, {{file, trouble}}, startOpens);
}

std::vector<WalkCase> WalkEntry(PlayedFolder& played, const DataFolder::Entry& entry) {
    std::vector<WalkCase> cases;
    for (const std::string& file : FilesOf(played, entry)) {
        // The damaged file shows whether the start opens it.
        bool startOpens = false;
        for (const FileTrouble trouble : EnumValues<FileTrouble>()) {
            cases.push_back(Meet(played, file, trouble, startOpens));
            if (trouble == FileTrouble::Damaged) startOpens = cases.back().opened;
        }
    }
    return cases;
}

std::vector<std::string> FoldersOf(const PlayedFolder& played) {
    std::set<std::string> folders;
    for (const std::string& file : played.seen)
        for (std::string folder = Files::FolderOf(file); !folder.empty(); folder = Files::FolderOf(folder))
            if (std::filesystem::is_directory(std::filesystem::symlink_status(played.folder + "/" + folder)))
                folders.insert(folder);
    return {folders.begin(), folders.end()};
}

WalkCase MeetLinkedFolder(PlayedFolder& played, const std::string& linked) {
    WalkCase walked{.file = "the folder " + linked + " as a link to a folder elsewhere"};
    const std::string folder = CopyOf(played);
    // The files of the game's own that stood in it, which the game copies into a folder of its own in its place.
    std::map<std::string, std::string> own;
    for (const auto& found : std::filesystem::recursive_directory_iterator(folder + "/" + linked)) {
        const std::string relative = found.path().string().substr(folder.size() + 1);
        if (DataFolder::Find(relative) && found.is_regular_file() && !relative.ends_with(".tmp") &&
            !relative.ends_with("-shm"))
            own[relative] = Files::Read(found.path()).value_or("");
    }
    const std::string elsewhere = Files::CreateTemporaryFolder() + "/" + linked.substr(linked.rfind('/') + 1);
    std::filesystem::rename(folder + "/" + linked, elsewhere);
    std::filesystem::create_symlink(elsewhere, folder + "/" + linked);
    const std::map<std::string, std::string> before = TreeOf(elsewhere);
    {
        OpenedFiles watch(elsewhere);
        walked.first = StartAlone(folder, true);
        // What the first start found of them, before the next can change any.
        for (const auto& [relative, contents] : own) {
            const std::optional<std::string> now = Files::Read(folder + "/" + relative);
            if (!now) walked.wrongs.push_back(Format("{0} was not copied into the game's own folder", relative));
            // The install's secret is its identity, to the accounts' record and to a server: never made anew.
            else if (relative.ends_with("/credential") && *now != contents)
                walked.wrongs.push_back(Format("{0} was made anew", relative));
        }
        walked.second = StartAlone(folder, false);
        for (const std::string& name : watch.Written()) walked.outside.insert(name + " was written");
    }
    for (const std::string& change : Changes(before, TreeOf(elsewhere))) walked.outside.insert(change);
    auto wrong = [&](std::string line) { walked.wrongs.push_back(std::move(line)); };
    for (const auto* start : {&walked.first, &walked.second}) {
        const char* which = start == &walked.first ? "the first start" : "the start after its kill";
        if (!start->failure.empty()) wrong(Format("{0}: {1}", which, start->failure));
        for (const std::string& fault : start->faults) wrong(Format("{0} faulted: {1}", which, fault));
        for (const char* untrue : kUntrue)
            if (Told(*start, untrue)) wrong(Format("{0} said \"{1}\", while the cloud holds a copy", which, untrue));
        // What stood behind the link is the player's all the same: there is nothing to tell.
        for (const char* words : kMessages)
            if (Told(*start, words)) wrong(Format("{0} said \"{1}\"", which, words));
    }
    JudgeComingBack(walked, played.level, played.coins);
    for (const std::string& name : walked.outside) wrong(Format("{0} in the folder the link points to", name));
    if (walked.wrongs.empty()) {
        RemoveAll(folder);
        RemoveAll(Files::FolderOf(elsewhere));
    }
    return walked;
}

WalkCase MeetBackupLinkedInPlay(PlayedFolder& played) {
    WalkCase walked{.file = "the stores backed up by hard links while the game plays"};
    const std::string folder = CopyOf(played);
    const std::string backup = Files::CreateTemporaryFolder();
    // What the backup held when it was made, copied aside by the game's process, which alone knows that moment.
    const std::string held = Files::CreateTemporaryFolder();
    // Once playable, every store of the table that stands in the folder (its log and index with it) gets a second
    // name in the backup, as a snapshot tool makes one; then the player earns coins and the save goes to the cloud.
    walked.first = StartAlone(folder, true, 3, [&] {
        for (const auto& found : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string relative = found.path().string().substr(folder.size() + 1);
            const DataFolder::Entry* entry = DataFolder::Find(relative);
            if (!entry || entry->kind != DataFolder::Kind::Store || !found.is_regular_file() ||
                relative.find(".damaged") != std::string::npos)
                continue;
            const std::string name = Strings::Replace(relative, "/", "_");
            std::filesystem::create_hard_link(found.path(), backup + "/" + name);
            std::filesystem::copy_file(found.path(), held + "/" + name);
        }
        PlayerData::GrantCoins(10);
        FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), PlayerServer::CopySaves(), {});
    });
    walked.second = StartAlone(folder, false);
    auto wrong = [&](std::string line) { walked.wrongs.push_back(std::move(line)); };
    for (const auto* start : {&walked.first, &walked.second}) {
        const char* which = start == &walked.first ? "the start that was backed up" : "the start after its kill";
        if (!start->failure.empty()) wrong(Format("{0}: {1}", which, start->failure));
        for (const std::string& fault : start->faults) wrong(Format("{0} faulted: {1}", which, fault));
        for (const char* words : kMessages)
            if (Told(*start, words)) wrong(Format("{0} said \"{1}\"", which, words));
    }
    const std::map<std::string, std::string> now = TreeOf(backup);
    for (const std::string& change : Changes(TreeOf(held), now)) wrong("in the backup, " + change);
    // Found from the table, not from a list: a store that the played folder holds and the backup lacks was missed.
    for (const std::string& file : played.seen)
        if (const DataFolder::Entry* entry = DataFolder::Find(file);
            entry && entry->kind == DataFolder::Kind::Store && file.find(".damaged") == std::string::npos &&
            !file.ends_with(".tmp") && Files::Exists(played.folder + "/" + file) &&
            !now.contains("/" + Strings::Replace(file, "/", "_")))
            wrong(file + " was not linked into the backup");
    JudgeComingBack(walked, played.level, played.coins + 10);
    if (walked.wrongs.empty()) {
        RemoveAll(folder);
        RemoveAll(backup);
        RemoveAll(held);
    }
    return walked;
}

WalkCase MeetNearlyFullDisk(PlayedFolder& played, FullDiskMoment moment) {
    const bool inPlay = moment == FullDiskMoment::InPlay;
    WalkCase walked{.file = inPlay ? "the disk, filled in play"
                            : moment == FullDiskMoment::AtAStartAfterAKill
                                ? "the disk, nearly full at a start after a kill"
                                : "the disk, nearly full at a start after the game closed"};
    uintmax_t bytes = uintmax_t{16} << 20;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(played.folder))
        if (entry.is_regular_file()) bytes += entry.file_size();
    std::optional<ScratchDisk> disk;
    try {
        disk.emplace(bytes);
    } catch (const GameError& error) {
        walked.skipped = error.what();
        return walked;
    }
    const std::string folder = disk->Folder() + "/save";
    std::filesystem::copy(played.folder, folder, std::filesystem::copy_options::recursive);
    if (moment == FullDiskMoment::AtAStartAfterAClose) AsAfterAClose(folder);
    if (inPlay) {
        // Once playable the disk fills, and the player is given coins in a frame that the save has no room for: a
        // commit that fits in what the store's log already holds would go through, as it should.
        walked.first = StartAlone(folder, true, 0, [&] {
            disk->Fill(kNearlyFullBytes);
            PlayerData::GrantCoins(100);
            Prefs::SetString("walk.ballast", std::string(1 << 20, 'x'));
        });
    } else {
        disk->Fill(kNearlyFullBytes);
        walked.first = StartAlone(folder, true);
    }
    disk->Empty();
    walked.second = StartAlone(folder, false);
    auto wrong = [&](std::string line) { walked.wrongs.push_back(std::move(line)); };
    for (const auto* start : {&walked.first, &walked.second}) {
        const char* which = start == &walked.first ? "the start on the full disk" : "the start with room again";
        if (!start->failure.empty()) wrong(Format("{0}: {1}", which, start->failure));
        for (const std::string& fault : start->faults)
            if (start != &walked.first || fault.find("cannot be saved: the disk is full") == std::string::npos)
                wrong(Format("{0} faulted: {1}", which, fault));
    }
    if (!Told(walked.first, "Disk full")) wrong("the start on the full disk did not say \"Disk full\"");
    for (const char* words : kMessages)
        if (Told(walked.second, words)) wrong(Format("the start with room again said \"{0}\"", words));
    // What had no room is lost with the kill; the last frame written whole stands.
    JudgeComingBack(walked, played.level, played.coins);
    return walked;
}

std::vector<std::string> WholeRecords() {
    std::vector<std::string> keys;
#define VALUE(type, Name, key, step)
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, key, step) keys.emplace_back(key);
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    return keys;
}

WalkCase MeetUnparsableRecord(PlayedFolder& played, const std::string& key) {
    WalkCase walked{.file = "the record " + key};
    const std::string folder = CopyOf(played);
    std::string cloudText;
    {
        Database save(folder + "/prefs.db");
        const std::vector<SqlRow> account = save.Run("SELECT value FROM prefs WHERE key = 'AccountId'");
        save.Run("REPLACE INTO prefs VALUES (?, 'garbage')", {key});
        Database cloud(folder + "/services/documents.db");
        for (const SqlRow& row : cloud.Run("SELECT body FROM documents WHERE collection = '/UserData' AND id = ?",
                                           {account.empty() ? std::string() : account.front().Text(0)}))
            if (const std::optional<Value> body = Json::Parse(row.Text(0)))
                cloudText = body->Member("PlayerServer").Member(key).AsText();
    }
    walked.first = StartAlone(folder, true);
    walked.second = StartAlone(folder, false);
    auto wrong = [&](std::string line) { walked.wrongs.push_back(std::move(line)); };
    for (const auto* start : {&walked.first, &walked.second}) {
        const char* which = start == &walked.first ? "the first start" : "the start after its kill";
        if (!start->failure.empty()) wrong(Format("{0}: {1}", which, start->failure));
        for (const std::string& fault : start->faults) wrong(Format("{0} faulted: {1}", which, fault));
    }
    const auto said = [&](const WalkStart& start, std::string_view words) {
        return std::ranges::count_if(start.recordReports, [&](const std::string& line) {
            return line.find(key + " ") != std::string::npos && line.find(words) != std::string::npos;
        });
    };
    if (said(walked.first, "does not parse at all") != 1)
        wrong(Format("the first start reported it {0} times, not once", said(walked.first, "does not parse at all")));
    if (said(walked.second, key) > 0) wrong("the start after its kill spoke of it again");
    const std::string_view cloudRecord = Strings::Trim(cloudText);
    if (!cloudRecord.empty() && cloudRecord != "null" && said(walked.first, "came back from the cloud copy") != 1)
        wrong("the cloud copy holds it, and it did not come back from there");
    if (Files::Read(folder + "/UnreadRecords/" + key + ".txt") != "garbage")
        wrong(Format("its text is not kept as UnreadRecords/{0}.txt", key));
    {
        Database save(folder + "/prefs.db");
        for (const SqlRow& row : save.Run("SELECT value FROM prefs WHERE key = ?", {key}))
            if (row.columns.at(0) == SqlValue(std::string("garbage"))) wrong("the save still holds the text");
    }
    if (walked.wrongs.empty()) RemoveAll(folder);
    return walked;
}

std::vector<std::string> OutsideTheTable(const PlayedFolder& played) {
    std::vector<std::string> outside;
    for (const std::string& file : played.seen)
        if (!DataFolder::Find(file)) outside.push_back(file);
    return outside;
}

std::string Describe(const WalkCase& walked) {
    if (!walked.skipped.empty()) return Format("{0}: not walked, {1}", walked.file, walked.skipped);
    // The disk's and the records' cases have no file of their own.
    const std::string what =
        walked.file.starts_with("the ") ? walked.file : Format("{0}, {1}", walked.file, EnumName(walked.trouble));
    std::string text =
        Format("{0}: told [{1}], then [{2}]; level {3}, {4} coins; at most {5} MB", what,
               Strings::Join(walked.first.told, ", "), Strings::Join(walked.second.told, ", "), walked.second.level,
               walked.second.coins, std::max(walked.first.peakMegabytes, walked.second.peakMegabytes));
    for (const std::string& wrong : walked.wrongs) text += "\n    " + wrong;
    return text;
}

std::string TableText() {
    std::string text = "| file | holds | written by | at most | missing | damaged, a folder, a link to nothing, "
                       "unreadable or too big | unwritable |\n|---|---|---|---|---|---|---|\n";
    for (const DataFolder::Entry* entry : DataFolder::Table()) {
        std::string damaged(entry->damaged);
        if (!entry->companions.empty()) damaged += Format("; its log or index: {0}", entry->companions);
        text += Format("| `{0}` | {1} | {2} | {3} | {4} | {5} | {6} |\n", entry->path, entry->holds, entry->writer,
                       Size(entry->maxBytes), entry->missing, damaged, entry->unwritable);
    }
    return text;
}

} // namespace DataFolderWalk
