// Rules of the falling obstacles that a won showcase and a resume cannot show.
#include "RedRowBoard.h"

#include "engine/audio/Audio.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/core/GameMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/flex/biscuit/Biscuit.h"
#include "game/level/elements/flex/chocolate_bomb/ChocolateBomb.h"
#include "game/level/elements/flex/clockwork_box/ClockworkBox.h"
#include "game/level/elements/flex/cotton_candy_maker/CottonCandyMaker.h"
#include "game/level/elements/flex/cotton_candy_maker/GenCommonAni.h"
#include "game/level/elements/flex/cross_carpet/CrossCarpet.h"
#include "game/level/elements/flex/jigsaw_piece/JigsawPiece.h"
#include "game/level/elements/flex/ladybug/Ladybug.h"
#include "game/level/elements/flex/lamp/Lamp.h"
#include "game/level/elements/flex/locket/Locket.h"
#include "game/level/elements/flex/rescue_item/RescueItem.h"
#include "game/level/elements/flex/ring_box/RingBox.h"
#include "game/level/elements/flex/tv/TV.h"
#include "game/level/elements/layers/CottonCandy.h"
#include "game/level/logic/CellHits.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/specials/SpecialSprite.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

namespace flex_kinds {

// Cells are numbered row by row from the top left, so a name such as a4 becomes (row - 1) * width
// + column, with column a as 0. On this board of four columns a4 is 3 * 4 + 0 = 12 and d1 is 3.
// Tests that open their own board of seven or three columns need that width instead: c3 is 2 * 7 +
// 2 = 16 on a board of seven.
class FlexKinds : public RedRowBoard {};

// The programme "rgb" is colours 1, 2 and 3, and each hit moves on by one while it takes a hit
// point. From 4 points the TV goes 1, 2, 3, then some colour other than 3 with 1 point left, and
// the fourth hit removes and counts it. The match and the direct hits must come in this order, as
// each check builds on the state the last hit left.
TEST_F(FlexKinds, ATVFollowsItsProgrammeThenTakesAnyOtherColour) {
    Open("put a4 TV; b4 TV_Red\ntv a4 4 0 rgb\ngoal TV");
    const Ref<TV> programmed = Piece(12).As<TV>();
    const Ref<TV> red = Piece(13).As<TV>();
    ASSERT_TRUE(programmed && red);
    EXPECT_EQ(programmed->MatchColorType(), 1);
    EXPECT_EQ(programmed->showHp(), 4);

    ClearTheReds();
    EXPECT_EQ(programmed->showHp(), 3);
    EXPECT_EQ(programmed->MatchColorType(), 2);
    EXPECT_EQ(red->showHp(), 4);
    // Colour 1 belongs to both TVs before the match, so this also shows that the change on the
    // programmed one comes from its programme and not from the match itself.
    EXPECT_EQ(red->MatchColorType(), 1) << "a fixed colour stays";

    programmed->Attacked(12, true, 0, false, false);
    EXPECT_EQ(programmed->MatchColorType(), 3);
    programmed->Attacked(12, true, 0, false, false);
    EXPECT_NE(programmed->MatchColorType(), 3) << "past its programme it takes another colour";
    EXPECT_EQ(programmed->showHp(), 1);

    programmed->Attacked(12, true, 0, false, false);
    EXPECT_EQ(Piece(12), nullptr);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::TV), 1);
}

// A TV that has fallen from the cell of its programme resumes with that programme and with the hits it has taken: the
// next hit gives the programme's next colour.
TEST_F(FlexKinds, AResumedTVKeepsTheProgrammeOfTheCellItFellFrom) {
    // The programme is written for a3, cell 8, while the TV is saved at a4, cell 12. A resume that
    // looked the programme up by the cell where the TV now stands would find none, which is why
    // the fall has to happen before the save.
    Open("put a3 TV\ntv a3 4 0 rgb\ngoal TV");
    const Ref<ElementSprite> under = Piece(12);
    ILevelLogic::Instance()->RemoveElementSprite(12);
    under->MarkAndReturnToPool();
    LevelPlay::WaitUntilCalm(driver);
    Ref<TV> tv = Piece(12).As<TV>();
    ASSERT_TRUE(tv) << "the TV fell into the emptied cell";
    tv->Attacked(12, true, 0, false, false);
    LevelPlay::WaitUntilCalm(driver);
    // The hit before the save moves both colour and hit points off their starting values. A TV
    // that merely started afresh on resume would show colour 1 and 4 points, and so could not pass
    // for a restored one.
    ASSERT_EQ(tv->MatchColorType(), 2);

    LevelResume::SaveAndWait(driver);
    LevelResume::ReenterFromSave(driver);
    // Entering the level again builds the board anew, so the piece is fetched again from its cell
    // rather than checked through the reference held from before.
    tv = Piece(12).As<TV>();
    ASSERT_TRUE(tv);
    EXPECT_EQ(tv->showHp(), 3);
    EXPECT_EQ(tv->MatchColorType(), 2);
    // The programme is packed as digits in base 6, the first colour lowest: 1 + 2 * 6 + 3 * 36 =
    // 121. The configured 4 hit points stay as the level gave them, apart from the 3 that are
    // left.
    EXPECT_EQ(std::pair(tv->configHp, tv->configControl), std::pair(4, 1 + 2 * 6 + 3 * 36));
    tv->Attacked(12, true, 0, false, false);
    EXPECT_EQ(tv->MatchColorType(), 3) << "the programme's third colour";
    EXPECT_EQ(tv->showHp(), 2);
}

TEST_F(FlexKinds, ATVKeepsItsColourWhenTheLevelDropsNoOther) {
    Open("put a1 TV");
    const Ref<TV> tv = Piece(0).As<TV>();
    ASSERT_TRUE(tv);
    const int color = tv->MatchColorType();
    // With each weight at zero there is nothing to draw from. A TV that has a colour must then
    // keep it, and one without a colour must still get a real one, from 1 to 5, or no match could
    // ever fit it.
    for (auto& [code, weight] : ILevelLogic::Instance()->levelConfig->colorWeightDic) weight = 0;
    EXPECT_EQ(tv->RandomNextColor(true), color);
    tv->curColor = 0;
    const int fresh = tv->RandomNextColor(false);
    EXPECT_TRUE(fresh >= 1 && fresh <= 5) << fresh;
}

// A piece raised over its neighbours, while a hit or a tap plays, rises whole: a TV's cabinet stays under the screen
// and the count it frames, however the template binds the pieces' own pictures.
TEST_F(FlexKinds, ARaisedPieceKeepsItsPicturesInTheirOrder) {
    Open("put a1 TV; b1 TV_Red; c1 JigsawPiece; d1 TopHatFlower; a2 ClockworkBox; b2 RingBox_Open; c2 RingBox_Close;"
         " d2 CrossCarpet3; a3 Candlestick3; b3 Pizza; c3 Lamp; d3 ChocolateBomb");
    constexpr int kRaise = 800;
    // The twelve pieces fill the top three rows of four, cells 0 to 11, one kind to a cell.
    for (int cell = 0; cell < 12; ++cell) {
        const Ref<ElementSprite> piece = Piece(cell);
        ASSERT_TRUE(piece) << cell;
        std::vector<std::pair<Ref<Drawable>, int>> pictures;
        // The orders are noted before the raise, since only the difference tells how far each
        // picture moved. A picture that belongs to its piece in two ways could be raised twice, by
        // 1600, and end up over one that should cover it; the check lets through 0 or exactly 800.
        for (const Ref<Drawable>& drawn : piece->node->GetComponentsInChildren<Drawable>(true))
            pictures.emplace_back(drawn, drawn->SortingOrder());
        piece->AddOrder(kRaise);
        for (const auto& [drawn, order] : pictures) {
            const int moved = drawn->SortingOrder() - order;
            EXPECT_TRUE(moved == 0 || moved == kRaise)
                << piece->Describe() << ": " << drawn->node->Name() << " by " << moved;
        }
        // Lowering by the same amount leaves the piece as it was found, so the board is unchanged
        // for the next one and for the level's end.
        piece->AddOrder(-kRaise);
    }
}

TEST_F(FlexKinds, OnlyAnOpenRingBoxTakesAHitAndEveryBoxTurnsAfterTheMove) {
    Open("put a4 RingBox_Close; c4 RingBox_Open\ngoal RingBox");
    const Ref<RingBox> shut = Piece(12).As<RingBox>();
    ASSERT_TRUE(shut && Piece(14).Is<RingBox>());
    ClearTheReds();
    // Comparing with the reference held from the start shows that this very box stayed, and not a
    // new piece that fell into its cell.
    EXPECT_EQ(Piece(12), shut);
    EXPECT_EQ(shut->showHp(), 1);
    EXPECT_FALSE(Piece(14).Is<RingBox>());
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::RingBox), 1);
    // Both halves are needed: a box that has not begun to turn is not changing either, so the open
    // flag is what tells that the turn has taken place.
    driver.WaitUntil("the box has turned", [&] { return !shut->IsChanging() && shut->isOpening; });
}

// One match reaches all three at once: the biscuit goes from 3 layers to 2, the clover is left
// with 1, and the donut, placed by its Donut3 name but with a single layer, is gone.
TEST_F(FlexKinds, LayeredPiecesLoseALayerToAMatchBesideThem) {
    Open("put a4 Biscuit3; b4 Donut3; c4 LuckyClover\ngoal Donut; Biscuit; LuckyCloverLeaf");
    ASSERT_EQ(Piece(13)->showHp(), 1) << "a placed donut always has one layer";
    ClearTheReds();
    EXPECT_EQ(Piece(12)->showHp(), 2);
    // The emptied cell may be vacant or already hold a new piece, so the check asks only that no
    // Donut3 is there.
    EXPECT_FALSE(Piece(13) && Piece(13)->GetFlexElementType() == FlexElementType::Donut3);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Donut), 1);
    EXPECT_EQ(Piece(14)->showHp(), 1);
}

// Each hit scatters the crumbs of the layer it broke off: the thickest first, the thinnest with the last.
TEST_F(FlexKinds, ABiscuitCrumblesTheLayerEachHitBreaksOff) {
    Open("put a4 Biscuit3\ngoal Biscuit");
    const Ref<ElementSprite> biscuit = Piece(12);
    ASSERT_TRUE(biscuit.Is<Biscuit>());
    // Each layer has its own pool of crumbs, and an effect in use is an active child of that
    // pool's node. Counting active children before and after a hit therefore tells which layer's
    // crumbs were thrown.
    const auto crumbsShown = [](FlexElementType layer) {
        return std::ranges::count_if(FxPool::Instance()->GetFlexParticlePool(layer)->node->Children(),
                                     &Node::ActiveSelf);
    };
    for (const FlexElementType layer :
         {FlexElementType::Biscuit3, FlexElementType::Biscuit2, FlexElementType::Biscuit1}) {
        // The count is taken just before each hit and compared without a frame between, so no
        // effect can end in the meantime and hide the new one.
        const auto before = crumbsShown(layer);
        biscuit->Attacked(12, true, 0, false, false);
        EXPECT_EQ(crumbsShown(layer), before + 1) << EnumName(layer);
    }
}

// There is nothing to compare at the end. The last hit starts the floor's growth, the scene is
// changed straight away, and the second of waiting afterwards gives any delayed step its chance to
// run against a level that is gone.
TEST_F(FlexKinds, ACloverFloorStillGrowingWhenTheLevelIsLeftLaysNothing) {
    Open("put c4 LuckyClover\ngoal LuckyCloverLeaf");
    const Ref<ElementSprite> clover = Piece(14);
    // One hit point left makes the next hit the last, which is the one that lays the floor.
    clover->SetHp(1);
    clover->Attacked(14, true, 0, false, false);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene(SceneName::kMain);
    driver.Wait(1);
}

TEST_F(FlexKinds, ALadybugClimbsAfterAMoveUnlessItFell) {
    // Column d keeps its pieces through the move; column a falls, as the red under it is cleared.
    Open("put d2 Ladybug; a3 Ladybug\ngoal Ladybug");
    const Ref<Ladybug> climber = Piece(7).As<Ladybug>();
    const Ref<Ladybug> faller = Piece(8).As<Ladybug>();
    ASSERT_TRUE(climber && faller);
    ClearTheReds();
    // The climb ends with the ladybug in d1, cell 3, one row above its start in cell 7. Waiting
    // for the motion as well as the cell matters, because the two need not change together.
    driver.WaitUntil("the climb", [&] { return Piece(3) == climber && !climber->IsMovingUp(); });
    EXPECT_TRUE(Piece(7) && !Piece(7).Is<Ladybug>()) << "what stood above has come down in its place";
    LevelPlay::WaitUntilCalm(driver);
    // It started in a3, cell 8, and fell one row to cell 12. Had it climbed too, it would stand in
    // cell 8 again.
    EXPECT_EQ(Piece(12), faller) << "it fell a cell, and did not climb back after that move";
}

TEST_F(FlexKinds, ALadybugBackFromItsPoolMidClimbStartsStill) {
    Open("put d2 Ladybug\ngoal Ladybug");
    const Ref<Ladybug> climber = Piece(7).As<Ladybug>();
    ASSERT_TRUE(climber);
    ClearTheReds();
    driver.WaitUntil("the climb", [&] { return climber->IsMovingUp(); });
    // Returning it while it moves is the case that could leave the moving flag and the wait count
    // behind for the next user of the object.
    climber->MarkAndReturnToPool();
    const Ref<Ladybug> reused = TilePool::Instance()->Take<Ladybug>(FlexElementType::Ladybug);
    // The pool has to hand back the very same object; a newly made ladybug would be still anyway,
    // and the two checks below would prove nothing.
    ASSERT_EQ(reused, climber);
    EXPECT_FALSE(reused->IsMovingUp());
    EXPECT_EQ(reused->WaitCount(), 0);
}

TEST_F(FlexKinds, AChocolateBombFallsFirstThenBlowsUpTheSquareWhereItLands) {
    Open("put a4 ChocolateBomb; d1 Biscuit1\ngoal ChocolateBomb");
    const Ref<ChocolateBomb> bomb = Piece(12).As<ChocolateBomb>();
    ASSERT_TRUE(bomb);
    // One point left makes the hit below the last one. The cell under the bomb, 16, is emptied
    // first, so the bomb has somewhere to fall when its time comes.
    bomb->SetHp(1);
    Piece(16)->Destroyed();
    bomb->Attacked(12, true, 0, false, false);
    EXPECT_TRUE(bomb->IsPendingExplode()) << "the cell under it is free";
    // While it waits to fall, the bomb is out of play: it cannot be swapped, takes no further
    // hits, and has a weight of 0 as a plane's target, so nothing is spent on a bomb that will go
    // off regardless.
    EXPECT_FALSE(bomb->IsExchangeable());
    EXPECT_FALSE(bomb->IsCanbePreAttackState(false));
    EXPECT_EQ(bomb->GetPlaneTargetWeight(bomb->elementIndex, {}), 0);
    driver.WaitUntil("the blast", [&] { return bomb->HasExploded(); });
    EXPECT_EQ(bomb->elementIndex, 16) << "the cleared cell under it took it first";
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::ChocolateBomb), 0) << "not before the blast";
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::ChocolateBomb), 1);
    // The count of running combos must come back to 0 once the board rests; one left over would
    // mean that the blast never reported its end.
    EXPECT_EQ(GameMgr::totalActivatingComboCount, 0);
    EXPECT_TRUE(Piece(3).Is<ElementSprite>()) << "far from the blast";
}

TEST_F(FlexKinds, AForcedOrResumedChocolateBombGoesOffAtOnce) {
    Open("put a1 ChocolateBomb; d1 ChocolateBomb\ngoal ChocolateBomb");
    const Ref<ChocolateBomb> forced = Piece(0).As<ChocolateBomb>();
    const Ref<ChocolateBomb> resumed = Piece(3).As<ChocolateBomb>();
    ASSERT_TRUE(forced && resumed);
    forced->Destroyed();
    EXPECT_TRUE(forced->HasExploded()) << "no wait for a fall";
    // No hit is given to this bomb. Zero hit points is the state of one whose last hit came before
    // the save, and it has to go off by itself from that alone.
    resumed->SetHp(0);
    driver.WaitUntil("the resumed bomb goes off", [&] { return resumed->HasExploded(); });
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_FALSE(Piece(0).Is<ChocolateBomb>());
    EXPECT_FALSE(Piece(3).Is<ChocolateBomb>());
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::ChocolateBomb), 2);
}

TEST_F(FlexKinds, ACrossCarpetRollsOutAlongItsRowAndColumnUpToABiscuit) {
    LevelPlay::Open(driver, LevelText::Parse("goal Carpet\nboard\n g y p b y g p\n p b g y p b g\n b g y p b g y\n"
                                             " g y p b g y p\n y p b g y p b\nput c3 CrossCarpet1; f3 Biscuit2\n"));
    const Ref<ElementSprite> biscuit = Piece(19);
    const Ref<ElementSprite> beyond = Piece(20);
    ASSERT_TRUE(biscuit.Is<Biscuit>());
    // The carpet lies at c3, cell 16, on a board of seven columns and five rows. Its arms cover
    // cells 14 to 19 along the row and 2, 9, 23 and 30 in the column.
    Piece(16)->Attacked(16, true, 0, false, false);
    EXPECT_TRUE(Piece(16).Is<CrossCarpet>()) << "it leaves a moment later";
    driver.WaitUntil("the roll reaches the biscuit", [&] { return biscuit->showHp() < 2; });
    EXPECT_EQ(biscuit->showHp(), 1);
    // The biscuit loses its layer slightly before carpet has been laid on all the cells, so the
    // ground is looked at a moment later.
    driver.Wait(0.15f);
    for (const int cell : {14, 15, 16, 17, 18, 19, 2, 9, 23, 30})
        EXPECT_TRUE(GroundSpriteU::IsCarpet(cell, false)) << cell;
    EXPECT_FALSE(GroundSpriteU::IsCarpet(20, false)) << "the biscuit stops the roll";
    EXPECT_EQ(Piece(20), beyond);
    // Six cells in the row and four more in the column make 10; the crossing, cell 16, counts
    // once.
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Carpet), 10);
}

TEST_F(FlexKinds, TheCellsOfACrossCarpetsColumnWaitForItsRollAsThoseOfItsRowDo) {
    // A carpet in the first column holds the cells below it for as long as its roll takes to reach the last of them:
    // a piece that slid in early would sit in the roll's way and be passed over.
    LevelPlay::Open(driver, LevelText::Parse("goal Carpet\nboard\n g y p\n p b g\n b g y\n g y p\n y p b\n"
                                             " p b g\n b g y\n g y p\nput a1 CrossCarpet1; a7 WoodBox2\n"));
    constexpr int kGap = 7 * 3; // a8, the foot of the column
    const Ref<ElementSprite> taken = Piece(kGap);
    // The gap is made and the carpet hit with no frame in between, so the board has no time to
    // fill the gap first. A7, cell 18, right above the gap, holds a WoodBox2, and b7, cell 19, is
    // the piece beside it.
    ILevelLogic::Instance()->SetElementSprite(kGap, nullptr, false);
    taken->MarkAndReturnToPool();
    const Ref<ElementSprite> beside = Piece(kGap - 3 + 1); // b7, which could slide down into it
    Piece(0)->Attacked(0, true, 0, false, false);
    driver.WaitUntil("the roll reaches the gap", [&] { return GroundSpriteU::IsCarpet(kGap, false); });
    EXPECT_FALSE(Piece(kGap)) << "nothing fills the gap before the roll has passed it";
    EXPECT_EQ(Piece(kGap - 3 + 1), beside);
}

TEST_F(FlexKinds, AChainedOrFrozenPieceInACrossCarpetsRollLosesOnlyItsLayer) {
    // The roll reaches the cells next to the carpet a frame before it throws their pieces out; one thrown then would
    // be hidden on the board, and the board would never come to rest.
    LevelPlay::Open(driver, LevelText::Parse("goal Carpet\nboard\n g y p b y g p\n p b g y p b g\n b g y p b g y\n"
                                             " g y p b g y p\n y p b g y p b\nput c3 CrossCarpet1; c4 ChainLock1; "
                                             "d3 IceCube1\n"));
    // C4 is cell 23, just below the carpet, and d3 is cell 17, just right of it: the two arms'
    // first cells, where the throw follows the hit most closely.
    const Ref<ElementSprite> chained = Piece(23), frozen = Piece(17);
    Piece(16)->Attacked(16, true, 0, false, false);
    driver.WaitUntil("the layers are broken",
                     [] { return !SurroundSpriteU::IsSurround(23) && !CellHits::IsShielded(17); });
    // The pause takes the board past the moment when the pieces are thrown out. Checked straight
    // after the layers break, a piece thrown by mistake could still look active.
    driver.Wait(0.1f);
    EXPECT_TRUE(chained->node->ActiveSelf());
    EXPECT_TRUE(frozen->node->ActiveSelf());
    LevelPlay::WaitUntilCalm(driver);
    // All five rows of seven are looked at, since a hidden piece still takes up its cell and could
    // be anywhere the roll went. An empty cell is passed over.
    for (int cell = 0; cell < 35; ++cell)
        if (const Ref<ElementSprite> piece = Piece(cell)) EXPECT_TRUE(piece->node->ActiveSelf()) << cell;
}

TEST_F(FlexKinds, ACrossCarpetsRollBreaksTheLastLayerOfAGroundAndPassesOneOfTwo) {
    // Carpet takes the cell's ground place: a ground it rolled over unbroken would lie lost under it, never counted.
    LevelPlay::Open(driver,
                    LevelText::Parse("goal Carpet; Marble; Glass\nboard\n g y p b y g p\n p b g y p b g\n"
                                     " b g y p b g y\n g y p b g y p\n y p b g y p b\n"
                                     "put c3 CrossCarpet1; a3 Glass1; e3 Marble1; g3 Marble2; c5 LuckyCloverLeaf\n"));
    constexpr int kGlass = 14, kMarble = 18, kSlab = 20, kLeaf = 30;
    std::vector<std::tuple<int, Ref<GroundSprite>, int>> broken;
    for (const int cell : {kGlass, kMarble, kLeaf}) {
        const Ref<GroundSprite> ground = GroundSpriteU::GetGround(cell);
        // The number of returns is kept because a ground taken from its pool again could look in
        // use. A count that has gone up shows that it went back, whatever happened to it later.
        broken.emplace_back(cell, ground, ground->returnToPoolTimes);
    }
    Piece(16)->Attacked(16, true, 0, false, false);
    LevelPlay::WaitUntilCalm(driver);

    for (const auto& [cell, ground, pooled] : broken) {
        EXPECT_TRUE(GroundSpriteU::IsCarpet(cell, false)) << cell;
        EXPECT_GT(ground->returnToPoolTimes, pooled) << cell << " went back to its pool";
    }
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Glass), 1);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Marble), 1);
    EXPECT_FALSE(GroundSpriteU::IsCarpet(kSlab, false)) << "a marble of two slabs keeps the carpet off, as thick glass";
    // Marble2 goes from 2 slabs to 1 by the roll's hit. G3 is the last cell of the row, so the
    // total below stays at 10: cells 14 to 19 and the column's 2, 9, 23 and 30.
    EXPECT_EQ(GroundSpriteU::GetGround(kSlab)->showHp(), 1) << "the roll's hit takes its top slab";
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Carpet), 10);
}

TEST_F(FlexKinds, ACrossCarpetsRollTakesALayerOfCottonCandyAndFreesTheCellOfTheLast) {
    // A freed cell left locked holds its piece out of every match: a run through it never clears, and the board never
    // comes to rest.
    LevelPlay::Open(driver, LevelText::Parse("goal Carpet; CottonCandy\nboard\n g y p b y g p\n p b g y p b g\n"
                                             " b g y p b g y\n g y p b g y p\n y p b g y p b\n"
                                             "put c3 CrossCarpet1; f3 y+CottonCandy; c5 CottonCandy2\n"));
    Piece(16)->Attacked(16, true, 0, false, false);
    LevelPlay::WaitUntilCalm(driver);
    // F3, cell 19, had a single layer over a yellow gem, so the roll frees it and counts it; c5,
    // cell 30, had two and keeps one. Only the first adds to the count.
    EXPECT_FALSE(SkySpriteU::IsTileLock(19, TileLockType::Sky));
    EXPECT_TRUE(Piece(19)->PreCheckCanReduceHp(false));
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::CottonCandy), 1);
    const Ref<SkySprite> upper = SkySpriteU::GetSky(30);
    ASSERT_TRUE(upper.Is<CottonCandy>());
    EXPECT_EQ(upper->showHp(), 1);
    // A lock left by the roll would keep the last layer from being hit, so the count of locks must
    // be back at 0 although the candy itself stays.
    EXPECT_EQ(upper->LockCount(), 0);
    EXPECT_TRUE(Piece(30)->PreCheckCanReduceHp(false)) << "the last layer can still be hit";
}

TEST_F(FlexKinds, CarpetBreaksTheLastLayerOfGlassThatItCovers) {
    LevelPlay::Open(driver, LevelText::Parse("goal Carpet; Glass\nboard\n g y p b y g p\n p b g y p b g\n"
                                             " b g y p b g y\n g y p b g y p\n y p b g y p b\n"
                                             "put c3 CrossCarpet1; f3 Glass1; c5 Glass2\n"));
    Piece(16)->Attacked(16, true, 0, false, false);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Glass), 1);
    EXPECT_TRUE(GroundSpriteU::IsCarpet(19, false));
    const Ref<GroundSprite> thick = GroundSpriteU::GetGlass(30, 1);
    ASSERT_TRUE(thick) << "two layers of glass keep the carpet off";
    EXPECT_EQ(thick->showHp(), 1);
    EXPECT_FALSE(GroundSpriteU::IsCarpet(30, false));

    // Carpet spread with its effect lands a few frames after it is asked for, whether or not a hit came between.
    ILevelLogic::Instance()->CreateCarpet(30, true, DirectionType::None, 0);
    driver.Wait(0.2f);
    EXPECT_TRUE(GroundSpriteU::IsCarpet(30, false));
    // The first was the single layer at f3, broken by the roll. The second is the layer left at
    // c5, which the carpet laid directly has now covered and broken.
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Glass), 2);
}

// The box has 2 points when shut and 1 when open. A hit opens it and shows its special; the next
// hit while open frees that special, but a move without a hit shuts it first and takes it back to
// 2.
TEST_F(FlexKinds, AClockworkBoxOpensOnAHitShutsAfterAQuietMoveAndBreaksOnASecondHit) {
    Open("put a4 ClockworkBox_SpecialBomb; d1 ClockworkBox\nclockwork d1 0 0 0 0 0");
    const Ref<ClockworkBox> box = Piece(12).As<ClockworkBox>();
    const Ref<ClockworkBox> weighted = Piece(3).As<ClockworkBox>();
    ASSERT_TRUE(box && weighted);
    EXPECT_EQ(weighted->GetRandomType(), SpecialElementType::SpecialPlane) << "weights all 0 give a plane";
    ClearTheReds();
    EXPECT_EQ(box->showHp(), 1);
    EXPECT_EQ(box->specialType(), SpecialElementType::SpecialBomb);
    LevelPlay::WaitUntilCalm(driver);
    // The refresh is called by hand while the number of used moves is still that of the hit, so
    // the box must stay open. Raising the number by one below stands in for a quiet move.
    box->RefreshAfterStep(false, false);
    EXPECT_EQ(box->showHp(), 1) << "not after the move that hit it";

    ++LevelSceneMgr::usedStep;
    box->RefreshAfterStep(false, false);
    EXPECT_TRUE(box->IsChanging());
    EXPECT_FALSE(box->IsCanbePreAttackState(false)) << "no hits while it shuts";
    driver.WaitUntil("it has shut", [&] { return !box->IsChanging(); });
    EXPECT_EQ(box->showHp(), 2);
    EXPECT_EQ(box->specialType(), SpecialElementType::None);

    // The match may have let the box fall, so its cell is read now rather than taken to be 12
    // still.
    const int cell = box->elementIndex;
    box->Attacked(cell, true, 0, false, false);
    box->Attacked(cell, true, 0, false, false);
    const Ref<SpecialSprite> freed = Piece(cell).As<SpecialSprite>();
    ASSERT_TRUE(freed) << "the special stays in the box's cell";
    EXPECT_EQ(freed->GetSpecialElementType(), SpecialElementType::SpecialBomb);

    // The second box is opened before it is returned so that it holds a special to forget. It is
    // taken off the board first, which keeps the cell from pointing at a pooled object.
    weighted->Attacked(3, true, 0, false, false);
    ASSERT_EQ(weighted->specialType(), SpecialElementType::SpecialPlane);
    ILevelLogic::Instance()->SetElementSprite(3, nullptr, false);
    weighted->MarkAndReturnToPool();
    EXPECT_EQ(weighted->specialType(), SpecialElementType::None) << "a pooled box keeps no special for its next use";
}

TEST_F(FlexKinds, ACottonCandyMakerInACornerCoversOnlyTheFreeCellsOfItsSquare) {
    Open("put a1 CottonCandyMaker; b1 y+CottonCandy\ngoal CottonCandyMaker; CottonCandy");
    // The goal grows during the level as the maker adds candy, so it is read afresh at each call.
    const auto needed = [] {
        return ILevelLogic::Instance()->levelConfig->levelTargetConfig.getLevelCollectTypeCount(
            LevelCollectType::CottonCandy);
    };
    ASSERT_EQ(needed(), 1);
    Piece(0)->Attacked(0, true, 0, false, false);
    EXPECT_EQ(Piece(0)->showHp(), 1);
    Piece(0)->Attacked(0, true, 0, false, false);
    EXPECT_FALSE(Piece(0).Is<CottonCandyMaker>());
    // The cloud grows as still pictures, and the cotton candy it leaves moves again.
    driver.Wait(0.2f);
    const Ref<GenCommonAni> cloud = Scenes::FindFirst<GenCommonAni>();
    ASSERT_TRUE(cloud);
    const std::vector<Ref<CottonCandy>> copies = cloud->node->GetComponentsInChildren<CottonCandy>();
    // The square round a1 has only cells 0, 1, 4 and 5 on the board, and b1, cell 1, already has
    // its candy. That leaves three to cover, and the goal goes from 1 to 1 + 3 = 4.
    EXPECT_EQ(copies.size(), 3);
    for (const Ref<CottonCandy>& copy : copies) {
        EXPECT_TRUE(copy->node->Find("sprite")->ActiveSelf());
        EXPECT_FALSE(copy->node->Find("spine")->ActiveSelf());
    }
    LevelPlay::WaitUntilCalm(driver);
    for (const int cell : {0, 1, 4, 5}) EXPECT_TRUE(SkySpriteU::GetSky(cell).Is<CottonCandy>()) << cell;
    EXPECT_FALSE(SkySpriteU::GetSky(0)->node->Find("sprite")->ActiveSelf());
    EXPECT_TRUE(SkySpriteU::GetSky(0)->node->Find("spine")->ActiveSelf());
    EXPECT_FALSE(SkySpriteU::IsSky(2));
    EXPECT_EQ(needed(), 4) << "the covered cell adds nothing";
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::CottonCandyMaker), 1);
}

TEST_F(FlexKinds, ANutShrugsOffMatchesUntilItsLastShellAndALocketCountsItsLocks) {
    Open("put a4 NutFruit; b4 Locket3; c4 Lamp\ngoal NutFruit; Locket; Lamp");
    const Ref<ElementSprite> nut = Piece(12);
    const Ref<Locket> locket = Piece(13).As<Locket>();
    const Ref<Lamp> lamp = Piece(14).As<Lamp>();
    ASSERT_TRUE(locket && lamp);
    // The picture is kept from before the match, as the lamp's lighting is judged by its having
    // changed.
    const Sprite unlit = lamp->spriteRenderer->GetSprite();
    ClearTheReds();
    EXPECT_EQ(nut->showHp(), 2) << "a match beside it cannot crack the husk";
    EXPECT_EQ(locket->showHp(), 2);
    EXPECT_EQ(lamp->showHp(), 1);
    EXPECT_NE(lamp->spriteRenderer->GetSprite(), unlit) << "lit a moment after the shake";

    // The locket's value is its stored points less the locks on it: 2 - 1 = 1. Storing 5 while a
    // lock is on must leave no trace, so taking the lock away gives 2 again and not 5.
    locket->AddLock();
    EXPECT_EQ(locket->Hp(), 1) << "whatever holds it counts against it";
    locket->StoreHp(5);
    EXPECT_EQ(locket->Hp(), 1);
    locket->RemoveLock();
    EXPECT_EQ(locket->Hp(), 2);

    // A direct hit does what the match could not and takes the nut from 2 to 1. From its last
    // shell on, a match beside it can reach it.
    nut->Attacked(nut->elementIndex, true, 0, false, false);
    EXPECT_EQ(nut->showHp(), 1);
    EXPECT_TRUE(nut->IsCanBeSide());
}

TEST_F(FlexKinds, ABrokenJigsawPieceCountsAtOnceAndKeepsItsCellUntilItsBreakHasPlayed) {
    // The goal asks for two, so one broken piece leaves the level running and the board free to
    // refill the cell.
    Open("put a1 JigsawPiece\njigsaw c1-d1\ngoal JigsawPiece 2");
    const Ref<JigsawPiece> piece = Piece(0).As<JigsawPiece>();
    ASSERT_TRUE(piece);
    piece->Attacked(0, true, 0, false, false);
    EXPECT_EQ(piece->showHp(), 1);
    piece->Attacked(0, true, 0, false, false);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::JigsawPiece), 1);
    EXPECT_EQ(Piece(0), piece) << "the cell stays taken while the box breaks";
    driver.WaitUntil("the break has played", [&] { return Piece(0) != piece; });
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_TRUE(Piece(0)) << "the cell has filled again";
}

TEST_F(FlexKinds, ARescueGemFliesToItsGoalEvenWhenTheGoalIsMet) {
    Open("put a1 Jewel_Rescue1; d1 Jewel_Rescue1\ngoal JewelRescue1 1");
    ASSERT_TRUE(Piece(0).Is<RescueItem>() && Piece(3).Is<RescueItem>());
    // Both gems are hit with no frame between them. The first meets the goal of 1, and the second
    // must still be counted, which gives 2.
    for (const int cell : {0, 3}) Piece(cell)->Attacked(cell, true, 0, false, false);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::JewelRescue1), 2);
}

// Matched or hit, a rescue gem on its way to the goal sounds its own note (gems that leave within the sound's
// cooldown of each other share one).
TEST_F(FlexKinds, ARescueGemThatFliesToItsGoalSoundsItsCollect) {
    // The goal of 9 stays far from met by the three matched gems, so the level goes on and the one
    // at d1 can be hit alone afterwards.
    Open("put a5 Jewel_Rescue1; b5 Jewel_Rescue1; d5 Jewel_Rescue1; d1 Jewel_Rescue1\ngoal JewelRescue1 9");
    // The sound's count runs on from whatever was played before, so each step compares with a
    // number taken just ahead of it.
    const int heard = Audio::TimesPlayed("Save_Collect");
    ClearTheReds();
    driver.Wait(0.5f);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::JewelRescue1), 3);
    const int matched = Audio::TimesPlayed("Save_Collect");
    // Three gems leaving together may share a sound, so any rise will do here. The single gem
    // below must add exactly one.
    EXPECT_GT(matched, heard) << "the matched gems flew silently";
    ASSERT_TRUE(Piece(3).Is<RescueItem>());
    Piece(3)->Attacked(3, true, 0, false, false);
    driver.Wait(0.2f);
    EXPECT_EQ(Audio::TimesPlayed("Save_Collect"), matched + 1);
}

TEST_F(FlexKinds, AnOpenClockworkBoxComesBackOpenOnItsSpecialWithItsWeights) {
    // Only the third of a1's weights is above zero, so its draw can give nothing but SpecialBomb.
    // The box at d1 has no weights line of its own, which lets a bomb drawn there be traced to the
    // restored state.
    Open("put a1 ClockworkBox; d1 ClockworkBox\nclockwork a1 0 0 50 0 0");
    const Ref<ClockworkBox> saved = Piece(0).As<ClockworkBox>();
    const Ref<ClockworkBox> resumed = Piece(3).As<ClockworkBox>();
    saved->Attacked(0, true, 0, false, false);
    ASSERT_EQ(saved->specialType(), SpecialElementType::SpecialBomb);

    using Layer = LevelCacheFormat::Layer;
    const auto record = LevelCacheFormat::RecordOf(Layer::Flex, int(FlexElementType::ClockworkBox), *saved);
    BytesU::Buffer bytes;
    // The record goes through bytes and back instead of being handed over directly, so a value
    // lost in writing or in reading would show in the restored box.
    LevelCacheFormat::Write(Layer::Flex, int(FlexElementType::ClockworkBox), record.get(), bytes);
    int pos = 0;
    const auto read = LevelCacheFormat::Read(Layer::Flex, bytes, pos, 3, LevelCacheData::kVersion);
    ASSERT_TRUE(read);
    resumed->RestoreCacheState(*read);
    EXPECT_EQ(resumed->showHp(), 1);
    EXPECT_EQ(resumed->specialType(), SpecialElementType::SpecialBomb);
    // Shutting the box clears the restored special. The bomb on the next hit is thus a new draw
    // from the weights, where a check on the open box alone would not show whether they were
    // saved.
    ++LevelSceneMgr::usedStep;
    resumed->RefreshAfterStep(false, false);
    driver.WaitUntil("it has shut", [&] { return !resumed->IsChanging(); });
    resumed->Attacked(3, true, 0, false, false);
    EXPECT_EQ(resumed->specialType(), SpecialElementType::SpecialBomb) << "the saved weights draw it again";
}

} // namespace flex_kinds
