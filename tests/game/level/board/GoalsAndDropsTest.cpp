/*
 * Tests what a level still needs, which collector a piece flies to, what an entrance drops, and
 * the geometry of the board. Goals are set up by writing counts straight into the shared static
 * tables. Collectors are small sky layers that tally flights and landings, and drops are measured
 * as shares of many random draws. Flights and time limits are moved on with Frame, so a check may
 * fall before or after a landing.
 */
#include "BareLevel.h"
#include "engine/core/Frame.h"
#include "game/core/GameMgr.h"
#include "game/level/board/AreaTargetU.h"
#include "game/level/board/CollectFlyItem.h"
#include "game/level/board/EffectMgr.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/board/LevelMapU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelSceneMgr.h"

#include <gtest/gtest.h>

namespace {

using Flex = FlexElementType;
using Goal = LevelCollectType;

// The board is empty, and red and blue have equal weights, so in the drop tests a departure from
// one half comes from the rule under test. The counters for count limits are built here from the
// parsed rules.
Ref<BareLevel> StartDropping(const std::string& rules) {
    const Ref<BareLevel> level = BareLevel::Start(rules + "\ngoal r 5\nboard\n o o o\n o o o\n");
    level->Board().baseColorWeightsDynamicDic = {{int(Flex::Jewel_Red), 20}, {int(Flex::Jewel_Blue), 20}};
    for (const CountControlConfig& rule : level->levelConfig->countControlConfigList)
        level->Board().countControlCounterList.emplace_back().init(rule);
    return level;
}

// Each draw follows a run of that many reds.
float ShareOfDrops(Flex type, const SpawnList& list, int redRun = 0) {
    // For a share of one half, 4000 draws give a standard deviation of about 0.008. The tolerance
    // of 0.03 used by the tests is more than three times that.
    constexpr int kDraws = 4000;
    int count = 0;
    for (int i = 0; i < kDraws; ++i) {
        // Set anew before every draw, because drawing a colour itself changes the recorded run.
        LevelLogicU::SetEntranceFixedWightDic(0, int(Flex::Jewel_Red), redRun);
        count += ElementGenU::randomEntranceGenConfig_NormalEntrance(list, 0).flexType == type;
    }
    return float(count) / kDraws;
}

// A flight that lands leaves flying and enters landed, so the two together are what a collector
// has been promised.
struct Tally {
    int flying = 0, landed = 0;
};

template <class Role>
class TallySky : public SkySprite, public Role, public Tally {
public:
    // Sets the layer up on its cell first and then registers it as that cell's sky, which is how
    // the board code finds it as a collector.
    static Ref<TallySky> On(int cell, Ref<TallySky> sky) {
        sky->Init(cell);
        SkySpriteU::AddSkySprite(cell, sky);
        return sky;
    }
    // The flight ends at the layer's own node.
    Vec3 CollectColorToPos() override { return node->Position(); }
    void AddCollectFlying() override { ++flying; }
    void RemoveCollectFlying() override { --Tally::flying; }
    void PlayHit() override {}
    void OnCollectTargetDestroyed() override { ++landed; }
    using Tally::flying;
};

struct RedCloth : TallySky<IColorCollectElement> {
    int priority = 1;

    Goal CollectColorType() const override { return Goal::JewelRed; }
    int CollectColorPriority() const override { return priority; }
    // Over counts landed pieces alone, while the method below also counts those in flight. A cloth
    // that needs one piece thus takes no second one while the first is in the air, yet is not done
    // before it lands.
    bool IsCollectColorOver() const override { return landed >= 1; }
    bool IsWillCollectColorOver() const override { return landed + flying >= 1; }
};

struct PieceFrame : TallySky<IJigsawFrame> {
    // Without an object to copy, the frame takes its piece with nothing to show in flight.
    Ref<Node> CollectCopyObj() const override { return nullptr; }
    void ShowSprite() override {}
};

template <class Kind>
Ref<Kind> AddSky(int cell) {
    const Ref<Node> node = Node::Create("Sky");
    node->SetActive(false);
    const Ref<Kind> sky = node->AddComponent<Kind>();
    // The layer borrows the id of an existing element, so its configuration can be found. As the
    // id is set while the node is inactive, it is known on activation.
    sky->voId = "Jewel_Red";
    node->SetActive(true);
    Kind::On(cell, sky);
    return sky;
}

}

TEST(Goals, TheLastMissingPieceIsKnownAndEndsTheLevel) {
    BareLevel::Start("goal r 2; b 1\nboard\n r g b\n");
    auto& collected = LevelSceneMgr::levelGoalAlreadyCollectDic;
    // A type that is no goal gives -1, which keeps it apart from a goal that is reached and gives
    // 0.
    EXPECT_EQ(CollectTargetU::GetNeedCollectCount(Goal::JewelGreen), -1);
    EXPECT_EQ(CollectTargetU::GetLevelGoalIndex(Goal::JewelBlue), 1);
    EXPECT_EQ(CollectTargetU::GetLevelGoalIndex(Goal::None), -1) << "an empty slot is no goal";

    // Red has 1 of 2 and blue 0 of 1, so two pieces are missing and there is no last goal yet.
    collected[Goal::JewelRed] = 1;
    LevelGoalU::CheckLastGoal();
    EXPECT_EQ(GameMgr::LastOneGoalType, Goal::None);
    // Blue now has 4 where 1 was asked. The surplus must neither make up for the missing red nor
    // turn the remaining count negative.
    collected[Goal::JewelBlue] = 4;
    LevelGoalU::CheckLastGoal();
    EXPECT_TRUE(CollectTargetU::IsEndCollectGoal(Goal::JewelRed));
    EXPECT_EQ(CollectTargetU::GetNeedCollectCount(Goal::JewelBlue), 0);
    EXPECT_FALSE(LevelGoalU::allGoalIsFinish());
    collected[Goal::JewelRed] = 2;
    EXPECT_TRUE(LevelGoalU::allGoalIsFinish());

    // With this difficulty the same counts no longer finish the level, and coins count as needed.
    ILevelLogic::Instance()->levelConfig->levelDifficultyType = LevelDifficultyType::Coin;
    EXPECT_FALSE(LevelGoalU::allGoalIsFinish());
    EXPECT_TRUE(CollectTargetU::isNeedCollect(Goal::Coin));
}

TEST(Goals, AProducerKeepsItsGoalOpenUntilItsWorkHasLanded) {
    const auto level = BareLevel::Start("goal r 2\nboard\n r g b\n");
    EXPECT_FALSE(CollectTargetU::isNeedCollect(Goal::Glass));
    // The goal list names red alone. A snowman on the board is enough to make glass needed.
    level->GetElementSprite(1)->collectType = Goal::Snowman;
    EXPECT_TRUE(CollectTargetU::isNeedCollect(Goal::Glass));
    level->SetElementSprite(1, nullptr, false);
    // The producer is gone, but its work is due until 0.6 seconds from now, and glass must stay
    // needed for that long.
    CollectTargetU::SnowManWillCreatSnowEndTime = Time::Now() + 0.6f;
    EXPECT_TRUE(CollectTargetU::isNeedCollect(Goal::Glass));
    Frame::StepSeconds(0.7f);
    EXPECT_FALSE(CollectTargetU::isNeedCollect(Goal::Glass));
}

TEST(Goals, MarkersShowOnNeededCellsOnceAndGoAway) {
    BareLevel::Start("goal r 2\nboard\n r g r\n");
    ElementCFG::at("Jewel_Red").isTip = 1;
    const auto tips = Node::Create("Tips")->AddComponent<EffectMgr>();
    const auto pool = FxPool::Instance()->GetTerrianParticlePool("Total/SpecialPlaneLockEffect");
    // Counts the markers that are switched on. Those resting in the pool are children of the same
    // node but inactive.
    const auto shown = [&] { return std::ranges::count_if(pool->node->Children(), &Node::ActiveSelf); };
    EXPECT_TRUE(tips->PlayAimTipEffect());
    // A second call while the markers are showing adds none: there are two red cells and two
    // markers.
    tips->PlayAimTipEffect();
    EXPECT_EQ(shown(), 2);
    tips->StopAllAimTipEffect();
    Frame::StepSeconds(1.6f);
    EXPECT_EQ(shown(), 0) << "the replay must not wake a marker in its pool";
    tips->PlayAimTipEffect();
    // Nothing stops the markers this time, so they have to be gone by themselves after 3.6
    // seconds.
    Frame::StepSeconds(3.6f);
    EXPECT_EQ(shown(), 0);
}

TEST(Collectors, PiecesGoToTheFirstPriorityThatIsNotFullCountingFlights) {
    const auto level = BareLevel::Start("goal b 2\nboard\n o o o\n");
    level->Board().picnicClothLocatedArr = {0, 1, 2};
    const auto late = AddSky<RedCloth>(0), first = AddSky<RedCloth>(1), twin = AddSky<RedCloth>(2);
    late->priority = 2;
    // Blue is a goal of the level, but no collector here takes it. This query goes by the
    // collectors and not by the goal list.
    EXPECT_FALSE(MapU::IsNeedCollect(Goal::JewelBlue));

    MapU::CollectedElementTarget(Goal::JewelRed, Vec3(0), true);
    // One call serves both cloths of the first priority, so each has a flight while the cloth of
    // priority 2 waits.
    EXPECT_EQ(std::tuple(first->flying, twin->flying, late->flying), std::tuple(1, 1, 0));
    MapU::CollectedElementTarget(Goal::JewelRed, Vec3(0), true);
    MapU::CollectedElementTarget(Goal::JewelRed, Vec3(0), true);
    EXPECT_EQ(std::tuple(first->flying, late->flying), std::tuple(1, 2)) << "a surplus goes to the last in line";
    Frame::StepSeconds(0.6f);
    // At 0.6 seconds the pieces are still in the air, so red is still needed; by 0.9 seconds all
    // have landed.
    EXPECT_TRUE(MapU::IsNeedCollect(Goal::JewelRed));
    Frame::StepSeconds(0.3f);
    EXPECT_EQ(std::tuple(first->landed, late->landed, late->flying), std::tuple(1, 2, 0));
    EXPECT_FALSE(MapU::IsNeedCollect(Goal::JewelRed));
}

TEST(Collectors, AJigsawThatLacksOnePieceComesFirstAndASurplusPieceIsHarmless) {
    const auto level = BareLevel::Start("goal b 2\nboard\n o o o\n");
    // Group 1 has two frames and group 2 has one. The first piece goes to group 2, as it lacks
    // just one, although its cell comes last.
    level->levelConfig->jigsawGroupList = {{1, {0, 1}}, {2, {2}}};
    const auto a = AddSky<PieceFrame>(0), b = AddSky<PieceFrame>(1), single = AddSky<PieceFrame>(2);
    MapU::CollectedElementTarget(Goal::JigsawPiece, Vec3(0), false);
    EXPECT_TRUE(single->filled && !a->filled && !b->filled);
    // Two of these pieces fill group 1, and the third finds no free frame.
    for (int i = 0; i < 3; ++i) MapU::CollectedElementTarget(Goal::JigsawPiece, Vec3(0), false);
    EXPECT_FALSE(MapU::IsNeedCollect(Goal::JigsawPiece));
}

TEST(Drops, WeightsAreSharesOfAHundredBentByRunsAndTheDoubledColour) {
    const auto level = StartDropping("");
    const SpawnList halves{{Flex::Jewel_Red, {}, 50}, {Flex::Jewel_Blue, {}, 50}};
    // The listed 30 is not scaled up to the whole. What is left of the hundred goes to the
    // ordinary colours.
    EXPECT_NEAR(ShareOfDrops(Flex::Penguin, {{Flex::Penguin, {}, 30}}), 0.29f, 0.03f);
    // The empty list falls back on the board's own weights of 20 and 20, which must give the same
    // shares as 50 and 50.
    for (const SpawnList& list : {halves, SpawnList{}}) {
        level->Board().doubleWeightColorFlex = 0;
        EXPECT_NEAR(ShareOfDrops(Flex::Jewel_Red, list, 2), 0.5f, 0.03f);
        // From a run of three on, the weight halves with each further piece. Against a full weight
        // for blue, red has 0.5 / 1.5 = 1/3 after three and 0.25 / 1.25 = 0.2 after four.
        EXPECT_NEAR(ShareOfDrops(Flex::Jewel_Red, list, 3), 1 / 3.f, 0.03f);
        EXPECT_NEAR(ShareOfDrops(Flex::Jewel_Red, list, 4), 0.2f, 0.03f);
        level->Board().doubleWeightColorFlex = int(Flex::Jewel_Red);
        // The doubled colour is not weakened by its run: 2 against 1 gives 2/3 even after four
        // reds.
        EXPECT_NEAR(ShareOfDrops(Flex::Jewel_Red, list, 4), 2 / 3.f, 0.03f);
    }
}

TEST(Drops, WithheldColoursDropOnlyWhenNoOtherIsLeft) {
    const auto level = StartDropping("");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ElementTypeU::randomBaseColorType_available(0, {1}), Flex::Jewel_Blue);
    // Each of the 20 draws above was added to the run of blue.
    EXPECT_EQ(LevelLogicU::GetEntranceFixedWightDic(0)->at(int(Flex::Jewel_Blue)), 20);
    // With both weighted colours withheld, one of them is dropped all the same.
    EXPECT_NE(ElementTypeU::randomBaseColorType_available(0, {1, 3}), Flex::None);
    level->Board().baseColorWeightsDynamicDic.clear();
    // Without any weights there is no colour to draw, so no piece is made.
    EXPECT_FALSE(ElementSpriteU::createElementSprite({Flex::Jewel_Random}, 0));
}

TEST(Drops, CountLimitsForceAndForbidAKind) {
    const auto level = StartDropping("drop Penguin 50\nlimit Penguin 1 5 3 2");
    CountControlCounter& penguins = level->Board().countControlCounterList.at(0);
    const struct {
        int onBoard, made;
        float share;
    } cases[] = {{1, 1, 1}, {2, 2, 0.5f}, {3, 3, 0}, {0, 5, 0}};
    for (const auto& [onBoard, made, share] : cases) {
        penguins.nowExistCount = onBoard;
        penguins.totalGenCount = made;
        EXPECT_NEAR(ShareOfDrops(Flex::Penguin, level->levelConfig->entranceCommonChanceConfigList), share, 0.03f)
            << made;
    }
    penguins.totalGenCount = 0;
    EXPECT_EQ(ShareOfDrops(Flex::Penguin, {}), 0) << "an entrance that does not list it is not forced";
}

TEST(Drops, AQueueHandsOutItsPiecesInOrder) {
    // The text asks for two yellows and then any colour. The last piece cannot be yellow, since
    // only red and blue have weights on this board.
    const auto level = StartDropping("queue a1 y/2,?");
    const auto queue = level->levelConfig->getEntrance_CustomPresetConfig_ByElementIndex(0);
    queue->resetPresetConfig();
    for (const bool isYellow : {true, true, false}) {
        const Flex type = queue->createElementByPresetConfig()->GetFlexElementType();
        EXPECT_TRUE(IsFiveColor(type));
        EXPECT_EQ(type == Flex::Jewel_Yellow, isYellow);
        EXPECT_FALSE(queue->createSurroundByPresetConfig());
    }
    // A used-up queue gives a null element and does not start again by itself.
    EXPECT_FALSE(queue->createElementByPresetConfig());
}

// A thrown piece or snowball lands on an empty tile or a settled gem, never where a falling piece is already on its
// way.
TEST(Throws, AimAtNoCellThatAFallingPieceIsComingInto) {
    const auto level = BareLevel::Start("board\n o o o\n r g b\n");
    const Ref<ElementSprite> falling = level->GetElementSprite(4);
    // The three ways of being on course for a cell, aiming at it, passing through it and filling
    // it, are each set on one cell. Cell 2 stays free among the empty ones and 3 and 4 among the
    // gems. Cell 4 holds the marked piece itself but has nothing coming in.
    MapGridU::GetMapGrid(0)->AimingByElement = falling;
    MapGridU::GetMapGrid(1)->passingElement = falling;
    MapGridU::GetMapGrid(5)->fillingElement = falling;
    for (const bool isTopHat : {false, true}) {
        std::vector<int> cells;
        isTopHat ? AreaTargetU::GetTopHatTargetIndexList(cells)
                 : AreaTargetU::GetBedsideTableTargetIndexList(Flex::Jewel_Red, cells);
        EXPECT_EQ(cells, (std::vector{2, 3, 4})) << isTopHat;
    }
    std::vector<int> snowballs;
    AreaTargetU::GetSnowCannonTargetIndexList(snowballs);
    EXPECT_EQ(snowballs, (std::vector{2, 3, 4}));
}

TEST(BoardShape, MarginsAndTheCellUnderAPoint) {
    const auto level = BareLevel::Start("goal r 2\nboard\n _ _ _ _\n _ _ o _\n _ _ o _\n");
    using namespace LevelMapU;
    EXPECT_EQ(std::tuple(GetUpEmptyRow(), GetDownEmptyRow(), GetLeftEmptyCol(), GetRightEmptyCol()),
              std::tuple(1, 0, 2, 1));
    // Cells are 1.16 units apart, so a point belongs to a cell up to 0.58 from its middle. An
    // offset of 0.57 is still inside, and 0.59 beyond the outer column or row is off the board.
    EXPECT_EQ(GetElementIndexByWorldPos(level->getTilePosition(6) + Vec3(0.57f, -0.57f, 0)), 6);
    EXPECT_EQ(GetElementIndexByWorldPos(level->getTilePosition(4) + Vec3(-0.59f, 0, 0)), -1);
    EXPECT_EQ(GetElementIndexByWorldPos(level->getTilePosition(1) + Vec3(0, 0.59f, 0)), -1);

    // The test accepts every cell but 1. Up and left-down are false all the same, because cell 0
    // lies in the corner and has no cells there.
    const auto around = SpliceNeighbors::Of(0, [](int cell) { return cell != 1; });
    using enum DirectionType;
    EXPECT_TRUE(around[Down] && around[RightDown] && !around[Right] && !around[Up] && !around[LeftDown]);
}

TEST(CollectFlight, BothModesLandOnTheIconOnTime) {
    for (const bool isAnimal : {false, true}) {
        const Ref<Node> node = Node::Create("Item"), visual = Node::Create("Visual", node);
        const auto item = node->AddComponent<CollectFlyItem>();
        *static_cast<Ref<Node>*>(item->GetClass().FindField(item.Get(), "visual").Address()) = visual;
        EXPECT_FALSE(item->Play({})) << "it has no mode yet";
        // The flight's path comes from the mode component next to the item, so Play has nothing to
        // run until one is added.
        node->AddComponent(isAnimal ? AnimalCollectFlyMode::StaticClass() : DefaultCollectFlyMode::StaticClass());

        const Tween flight =
            item->Play({.startPos = {0, 1, 0}, .endPos = {0, 9, 0}, .isLeft = true, .extraFlyDuration = 0.1f});
        Frame::StepSeconds(isAnimal ? 1.0f : 0.3f);
        // Both ends have x = 0, so a value below -1 shows that the path really swings out to the
        // left.
        EXPECT_LT(visual->Position().x, -1);
        Frame::StepSeconds(0.6f);
        EXPECT_TRUE(flight);
        // The flight is still running after 0.9 seconds, or 1.6 for the animal, and must be over
        // 0.07 seconds later.
        Frame::StepSeconds(0.07f);
        EXPECT_FALSE(flight);
        EXPECT_LT(glm::distance(visual->Position(), Vec3(0, 9, 0)), 0.001f);
        EXPECT_FLOAT_EQ(visual->LocalScale().x, 1.25f);
    }
}
