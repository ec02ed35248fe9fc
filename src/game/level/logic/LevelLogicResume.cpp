// Builds a normal level's board from the saved unfinished level instead of from its level file. The file still
// gives the board, its tiles and the settings of objects of several cells; the record gives what is left of them.
#include "game/level/logic/LevelLogic.h"

#include "game/core/DebugEx.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/cache/LevelCacheLists.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/layers/Blinds.h"
#include "game/level/elements/layers/Origami.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/level/logic/BoardLayout.h"
#include "game/level/logic/LevelSceneMgr.h"

#include <set>
#include <tuple>

using namespace CacheData;

namespace {

// Reads through GameMgr::CacheData without a test, so the methods below may run only while a saved
// level is loaded.
const LevelCacheData& Record() { return *GameMgr::CacheData; }

// Each saved cell in turn, with its record.
void ForEachSavedCell(auto visit) {
    // The position in the array is the cell's index on the board. Entries without a record are
    // passed over, so visitors get only cells that were saved.
    const auto& cells = Record().elementArr;
    for (int cell = 0; cell < int(cells.size()); ++cell) {
        if (cells[cell]) visit(cell, *cells[cell]);
    }
}

// A layer's object of the saved code, ready in its cell, or none (logged) for a code that this board cannot make.
template <class Layer>
Ref<Layer> TakeLayer(auto code, std::string_view unbuiltLog, int cell, const ElementRecord& record) {
    // Init comes before RestoreCacheState, so the saved values are laid over the fresh object and
    // not the other way round. Callers must expect an empty result, which leaves the cell without
    // this layer.
    const Ref<Layer> layer = TilePool::Instance()->Take<Layer>(code);
    if (!layer) {
        DebugEx::LogErrorFormat(unbuiltLog, code);
        return {};
    }
    layer->Init(cell);
    layer->RestoreCacheState(record);
    return layer;
}

// Shared by the surround and cover layers. The slot names the member of GridData to read, toCode
// turns the saved number into the layer's own type, and stand enters the finished layer in its
// cell.
template <class Layer>
void RestoreShield(const std::shared_ptr<ElementData_Other> GridData::* slot, std::string_view unbuiltLog, auto toCode,
                   void (*stand)(int, Ref<Layer>)) {
    ForEachSavedCell([&](int cell, const GridData& grid) {
        const auto& record = grid.*slot;
        if (!record) return;
        if (const Ref<Layer> layer = TakeLayer<Layer>(toCode(record->elementType), unbuiltLog, cell, *record)) {
            stand(cell, layer);
            layer->InitSkyCoverHidden();
        }
    });
}

} // namespace

// Decides whether the record may be used for this level: the ids must agree, and each saved large
// object must have a configuration to be built from. It compares with the level data in its home
// layout, so it has to run before InitMovingFrames shifts that data.
bool LevelLogic::CacheFitsLevel() const {
    if (Record().readLevel != levelConfig->levelId) {
        DebugEx::LogErrorFormat("存档关卡与当前关卡不一致！存档:{0} 当前:{1}", Record().readLevel,
                                levelConfig->levelId);
        return false;
    }
    // The saved anchors are where the saved frames have carried them.
    GridIndexMap shift(levelConfig->mapGridCount());
    const std::optional<MovingFrameCache>& frames = Record().frameCache;
    // The same condition as in InitMovingFrames: with another number of frames the saved states
    // are ignored there, and so they must not shift the anchors here.
    if (frames && frames->states.size() == levelConfig->movingFrameList.size()) {
        for (int i = 0; i < std::ssize(levelConfig->movingFrameList); ++i) {
            const MovingFrameConfig& config = levelConfig->movingFrameList[i];
            // For a frame that began at 20 and was saved at 22, an object configured at 21 is
            // looked for at 23.
            AddFrameMap(shift, config.GetRect(config.startIndex, levelConfig->mapCol),
                        frames->states[i].startIndex - config.startIndex);
        }
    }
    // Kind and anchor together form the key, so an object of another kind on the same cell does
    // not count as a match.
    std::set<std::pair<LargeElementType, int>> placed;
    ForEachLargeKind(*levelConfig, [&](const auto& configs, auto) {
        for (const auto& [key, config] : configs) placed.emplace(config->Type(), shift.Get(key));
    });
    for (const LevelCacheLists::List& list : LevelCacheLists::All()) {
        // Mid gummies are what a big one splits into during play: no level places them.
        if (list.kind == LargeElementType::None || list.kind == LargeElementType::MidGummy) continue;
        const std::optional<LevelCacheLists::Records> saved = list.load(Record());
        // A file without a list for this kind has nothing to compare. InitLargeType_Cache deals
        // with that case.
        if (!saved) continue;
        for (const auto& entry : *saved) {
            // The test goes one way only. A saved object without a configuration rejects the
            // record, while a configured one that was not saved is accepted, since it may have
            // been cleared during play.
            if (placed.contains({list.kind, entry->elementIndex})) continue;
            DebugEx::LogErrorFormat("存档大型元素找不到配置：{0}", entry->elementIndex);
            return false;
        }
    }
    return true;
}

void LevelLogic::RestoreProgress_Cache() {
    // Puts back the counters of the unfinished game. Part of it is written into levelConfig and
    // Board(), so both must exist before this is called.
    const LevelCacheData& record = Record();
    using namespace LevelSceneMgr;
    itemStep = record.itemStep;
    usedStep = record.usedStep;
    extraStep = record.extraStep;
    coinAddStepCount = record.coinAddStepCount;
    adAddStepCount = record.adAddStepCount;
    discountCoinAddStepCount = record.discountCoinAddStepCount;
    addStepAdShowTimes = record.addStepAdShowTimes;
    allGoalCompleted = record.allGoalCompleted;
    moreExtraCoins = record.moreExtraCoins;
    collectCoins = record.collectCoins;
    GameMgr::isHadUsedBoosterInOneLevel = record.isHadUsedBoosterInOneLevel;
    AbilityScoreMgr::inLevelItemUseCount = record.inLevelItemUseCount;
    isFreePropIdUsed = record.isFreePropIdUsed;
    // Boosters paid for on this board after it was written, whose effect the file never held.
    LevelCacheData::GiveBackBoostersSpentSince(record);

    // The entrances go on with the pieces that they still had to bring. The file keeps only the queues with pieces
    // left: one it does not name had dropped them all, and brings nothing more.
    for (const auto& [key, entrance] : levelConfig->entranceCustomPresetConfigDic) {
        EntranceCustomPresetConfig& config = *entrance;
        // The three lists are emptied before the record is looked up, so an entrance that the file
        // does not name ends up with nothing to bring.
        config.flexTypeDynamicList.clear();
        config.sepcialTypeDynamicList.clear();
        config.surroundTypeDynamicList.clear();
        // The record files entrances under the low eight bits of the level's key: a key of 515 is
        // looked up as 3.
        const auto* saved = record.entrancePresetDic.Find(key & 0xFF);
        if (!saved) continue;
        for (const EntrancePreset& preset : *saved) {
            // One entry goes into each list per saved piece, so the same position in all three
            // describes one piece. Adding to only one of them would shift the pairing.
            config.flexTypeDynamicList.push_back(FlexElementType(preset.flexType));
            config.sepcialTypeDynamicList.push_back(SpecialElementType(preset.special_Type));
            config.surroundTypeDynamicList.push_back(SurroundType(preset.surround_Type));
        }
    }

    std::vector<CountControlCounter>& counters = Board().countControlCounterList;
    // Counters are matched by position alone, so a list of another length can't be assigned. They
    // then keep the values they already have, and the mismatch is logged.
    if (record.countControlArr.size() == counters.size()) {
        for (size_t i = 0; i < counters.size(); ++i) {
            counters[i].nowExistCount = record.countControlArr[i].nowExistCount;
            counters[i].totalGenCount = record.countControlArr[i].totalGenCount;
        }
    } else {
        DebugEx::LogErrorFormat("存档关卡数量控制与当前关卡不一致！levelId:{0}", levelConfig->levelId);
    }

    // The producers count on from where they were: the bedside tables' pink gems and the top hats' flowers. The board
    // is new, so their counts are put back under the kind of piece they make.
    for (auto [producers, kind, count] :
         {std::tuple{&Board().bedsideTableCreateList, FlexElementType::Jewel_Pink, record.BedsideTableCreatCount},
          std::tuple{&Board().topHatCreateList, FlexElementType::TopHatFlower, record.TophatCreatCount}}) {
        // A count of zero adds no entry for the kind, just as on a new board.
        if (count > 0) (*producers)[int(kind)] = count;
    }
    // Chickens and snow cannons start from the state that they were saved in.
    ForEachSavedCell([&](int cell, const GridData& grid) {
        // The saved state is written into the level's configuration, not into a piece. A cell
        // without a matching configuration is passed over.
        if (const auto chicken = std::dynamic_pointer_cast<ElementData_Chicken>(grid.barrier)) {
            if (const auto* config = levelConfig->chickenConfigDic.Find(cell)) (*config)->isEmpty = chicken->isEmpty;
        } else if (const auto cannon = std::dynamic_pointer_cast<ElementData_SnowCannon>(grid.barrier)) {
            if (auto* direction = levelConfig->snowCannonDirectionDic.Find(cell))
                *direction = DirectionType(cannon->direction);
        }
    });
    GameMgr::startStage = GameStartStage(record.startStage);
}

// Blinds and picnic cloths lie over several cells and come from lists of their own, so they are
// placed first. The walk over the single cells then fills only those that still have no sky.
void LevelLogic::InitSkyType_Cache() {
    for (const auto& saved : Record().blindArr) Blinds::Place(saved->elementIndex, saved->showHp);
    for (const auto& saved : Record().picnicClothArr) PicnicCloth::Place(saved->elementIndex, saved->showHp);

    // Cells under blinds or a cloth have their sky already.
    ForEachSavedCell([&](int cell, const GridData& grid) {
        if (!grid.sky || SkySpriteU::IsSky(cell)) return;
        const auto code = SkyType(grid.sky->elementType);
        // A cell may still carry the code of blinds or a cloth although none from the lists covers
        // it. Making a layer for that single cell would be wrong, so it is left open.
        if (IsAnyOf(code, SkyType::Blinds, SkyType::PicnicCloth)) return;
        if (const Ref<SkySprite> sky = TakeLayer<SkySprite>(code, "未实现的 SkyType:{0}", cell, *grid.sky)) {
            SkySpriteU::AddSkySprite(cell, sky);
            // A restored sky locks its cell too, as the lock is not part of what TakeLayer puts
            // back.
            SkySpriteU::LockTile(cell, TileLockType::Sky);
        }
    });
}

void LevelLogic::InitGroundType_Cache() {
    ForEachSavedCell([&](int cell, const GridData& grid) {
        if (!grid.ground) return;
        const auto code = GroundType(grid.ground->elementType);
        if (code == GroundType::Origami) return; // from their own list
        if (const Ref<GroundSprite> ground =
                TakeLayer<GroundSprite>(code, "未实现的 GroundType:{0}", cell, *grid.ground)) {
            GroundSpriteU::AddGround(cell, ground);
            ground->InitSkyCoverHidden();
        }
    });
    // The sheets are filed anew from the record alone, so entries already in the map must go
    // first. The saved strength is set after Place, which gets only the anchor.
    Board().origamisDic.clear();
    for (const auto& saved : Record().origamisArr) {
        if (const Ref<Origami> origami = Origami::Place(saved->elementIndex)) origami->SetHp(saved->showHp);
    }
}

void LevelLogic::InitElementSprite_Cache() {
    // A cell gets one piece at most, and the order of the tests decides: special before flex
    // before barrier. Saved cells without a piece, or with a code that can't be built, still reach
    // PlaceElement, with an empty element.
    ForEachSavedCell([&](int cell, const GridData& grid) {
        Ref<ElementSprite> element;
        const ElementRecord* record = nullptr;
        if (grid.special) {
            element = createSpecialType(SpecialElementType(grid.special->elementType), cell);
            record = grid.special.get();
        } else if (grid.flex) {
            element = createFlexType(FlexElementType(grid.flex->elementType), cell);
            record = grid.flex.get();
            if (!element) DebugEx::LogErrorFormat("未实现的 FlexElementType:{0}", FlexElementType(record->elementType));
        } else if (grid.barrier) {
            element = createBarrierType(BarrierElementType(grid.barrier->elementType), cell);
            record = grid.barrier.get();
            if (!element)
                DebugEx::LogErrorFormat("未实现的 BarrierElementType:{0}", BarrierElementType(record->elementType));
        }
        // The record is set in each branch that can make an element, so it is not null whenever
        // there is one to restore.
        if (element) element->RestoreCacheState(*record);
        PlaceElement(cell, element);
    });
}

void LevelLogic::InitSurroundType_Cache() {
    // The file holds the code as a plain number. The conversion gives it the type by which the
    // pool finds the layer and the log prints it.
    RestoreShield<SurroundSprite>(
        &GridData::surround, "未实现的 SurroundType:{0}", [](int code) { return SurroundType(code); },
        SurroundSpriteU::AddSurround);
}

void LevelLogic::InitCoverType_Cache() {
    RestoreShield<CoverSprite>(
        &GridData::cover, "未实现的 CoverType:{0}", [](int code) { return CoverType(code); }, CoverSpriteU::AddCover);
}

// Goes through the kinds that the level configures and builds the objects that the record still
// lists. The configuration gives an object its shape and settings, the record what is left of it.
void LevelLogic::InitLargeType_Cache() {
    const LevelCacheData& record = Record();
    ForEachLargeKind(*levelConfig, [&](const auto& configs, std::vector<int> BoardState::* anchors) {
        // Serves both for a resumed object and, with a null record, for one that stands as new.
        // PlaceLarge is told which of the two it is.
        const auto place = [&](int key, const ElementRecord* saved) {
            const auto* config = configs.Find(key);
            if (!config) return DebugEx::LogErrorFormat("存档大型元素找不到配置：{0}", key);
            const Ref<LargeSprite> large = PlaceLarge(key, **config, saved != nullptr);
            if (!large) return;
            if (saved) large->RestoreCacheState(*saved);
            // Some kinds enter their own cells on a resume. This waits until the saved state is
            // back, so that they can go by what is left of them.
            if (saved && large->RegistersOwnCellsOnResume()) large->SetAreaElementSprite();
            // Kinds without a list of anchors pass a null member pointer, and nothing is filed for
            // them.
            if (anchors) (Board().*anchors).push_back(key);
        };
        if (configs.empty()) return;
        // The first configuration speaks for the whole map, which holds one kind. The test for an
        // empty map above must stay in front of it, as there would be no first entry to read.
        const LargeElementType kind = configs.begin()->second->Type();
        const LevelCacheLists::List* list = LevelCacheLists::Of(kind);
        const std::optional<LevelCacheLists::Records> saved = list ? list->load(record) : std::nullopt;
        // An empty list and a missing one differ: an empty one means that none of these objects is
        // left, so none is placed. Only a missing list leads to the branch below, and other kinds
        // than those named there are then not placed at all.
        if (saved) {
            for (const auto& entry : *saved) place(entry->elementIndex, entry.get());
        } else if (IsAnyOf(kind, LargeElementType::Tesla, LargeElementType::Gacha, LargeElementType::LampGenerator)) {
            // Files of older builds knew nothing of these: they stand as the level made them.
            for (const auto& [key, config] : configs) place(key, nullptr);
        }
    });
    RestoreMidGummies();
}

void LevelLogic::RestoreMidGummies() {
    // No configuration of the level describes these, so one is made for each from its anchor and
    // direction. A record with any direction but vertical or horizontal is logged and skipped, and
    // the rest are still restored.
    for (const auto& saved : Record().midGummyArr) {
        const auto direction = DirectionType(saved->direction);
        const bool isVertical = direction == DirectionType::Vertical;
        if (!isVertical && direction != DirectionType::Horizontal) {
            DebugEx::LogError("中型糖果记录朝向错误！");
            continue;
        }
        const int anchor = saved->elementIndex;
        // On a board 9 columns wide, a gummy anchored at 20 also takes 29 if it is vertical and 21
        // if it is horizontal.
        const int second =
            ElementU::GetIndexByDirection(anchor, isVertical ? DirectionType::Down : DirectionType::Right);
        const Ref<LargeSprite> gummy = PlaceLarge(anchor, MidGummyConfig(anchor, second));
        if (!gummy) continue;
        // The node is centred over both cells, 1 by 2 or 2 by 1. The picture stands upright by
        // itself, so only the horizontal one is turned by 90 degrees.
        gummy->node->SetPosition(isVertical ? LargeSpriteU::GetElementPos(anchor, 1, 2)
                                            : LargeSpriteU::GetElementPos(anchor, 2, 1));
        if (!isVertical) gummy->node->SetLocalAngle(90);
        gummy->RestoreCacheState(*saved);
    }
}
