/*
 * Counts how many elements of each type the given levels place or drop, then has the pools make
 * that many before play. CountBoard and CountDrops fill one TypeCounts, RaiseToMinimums lifts it
 * to fixed floors, and InitPreLoadRes hands it first to TilePool for the elements and then to each
 * element's own template for its effects. The second step reads templates that the first one
 * loads, so the waits between the steps are part of the logic. Effects tied to no single element
 * type are requested separately, straight from FxPool.
 */
#include "game/level/logic/LevelPreload.h"

#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/BoardLayout.h"
#include "game/rewards/flight/BoardFlights.h"

namespace {

// Enough for a cascade.
constexpr int kPiecesOfEachColor = 50;
// Enough specials for a cascade of them, and a few colour balls: the first one made in play takes one from its pool.
constexpr std::pair<SpecialElementType, int> kSpecialsOfEachKind[] = {
    {SpecialElementType::SpecialRow, 30},  {SpecialElementType::SpecialCol, 30},
    {SpecialElementType::SpecialBomb, 40}, {SpecialElementType::SpecialPlane, 40},
    {SpecialElementType::SpecialColor, 5},
};
constexpr int kRocketHits = 12;
constexpr int kCoinTrails = 50;
constexpr int kCoinEffects = 40;
constexpr int kCellHighlights = 40;
// Caps the icons made per collect type: orders asking for 25 of one type get 10, orders asking for
// 4 get 4.
constexpr int kMostOrderIcons = 10;

// How many elements of each type some levels use.
class TypeCounts {
public:
    // Unset cell fields arrive as None and empty dictionaries as 0. Both are dropped here, because
    // an entry in the map is enough to make the preload ask for that type's template later.
    template <class Type>
    void Add(Type type, int count = 1) {
        if (type != Type::None && count > 0) Of<Type>()[type] += count;
    }

    // Raises but never lowers: with a floor of 50, a count of 12 becomes 50 and a count of 70
    // stays. A type that was not counted gets an entry, so it is loaded as well.
    template <class Type>
    void RaiseTo(Type type, int minimum) {
        Of<Type>()[type] = std::max(Of<Type>().ValueOr(type), minimum);
    }

    // Visits one enum family after another, so the visitor is called with a different enum type
    // for each family and has to be generic.
    void ForEach(auto visit) const {
        const auto visitFamily = [&](const auto& family) {
            for (const auto& [type, count] : family) visit(type, count);
        };
        std::apply([&](const auto&... each) { (visitFamily(each), ...); }, families);
    }

private:
    // Picks the map by its enum type, which works only while each enum stands once in Families. An
    // enum missing from that list fails to compile.
    template <class Type>
    OrderedMap<Type, int>& Of() {
        return std::get<OrderedMap<Type, int>>(families);
    }

    template <class... Types>
    using Families = std::tuple<OrderedMap<Types, int>...>;
    Families<FlexElementType, SpecialElementType, BarrierElementType, SkyType, GroundType, SurroundType, CoverType,
             LargeElementType>
        families;
};

// The flex type wins when a cell or drop names both. The two random types are not counted, as they
// name no particular piece; the jewel colours get their stock from RaiseToMinimums.
void CountPiece(TypeCounts& counts, FlexElementType flex, SpecialElementType special) {
    if (flex == FlexElementType::None)
        counts.Add(special);
    else if (flex != FlexElementType::Jewel_Random && flex != FlexElementType::BubbleMachine_Random)
        counts.Add(flex);
}

void CountBoard(TypeCounts& counts, const LevelConfig& level) {
    for (const ElementConfig& cell : level.elementConfigArr) {
        CountPiece(counts, cell.flexType, cell.specialType);
        if (cell.IsBarrierElementType()) counts.Add(cell.barrierType);
        counts.Add(OneCellGroundOf(cell));
        counts.Add(cell.surroundType);
        counts.Add(ChainLockOf(cell));
        // Depends on the order of SkyType: values below CottonCandy are not counted from the cell.
        if (cell.skyType >= SkyType::CottonCandy) counts.Add(cell.skyType);
    }
    // These three are counted by their dictionaries, one for each entry.
    counts.Add(SkyType::Blinds, int(level.blindsDic.size()));
    counts.Add(SkyType::PicnicCloth, int(level.picnicClothDic.size()));
    counts.Add(GroundType::Origami, int(level.origamiDic.size()));
    ForEachLargeKind(level, [&](const auto& configs, auto) {
        for (const auto& [cell, config] : configs) counts.Add(config->Type());
    });
}

// Adds one for each entry, whatever its amount or weight: a preset with a count of 8 adds 1. This
// makes sure that the type is loaded; the stock of jewels and specials comes from the minimums.
void CountDrops(TypeCounts& counts, const LevelConfig& level) {
    for (const auto& [key, queue] : level.entranceCustomPresetConfigDic) {
        for (const PresetElementConfig& drop : queue->presetElementConfigList) {
            if (drop.count < 1) continue;
            CountPiece(counts, drop.flexType, drop.specialType);
            counts.Add(drop.surroundType);
        }
    }
    const auto countChances = [&](const std::vector<EntranceGenConfig>& chances) {
        for (const EntranceGenConfig& drop : chances) {
            // An entry without a positive weight is not counted.
            if (drop.weights > 0) CountPiece(counts, drop.flexType, drop.specialType);
        }
    };
    countChances(level.entranceCommonChanceConfigList);
    for (const auto& [key, rule] : level.entranceCustomChanceConfigDic) countChances(rule->entranceConfigList);
}

void RaiseToMinimums(TypeCounts& counts, bool withRescueGems) {
    // Walks the enum by value, so the jewel colours from Jewel_Red to Jewel_Pink have to stay
    // consecutive.
    for (int color = int(FlexElementType::Jewel_Red); color <= int(FlexElementType::Jewel_Pink); ++color)
        counts.RaiseTo(FlexElementType(color), kPiecesOfEachColor);
    for (const auto& [special, minimum] : kSpecialsOfEachKind) counts.RaiseTo(special, minimum);
    if (!withRescueGems) return;
    counts.RaiseTo(FlexElementType::Jewel_Rescue1, kPiecesOfEachColor);
    counts.RaiseTo(FlexElementType::Jewel_Rescue2, kPiecesOfEachColor);
}

// The icons that fly to picnic cloths, or to punch boxes.
void PrepareOrderIcons(const auto& orders) {
    // Summed by type before the cap is applied, so two orders of 6 of the same type ask for 10
    // icons together and not for 12.
    OrderedMap<LevelCollectType, int> wanted;
    for (const auto& [cell, order] : orders) wanted[order->collectType] += order->collectCount;
    for (const auto& [type, count] : wanted) TilePool::Instance()->Prepare(type, std::min(count, kMostOrderIcons));
}

void PrepareLevelExtras(const LevelConfig& level) {
    // The count is also the condition: a level without exits requests neither exit pool.
    if (const auto exits = std::ranges::count(level.tileConfigArr, TileType::Exit, &TileConfig::tileType)) {
        TilePool::Instance()->SetCommonPool(kExitFolder, kExitName, int(exits));
        if (LevelConfigU::HoldsFlexType(level, FlexElementType::Ladybug))
            TilePool::Instance()->SetCommonPool(kExitFolder, kLadybugExitName, int(exits));
    }
    if (level.levelDifficultyType == LevelDifficultyType::Coin && DeviceU::IsHighDevice())
        FxPool::Instance()->SetFlexParticlePool(FlexElementType::Coin, kCoinEffects);
    PrepareOrderIcons(level.picnicClothDic);
    PrepareOrderIcons(level.punchBoxConfigDic);
}

void PrepareCommonEffects() {
    const Ref<FxPool> effects = FxPool::Instance();
    if (!effects->mapGridTileHighLight) Fail("InitPreLoadRes FxPool.Instance.mapGridTileHighLight==null");
    effects->mapGridTileHighLight->PreWarm(kCellHighlights);
    // What the specials and their combos show beyond each kind's own effects.
    effects->SetSpecialParticlePool("Total/DoubleColorExplode", 1);
    // The two colour ball animations exclude each other, so just the set for the current mode is
    // requested.
    if (GameMgr::isSuperColor) {
        effects->SetSpecialSpinePool("Total/SuperSpecialTwoColorAnimation", 1);
        effects->SetSpecialParticlePool("Total/SuperSpecialColorParticle", 1);
    } else {
        effects->SetSpecialSpinePool("Total/SpecialTwoColorAnimation", 1);
    }
    effects->SetSpecialParticlePool("Total/SpecialRowColHitEffect", kRocketHits);
    effects->SetTerrianParticlePool("Total/SpecialPlaneLockEffect", 1);
    effects->SetSpecialParticlePool("Total/SpecialPlaneLock", 1);
    effects->SetTerrianParticlePool("Total/SpecialComboTip", 1);
    // Builds one effect name for each ending, such as "Total/SpecialColorTargetRed".
    for (const char* flash : {"Lightning", "Red", "Green", "Blue", "Yellow", "Purple"})
        effects->SetSpecialParticlePool(std::string("Total/SpecialColorTarget") + flash, 1);
    effects->SetCommonParticlePool("Assets/Res/Effects/Particle/UI/LevelScene/", "CoinFlyTail", kCoinTrails);
    // The swap's light: the combos take it as a common effect, a plain swap as the terrain's.
    if (!DeviceU::IsLowDevice()) {
        effects->SetCommonParticlePool("Assets/Res/Effects/Particle/Element/Terrain/", "Total/ElementExchangeLight", 2);
        effects->SetTerrianParticlePool("Total/ElementExchangeLight", 2);
    }
    TilePool::Instance()->SetCollectTargetShadowPool(1);
    for (const BoosterType booster :
         {BoosterType::Booster_Hammer, BoosterType::Booster_H, BoosterType::Booster_V, BoosterType::Booster_Exchange})
        TilePool::Instance()->SetBoosterSpritePool(booster, 1);
    EffectMergeAnimU::PreWarm();
}

// Each kind knows its own effects.
void PrepareEffectsOf(auto type, int count) {
    // The template has to be loaded by now, which is why InitPreLoadRes waits for the pools
    // between Prepare and this call. A type that still has none is reported by name through Fail.
    const Template& view = TilePool::Instance()->GetPool(type)->objectTemplate;
    if (!view) Fail("the level needs {0}, which has no template", type);
    view.Root()->GetComponent<ElementSprite>()->PreLoad(count);
}

// Waits for both pools, since elements load through one and effects through the other.
auto PoolsLoaded() {
    return Until([] { return FxPool::Instance()->IsAllPoolInited() && TilePool::Instance()->IsAllPoolInited(); });
}

}

// The list is taken by value, so the coroutine owns its pointers and the configs outlive every
// wait below.
Routine LevelPreload::InitPreLoadRes(std::vector<std::shared_ptr<LevelConfig>> levels, bool withRescueGems) {
    co_await PoolsLoaded();
    TypeCounts counts;
    // Counts of several levels add up: 20 of a type in one and 35 in the next make 55.
    for (const std::shared_ptr<LevelConfig>& level : levels) {
        CountBoard(counts, *level);
        CountDrops(counts, *level);
        PrepareLevelExtras(*level);
    }
    // Comes after the loop so that the floor applies to the sum. Raised earlier, the floor itself
    // would be added to by the next level.
    RaiseToMinimums(counts, withRescueGems);
    co_await NextFrame();
    PrepareCommonEffects();
    // Runs ahead of the waits below, so that pools requested by a hook are waited for too.
    BoardHooks::Run(BoardStep::Preload);
    co_await NextFrame();
    counts.ForEach([](auto type, int count) { TilePool::Instance()->Prepare(type, count); });
    // PrepareEffectsOf reads the templates, so they have to be there before it starts.
    co_await PoolsLoaded();
    co_await NextFrame();
    counts.ForEach([](auto type, int count) { PrepareEffectsOf(type, count); });
    // The elements' own PreLoad calls may have asked for more pools, hence another wait.
    co_await PoolsLoaded();
    co_await NextFrame(2);
}
