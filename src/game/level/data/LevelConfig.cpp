/*
 * Implements the level's board, its cell arithmetic and the lookups in its records. CreateBoard
 * sets the size and fills two arrays in element index order, so an index serves as the position in
 * both. Conversions between row and column, element index and tile index build on that size, and
 * the cell getters check against it. Spawn rules live in dictionaries that can be searched by key
 * or by the cells a rule lists. The checks at the end read the finished data for the level tools
 * and change nothing.
 */
#include "game/level/data/LevelConfig.h"

#include <algorithm>

#include "game/core/DebugEx.h"
#include "game/level/data/LevelGoalU.h"

namespace {

// A tile index further than this from a whole row names a column to the left of the next row outwards.
constexpr int kMaxTileColumn = 100;

// Walks the rules in dictionary order and returns the key of the first one listing the cell. The
// key may differ from the cell, because one rule can serve several entrances. Every rule in the
// dictionary must be non-null.
template <class Rule>
std::optional<int> KeyOfRuleHolding(const ConfigDic<Rule>& rules, int cell) {
    for (const auto& [key, rule] : rules)
        if (std::ranges::find(rule->elementIndexList, cell) != rule->elementIndexList.end()) return key;
    return std::nullopt;
}

template <class Rule>
std::shared_ptr<Rule> RuleHolding(const ConfigDic<Rule>& rules, int cell) {
    const auto key = KeyOfRuleHolding(rules, cell);
    return key ? rules.at(*key) : nullptr;
}

// An empty list fails, and so does one with nothing but zero or negative weights.
bool HasPositiveWeight(const std::vector<EntranceGenConfig>& entries) {
    return std::ranges::any_of(entries, [](const EntranceGenConfig& entry) { return entry.weights > 0; });
}

} // namespace

bool LevelConfig::IsBare(int elementIndex) const {
    // The board check has to come first, as at() throws for an index outside the array.
    return !IsOnBoard(elementIndex) || tileConfigArr.at(elementIndex).IsBareTile();
}

// Replaces both cell arrays but leaves the dictionaries and lists of objects alone, so records of
// an earlier board stay unless the caller removes them.
void LevelConfig::CreateBoard(int rows, int cols) {
    mapRow = rows;
    mapCol = cols;
    tileConfigArr.clear();
    elementConfigArr.clear();
    // The size must be set before this loop, since mapGridCount() is computed from it.
    for (int cell = 0; cell < mapGridCount(); ++cell) {
        tileConfigArr.push_back({.elementIndex = cell, .tileType = TileType::None});
        elementConfigArr.push_back({.elementIndex = cell});
    }
    SetMapArea();
}

// Const for the level itself, yet it changes the size that ElementU uses for everyone. With
// several levels loaded, the last one to publish its size wins.
void LevelConfig::SetMapArea() const { ElementU::SetMapSize(mapRow, mapCol); }

// Without the check, a column outside the board lands in a neighbouring row: with 9 columns, row 1
// and column -1 give 8, the last cell of row 0.
int LevelConfig::GetElementIndex(int row, int col, bool checkOutMap) const {
    if (checkOutMap && (row < 0 || col < 0 || row >= mapRow || col >= mapCol)) return -1;
    return col + row * mapCol;
}

int LevelConfig::GetElementIndexByDirection(int elementIndex, DirectionType direction) const {
    using enum DirectionType;
    if (!IsBetween(direction, Up, RightDown)) return -1;
    // Yields 1 if the direction is among the candidates, else 0, so each difference below is -1, 0
    // or 1. With 9 columns, LeftDown from cell 20 gives 20 + 9 - 1 = 28.
    const auto isAny = [&](auto... candidates) { return int(((direction == candidates) || ...)); };
    const int down = isAny(Down, LeftDown, RightDown) - isAny(Up, LeftUp, RightUp);
    const int across = isAny(Right, RightUp, RightDown) - isAny(Left, LeftUp, LeftDown);
    return elementIndex + down * mapCol + across;
}

// Undoes GetTileIndex, also for cells outside the board. Row 2, column -1 is stored as 1999; the
// division gives 1, but the rest of 999 is too large for a column, so the row is one further out,
// 2. Likewise -999 stands for row -1, column -1.
int LevelConfig::GetTileRow(int tileIndex) {
    const int row = tileIndex / kMapRowScale;
    if (std::abs(tileIndex % kMapRowScale) <= kMaxTileColumn) return row;
    return tileIndex > 0 ? row + 1 : row - 1;
}

int LevelConfig::GetTileCol(int tileIndex) {
    // In row 0 the index is the column itself, sign included. The absolute value below would turn
    // -1 into 1.
    if (tileIndex > -kMaxTileColumn && tileIndex < kMaxTileColumn) return tileIndex;
    const int rest = std::abs(tileIndex % kMapRowScale);
    // A large rest is a negative column: 1999 leaves 999, and 999 - 1000 = -1.
    return rest <= kMaxTileColumn ? rest : rest - kMapRowScale;
}

int LevelConfig::GetTileIndexByElementIndex(int elementIndex) const {
    // A level without a board has no columns to divide by, so it answers 0.
    return mapCol > 0 ? GetTileIndex(elementIndex / mapCol, elementIndex % mapCol) : 0;
}

int LevelConfig::GetElementIndexByTileIndex(int tileIndex) const {
    return GetElementIndex(GetTileRow(tileIndex), GetTileCol(tileIndex));
}

// The pointer leads into the vector, so it must not be kept across CreateBoard or anything else
// that resizes the array.
TileConfig* LevelConfig::GetTileConfig(int elementIndex) {
    return IsOnBoard(elementIndex) ? &tileConfigArr.at(elementIndex) : nullptr;
}

ElementConfig* LevelConfig::GetElementConfig(int elementIndex) {
    return IsOnBoard(elementIndex) ? &elementConfigArr.at(elementIndex) : nullptr;
}

// The record is copied whole, its own elementIndex included, so the caller must have set that to
// the same cell.
void LevelConfig::SetElementConfigByElementIndex(int elementIndex, const ElementConfig& elementConfig) {
    if (ElementConfig* cell = GetElementConfig(elementIndex))
        *cell = elementConfig;
    else
        DebugEx::LogError("SetElementConfigByElementIndex Error: elementIndex out of range");
}

std::shared_ptr<ClockworkBoxConfig> LevelConfig::GetClockworkBoxConfig(int elementIndex) const {
    return clockworkBoxConfigDic.ValueOr(elementIndex);
}

std::shared_ptr<TVConfig> LevelConfig::GetTVConfig(int elementIndex) const { return tvConfigDic.ValueOr(elementIndex); }

void LevelConfig::SetColorBoxHpByConfigByElementIndex(int elementIndex, ColorBoxHpType type) {
    colorBoxGenTypeConfigDic[elementIndex] = type;
}

ColorBoxHpType LevelConfig::GetColorBoxHpByConfigByElementIndex(int elementIndex) const {
    return colorBoxGenTypeConfigDic.ValueOr(elementIndex);
}

// The pointers are borrowed from the level's records and last only as long as those do. A new kind
// of object with a footprint has to be added to this list, or callers will not see the cells it
// takes up.
std::vector<const AreaConfig*> LevelConfig::Footprints() const {
    std::vector<const AreaConfig*> all;
    const auto add = [&](const auto& dic) {
        for (const auto& [cell, config] : dic) all.push_back(config.get());
    };
    const auto addAll = [&](const auto&... dics) { (add(dics), ...); };
    addAll(milkBasketConfigDic, bigFishTankConfigDic, explodeUmbrellaConfigDic, balloonBoxConfigDic, safeBoxConfigDic,
           snowmanConfigDic, bigGummyConfigDic, incubatorConfigDic, neonLightConfigDic, tntConfigDic, trainConfigDic,
           shootingTargetBoxConfigDic, punchBoxConfigDic, moleConfigDic, slotMachineConfigDic, hiveConfigDic,
           whaleBoxConfigDic, henhouseConfigDic, teslaConfigDic, gachaConfigDic, lampGeneratorDic, tapeMeasureDic,
           stoneColumnDic, tapeMeasure2Dic, blindsDic, picnicClothDic, origamiDic, lvyConfigDic, slabstoneDic);
    // Lamps are kept in a plain list instead of a dictionary, so `add` cannot take them.
    for (const auto& lamp : magicLampList) all.push_back(lamp.get());
    return all;
}

// Resets chickens only; the preset queues have their own reset in resetPresetConfigDic.
void LevelConfig::Clear() {
    for (const auto& [cell, chicken] : chickenConfigDic) chicken->isEmpty = true;
}

std::shared_ptr<EntranceCustomChanceConfig>
LevelConfig::getEntrance_CustomChanceConfig_ByElementIndex(int elementIndex) const {
    return RuleHolding(entranceCustomChanceConfigDic, elementIndex);
}

std::shared_ptr<EntranceCustomChanceConfig> LevelConfig::getEntrance_CustomChanceConfig_ByGroupId(int groupId) const {
    return entranceCustomChanceConfigDic.ValueOr(groupId);
}

// The key alone does not make the rule findable by cell: that search reads elementIndexList, so
// the rule must list the cell too.
bool LevelConfig::addEntrance_CustomChanceConfigByElementIndex(int elementIndex,
                                                               std::shared_ptr<EntranceCustomChanceConfig> rule) {
    return entranceCustomChanceConfigDic.TryAdd(elementIndex, std::move(rule));
}

// Shares one dictionary with the rules keyed by cell. The number is used as the key just as given,
// so it must already carry the offset that keeps groups apart from cells.
bool LevelConfig::addEntrance_CustomChanceConfigByGroupId(int groupId,
                                                          std::shared_ptr<EntranceCustomChanceConfig> rule) {
    return entranceCustomChanceConfigDic.TryAdd(groupId, std::move(rule));
}

// Removes the entire rule, even if it serves other cells as well. Only the first match goes, so
// another rule listing the same cell takes over. A rule with a negative key stays.
void LevelConfig::removeEntrance_CustomChanceConfig_ByElementIndex(int elementIndex) {
    const auto key = KeyOfRuleHolding(entranceCustomChanceConfigDic, elementIndex);
    if (key && *key >= 0) entranceCustomChanceConfigDic.erase(*key);
}

void LevelConfig::removeEntrance_CustomChanceConfig_ByGroupId(int groupId) {
    entranceCustomChanceConfigDic.erase(groupId);
}

std::shared_ptr<EntranceCustomPresetConfig>
LevelConfig::getEntrance_CustomPresetConfig_ByElementIndex(int elementIndex) const {
    return RuleHolding(entranceCustomPresetConfigDic, elementIndex);
}

std::shared_ptr<EntranceCustomPresetConfig> LevelConfig::getEntrance_CustomPresetConfig_ByGroupId(int groupId) const {
    return entranceCustomPresetConfigDic.ValueOr(groupId);
}

bool LevelConfig::addEntrance_CustomPresetConfigByElementIndex(int elementIndex,
                                                               std::shared_ptr<EntranceCustomPresetConfig> rule) {
    return entranceCustomPresetConfigDic.TryAdd(elementIndex, std::move(rule));
}

bool LevelConfig::addEntance_CustomPresetConfig_ByGroupId(int groupId,
                                                          std::shared_ptr<EntranceCustomPresetConfig> rule) {
    return entranceCustomPresetConfigDic.TryAdd(groupId, std::move(rule));
}

void LevelConfig::removeEntance_CustomPresetConfig_ByGroupId(int groupId) {
    entranceCustomPresetConfigDic.erase(groupId);
}

void LevelConfig::resetPresetConfigDic() {
    // The queues are reset in place, so anyone who shares a rule sees it reset too.
    for (const auto& [key, rule] : entranceCustomPresetConfigDic) rule->resetPresetConfig();
}

void LevelConfig::CaculateGoalCount_Auto() {
    for (LevelTarget& goal : levelTargetConfig.levelTargetList)
        if (goal.targetType == LevelTargetType::Collect)
            goal.collectCount = LevelGoalU::CountObjects(*this, goal.collectType).value_or(goal.collectCount);
}

bool LevelConfig::CheckEditLevelConfig() const {
    // A piece under blinds or a picnic cloth is exempt from the match test.
    const auto isCovered = [&](int cell) {
        const auto covers = [&](const auto& entry) { return entry.second->Contain(cell); };
        return std::ranges::any_of(blindsDic, covers) || std::ranges::any_of(picnicClothDic, covers);
    };
    // Takes the piece as the lower left corner of the shape. For row 4, column 2 the held pieces
    // must be at (3,2) and (2,2), at (4,3) and (4,4), or at (3,2), (4,3) and (3,3) for a square.
    const auto completesMatch = [&](int row, int col, FlexElementType color) {
        const auto held = [&](int up, int right) {
            // The check is needed here: past the right edge, an unchecked index would wrap into
            // the next row and compare an unrelated cell.
            const int cell = GetElementIndex(row - up, col + right, true);
            return cell >= 0 && elementConfigArr[cell].skyType != SkyType::None &&
                   elementConfigArr[cell].flexType == color;
        };
        return (held(1, 0) && held(2, 0)) || (held(0, 1) && held(0, 2)) || (held(1, 0) && held(0, 1) && held(1, 1));
    };
    for (int row = 0; row < mapRow; ++row) {
        for (int col = 0; col < mapCol; ++col) {
            const ElementConfig& cell = elementConfigArr.at(GetElementIndex(row, col));
            if (cell.skyType != SkyType::None) break;
            // Relies on the enum listing the colours before Jewel_Random. A random piece has no
            // colour yet, so it cannot be tested.
            const bool isColor = cell.IsFlexType() && cell.flexType < FlexElementType::Jewel_Random;
            if (isColor && !isCovered(cell.elementIndex) && completesMatch(row, col, cell.flexType)) return false;
        }
    }
    return true;
}

bool LevelConfigU::CheckValidSnowConfig(const SnowConfig& config) {
    return HasPositiveWeight(config.entranceConfigList);
}

bool LevelConfigU::CheckValidEntranceChanceConfig(const EntranceCustomChanceConfig& rule) {
    return HasPositiveWeight(rule.entranceConfigList);
}

// Any entry will do here, whatever its count, whereas HoldsFlexType skips entries with a count of
// zero.
bool LevelConfigU::CheckValidEntrancePresetConfig(const EntranceCustomPresetConfig& rule) {
    return !rule.presetElementConfigList.empty();
}

// Looks at the cells first, then the preset queues, then the custom chance rules, and stops at the
// first hit. Entries with no count or weight left are passed over, because they drop nothing.
bool LevelConfigU::HoldsFlexType(const LevelConfig& level, FlexElementType type) {
    if (std::ranges::any_of(level.elementConfigArr, [&](const ElementConfig& cell) { return cell.flexType == type; }))
        return true;
    for (const auto& [key, queue] : level.entranceCustomPresetConfigDic)
        for (const PresetElementConfig& drop : queue->presetElementConfigList)
            if (drop.flexType == type && drop.count > 0) return true;
    for (const auto& [key, rule] : level.entranceCustomChanceConfigDic)
        for (const EntranceGenConfig& drop : rule->entranceConfigList)
            if (drop.flexType == type && drop.weights > 0) return true;
    return false;
}
