// Moving frames on a real board: what a slide carries, and when the board lets it go.
#include "engine/render/SpriteRenderer.h"
#include "game/core/QVConst.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TileBg.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/conveyor_toy/ConveyorToy.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/layers/Origami.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/MovingFrameView.h"
#include "game/level/elements/terrain/PortalU.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

namespace moving_frames {

// A frame of two cells, d2 and e2 (the second under glass), with two holes to its right. The swap of c1 and c2 is the
// board's one move, so that it is played as drawn.
constexpr char kTray[] = "moves 20\ncolors r g b y\ngoal Glass 1\n"
                         "board\n r r b g y _ _\n g y r b g+Glass1 _ _\n y g y y b _ _\nframe d2-e2 Right\n";

// A frame carrying an open toy belt, b2 to d2, with toys on b2 and c2, and holes to its right.
constexpr char kToyTray[] = "moves 20\ncolors r g b y\ngoal ConveyorToy\nlet t ConveyorToy\n"
                            "board\n r g b y r g b\n g t t r _ _ y\n b r g b _ _ r\n y g y r b g y\n"
                            "belt b2-d2\nframe b2-d3 Right\n";

// A frame of six cells, b2 to d3, that carries the exit c2 of a portal from a4.
constexpr char kPortalTray[] = "moves 20\ncolors r g b y\ngoal y 99\n"
                               "board\n r g b y r g b\n g y r b _ _ y\n b r g b _ _ r\n y g y r b g y\n"
                               "portal a4 c2\nframe b2-d3 Right\n";

// A frame of one cell, b2, that slides right over the holes c2 and d2 and turns back at e2.
constexpr char kCornerTray[] = "moves 20\ncolors r g b y\ngoal y 99\n"
                               "board\n r g b y r g\n g y _ _ r b\n b r g b y g\nframe b2-b2 Right\n";

// No frame, and holes that the board's background draws corners into.
constexpr char kOneMove[] = "moves 20\ncolors r g b y\ngoal y 99\nboard\n r g b y r g\n g y r b _ b\n b r g b y g\n";

class FramesOnABoard : public testing::Test {
protected:
    void SetUp() override {
        LevelPlay::Open(driver, LevelText::Parse(Level()));
        LevelPlay::WaitUntilCalm(driver);
    }
    virtual const char* Level() const { return kTray; }

    static Ref<LevelLogic> level() { return LevelLogic::Instance(); }
    static MapGrid& Cell(int row, int col) { return *MapGridU::GetMapGrid(ElementU::GetIndex(row, col), false); }

    // As if a move had been used.
    void SlideOnce() {
        MovingFrameU::Cache().pending = true;
        driver.WaitUntil("the slide", MovingFrameU::IsMoving);
        driver.WaitUntil("the end of the slide", [] { return !MovingFrameU::IsSettling(); });
    }

    Driver driver;
};

TEST_F(FramesOnABoard, ASlideCarriesPiecesLayersAndBackgroundsAndKeepsTheGoals) {
    const Ref<ElementSprite> left = Cell(1, 3).elementSprite, right = Cell(1, 4).elementSprite;
    const Ref<GroundSprite> glass = Cell(1, 4).groundSprite;
    const Ref<TileBg> leftBg = Cell(1, 3).gridBg, rightBg = Cell(1, 4).gridBg;
    ASSERT_TRUE(left && right && glass && leftBg && rightBg);
    const int glassLeft = LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Glass);

    SlideOnce();

    EXPECT_EQ(Cell(1, 4).elementSprite, left);
    EXPECT_EQ(Cell(1, 5).elementSprite, right);
    EXPECT_EQ(right->elementIndex, ElementU::GetIndex(1, 5));
    EXPECT_EQ(Cell(1, 5).groundSprite, glass);
    EXPECT_EQ(glass->elementIndex, ElementU::GetIndex(1, 5));
    EXPECT_EQ(Cell(1, 4).gridBg, leftBg);
    EXPECT_EQ(Cell(1, 5).gridBg, rightBg);
    // The cell left behind is a hole now, in the board and in the level.
    EXPECT_TRUE(Cell(1, 3).isNullGrid);
    EXPECT_FALSE(Cell(1, 3).elementSprite);
    EXPECT_FALSE(Cell(1, 5).isNullGrid);
    EXPECT_EQ(MovingFrameU::Cache().states.at(0).startIndex, ElementU::GetIndex(1, 4));
    EXPECT_EQ(MovingFrameU::GetOwner(ElementU::GetIndex(1, 5)), 0);
    EXPECT_EQ(MovingFrameU::GetOwner(ElementU::GetIndex(1, 3)), -1);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Glass), glassLeft);
    // Every cell keeps a background of its own, and every piece stands where its cell is drawn.
    std::set<TileBg*> backgrounds;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (grid->gridBg) EXPECT_TRUE(backgrounds.insert(grid->gridBg.Get()).second) << grid->elementIndex;
        if (!grid->elementSprite) continue;
        EXPECT_EQ(grid->elementSprite->elementIndex, grid->elementIndex);
        EXPECT_LT(glm::distance(grid->elementSprite->node->Position(), level()->getTilePosition(grid->elementIndex)),
                  0.01f);
    }
}

// A slide changes the board when it ends, as a piece that lands does: the board is not at rest for half a second after
// it, so that what the slide brought together has settled before hints, the calm save or the end of the level look.
TEST_F(FramesOnABoard, TheBoardRestsHalfASecondAfterASlideEnds) {
    MovingFrameU::Cache().pending = true;
    driver.WaitUntil("the slide", MovingFrameU::IsMoving);
    driver.WaitUntil("the end of the slide", [] { return !MovingFrameU::IsMoving(); });
    const Time::Moment ended = Time::Now();
    driver.WaitUntil("the rest", [] { return !level()->IsRepairingMap(); });
    EXPECT_GE(Time::Between(ended, Time::Now()), 0.5f);
}

TEST_F(FramesOnABoard, AFrameThatIsBlockedTurnsBack) {
    SlideOnce();
    SlideOnce(); // to the edge of the board
    EXPECT_EQ(MovingFrameU::Cache().states.at(0).startIndex, ElementU::GetIndex(1, 5));
    EXPECT_EQ(MovingFrameU::Cache().states.at(0).direction, DirectionType::Right);
    SlideOnce();
    EXPECT_EQ(MovingFrameU::Cache().states.at(0).startIndex, ElementU::GetIndex(1, 4));
    EXPECT_EQ(MovingFrameU::Cache().states.at(0).direction, DirectionType::Left);
}

TEST_F(FramesOnABoard, AFrameLeavesOnlyOnceAMatchOnItsCellsIsCleared) {
    // Reds on c2, d2 and e2: a match with two cells in the frame.
    std::vector<Ref<ElementSprite>> reds;
    for (const int col : {3, 4}) {
        const int cell = ElementU::GetIndex(1, col);
        level()->RemoveElementSprite(cell);
        reds.push_back(level()->CreateFlexType(FlexElementType::Jewel_Red, cell));
        level()->PlaceElement(cell, reds.back());
    }
    ILevelLogic::isNeedCheckMatch = true;
    MovingFrameU::Cache().pending = true;
    driver.WaitUntil("the slide", MovingFrameU::IsMoving);
    for (const Ref<ElementSprite>& red : reds)
        EXPECT_NE(Cell(1, 4).elementSprite, red) << "the frame left with the match still on it";
    EXPECT_NE(Cell(1, 5).elementSprite, reds.back());
}

// A frame of four by four cells under a folding sheet, a1 to d4, with holes to its right.
constexpr char kSheetTray[] = "moves 20\ncolors r g b y\ngoal Origami\n"
                              "board\n r g b y _ r\n g y r b _ g\n b r g b _ b\n y g y r _ y\n"
                              "origami a1 Up\nframe a1-d4 Right\n";

class SheetOnAFrame : public FramesOnABoard {
    const char* Level() const override { return kSheetTray; }
};

// The sheet lies on the cells it is drawn over: hits there fold it, and it answers for no cell it left.
TEST_F(SheetOnAFrame, RidesWithItsFrame) {
    const Ref<Origami> sheet = GroundSpriteU::GetOrigami(0).As<Origami>();
    ASSERT_TRUE(sheet);
    const Vec3 drawnAt = sheet->node->Position() - level()->getTilePosition(0);
    SlideOnce();
    EXPECT_FALSE(GroundSpriteU::IsOrigami(ElementU::GetIndex(0, 0)));
    for (int row = 0; row < 4; ++row)
        for (int col = 1; col < 5; ++col)
            EXPECT_EQ(GroundSpriteU::GetOrigami(ElementU::GetIndex(row, col)), sheet) << row << "," << col;
    EXPECT_EQ(sheet->elementIndex, ElementU::GetIndex(3, 1));
    EXPECT_LT(glm::distance(sheet->node->Position() - level()->getTilePosition(1), drawnAt), 0.01f);

    LevelPlay::WaitUntilCalm(driver); // a board is saved at rest
    LevelResume::SaveAndWait(driver);
    LevelResume::ReenterFromSave(driver);
    EXPECT_FALSE(GroundSpriteU::IsOrigami(0));
    EXPECT_TRUE(GroundSpriteU::IsOrigami(ElementU::GetIndex(3, 4)));
}

class ToysOnAFrame : public FramesOnABoard {
    const char* Level() const override { return kToyTray; }
};

TEST_F(ToysOnAFrame, TheirBeltAndItsTrackRideWithTheFrame) {
    SlideOnce();

    const auto& belts = ConveyorToyU::Belts();
    ASSERT_EQ(belts.size(), 1u);
    const int c2 = ElementU::GetIndex(1, 2), d2 = ElementU::GetIndex(1, 3), e2 = ElementU::GetIndex(1, 4);
    EXPECT_EQ(belts[0]->elementIndexList(), (std::vector<int>{c2, d2, e2}));
    for (const int cell : {c2, d2}) {
        const Ref<ConveyorToy> toy = Cell(1, ElementU::GetCol(cell)).elementSprite.As<ConveyorToy>();
        ASSERT_TRUE(toy) << cell;
        EXPECT_EQ(belts[0]->GetNextIndex(cell), cell + 1) << "the toy would ride off its belt";
    }
    // The track under each cell has come along: none is left over the holes behind.
    const auto pieces = TilePool::Instance()->node->GetComponentsInChildren<ToyConveyorBeltPiece>(true);
    ASSERT_EQ(pieces.size(), 3u);
    for (const auto& piece : pieces) {
        const Vec3 at = piece->node->Position();
        EXPECT_TRUE(
            std::ranges::any_of(belts[0]->elementIndexList(),
                                [&](int cell) { return glm::distance(at, level()->getTilePosition(cell)) < 0.01f; }))
            << "a track piece stands at " << at.x << ", " << at.y;
    }
}

class CornersOnAFrame : public FramesOnABoard {
protected:
    const char* Level() const override { return kCornerTray; }

    static Ref<Node> CornerRoot() { return TilePool::Instance()->TileBgPool->node->Find("StaticInnerCorners"); }
    // The copies that show at the cell. A background's corners all stand at its middle, each turned its own way.
    static int ShownCopies(const MapGrid& grid) {
        const Vec3 at = MapGridU::GetMapGrid(grid.elementIndex, false)->gridBg->node->Position();
        return int(std::ranges::count_if(CornerRoot()->Children(), [&](const Ref<Node>& copy) {
            return copy->ActiveSelf() && glm::distance(copy->Position(), at) < 0.01f;
        }));
    }
};

TEST_F(CornersOnAFrame, StillGroundDrawsItsConcaveCornersOnCopiesThatStayPut) {
    ASSERT_TRUE(CornerRoot());
    const MapGrid &b2 = Cell(1, 1), &c2 = Cell(1, 2), &d2 = Cell(1, 3);
    const auto slide = [&] {
        MovingFrameU::Cache().pending = true;
        driver.WaitUntil("the slide", MovingFrameU::IsMoving);
    };
    const auto settle = [&] { driver.WaitUntil("the end of the slide", [] { return !MovingFrameU::IsSettling(); }); };
    const auto shownOn = [](const MapGrid& grid) {
        int shown = 0;
        for (int k = 0; k < TileBg::kCorners; ++k) shown += grid.gridBg->InnerCorner(k)->node->ActiveSelf();
        return shown;
    };

    // The hole d2 has still ground above, below and to its right: its two corners there are copies, its own hidden.
    EXPECT_EQ(ShownCopies(d2), 2);
    EXPECT_EQ(shownOn(d2), 0);
    // c2's corners meet the frame, so its background draws them itself.
    EXPECT_EQ(ShownCopies(c2), 0);
    EXPECT_EQ(shownOn(c2), 2);

    slide(); // b2 to c2: the hole it leaves gets the corners of the still ground round it at once
    EXPECT_EQ(ShownCopies(b2), 2);
    settle(); // and those against the frame that now stands beside it
    EXPECT_EQ(ShownCopies(b2), 4);
    EXPECT_EQ(ShownCopies(d2), 4);

    slide(); // c2 to d2: the corners of d2 give way to the frame's own
    EXPECT_EQ(ShownCopies(d2), 0);
    EXPECT_EQ(shownOn(d2), 0);
    EXPECT_EQ(MovingFrameU::GetFixedOuters(&d2), 0) << "a cell of a sliding frame holds back no corner";
    EXPECT_EQ(ShownCopies(b2), 2) << "the corners against a frame that slides away go with it";
    settle();
    EXPECT_EQ(ShownCopies(d2), 0);
    EXPECT_EQ(ShownCopies(c2), 2);
}

TEST_F(CornersOnAFrame, AFramesEdgeEndsAtAConcaveCornerOfStillGround) {
    using enum DirectionType;
    const int c1 = ElementU::GetIndex(0, 2), b1 = ElementU::GetIndex(0, 1), e1 = ElementU::GetIndex(0, 4);
    EXPECT_TRUE(MovingFrameU::HasEdgeCorner(c1, Down, Left));   // below c1 the hole c2, then the frame on b2
    EXPECT_FALSE(MovingFrameU::HasEdgeCorner(c1, Down, Right)); // past c2 lies the hole d2
    EXPECT_FALSE(MovingFrameU::HasEdgeCorner(b1, Down, Right)); // below b1 is the frame, not a hole
    EXPECT_FALSE(MovingFrameU::HasEdgeCorner(ElementU::GetIndex(1, 2), Up, Left)); // a hole has no edge
    EXPECT_FALSE(MovingFrameU::HasEdgeCorner(e1, Up, Left));                       // off the board
}

// A frame of two cells, b1 (a hole, at the top of the board) and b2, with holes to its right.
constexpr char kHoleAtTheTop[] = "moves 20\ncolors r g b y\ngoal y 99\n"
                                 "board\n r _ _ _ g\n g y _ _ b\n b r g b y\nframe b1-b2 Right\n";

class AHoleAtAFramesEnd : public FramesOnABoard {
    const char* Level() const override { return kHoleAtTheTop; }
};

// The hole draws no border, so the rails do not run on past it to the board's edge. At the bottom, the right rail stops
// short of the concave corner that the still ground c3 draws into the hole c2.
TEST_F(AHoleAtAFramesEnd, GivesItsRailsNoReachPastTheFrame) {
    const auto views = TilePool::Instance()->node->GetComponentsInChildren<MovingFrameView>(true);
    ASSERT_EQ(views.size(), 1u);
    const float cellHeight = std::abs(level()->getTilePosition(ElementU::GetIndex(0, 1)).y -
                                      level()->getTilePosition(ElementU::GetIndex(1, 1)).y);
    const float perTile = cellHeight / QVConst::kTileSizeY;
    std::vector<Ref<SpriteRenderer>> rails;
    for (const auto& rail : views[0]->node->GetComponentsInChildren<SpriteRenderer>(true))
        if (rail->node->ActiveSelf()) rails.push_back(rail);
    ASSERT_EQ(rails.size(), 2u);
    std::ranges::sort(rails, {}, [](const auto& rail) { return rail->node->Position().x; });
    const auto length = [](const Ref<SpriteRenderer>& rail) {
        return rail->Size().y * std::abs(rail->node->WorldScale().y);
    };
    EXPECT_NEAR(length(rails[0]), 2 * cellHeight + 0.08f * perTile, 1e-3f) << "the left rail";
    EXPECT_NEAR(length(rails[1]), 2 * cellHeight + (0.08f - 0.06f) * perTile, 1e-3f) << "the right rail";
}

class PortalOnAFrame : public FramesOnABoard {
    const char* Level() const override { return kPortalTray; }
};

TEST_F(PortalOnAFrame, ItsRecordIsFiledUnderItsEndsWhereverTheFrameTakesThem) {
    const int a4 = ElementU::GetIndex(3, 0), c2 = ElementU::GetIndex(1, 2), d2 = ElementU::GetIndex(1, 3);
    const auto expectEnds = [&](int enter, int exit) {
        const PortalConfig* in = level()->GetPortalConfig_ByIn(enter);
        const PortalConfig* out = level()->GetPortalConfig_ByOut(exit);
        ASSERT_TRUE(in && out);
        EXPECT_EQ(in->exitElementIndex, exit);
        EXPECT_EQ(out->enterElementIndex, enter);
        EXPECT_FALSE(level()->IsPortalIn(exit));
        EXPECT_FALSE(level()->IsPortalOut(enter));
        EXPECT_EQ(Cell(ElementU::GetRow(exit), ElementU::GetCol(exit)).portalEnterGrid(),
                  &Cell(ElementU::GetRow(enter), ElementU::GetCol(enter)));
    };
    expectEnds(a4, c2);
    SlideOnce();
    expectEnds(a4, d2);
    EXPECT_FALSE(level()->IsPortalOut(c2));
    EXPECT_FALSE(level()->GetPortalConfig_ByIn(-1));
    EXPECT_FALSE(level()->GetPortalConfig_ByOut(99));
}

TEST(FramelessBoard, HasNoCornerCopies) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kOneMove));
    EXPECT_FALSE(TilePool::Instance()->TileBgPool->node->Find("StaticInnerCorners"));
    EXPECT_EQ(MovingFrameU::GetFixedOuters(MapGridU::GetMapGrid(ElementU::GetIndex(1, 3), false)), 0);
}

TEST(PortalPictures, TurnForTheWayThePiecesRun) {
    using enum DirectionType;
    const std::pair<DirectionType, int> cases[] = {{Up, 180}, {Down, 0},   {Left, -90},   {Right, 90},
                                                   {None, 0}, {LeftUp, 0}, {RightDown, 0}};
    for (const auto& [direction, degrees] : cases)
        EXPECT_EQ(PortalU::GetPortalRotate(direction), degrees) << int(direction);
}

// Every kind that keeps cells of its own, on a tray of nine cells, b2 to d4, with holes to its right: after a slide
// its pieces stand where their cells are drawn, each cell that it covers names it, the level resumes as it was left,
// and play goes on.
struct Rider {
    const char* name;
    const char* statement;
};

// clang-format off
const Rider kRiders[] = {
    {"slab",      "slab b2-c3"},
    {"tape",      "tape b3-d3"},
    {"column",    "column b2-b4"},
    {"lampmaker", "lampmaker d2-b2"},
    {"ducks",     "ducks b2,d2"},
    {"train",     "train b3-d3"},
    {"plant",     "plant b4-b2"},
    {"bowties",   "bowties b2,c2,c3"},
    {"blinds",    "blinds b2-d2"},
    {"picnic",    "picnic b2-c3 r 5"},
    {"milk",      "milk c3"},
    {"cabinets",  "cabinets b2,c2"},
    {"jigsaw",    "jigsaw b2,c2,b3"},
    {"magicbox",  "put b2 Enter\nmagicbox b2 Down"},
};
// clang-format on

std::string TrayWith(const char* statement) {
    return std::string("moves 30\ncolors r g b y\ngoal y 99\nboard\n"
                       " . . . . . . .\n . . . . _ _ .\n . . . . _ _ .\n . . . . _ _ .\n . . . . . . .\n") +
           statement + "\nframe b2-d4 Right\n";
}

class FamiliesOnAFrame : public testing::TestWithParam<Rider> {
protected:
    Driver driver;
};

TEST_P(FamiliesOnAFrame, RideWithItAndResumeWhereItTookThem) {
    LevelPlay::Open(driver, LevelText::Parse(TrayWith(GetParam().statement)));
    LevelPlay::WaitUntilCalm(driver);
    Bot bot(driver);
    ASSERT_EQ(bot.Play(1), BotOutcome::Playing) << bot.WhyStuck();
    LevelPlay::WaitUntilCalm(driver);
    ASSERT_EQ(MovingFrameU::Cache().states.at(0).startIndex, ElementU::GetIndex(1, 2));

    const auto check = [&](const char* when) {
        for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
            const int cell = grid->elementIndex;
            if (const auto* large = dynamic_cast<const LargeSprite*>(grid->elementSprite.Get()))
                EXPECT_NE(std::ranges::find(large->areaIndexList, cell), large->areaIndexList.end())
                    << when << ": cell " << cell << " names an element that does not cover it";
            if (grid->elementSprite && !dynamic_cast<const LargeSprite*>(grid->elementSprite.Get()))
                EXPECT_EQ(grid->elementSprite->elementIndex, cell) << when;
            // Nothing is left on the holes the tray has left.
            if (grid->isNullGrid) EXPECT_FALSE(grid->elementSprite) << when << ": cell " << cell;
        }
    };
    check("after the slide");
    const std::string before = LevelResume::Snapshot();
    LevelResume::SaveAndWait(driver);
    LevelResume::ReenterFromSave(driver);
    EXPECT_EQ(LevelResume::Snapshot(), before);
    check("after the resume");

    const BotOutcome outcome = bot.Play(6);
    EXPECT_TRUE(outcome == BotOutcome::Playing || outcome == BotOutcome::Won) << bot.WhyStuck();
}

INSTANTIATE_TEST_SUITE_P(, FamiliesOnAFrame, testing::ValuesIn(kRiders),
                         [](const testing::TestParamInfo<Rider>& rider) { return std::string(rider.param.name); });

// Left after it has met the board's edge and turned, a frame resumes on its way back.
TEST(AResumedFrame, GoesOnTheWayItWasGoing) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(TrayWith("slab b2-c3")));
    LevelPlay::WaitUntilCalm(driver);
    Bot bot(driver);
    ASSERT_EQ(bot.Play(3), BotOutcome::Playing) << bot.WhyStuck(); // to d, its end, and back to c
    LevelPlay::WaitUntilCalm(driver);
    ASSERT_EQ(MovingFrameU::Cache().states.at(0).startIndex, ElementU::GetIndex(1, 2));
    ASSERT_EQ(MovingFrameU::Cache().states.at(0).direction, DirectionType::Left);
    LevelResume::SaveAndWait(driver);

    LevelResume::ReenterFromSave(driver);
    EXPECT_EQ(MovingFrameU::Cache().states.at(0).direction, DirectionType::Left);
    ASSERT_EQ(bot.Play(1), BotOutcome::Playing) << bot.WhyStuck();
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(MovingFrameU::Cache().states.at(0).startIndex, ElementU::GetIndex(1, 1));
}

// A level left with its frame moved is started again from the layout of its file.
TEST(AFrameLevelLeft, PutsItsDataBackInTheLayoutOfItsFile) {
    const std::shared_ptr<LevelConfig> level = LevelText::Parse(TrayWith("slab b2-c3"));
    const int b2 = ElementU::GetIndex(1, 1), e2 = ElementU::GetIndex(1, 4);
    {
        Driver driver;
        LevelPlay::Open(driver, level);
        LevelPlay::WaitUntilCalm(driver);
        Bot bot(driver);
        ASSERT_EQ(bot.Play(1), BotOutcome::Playing) << bot.WhyStuck();
        LevelPlay::WaitUntilCalm(driver);
        ASSERT_EQ(MovingFrameU::Cache().states.at(0).startIndex, ElementU::GetIndex(1, 2));
        ASSERT_TRUE(level->slabstoneDic.contains(b2 + 1));
        Destroy(LevelLogic::Instance()->node);
        driver.Wait(0.1f);
    }
    EXPECT_TRUE(level->slabstoneDic.contains(b2));
    EXPECT_EQ(level->GetTileConfig(b2)->tileType, TileType::Normal);
    EXPECT_EQ(level->GetTileConfig(e2)->tileType, TileType::None);
}

} // namespace moving_frames
