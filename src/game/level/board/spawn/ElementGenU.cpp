/*
 * Rolls the next drop of an entrance. A count rule whose kind is short on the board goes first;
 * failing that, kinds at a limit are struck from the list, and the roll falls either on what
 * remains or on a plain colour. Both kinds of roll weigh colours by how often the entrance has
 * just repeated them, and write the new run back for the next call. The colour roll works in the
 * static pool of RandomMaker, which has to be emptied round each use.
 */
#include "game/level/board/spawn/ElementGenU.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/RandomU.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

constexpr int kWholeShare = 100;
constexpr int kLongestUndampedRun = 2;

BoardState& SpawningBoard() { return ILevelLogic::Instance()->Board(); }

bool IsDoubled(FlexElementType color) {
    return IsFiveColor(color) && int(color) == SpawningBoard().doubleWeightColorFlex;
}

// How many of that colour the entrance has just dropped in a row.
int RunLength(int entrance, FlexElementType color) {
    // An entrance without a record, or a colour missing from it, counts as a run of 0.
    const OrderedMap<int, int>* record = LevelLogicU::GetEntranceFixedWightDic(entrance);
    return record ? record->ValueOr(int(color)) : 0;
}

int WeightAtEntrance(int entrance, FlexElementType type, int weight) {
    if (entrance < 0 || !IsFiveColor(type)) return weight;
    // The doubled colour returns before the damping, so a long run never lowers its weight.
    if (IsDoubled(type)) return weight * SpawningBoard().doubleWeightMulti;
    // Halves once for each drop past the second, rounding up: at a run of 4, a weight of 25
    // becomes 13, then 7. Rounding up keeps a positive weight from falling to zero.
    for (int run = RunLength(entrance, type); run > kLongestUndampedRun; --run) weight = weight / 2 + weight % 2;
    return weight;
}

void LogDoubledShare(FlexElementType type, int weight, int total) {
    // The test for the colour comes first, so other types leave the flag set for the doubled one.
    if (!IsDoubled(type) || !std::exchange(ElementTypeU::logDoubledColor, false)) return;
    DebugEx::LogErrorFormat("动态难度3: 翻倍颜色:{0}概率:{1}", type, float(weight) / float(total));
}

// The first candidate when the weights add up to too little for a draw.
EntranceGenConfig DrawByWeight(SpawnList candidates, int entrance) {
    // The list is a copy, so the adjusted weights never reach the level's own configuration.
    int total = 0;
    for (EntranceGenConfig& candidate : candidates) {
        candidate.weights = WeightAtEntrance(entrance, candidate.flexType, candidate.weights);
        total += candidate.weights;
    }
    for (const EntranceGenConfig& candidate : candidates) LogDoubledShare(candidate.flexType, candidate.weights, total);

    // Walks the weights until the draw is used up: with weights 30 and 13, a draw of 35 leaves 5,
    // then -8, and picks the second.
    int drawn = Random::Range(1, total);
    for (const EntranceGenConfig& candidate : candidates) {
        drawn -= candidate.weights;
        if (drawn <= 0) return candidate;
    }
    return candidates.front();
}

std::vector<FlexElementType> CodesOf(const FlexTypeRange& kind) {
    std::vector<FlexElementType> codes;
    // The codes of a kind are consecutive: a start of 10 with 3 subtypes gives 10, 11 and 12.
    for (int offset = 0; offset < kind.subTypeCount; ++offset)
        codes.push_back(FlexElementType(int(kind.startFlexType) + offset));
    return codes;
}

// Any code of the kind that the list can drop.
EntranceGenConfig ForcedConfig(const FlexTypeRange& kind, const SpawnList& list) {
    std::vector<FlexElementType> codes = CodesOf(kind);
    // A range of one code tests that code alone. At least one must survive, as `at` throws on an
    // empty vector; the caller makes sure with CheckHasConfig.
    std::erase_if(codes, [&](FlexElementType code) { return !ElementGenU::CheckHasConfig({code, 1}, list); });
    return EntranceConfigU::getEntranceConfig(codes.at(Random::Range(0, int(codes.size()))));
}

bool IsBoardFullOf(const CountControlConfig& rule, const CountControlCounter& counter) {
    // A maximum of zero sets no cap.
    return rule.maxExistCount > 0 && counter.nowExistCount >= rule.maxExistCount;
}

void OfferColors(int entrance, const ColorList& ignoreList) {
    for (const auto& [code, share] : SpawningBoard().baseColorWeightsDynamicDic) {
        const auto color = FlexElementType(code);
        if (IsFiveColor(color) && Lists::Contains(ignoreList, code)) continue;
        // Shares become whole percents, cut and not rounded: 0.255 gives 25, and a share below
        // 0.01 is not offered at all.
        const int weight = WeightAtEntrance(entrance, color, Math::TruncateToInt(share * kWholeShare));
        if (weight > 0) RandomMaker<int>::addKeyWeight(code, weight);
    }
}

}

namespace ElementGenU {

EntranceGenConfig randomEntranceGenConfig_NormalEntrance(const SpawnList& list, int entrance) {
    // A forced piece bypasses the skip list and the weights.
    if (const auto forced = getCountLimit_ForcedGenEntranceConfig(list)) return *forced;
    ColorList ignoreList;
    DynamicDifficultyMgr::GetIgnoreElement(entrance, ignoreList);
    return getRandomGenEntranceConfig(list, getCountLimit_SkipGenList(), entrance, ignoreList);
}

EntranceGenConfig randomEntranceGenConfig_CustomEntrance(const SpawnList& list, int entrance) {
    if (const auto forced = getCountLimit_ForcedGenEntranceConfig(list)) return *forced;
    return getRandomGenEntranceConfig(list, getCountLimit_SkipGenList(), entrance);
}

std::optional<EntranceGenConfig> getCountLimit_ForcedGenEntranceConfig(const SpawnList& list) {
    const auto& rules = ILevelLogic::Instance()->levelConfig->countControlConfigList;
    for (size_t i = 0; i < rules.size(); ++i) {
        const CountControlConfig& rule = rules[i];
        // Counters match rules by index, so the two lists must keep the same order and length.
        const CountControlCounter& counter = SpawningBoard().countControlCounterList.at(i);
        // Here a maxGenCount of 0 means no total limit, so such a rule can force pieces without
        // end.
        const bool isUsedUp = rule.maxGenCount != 0 && counter.totalGenCount >= rule.maxGenCount;
        if (isUsedUp || IsBoardFullOf(rule, counter)) continue;
        // The first rule in list order that is short wins: with a minimum of 2 and 1 on the board,
        // its kind is forced if the list has it.
        if (counter.nowExistCount < rule.minExistCount && CheckHasConfig(rule, list)) return ForcedConfig(rule, list);
    }
    return std::nullopt;
}

SpawnList getCountLimit_SkipGenList() {
    SpawnList skipList;
    const auto& rules = ILevelLogic::Instance()->levelConfig->countControlConfigList;
    for (size_t i = 0; i < rules.size(); ++i) {
        const CountControlCounter& counter = SpawningBoard().countControlCounterList.at(i);
        // A rule without a total is always skipped: its kind comes only when it is forced.
        if (counter.totalGenCount < rules[i].maxGenCount && !IsBoardFullOf(rules[i], counter)) continue;
        for (const FlexElementType code : CodesOf(rules[i]))
            skipList.push_back(EntranceConfigU::getEntranceConfig(code));
    }
    return skipList;
}

EntranceGenConfig getRandomGenEntranceConfig(const SpawnList& list, const SpawnList& skipList, int entrance,
                                             const ColorList& ignoreList) {
    SpawnList candidates;
    int rest = kWholeShare;
    for (const EntranceGenConfig& config : list) {
        // A skipped entry keeps its weight out of the subtraction, so its share goes to plain
        // pieces: of entries 60 and 30 with the 30 skipped, the rest is 40 and not 10.
        if (checkListIfContain(config, skipList)) continue;
        candidates.push_back(config);
        rest -= config.weights;
    }
    // With every entry skipped the rest is still 100 and this branch is taken, so DrawByWeight
    // never gets an empty list. Weights of 99 or more leave no plain pieces.
    if (rest >= 2 && Random::Range(1, kWholeShare) <= rest)
        return EntranceConfigU::getEntranceConfig(ElementTypeU::randomBaseColorType_available(entrance, ignoreList));

    const EntranceGenConfig picked = DrawByWeight(std::move(candidates), entrance);
    if (IsFiveColor(picked.flexType)) {
        // The doubled colour is stored as a run of 1 each time, while another colour at 3 goes to
        // 4.
        const int runBefore = IsDoubled(picked.flexType) ? 0 : RunLength(entrance, picked.flexType);
        LevelLogicU::SetEntranceFixedWightDic(entrance, int(picked.flexType), runBefore + 1);
    }
    return picked;
}

bool CheckHasConfig(const FlexTypeRange& kind, const SpawnList& list) {
    return std::ranges::any_of(list,
                               [&](const EntranceGenConfig& config) { return kind.CheckHasType(config.flexType); });
}

bool checkListIfContain(const EntranceGenConfig& config, const SpawnList& list) {
    return std::ranges::any_of(list, [&](const EntranceGenConfig& other) {
        // Weights are left out of the comparison, because skip entries carry only a type.
        return other.flexType == config.flexType && other.specialType == config.specialType;
    });
}

}

FlexElementType ElementTypeU::randomBaseColorType_available(int entrance, const ColorList& ignoreList) {
    using Picker = RandomMaker<int>;
    // The pool is static, so keys left from another use would join this draw.
    Picker::Clear();
    if (entrance >= 0) OfferColors(entrance, ignoreList);
    // Runs when the ignored colours were the only ones with weight, and also for a negative
    // entrance, where ignoreList has no effect.
    if (Picker::size() == 0) OfferColors(entrance, {});

    if (logDoubledColor && entrance >= 0) {
        const BoardState& board = SpawningBoard();
        // Works out the weight as OfferColors does: a share of 0.25 with a multiplier of 2 gives
        // 50. It has to come before the pool is cleared, as the total is read from there.
        const float share = board.baseColorWeightsDynamicDic.ValueOr(board.doubleWeightColorFlex);
        LogDoubledShare(FlexElementType(board.doubleWeightColorFlex),
                        int(share * kWholeShare) * board.doubleWeightMulti, Picker::TotalWeight());
    }
    const auto color = FlexElementType(Picker::randomKey());
    Picker::Clear();
    if (entrance >= 0 && IsFiveColor(color))
        LevelLogicU::SetEntranceFixedWightDic(entrance, int(color), RunLength(entrance, color) + 1);
    return color;
}
