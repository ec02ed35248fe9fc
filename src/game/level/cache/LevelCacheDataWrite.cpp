// Turns the running level into the bytes of its unfinished-level file.
#include "game/level/cache/LevelCacheData.h"

#include "engine/os/Os.h"
#include "engine/storage/BytesU.h"
#include "game/core/DebugEx.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/cache/LevelCacheLists.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/layers/Blinds.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

using namespace BytesU;
using namespace CacheData;
using LevelCacheFormat::Layer;

namespace {

constexpr int kInitialBytes = 1024;

// The values are stored in the file as one byte, so they have to stay as they are. Double time
// with the plane event gives 1 + 32 = 33. CollectRed, CollectPlane and OneOnOne also decide in
// WriteCounters whether a counter follows.
enum StartFlag {
    DoubleTime = 1 << 0,
    ItemStepsOfTwo = 1 << 1,
    CollectRed = 1 << 4,
    CollectPlane = 1 << 5,
    OneOnOne = 1 << 6
};

// The bits that a running level or, before it is loaded, the events foretell. A resumed level takes its double time
// from them.
int StartFlags(bool doubleTime, bool collectRed, bool collectPlane, bool oneOnOne) {
    int flags = 0;
    if (doubleTime) flags |= DoubleTime;
    // This bit comes from shared state rather than from a parameter, so both ways of saving take
    // the step that is set at the moment of the call.
    if (LevelSceneMgr::itemStep == 2) flags |= ItemStepsOfTwo;
    if (collectRed) flags |= CollectRed;
    if (collectPlane) flags |= CollectPlane;
    if (oneOnOne) flags |= OneOnOne;
    return flags;
}

// The version goes first, because the shape of an element's bytes can depend on it and a reader
// needs it before it reaches the board.
void WriteHead(bool isLevelPass, int levelId, Buffer& bytes) {
    WriteUInt16(LevelCacheData::kVersion, bytes);
    WriteString(Os::AppVersion(), bytes);
    WriteByte(isLevelPass ? 1 : 0, bytes);
    WriteUInt16(levelId, bytes);
    WriteByte(0, bytes); // no debug texts
}

// The flags come in from the caller because WriteCounters must later be given the same value. Of
// the streak rewards, only the item ids are written.
void WriteStart(int flags, Buffer& bytes) {
    WriteByte(flags, bytes);
    WriteByteArr_ByteLen(LevelSceneMgr::usingGameStartItemIds, bytes);
    std::vector<int> streakItems;
    for (const RewardConfig& reward : LevelSceneMgr::winningStreakRewards) streakItems.push_back(reward.itemId);
    WriteByteArr_ByteLen(streakItems, bytes);
}

// Neither names nor a count are stored for these values, so their order and widths are the format.
// Moving, adding or dropping one shifts everything that comes after it. Most take one byte, and
// the collected coins take two.
void WriteFixedPart(const ILevelLogic& level, Buffer& bytes) {
    using namespace LevelSceneMgr;
    for (const int value : {int(GameMgr::startStage), itemStep, extraStep, usedStep, addStepAdShowTimes,
                            coinAddStepCount, adAddStepCount, discountCoinAddStepCount, moreExtraCoins})
        WriteByte(value, bytes);
    WriteByte(allGoalCompleted ? 1 : 0, bytes);
    WriteUInt16(collectCoins, bytes);
    WriteByte(int(level.gameStatus), bytes);
    WriteByte(int(level.overType), bytes);
    WriteByte(GameMgr::isHadUsedBoosterInOneLevel ? 1 : 0, bytes);
    WriteByte(AbilityScoreMgr::inLevelItemUseCount, bytes);
    WriteByte(isFreePropIdUsed ? 1 : 0, bytes);
}

// What the board has added to a goal since the level began (glass a snowman laid, and the like) is kept in the
// running level's goals; the screen's list is a copy taken at the start.
int AddedToGoal(const LevelConfig& config, const LevelTarget& goal) {
    const std::vector<LevelTarget>& live = config.levelTargetConfig.levelTargetList;
    // Goals are matched by collect type and the first match wins, so two goals of the same type
    // would get the same count. If the screen's goal says 0 and the live one says 3, then 3 is
    // written. Without a live match the screen's own count is used.
    const auto found = std::ranges::find(live, goal.collectType, &LevelTarget::collectType);
    return found == live.end() ? goal.collectAddCount : found->collectAddCount;
}

// The collect type is not written. An entry is known only by its place in realLevelGoalList, so
// the list has to be in the same order when the counts are put back.
void WriteGoals(const LevelConfig& config, Buffer& bytes) {
    WriteByte(int(LevelSceneMgr::realLevelGoalList.size()), bytes);
    for (const LevelTarget& goal : LevelSceneMgr::realLevelGoalList) {
        WriteUInt16(AddedToGoal(config, goal), bytes);
        WriteUInt16(LevelSceneMgr::levelGoalAlreadyCollectDic.ValueOr(goal.collectType), bytes);
    }
}

void WriteEntrancePresets(const LevelConfig& config, Buffer& bytes) {
    // The presets are gathered before anything is written because their count has to come first,
    // and those with an empty flex list do not count. The pointers are borrowed from the config,
    // which must not change until the loop below is done.
    std::vector<std::pair<int, const EntranceCustomPresetConfig*>> presets;
    for (const auto& [key, preset] : config.entranceCustomPresetConfigDic) {
        if (!preset->flexTypeDynamicList.empty()) presets.emplace_back(key, preset.get());
    }
    WriteByte(int(presets.size()), bytes);
    for (const auto& [key, preset] : presets) {
        WriteByte(key, bytes);
        const size_t count = preset->flexTypeDynamicList.size();
        WriteByte(int(count), bytes);
        for (size_t i = 0; i < count; ++i) {
            // The flex list sets the length. The other two lists may be shorter, and a missing
            // entry counts as 0.
            const auto at = [i](const auto& list) { return i < list.size() ? int(list[i]) : 0; };
            WriteUInt16(int(preset->flexTypeDynamicList[i]), bytes);
            // Two values share a byte: the special type in the low four bits, the surround type in
            // the high four. Special 3 with surround 2 gives 3 + 32 = 35. A value has to be within
            // 0 to 15 to come through whole.
            WriteByte((at(preset->sepcialTypeDynamicList) & 0xF) | (at(preset->surroundTypeDynamicList) & 0xF) << 4,
                      bytes);
        }
    }
}

// The flags must be the ones already written by WriteStart. The three counters at the end have no
// marker of their own, so a reader can tell from those bits alone which of them are there.
void WriteCounters(ILevelLogic& level, int flags, Buffer& bytes) {
    BoardState& board = level.Board();
    WriteByte(int(board.countControlCounterList.size()), bytes);
    for (const CountControlCounter& counter : board.countControlCounterList) {
        WriteByte(counter.nowExistCount, bytes);
        WriteUInt16(counter.totalGenCount, bytes);
    }
    for (const OrderedMap<int, int>* producers : {&board.bedsideTableCreateList, &board.topHatCreateList}) {
        WriteByte(int(producers->size()), bytes);
        // The size tells whether a value follows at all. Just the first entry's value is stored,
        // without its key: a size of 0 is followed by nothing, a size of 3 by a single 16-bit
        // value.
        if (!producers->empty()) WriteUInt16(producers->begin()->second, bytes);
    }
    if (flags & CollectRed) WriteUInt16(GameMgr::clearRedJewelCountInOneLevel, bytes);
    if (flags & CollectPlane) WriteUInt16(GameMgr::generatePlaneCountInOneLevel, bytes);
    if (flags & OneOnOne) WriteUInt16(GameMgr::oneOnOneEnergyCountInOneLevel, bytes);
}

// Real is set for every cell that exists on the map, so the mask of such a cell is never 0 and a 0
// byte can stand for an absent one. All eight bits of the byte are taken.
enum CellMask { Real = 1, Ground = 2, Flex = 4, Barrier = 8, Large = 16, Surround = 32, Cover = 64, Sky = 128 };

// A code without a known shape gives a null record. Write accepts that and still puts down the
// code.
void WriteLayer(Layer layer, int code, const ElementSprite& element, Buffer& bytes) {
    const auto record = LevelCacheFormat::RecordOf(layer, code, element);
    LevelCacheFormat::Write(layer, code, record.get(), bytes);
}

// A chicken's and a snow cannon's changing state also goes back into the level, which a resumed board starts from.
void KeepInLevel(LevelConfig& config, const ElementRecord* record) {
    // A null record fails both casts, so nothing is changed. Cells without an entry in the config
    // are left alone too.
    if (const auto* chicken = dynamic_cast<const ElementData_Chicken*>(record)) {
        if (const auto* entry = config.chickenConfigDic.Find(record->elementIndex))
            (*entry)->isEmpty = chicken->isEmpty != 0;
    } else if (const auto* cannon = dynamic_cast<const ElementData_SnowCannon*>(record)) {
        if (auto* entry = config.snowCannonDirectionDic.Find(record->elementIndex))
            *entry = DirectionType(cannon->direction);
    }
}

// The mask comes first and tells which layers follow, in the order ground, element, surround,
// cover, sky. A cell with ground and a barrier gets the mask 1 + 2 + 8 = 11, then the bytes of
// those two layers. An absent cell is the single byte 0.
void WriteCell(LevelConfig& config, const MapGrid* grid, Buffer& bytes) {
    if (!grid || !grid->isInMapNotNullGrid()) return WriteByte(0, bytes);
    const Ref<ElementSprite> element = grid->elementSprite;
    const bool isLarge = element.Is<LargeSprite>();
    const bool isSpecial = element && !isLarge && element->GetSpecialElementType() != SpecialElementType::None;
    // A special element shares the Flex bit, as the mask has none of its own for it. The layer's
    // code tells the two apart: Write puts a 0 before a special type.
    const bool isFlex = isSpecial || (element && !isLarge && element->GetFlexElementType() != FlexElementType::None);
    // Flex is tested before barrier, so an element that answers to both is written once, as flex.
    const bool isBarrier =
        !isFlex && element && !isLarge && element->GetBarrierElementType() != BarrierElementType::None;

    int mask = Real;
    if (grid->groundSprite) mask |= Ground;
    if (isFlex) mask |= Flex;
    if (isBarrier) mask |= Barrier;
    // For a large object the cell holds no more than this bit. Its state is written once, by
    // WriteLists, rather than in the cells it covers.
    if (isLarge) mask |= Large;
    if (grid->surroundSprite) mask |= Surround;
    if (grid->coverSprite) mask |= Cover;
    if (grid->skySprite) mask |= Sky;
    WriteByte(mask, bytes);

    if (grid->groundSprite) WriteLayer(Layer::Ground, int(grid->groundSprite->groundType), *grid->groundSprite, bytes);
    if (isSpecial) {
        WriteLayer(Layer::Special, int(element->GetSpecialElementType()), *element, bytes);
    } else if (isFlex) {
        WriteLayer(Layer::Flex, int(element->GetFlexElementType()), *element, bytes);
    } else if (isBarrier) {
        const int code = int(element->GetBarrierElementType());
        // The record is built here instead of in WriteLayer because KeepInLevel needs the same one
        // after it is written.
        const auto record = LevelCacheFormat::RecordOf(Layer::Barrier, code, *element);
        LevelCacheFormat::Write(Layer::Barrier, code, record.get(), bytes);
        KeepInLevel(config, record.get());
    }
    if (grid->surroundSprite)
        WriteLayer(Layer::Surround, int(grid->surroundSprite->surroundType), *grid->surroundSprite, bytes);
    if (grid->coverSprite) WriteLayer(Layer::Cover, int(grid->coverSprite->coverType), *grid->coverSprite, bytes);
    if (grid->skySprite) WriteLayer(Layer::Sky, int(grid->skySprite->skyType), *grid->skySprite, bytes);
}

// ---- The lists of objects of several cells ----

using LevelCacheLists::Entry;
using LevelCacheLists::Records;

Ref<ElementSprite> ElementAt(int cell) {
    const MapGrid* grid = MapGridU::GetMapGrid(cell);
    return grid ? grid->elementSprite : Ref<ElementSprite>{};
}

std::shared_ptr<ElementRecord> EntryOf(Entry entry, int cell, const ElementSprite& element) {
    auto record = LevelCacheLists::MakeEntry(entry);
    record->elementIndex = cell;
    record->showHp = element.showHp();
    // The element fills in the record last, so its own state can replace the index and the hit
    // points set above.
    element.SaveCacheState(*record);
    return record;
}

// Teslas and gachas are kept whatever their hit points; the others only while they still stand.
bool IsKept(Entry entry, const ElementRecord& record) {
    return entry == Entry::Tesla || entry == Entry::Gacha || record.showHp > 0;
}

// CollectList dereferences this result without a test. A kind that has a list must therefore have
// a case here, unless MapOf or one of the checks before it takes the kind.
std::vector<int>* LocatedOf(BoardState& board, LargeElementType kind) {
    using enum LargeElementType;
    switch (kind) {
    case MilkBasket: return &board.milkBasketLocatedArr;
    case TNT: return &board.tntLocatedArr;
    case SafeBox: return &board.safeBoxLocatedArr;
    case BalloonBox: return &board.balloonBoxLocatedArr;
    case SnowMan: return &board.snowmanLocatedArr;
    case BigGummy: return &board.bigGummyLocatedArr;
    case Incubator: return &board.incubatorLocatedArr;
    case ShootingTargetBox: return &board.shootingTargetLocatedArr;
    case PunchBox: return &board.punchBoxLocatedArr;
    case Mole: return &board.moleLocatedArr;
    case SlotMachine: return &board.slotMachineLocatedArr;
    case Hive: return &board.hiveLocatedArr;
    case WhaleBox: return &board.whaleBoxLocatedArr;
    case Henhouse: return &board.henhouseLocatedArr;
    case Tesla: return &board.teslaLocatedArr;
    case Gacha: return &board.gachaLocatedArr;
    default: return nullptr;
    }
}

// These kinds are held by reference under their key, so no search through the grid is needed. A
// null result sends CollectList on to LocatedOf.
OrderedMap<int, Ref<LargeSprite>>* MapOf(BoardState& board, LargeElementType kind) {
    using enum LargeElementType;
    switch (kind) {
    case TapeMeasure: return &board.tapeMeasureDic;
    case NeonLight: return &board.neonLightDic;
    case StoneColumn: return &board.stoneColumnDic;
    case Train: return &board.trainDic;
    case LampGenerator: return &board.lampGeneratorDic;
    default: return nullptr;
    }
}

Records CollectLocated(Entry entry, LargeElementType kind, const std::vector<int>& anchors) {
    Records records;
    for (const int anchor : anchors) {
        const Ref<LargeSprite> large = ElementAt(anchor).As<LargeSprite>();
        // The list of anchors may name a cell that is empty by now or holds something else, and
        // such a cell gives no entry.
        if (!large || large->largeType != kind) continue;
        auto record = EntryOf(entry, anchor, *large);
        if (!IsKept(entry, *record)) continue;
        // A mismatch is logged but does not drop the entry.
        if (large->elementIndex != anchor)
            DebugEx::LogErrorFormat("元素elementIndex参数与所在格子不对应错误： element:{2} element.elementIndex:{0} "
                                    "elementIndex:{1}",
                                    large->elementIndex, anchor, large->node->Name());
        // Those that name themselves by their own cell keep that one.
        if (entry != Entry::IndexHp) record->elementIndex = large->elementIndex;
        records.push_back(std::move(record));
    }
    return records;
}

// The map's key serves as the cell index, and empty references are passed over.
Records CollectMapped(Entry entry, const OrderedMap<int, Ref<LargeSprite>>& objects) {
    Records records;
    for (const auto& [key, object] : objects) {
        if (!object) continue;
        auto record = EntryOf(entry, key, *object);
        if (IsKept(entry, *record)) records.push_back(std::move(record));
    }
    return records;
}

// Middle gummies are found by going through the whole grid. The same object turns up in each cell
// that refers to it, so ids already met are remembered: a gummy found in four cells gives one
// entry, under its own elementIndex.
Records CollectMidGummies() {
    Records records;
    std::vector<ObjectId> seen;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        const Ref<LargeSprite> gummy = grid ? grid->elementSprite.As<LargeSprite>() : Ref<LargeSprite>{};
        if (!gummy || gummy->largeType != LargeElementType::MidGummy || gummy->showHp() <= 0) continue;
        if (std::ranges::find(seen, gummy.Id()) != seen.end()) continue;
        seen.push_back(gummy.Id());
        records.push_back(EntryOf(Entry::MidGummy, gummy->elementIndex, *gummy));
    }
    return records;
}

// These objects have no large kind, so the list's name picks the source. The names must match
// those in LevelCacheLists exactly, because an unknown name gives an empty list without any
// message.
Records CollectLayerObjects(const LevelCacheLists::List& list, BoardState& board) {
    Records records;
    const auto add = [&](int cell, int shown) {
        // Whatever has nothing left to show is finished and is not stored. For a picnic cloth the
        // number is what it still needs collected, kept in the hit points field.
        if (shown <= 0) return;
        auto record = LevelCacheLists::MakeEntry(Entry::IndexHp);
        record->elementIndex = cell;
        record->showHp = shown;
        records.push_back(std::move(record));
    };
    if (list.name == "origamisArr") {
        for (const auto& [key, origami] : board.origamisDic) {
            if (origami) add(key, origami->showHp());
        }
    } else if (list.name == "picnicClothArr") {
        for (const int cell : board.picnicClothLocatedArr) {
            const MapGrid* grid = MapGridU::GetMapGrid(cell);
            if (const auto cloth = grid ? grid->skySprite.As<PicnicCloth>() : Ref<PicnicCloth>{})
                add(cell, cloth->NeedCollectCount());
        }
    } else if (list.name == "blindArr") {
        for (const int cell : board.blindLocatedArr) {
            const MapGrid* grid = MapGridU::GetMapGrid(cell);
            if (const auto blinds = grid ? grid->skySprite.As<Blinds>() : Ref<Blinds>{}) add(cell, blinds->showHp());
        }
    }
    return records;
}

// The order of the tests matters: None and MidGummy have no case in MapOf or LocatedOf, so they
// must be taken out before the last line.
Records CollectList(const LevelCacheLists::List& list, BoardState& board) {
    if (list.kind == LargeElementType::None) return CollectLayerObjects(list, board);
    if (list.kind == LargeElementType::MidGummy) return CollectMidGummies();
    if (const auto* objects = MapOf(board, list.kind)) return CollectMapped(list.entry, *objects);
    return CollectLocated(list.entry, list.kind, *LocatedOf(board, list.kind));
}

// Lists are written in the order of All() without their names, and an empty one still gets its 0
// byte. The position alone tells which list is which, so changing that order changes the format.
void WriteLists(BoardState& board, Buffer& bytes) {
    for (const LevelCacheLists::List& list : LevelCacheLists::All()) {
        const Records records = CollectList(list, board);
        WriteByte(int(records.size()), bytes);
        for (const auto& record : records) LevelCacheLists::WriteEntry(list.entry, *record, bytes);
    }
}

// The count is written ahead of the pending flag, and then three bytes go out for each state. Four
// states take 2 + 1 + 12 = 15 bytes.
void WriteFrames(Buffer& bytes) {
    const MovingFrameCache& cache = MovingFrameU::Cache();
    WriteUInt16(int(cache.states.size()), bytes);
    WriteByte(cache.pending ? 1 : 0, bytes);
    for (const MovingFrameState& state : cache.states) {
        WriteInt16(state.startIndex, bytes);
        WriteByte(int(state.direction), bytes);
    }
}

// Clearing keeps the memory, so repeated saves reuse it and the reserve matters only while the
// buffer is still small.
std::vector<uint8_t>& FreshBuffer(std::vector<uint8_t>& buffer) {
    buffer.clear();
    if (buffer.capacity() < kInitialBytes) buffer.reserve(kInitialBytes);
    return buffer;
}

} // namespace

// The result is a view of commonTotalBytes, not a copy. The next call of SaveBytes or PreSaveBytes
// overwrites it, so the caller has to use it before then. Without a running level or its config
// the result is empty and the buffer keeps its old content.
std::span<const uint8_t> LevelCacheData::SaveBytes() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !level->levelConfig) return {};
    LevelConfig& config = *level->levelConfig;
    Buffer& bytes = FreshBuffer(commonTotalBytes);

    WriteHead(GameMgr::IsInLevelPass, config.levelId, bytes);
    // The flags are worked out once and handed to both WriteStart and WriteCounters, so the
    // counters that are written always agree with the stored bits.
    const int flags = StartFlags(ActivityMgr::isDoubleTime, level->isCollectRedGloveActive, level->isCollectPlaneActive,
                                 level->isOneOnOneActive);
    WriteStart(flags, bytes);
    WriteByte(int(NoneEnterSceneStateType::InScene), bytes);

    WriteFixedPart(*level, bytes);
    WriteGoals(config, bytes);
    WriteEntrancePresets(config, bytes);
    WriteCounters(*level, flags, bytes);

    const size_t cellsStart = bytes.size();
    const auto cells = MapGridU::MapElementGridArr();
    // Absent cells count as well, and each still writes its 0 byte, so a cell's place in the file
    // is its place in the grid array. The count has one byte, which reaches up to 255.
    WriteByte(int(cells.size()), bytes);
    for (const MapGrid* grid : cells) WriteCell(config, grid, bytes);
    const size_t listsStart = bytes.size();
    WriteLists(level->Board(), bytes);
    if (debugLvSave()) {
        // The first figure covers the cell count and the cells, the second the lists of large
        // objects as well.
        DebugEx::LogErrorFormat("单格子元素数据:{0}", listsStart - cellsStart);
        DebugEx::LogErrorFormat("所有元素数据:{0}", bytes.size() - cellsStart);
    }
    WriteFrames(bytes);
    return bytes;
}

// This gives the same head and start as SaveBytes, but takes the level id and the events from the
// player's data, since no running level is needed. It shares the buffer with SaveBytes, so the
// same limit on the life of the view applies.
std::span<const uint8_t> LevelCacheData::PreSaveBytes() {
    Buffer& bytes = FreshBuffer(commonTotalBytes);
    WriteHead(GameMgr::isLevelPass, GameMgr::LastSelectLevelId(), bytes);
    const ActivityData& events = PlayerData::GetActivityData();
    // One-on-one counts only when its content is downloaded, the event is open and its state has
    // reached at least 1.
    const bool oneOnOne = GameMgr::IsActivityDownloaded(ActivityType::OneOnOne) &&
                          events.IsActivityOpening(ActivityType::OneOnOne) && events.OneOnOneState >= 1;
    // The level about to start takes the double time that runs now.
    const bool doubleTime = TimeU::Now() < events.LevelDoubleRewardEndTime;
    WriteStart(StartFlags(doubleTime, events.IsActivityOpening(ActivityType::CollectRed),
                          events.IsActivityOpening(ActivityType::CollectPlane), oneOnOne),
               bytes);
    // NotInScene ends the data. SaveBytes writes InScene at this place and goes on with the board,
    // so a reader has to look at this byte before it expects more.
    WriteByte(int(NoneEnterSceneStateType::NotInScene), bytes);
    return bytes;
}
