// The specials and their combos, fired by touch on a real board.
#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/ConfigMgr.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/PlaneTargetU.h"
#include "game/level/board/PropellerTargetU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/flex/biscuit/Biscuit.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/specials/ComboU_B.h"
#include "game/level/specials/FlyPlaneShadow.h"
#include "game/level/specials/HomingSpecialSelect.h"
#include "game/level/specials/SpecialColor_B.h"
#include "game/level/specials/TwoColorCombos.h"
#include "game/level/specials/plane/FlyPlane.h"
#include "game/level/specials/plane/FlyPropeller.h"
#include "game/level/specials/plane/PlaneCombos.h"
#include "game/level/specials/plane/PropellerCarryOrbit.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <set>

namespace {

// Seven by seven, without a match. Red is the most frequent colour and green the next, wherever two specials go.
constexpr char kSpecialsBoard[] = "goal y 999\nboard\n"
                                  " r g r g r g r\n"
                                  " b r y r p r g\n"
                                  " r g r g r g r\n"
                                  " g r b y p r b\n"
                                  " r g r g r g r\n"
                                  " y r p r b r g\n"
                                  " r g r g r g r\n";
constexpr int kSpecialsSide = 7;
constexpr int kReds = 24, kGreens = 15;

class Specials : public testing::Test {
protected:
    // `first` goes in the middle cell, d4, and `second` to its left.
    void Open(const std::string& first, const std::string& second, const std::string& more = "") {
        std::string text = kSpecialsBoard;
        text.replace(text.find("r b y p"), 7, "r " + second + " " + first + " p");
        LevelPlay::Open(driver, LevelText::Parse(text + more));
        for (int cell = 0; cell < ElementU::MapGridCount; ++cell) {
            const Ref<ElementSprite> piece = ElementU::GetElementSprite(cell);
            firstPieces.emplace_back(piece, piece ? piece->returnToPoolTimes : 0);
        }
    }

    // Turns the colour ball in that cell of the middle row into a super one.
    void MakeSuper(int col) {
        GameMgr::isSuperColor = true;
        ReplaceBall(col, "Total/SuperSpecialColor_B");
    }

    Ref<ElementSprite> ReplaceBall(int col, const char* kind) {
        const int cell = ElementU::GetIndex(3, col);
        ElementU::GetElementSprite(cell)->Destroyed();
        const Ref<Node> ball =
            TilePool::Instance()->GetCommonPool("Assets/Res/Prefabs/Element/Special/", kind)->ApplyObject();
        ball->SetPosition(ElementU::GetWorldPosByTileIndex(cell));
        ball->GetComponent<ElementSprite>()->Init(cell);
        ILevelLogic::Instance()->SetElementSprite(cell, ball->GetComponent<ElementSprite>(), false);
        return ball->GetComponent<ElementSprite>();
    }

    void SwapIntoMiddle() { LevelPlay::Swap(driver, 3, 2, 3, 3); }

    void WaitForFiring() {
        driver.WaitUntil("a combo", [] { return GameMgr::totalActivatingComboCount > 0; });
        driver.Step(2);
    }

    // An x for each piece of the first board that has been hit, or has a hit booked.
    std::string HitCells() const {
        std::string text;
        for (int cell = 0; const auto& [piece, uses] : firstPieces) {
            text += piece && (piece->returnToPoolTimes != uses || piece->Hp() <= 0) ? 'x' : '.';
            if (++cell % kSpecialsSide == 0 && cell < ElementU::MapGridCount) text += ' ';
        }
        return text;
    }

    void ExpectCalmAndTidy() {
        LevelPlay::WaitUntilCalm(driver, 40);
        driver.Wait(1.5f);
        EXPECT_EQ(LevelSceneMgr::usedStep, 1);
        EXPECT_EQ(GameMgr::totalActivatingComboCount, 0);
        EXPECT_EQ(GameMgr::ColorActiveCount, 0);
        EXPECT_TRUE(SpecialColor_B::MatchTypes().empty());
        EXPECT_EQ(LevelPlay::BoardText().find('.'), std::string::npos);
        for (const auto& piece : TilePool::Instance()->node->GetComponentsInChildren<FlexSprite>(true)) {
            SCOPED_TRACE(piece->Describe());
            EXPECT_EQ(piece->InMap(), piece->node->ActiveSelf()) << "neither on the board nor in its pool";
            if (piece.Is<SpecialSprite>()) EXPECT_EQ(piece->orderChanged, 0);
            if (piece->InMap()) EXPECT_EQ(piece->LockCount(), 0);
        }
    }

    Driver driver;
    std::vector<std::pair<Ref<ElementSprite>, int>> firstPieces;
};

struct BlastCase {
    const char *name, *middle, *dragged, *hit;
};

class SpecialBlasts : public Specials, public testing::WithParamInterface<BlastCase> {};

TEST_P(SpecialBlasts, HitTheirShapeRoundTheCellSwappedInto) {
    Open(GetParam().middle, GetParam().dragged);
    SwapIntoMiddle();
    WaitForFiring();
    EXPECT_EQ(HitCells(), GetParam().hit);
    ExpectCalmAndTidy();
}

INSTANTIATE_TEST_SUITE_P(
    Each, SpecialBlasts,
    testing::Values(BlastCase{"Row", "y", "-", "....... ....... ....... xxxxxxx ....... ....... ......."},
                    BlastCase{"Column", "y", "|", "...x... ...x... ...x... ..x.... ...x... ...x... ...x..."},
                    BlastCase{"Bomb", "y", "*", "....... ..xxx.. .xxxxx. .xxxxx. .xxxxx. ..xxx.. ......."},
                    BlastCase{"TwoRockets", "-", "-", "...x... ...x... ...x... xxxxxxx ...x... ...x... ...x..."},
                    BlastCase{"BombAndRocket", "|", "*", "..xxx.. ..xxx.. xxxxxxx xxxxxxx xxxxxxx ..xxx.. ..xxx.."},
                    BlastCase{"TwoBombs", "*", "*", ".xxxxx. xxxxxxx xxxxxxx xxxxxxx xxxxxxx xxxxxxx .xxxxx."}),
    [](const auto& each) { return each.param.name; });

struct BallCase {
    const char *name, *middle, *dragged;
    bool isSuper;
    int rays;
};

class BallCombos : public Specials, public testing::WithParamInterface<BallCase> {};

TEST_P(BallCombos, StrikeTheirColoursAndBlockInputMeanwhile) {
    const BallCase& ball = GetParam();
    Open(ball.middle, ball.dragged);
    if (ball.isSuper) MakeSuper(ball.middle[0] == '@' ? 3 : 2);
    SwapIntoMiddle();
    WaitForFiring();
    EXPECT_FALSE(ILevelLogic::Instance()->isPlayable());
    std::string hit;
    driver.WaitUntil("the last scan to end", [&] {
        if (SpecialColor_B::MatchTypes().empty()) return true;
        hit = HitCells();
        return false;
    });

    // Pieces that fall into the dragged special's cell may be struck too.
    EXPECT_NEAR(std::ranges::count(hit, 'x'), ball.rays + 2, 1) << hit;
    ExpectCalmAndTidy();
}

INSTANTIATE_TEST_SUITE_P(Each, BallCombos,
                         testing::Values(BallCase{"PlainPiece", "y", "@", false, 2},
                                         BallCase{"Bomb", "*", "@", false, kReds},
                                         BallCase{"Rocket", "@", "-", false, kReds},
                                         BallCase{"Plane", ">", "@", false, kReds},
                                         BallCase{"SuperPlainPiece", "@", "y", true, 2 + kReds},
                                         BallCase{"SuperBomb", "@", "*", true, kReds + kGreens},
                                         BallCase{"SuperRocket", "|", "@", true, kReds + kGreens},
                                         BallCase{"SuperPlane", "@", ">", true, kReds + kGreens}),
                         [](const auto& each) { return each.param.name; });

// The two goal pieces that the specials board leaves: planes go for them first.
constexpr int kGoalCells[] = {1 * kSpecialsSide + 2, 5 * kSpecialsSide + 0};

// Players of the propeller group get the propeller for the plane, for as long as this lives.
struct PropellerGroup {
    PropellerGroup() {
        GameMgr::EditorDebugJoinABTest(ABTestGroup::PropellerB, true);
        HomingSpecialSelect::CurrentKind = HomingSpecialSelect::Kind::Propeller;
    }
    ~PropellerGroup() {
        GameMgr::EditorDebugJoinABTest(ABTestGroup::PropellerB, false);
        HomingSpecialSelect::CurrentKind = HomingSpecialSelect::Kind::Plane;
    }
    PropellerGroup(const PropellerGroup&) = delete;
    PropellerGroup& operator=(const PropellerGroup&) = delete;
};

struct PlaneCase {
    const char *name, *middle, *dragged; // with nothing to drag, the plane in the middle is tapped
    int crossRow, crossCol, planes;
    char carried;           // '*', '-', '|', or none
    bool propeller = false; // the other form, for players of its test group
};

class PlaneCombos : public Specials, public testing::WithParamInterface<PlaneCase> {
protected:
    void SetUp() override {
        if (GetParam().propeller) propellers.emplace();
    }
    std::optional<PropellerGroup> propellers;

    static char At(const std::string& hit, int row, int col) { return hit.at(row * (kSpecialsSide + 1) + col); }
    static bool CrossHit(const std::string& hit, int row, int col) {
        return std::ranges::all_of(std::initializer_list<std::pair<int, int>>{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}},
                                   [&](auto step) { return At(hit, row + step.first, col + step.second) == 'x'; });
    }
    static int GoalsHit(const std::string& hit) {
        return int(std::ranges::count_if(
            kGoalCells, [&](int cell) { return At(hit, cell / kSpecialsSide, cell % kSpecialsSide) == 'x'; }));
    }
};

// At take-off each combo has booked its cross. Each plane that lands a hit of its own has booked a cell of its own,
// goal pieces first; a propeller books nothing yet, but aims at what it will hit so that the others in the air leave
// it alone, and lands on the goal pieces as well. One that carries a bomb or rocket sets it off where it does most.
TEST_P(PlaneCombos, BookTheirCrossAndTheirLandingsAtTakeOff) {
    const PlaneCase& plane = GetParam();
    Open(plane.middle, plane.dragged ? plane.dragged : "b");
    if (plane.dragged)
        SwapIntoMiddle();
    else
        LevelPlay::TapCell(driver, 3, 3);
    WaitForFiring();
    // A propeller swapped with a plain piece spins on the board a few frames longer.
    driver.WaitUntil("the take-off", [&] { return LevelSceneMgr::activatePlaneCount == plane.planes; });
    const std::string booked = HitCells();
    EXPECT_TRUE(CrossHit(booked, plane.crossRow, plane.crossCol)) << booked;
    EXPECT_EQ(std::ranges::count(booked, 'x'), plane.carried || plane.propeller ? 5 : 5 + plane.planes) << booked;
    if (!plane.carried && !plane.propeller) EXPECT_EQ(GoalsHit(booked), std::min(plane.planes, 2)) << booked;
    EXPECT_EQ(LevelSceneMgr::activatePlaneCount, plane.planes);
    if (plane.propeller) {
        driver.WaitUntil("the propellers to aim",
                         [&] { return int(FlyPropeller::AimingFlights().size()) == plane.planes; });
        std::vector<int> aimed;
        for (const Ref<FlyPropeller>& flight : FlyPropeller::AimingFlights()) aimed.push_back(flight->TargetIndex());
        std::ranges::sort(aimed);
        EXPECT_EQ(std::ranges::unique(aimed).size(), 0u) << "two propellers aim at one cell";
    }

    driver.WaitUntil("the planes to land", [] { return GameMgr::totalActivatingComboCount == 0; });
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell) {
        EXPECT_FALSE(FlyPlane::IsCellMarked(cell)) << cell;
        if (const Ref<ElementSprite> piece = ElementU::GetElementSprite(cell)) EXPECT_EQ(piece->AimingCount, 0) << cell;
    }
    EXPECT_TRUE(FlyPropeller::AimingFlights().empty());
    // The cross falls in meanwhile, so only the goal pieces and the size of what a carried special clears are sure.
    const std::string landed = HitCells();
    if (plane.propeller && !plane.carried) EXPECT_EQ(GoalsHit(landed), std::min(plane.planes, 2)) << landed;
    driver.Wait(0.5f);
    const std::string hit = HitCells();
    if (plane.carried) EXPECT_GE(std::ranges::count(hit, 'x'), 5 + (plane.carried == '*' ? 12 : 5)) << hit;
    ExpectCalmAndTidy();
}

INSTANTIATE_TEST_SUITE_P(Each, PlaneCombos,
                         testing::Values(PlaneCase{"Tapped", ">", nullptr, 3, 3, 1, 0},
                                         PlaneCase{"WithAPlainPiece", ">", "b", 3, 2, 1, 0},
                                         PlaneCase{"TwoPlanes", ">", ">", 3, 3, 3, 0},
                                         PlaneCase{"WithABomb", ">", "*", 3, 3, 1, '*'},
                                         PlaneCase{"WithARocket", ">", "-", 3, 3, 1, '-'},
                                         PlaneCase{"WithAColumnRocket", ">", "|", 3, 3, 1, '|'},
                                         PlaneCase{"PropellerTapped", ">", nullptr, 3, 3, 1, 0, true},
                                         PlaneCase{"PropellerWithAPlainPiece", ">", "b", 3, 2, 1, 0, true},
                                         PlaneCase{"TwoPropellers", ">", ">", 3, 3, 3, 0, true},
                                         PlaneCase{"PropellerWithABomb", ">", "*", 3, 3, 1, '*', true},
                                         PlaneCase{"PropellerWithARocket", ">", "-", 3, 3, 1, '-', true},
                                         PlaneCase{"PropellerWithAColumnRocket", ">", "|", 3, 3, 1, '|', true}),
                         [](const auto& each) { return each.param.name; });

// Two planes dance for 0.3 s, and the light between them goes out with the dance; where two other specials swap it
// shines longer.
TEST_F(Specials, TheLightOfTwoPlanesSwappedGoesOutWithTheirDance) {
    Open(">", ">");
    SwapIntoMiddle();
    const auto shining = [] {
        return std::ranges::any_of(Scenes::FindAll<PooledEffect>(), [](const Ref<PooledEffect>& effect) {
            return effect->node->Name().find("ExchangeLight") != std::string::npos;
        });
    };
    driver.WaitUntil("the light", shining);
    const float lit = Time::Now();
    driver.WaitUntil("the light to go out", [&] { return !shining(); });
    EXPECT_LT(Time::Now() - lit, 0.35f);
}

// The piece it flies at is taken by something else: it turns to another cell worth a landing, and the level goes on.
TEST_F(Specials, APropellerWhoseTargetGoesTurnsToAnotherCell) {
    const PropellerGroup propellers;
    Open(">", "b");
    LevelPlay::TapCell(driver, 3, 3);
    driver.WaitUntil("the propeller to aim", [] { return !FlyPropeller::AimingFlights().empty(); });
    const Ref<FlyPropeller> flight = FlyPropeller::AimingFlights().front();
    const int first = flight->TargetIndex();
    const Ref<ElementSprite> target = ElementU::GetElementSprite(first);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->AimingCount, 1);
    EXPECT_TRUE(std::ranges::find(kGoalCells, first) != std::end(kGoalCells)) << first;
    target->Destroyed();
    driver.Step(2);
    ASSERT_TRUE(flight->IsFlying());
    EXPECT_NE(flight->TargetIndex(), first);
    EXPECT_TRUE(std::ranges::find(kGoalCells, flight->TargetIndex()) != std::end(kGoalCells)) << "the other goal piece";
    driver.WaitUntil("the propeller to land", [] { return GameMgr::totalActivatingComboCount == 0; });
    EXPECT_TRUE(FlyPropeller::AimingFlights().empty());
    ExpectCalmAndTidy();
}

// A propeller's first choices, over several frames, on a board whose jigsaw pieces are a1, boxed but opened, and g7.
class PropellerJigsaw : public Specials {
protected:
    static constexpr int kOpened = 0, kClosed = kSpecialsSide * kSpecialsSide - 1;

    void OpenWithPuzzle(const std::string& frames) {
        Open(">", "b", "goal y 999; b 999\nput a1 JigsawPiece; g7 JigsawPiece\njigsaw " + frames + "\n");
        const Ref<ElementSprite> piece = ElementU::GetElementSprite(kOpened);
        ASSERT_TRUE(piece.Is<IJigsawPiece>());
        ASSERT_TRUE(piece->PreReduceHp(false));
        piece->RemoveLock();
        piece->Attacked(kOpened, true, 0, false, false);
        LevelPlay::WaitUntilCalm(driver);
    }

    std::set<int> Choices() {
        std::set<int> cells;
        for (int frame = 0; frame < 12; ++frame, driver.Step())
            cells.insert(PropellerTargetU::SelectTarget(PlaneWeightType::Single, false, false,
                                                        PropellerAim(nullptr, nullptr, nullptr), nullptr, -1,
                                                        std::numeric_limits<int>::min())
                             .first);
        return cells;
    }

    const PropellerGroup propellers;
};

// While a puzzle lacks its last piece, a propeller goes for the jigsaw piece that one hit frees.
TEST_F(PropellerJigsaw, GoesForThePieceThatCompletesAPuzzle) {
    OpenWithPuzzle("d1");
    EXPECT_EQ(Choices(), std::set{kOpened});
    LevelPlay::TapCell(driver, 3, 3);
    driver.WaitUntil("the propeller to aim", [] { return !FlyPropeller::AimingFlights().empty(); });
    EXPECT_EQ(FlyPropeller::AimingFlights().front()->TargetIndex(), kOpened);
}

// With two pieces still missing, neither is worth more than the other.
TEST_F(PropellerJigsaw, PrefersNoPieceWhileAPuzzleLacksMoreThanOne) {
    OpenWithPuzzle("c1-d1");
    EXPECT_EQ(Choices(), (std::set{kOpened, kClosed}));
}

// A propeller carrying a bomb weighs the whole blast as the other propellers' aims leave it: goal pieces that they will
// take are no reason to land beside them. Yellow goal pieces lie on c3 and d3, and one alone on g7.
TEST(PropellerBlasts, CountOnlyWhatOtherPropellersLeave) {
    Driver driver;
    std::string text = "colors r g p\ngoal y 999; b 999\nboard\n";
    for (int row = 0; row < 9; ++row, text += "\n")
        for (int col = 0; col < 9; ++col) {
            const bool isGoal = (row == 2 && (col == 2 || col == 3)) || (row == 6 && col == 6);
            text += isGoal ? " y" : Format(" {0}", "rgp"[(row + 2 * col) % 3]);
        }
    LevelPlay::Open(driver, LevelText::Parse(text));
    const int pair[] = {ElementU::GetIndex(2, 2), ElementU::GetIndex(2, 3)};
    const int alone = ElementU::GetIndex(6, 6);
    const auto landings = [&] {
        std::set<int> nearest;
        for (int frame = 0; frame < 20; ++frame, driver.Step()) {
            const int cell = PropellerTargetU::SelectTarget(PlaneWeightType::Bomb, false, false,
                                                            PropellerAim(nullptr, nullptr, nullptr), nullptr, -1,
                                                            std::numeric_limits<int>::min())
                                 .first;
            nearest.insert(ElementU::GetRow(cell) < 4 ? pair[0] : alone);
        }
        return nearest;
    };
    EXPECT_EQ(landings(), std::set{pair[0]});
    for (const int cell : pair) ++ElementU::GetElementSprite(cell)->AimingCount;
    EXPECT_EQ(landings(), std::set{alone});
    for (const int cell : pair) --ElementU::GetElementSprite(cell)->AimingCount;
}

// Leaving while propellers fly gives back their aims and their loads, and the next level plays.
TEST_F(Specials, LeavingWhilePropellersFlyLeavesNoAimOnTheNextLevel) {
    const PropellerGroup propellers;
    Open(">", "*");
    SwapIntoMiddle();
    WaitForFiring();
    driver.Step(10);
    ASSERT_GT(GameMgr::totalActivatingComboCount, 0);
    SceneMgr::Instance()->LoadScene("MainScene");
    driver.WaitForScene("MainScene");
    EXPECT_TRUE(FlyPropeller::AimingFlights().empty());

    LevelPlay::Enter(driver, LevelPlay::kSpareLevelId);
    driver.WaitUntil("the board", [] { return ILevelLogic::Instance()->isPlayable(); });
    EXPECT_EQ(GameMgr::totalActivatingComboCount, 0);
    SwapIntoMiddle();
    ExpectCalmAndTidy();
}

TEST_F(Specials, APlaneComboWithoutAPlaneEndsAtOnce) {
    Open("y", "b");
    Combo::Make<Plane_BAndJewelCombo>(ElementU::GetElementSprite(ElementU::GetIndex(3, 3)))->ActiveSpecial(false, -1);
    EXPECT_EQ(GameMgr::totalActivatingComboCount, 0);
    EXPECT_EQ(HitCells().find('x'), std::string::npos);
}

TEST_F(Specials, LeavingWhilePlanesFlyLeavesNoMarkOnTheNextLevel) {
    Open(">", ">");
    SwapIntoMiddle();
    WaitForFiring();
    driver.Step(10);
    ASSERT_GT(GameMgr::totalActivatingComboCount, 0);
    SceneMgr::Instance()->LoadScene("MainScene");
    driver.WaitForScene("MainScene");

    LevelPlay::Enter(driver, LevelPlay::kSpareLevelId);
    driver.WaitUntil("the board", [] { return ILevelLogic::Instance()->isPlayable(); });
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell) {
        EXPECT_FALSE(FlyPlane::IsCellMarked(cell)) << cell;
        EXPECT_EQ(PlaneTargetU::LockCount(cell), 0) << cell;
    }
    SwapIntoMiddle();
    ExpectCalmAndTidy();
}

TEST_F(Specials, ARocketAlsoHitsTheCellItStandsOn) {
    Open("-", "b", "put d4 Glass1\n");
    LevelPlay::TapCell(driver, 3, 3);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_FALSE(GroundSpriteU::IsGlass(ElementU::GetIndex(3, 3)));
    EXPECT_FALSE(GroundSpriteU::IsGlass(ElementU::GetIndex(3, 2)));
}

// Both halves of a rocket's way go at the pace of its flights: the cells beside it at once, the next ones 1/15 s
// later and each further one 0.05 s after that, a frame's grace either way.
TEST_F(Specials, ARocketClearsItsWayOutwardsAtThePaceOfItsFlights) {
    Open("-", "b", "put a4 Glass1; b4 Glass1; c4 Glass1; d4 Glass1; e4 Glass1; f4 Glass1; g4 Glass1\n");
    LevelPlay::TapCell(driver, 3, 3);
    std::array<int, kSpecialsSide> brokenAt{};
    brokenAt.fill(-1);
    for (int frame = 0; frame < 60; ++frame, driver.Step())
        for (int col = 0; col < kSpecialsSide; ++col)
            if (brokenAt.at(col) < 0 && !GroundSpriteU::IsGlass(ElementU::GetIndex(3, col))) brokenAt.at(col) = frame;
    ASSERT_GE(brokenAt[3], 0);
    const auto framesAfterFirst = [&](int col) { return brokenAt.at(col) - brokenAt[3]; };
    for (const int col : {2, 4}) EXPECT_EQ(framesAfterFirst(col), 0) << col;
    for (const int col : {1, 5}) EXPECT_NEAR(framesAfterFirst(col), 4, 1) << col; // 1/15 s
    for (const int col : {0, 6}) EXPECT_NEAR(framesAfterFirst(col), 7, 1) << col; // 1/15 + 0.05 s
}

// A biscuit with a layer left ends the rocket's way on its side, and takes the hit itself; under a chain it does not.
TEST_F(Specials, ABiscuitStopsARocketUnlessAChainHoldsIt) {
    Open("-", "b", "put f4 Biscuit2; b4 Biscuit2+ChainLock1; a4 Glass1; g4 Glass1\n");
    const Ref<ElementSprite> free = ElementU::GetElementSprite(ElementU::GetIndex(3, 5));
    const Ref<ElementSprite> chained = ElementU::GetElementSprite(ElementU::GetIndex(3, 1));
    ASSERT_TRUE(free.Is<Biscuit>() && chained.Is<Biscuit>());
    LevelPlay::TapCell(driver, 3, 3);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(free->showHp(), 1);
    EXPECT_TRUE(GroundSpriteU::IsGlass(ElementU::GetIndex(3, 6))) << "beyond the biscuit, nothing is hit";
    EXPECT_EQ(chained->showHp(), 2) << "the chain took the hit";
    EXPECT_FALSE(GroundSpriteU::IsGlass(ElementU::GetIndex(3, 0))) << "a chained biscuit lets the rocket by";
}

TEST_F(Specials, APlaneWhoseTargetVanishedOnTheWayHitsWhateverIsThereAndTheLevelGoesOn) {
    Open(">", "b");
    LevelPlay::TapCell(driver, 3, 3);
    WaitForFiring();
    Ref<ElementSprite> target;
    for (const int cell : kGoalCells)
        if (const Ref<ElementSprite> piece = ElementU::GetElementSprite(cell); piece && piece->isPlaneLock)
            target = piece;
    ASSERT_TRUE(target) << "the plane books a goal piece before it flies";
    EXPECT_EQ(target->Hp(), 0);
    const int cell = target->elementIndex;
    target->RemoveLock();
    target->Destroyed();
    driver.WaitUntil("the plane to land", [] { return GameMgr::totalActivatingComboCount == 0; });
    EXPECT_FALSE(SkySpriteU::IsTileLock(cell));
    ExpectCalmAndTidy();
}

TEST_F(Specials, TwoBallsClearTheBoardWhenTheirClipEnds) {
    Open("@", "@");
    SwapIntoMiddle();
    driver.Wait(1.5f);
    EXPECT_EQ(std::ranges::count(HitCells(), 'x'), 2);
    driver.Wait(0.5f);
    EXPECT_EQ(HitCells().find('.'), std::string::npos);
    ExpectCalmAndTidy();
}

TEST_F(Specials, TwoSuperBallsHitEveryCellTwice) {
    Open("@", "@", "put a1,g7 Glass3\n");
    MakeSuper(2);
    MakeSuper(3);
    SwapIntoMiddle();
    WaitForFiring();
    driver.WaitUntil("both blasts", [] { return GameMgr::totalActivatingComboCount == 0; });
    EXPECT_EQ(GroundSpriteU::GetGround(0)->showHp(), 1);
    EXPECT_EQ(GroundSpriteU::GetGround(48)->showHp(), 1);
    ExpectCalmAndTidy();
}

TEST_F(Specials, ATappedBallTakesTheCommonestColourAndOnlyUnchainsAChainedPiece) {
    Open("@", "b", "put a1 ChainLock1\n");
    LevelPlay::TapCell(driver, 3, 3);
    WaitForFiring();
    EXPECT_EQ(SpecialColor_B::MatchTypes(), std::vector{1});
    driver.WaitUntil("the ball to go off", [] { return GameMgr::ColorActiveCount == 0; });
    driver.Wait(0.15f);
    EXPECT_FALSE(CoverSpriteU::IsCover(0));
    EXPECT_EQ(HitCells(), "..x.x.x .x.x.x. x.x.x.x .x.x.x. x.x.x.x .x.x.x. x.x.x.x");
    ExpectCalmAndTidy();
}

// The ball of the older set clears its colour like the other, but keeps its own register, rises less and leaves
// through its own figure.
TEST_F(Specials, AnOlderBallClearsItsColourWithARegisterAndAnExitOfItsOwn) {
    Open("@", "b");
    const Ref<SpecialColor> ball = ReplaceBall(3, "Total/SpecialColor").As<SpecialColor>();
    ASSERT_TRUE(ball);
    LevelPlay::TapCell(driver, 3, 3);
    WaitForFiring();
    EXPECT_EQ(SpecialColor::matchTypes(), std::vector{1});
    EXPECT_TRUE(SpecialColor_B::MatchTypes().empty());
    EXPECT_EQ(ball->orderChanged, 9900);
    EXPECT_EQ(ball->spineAnimation->Current()->Name(), "active");
    driver.WaitUntil("the ball to go off", [] { return GameMgr::ColorActiveCount == 0; });
    EXPECT_TRUE(SpecialColor::matchTypes().empty());
    EXPECT_EQ(ball->spineAnimation->Current()->Name(), "export");
    driver.Wait(0.15f);
    EXPECT_EQ(HitCells(), "x.x.x.x .x.x.x. x.x.x.x .x.x.x. x.x.x.x .x.x.x. x.x.x.x");
    driver.Wait(0.45f);
    EXPECT_FALSE(ball->InMap());
    EXPECT_EQ(ball->orderChanged, 0);
    ExpectCalmAndTidy();
}

TEST_F(Specials, ARocketSpreadsCarpetFromWhereItCrossesOne) {
    Open("-", "b", "put e4 Carpet\n");
    LevelPlay::TapCell(driver, 3, 3);
    driver.Wait(0.35f);
    std::string row;
    for (int col = 0; col < kSpecialsSide; ++col)
        row += GroundSpriteU::IsCarpet(ElementU::GetIndex(3, col), true) ? 'c' : '.';
    EXPECT_EQ(row, "....ccc");
}

TEST_F(Specials, RocketsBeyondTheEdgeFlyAndClearNothing) {
    LevelPlay::Open(driver, LevelText::Parse("goal y 999\nboard\n * - r g\n b y g p\n r g b y\n y p r b\n"));
    LevelPlay::Swap(driver, 0, 1, 0, 0);
    ExpectCalmAndTidy();
}

TEST_F(Specials, OnlyAFreeColourOrAnotherSpecialMakesAComboWithABall) {
    Open("@", "@", "put e4 Glass1\n");
    const auto at = [](int col) { return ElementU::GetElementSprite(ElementU::GetIndex(3, col)); };
    EXPECT_FALSE(ComboDetector::GetCombo_B(at(0), at(1)));
    EXPECT_FALSE(ComboDetector::GetCombo_B({}, {}));
    EXPECT_FALSE(ComboDetector::GetCombo_B(at(3), GroundSpriteU::GetGround(ElementU::GetIndex(3, 4))));
    EXPECT_TRUE(ComboDetector::GetCombo_B(at(3), {}));

    SpecialColor_B::MatchTypes().push_back(at(1)->MatchColorType());
    EXPECT_FALSE(ComboDetector::GetCombo_B(at(1), at(2)));
    EXPECT_TRUE(ComboDetector::GetCombo_B(at(0), at(2)));

    MakeSuper(2);
    const std::shared_ptr<Combo> mixed = ComboDetector::GetCombo_B(at(2), at(3));
    EXPECT_TRUE(std::dynamic_pointer_cast<TwoColor_BCombo>(mixed));
    EXPECT_FALSE(std::dynamic_pointer_cast<TwoSuperColor_BCombo>(mixed));
}

TEST_F(Specials, LeavingInTheMiddleOfAComboDoesNotSpoilTheNextLevel) {
    Open("*", "@");
    SwapIntoMiddle();
    driver.Wait(0.8f);
    ASSERT_FALSE(SpecialColor_B::MatchTypes().empty());
    SceneMgr::Instance()->LoadScene("MainScene");
    driver.WaitForScene("MainScene");

    LevelPlay::Enter(driver, LevelPlay::kSpareLevelId);
    driver.WaitUntil("the board", [] { return ILevelLogic::Instance()->isPlayable(); });
    EXPECT_TRUE(SpecialColor_B::MatchTypes().empty());
    SwapIntoMiddle();
    ExpectCalmAndTidy();
}

TEST(ComboArcs, EveryShapeJoinsItsEndsAndBulgesToItsSide) {
    for (const auto& [type, bulge] : {std::pair{ArcType::EllipseArc, 0.3f},
                                      {ArcType::SineOffset, 0.3f},
                                      {ArcType::BezierQuadratic, 0.15f},
                                      {ArcType::BezierCubic, 0.225f}}) {
        const ComboU_B::Arc arc{.fromPos = {1, 0, 0}, .toPos = {3, 0, 0}, .arcType = type};
        EXPECT_LT(glm::distance(arc.PositionAt(0), arc.fromPos), 1e-5f);
        EXPECT_LT(glm::distance(arc.PositionAt(0.5f), Vec3(2, -bulge, 0)), 1e-5f);
        EXPECT_LT(glm::distance(arc.PositionAt(1), arc.toPos), 1e-5f);
    }
}

}

// A propeller's shadow fades in once, at take-off: turning onto its target after the fan-out keeps it as dark.
TEST_F(Specials, APropellersShadowStaysAsDarkWhenItTurnsOntoItsTarget) {
    const PropellerGroup propellers;
    Open(">", ">");
    SwapIntoMiddle();
    driver.WaitUntil("the fan-out to end", [] { return FlyPropeller::AimingFlights().size() == 3; });
    driver.Step(2);
    for (const Ref<FlyPropeller>& flight : FlyPropeller::AimingFlights()) {
        const Ref<FlyPlaneShadow> shadow = flight->Shadow();
        ASSERT_TRUE(shadow && shadow->_spriteRenderer);
        EXPECT_FLOAT_EQ(shadow->_spriteRenderer->GetColor().a, FlyPlaneShadow::TargetAlpha);
    }
    ExpectCalmAndTidy();
}

// The level is left while a propeller still flies at a cell of the far rows of a big board: the next, smaller board
// must not hear of that cell.
TEST_F(Specials, APropellerInTheAirWhenTheLevelIsLeftStaysWithItsBoard) {
    const PropellerGroup propellers;
    LevelPlay::Open(driver, LevelText::Parse("goal Glass\nlet f Glass1\nboard\n"
                                             " . . . . . . . . .\n . . . . . . . . .\n . . . . . . . . .\n"
                                             " . . . . > . . . .\n . . . . . . . . .\n . . . . . . . . .\n"
                                             " . . . . . . . . .\n . . . . . . . . .\n f f f f f f f f f\n"));
    LevelPlay::TapCell(driver, 3, 4);
    driver.WaitUntil("the propeller to aim", [] { return !FlyPropeller::AimingFlights().empty(); });
    const int aimedAt = FlyPropeller::AimingFlights().front()->TargetIndex();
    ASSERT_GE(aimedAt, 63) << "the test wants a cell that the next board lacks";

    std::string small = "goal y 999\nboard\n";
    for (int row = 0; row < 7; ++row) small += " . . . . . . . . .\n";
    const std::shared_ptr<LevelConfig> next = LevelText::Parse(small);
    next->levelId = LevelPlay::kSpareLevelId;
    ConfigMgr::Instance()->ProvideLevel(next);
    LevelPlay::Enter(driver, LevelPlay::kSpareLevelId);
    driver.WaitUntil("the next level", [] {
        const Ref<BoardLogic> level = BoardLogic::Current();
        return level && level->isPlayable() && level->IsCalm();
    });
    EXPECT_EQ(ElementU::MapGridCount, 63);
    EXPECT_TRUE(FlyPropeller::AimingFlights().empty());
    driver.Wait(1);
}

// A propeller carrying a rocket: its shadow keeps to the picture that circles with the load, but takes the size of
// the propeller as it climbs and sinks, not the pulse of the circling picture nor its lean.
TEST_F(Specials, ACarryingPropellersShadowGrowsWithThePropellerAndFollowsItsPicture) {
    const PropellerGroup propellers;
    Open(">", "-");
    SwapIntoMiddle();
    driver.WaitUntil("the propeller to aim", [] { return !FlyPropeller::AimingFlights().empty(); });
    const Ref<FlyPropeller> flight = FlyPropeller::AimingFlights().front();
    const Ref<Node> root = flight->node->GetComponent<PropellerCarryOrbit>()->PlaneRoot();
    float largest = 0;
    for (int frame = 0; frame < 60 && flight->IsFlying(); ++frame) {
        driver.Step(1);
        const Ref<FlyPlaneShadow> shadow = flight->Shadow();
        if (!flight->IsFlying() || !shadow) break;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(shadow->node->LocalScale().x, flight->node->LocalScale().x, 1e-4f);
        EXPECT_NEAR(shadow->node->LocalAngle(), flight->node->LocalAngle(), 1e-3f);
        const Vec3 offset = shadow->node->Position() - root->Position();
        EXPECT_NEAR(offset.x, -0.2f * offset.y, 1e-3f) << "lies off the circling picture, along the shadow's slant";
        largest = std::max(largest, shadow->node->LocalScale().x);
    }
    EXPECT_GT(largest, 1.2f) << "the propeller grows in mid-flight, and its shadow with it";
    ExpectCalmAndTidy();
}

// A special carries carpet onto the cell it is swapped into. Where that cell cannot take it yet (glass of two layers
// under the ball), it is not left waiting for ever: the next spread that reaches it once the glass is gone lays it.
TEST_F(Specials, ACellThatCouldNotTakeTheCarpetASpecialBroughtTakesTheNextSpread) {
    Open("y+Glass2", "@", "put c4 Carpet\n");
    const int cell = ElementU::GetIndex(3, 3);
    SwapIntoMiddle();
    WaitForFiring();
    ExpectCalmAndTidy();
    ASSERT_FALSE(GroundSpriteU::GetCarpet(cell));
    ASSERT_TRUE(GroundSpriteU::GetGlass(cell, 1)) << "the ball broke one layer of the glass";

    ILevelLogic::Instance()->CreateCarpet(cell, true, DirectionType::None, 0);
    driver.Wait(0.3f);
    EXPECT_TRUE(GroundSpriteU::GetCarpet(cell));
    EXPECT_FALSE(GroundSpriteU::GetGlass(cell, 1));
}
