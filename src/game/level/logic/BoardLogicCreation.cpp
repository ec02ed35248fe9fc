// Making elements: those of the first board, those that the entrances drop, and the tables that they are drawn from.
#include "game/level/logic/BoardLogic.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/RandomU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/spawn/ElementGenU.h"

namespace {

// Colour weights are shares of this total; resetBaseColorWeightsDynamicDic divides what the fixed
// ones leave.
constexpr int kWholeColorWeight = 100;
// A TV's controlled colour is a number in base six, whose last digit is the colour it starts with.
constexpr int kTvColorBase = 6;
// Where CreatePresetDrop puts the node of a surround that arrives together with its piece.
const Vec3 kOutOfSight{0, 0, -100000};

// The colours of the first board: those that the level fixes, and those dealt so far.
class StartingColors {
public:
    // Fills in the fixed colours at once, with 0 for a cell whose colour is absent or still
    // undecided. The level is held by reference and must outlive this object.
    explicit StartingColors(const LevelConfig& level) : level(level), colors(level.mapGridCount()) {
        for (size_t cell = 0; cell < colors.size(); ++cell) colors[cell] = GetFiveColorType(int(cell));
    }

    // Read from the level's configuration and not from `colors`, so the answer stays true after
    // the cell has been dealt its colour.
    bool IsRandom(int cell) const {
        const FlexElementType type = level.elementConfigArr.at(cell).flexType;
        return IsAnyOf(type, FlexElementType::Jewel_Random, FlexElementType::TV) && GetFiveColorType(cell) == 0;
    }

    void Deal(int cell, int color) { colors.at(cell) = color; }

    // Those that would complete a run of three, or a square, through the cell.
    std::vector<int> ToAvoid(int cell) const {
        // Off the board counts as 0, the same as a cell without a colour, so the edges need no
        // special case.
        const auto at = [&](Vec2Int step) {
            const int index = ElementU::GetIndex(ElementU::GetRow(cell) + step.y, ElementU::GetCol(cell) + step.x);
            return index < 0 ? 0 : colors[index];
        };
        std::vector<int> avoided;
        // Each side is tested for a run, either outwards (one and two steps away) or with the cell
        // in the middle (one step to both sides). Turning the side by 90 degrees gives the second
        // arm of a square, so the four sides cover the four squares round the cell: left goes with
        // up, up with right, right with down and down with left.
        for (const Vec2Int side : {Vec2Int(-1, 0), Vec2Int(0, -1), Vec2Int(1, 0), Vec2Int(0, 1)}) {
            const int color = at(side);
            const Vec2Int turned(-side.y, side.x);
            const bool makesRun = color == at(side * 2) || color == at(-side);
            const bool makesSquare = color == at(turned) && color == at(side + turned);
            // Without the test for 0, two uncoloured neighbours would pass as a pair. A colour may
            // enter the list twice, which does not matter to the membership test in
            // LevelColorsExcept.
            if (color != 0 && (makesRun || makesSquare)) avoided.push_back(color);
        }
        return avoided;
    }

private:
    int GetFiveColorType(int cell) const {
        using enum FlexElementType;
        const FlexElementType type = level.elementConfigArr.at(cell).flexType;
        if (IsFiveColor(type)) return int(type);
        // Relies on the TV types standing in the enum in the order of the colours: TV_Red gives 1,
        // the next one 2.
        if (IsBetween(type, TV_Red, TV_Pink)) return int(type) - int(TV_Red) + 1;
        const auto tv = type == TV ? level.GetTVConfig(cell) : nullptr;
        // A controledColor of 20 is 3 * 6 + 2, so the TV starts with colour 2. With 18 the last
        // digit is 0, which makes IsRandom true for the cell.
        return tv ? tv->controledColor % kTvColorBase : 0;
    }

    const LevelConfig& level;
    std::vector<int> colors;
};

// The weight only decides whether a colour is in. AnyColorOf then draws evenly, so colours of
// weight 40 and 10 are equally likely here. Weight 0 keeps a colour out, and the shared weight has
// its own test because it is a marker rather than an amount.
std::vector<int> LevelColorsExcept(const LevelConfig& level, std::span<const int> avoided) {
    std::vector<int> colors;
    for (const auto& [color, weight] : level.colorWeightDic) {
        if ((weight > 0 || weight == LevelConfig::kSharedWeight) && !Lists::Contains(avoided, color))
            colors.push_back(color);
    }
    return colors;
}

// The list must not be empty; the callers check that first.
int AnyColorOf(const std::vector<int>& colors) { return colors.at(Random::Range(0, int(colors.size()))); }

// The index is set before Init runs. Null passes through, so a result can be handed straight in,
// and the return value is the same element.
Ref<ElementSprite> InitAtCell(Ref<ElementSprite> element, int elementIndex) {
    if (!element) return {};
    element->elementIndex = elementIndex;
    element->isSpecialCreateByColor = false;
    element->Init(elementIndex);
    return element;
}

Ref<ElementSprite> TakeElementView(auto type) { return TilePool::Instance()->Take<ElementSprite>(type); }

// The first counter that knows the type wins, so an element is counted under one rule at most. The
// pointer leads into the vector and holds only until that changes.
CountControlCounter* CounterOf(std::vector<CountControlCounter>& counters, Ref<ElementSprite> element) {
    if (!element) return nullptr;
    const auto found = std::ranges::find_if(
        counters, [&](const CountControlCounter& each) { return each.CheckHasType(element->GetFlexElementType()); });
    return found == counters.end() ? nullptr : &*found;
}

// Inhabits as many of the undecided hiding places as the goal needs beyond those that the level has decided on.
OrderedMap<int, RandomGenType> DrawInhabitants(const OrderedMap<int, RandomGenType>& places, int wanted) {
    // Works on a copy, so the level's own table keeps its undecided places and can be drawn from
    // again.
    OrderedMap<int, RandomGenType> drawn = places;
    std::vector<int> undecided;
    for (const auto& [cell, type] : places) {
        if (type == RandomGenType::Random) undecided.push_back(cell);
        // Places already decided count towards the goal. With 3 wanted, one Yes and four Random,
        // two of the four are drawn. If more are decided than wanted, the number drops below zero
        // and the loop is skipped.
        if (type == RandomGenType::Yes) --wanted;
    }
    for (; wanted > 0 && !undecided.empty(); --wanted) {
        const auto picked = undecided.begin() + Random::Range(0, int(undecided.size()));
        // Places that are not drawn keep the value Random in the result, so only Yes means
        // inhabited. With too few undecided places, all of them are taken and the goal is not
        // reached.
        drawn[*picked] = RandomGenType::Yes;
        // Removed so that no place is drawn twice.
        undecided.erase(picked);
    }
    return drawn;
}

}

// Turns the shared marker into real numbers. With one colour at 40 and three sharing, the rest is
// 60 and each gets 20.
void BoardLogic::resetBaseColorWeightsDynamicDic() {
    OrderedMap<int, float>& weights = Board().baseColorWeightsDynamicDic;
    weights.clear();
    std::vector<int> sharing;
    int rest = kWholeColorWeight;
    for (const auto& [color, weight] : levelConfig->colorWeightDic) {
        if (weight == LevelConfig::kSharedWeight) {
            sharing.push_back(color);
        } else {
            weights[color] = weight;
            rest -= weight;
        }
    }
    // The cast keeps fractions: 100 among three gives about 33.3 each. With nobody sharing the
    // loop has no turns, so nothing is divided by zero.
    for (const int color : sharing) weights[color] = float(rest) / sharing.size();
}

// The goal's count is also stored in the level configuration, from which the draw then takes it. A
// repeated call replaces the earlier draw.
void BoardLogic::resetBearBoxGenTypeDynamicDic() {
    levelConfig->bearBoxGenBearCount = levelConfig->levelTargetConfig.getLevelCollectTypeCount(LevelCollectType::Bear);
    Board().bearBoxGenTypeDynamicDic =
        DrawInhabitants(levelConfig->bearBoxGenTypeConfigDic, levelConfig->bearBoxGenBearCount);
}

void BoardLogic::ResetDogHouseGenTypeDynamicDic() {
    Board().dogHouseGenTypeDynamicDic =
        DrawInhabitants(levelConfig->dogHouseGenTypeConfigDic,
                        levelConfig->levelTargetConfig.getLevelCollectTypeCount(LevelCollectType::Dog));
}

// Cells with a set type come first, then the random ones in index order. A random cell sees the
// set colours on every side, but of the dealt ones only those with a lower index; the later ones
// will in turn avoid its colour.
void BoardLogic::initElementSprite() {
    StartingColors colors(*levelConfig);
    for (int cell = 0; cell < levelConfig->mapGridCount(); ++cell) {
        if (ElementU::IsInMap(cell) && !colors.IsRandom(cell))
            PlaceElement(cell, createElementSprite(*levelConfig->GetElementConfig(cell)));
    }
    for (int cell = 0; cell < levelConfig->mapGridCount(); ++cell) {
        if (!ElementU::IsInMap(cell) || !colors.IsRandom(cell)) continue;
        const std::vector<int> avoided = colors.ToAvoid(cell);
        const bool isTv = levelConfig->GetElementConfig(cell)->flexType == FlexElementType::TV;
        const Ref<ElementSprite> piece = isTv ? CreateTV(cell, avoided) : CreateRandomPiece(cell, avoided);
        // Records the colour that the piece really has, which may be one of the avoided ones when
        // CreateRandomPiece had no other choice.
        if (piece) colors.Deal(cell, piece->MatchColorType());
        PlaceElement(cell, piece);
    }
}

// Null is allowed and writes an empty cell. An element is sorted and positioned before it is
// entered in the grid.
void BoardLogic::PlaceElement(int elementIndex, Ref<ElementSprite> element) {
    if (element) {
        element->UpdateSortingOrder();
        element->node->SetPosition(getTilePosition(elementIndex));
        element->InitSkyCoverHidden();
    }
    SetElementSprite(elementIndex, element, false);
}

void BoardLogic::SetElementSprite(int elementIndex, Ref<ElementSprite> element, bool isExchange) {
    ChangeElementSprite(elementIndex, element, false, isExchange);
}

// Makes and counts the element but does not enter it in the grid, which is left to the caller, as
// initElementSprite does with PlaceElement. An occupied cell returns its present element
// uncounted, and a configuration of none of the three kinds gives null.
Ref<ElementSprite> BoardLogic::createElementSprite(const ElementConfig& config) {
    const int cell = config.elementIndex;
    if (const Ref<ElementSprite> existing = GetElementSprite(cell)) {
        DebugEx::LogError("创建失败！元素已存在！");
        return existing;
    }
    Ref<ElementSprite> element;
    if (config.IsFlexType())
        element = createFlexType(config.flexType, cell);
    else if (config.IsSpecialElementType())
        element = createSpecialType(config.specialType, cell);
    else if (config.IsBarrierElementType())
        element = createBarrierType(config.barrierType, cell);
    countControl_add(element);
    return element;
}

// The two random types are placeholders that become a piece of one of the level's colours, drawn
// here without naming colours to avoid.
Ref<ElementSprite> BoardLogic::createFlexType(FlexElementType type, int elementIndex) {
    if (IsAnyOf(type, FlexElementType::Jewel_Random, FlexElementType::BubbleMachine_Random))
        return CreateRandomPiece(elementIndex);
    return InitAtCell(TakeElementView(type), elementIndex);
}

Ref<ElementSprite> BoardLogic::createSpecialType(SpecialElementType type, int elementIndex) {
    return InitAtCell(TakeElementView(type), elementIndex);
}

Ref<ElementSprite> BoardLogic::createBarrierType(BarrierElementType type, int elementIndex) {
    return InitAtCell(TakeElementView(type), elementIndex);
}

// Differs from createFlexType by more than the capital: anything but a five-colour type is refused
// with null.
Ref<ElementSprite> BoardLogic::CreateFlexType(FlexElementType type, int elementIndex) {
    return IsFiveColor(type) ? createFlexType(type, elementIndex) : nullptr;
}

// Falls back in two stages, so that there is always something to draw from: the level's colours
// without the avoided ones, then all of the level's colours, even if that completes a match, then
// the basic colours.
Ref<ElementSprite> BoardLogic::CreateRandomPiece(int elementIndex, std::span<const int> avoidedColors) {
    std::vector<int> colors = LevelColorsExcept(*levelConfig, avoidedColors);
    if (colors.empty()) colors = LevelColorsExcept(*levelConfig, {});
    if (colors.empty()) {
        DebugEx::LogErrorFormat("错误：存在没有可掉落元素的入口！关卡：{0}", levelConfig->levelId);
        colors.assign(kBasicColors.begin(), kBasicColors.end());
    }
    return InitAtCell(TakeElementView(FlexElementType(AnyColorOf(colors))), elementIndex);
}

Ref<ElementSprite> BoardLogic::CreateTV(int elementIndex, std::span<const int> avoidedColors) {
    const std::vector<int> colors = LevelColorsExcept(*levelConfig, avoidedColors);
    const Ref<ElementSprite> tv = TakeElementView(FlexElementType::TV);
    // Must precede Init, which may need the colour. Unlike CreateRandomPiece there is no second
    // try: if every colour is avoided, the TV gets 0.
    if (const auto colored = tv.As<IBirthColorElement>()) colored->birthColor = colors.empty() ? 0 : AnyColorOf(colors);
    return InitAtCell(tv, elementIndex);
}

// The sources are tried in a fixed order and the first that applies decides: the end-of-level
// drop, the entrance's preset, its own chances, then the level's common table. A preset whose list
// is empty gives way to the next source.
Ref<ElementSprite> BoardLogic::CreateEntranceDrop(int elementIndex, bool isMagicBox) {
    if (const std::optional<FlexElementType> type = ChooseEndOfLevelDrop(elementIndex, isMagicBox))
        return createFlexType(*type, elementIndex);

    const auto preset = levelConfig->getEntrance_CustomPresetConfig_ByElementIndex(elementIndex);
    if (preset && !preset->flexTypeDynamicList.empty()) return CreatePresetDrop(*preset, elementIndex);
    const auto chances = levelConfig->getEntrance_CustomChanceConfig_ByElementIndex(elementIndex);
    return InitAtCell(chances ? chances->createElementByChanceConfig(elementIndex) : createElementByLevel(elementIndex),
                      elementIndex);
}

Ref<ElementSprite> BoardLogic::CreatePresetDrop(EntranceCustomPresetConfig& preset, int elementIndex) {
    const Ref<ElementSprite> piece = preset.createElementByPresetConfig();
    const Ref<SurroundSprite> surround = preset.createSurroundByPresetConfig();
    // The piece is initialised inside this test, so it is ready even when there is no surround and
    // the method ends here.
    if (!InitAtCell(piece, elementIndex) || !surround) return piece;
    piece->SetBirthBind(surround);
    surround->Init(elementIndex);
    // The surround already belongs to the cell in the registry, while its node is kept far from
    // the board.
    surround->node->SetPosition(kOutOfSight);
    SurroundSpriteU::AddSurround(elementIndex, surround);
    return piece;
}

// Counts the new piece itself, because this route does not pass through the method
// createElementSprite of this class.
Ref<ElementSprite> BoardLogic::createElementByLevel(int elementIndex) {
    const auto drop =
        ElementGenU::randomEntranceGenConfig_NormalEntrance(levelConfig->entranceCommonChanceConfigList, elementIndex);
    const Ref<ElementSprite> piece = ElementSpriteU::createElementSprite(drop, elementIndex);
    countControl_add(piece);
    return piece;
}

// Emptied first, so a restart begins with fresh tallies. The order of the rules matters, since
// CounterOf takes the first that fits.
void BoardLogic::initCountControlCounter() {
    Board().countControlCounterList.clear();
    for (const CountControlConfig& rule : levelConfig->countControlConfigList)
        Board().countControlCounterList.emplace_back().init(rule);
}

// Of the two tallies only nowExistCount is lowered by countControl_sub: after five additions and
// two removals they stand at 3 and 5. Null and types without a rule change nothing.
void BoardLogic::countControl_add(Ref<ElementSprite> element) {
    if (CountControlCounter* counter = CounterOf(Board().countControlCounterList, element)) {
        ++counter->nowExistCount;
        ++counter->totalGenCount;
    }
}

void BoardLogic::countControl_sub(Ref<ElementSprite> element) {
    if (CountControlCounter* counter = CounterOf(Board().countControlCounterList, element)) --counter->nowExistCount;
}

// Searches from the last cell down, so a piece that fills several cells gives its highest index.
// The result is -1 for a piece that is not on the board and for null, which would otherwise match
// the first empty cell.
int BoardLogic::GetElementIndexByElementSprite(Ref<ElementSprite> element) const {
    int index = int(MapGridU::MapElementGridArr().size()) - 1;
    while (index >= 0 && (!element || GetElementSprite(index) != element)) --index;
    return index;
}

// The cell above, or -1. Without portals the answer comes from the level's tile configuration, and
// a bare tile has no predecessor; with them it comes from the live grids, where the cell above may
// be the other end of a portal. Index 0 is a real cell, so test for a negative result.
int BoardLogic::GetElementIndex_Pre(int elementIndex, bool includePortal) const {
    if (!includePortal) {
        const TileConfig* tile = levelConfig->GetTileConfig(elementIndex);
        return tile && !tile->IsBareTile() ? tile->GetIndexByRelativeDirection(DirectionType::Up) : -1;
    }
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    const MapGrid* above = grid ? MapGridU::GetGridByRelativeWithPortal(grid, DirectionType::Up) : nullptr;
    return above ? above->elementIndex : -1;
}
