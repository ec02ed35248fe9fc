/*
 * Works out what the running level still wants from its goal list, the counts already collected,
 * and the producers that may yet add more. Most questions start at LevelOfGoals and rest on
 * GetNeedCollectCount, while isNeedCollect also keeps a goal open for its producers. LevelGoalU
 * builds on these to tell whether the level is won and which single piece is left. The latter is
 * stored in GameMgr::LastOneGoalType, so CheckLastGoal must run before IsEndCollectGoal can give a
 * current answer.
 */
#include "game/level/logic/CollectTargetU.h"

#include "game/core/GameMgr.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

namespace {

// Null when no level is running. Callers must test for that, and they then answer as if nothing
// were wanted.
const LevelConfig* LevelOfGoals() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level ? level->levelConfig.get() : nullptr;
}

bool CollectsOnlyCoins(const LevelConfig& level) { return level.levelDifficultyType == LevelDifficultyType::Coin; }

// Only the first goal is looked at to recognise a countdown, so a RescueCd goal further down the
// list does not make the level one.
bool CanBeWonByGoals(const LevelConfig& level) {
    const auto& goals = level.levelTargetConfig.levelTargetList;
    const bool isCountdown = level.levelDifficultyType == LevelDifficultyType::Rescue && !goals.empty() &&
                             goals.front().targetType == LevelTargetType::RescueCd;
    return !CollectsOnlyCoins(level) && !isCountdown;
}

// Uses the level instance without a null test, so it may run only after LevelOfGoals has found a
// level, as isNeedCollect makes sure. With the kind as a template argument, the lambda needs no
// capture.
template <LevelCollectType kProducer>
bool IsProducerOnBoard() {
    return ILevelLogic::Instance()->HasElementThat(
        [](const Ref<ElementSprite>& element) { return element && element->collectType == kProducer; });
}

// A goal whose count is met stays open while its producer is on the board or its end time lies
// ahead. Asking isNeedCollect about a maker comes back into this function once, but the makers
// have no case of their own, so the recursion stops at the default.
bool MayStillBeProduced(LevelCollectType type) {
    using namespace CollectTargetU;
    using Goal = LevelCollectType;
    switch (type) {
    case Goal::Glass: return IsProducerOnBoard<Goal::Snowman>() || Time::Now() < SnowManWillCreatSnowEndTime;
    case Goal::CottonCandy:
        return isNeedCollect(Goal::CottonCandyMaker) || IsProducerOnBoard<Goal::CottonCandyMaker>() ||
               Time::Now() < CottonCandyMakerWillCreatCottonCandyTime;
    case Goal::LuckyCloverLeaf:
        return isNeedCollect(Goal::LuckyClover) || IsProducerOnBoard<Goal::LuckyClover>() ||
               Time::Now() < LockyCloverWillCreatLeafEndTime;
    default: return false;
    }
}

// Searched from the front by GetCollectTypeCfgKey. A kind without a row here gets an empty key,
// and IsNeedAimTips is then false for it.
constexpr auto kGoalRows = [] {
    using enum LevelCollectType;
    return std::to_array<std::pair<LevelCollectType, std::string_view>>({
        {JewelRed, "Jewel_Red"},
        {JewelGreen, "Jewel_Green"},
        {JewelBlue, "Jewel_Blue"},
        {JewelYellow, "Jewel_Yellow"},
        {JewelPink, "Jewel_Pink"},
        {JewelRescue1, "Jewel_Rescue1"},
        {JewelRescue2, "Jewel_Rescue2"},
        {Penguin, "Penguin"},
        {Donut, "Donut1"},
        {Biscuit, "Biscuit1"},
        {Lamp, "Lamp"},
        {Locket, "Locket1"},
        {LuckyClover, "LuckyClover"},
        {Candlestick, "CandleHolder"},
        {NutFruit, "Nut1"},
        {RingBox, "RingBox"},
        {CottonCandyMaker, "CottonCandyMaker1"},
        {TV, "TV"},
        {Pizza, "Pizza"},
        {ChocolateBomb, "ChocolateBomb1"},
        {ShootingTarget, "TARGETBOX1"},
        {RoofTile, "RoofTile"},
        {IceCube, "IceCube1"},
        {Bear, "BearBox1"},
        {OwlStatue, "OwlStatue1"},
        {Milk, "MilkBasket1"},
        {Bread, "BreadMachine"},
        {Origami, "Origami1"},
        {ColorBox, "ColorBox_Blue_1"},
        {TapeMeasure, "TapeMeasure"},
        {WoodBox, "WoodBox1"},
        {BowTie, "BowTie1"},
        {Balloon, "Balloon1"},
        {CandyJar, "CandyJar"},
        {Key, "KeyCabinet"},
        {TNT, "TNT1"},
        {SafeBox, "Safe1"},
        {Snowman, "Snowman1"},
        {SmallGummy, "Gummy"},
        {NeonLight, "Neon1"},
        {Incubator, "Incubator1"},
        {StoneColumn, "Column"},
        {Train, "BrickTrain"},
        {Marble, "Marble"},
        {Blinds, "Blinds"},
        {CannedSoda, "VendingMachine"},
        {TopHatFlower, "MagicHat5_Flower1"},
        {PaintCan, "PaintCan1"},
        {Ladybug, "Ladybug"},
        {Jigsaw, "Jigsaw"},
        {ConveyorToy, "ConveyorToy"},
        {Mole, "Mole1"},
        {SlotMachine, "SlotMachine1"},
        {Dog, "DogHouse1"},
        {Duck, "Duck"},
        {Lvy, "Lvy1"},
        {Whale, "WhaleBox1"},
        {Chick, "Chicken1"},
        {Tesla, "Tesla1"},
        {Slabstone, "Slabstone1"},
        {Gacha, "GachaBall"},
        {MagicLamp, "MagicLamp"},
        {Glass, "Glass1"},
        {Carpet, "CrossCarpet1"},
        {LuckyCloverLeaf, "LuckyCloverLeaf"},
        {CottonCandy, "CottonCandy"},
        {Vine, "Vine"},
    });
}();

}

namespace CollectTargetU {

bool isNeedCollect(LevelCollectType collectType) {
    const LevelConfig* level = LevelOfGoals();
    if (!level || collectType == LevelCollectType::None) return false;
    // On a coin level coins are wanted without any limit, and the goal list is not consulted.
    if (CollectsOnlyCoins(*level)) return collectType == LevelCollectType::Coin;
    // Producers are asked whenever the count is not above 0, which covers both a goal already met
    // and the -1 of a kind that is no goal.
    return GetNeedCollectCount(collectType) > 0 || MayStillBeProduced(collectType);
}

bool isNeedFlyTopToCollect(Ref<ElementSprite> element) {
    // The test is >= 0 and not > 0, so pieces of a goal kind still fly after that goal has been
    // met; only -1 rules them out.
    return GetNeedCollectCount(element->collectType) >= 0 && element->excel->isFlyToCollectTarget == 1;
}

int GetNeedCollectCount(LevelCollectType collectType) {
    const LevelConfig* level = LevelOfGoals();
    if (!level || collectType == LevelCollectType::None) return -1;
    const LevelTargetConfig& goals = level->levelTargetConfig;
    if (!goals.containLevelCollectType(collectType)) return -1;
    // Collecting can overshoot: 12 collected of 10 would give -2. Clamping to 0 keeps -1 free to
    // mean "no goal".
    return std::max(0,
                    goals.getLevelCollectTypeCount(collectType) - LevelSceneMgr::getAlreadyCollectCount(collectType));
}

int GetLevelGoalIndex(LevelCollectType type) {
    const LevelConfig* level = LevelOfGoals();
    if (!level || type == LevelCollectType::None) return -1;
    // Coins get index 0 without a look at the list, so a coin level need not list them as a goal.
    if (CollectsOnlyCoins(*level)) return type == LevelCollectType::Coin ? 0 : -1;
    const auto& goals = level->levelTargetConfig.levelTargetList;
    const auto found = std::ranges::find(goals, type, &LevelTarget::collectType);
    return found == goals.end() ? -1 : int(found - goals.begin());
}

std::string GetCollectTypeCfgKey(LevelCollectType collectType) {
    for (const auto& [type, row] : kGoalRows)
        if (type == collectType) return std::string(row);
    return "";
}

// voId is overwritten in either case and is left empty when the result is false.
bool IsNeedAimTips(LevelCollectType collectType, std::string& voId) {
    voId = GetCollectTypeCfgKey(collectType);
    return !voId.empty();
}

bool IsEndCollectGoal(LevelCollectType collectType) {
    // LastOneGoalType is None while no single piece is left, so without the first test None would
    // count as the last goal.
    return collectType != LevelCollectType::None && collectType == GameMgr::LastOneGoalType;
}

}

bool LevelGoalU::allGoalIsFinish() {
    const LevelConfig* level = LevelOfGoals();
    // Open goals are judged by isNeedCollect, so a producer still at work delays the win. An empty
    // goal list counts as finished, because none_of holds for an empty range.
    return level && CanBeWonByGoals(*level) &&
           std::ranges::none_of(level->levelTargetConfig.levelTargetList, CollectTargetU::isNeedCollect,
                                &LevelTarget::collectType);
}

void LevelGoalU::CheckLastGoal() {
    // Reset first, so that the early return and the case of several missing pieces leave no stale
    // goal behind.
    GameMgr::LastOneGoalType = LevelCollectType::None;
    const LevelConfig* level = LevelOfGoals();
    if (!level || !CanBeWonByGoals(*level)) return;

    int missing = 0;
    LevelCollectType open{};
    for (const LevelTarget& goal : level->levelTargetConfig.levelTargetList) {
        const int count = CollectTargetU::GetNeedCollectCount(goal.collectType);
        // Skips goals already met, and also -1, which would otherwise lower the sum.
        if (count <= 0) continue;
        missing += count;
        open = goal.collectType;
    }
    // Counts of 0, 1 and 0 sum to 1, so open is the goal that had the 1. Two goals missing one
    // each sum to 2 and leave None.
    if (missing == 1) GameMgr::LastOneGoalType = open;
}
