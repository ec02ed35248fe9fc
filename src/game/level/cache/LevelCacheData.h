// The unfinished level, kept in one small file so that a game killed in a level resumes it at the next launch.
//
// The statics write the file: a pre-save before the level scene loads, full saves while it plays (on a worker, one
// write at a time, coalesced when they come quicker than 0.05 s apart; a save asked for during a write follows it,
// the newest winning), and deletes. What the player has seen come out (a board at rest after a move, a booster or a
// shuffle, moves bought or given) is written at once on the main thread instead, before the frame that shows it
// ends. An instance is what a read produced, handed to the level as `GameMgr::CacheData`.
#pragma once

#include "game/core/GameMgr.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/elements/terrain/MovingFrameU.h"

#include "engine/core/OrderedMap.h"
#include "engine/storage/Files.h"

#include <atomic>
#include <optional>
#include <span>

ENUM(NoneEnterSceneStateType, InScene, NotInScene);

class LevelCacheData {
public:
    static constexpr std::string_view kFileName = "CatchLevel.txt";
    static constexpr int kVersion = 2;

    // ---- What a read produced ----
    std::string fileMark; // of the bytes read, which the save's note of spent boosters is compared with
    int readVersion = 0;
    std::string readAppVersion;
    bool isLevelPass = false;
    int readLevel = 0;
    bool readIsDebug = false;
    bool isDoubleTime = false, isBpAdd2Step = false, temp_isCollectRedGlove = false, temp_isCollectPlane = false,
         temp_isOneOnOne = false;
    std::vector<int> startItemIdArr, winStreakItemIdArr;
    NoneEnterSceneStateType noneEnterSceneState = NoneEnterSceneStateType::InScene;

    int startStage = 0, itemStep = 0, extraStep = 0, usedStep = 0, addStepAdShowTimes = 0, coinAddStepCount = 0,
        adAddStepCount = 0, discountCoinAddStepCount = 0, moreExtraCoins = 0;
    bool allGoalCompleted = false;
    int collectCoins = 0;
    int gameStatus = 0, overType = 0;
    bool isHadUsedBoosterInOneLevel = false;
    int inLevelItemUseCount = 0;
    bool isFreePropIdUsed = false;

    std::vector<CacheData::LevelGoal> levelGoalArr;
    OrderedMap<int, std::vector<CacheData::EntrancePreset>> entrancePresetDic;
    std::vector<CacheData::CountControl> countControlArr;
    int BedsideTableCreatCount = 0, TophatCreatCount = 0, clearRedJewelCount = 0, clearPlaneCount = 0,
        oneOnOneEnergyCount = 0;

    std::vector<std::shared_ptr<CacheData::GridData>> elementArr; // null for a cell that had nothing

    template <class T>
    using Records = CacheData::Records<T>;
    Records<CacheData::ElementData_Other> origamisArr, picnicClothArr, blindArr, milkBasketArr, tapeMeasureArr;
    Records<CacheData::ElementData_TNT> tntArr;
    Records<CacheData::ElementData_Other> safeBoxArr;
    Records<CacheData::ElementData_BallonBox> balloonBoxArr;
    Records<CacheData::ElementData_Other> snowmanArr, bigGummyArr, incubatorArr;
    Records<CacheData::ElementData_NeonLight> neonLightArr;
    Records<CacheData::ElementData_Other> stoneColumnArr, trainArr, shootingTargetArr, punchBoxArr, moleArr;
    Records<CacheData::ElementData_SlotMachine> slotMachineArr;
    Records<CacheData::ElementData_MidGummy> midGummyArr;
    // Files of older builds end before these; a list that a file lacks stays unread.
    std::optional<Records<CacheData::ElementData_Other>> hiveArr, whaleBoxArr, henhouseArr;
    std::optional<Records<CacheData::ElementData_Tesla>> teslaArr;
    std::optional<Records<CacheData::ElementData_Gacha>> gachaArr;
    std::optional<Records<CacheData::ElementData_Other>> lampGeneratorArr;
    std::optional<MovingFrameCache> frameCache;

    // ---- Writing ----
    // A pre-save, now and on this thread.
    static void ForcePreSave();
    // A full save now, unless a rescue level is running.
    static void ForceSave();
    // A full save written on this thread before it returns, after any write in flight: for the moment something is
    // paid for, so that the file holds what was bought before the frame that took the price ends.
    static void SaveNow();
    // A full save, or one put off to the next pump when the last was under 0.05 s ago.
    static void Save();
    // The board has settled: saves once the opening sequence is over, now and on this thread, since the player sees
    // the board at rest from this frame on and a kill must not take it back. The first calm of a resumed board writes
    // what it was resumed from again, so that a store that can no longer be written is known before the first move;
    // like every save of the level, it ends the count of resumes, so that a second kill resumes the level again.
    static void OnCalm(bool resumedAsSaved = false);
    // The last step of every frame of a ready board: writes the save that was put off.
    static void TickLaterSave();
    // Removes the file, and whatever write is pending or in flight. The level it held is no longer being resumed.
    static void Delet();
    // The level is over, won or given up: the same, but the file goes only once the save holds what ended the level,
    // so that a kill in the frame that ends it finds the level still there rather than neither.
    static void DeletOnceSaved();

    // A booster is paid for as it is used, and the board that it changes is written when it comes to rest: a kill in
    // between would keep the price without the board. So the save keeps the booster beside a mark of the file that
    // was on the disk, until the next file goes down in its place; a level resumed from that same file gives it back.
    // The specials that bought moves bring, paid for before they land, are noted the same way.
    static void NoteBoosterSpent(int itemId);
    // At the resume of `record`'s board, or where the level's board is not resumed (thrown away, or the level started
    // again from its start): what was spent after its file was written comes back, once.
    static void GiveBackBoostersSpentSince(const LevelCacheData& record);

    // Whether the account has a file, usable or not, without reading it.
    static bool IsOnDevice();
    // Why the last write of the unfinished level failed, or empty since one went through: the game watches it as it
    // watches the save, and says that it cannot save. Main thread.
    static const std::string& WriteFailure() { return writeFailure; }
    // A plain preference that names where a damaged file was kept, until the player has been told that the level
    // starts afresh.
    static constexpr char kDamagedCopyKey[] = "DamagedLevelCopy";
    // Reads the account's file into `cacheData`, and says how much of it can be used. Never throws.
    static LevelCacheDataType CachedLevelUseable(std::shared_ptr<LevelCacheData>& cacheData);

    // ---- The file's bytes ----
    // The whole running level, in the shared buffer; empty without a level.
    static std::span<const uint8_t> SaveBytes();
    // The head and what the player carries in, before the level is loaded.
    static std::span<const uint8_t> PreSaveBytes();

    // The section readers, by version: each throws std::out_of_range past the end of the data.
    void ReadHeadLine(std::span<const uint8_t> bytes, int& position);
    void ReadStartData(std::span<const uint8_t> bytes, int& position);
    void ReadNoneEnterSceneState(std::span<const uint8_t> bytes, int& position);
    void ReadLevel(std::span<const uint8_t> bytes, int& position);
    void ReadFrameCache(std::span<const uint8_t> bytes, int& position);

    static bool debugLvSave();
    static bool debugReadWrite() { return false; }

private:
    static void InitPath();
    static void DoSave();
    static void DoLaterSave();
    // SaveNow, waiting for the disk or not.
    static void WriteNow(Files::Sync sync);
    // The level's file has no place to go: told as a write that fails.
    static bool NoteNoPlace();
    static void WriteFileAsync(const std::string& path, std::span<const uint8_t> bytes, std::string_view errorLog);
    static void ResetUseTimes();
    static void ForgetPendingWrites();
    static void ForgetSpentBoosters();
    static bool IsSaveRefused(std::string_view noLevel, std::string_view won, std::string_view moving);
    static bool IsFullSaveRefused();

    static inline std::vector<uint8_t> commonTotalBytes;
    static inline bool isPathPrepared = false;
    static inline std::string recordAccountId;
    static inline std::optional<std::string> recordFilePath;
    static inline std::string pathFailure; // why recordFilePath could not be prepared
    static inline float saveTime = -1;
    static inline int laterBytePos = 0;     // the length of a save put off to the next pump, in the shared buffer
    static inline uint64_t writeSerial = 0; // counts the writes begun, so that a removal put off knows of a newer one
    static inline std::atomic<bool> _isSaving = false;
    static inline std::atomic<bool> _cancelNextWrite = false;
    static inline std::string writeFailure;
    static inline std::atomic<bool> _writeFailing = false;
    static void NoteWrite(std::string failure);
};
