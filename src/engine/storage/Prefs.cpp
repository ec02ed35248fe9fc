#include "engine/storage/Prefs.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

namespace {

// The store that replaced a damaged one names it, until the game has done with it.
constexpr char kDamagedCopyKey[] = "DamagedSaveCopy";

// The whole store is read into memory at the start, so a file far beyond any save is refused before it is read.
constexpr int64_t kMaxSaveBytes = int64_t{64} << 20;

const DataFolder::Entry& kSaveFile = DataFolder::Declare({
    .path = "prefs.db",
    .kind = DataFolder::Kind::Store,
    .holds = "the player's save: every value and record of the player and of the events",
    .writer = "the game, one transaction at the end of each frame that changed it",
    .maxBytes = kMaxSaveBytes,
    .missing = "the save comes back from the cloud copy of the account used last, \"Save restored\"; without a "
               "copy a new beginning, told \"Save missing\" where the install had played",
    .damaged = "set aside; the save comes back from the cloud copy, \"Save restored\"; without a copy a new "
               "beginning, \"Save damaged\"",
    .unwritable = "the game plays on what it holds, says \"Cannot save\" and sells nothing until it saves again",
    .companions = "the save opens from its file; where the log held later frames, the cloud copy, further on, "
                  "takes their place",
});

bool IsHeldByAnother(const std::string& path);

// Held on the save itself, which nobody can take away from under a running game without taking the save with it. The
// system drops the lock with the process, so a kill leaves nothing to clean up.
class SaveLock {
public:
    explicit SaveLock(const std::string& path) {
        // Asked of the save as it stands, before one shared by a hard link is made a file of its own: the save of a
        // copy of the game that runs on the folder is never replaced under it, whatever a backup shares with it.
        if (IsHeldByAnother(path)) throw AlreadyRunning(path);
        descriptor = OpenForLock(path);
        if (descriptor < 0)
            throw std::runtime_error("The data folder " + Files::FolderOf(path) + " cannot be written (" +
                                     std::strerror(errno) + ").");
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
        close(descriptor);
        throw AlreadyRunning(path);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() { close(descriptor); }

    // Whether `path` still names the file that is locked: a save deleted or replaced under the running game is not.
    bool StillAt(const std::string& path) const {
        struct stat held{};
        struct stat named{};
        return fstat(descriptor, &held) == 0 && held.st_nlink > 0 && Files::Status(path, named) == 0 &&
               named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    }

    static std::runtime_error AlreadyRunning(const std::string& path) {
        return std::runtime_error("The game is already running with the data folder " + Files::FolderOf(path) + ".");
    }

private:
    // A save that may only be read is still locked: the game then says that it cannot save.
    static int OpenForLock(const std::string& path) {
        // A save that shares its contents with a file elsewhere (a hard link) becomes a file of its own here, before
        // the lock is taken: the other keeps what it held.
        const int descriptor = Files::Open(path, O_RDWR | O_CREAT | O_NONBLOCK, 0600);
        return descriptor >= 0 ? descriptor : Files::Open(path, O_RDONLY | O_NONBLOCK);
    }

    int descriptor = -1;
};

// Whether another process holds the lock on the save at `path`.
bool IsHeldByAnother(const std::string& path) {
    const int descriptor = Files::Open(path, O_RDONLY | O_NONBLOCK);
    if (descriptor < 0) return false;
    const bool held = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    close(descriptor);
    return held;
}

// An empty file is no store that the game ever left behind: it writes its table the moment it makes one.
bool IsEmptyStore(const std::string& path) {
    return Files::Exists(path) && Files::Size(path) == 0 && Files::Size(path + "-wal") == 0;
}

// One row a key, and every key a text. A row whose key was stored as another type reads as the same key, and would
// come back at every start whatever the game wrote since; the text row is the one the game keeps.
// A table made without its key, by another hand, may hold two text rows for one key, of which the last read would win:
// the first is kept, and the table made again with its key.
void RepairKeys(Database& database) {
    const bool keyless =
        database.Run("SELECT count(*) FROM sqlite_master WHERE name = 'prefs' AND sql LIKE '%PRIMARY KEY%'")
            .at(0)
            .Int(0) == 0;
    if (!keyless && database.Run("SELECT count(*) FROM prefs WHERE typeof(key) != 'text'").at(0).Int(0) == 0) return;
    const int64_t rows = database.Run("SELECT count(*) FROM prefs").at(0).Int(0);
    database.Transaction([&] {
        database.Run("CREATE TABLE prefs_repaired (key TEXT PRIMARY KEY CHECK (typeof(key) = 'text'), value) "
                     "WITHOUT ROWID");
        database.Run("INSERT OR IGNORE INTO prefs_repaired SELECT key, value FROM prefs WHERE typeof(key) = 'text'");
        database.Run("INSERT OR IGNORE INTO prefs_repaired SELECT CAST(key AS TEXT), value FROM prefs");
        database.Run("DROP TABLE prefs");
        database.Run("ALTER TABLE prefs_repaired RENAME TO prefs");
    });
    const int64_t kept = database.Run("SELECT count(*) FROM prefs").at(0).Int(0);
    if (kept != rows) Log::Warning("The save held {0} rows for {1} keys; the extra rows are gone", rows, kept);
}

struct PrefStore {
    std::map<std::string, SqlValue, std::less<>> values;
    std::set<std::string> changed;
    bool wantsSync = false;
    bool failing = false;
    bool diskIsFull = false;
    std::string failure;
    std::set<std::string, std::less<>> reported;
    std::optional<SaveLock> lock;
    std::optional<Database> database;

    std::string path;
    bool rewritten = false; // since the game last asked
    bool takenOver = false;
    std::string lostPlace; // why the save, deleted, could not be written again

    Database::Sharing sharing = Database::Sharing::Shared;

    void Load(const std::string& path, Database::Sharing how = Database::Sharing::Shared) {
        database.reset();
        sharing = how;
        database.emplace(path, how);
        database->Run("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY CHECK (typeof(key) = 'text'), value) "
                      "WITHOUT ROWID");
        RepairKeys(*database);
        for (SqlRow& row : database->Run("SELECT key, value FROM prefs"))
            values[row.Text(0)] = std::move(row.columns[1]);
    }

    // Keeps the damaged store as it was found, and begins a new one in its place, which names it from its first commit.
    void SetAside(const std::string& path, std::string_view reason) {
        database.reset();
        lock.reset();
        const std::string aside = DataFolder::SetAside(kSaveFile, path, reason);
        Log::Error("The save is damaged ({0}); it is kept as {1}", reason, aside);
        lock.emplace(path);
        damagedCopy = aside;
    }

    std::string damagedCopy; // set aside by this opening

    // The save was deleted, or something put in its place, while the game ran: what the game holds is the save, and it
    // is written whole into a new file, unless another copy of the game has taken the place meanwhile. What stands
    // there then is no save of this run's, and is set aside.
    void Rewrite() {
        Log::Error("The save {0} is gone from under the running game", path);
        database.reset();
        lock.reset();
        try {
            Files::CreateFolder(Files::FolderOf(path));
            DataFolder::ClearPlace(kSaveFile, path);
            lock.emplace(path);
            if (Files::Size(path) > 0 || Files::Size(path + "-wal") > 0) {
                lock.reset();
                DataFolder::SetAside(kSaveFile, path, "it took the save's place while the game ran");
                lock.emplace(path);
            }
            Load(path);
        } catch (const std::exception& error) {
            Log::Error("The save cannot be written again: {0}", error.what());
            database.reset();
            lock.reset();
            takenOver = IsHeldByAnother(path);
            if (!takenOver) lostPlace = error.what();
            return;
        }
        for (const auto& [key, value] : values) changed.insert(key);
        rewritten = true;
    }

    // A backup made by hard links while the game plays (a snapshot tool's) shares the open save, its log or its index
    // with the game, which would write on into the backup.
    bool SharedByALink() const { return Database::SharedByALink(path); }

    // The save is closed as it stands, its log left unfolded so that nothing is written into what the backup shares,
    // and opened again: the lock and the store's own file calls make each shared file one of the game's own first.
    void MakeItsOwnAgain() {
        database->KeepTheLogAtClose();
        database.reset();
        lock.reset();
        lock.emplace(path);
        database.emplace(path, sharing);
        Log::Warning("The save {0} was shared with a backup while the game ran; it is a file of its own again", path);
    }

    void MakeItsOwnIfShared() {
        if (!SharedByALink()) return;
        try {
            MakeItsOwnAgain();
        } catch (const std::exception& error) {
            // What the game holds is written whole into a save of its own, as when the save is gone.
            Log::Error("The save shared with a backup cannot be made its own: {0}", error.what());
            Rewrite();
        }
    }

    void WriteChanges() {
        for (const std::string& key : changed) {
            const auto found = values.find(key);
            if (found == values.end())
                database->Run("DELETE FROM prefs WHERE key = ?", {key});
            else
                database->Run("REPLACE INTO prefs VALUES (?, ?)", {key, found->second});
        }
    }
};

std::unique_ptr<PrefStore>& ThePrefs() {
    static auto store = std::make_unique<PrefStore>();
    return store;
}

const SqlValue* FindValue(std::string_view key) {
    const auto found = ThePrefs()->values.find(key);
    return found == ThePrefs()->values.end() ? nullptr : &found->second;
}

template <class T>
const T* FindPref(std::string_view key) {
    const SqlValue* value = FindValue(key);
    return value ? std::get_if<T>(value) : nullptr;
}

void SetPref(std::string_view key, SqlValue value) {
    SqlValue& stored = ThePrefs()->values[std::string(key)];
    if (stored == value) return;
    stored = std::move(value);
    ThePrefs()->changed.emplace(key);
}

void CommitPrefs() { Prefs::Commit(); }

// What waits for the next commit that goes through.
std::vector<std::function<void()>> afterCommit;

FRAME_STEP(Commit, CommitPrefs);

} // namespace

namespace Prefs {

void Open(const std::string& folder) {
    Close();
    auto store = std::make_unique<PrefStore>();
    Files::CreateFolder(folder);
    const std::string path = folder + "/prefs.db";
    // Nothing of a folder that another copy of the game runs on is cleared or made its own.
    if (IsHeldByAnother(path)) throw std::runtime_error(SaveLock::AlreadyRunning(path).what());
    // What can never be the save is kept as a damaged save is, so that the player hears of it and the cloud copy is
    // looked for.
    store->damagedCopy = DataFolder::ClearPlace(kSaveFile, path).aside;
    store->path = path;
    const bool isEmpty = IsEmptyStore(path);
    store->lock.emplace(path);
    if (isEmpty) store->SetAside(path, "it is empty");
    try {
        store->Load(path);
    } catch (const DatabaseError& error) {
        if (error.diskIsFull) {
            // No room for the log's index: the save is read without one, and the game plays on what it holds. Its
            // commits fail, and say so, until there is room again.
            try {
                store->Load(path, Database::Sharing::Alone);
            } catch (const DatabaseError& alone) {
                throw std::runtime_error("The save " + path + " cannot be opened: " + alone.what() + ".");
            }
        } else {
            if (!error.damaged)
                throw std::runtime_error("The save " + path + " cannot be opened: " + error.what() + ".");
            store->SetAside(path, error.what());
            store->Load(path);
        }
    }
    if (!store->damagedCopy.empty()) {
        store->values[kDamagedCopyKey] = store->damagedCopy;
        store->changed.emplace(kDamagedCopyKey);
    }
    ThePrefs() = std::move(store);
}

void Close() {
    Commit();
    // Closing folds the log into the file, which a backup may share.
    if (ThePrefs()->database) ThePrefs()->MakeItsOwnIfShared();
    ThePrefs() = std::make_unique<PrefStore>();
}

int GetInt(std::string_view key, int fallback) {
    const auto* value = FindPref<int64_t>(key);
    return value ? static_cast<int>(std::clamp<int64_t>(*value, INT32_MIN, INT32_MAX)) : fallback;
}

std::optional<int64_t> GetWhole(std::string_view key) {
    const SqlValue* value = FindValue(key);
    if (!value) return std::nullopt;
    if (const auto* whole = std::get_if<int64_t>(value)) return *whole;
    // Its whole part, and no further from zero than an int64 goes.
    const auto wholePart = [](std::optional<double> real) -> std::optional<int64_t> {
        constexpr double kWidest = 9.2e18;
        if (!real || !std::isfinite(*real)) return std::nullopt;
        return static_cast<int64_t>(std::clamp(std::trunc(*real), -kWidest, kWidest));
    };
    if (const auto* real = std::get_if<double>(value)) return wholePart(*real);
    const auto* text = std::get_if<std::string>(value);
    if (!text) return std::nullopt;
    if (const std::optional<int64_t> parsed = Strings::ParseInt64(Strings::Trim(*text))) return parsed;
    return wholePart(Strings::ParseDouble(Strings::Trim(*text)));
}

std::optional<std::string> GetText(std::string_view key) {
    const SqlValue* found = FindValue(key);
    if (!found) return std::nullopt;
    const SqlValue& value = *found;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&value)) return FormatNumber(*real);
    if (const auto* blob = std::get_if<std::vector<uint8_t>>(&value)) return std::string(blob->begin(), blob->end());
    return std::nullopt;
}

bool ReportOnce(std::string_view key) { return ThePrefs()->reported.emplace(key).second; }

float GetFloat(std::string_view key, float fallback) {
    const auto* value = FindPref<double>(key);
    return value ? static_cast<float>(*value) : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const auto* value = FindPref<std::string>(key);
    return value ? *value : std::string(fallback);
}

std::vector<uint8_t> GetBlob(std::string_view key) {
    const auto* value = FindPref<std::vector<uint8_t>>(key);
    return value ? *value : std::vector<uint8_t>();
}

void SetInt(std::string_view key, int value) { SetPref(key, int64_t{value}); }

void SetFloat(std::string_view key, float value) { SetPref(key, double{value}); }

void SetString(std::string_view key, std::string_view value) { SetPref(key, std::string(value)); }

void SetBlob(std::string_view key, std::span<const uint8_t> value) {
    SetPref(key, std::vector<uint8_t>(value.begin(), value.end()));
}

bool HasKey(std::string_view key) { return ThePrefs()->values.contains(key); }

void DeleteKey(std::string_view key) {
    if (ThePrefs()->values.erase(std::string(key)) > 0) ThePrefs()->changed.emplace(key);
}

void DeleteAll() {
    for (const std::string& key : Keys()) DeleteKey(key);
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : ThePrefs()->values) keys.push_back(key);
    return keys;
}

bool Uncommitted() { return !ThePrefs()->changed.empty(); }

void Save() { ThePrefs()->wantsSync = true; }

void Commit() {
    PrefStore& store = *ThePrefs();
    if (store.database && !store.changed.empty()) store.MakeItsOwnIfShared();
    if (store.database && !store.changed.empty() && !store.lock->StillAt(store.path)) store.Rewrite();
    if (store.takenOver || !store.lostPlace.empty()) {
        store.failure =
            store.takenOver
                ? "its save file was deleted while the game ran, and another copy of the game now keeps the save"
                : "its save file was deleted while the game ran, and cannot be made again: " + store.lostPlace;
        if (!std::exchange(store.failing, true)) Fault("The game cannot be saved: {0}", store.failure);
        return;
    }
    try {
        if (store.database && !store.changed.empty()) store.database->Transaction([&] { store.WriteChanges(); });
        store.changed.clear();
        if (std::exchange(store.wantsSync, false) && store.database) store.database->Sync();
        store.failing = store.diskIsFull = false;
        store.failure.clear();
    } catch (const DatabaseError& error) {
        store.diskIsFull = error.diskIsFull;
        store.failure = error.what();
        if (!std::exchange(store.failing, true)) Fault("The game cannot be saved: {0}", error.what());
        return;
    }
    for (const std::function<void()>& action : std::exchange(afterCommit, {})) action();
}

void AfterCommit(std::function<void()> action) { afterCommit.push_back(std::move(action)); }

bool DiskIsFull() { return ThePrefs()->diskIsFull; }

const std::string& CommitFailure() { return ThePrefs()->failure; }

void LetGo() {
    PrefStore& store = *ThePrefs();
    store.database.reset();
    store.lock.reset();
    store.changed.clear();
}

bool TakeRewriteNotice() { return std::exchange(ThePrefs()->rewritten, false); }

bool TakenOver() { return ThePrefs()->takenOver; }

std::string DamagedCopy() { return GetString(kDamagedCopyKey); }

void ForgetDamagedCopy() { DeleteKey(kDamagedCopyKey); }

} // namespace Prefs
