// When the unfinished-level file is written, removed and read.
#include "game/level/cache/LevelCacheData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/LoomMgr.h"
#include "game/core/PrefsU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <mutex>
#include <thread>

namespace {

constexpr float kSaveInterval = 0.05f;
constexpr std::string_view kUseTimesKey = "cacheUseTimes";
// The mark of the file on the disk, then the boosters spent since it was written: "mark|11,13".
constexpr std::string_view kSpentBoostersKey = "LevelBoostersSpent";
// The mark of a file whose level has ended, kept with that end until the file has gone: a kill between the two must not
// offer the ended level again.
constexpr std::string_view kEndedFileKey = "LevelFileEnded";

// Tells two files apart, the same in every build.
std::string MarkOf(std::span<const uint8_t> bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return Format("{0}-{1}", bytes.size(), hash);
}

void LogDev(std::string_view text) {
    if (LevelCacheData::debugLvSave()) DebugEx::LogError(text);
}

std::optional<std::string> PathOf(const std::string& accountId) {
    // The id comes from the save, which a cloud copy may have brought: it must stay one folder.
    if (!Files::IsSingleSegment(accountId)) return std::nullopt;
    return Os::DataFolder() + "/" + accountId + "/" + std::string(LevelCacheData::kFileName);
}

float GameClock() { return Time::Now(); }

// A board of the largest size with every layer is some tens of kilobytes.
const DataFolder::Entry& kLevelFile = DataFolder::Declare({
    .path = "*/CatchLevel.txt",
    .holds = "the unfinished level of the account in that folder: its board, moves and goals at the last calm board",
    .writer = "the level, at its start and at each calm board, before that frame ends; deleted once the save holds the "
              "level's end",
    .maxBytes = int64_t{4} << 20,
    .missing = "no level to resume: the game goes home",
    .damaged = "set aside; the game goes home and says \"Level not resumed\"",
    .unwritable =
        "written anew all the same: each write is a whole file under a temporary name, renamed over it; a "
        "folder that cannot be written is told in the level, by the save's warning in words of the level's own, "
        "once, until a write goes through; the save and the shop go on",
});

// Something other than what belongs there, such as a folder where the file goes or a file where its folder goes, would
// refuse every save of the level in progress: it is kept aside, as a damaged save is, and reported. A link where the
// account's folder goes is set aside as the link it is, and where the level's file stood through it, the player hears
// at home that the level was not resumed, as of a damaged file.
void ClearThePlaceOf(const std::string& path, bool isFolder) {
    if (!isFolder) {
        const bool levelBehindALink = DataFolder::Inspect(kLevelFile, path) == DataFolder::Obstacle::LinkedFolder;
        const DataFolder::Cleared cleared = DataFolder::ClearPlace(kLevelFile, path);
        if (cleared.aside.empty()) return;
        FirebaseMgr::LogException(Format("The saved level's place {0} held something else ({1}); it is kept as {2}",
                                         path, DataFolder::Describe(cleared.obstacle), cleared.aside));
        if (levelBehindALink) PrefsU::SetString(LevelCacheData::kDamagedCopyKey, cleared.aside);
        return;
    }
    using DataFolder::Obstacle;
    // A link is left to the file's own clearing, which sets it aside as the link it is.
    const Obstacle found = DataFolder::Inspect(kLevelFile, path);
    if (found == Obstacle::Missing || found == Obstacle::Folder || found == Obstacle::LinkToFolder ||
        found == Obstacle::LinkToFile || found == Obstacle::LinkToNothing || found == Obstacle::LinkedFolder)
        return;
    const std::string aside = Files::SetAside(path);
    const std::string report =
        Format("The saved level's place {0} held something else; it is kept as {1}", path, aside);
    FirebaseMgr::LogException(report);
    Log::Warning("{0}", report);
}

// Waits for the write that is in flight, and for the one queued behind it: they must never land after a newer file.
void WaitForWorker(const std::atomic<bool>& isSaving) {
    while (isSaving.load()) std::this_thread::yield();
}

struct FileWrite {
    std::string path;
    std::vector<uint8_t> bytes;
    std::string errorLog;
};

// The newest save asked for while a write was in flight. The worker writes it as soon as that write ends; a newer
// request replaces it, so the file always ends with the latest state and never with an older one.
std::mutex queuedWriteMutex;
std::optional<FileWrite> queuedWrite;

} // namespace

bool LevelCacheData::debugLvSave() { return DebugMgr::IsDevMode(); }

void LevelCacheData::InitPath() {
    const std::string accountId = PlayerData::AccountId();
    if (isPathPrepared && accountId == recordAccountId) {
        if (recordFilePath) ClearThePlaceOf(*recordFilePath, false);
        return;
    }
    isPathPrepared = true;
    recordAccountId = accountId;
    recordFilePath.reset();
    pathFailure.clear();
    try {
        std::optional<std::string> path = PathOf(accountId);
        if (!path) throw std::invalid_argument("account id is not one folder name: " + accountId);
        ClearThePlaceOf(Files::FolderOf(*path), true);
        ClearThePlaceOf(*path, false);
        Files::CreateFolder(Files::FolderOf(*path));
        recordFilePath = std::move(path);
    } catch (const std::exception& error) {
        DebugEx::LogErrorFormat("存档路径初始化错误：{0}", error.what());
        pathFailure = error.what();
    }
}

bool LevelCacheData::NoteNoPlace() {
    if (recordFilePath) return false;
    NoteWrite(pathFailure.empty() ? std::string("the level's file has no place") : pathFailure);
    return true;
}

void LevelCacheData::ResetUseTimes() {
    if (PrefsU::GetInt(kUseTimesKey) >= 1) PrefsU::SetInt(kUseTimesKey, 0);
}

void LevelCacheData::ForcePreSave() {
    if (GameMgr::IsRescueLevel || !ILevelLogic::InitByFrame) return;
    InitPath();
    LogDev("预存档进文件！");
    if (!NoteNoPlace()) {
        try {
            WaitForWorker(_isSaving);
            ++writeSerial;
            const std::span<const uint8_t> bytes = PreSaveBytes();
            if (debugLvSave()) DebugEx::LogErrorFormat("LevelSave 预保存 len:{0}", bytes.size());
            Files::Write(*recordFilePath, bytes);
            NoteWrite({});
            ForgetSpentBoosters();
        } catch (const std::exception& error) {
            DebugEx::LogErrorFormat("预存档出错！{0}", error.what());
            NoteWrite(error.what());
        }
    }
    laterBytePos = 0;
    saveTime = GameClock();
    ResetUseTimes();
}

bool LevelCacheData::IsSaveRefused(std::string_view noLevel, std::string_view won, std::string_view moving) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    std::string_view refusal;
    if (!level) {
        refusal = noLevel;
    } else if (level->overType == LevelGameOverType::Success) {
        refusal = won;
    } else if (level->IsRepairingMap()) {
        refusal = moving;
    }
    if (refusal.empty()) return false;
    LogDev(refusal);
    return true;
}

bool LevelCacheData::IsFullSaveRefused() {
    return IsSaveRefused("存在已经不在关卡还保存的情况！ILevelLogic.Instance == null",
                         "存在已经获胜还保存的情况！ILevelLogic.Instance.overType == LevelGameOverType.Success",
                         "存在不稳定就保存的情况！");
}

void LevelCacheData::DoSave() {
    if (!ILevelLogic::InitByFrame) return;
    if (IsFullSaveRefused()) return;
    InitPath();
    LogDev("存档进文件！");
    if (!NoteNoPlace()) {
        try {
            const std::span<const uint8_t> bytes = SaveBytes();
            if (debugLvSave()) DebugEx::LogErrorFormat("LevelSave 保存 len:{0}", bytes.size());
            if (!bytes.empty()) WriteFileAsync(*recordFilePath, bytes, "存档出错！");
        } catch (const std::exception& error) {
            DebugEx::LogErrorFormat("存档出错！{0}", error.what());
        }
    }
    laterBytePos = 0;
    saveTime = GameClock();
    ResetUseTimes();
}

void LevelCacheData::DoLaterSave() {
    if (!ILevelLogic::InitByFrame) return;
    if (IsSaveRefused("存在已经不在关卡还延迟保存的情况！ILevelLogic.Instance == null",
                      "存在已经获胜还延迟保存的情况！ILevelLogic.Instance.overType == LevelGameOverType.Success",
                      "存在不稳定就延迟存档的情况！"))
        return;
    InitPath();
    LogDev("延迟存档！");
    try {
        laterBytePos = int(SaveBytes().size());
    } catch (const std::exception& error) {
        laterBytePos = 0;
        DebugEx::LogErrorFormat("延迟存档内容出错！{0}", error.what());
    }
}

void LevelCacheData::ForceSave() {
    if (!GameMgr::IsRescueLevel) DoSave();
}

void LevelCacheData::SaveNow() { WriteNow(Files::Sync::Durable); }

void LevelCacheData::WriteNow(Files::Sync sync) {
    if (GameMgr::IsRescueLevel || !ILevelLogic::InitByFrame) return;
    if (IsFullSaveRefused()) return;
    InitPath();
    if (!NoteNoPlace()) {
        try {
            WaitForWorker(_isSaving);
            ++writeSerial;
            const std::span<const uint8_t> bytes = SaveBytes();
            if (!bytes.empty()) Files::Write(*recordFilePath, bytes, sync);
            NoteWrite({});
            if (!bytes.empty()) ForgetSpentBoosters();
        } catch (const std::exception& error) {
            DebugEx::LogErrorFormat("存档出错！{0}", error.what());
            NoteWrite(error.what());
        }
    }
    laterBytePos = 0;
    saveTime = GameClock();
    ResetUseTimes();
}

void LevelCacheData::Save() {
    if (GameMgr::IsRescueLevel) return;
    GameClock() - saveTime < kSaveInterval ? DoLaterSave() : DoSave();
}

void LevelCacheData::OnCalm(bool resumedAsSaved) {
    if (GameMgr::IsRescueLevel) return;
    LogDev("稳定存档！");
    if (resumedAsSaved) return DoSave();
    // Without waiting for the disk, as the frames of the store do: what the system holds outlives a kill.
    if (GameMgr::startStage > GameStartStage::StartItemEnd) return WriteNow(Files::Sync::Fast);
    if (debugLvSave()) DebugEx::LogErrorFormat("开局流程结束前不触发存档！{0}", GameMgr::startStage);
}

void LevelCacheData::TickLaterSave() {
    if (GameMgr::IsRescueLevel || GameClock() - saveTime < kSaveInterval) return;
    saveTime = GameClock();
    if (laterBytePos <= 0) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || level->overType == LevelGameOverType::Success || level->IsRepairingMap()) {
        laterBytePos = 0;
        return;
    }
    if (recordFilePath) {
        if (debugLvSave()) DebugEx::LogErrorFormat("LevelSave 延迟保存 len:{0}", laterBytePos);
        try {
            const std::span<const uint8_t> bytes(commonTotalBytes.data(), size_t(laterBytePos));
            WriteFileAsync(*recordFilePath, bytes, "延迟存档出错！");
        } catch (const std::exception& error) {
            DebugEx::LogError(error);
        }
    }
    laterBytePos = 0;
    ResetUseTimes();
}

void LevelCacheData::WriteFileAsync(const std::string& path, std::span<const uint8_t> bytes,
                                    std::string_view errorLog) {
    // The shared buffer takes the next save at once, so the worker writes its own copy.
    FileWrite write{path, std::vector<uint8_t>(bytes.begin(), bytes.end()), std::string(errorLog)};
    ++writeSerial;
    {
        const std::scoped_lock lock(queuedWriteMutex);
        if (_isSaving.load()) {
            queuedWrite = std::move(write);
            return;
        }
        _isSaving.store(true);
    }
    LoomMgr::RunAsync([first = std::move(write)] {
        for (std::optional<FileWrite> next = first; next;) {
            try {
                if (!_cancelNextWrite.load()) {
                    Files::Write(next->path, next->bytes);
                    // A delete that came during the write leaves no file behind.
                    if (_cancelNextWrite.load()) Files::Remove(next->path);
                }
                if (_writeFailing.load()) LoomMgr::QueueOnMainThread(Unowned([] { NoteWrite({}); }));
            } catch (const std::exception& error) {
                _writeFailing.store(true);
                LoomMgr::QueueOnMainThread(Unowned([errorLog = next->errorLog, text = std::string(error.what())] {
                    DebugEx::LogErrorFormat("{0}{1}", errorLog, text);
                    NoteWrite(text);
                }));
            }
            const std::scoped_lock lock(queuedWriteMutex);
            _cancelNextWrite.store(false);
            next = std::exchange(queuedWrite, std::nullopt);
            if (!next) _isSaving.store(false);
        }
    });
}

void LevelCacheData::NoteWrite(std::string failure) {
    if (!failure.empty() && writeFailure.empty()) Log::Warning("The unfinished level cannot be saved: {0}", failure);
    writeFailure = std::move(failure);
    _writeFailing.store(!writeFailure.empty());
}

void LevelCacheData::ForgetSpentBoosters() {
    if (PrefsU::HasKey(kSpentBoostersKey)) PrefsU::DeleteKey(kSpentBoostersKey);
}

void LevelCacheData::NoteBoosterSpent(int itemId) {
    if (GameMgr::IsRescueLevel) return;
    InitPath();
    if (!recordFilePath) return;
    WaitForWorker(_isSaving);
    const std::optional<std::vector<uint8_t>> file = Files::ReadBytes(*recordFilePath);
    if (!file) return; // no board to come back to
    const std::string mark = MarkOf(*file);
    const std::string note = PrefsU::GetString(kSpentBoostersKey);
    PrefsU::SetString(kSpentBoostersKey,
                      note.starts_with(mark + "|") ? Format("{0},{1}", note, itemId) : Format("{0}|{1}", mark, itemId));
}

void LevelCacheData::GiveBackBoostersSpentSince(const LevelCacheData& record) {
    const std::string note = PrefsU::GetString(kSpentBoostersKey);
    if (note.empty()) return;
    ForgetSpentBoosters();
    if (record.fileMark.empty() || !note.starts_with(record.fileMark + "|")) return;
    for (const std::string& item : Strings::Split(std::string_view(note).substr(record.fileMark.size() + 1), ',')) {
        if (const std::optional<int64_t> itemId = Strings::ParseInt64(item); itemId && *itemId > 0)
            RewardU::PickReward(int(*itemId), 1);
    }
}

void LevelCacheData::ForgetPendingWrites() {
    ForgetSpentBoosters();
    laterBytePos = 0;
    saveTime = GameClock();
    // The level that the save held is over, won or given up: no later board may be built from its record.
    GameMgr::FromCacheLevel = false;
}

void LevelCacheData::DeletOnceSaved() {
    InitPath();
    {
        const std::scoped_lock lock(queuedWriteMutex);
        queuedWrite.reset();
    }
    // What is being written is older than the end: it lands now, and goes with the file.
    WaitForWorker(_isSaving);
    ForgetPendingWrites();
    const std::optional<std::string> path = recordFilePath;
    if (!path) return;
    if (const std::optional<std::vector<uint8_t>> file = Files::ReadBytes(*path))
        PrefsU::SetString(kEndedFileKey, MarkOf(*file));
    Prefs::AfterCommit([path = *path, serial = writeSerial] {
        // A level begun since writes its own file, which stays.
        if (serial != writeSerial) return;
        LogDev("LevelSave 删除保存");
        try {
            Files::Remove(path);
            PrefsU::DeleteKey(kEndedFileKey);
        } catch (const std::exception& error) {
            DebugEx::LogErrorFormat("删除存档出错：{0}", error.what());
        }
    });
}

void LevelCacheData::Delet() {
    InitPath();
    {
        // Before the file goes: a write that lands after this removes its own file.
        const std::scoped_lock lock(queuedWriteMutex);
        queuedWrite.reset();
        if (_isSaving.load()) _cancelNextWrite.store(true);
    }
    ++writeSerial; // a removal put off for an earlier end has nothing left to do
    if (recordFilePath) {
        LogDev("LevelSave 删除保存");
        try {
            Files::Remove(*recordFilePath);
        } catch (const std::exception& error) {
            DebugEx::LogErrorFormat("删除存档出错：{0}", error.what());
        }
    } else if (debugLvSave()) {
        DebugEx::LogErrorFormat("删除存档出错：存档路径不存在！recordAccountId:{0}  PlayerData.AccountId:{1}",
                                recordAccountId, PlayerData::AccountId());
    }
    ForgetPendingWrites();
}

// ---- Reading ----

namespace {

enum class Section { Head, Start, EntryState, Body };

void ReportBrokenSection(Section section, const std::string& path, const std::exception& error) {
    static constexpr std::string_view kNames[] = {"文件头", "进关携带状态", "文件进关状态", "文件体"};
    DebugEx::LogError(error);
    const std::string_view name = kNames[int(section)];
    DebugEx::LogErrorFormat("缓存读取 {0} 出错！删除错误缓存！", name);
    // A damaged file is tried once only: it is kept aside, as a damaged save is, and the player told at home that the
    // level starts afresh.
    try {
        const std::string aside = DataFolder::SetAside(kLevelFile, path, error.what());
        PrefsU::SetString(LevelCacheData::kDamagedCopyKey, aside);
    } catch (const std::exception& moveError) {
        DebugEx::LogError(moveError);
        Files::Remove(path);
    }
}

} // namespace

bool LevelCacheData::IsOnDevice() {
    const std::optional<std::string> path = PathOf(PlayerData::AccountId());
    return path && Files::Exists(*path);
}

LevelCacheDataType LevelCacheData::CachedLevelUseable(std::shared_ptr<LevelCacheData>& cacheData) {
    cacheData = nullptr;
    const std::string accountId = PlayerData::AccountId();
    if (accountId.empty()) {
        DebugEx::LogError("CachedLevelUseable Error: PlayerData.AccountId IsNullOrEmpty！");
        return LevelCacheDataType::None;
    }
    const std::optional<std::string> path = PathOf(accountId);
    if (!path) return LevelCacheDataType::None;
    const DataFolder::Obstacle found = DataFolder::Inspect(kLevelFile, *path);
    if (found == DataFolder::Obstacle::Missing) return LevelCacheDataType::None;
    DebugEx::LogErrorFormat("存在缓存关卡：{0}", *path);
    // What cannot be the level's file, or cannot be read, is kept aside as a damaged file is, and the player told.
    std::string aside;
    const std::optional<std::vector<uint8_t>> file = DataFolder::ReadBytes(kLevelFile, *path, &aside);
    if (!file) {
        if (!aside.empty()) PrefsU::SetString(LevelCacheData::kDamagedCopyKey, aside);
        return LevelCacheDataType::None;
    }
    cacheData = std::make_shared<LevelCacheData>();
    LevelCacheData& record = *cacheData;
    const std::span<const uint8_t> bytes = *file;
    record.fileMark = MarkOf(bytes);
    if (record.fileMark == PrefsU::GetString(kEndedFileKey)) {
        // Its level ended, and the save holds that end: the file had only not gone yet.
        cacheData = nullptr;
        Delet();
        PrefsU::DeleteKey(kEndedFileKey);
        return LevelCacheDataType::None;
    }
    int position = 0;

    Section section = Section::Head;
    try {
        record.ReadHeadLine(bytes, position);
        // A file of no version that the game ever wrote is damaged, not some other level's.
        if (record.readVersion != 1 && record.readVersion != 2)
            throw std::runtime_error(Format("the file is of no known version ({0})", record.readVersion));
        DebugEx::LogError("缓存读取 成功！！");
        if (!record.isLevelPass && PlayerData::MaxUnlockLevelId() != record.readLevel) return LevelCacheDataType::None;

        section = Section::Start;
        const bool isOlder = !GameMgr::CheckVersions(record.readAppVersion, Os::AppVersion());
        record.ReadStartData(bytes, position);
        if (isOlder) return LevelCacheDataType::StartOnly;

        section = Section::EntryState;
        record.ReadNoneEnterSceneState(bytes, position);
        if (record.noneEnterSceneState == NoneEnterSceneStateType::NotInScene) return LevelCacheDataType::StartOnly;

        section = Section::Body;
        record.ReadLevel(bytes, position);
        return LevelCacheDataType::All;
    } catch (const std::exception& error) {
        ReportBrokenSection(section, *path, error);
        return LevelCacheDataType::None;
    }
}
