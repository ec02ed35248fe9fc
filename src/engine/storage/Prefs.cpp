#include "engine/storage/Prefs.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <optional>
#include <set>

namespace {

// The system drops the lock with the process, so a kill leaves nothing to clean up.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : descriptor(open((folder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (descriptor < 0) throw std::runtime_error("The data folder " + folder + " cannot be written.");
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
        close(descriptor);
        throw std::runtime_error("The game is already running with the data folder " + folder + ".");
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { close(descriptor); }

private:
    int descriptor;
};

struct PrefStore {
    std::map<std::string, SqlValue, std::less<>> values;
    std::set<std::string> changed;
    bool wantsSync = false;
    bool failing = false;
    bool diskIsFull = false;
    std::optional<FolderLock> lock;
    std::optional<Database> database;

    void Load(const std::string& path) {
        database.emplace(path);
        database->Run("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        for (SqlRow& row : database->Run("SELECT CAST(key AS TEXT), value FROM prefs"))
            values[row.Text(0)] = std::move(row.columns[1]);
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

template <class T>
const T* FindPref(std::string_view key) {
    const auto found = ThePrefs()->values.find(key);
    return found == ThePrefs()->values.end() ? nullptr : std::get_if<T>(&found->second);
}

void SetPref(std::string_view key, SqlValue value) {
    SqlValue& stored = ThePrefs()->values[std::string(key)];
    if (stored == value) return;
    stored = std::move(value);
    ThePrefs()->changed.emplace(key);
}

void CommitPrefs() { Prefs::Commit(); }

FRAME_STEP(Commit, CommitPrefs);

} // namespace

namespace Prefs {

void Open(const std::string& folder) {
    Close();
    auto store = std::make_unique<PrefStore>();
    Files::CreateFolder(folder);
    store->lock.emplace(folder);
    const std::string path = folder + "/prefs.db";
    try {
        store->Load(path);
    } catch (const DatabaseError& error) {
        if (!error.damaged) throw std::runtime_error("The save " + path + " cannot be opened: " + error.what() + ".");
        store->database.reset();
        Log::Error("The save is damaged ({0}); it is kept as {1}", error.what(), Database::SetAside(path));
        store->Load(path);
    }
    ThePrefs() = std::move(store);
}

void Close() {
    Commit();
    ThePrefs() = std::make_unique<PrefStore>();
}

int GetInt(std::string_view key, int fallback) {
    const auto* value = FindPref<int64_t>(key);
    return value ? static_cast<int>(*value) : fallback;
}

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

void Save() { ThePrefs()->wantsSync = true; }

void Commit() {
    PrefStore& store = *ThePrefs();
    try {
        if (store.database && !store.changed.empty()) store.database->Transaction([&] { store.WriteChanges(); });
        store.changed.clear();
        if (std::exchange(store.wantsSync, false) && store.database) store.database->Sync();
        store.failing = store.diskIsFull = false;
    } catch (const DatabaseError& error) {
        store.diskIsFull = error.diskIsFull;
        if (!std::exchange(store.failing, true)) Fault("The game cannot be saved: {0}", error.what());
    }
}

bool DiskIsFull() { return ThePrefs()->diskIsFull; }

} // namespace Prefs
