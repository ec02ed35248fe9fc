// The board's own rules, played by touch: its build, swaps, falling and shuffles.
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "game/config/ConfigMgr.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/home/MainScene.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"
#include "lab/bot/BotMoves.h"

#include <gtest/gtest.h>

namespace {

using LevelPlay::BoardText;

// Swapping the last two of the bottom row clears three reds.
constexpr char kOneMatch[] = "board\n b g y p\n g y p b\n r r b r\n";

class BoardPlay : public testing::Test {
protected:
    void Open(const std::string& text) { LevelPlay::Open(driver, LevelText::Parse("goal y 999\n" + text)); }

    void Swap(int row, int col, int toRow, int toCol) {
        LevelPlay::Swap(driver, row, col, toRow, toCol);
        LevelPlay::WaitUntilCalm(driver);
    }

    void Clear(int row, int col) {
        const Ref<ElementSprite> piece = level()->GetElementSprite(row, col, true);
        level()->RemoveElementSprite(piece->elementIndex);
        piece->MarkAndReturnToPool();
    }

    static Ref<LevelLogic> level() { return LevelLogic::Instance(); }

    static void ExpectEveryViewOnItsCell() {
        for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
            const Ref<ElementSprite> piece = grid->elementSprite;
            if (!piece) continue;
            SCOPED_TRACE(grid->elementIndex);
            EXPECT_EQ(piece->elementIndex, grid->elementIndex);
            EXPECT_LT(glm::distance(piece->node->Position(), level()->getTilePosition(grid->elementIndex)), 0.01f);
            EXPECT_EQ(piece->orderChanged, 0);
        }
    }

    using SwapRoad = std::function<void(Driver&, int, int, int, int)>;
    void ExpectNoSwapOnceWon(const SwapRoad& swap);

    Driver driver;
};

}

TEST_F(BoardPlay, TheFirstBoardIsFullHasAMoveAndNoMatch) {
    LevelPlay::Open(driver, "plain");
    EXPECT_EQ(BoardText().find('.'), std::string::npos);
    EXPECT_FALSE(level()->CheckAndHandleMatch(false, false, false));
    EXPECT_TRUE(level()->IsHaveExchageToMatch());
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::JewelRed), 0);
    ExpectEveryViewOnItsCell();
}

TEST_F(BoardPlay, EmptyMarginsDoNotPushTheBoardOffCentre) {
    Open("board\n _ _ _ . . . . . _\n _ _ _ . . . . . _\n _ _ _ . . . . . _\n");
    EXPECT_NEAR(LevelPlay::PointOf(1, 5).x, Display::Size().x / 2, 0.5f);
    ExpectEveryViewOnItsCell();
}

TEST_F(BoardPlay, ColoursWithoutAWeightShareTheRest) {
    Open("colors r/40 g/40 b y\nboard\n . . . .\n . . . .\n . . . .\n");
    const OrderedMap<int, float>& weights = level()->Board().baseColorWeightsDynamicDic;
    EXPECT_EQ(weights.ValueOr(1), 40);
    EXPECT_EQ(weights.ValueOr(4), 10);
    EXPECT_EQ(BoardText().find('p'), std::string::npos);
}

TEST_F(BoardPlay, AMatchCostsAMoveAndTheEntrancesRefill) {
    Open(kOneMatch);
    Swap(2, 3, 2, 2);
    EXPECT_EQ(LevelSceneMgr::usedStep, 1);
    EXPECT_EQ(BoardText().find('.'), std::string::npos);
    EXPECT_NE(BoardText().substr(10, 3), "rrr");
    ExpectEveryViewOnItsCell();
}

// Once the last goal piece is counted the level is won, though its end lands only with the piece at its counter: a
// swap in between moves nothing and costs nothing, whether it comes from the finger or is fed straight to the board as
// the automatic player feeds it. Short of the goals the same swap plays (the test above).
void BoardPlay::ExpectNoSwapOnceWon(const SwapRoad& swap) {
    LevelPlay::Open(driver, LevelText::Parse(std::string("goal y 2\n") + kOneMatch));
    const LevelCollectType goal = level()->levelConfig->levelTargetConfig.levelTargetList.at(0).collectType;
    LevelSceneMgr::addAlreadyCollectCount(goal, 2);
    level()->AddFlyingCount(goal); // on its way to the counter
    ASSERT_EQ(level()->gameStatus, LevelGameStatus::Start);
    ASSERT_TRUE(level()->isPlayable()) << "the board itself is free";
    const std::string before = BoardText();
    swap(driver, 2, 3, 2, 2);
    driver.Wait(1);
    EXPECT_EQ(LevelSceneMgr::usedStep, 0);
    EXPECT_EQ(BoardText(), before);
}

TEST_F(BoardPlay, AWonBoardTakesNoSwapByFingerWhileTheLastGoalFlies) { ExpectNoSwapOnceWon(LevelPlay::Swap); }

TEST_F(BoardPlay, AWonBoardTakesNoSwapFedToItWhileTheLastGoalFlies) {
    ExpectNoSwapOnceWon([](Driver&, int row, int col, int toRow, int toCol) {
        const Ref<LevelLogic> board = level();
        const auto feed = [&](bool down, bool up, int r, int c) {
            board->mouseButtonDown = down;
            board->mouseButtonUp = up;
            board->TouchAtPosition(LevelPlay::PointOf(r, c));
        };
        feed(true, false, row, col);
        feed(false, false, toRow, toCol);
        feed(false, true, toRow, toCol);
    });
}

TEST_F(BoardPlay, ASwapWithoutAMatchGoesBackAndIsFree) {
    Open(kOneMatch);
    const std::string before = BoardText();
    Swap(0, 0, 0, 1);
    EXPECT_EQ(BoardText(), before);
    EXPECT_EQ(LevelSceneMgr::usedStep, 0);
    EXPECT_EQ(Audio::TimesPlayed("SFX_ExchangeNotEffect"), 1);
    ExpectEveryViewOnItsCell();
}

TEST_F(BoardPlay, OnlyAClearDragOfAboutOneCellSwaps) {
    Open(kOneMatch);
    const Vec2 start = LevelPlay::PointOf(2, 3);
    const float cell = start.x - LevelPlay::PointOf(2, 2).x;
    const std::pair<Vec2, int> movesAfterDrag[] = {
        {{-0.49f, 0}, 0}, {{-0.7f, 0.7f}, 0}, {{-1.6f, 0}, 0}, {{0.8f, 0}, 0}, {{-0.52f, 0}, 1}};
    for (const auto& [drag, moves] : movesAfterDrag) {
        driver.Drag(start, start + drag * cell, 1);
        EXPECT_EQ(LevelSceneMgr::usedStep, moves) << drag.x;
    }
}

TEST_F(BoardPlay, PiecesSlideOnlyIntoCellsThatNothingFeedsFromAbove) {
    Open("board\n b+Enter _ g+Enter\n r y r\n g r b\n");
    const Ref<ElementSprite> left = level()->GetElementSprite(0, 0, true);
    const Ref<ElementSprite> right = level()->GetElementSprite(0, 2, true);
    const Ref<ElementSprite> middle = level()->GetElementSprite(1, 1, true);
    Clear(2, 1);
    driver.WaitUntil("the cell under the hole to fill", [&] {
        const Ref<ElementSprite> piece = level()->GetElementSprite(1, 1, true);
        return piece && piece != middle;
    });
    EXPECT_EQ(level()->GetElementSprite(2, 1, true), middle);
    EXPECT_TRUE(left->elementIndex == 4 || right->elementIndex == 4);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(BoardText().find('.'), std::string::npos);
    ExpectEveryViewOnItsCell();
}

// Under a stretch of holes no piece falls or slides into the middle cell, so new pieces enter there; the cells beside
// it are fed past the corners of the holes.
TEST_F(BoardPlay, ACellThatNoPieceCanReachPastTheHolesAboveIsRefilled) {
    Open("board\n b y g p r\n g _ _ _ y\n r p b g p\n y r p p b\n");
    Clear(2, 2);
    Clear(2, 1);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(BoardText().find('.'), std::string::npos) << BoardText();
    ExpectEveryViewOnItsCell();
}

// A piece that rests on resting pieces below it and at both lower corners cannot move, and the step does not look
// into its way down; the pieces beside a gap are looked at until it is filled.
TEST_F(BoardPlay, TheStepLooksOnlyAtPiecesThatAGapCouldMove) {
    Open(kOneMatch);
    LevelPlay::WaitUntilCalm(driver);
    driver.Step(2);
    EXPECT_EQ(level()->PiecesAskedLastStep(), 0);

    Clear(2, 1);
    int mostAsked = 0;
    for (int frame = 0; frame < 5; ++frame) {
        driver.Step();
        mostAsked = std::max(mostAsked, level()->PiecesAskedLastStep());
    }
    EXPECT_GE(mostAsked, 2); // the pieces at the gap's upper corners
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(BoardText().find('.'), std::string::npos);
    driver.Step(2);
    EXPECT_EQ(level()->PiecesAskedLastStep(), 0);
}

TEST_F(BoardPlay, PiecesFallThroughAPortal) {
    // The fourth column holds a move, so that the board is played as drawn and not dealt again.
    Open("board\n b+Enter _ g r\n y _ p r\n _ _ r g\nportal a2 c1\n");
    const Ref<ElementSprite> atTheEntry = level()->GetElementSprite(1, 0, true);
    Clear(2, 2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(level()->GetElementSprite(0, 2, true), atTheEntry);
    EXPECT_EQ(BoardText().find('.'), std::string::npos);
    ExpectEveryViewOnItsCell();
}

TEST_F(BoardPlay, AFallingPieceGoesOnOnlyBehindAPieceNoFasterThanItself) {
    struct Case {
        float aheadSpeed;
        bool goesOn;
    };
    constexpr Case kCases[] = {{12, false}, {8, true}, {4, true}};
    Open(kOneMatch);
    // Each column plays one case: its piece on top falls into the cell below, while the fourth column lends the
    // pieces that pass through the cell after that.
    for (int col = 0; col < 3; ++col) {
        Clear(1, col);
        Clear(2, col);
    }
    for (int col = 0; col < 3; ++col) {
        SCOPED_TRACE(kCases[col].aheadSpeed);
        const Ref<ElementSprite> piece = level()->GetElementSprite(0, col, true);
        const Ref<ElementSprite> ahead = level()->GetElementSprite(col, 3, true);
        piece->SetIsMoving(true);
        piece->AddTargetMovePointKeepBind(ElementU::GetIndex(1, col));
        piece->speed = 8;
        ahead->speed = kCases[col].aheadSpeed;
        // The piece ahead has left the cell the other falls into, and passes through the one below it.
        const int aheadCell = std::exchange(ahead->elementIndex, ElementU::GetIndex(1, col));
        MapGridU::GetMapGrid(ElementU::GetIndex(2, col))->passingElement = ahead;
        level()->CheckMove(piece);
        EXPECT_EQ(piece->nextDropToIndex, kCases[col].goesOn ? ElementU::GetIndex(2, col) : -1);
        MapGridU::GetMapGrid(ElementU::GetIndex(2, col))->passingElement = nullptr;
        ahead->elementIndex = aheadCell;
    }
}

TEST_F(BoardPlay, ABoardWithoutAMoveIsShuffled) {
    Open(kOneMatch);
    // Four colours in turn leave no move.
    for (int cell = 0; cell < 12; ++cell) {
        Clear(cell / 4, cell % 4);
        level()->PlaceElement(cell, level()->CreateFlexType(FlexElementType(1 + (cell + cell / 4 * 2) % 4), cell));
    }
    ASSERT_FALSE(level()->IsHaveExchageToMatch());
    const std::string before = BoardText();
    driver.WaitUntil("the shuffle", GameMgr::isNoMatchExchanging);
    EXPECT_FALSE(level()->isPlayable());
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_TRUE(std::ranges::is_permutation(BoardText(), before));
    EXPECT_TRUE(level()->IsHaveExchageToMatch());
    EXPECT_TRUE(level()->isPlayable());
    ExpectEveryViewOnItsCell();
}

TEST_F(BoardPlay, ABoardThatNoShuffleCanSaveIsLeftAsItWas) {
    Open("board\n r g _ r b _ r y\n");
    driver.Wait(2);
    EXPECT_EQ(BoardText(), "rg_rb_ry");
    EXPECT_TRUE(level()->IsCalm());
    ExpectEveryViewOnItsCell();
}

// A television only joins the runs of the plain pieces beside it, so no match is found through its own cell; the move
// is still a move for the board, which therefore never shuffles, and must be one for the bot as well.
TEST_F(BoardPlay, ATelevisionMovedIntoARunOfItsColourIsAMoveForTheBot) {
    Open("let T TV_Red\nboard\n g T y p\n r b r g\n y g b y\n b y g p\n");
    ASSERT_TRUE(level()->IsHaveExchageToMatch(level()->GetElementSprite(0, 1, true)));
    const std::vector<BotMove> moves = RankMoves();
    const auto intoTheRun = std::ranges::find_if(
        moves, [](const BotMove& move) { return std::minmax(move.from, move.to) == std::minmax(1, 5); });
    ASSERT_NE(intoTheRun, moves.end());
    const Ref<ElementSprite> tv = level()->GetElementSprite(0, 1, true);
    const int hits = tv->showHp();
    Swap(0, 1, 1, 1);
    EXPECT_EQ(tv->showHp(), hits - 1);
}

TEST_F(BoardPlay, HastySwapsOnAFallingBoardLeaveItWhole) {
    const std::shared_ptr<LevelConfig> config = LevelPlay::LoadShowcase("plain");
    config->stepLimit = 9999;
    config->levelTargetConfig.setLevelCollectTypeCount(LevelCollectType::JewelRed, 9999);
    LevelPlay::Open(driver, config);
    SeededRandom hand(7);
    for (int swap = 0; swap < 1000; ++swap) {
        const int row = hand.Next(config->mapRow - 1), col = hand.Next(config->mapCol - 1), down = hand.Next(2);
        LevelPlay::Swap(driver, row, col, row + down, col + 1 - down);
    }
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_GT(LevelSceneMgr::usedStep, 20);
    EXPECT_EQ(BoardText().find('.'), std::string::npos);
    EXPECT_FALSE(level()->CheckAndHandleMatch(false, false, false));
    ExpectEveryViewOnItsCell();
}

TEST_F(BoardPlay, LeavingInTheMiddleOfACascadeDoesNotHarmTheNextLevel) {
    Open(kOneMatch);
    LevelPlay::Swap(driver, 2, 3, 2, 2);
    driver.Wait(0.35f);
    LevelPlay::Enter(driver, LevelPlay::kSpareLevelId);
    driver.WaitUntil("the next level", [] { return level()->isPlayable() && level()->IsCalm(); });
    EXPECT_EQ(BoardText(), "bgyp\ngypb\nrrbr");
    Swap(2, 3, 2, 2);
    EXPECT_EQ(LevelSceneMgr::usedStep, 1);
}

// A level may be read while a board is still settling, as when the next one is entered from the closing windows of
// the last: a level of another size must not change the board in play.
TEST_F(BoardPlay, ReadingALevelOfAnotherSizeLeavesTheBoardInPlayAlone) {
    Open(kOneMatch);
    LevelPlay::Swap(driver, 2, 3, 2, 2);
    driver.Wait(0.1f);
    const auto read = std::make_shared<std::shared_ptr<LevelConfig>>();
    ConfigMgr::Instance()->GetLevelConfig(Driver::kSampleLevel, {read, [read](auto level) { *read = level; }}, true);
    driver.WaitUntil("the level's file", [&] { return bool(*read); });
    ASSERT_GT((*read)->mapGridCount(), 12);
    EXPECT_EQ(std::pair(ElementU::MapRow, ElementU::MapCol), std::pair(3, 4));
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(BoardText().find('.'), std::string::npos);
    ExpectEveryViewOnItsCell();
    Swap(0, 0, 1, 0);
    EXPECT_EQ(std::pair(ElementU::MapRow, ElementU::MapCol), std::pair(3, 4));
}

TEST_F(BoardPlay, ALevelThatDoesNotExistLeadsBackHome) {
    driver.SaveReturningPlayer(Driver::kSampleLevel);
    driver.Launch();
    GameMgr::lastSelectLevelId = 99999;
    SceneMgr::Instance()->LoadScene(SceneName::kLevel);
    driver.WaitUntil("the level's scene", [] { return bool(level()); });
    driver.WaitForScene(SceneName::kMain);
    Faults::Take(); // the missing file
}

// Two callers may ask for home before the first switch has brought it in: the second must not bring in a second home
// screen.
TEST_F(BoardPlay, TwoCallsForHomeWhileOneLoadsBringOneHomeScreen) {
    LevelPlay::Open(driver, "plain");
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene(SceneName::kMain);
    driver.WaitUntil("the home screen", [] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    driver.Wait(2);
    EXPECT_EQ(Faults::Count(), 0u);
    EXPECT_FALSE(SceneMgr::isSceneLoading);
}

// The same seed and the same touches end a level on the same board in the same frame, whether it is drawn or not.
// The level's preload brings what play takes: the specials of every kind, what they show as they are made, go off and
// combine, each obstacle's and layer's effects, and the board's own, so that no frame of play stops to read a
// template. A full board of plain pieces, where the bot makes specials of every kind, and levels of the campaign.
TEST(BoardPreload, PlayReadsNothingThatThePreloadCouldHaveBrought) {
    std::string fullBoard = "moves 200\ngoal r 9999\nboard\n";
    for (int row = 0; row < 11; ++row) fullBoard += " . . . . . . . . .\n";
    const std::string folder = Files::CreateTemporaryFolder();
    for (const std::string level : {"full board", "specials", "120", "430", "800", "1150"}) {
        const std::string file = folder + "/" + level;
        InAnotherProcess([&] {
            Driver driver;
            if (level == "full board")
                LevelPlay::Open(driver, LevelText::Parse(fullBoard));
            else
                LevelPlay::Open(driver, level);
            driver.Wait(1);
            std::string read;
            Assets::WatchDecodesInPlace([&](std::string_view path, const std::vector<std::string>&) {
                if (Frame::IsRunning()) read += std::string(path) + "\n";
            });
            Bot bot(driver);
            bot.Play(20);
            Assets::WatchDecodesInPlace({});
            Files::Write(file, Format("{0}\n{1}", bot.MovesMade() > 0 ? "played" : "not played", read));
        });
        EXPECT_EQ(Files::Read(file).value_or("no result"), "played\n") << level;
    }
}

TEST(BoardReplay, ALevelEndsTheSameDrawnOrNot) {
    const std::string folder = Files::CreateTemporaryFolder();
    const auto playOnce = [&](bool draw) {
        const std::string file = folder + (draw ? "/drawn.txt" : "/undrawn.txt");
        InAnotherProcess([&] {
            Driver driver({.seed = 5, .draw = draw, .size = {270, 480}});
            LevelPlay::Open(driver, "specials");
            const BotOutcome outcome = Bot(driver).Play(12);
            LevelPlay::WaitUntilCalm(driver);
            Files::Write(file, Format("{0} after frame {1}, {2} moves left\n{3}", outcome, Time::FrameCount(),
                                      LevelSceneMgr::getRemainStep_IncludeExtra(), BoardText()));
        });
        return Files::Read(file).value_or("no result");
    };
    const std::string undrawn = playOnce(false);
    EXPECT_NE(undrawn, "no result");
    EXPECT_EQ(playOnce(true), undrawn);
}
