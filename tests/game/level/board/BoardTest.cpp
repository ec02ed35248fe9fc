/*
 * Tests the board's own parts on a BareLevel: walks over the grid, falling, damage by layer, pools
 * and the border. A test describes its board as text, one row per line, and cells are numbered
 * along the rows from 0. It then adds layers or obstacles, triggers one action and moves time on
 * with Frame. Many checks look at the state afterwards, since a piece goes back to its pool and
 * must come out again as good as new.
 */
#include "BareLevel.h"
#include "engine/core/Frame.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameMgr.h"
#include "game/level/board/LargeElementRecords.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/board/TileBg.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/FillRules.h"
#include "game/resources/LevelConfigPack.h"

#include <gtest/gtest.h>

namespace {

using MapGridU::GetMapGrid;

// A layer or an obstacle of no particular kind, which can be hit from any side.
template <class Kind>
Ref<Kind> AddPlain(int cell, int hitPoints) {
    const std::string id = Format("Plain{0}", hitPoints);
    // The record is stored under an id made from the hit points, and voId links the element to it.
    // Two elements with the same hit points share one record.
    ElementCFG::items[id] = {.Id = id,
                             .Hp = hitPoints,
                             .isCanBeAttack = 1,
                             .isCanDestroy = 1,
                             .isCanBeSide = 1,
                             .DestroySideRemoveDuplicate = 1};
    const Ref<Node> node = Node::Create(id);
    // The node stays inactive until voId is set, so whatever runs on activation already finds the
    // id.
    node->SetActive(false);
    const Ref<Kind> element = node->AddComponent<Kind>();
    element->voId = id;
    node->SetActive(true);
    element->Init(cell);
    return element;
}

// Lists the border and background pieces drawn for one cell, each as its node name and its angle
// cut to a whole number. The order is that of the nodes, and the tests compare it too.
std::vector<std::string> ShownPieces(int cell) {
    const Ref<TileBg> view = TilePool::Instance()->TileBgPool->ApplyObject()->GetComponent<TileBg>();
    view->genTileBgAndBorder2(cell, false);
    std::vector<std::string> names;
    for (const auto& piece : view->node->GetComponentsInChildren<SpriteRenderer>())
        names.push_back(Format("{0} {1}", piece->node->Name(), int(piece->node->LocalAngle())));
    return names;
}

}

TEST(Board, TheFirstLevelsComeOutOfTheirPack) {
    for (int number = 1; number <= 5; ++number) {
        const FileBytes bytes = LevelConfigPack::LoadNow("Level", number);
        // The bytes are dereferenced below, so a missing level has to end the test here.
        ASSERT_TRUE(bytes) << number;
        EXPECT_TRUE(LevelConfig::LoadLevelConfig(*bytes, number));
    }
}

TEST(Board, WalksFollowGravityAndPortalsAndEndOnALoop) {
    // In cell names the letter is the column and the number the row, so a3 is cell 6 and c1 is
    // cell 2. The portal from b2 back to b1 closes a loop over cells 1 and 4. Cell 8 has its
    // gravity turned to the left.
    BareLevel::Start("board\n Enter . .\n . . .\n . _ .\nportal a3 c1; b2 b1; a1 c2\ngravity c3 Left");
    EXPECT_EQ(MapGridU::MapDropGridArr()[1]->elementIndex, 3);
    // The loop is cut at cell 4: it has no cell below it, which keeps a walk down from going round
    // for ever.
    EXPECT_EQ(GetMapGrid(4)->downGrid(), nullptr);
    // Directions are relative to the cell's gravity. With down turned to the left, left turns to
    // up, so cell 8 finds cell 5.
    EXPECT_EQ(MapGridU::GetGridByRelativeWithPortal(GetMapGrid(8), DirectionType::Left), GetMapGrid(5));
    EXPECT_EQ(MapGridU::GetGridByRelativeWithPortal(GetMapGrid(6), DirectionType::Down), GetMapGrid(2));
    EXPECT_EQ(MapGridU::GetGridByRelativeWithPortal(GetMapGrid(5), DirectionType::Up),
              GetMapGrid(2)); // a1 falls straight on

    // Looks upstream for a source. From cell 5 the way goes to 2, through the portal to 6, then to
    // 3 and to the entrance at 0. Cell 8 has the board's edge behind it, and cell 4 leads into the
    // loop.
    EXPECT_TRUE(MapGridU::DeepPreCanDrop_Relative(GetMapGrid(5)));
    EXPECT_FALSE(MapGridU::DeepPreCanDrop_Relative(GetMapGrid(8)));
    EXPECT_FALSE(MapGridU::DeepPreCanDrop_Relative(GetMapGrid(4)));
    // An obstacle on cell 3 blocks the way just traced, so cell 5 is cut off from the entrance.
    // Cell 6 below it can then be filled aslant from cell 4.
    GetMapGrid(3)->elementSprite = AddPlain<ElementSprite>(3, 1);
    EXPECT_FALSE(MapGridU::DeepPreCanDrop_Relative(GetMapGrid(5)));
    EXPECT_TRUE(MapGridU::CanBeObliqueFill(GetMapGrid(6), GetMapGrid(4)));
}

// Past the corner of a hole, only a plain piece or a special counts as what may slide into the cell below it.
TEST(Board, ACellUnderAHoleIsFedAslantByAPlainPieceOnly) {
    const Ref<BareLevel> level = BareLevel::Start("board\n _ r\n o o\nput b1 Enter");
    // The index equal to the number of columns is the first cell of the second row, right under
    // the hole.
    const MapGrid* underTheHole = GetMapGrid(ElementU::MapCol);
    EXPECT_TRUE(FillRules::CanBeFill(underTheHole));
    level->Place(FlexElementType::Jewel_Rescue1, 1);
    EXPECT_FALSE(FillRules::CanBeFill(underTheHole));
}

TEST(Board, APieceFallsWithoutStoppingAndLeavesEveryCellFree) {
    const auto level = BareLevel::Start("board\n r\n o\n o\n o");
    const Ref<ElementSprite> piece = level->GetElementSprite(0);
    Frame::Step();
    piece->CheckMove();
    // A falling piece is drawn 2000 above its resting order of 1, so it passes in front of the
    // others, and it must come back down on landing.
    EXPECT_EQ(piece->spriteRenderer->SortingOrder(), 2001);
    int frames = 0;
    // The bound of 100 frames ends the test even if the piece never lands.
    for (; piece->IsMoving() && frames < 100; ++frames) Frame::Step();

    EXPECT_EQ(frames, 20); // 3.48 units from 5 units/s at 33.4 units/s^2 take 0.33 s
    EXPECT_EQ(level->GetElementSprite(3), piece);
    EXPECT_EQ(piece->node->Position(), level->getTilePosition(3));
    EXPECT_EQ(piece->spriteRenderer->SortingOrder(), 1);
    for (int cell = 0; cell < 3; ++cell) EXPECT_FALSE(level->GetElementSprite(cell));
    EXPECT_FALSE(MapGridU::HasPendingDrops(Time::Now()));
    // The piece has landed but may not be matched yet; it becomes matchable within the next two
    // frames.
    EXPECT_FALSE(piece->IsMatchableState());
    Frame::StepFrames(2);
    EXPECT_TRUE(piece->IsMatchableState());
}

TEST(Board, APieceHandedBackInMidFallReleasesItsCells) {
    const auto level = BareLevel::Start("board\n r\n o\n o");
    const Ref<ElementSprite> piece = level->GetElementSprite(0);
    piece->CheckMove();
    Frame::StepFrames(4);
    // The piece goes back to its pool while still bound for cells below. A claim left on such a
    // cell would keep drops pending for good, and a raised drawing order would show up on its next
    // use.
    piece->Destroyed();
    EXPECT_FALSE(MapGridU::HasPendingDrops(Time::Now()));
    // The pool hands out the very same object again, so the next check really looks at the piece
    // that was interrupted.
    EXPECT_EQ(level->Place(FlexElementType::Jewel_Red, 2), piece);
    EXPECT_EQ(piece->orderChanged, 0);
}

TEST(Board, HitsAreBookedFromTheTopLayerDownAndALostOneIsRepaired) {
    const auto level = BareLevel::Start("board\n r");
    const Ref<ElementSprite> piece = level->GetElementSprite(0);
    const auto cover = AddPlain<CoverSprite>(0, 1);
    const auto sky = AddPlain<SkySprite>(0, 1);
    CoverSpriteU::AddCover(0, cover);
    SurroundSpriteU::AddSurround(0, AddPlain<SurroundSprite>(0, 1));
    SkySpriteU::AddSkySprite(0, sky);

    // Booking a hit reserves it on the topmost layer that can take one, before any damage is done.
    // The order here is sky, cover, surround and then the piece itself, with one hit point each.
    EXPECT_TRUE(piece->PreReduceHp(false));
    EXPECT_EQ(piece->PreReduceHpType, PreReduceHpType::Sky);
    EXPECT_FALSE(piece->PreReduceHp(false)); // a sky takes one at a time
    // The blow lands and clears the sky, so the next booking goes to the cover. When all four
    // layers are booked, a further booking is refused with type None.
    sky->Attacked();
    for (const auto layer :
         {PreReduceHpType::Cover, PreReduceHpType::Surround, PreReduceHpType::Element, PreReduceHpType::None}) {
        EXPECT_EQ(piece->PreReduceHp(false), layer != PreReduceHpType::None);
        EXPECT_EQ(piece->PreReduceHpType, layer);
    }
    Frame::StepSeconds(9.9f);
    // Four bookings succeeded, the sky's included, and the two refused ones do not count. No blow
    // follows the last three, so after about ten seconds the locks fall away and the hit points
    // are still whole.
    EXPECT_EQ(piece->LockCount(), 4);
    Frame::StepSeconds(0.2f);
    EXPECT_TRUE(piece->IsStatus_Idle());
    EXPECT_EQ(piece->Hp(), 1);
    EXPECT_EQ(cover->Hp(), 1);

    SkySpriteU::LockTile(0, TileLockType::CreatElement);
    EXPECT_FALSE(piece->PreCheckCanReduceHp(false));
}

// A match beside an obstacle hits it, unless the matched cell holds a layer of its own: a cover that takes side hits
// is hit in its place, a surround swallows the blow, and a cell matched in the same sweep hits nothing at all.
TEST(Board, ASideHitLandsOnTheObstacleOrOnTheMatchedCellsLayer) {
    enum class Beside { Bare, Cover, Surround, AlsoMatched };
    const struct {
        // The obstacle starts with 2 hit points, so a shown value of 1 means that it was hit and 2
        // that it was spared. A cover value of -1 marks a row without a cover and is not compared.
        Beside matched;
        int obstacleShown, coverShown;
    } cases[] = {{Beside::Bare, 1, -1}, {Beside::Cover, 2, 0}, {Beside::Surround, 2, -1}, {Beside::AlsoMatched, 2, -1}};
    const auto level = BareLevel::Start("board\n r o\n r o\n r o\n r o");
    for (int row = 0; const auto& [matched, obstacleShown, coverShown] : cases) {
        // Each case has a row of its own, with the matched piece on the left and the obstacle to
        // its right, so the cases do not touch each other's cells.
        const int cell = 2 * row;
        const auto obstacle = AddPlain<ElementSprite>(cell + 1, 2);
        level->SetElementSprite(cell + 1, obstacle, false);
        Ref<CoverSprite> cover;
        if (matched == Beside::Cover) CoverSpriteU::AddCover(cell, cover = AddPlain<CoverSprite>(cell, 1));
        if (matched == Beside::Surround) SurroundSpriteU::AddSurround(cell, AddPlain<SurroundSprite>(cell, 1));
        // An index of -1 stands for no cell, so only the last case has its cell in the sweep.
        level->Board().AllMatchedIndex = {matched == Beside::AlsoMatched ? cell : -1};

        obstacle->SideAttacked(cell, int(FlexElementType::Jewel_Red));
        EXPECT_EQ(obstacle->showHp(), obstacleShown) << row;
        EXPECT_EQ(obstacle->LockCount(), 0) << row;
        if (cover) EXPECT_EQ(cover->showHp(), coverShown);
        Frame::Step();
        EXPECT_EQ(obstacle->Hp(), obstacleShown) << "a booking that landed elsewhere is given back, row " << row;
        ++row;
    }
}

TEST(Board, AMatchHitsALargeNeighbourOnceAndTheLastHitRemovesIt) {
    const auto level = BareLevel::Start("board\n r r\n o o");
    const auto obstacle = AddPlain<ElementSprite>(2, 2);
    // One obstacle is entered on both lower cells, so each of the two pieces above has it as a
    // neighbour.
    for (const int cell : {2, 3}) level->SetElementSprite(cell, obstacle, false);
    // Both attacks share this list. The first enters the obstacle and the second finds it there,
    // so the obstacle goes from 2 to 1 and not to 0.
    ElementList alreadyHit;
    for (const int cell : {0, 1})
        level->GetElementSprite(cell)->AttackSide(&alreadyHit, nullptr, 0, RemoveDuplicateType::Config);
    EXPECT_EQ(obstacle->showHp(), 1);
    EXPECT_EQ(obstacle->orderChanged, 800);
    // The piece beside the attacker keeps its hit point, as the side attack harms obstacles and
    // not ordinary pieces.
    EXPECT_EQ(level->GetElementSprite(1)->Hp(), 1);

    // With no list and no removal of duplicates, the hit counts and takes the last point. The
    // obstacle leaves the grid and its drawing order returns to normal.
    level->GetElementSprite(0)->AttackSide(nullptr, nullptr, 0, RemoveDuplicateType::None);
    EXPECT_FALSE(level->GetElementSprite(2));
    EXPECT_EQ(obstacle->orderChanged, 0);
}

TEST(Board, ABrokenPieceShattersCountsOnceAndEverythingReturnsToItsPool) {
    const auto level = BareLevel::Start("board\n r");
    level->isCollectRedGloveActive = true;
    const Ref<ElementSprite> piece = level->GetElementSprite(0);
    const auto effects = [] { return FxPool::Instance()->node->GetComponentsInChildren<PooledEffect>().size(); };
    piece->Breaked(0);
    EXPECT_FALSE(level->GetElementSprite(0));
    EXPECT_EQ(GameMgr::clearRedJewelCountInOneLevel, 1);
    EXPECT_EQ(level->redPiecesShown, 1);
    // For a moment after the break, a drop still counts as pending 0.1 seconds ahead.
    EXPECT_TRUE(MapGridU::HasPendingDrops(Time::Now() + 0.1f));
    Frame::StepSeconds(0.2f);
    EXPECT_EQ(effects(), 2u);
    Frame::StepSeconds(1);
    EXPECT_EQ(effects(), 0u);
    // The same piece comes back from the pool, and the check after it shows that its hit point was
    // restored.
    EXPECT_EQ(level->Place(FlexElementType::Jewel_Red, 0), piece);
    EXPECT_EQ(piece->showHp(), 1);
}

TEST(Board, ARevealAndAForgottenPressEndByThemselves) {
    const auto level = BareLevel::Start("board\n b\n o");
    const Ref<ElementSprite> piece = level->GetElementSprite(0);
    const MaterialProperties& look = piece->spriteRenderer->Properties();
    piece->FillIn(level->getTilePosition(1), DirectionType::Down, 0);
    // The reveal starts with the fill at the y of the sprite's texture rectangle. When it ends,
    // the properties must be empty again, or the piece would stay partly cut off.
    EXPECT_NEAR(look.GetFloat("_FillAmount"), piece->spriteRenderer->GetSprite().Uv().y, 1e-5f);
    piece->CheckMove();
    Frame::StepFrames(15);
    EXPECT_TRUE(look.Empty());

    // Nothing releases the press. It raises the drawing order from 1 to 2 and has to end by itself
    // within two frames.
    piece->PressDown();
    EXPECT_EQ(piece->spriteRenderer->SortingOrder(), 2);
    Frame::StepFrames(2);
    EXPECT_TRUE(look.Empty());
    EXPECT_EQ(piece->spriteRenderer->SortingOrder(), 1);
}

TEST(Board, AMatchWaitsOnlyForAPieceThatWillImproveIt) {
    const auto level = BareLevel::Start("board\n r o o o\n o r r r\n b b b b");
    // Three reds lie on cells 5 to 7, and cell 4 to their left is empty. The red at cell 0 could
    // drop there and make the run four long.
    const ElementList run = {level->GetElementSprite(5), level->GetElementSprite(6), level->GetElementSprite(7)};
    EXPECT_FALSE(LevelLogicU::ClearMatchInfoList_IsNeedWaitForMore2(run));
    GetMapGrid(4)->AimingByElement = level->GetElementSprite(0);
    EXPECT_FALSE(LevelLogicU::ClearMatchInfoList_IsNeedWaitForMore2(run)); // on its way, but not yet filling the cell
    GetMapGrid(4)->fillingElement = level->GetElementSprite(0);
    EXPECT_TRUE(LevelLogicU::ClearMatchInfoList_IsNeedWaitForMore2(run));
    // Whether waiting pays depends on the special already earned: a fourth red is worth waiting
    // for with a column special but not with a bomb.
    EXPECT_TRUE(LevelLogicU::ClearMatchInfoList_IsNeedWaitForMore1(run, SpecialElementType::SpecialCol));
    EXPECT_FALSE(LevelLogicU::ClearMatchInfoList_IsNeedWaitForMore1(run, SpecialElementType::SpecialBomb));
    // A sky over cell 4 stops a piece there from joining the run, so the wait ends although the
    // piece is still filling the cell.
    SkySpriteU::AddSkySprite(4, AddPlain<SkySprite>(4, 1));
    EXPECT_FALSE(LevelLogicU::ClearMatchInfoList_IsNeedWaitForMore2(run));
}

TEST(Board, OnlyStandingElementsOfTheKindAreSaved) {
    const auto level = BareLevel::Start("board\n o o o r");
    level->SetElementSprite(0, AddPlain<CoverSprite>(0, 3), false);
    level->SetElementSprite(1, AddPlain<CoverSprite>(1, 3), false);
    // This cover is still on the grid but shows no hit points left, so it counts as gone. Cell 2
    // is empty and cell 3 holds another kind, which leaves one record, for cell 1 with 3 hit
    // points.
    level->GetElementSprite(0)->StoreShowHp(0);
    BytesU::Buffer bytes;
    LargeElementRecords::SaveLargeArr<CoverSprite>({0, 1, 2, 3}, bytes);
    EXPECT_EQ(bytes, (BytesU::Buffer{1, 1, 3}));
}

TEST(Board, ThePoolsLoadAheadAndOnDemand) {
    BareLevel::Start("board\n o");
    const Ref<FxPool> effects = FxPool::Instance();
    effects->SetFlexParticlePool("Jewel/RedShatterParticle", 1);
    // Asking again for the same effect must not make a second pool.
    effects->SetFlexParticlePool("Jewel/RedShatterParticle", 5);
    TilePool::Instance()->SetCollectTargetPool(LevelCollectType::JewelPink, 3);
    EXPECT_FALSE(effects->IsAllPoolInited());
    // The pools exist at once as child nodes and are filled over the next frames. The number of
    // children must therefore be the same after loading.
    const int pools = effects->node->ChildCount();
    Frame::StepFrames(10);
    EXPECT_TRUE(effects->IsAllPoolInited() && TilePool::Instance()->IsAllPoolInited());
    EXPECT_TRUE(effects->GetFlexParticlePool("Jewel/RedShatterParticle")->ApplyObject());
    EXPECT_EQ(effects->node->ChildCount(), pools);
    // Nobody asked for this effect ahead of time, so its pool is made at the moment of use.
    EXPECT_TRUE(effects->GetFlexParticlePool("Jewel/BlueShatterParticle")->ApplyObject());
}

TEST(Board, TheBorderFollowsTheShapeOfTheBoard) {
    BareLevel::Start("board\n _ o _ _\n o o _ o");
    using Names = std::vector<std::string>;
    // Cell 0 is a hole, yet it draws a corner, because cells 1 and 4 meet around it.
    EXPECT_EQ(ShownPieces(0), (Names{"innerCorners 180"}));
    EXPECT_EQ(ShownPieces(4), (Names{"Tile_Center 0", "outerCorners 0", "outerCorners 90", "shortLines 0",
                                     "shortLines 90", "startLines 180"}));
    // Cell 7 has no neighbour on any side, so it needs a border all round and more pieces than
    // cell 4.
    EXPECT_EQ(ShownPieces(7).size(), 9u);
}

TEST(PendingActions, EndWithTheirRegistrationOrTheLevel) {
    LevelPendingActions actions;
    auto first = actions.Register(typeid(int));
    {
        // This registration ends with its scope, while the first one stays pending.
        const auto second = actions.Register(typeid(float));
    }
    EXPECT_TRUE(actions.HasPendingFor(typeid(int)));
    EXPECT_FALSE(actions.HasPendingFor(typeid(float)));
    actions.Close();
    // Closing ends the registrations that are still held and refuses new ones: first no longer
    // counts as pending, and Register returns something that tests as false.
    EXPECT_FALSE(actions.HasPending() || first.IsPendingOn(actions) || actions.Register());
}
