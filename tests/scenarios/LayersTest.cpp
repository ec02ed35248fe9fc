// The rules of the layers round a cell's element, on a real board.
#include "RedRowBoard.h"

#include "engine/render/SpriteRenderer.h"
#include "game/config/LevelTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/level/board/EffectMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/PlaneTargetU.h"
#include "game/level/board/PropellerTargetU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/data/LevelText.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/elements/layers/Blinds.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/layers/Origami.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/level/elements/layers/RoofTile.h"
#include "game/level/elements/layers/Vine.h"
#include "game/level/elements/terrain/TileBorderBg.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class Layers : public RedRowBoard {
protected:
    static int Collected(LevelCollectType goal) { return LevelSceneMgr::getAlreadyCollectCount(goal); }

    static std::vector<int> CellsWhere(bool (*test)(int cell)) {
        std::vector<int> cells;
        for (int cell = 0; cell < 20; ++cell)
            if (test(cell)) cells.push_back(cell);
        return cells;
    }
    static std::vector<int> LockedCells() {
        return CellsWhere([](int cell) { return SkySpriteU::IsTileLock(cell, TileLockType::Sky); });
    }
};

using Cells = std::vector<int>;

TEST_F(Layers, AMatchTakesOneLayerOfGroundButNotMarblesTopSlab) {
    Open("put a5 Glass1; b5 Glass3; c5 Marble2\ngoal Glass");
    ClearTheReds();
    EXPECT_FALSE(GroundSpriteU::IsGround(16));
    EXPECT_EQ(Collected(LevelCollectType::Glass), 1);
    EXPECT_EQ(GroundSpriteU::GetGround(17)->showHp(), 2);
    EXPECT_EQ(GroundSpriteU::GetGround(18)->showHp(), 2);

    MapDestroyU::DestroyGroundElement(18, true);
    MapDestroyU::DestroyGroundElement(18, false);
    EXPECT_FALSE(GroundSpriteU::IsGround(18));
}

TEST_F(Layers, CarpetFromAMatchStopsAtAMarbleThatKeepsItsTopSlab) {
    Open("put a5 Carpet; b5 Marble2; c5 Marble1\ngoal Carpet; Marble");
    ClearTheReds();
    driver.Wait(0.5f);
    EXPECT_FALSE(GroundSpriteU::IsCarpet(17, false)) << "the match only shakes the slab, and carpet does not bury it";
    EXPECT_EQ(GroundSpriteU::GetGround(17)->showHp(), 2);
    EXPECT_TRUE(GroundSpriteU::IsCarpet(18, false));
    EXPECT_EQ(Collected(LevelCollectType::Marble), 1);
}

TEST_F(Layers, ChainsAndIceTakeTheHitForTheirPiece) {
    Open("put a5 ChainLock2; b5 IceCube1\ngoal IceCube");
    const Ref<ElementSprite> chained = Piece(16), frozen = Piece(17);
    ClearTheReds();
    EXPECT_EQ(CoverSpriteU::GetCover(16)->showHp(), 1);
    EXPECT_FALSE(SurroundSpriteU::IsSurround(17));
    EXPECT_EQ(Collected(LevelCollectType::IceCube), 1);
    EXPECT_EQ(chained->returnToPoolTimes, frozen->returnToPoolTimes);
    EXPECT_EQ(Piece(16), chained);
    EXPECT_EQ(Piece(17), frozen);
}

TEST_F(Layers, AMatchBesideASkyBreaksIt) {
    Open("put a4 CottonCandy2; b4 RoofTile; c4 Vine\ngoal Vine; RoofTile");
    EXPECT_TRUE(Piece(14)->isHidden());
    const Ref<ElementSprite> overgrown = Piece(14);
    ClearTheReds();
    EXPECT_EQ(LockedCells(), Cells{12});
    EXPECT_EQ(SkySpriteU::GetSky(12)->showHp(), 1);
    EXPECT_FALSE(overgrown->isHidden());
    EXPECT_EQ(Collected(LevelCollectType::Vine), 1);
    EXPECT_EQ(Collected(LevelCollectType::RoofTile), 1);
}

TEST_F(Layers, ARoofJoinsAgainRoundAGap) {
    Open("put a1-c1,a2 RoofTile");
    const auto skin = [](int cell) { return SkySpriteU::GetSky(cell).As<RoofTile>()->Skin(); };
    EXPECT_EQ(skin(0) + " " + skin(1) + " " + skin(2) + " " + skin(4), "Left2 Center Right Double_Bottom");
    SkySpriteU::GetSky(1)->Breaked(1);
    EXPECT_EQ(skin(0) + " " + skin(2), "Double2 Double");
}

TEST_F(Layers, OrigamiFoldsInItsOrderAndRestsBetweenFolds) {
    Open("origami a1 Up\ngoal Origami");
    const Ref<Origami> sheet = GroundSpriteU::GetOrigami(0).As<Origami>();
    for (const Cells& left : {Cells{8, 9, 10, 11, 12, 13, 14, 15}, Cells{8, 9, 12, 13}, Cells{12, 13}, Cells{}}) {
        EXPECT_TRUE(sheet->GridCanlock(12));
        EXPECT_EQ(sheet->GridCanlock(0), left.size() == 8);
        EXPECT_TRUE(sheet->Attacked(false));
        EXPECT_FALSE(sheet->Attacked(true));
        EXPECT_EQ(CellsWhere(GroundSpriteU::IsOrigami), left);
        EXPECT_EQ(Collected(LevelCollectType::Origami), 0);
        driver.Wait(1.7f);
    }
    EXPECT_EQ(Collected(LevelCollectType::Origami), 1);
}

// The level's difficulty score finds the sheet as any ground: once for its sixteen cells, which want no carpet.
TEST_F(Layers, TheBoardScoreWeighsTheOrigamiOnceAndNotItsCellsAsBare) {
    Open("origami a1 Up\ngoal Origami; Carpet");
    const Ref<Origami> sheet = GroundSpriteU::GetOrigami(0).As<Origami>();
    ElementVo& glass = ElementCFG::at("Glass1");
    const int glassScore = glass.DifficultyScore, sheetScore = sheet->excel->DifficultyScore;
    const auto score = [&](int perBareCell, int perSheet) {
        glass.DifficultyScore = perBareCell;
        sheet->excel->DifficultyScore = perSheet;
        return DynamicDifficultyMgr::CaculateMapElementsScore();
    };
    const int base = score(0, 0);
    EXPECT_EQ(score(1, 0) - base, 4);
    EXPECT_EQ(score(0, 1) - base, 1);
    glass.DifficultyScore = glassScore;
    sheet->excel->DifficultyScore = sheetScore;
}

// The sheet lies in no cell's ground slot, yet planes and propellers alike see it under its gems: they weigh it, aim
// at it, go for the last cells of a sheet that one more fold sends off, and still may when a gem's last hit is booked.
TEST_F(Layers, PlanesAndPropellersSeeTheOrigamiUnderItsGems) {
    Open("origami a1 Up\nput d5 Glass1\ngoal Origami; Glass");
    const Ref<Origami> sheet = GroundSpriteU::GetOrigami(0).As<Origami>();
    const PropellerAim noAim(nullptr, nullptr, nullptr);
    for (int cell = 0; cell < 20; ++cell) {
        const MapGrid* grid = MapGridU::GetMapGrid(cell);
        EXPECT_EQ(PropellerTargetU::GetTargetWeight_Single(grid, false, noAim, nullptr),
                  PlaneTargetU::GetTargetWeight_Single(grid, -1, false))
            << cell;
    }
    const MapGrid* covered = MapGridU::GetMapGrid(12);
    EXPECT_EQ(PropellerTargetU::GetAimedTargets(covered, noAim).second, sheet);
    // An idle player is shown where it lies, as any goal.
    const auto markers = FxPool::Instance()->GetTerrianParticlePool("Total/SpecialPlaneLockEffect")->node;
    ASSERT_TRUE(EffectMgr::Instance()->PlayAimTipEffect());
    EXPECT_GE(std::ranges::count_if(markers->Children(), &Node::ActiveSelf), 16);
    EffectMgr::Instance()->StopAllAimTipEffect();

    for (int fold = 0; fold < 3; ++fold, driver.Wait(1.7f)) ASSERT_TRUE(sheet->Attacked(false));
    for (int draw = 0; draw < 10; ++draw)
        EXPECT_TRUE(IsBetween(
            PropellerTargetU::SelectRandomTarget(false, noAim, nullptr, -1, std::numeric_limits<int>::min()).first, 12,
            13));
    bool lockGround = false;
    EXPECT_TRUE(IsBetween(PlaneTargetU::GetTargetElement_Random(-1, lockGround), 12, 13));
    EXPECT_TRUE(lockGround) << "the plane claims the sheet's last fold";
    sheet->RemoveLock();

    ASSERT_TRUE(Piece(12)->PreReduceHp(false));
    EXPECT_TRUE(PlaneTargetU::CheckPlaneSingleWeightable(covered, -1, false));
    EXPECT_TRUE(PropellerTargetU::CheckSingleWeightable(covered, false, noAim));
}

TEST_F(Layers, BlindsGiveUpALineForEachHitFromTheFreeEnd) {
    Open("blinds c2-a1 sideways\ngoal Blinds");
    const Ref<Blinds> blinds = SkySpriteU::GetSky(0).As<Blinds>();
    blinds->Breaked(0);
    blinds->Breaked(0);
    driver.Wait(0.2f);
    EXPECT_EQ(CellsWhere(SkySpriteU::IsSky), (Cells{2, 6}));
    EXPECT_EQ(LockedCells().size(), 6);
    driver.Wait(0.2f);
    EXPECT_EQ(LockedCells(), (Cells{2, 6}));
    EXPECT_EQ(Collected(LevelCollectType::Blinds), 0);

    blinds->Breaked(2);
    driver.Wait(0.4f);
    EXPECT_EQ(LockedCells(), Cells{});
    EXPECT_EQ(Collected(LevelCollectType::Blinds), 1);
    EXPECT_TRUE(blinds->isDestory);

    EXPECT_EQ(Blinds::Place(6, 1)->AreaElementIndexList().size(), 2);
    EXPECT_EQ(LockedCells(), (Cells{2, 6}));
}

// A sky of several points keeps what it shows less the hits still on their way, whatever road a hit came by: a rocket's
// path and a plane's cross or a colour ball's side hit land without booking a point first, and planes aim by what is
// kept, so one point too many sends a second plane to blinds that a single line holds.
TEST_F(Layers, ASkyKeepsThePointsItShowsWhicheverRoadAHitCameBy) {
    using Road = void (*)(int cell);
    const Road booked = [](int cell) {
        const Ref<ElementSprite> piece = Piece(cell);
        ASSERT_TRUE(piece->PreReduceHp(false));
        ILevelLogic::Instance()->ExplodeElementSprite(cell, true, piece, false, 0, true, false, false);
    };
    const Road alongAPath = [](int cell) { ILevelLogic::Instance()->ExplodeElementSprite(cell, false, false, true); };
    const Road lockedAndHit = [](int cell) {
        const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
        sky->AddLock();
        sky->Attacked();
    };
    // Each road hits a column: blinds of three lines on its top cell, two layers of candy floss on the cell beside.
    Open("blinds a1-a3\nblinds b1-b3\nblinds c1-c3\nput d1 CottonCandy2; d2 CottonCandy2; d3 CottonCandy2\n"
         "blinds a4-c4 sideways");
    const std::array roads{std::pair(booked, "booked"), std::pair(alongAPath, "along a path"),
                           std::pair(lockedAndHit, "locked and hit")};
    std::vector<std::pair<Ref<SkySprite>, int>> hit;
    for (int column = 0; column < 3; ++column) {
        for (const int cell : {column, 4 * column + 3}) {
            hit.emplace_back(SkySpriteU::GetSky(cell), SkySpriteU::GetSky(cell)->showHp());
            roads[column].first(cell);
        }
    }
    driver.Wait(0.4f);
    for (int i = 0; i < std::ssize(hit); ++i) {
        const auto& [layer, shown] = hit[i];
        SCOPED_TRACE(std::string(i % 2 ? "candy floss" : "blinds") + ", " + roads[i / 2].second);
        EXPECT_EQ(layer->showHp(), shown - 1);
        EXPECT_EQ(layer->Hp(), shown - 1);
        EXPECT_EQ(layer->LockCount(), 0);
    }

    // An unbooked hit while a booked one is on its way to the rail line: one line is left, and one point.
    const Ref<Blinds> blinds = SkySpriteU::GetSky(12).As<Blinds>();
    const Ref<ElementSprite> aimedAt = Piece(12);
    ASSERT_TRUE(aimedAt->PreReduceHp(false));
    lockedAndHit(14);
    driver.Wait(0.1f);
    EXPECT_EQ(blinds->Hp(), 1);
    ILevelLogic::Instance()->ExplodeElementSprite(12, true, aimedAt, false, 0, true, false, false);
    driver.Wait(0.4f);
    EXPECT_EQ(blinds->showHp(), 1);
    EXPECT_EQ(blinds->Hp(), 1);
    EXPECT_EQ(blinds->GetWeightHp(PropellerAim(nullptr, nullptr, nullptr)), 1);
}

// Blinds one cell wide hang from a rail drawn whole, under a mask of exactly their cells; wider ones from a rail in two
// halves, each 0.36 short of half their width, under a mask a little larger.
TEST_F(Layers, BlindsOneCellWideHaveTheirOwnRailAndAMaskOfTheirCells) {
    Open("blinds c2-a1 sideways\nblinds d1-d2");
    struct Case {
        int cell;
        bool single;
        Vec2 mask;
    };
    constexpr float t = QVConst::kTileSizeX;
    for (const Case& c : {Case{0, false, {2 * t + 0.2f, 3 * t + 0.1f}}, Case{3, true, {t, 2 * t}}}) {
        SCOPED_TRACE(c.cell);
        const Ref<Blinds> blinds = SkySpriteU::GetSky(c.cell).As<Blinds>();
        ASSERT_TRUE(blinds);
        EXPECT_EQ(blinds->node->Find("root/_topSingle")->ActiveSelf(), c.single);
        EXPECT_EQ(blinds->node->Find("root/_topCombine")->ActiveSelf(), !c.single);
        const Vec2 mask = blinds->node->Find("root/mask")->Size();
        EXPECT_NEAR(mask.x, c.mask.x, 1e-4f);
        EXPECT_NEAR(mask.y, c.mask.y, 1e-4f);
        if (!c.single)
            EXPECT_NEAR(blinds->node->Find("root/_topCombine/_top_L")->GetComponent<SpriteRenderer>()->Size().x,
                        t - 0.36f, 1e-4f);
    }
}

// A press on a covered cell taps the blinds over it, but only while a piece stands under them: a cell without a piece
// passes a press to nothing but a lucky clover.
TEST_F(Layers, APressOnBlindsTapsThemOnlyOverAPiece) {
    Open("blinds d1-d2");
    const Ref<Blinds> blinds = SkySpriteU::GetSky(3).As<Blinds>();
    ASSERT_TRUE(blinds);
    const Ref<ElementSprite> under = Piece(7);
    ILevelLogic::Instance()->RemoveElementSprite(7);
    under->MarkAndReturnToPool();
    for (const auto& [row, tapped] : {std::pair(0, true), std::pair(1, false)}) {
        SCOPED_TRACE(row);
        blinds->clickElementIndex = -1;
        LevelPlay::TapCell(driver, row, 3);
        EXPECT_EQ(blinds->clickElementIndex, tapped ? 4 * row + 3 : -1);
    }
}

TEST_F(Layers, APicnicClothRollsUpOnceItsBasketIsFull) {
    Open("picnic a1-b2 r 2");
    const Ref<PicnicCloth> cloth = SkySpriteU::GetSky(0).As<PicnicCloth>();
    EXPECT_FALSE(Piece(0)->PreReduceHp(false));
    ClearTheReds();
    EXPECT_TRUE(cloth->IsWillCollectColorOver());
    EXPECT_EQ(LockedCells(), (Cells{0, 1, 4, 5}));
    driver.Wait(2.5f);
    EXPECT_EQ(cloth->NeedCollectCount(), 0);
    EXPECT_EQ(LockedCells(), Cells{});
    EXPECT_EQ(CellsWhere(SkySpriteU::IsSky), Cells{});
}

TEST_F(Layers, APicnicClothWhoseRollCannotBeMadeStillFreesItsCells) {
    Open("picnic a1-b2 r 1");
    const Ref<PicnicCloth> cloth = SkySpriteU::GetSky(0).As<PicnicCloth>();
    cloth->ShowDisappearBar("Prefabs/Element/Sky/PicnicCloth/Nowhere", nullptr);
    EXPECT_EQ(LockedCells(), Cells{});
    EXPECT_EQ(CellsWhere(SkySpriteU::IsSky), Cells{});
}

TEST_F(Layers, JigsawGroupsFillInOrderAndGoWhenTheirLastPieceHasLanded) {
    Open("jigsaw 2 a1,b1; 1 c2,d2\ngoal Jigsaw");
    const auto sendPiece = [] { MapU::CollectedElementTarget(LevelCollectType::JigsawPiece, Vec3(0), true); };
    EXPECT_FALSE(JigsawU::HasOneEmptyGridJigsaw());
    sendPiece();
    EXPECT_TRUE(JigsawU::HasOneEmptyGridJigsaw());
    driver.Wait(0.8f);
    sendPiece();
    driver.Wait(0.9f); // the first has landed, and the second is in the air
    EXPECT_EQ(Collected(LevelCollectType::Jigsaw), 0);
    driver.Wait(2);
    EXPECT_EQ(Collected(LevelCollectType::Jigsaw), 1);
    EXPECT_EQ(LockedCells(), (Cells{0, 1}));
    EXPECT_FALSE(Piece(6)->isHidden());
}

TEST_F(Layers, WhatIsSownRaisesItsGoalOnlyByWhatIsNew) {
    Open("put a1 Glass1; a2 CottonCandy\ngoal Glass; CottonCandy");
    ObserverMgr::notifyObserver("CreateGlassByList", Cells{0, 1, 2});
    ObserverMgr::notifyObserver("CreateGlassByList", Cells{3}, false);
    ObserverMgr::notifyObserver("CreateCottonCandyByList", Cells{4, 5});
    EXPECT_EQ(CollectTargetU::GetNeedCollectCount(LevelCollectType::Glass), 3);
    EXPECT_EQ(GroundSpriteU::GetGround(0)->showHp(), 2);
    EXPECT_TRUE(GroundSpriteU::IsGlass(3));
    EXPECT_EQ(CollectTargetU::GetNeedCollectCount(LevelCollectType::CottonCandy), 2);
    EXPECT_EQ(LockedCells(), (Cells{4, 5}));
}

}

namespace {

// The pieces of a vine's border that show: inner corners, long, short and half lines, outer corners with their turn.
std::string ShownBorder(const TileBorderBg& border) {
    std::string shown;
    const auto list = [&](char kind, const TileBorderBg::Pieces& pieces) {
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i]->node->ActiveSelf()) shown += std::string(1, kind) + std::to_string(i) + " ";
    };
    list('i', border.InnerCorners());
    list('l', border.LongLines());
    list('s', border.ShortLines());
    list('h', border.HalfLines());
    for (size_t i = 0; i < border.OutCorners().size(); ++i)
        if (const Ref<Node> corner = border.OutCorners()[i]; corner->ActiveSelf())
            shown +=
                "o" + std::to_string(i) + "@" + std::to_string(int(std::lround(corner->LocalEulerAngles().z))) + " ";
    return shown;
}

}

TEST_F(Layers, AVinesBorderRunsAlongTheFreeCellsRoundIt) {
    const std::string board = "goal y 999\nboard\n g y p b _\n p b g y p\n b g y p b\n g y p b g\n y p b g y\n";
    LevelPlay::Open(driver, LevelText::Parse(board + "put b2 Vine; e5 Vine; a4 Vine; b4 Vine; a5 Vine"));
    const auto border = [](int cell) { return SkySpriteU::GetSky(cell).As<Vine>()->TileBorder(); };
    const std::pair<int, std::string> cases[] = {
        {6, "i0 i1 i2 i3 s0 s1 s2 s3 "}, // free all round
        {24, "i0 s1 s2 o1@180 o2@180 "}, // in the board's corner
        {15, "h5 o0@90 o3@0 "},          // the first vine round a vertex draws its corner ...
        {16, "i1 i3 s0 s3 h4 "},         // ... and the next one does not
    };
    for (const auto& [cell, shown] : cases) {
        border(cell)->RefreshCoverBorder(cell);
        EXPECT_EQ(ShownBorder(*border(cell)), shown) << cell;
    }
    for (const int nowhere : {4, -1, 25}) border(6)->RefreshCoverBorder(nowhere);
    EXPECT_EQ(ShownBorder(*border(6)), cases[0].second);

    TileBorderBg::SetOutCorner(border(6)->OutCorners()[0], 1, true, true, false, false, false, false, false, false);
    EXPECT_FALSE(border(6)->OutCorners()[0]->ActiveSelf());
}

TEST_F(Layers, AWallInTheLevelPartsNoCells) {
    Open("wall c5 d5\nput a5 Glass1\ngoal Glass");
    ASSERT_EQ(ILevelLogic::Instance()->levelConfig->obstructConfigList.size(), 1);
    for (const auto& [first, second] : {std::pair{18, 19}, {19, 18}, {5, 5}, {0, 19}})
        EXPECT_FALSE(WoodObstructU::CheckObstructBetweenTwoIndex(first, second)) << first << " " << second;
    ClearTheReds();
    EXPECT_EQ(Collected(LevelCollectType::Glass), 1);
}

// A hit on the piece under a ladybug clears its way down, and draws planes and propellers there beyond what the piece
// itself is worth; an empty cell under it stands in nobody's way, and draws neither.
TEST_F(Layers, OnlyAPieceInALadybugsWayDrawsAPlaneForIt) {
    Open("put b2 Ladybug; b3 b+Exit\ngoal Ladybug");
    const MapGrid* under = MapGridU::GetMapGrid(9);
    const PropellerAim aim(nullptr, nullptr, nullptr);
    const auto weights = [&] {
        return std::pair{PlaneTargetU::GetTargetWeight_Single(under, -1, false),
                         PropellerTargetU::GetTargetWeight_Single(under, false, aim, nullptr)};
    };
    const Ref<ElementSprite> piece = under->elementSprite;
    ASSERT_TRUE(piece);
    const int alone = piece->GetPlaneTargetWeight(9, {});
    const auto [plane, propeller] = weights();
    EXPECT_GT(plane, alone);
    EXPECT_GT(propeller, alone);

    ILevelLogic::Instance()->RemoveElementSprite(9);
    piece->MarkAndReturnToPool();
    ASSERT_FALSE(under->elementSprite);
    EXPECT_EQ(weights(), std::pair(-1, -1));
}

// A ladybug waits above a ring box that a chain holds open. Another propeller already flies at the chain's last link:
// for this one the box is shut, so a hit there frees the ladybug's way down no more than it earns the box.
TEST_F(Layers, APropellerWeighsTheWayDownAsTheOtherPropellersLeaveIt) {
    Open("put b2 Ladybug; b3 RingBox_Close+ChainLock1+Exit\ngoal Ladybug; RingBox");
    const MapGrid* box = MapGridU::GetMapGrid(9);
    const Ref<ElementSprite> chain = CoverSpriteU::GetCover(9);
    ASSERT_TRUE(box && chain && box->elementSprite);
    const PropellerAim aim(nullptr, nullptr, nullptr);
    EXPECT_GT(PropellerTargetU::GetTargetWeight_Single(box, false, aim, nullptr), 0) << "the chain and the way down";
    chain->AimingCount = 1;
    EXPECT_EQ(PropellerTargetU::GetTargetWeight_Single(box, false, aim, nullptr), -1);
    chain->AimingCount = 0;
}
