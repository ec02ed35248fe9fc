// Reads an unfinished-level file back into its record. The first and second versions differ in a few places only,
// so one reader serves both, told the version.
#include "game/level/cache/LevelCacheData.h"

#include "engine/storage/BytesU.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/cache/LevelCacheLists.h"

using namespace BytesU;
using namespace CacheData;
using LevelCacheFormat::Layer;

namespace CacheData {
namespace {

// A file written with its debug flag carries texts at fixed places; development builds show them.
void LogDebug(std::string_view text) {
    if (DebugMgr::IsDevMode()) DebugEx::LogError(text);
}

void SkipDebug(const LevelCacheData& record, View bytes, int& pos) {
    // The text is read even outside development mode, because `pos` has to pass it before the next
    // field; only the showing depends on the mode.
    if (record.readIsDebug) LogDebug(ReadStringUTF8(bytes, pos));
}

void ReadFixedPart(LevelCacheData& record, View bytes, int& pos) {
    // The order of this list is the order of the bytes in the file, one for each field, so none of
    // them can come back above 255.
    for (int* field :
         {&record.startStage, &record.itemStep, &record.extraStep, &record.usedStep, &record.addStepAdShowTimes,
          &record.coinAddStepCount, &record.adAddStepCount, &record.discountCoinAddStepCount, &record.moreExtraCoins})
        *field = ReadByte(bytes, pos);
    record.allGoalCompleted = ReadByte(bytes, pos) != 0;
    record.collectCoins = ReadUInt16(bytes, pos);
    record.gameStatus = ReadByte(bytes, pos);
    record.overType = ReadByte(bytes, pos);
    record.isHadUsedBoosterInOneLevel = ReadByte(bytes, pos) != 0;
    record.inLevelItemUseCount = ReadByte(bytes, pos);
    record.isFreePropIdUsed = ReadByte(bytes, pos) != 0;
}

void ReadGoalsAndSpawning(LevelCacheData& record, View bytes, int& pos) {
    record.levelGoalArr.resize(ReadByte(bytes, pos));
    for (LevelGoal& goal : record.levelGoalArr) {
        goal.addCollectCount = ReadUInt16(bytes, pos);
        goal.alreadyCollectCount = ReadUInt16(bytes, pos);
    }
    // Each preset list follows its own key, and a key met twice keeps the later list.
    for (int presets = ReadByte(bytes, pos); presets > 0; --presets) {
        const int key = ReadByte(bytes, pos);
        std::vector<EntrancePreset> list(ReadByte(bytes, pos));
        for (EntrancePreset& preset : list) {
            preset.flexType = ReadUInt16(bytes, pos);
            // Two types share one byte, special in the low four bits and surround in the high
            // four: 0x52 gives special 2 and surround 5.
            const int packed = ReadByte(bytes, pos);
            preset.special_Type = packed & 0xF;
            preset.surround_Type = packed >> 4;
        }
        record.entrancePresetDic[key] = std::move(list);
    }
    record.countControlArr.resize(ReadByte(bytes, pos));
    for (CountControl& control : record.countControlArr) {
        control.nowExistCount = ReadByte(bytes, pos);
        control.totalGenCount = ReadUInt16(bytes, pos);
    }
    // A byte says whether the count follows. When it is zero no count is read, and the field keeps
    // its 0.
    if (ReadByte(bytes, pos) != 0) record.BedsideTableCreatCount = ReadUInt16(bytes, pos);
    if (ReadByte(bytes, pos) != 0) record.TophatCreatCount = ReadUInt16(bytes, pos);
    // These three have no such byte: the flags read by ReadStartFile decide whether each is there.
    // The start section must therefore be read first, or everything after this point would be read
    // from the wrong place.
    if (record.temp_isCollectRedGlove) record.clearRedJewelCount = ReadUInt16(bytes, pos);
    if (record.temp_isCollectPlane) record.clearPlaneCount = ReadUInt16(bytes, pos);
    if (record.temp_isOneOnOne) record.oneOnOneEnergyCount = ReadUInt16(bytes, pos);
}

// Bits of the byte that opens each cell: 10 means a ground and a barrier. A special piece has no
// bit of its own here, since it travels in the flex slot.
enum CellMask { Ground = 2, Flex = 4, Barrier = 8, Surround = 32, Cover = 64, Sky = 128 };

std::shared_ptr<GridData> ReadCell(const LevelCacheData& record, int cell, View bytes, int& pos) {
    SkipDebug(record, bytes, pos);
    const int mask = ReadByte(bytes, pos);
    // An empty cell ends at its mask, with no layer texts after it, so this return must come
    // before the first slot.
    if (mask == 0) return nullptr;
    auto grid = std::make_shared<GridData>();
    const int version = record.readVersion;
    // Reads the next layer, or gives null when its bit is clear. The debug text is passed in both
    // cases, as a debug file has one for each slot, filled or not. The calls below must stay in
    // the file's order.
    const auto slot = [&](int bit, Layer layer) -> std::shared_ptr<ElementRecord> {
        SkipDebug(record, bytes, pos);
        return mask & bit ? LevelCacheFormat::Read(layer, bytes, pos, cell, version) : nullptr;
    };
    grid->ground = std::dynamic_pointer_cast<ElementData_Other>(slot(Ground, Layer::Ground));
    // The flex slot holds a special piece under the code 0.
    const auto flex = slot(Flex, Layer::Flex);
    // The type of the record read decides where it goes: the cast gives null for anything but a
    // sprite record, and it is then tried as a special. An empty slot leaves both null.
    grid->flex = std::dynamic_pointer_cast<ElementData_Sprite>(flex);
    if (!grid->flex) grid->special = std::dynamic_pointer_cast<ElementData_Other>(flex);
    grid->barrier = std::dynamic_pointer_cast<ElementData_Sprite>(slot(Barrier, Layer::Barrier));
    grid->surround = std::dynamic_pointer_cast<ElementData_Other>(slot(Surround, Layer::Surround));
    grid->cover = std::dynamic_pointer_cast<ElementData_Other>(slot(Cover, Layer::Cover));
    grid->sky = std::dynamic_pointer_cast<ElementData_Other>(slot(Sky, Layer::Sky));
    return grid;
}

void ReadCells(LevelCacheData& record, View bytes, int& pos) {
    SkipDebug(record, bytes, pos);
    const int count = ReadByte(bytes, pos);
    record.elementArr.assign(count, nullptr);
    // The file doesn't store cell numbers: a cell's place in the sequence is its index, which is
    // why empty cells keep a null entry.
    for (int cell = 0; cell < count; ++cell) record.elementArr[cell] = ReadCell(record, cell, bytes, pos);
    SkipDebug(record, bytes, pos);
    SkipDebug(record, bytes, pos);
}

LevelCacheLists::Records ReadList(const LevelCacheLists::List& list, View bytes, int& pos) {
    LevelCacheLists::Records records(ReadByte(bytes, pos));
    for (auto& entry : records) entry = LevelCacheLists::ReadEntry(list.entry, bytes, pos);
    return records;
}

void ReadLists(LevelCacheData& record, View bytes, int& pos) {
    for (const LevelCacheLists::List& list : LevelCacheLists::All()) {
        // The loop stops rather than skips, since a first-version file holds nothing from this
        // list on. All() must therefore keep its lists in file order.
        if (list.isSecondVersion && record.readVersion < 2) break;
        // A file may end before a late list. Stopping here leaves that list and those after it
        // unstored, whereas reading on would throw and make the whole file count as damaged.
        if (list.isLate && pos >= int(bytes.size())) break;
        list.store(record, ReadList(list, bytes, pos));
        SkipDebug(record, bytes, pos);
    }
}

} // namespace

// The readers of the two versions that have been written. They fill the record passed in.
namespace LevelCacheData_Load {

void ReadFileHead(LevelCacheData& record, View bytes, int& pos) {
    record.readAppVersion = ReadString(bytes, pos);
    record.isLevelPass = ReadByte(bytes, pos) != 0;
    record.readLevel = ReadUInt16(bytes, pos);
    // Comes last in the head, and turns on the debug texts for every section after it.
    record.readIsDebug = ReadByte(bytes, pos) != 0;
}

void ReadStartFile(LevelCacheData& record, View bytes, int& pos) {
    SkipDebug(record, bytes, pos);
    // One byte holds five switches, and bits 2, 3 and 7 are ignored: 34 is 32 + 2, so it sets
    // isCollectPlane and isBpAdd2Step.
    const int flags = ReadByte(bytes, pos);
    record.isDoubleTime = flags & 1 << 0;
    record.isBpAdd2Step = flags & 1 << 1;
    record.temp_isCollectRedGlove = flags & 1 << 4;
    record.temp_isCollectPlane = flags & 1 << 5;
    record.temp_isOneOnOne = flags & 1 << 6;
    record.startItemIdArr = ReadByteArr_ByteLen(bytes, pos);
    record.winStreakItemIdArr = ReadByteArr_ByteLen(bytes, pos);
}

void ReadNoneEnterSceneState(LevelCacheData& record, View bytes, int& pos) {
    record.noneEnterSceneState = NoneEnterSceneStateType(ReadByte(bytes, pos));
}

void ReadLevel(LevelCacheData& record, View bytes, int& pos) {
    SkipDebug(record, bytes, pos);
    ReadFixedPart(record, bytes, pos);
    ReadGoalsAndSpawning(record, bytes, pos);
    ReadCells(record, bytes, pos);
    ReadLists(record, bytes, pos);
}

} // namespace LevelCacheData_Load
} // namespace CacheData

namespace Load = CacheData::LevelCacheData_Load;

// Must run before the other section readers, which all choose by `readVersion`. With an unknown
// version nothing past the number is read, and CachedLevelUseable rejects the file.
void LevelCacheData::ReadHeadLine(std::span<const uint8_t> bytes, int& position) {
    readVersion = ReadUInt16(bytes, position);
    if (readVersion == 1 || readVersion == 2) Load::ReadFileHead(*this, bytes, position);
}

void LevelCacheData::ReadStartData(std::span<const uint8_t> bytes, int& position) {
    if (readVersion == 1 || readVersion == 2) Load::ReadStartFile(*this, bytes, position);
}

void LevelCacheData::ReadNoneEnterSceneState(std::span<const uint8_t> bytes, int& position) {
    // A first-version file has no such byte; the state stays InScene, so the caller goes on to the
    // body.
    if (readVersion == 2) Load::ReadNoneEnterSceneState(*this, bytes, position);
}

void LevelCacheData::ReadLevel(std::span<const uint8_t> bytes, int& position) {
    if (readVersion != 1 && readVersion != 2) return;
    Load::ReadLevel(*this, bytes, position);
    if (readVersion == 2) ReadFrameCache(bytes, position);
}

void LevelCacheData::ReadFrameCache(std::span<const uint8_t> bytes, int& position) {
    // A file that ends here is valid and leaves `frameCache` unset.
    if (position >= int(bytes.size())) return;
    const int count = ReadUInt16(bytes, position);
    MovingFrameCache cache{.pending = ReadByte(bytes, position) != 0};
    // Each state takes three bytes, two for the index and one for the direction: with 10 bytes
    // left, a count of 3 passes and 4 throws. Checking before the resize keeps a damaged count
    // from allocating room for states that aren't there.
    if ((int(bytes.size()) - position) / 3 < count) throw std::out_of_range("移动边框存档数据不完整。");
    cache.states.resize(count);
    for (MovingFrameState& state : cache.states) {
        state.startIndex = ReadInt16(bytes, position);
        state.direction = DirectionType(ReadByte(bytes, position));
    }
    // Set only once every state has been read, so a throw above leaves no half-filled cache.
    frameCache = std::move(cache);
}
