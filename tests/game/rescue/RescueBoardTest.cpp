// The rescue scene's boards, played by touch: the first story's three mini levels on one object, and what a board of
// this host does that a normal level's does not.
#include "engine/assets/Assets.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"
#include "game/config/ConfigMgr.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/level/board/CollectFlyItem.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/layers/Origami.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueLevelScreen.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/LevelPlay.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFirstLaunchStory = 6;
constexpr std::string_view kRoomPath = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1";

Ref<RescueLevelLogic> Level() { return RescueLevelLogic::Instance(); }

// Plays the screen's side of the contract as the rescue scene's screen does: it ends the level once every goal is
// met, slides the board away after a win and then hands the mini level back.
class StandInRescueScreen final : public BaseAlert, public RescueLevelScreen {
public:
    static inline std::vector<std::string> calls;

    void BindDecorateManager(Ref<HGDecorateNewManager> manager) override { calls.push_back("bind"); }
    void ShowDecorateHud() override { calls.push_back("room"); }
    Ref<Node> GetMiniCollectFlyTarget(int) const override { return node; }
    void OnEnterTempMiniLevel() override {
        calls.push_back("enter");
        Level()->PlayBoardEnterMoveNow();
    }
    void OnTempMiniLevelSuccessAfterFly() override { calls.push_back("back in the room"); }
    void OnTempMiniLevelFailedOrAbort() override { calls.push_back("abort"); }
    void Init() override { calls.push_back("init"); }
    void HideUI() override { calls.push_back("hide"); }
    void ShowSuccess() override {
        calls.push_back("success");
        Level()->HideUIandChess({this, [] { Level()->OnTempMiniLevelSettle_AfterFlyCollect(); }});
    }
    void ShowFail() override { calls.push_back("fail"); }
    bool IsLevelDecided() const override { return false; }
    Ref<Node> GoalItemNode() const override { return node; }
    Ref<Node> StepTextNode() const override { return node; }
    float AspectRootScale() const override { return 1; }
    void ShowCollectItemAni(int, int) override {}
    void ShowOneOnOneCollectAni(Ref<ElementSprite>, int) override {}
    void AddOneOnOneCollectAni(Ref<ElementSprite>, int) override {}
    void HideOneOnOneCollectAni(Ref<ElementSprite>) override {}
    void ShowOneOnOneCollectAni_Step(int, int) override {}

private:
    void OnEnable() override {
        ObserverMgr::addObserver("LevelUI_RefreshTarget", {this, &StandInRescueScreen::OnGoal});
    }
    void OnDisable() override {
        ObserverMgr::RemoveObserver("LevelUI_RefreshTarget", {this, &StandInRescueScreen::OnGoal});
    }
    void OnGoal() {
        if (!Level() || !LevelGoalU::allGoalIsFinish()) return;
        Level()->SetGameStatus(LevelGameStatus::Over);
        Level()->UpdateHandleInput();
    }

    COMPONENT(StandInRescueScreen, BaseAlert);
};

class RescueBoard : public testing::Test {
protected:
    // A player at the start of the story, in its room, with no board yet.
    void OpenStory(int helpSceneId = 1, bool hasDecorations = false) {
        // The board's side of the contract, apart from the room and the screen that the scene shows with it. A room
        // without its decorations opens no screen, so the test opens it.
        Provide(
            kRoomPath,
            hasDecorations ? [](Ref<Node> room) { room->AddComponent<HGDecorateNewManager>(); } : [](Ref<Node>) {});
        Provide(Format("Assets/Res/{0}", RescueLevelScreen::kKey),
                [](Ref<Node> screen) { screen->AddComponent<StandInRescueScreen>(); });
        driver.SaveReturningPlayer(1);
        PlayerData::GetHelpGameData().mCurrentHelpSceneId = helpSceneId;
        PlayerData::GetHelpGameData().SaveData();
        driver.Launch();
        GameMgr::lastSelectRescueId = kFirstLaunchStory;
        GameMgr::lastSelectRescueLevelId = 1;
        SceneMgr::Instance()->LoadScene(SceneName::kRescue);
        driver.WaitForScene(SceneName::kRescue);
        driver.WaitUntil("the story's levels", [] { return Level()->allLevelConfigs.size() == 3; });
        driver.Step(2);
        if (hasDecorations) return driver.WaitUntil("the screen", [] { return bool(RescueLevelScreen::Instance()); });
        EXPECT_FALSE(RescueLevelScreen::Instance());
        UIMgr::Instance()->ShowAlert(RescueLevelScreen::kKey,
                                     {.uiOrder = UIOrder::SceneLevelUI, .openAnimation = 0, .showBlackBgType = 0});
        driver.WaitUntil("the screen", [] { return bool(RescueLevelScreen::Instance()); });
    }

    // What task 1002, 1003 or 1004 does when the player cannot pay for it.
    void StartMiniLevel(int decorationId) {
        RescueTempDecorateU::SetTempMiniSwitches(true, decorationId);
        ASSERT_TRUE(Level()->StartTempMiniLevel(RescueTempDecorateU::GetMiniRescueLevelIdx(decorationId)));
        RescueLevelScreen::Instance()->OnEnterTempMiniLevel();
        driver.WaitUntil("the board to slide in", [] { return Level()->isPlayable() && Level()->IsCalm(); });
    }

    // Four colours in turn leave no move.
    static void LeaveNoMove() {
        for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
            const auto color = FlexElementType(1 + (grid->col + grid->row * 2) % 4);
            if (grid->elementSprite) Put(grid->elementIndex, color);
        }
    }

    static void Put(int cell, FlexElementType type) {
        const Ref<ElementSprite> piece = Level()->GetElementSprite(cell);
        Level()->RemoveElementSprite(cell);
        piece->MarkAndReturnToPool();
        Level()->PlaceElement(cell, Level()->createFlexType(type, cell));
    }

    static void Provide(std::string_view path, void (*make)(Ref<Node>)) {
        const Ref<Node> prototype = Node::CreatePrototype(std::string(path.substr(path.rfind('/') + 1)));
        make(prototype);
        Assets::Provide(std::string(path), Template::Of(prototype).Data());
    }

    Driver driver;
};

}

FIELDS(StandInRescueScreen);

TEST_F(RescueBoard, TheFirstStoryWinsItsThreeMiniLevelsOnOneBoardWithoutSpendingAMove) {
    OpenStory();
    const Ref<RescueLevelLogic> host = Level();
    for (const int task : {1002, 1003, 1004}) {
        SCOPED_TRACE(task);
        const int stars = PlayerData::StarCount(), level = PlayerData::MaxUnlockLevelId();
        StandInRescueScreen::calls.clear();
        StartMiniLevel(task);
        EXPECT_EQ(Level(), host);
        EXPECT_EQ(Level()->rescueLevelIdx, task - 1001);
        EXPECT_EQ(Level()->levelConfig->levelDifficultyType, LevelDifficultyType::Rescue);
        const Ref<UIEnableMove> slide = Level()->uiEnableMove();
        EXPECT_EQ(slide->node->LocalPosition(), slide->endPos);

        Bot bot(driver);
        EXPECT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
        driver.WaitUntil("the board to leave", [] { return !RescueTempDecorateU::IsTempMiniPlaying(); });
        EXPECT_GE(bot.MovesMade(), 1);
        EXPECT_EQ(LevelSceneMgr::usedStep, 0);
        EXPECT_EQ(PlayerData::StarCount(), stars + 1);
        EXPECT_EQ(PlayerData::MaxUnlockLevelId(), level + 1);
        EXPECT_EQ(StandInRescueScreen::calls,
                  (std::vector<std::string>{"enter", "init", "success", "hide", "back in the room"}));
        EXPECT_TRUE(Level()->isChessHided);
        EXPECT_EQ(slide->node->LocalPosition(), slide->startPos);
    }
}

// Ten seconds, or five where the level's row asks to teach a kind of match.
TEST_F(RescueBoard, AnIdleBoardShowsAMoveAfterItsHintTime) {
    PrefsU::SetInt("tip_enabled", 1);
    OpenStory();
    StartMiniLevel(1002);
    const SpecialMatchTipVo* lesson = SpecialMatchTipCFG::getVo(Level()->levelConfig->levelId);
    const float hintTime = lesson && lesson->Target >= 1 ? 5.f : 10.f;
    const std::string before = LevelPlay::BoardText();
    driver.Wait(hintTime - 0.5f);
    EXPECT_FALSE(Level()->Hints().suggestedMatch);
    driver.Wait(1);
    ASSERT_TRUE(Level()->Hints().suggestedMatch);
    EXPECT_EQ(LevelPlay::BoardText(), before);
}

TEST_F(RescueBoard, ABoardWithoutAMoveIsShuffled) {
    OpenStory();
    StartMiniLevel(1002);
    LeaveNoMove();
    ASSERT_FALSE(Level()->IsHaveExchageToMatch());
    driver.WaitUntil("the shuffle", GameMgr::isNoMatchExchanging);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_TRUE(Level()->IsHaveExchageToMatch());
    EXPECT_TRUE(Level()->isPlayable());
}

TEST_F(RescueBoard, TheRoomOpensTheScreenOnItsDecorations) {
    OpenStory(1, true);
    EXPECT_TRUE(Level()->decorateManager);
    EXPECT_EQ(StandInRescueScreen::calls, (std::vector<std::string>{"bind", "room"}));
    EXPECT_FALSE(Level()->isMapCreated); // no board until the story asks for one
}

TEST_F(RescueBoard, APlayerWhoIsFurtherOnKeepsTheirRoomWhileTheFirstOneIsShown) {
    OpenStory(3);
    EXPECT_EQ(PlayerData::GetHelpGameData().mCurrentHelpSceneId, 3);
}

TEST_F(RescueBoard, EachBoardYieldsTheEnergyOfWhatItHolds) {
    OpenStory();
    // Plain pieces yield nothing; a pane of frost yields one whatever its layers, an ice cube one, and both on one cell
    // two. The first room's own boards hold nothing else than plain pieces and gems, which frost and ice come after.
    const auto board = [](std::string_view lets, std::string_view rows) {
        return LevelText::Parse(Format("difficulty Rescue\ncolors r g b y\nweight Jewel_Rescue1 0; Jewel_Rescue2 0\n"
                                       "goal r 99\n{0}board\n{1}",
                                       lets, rows));
    };
    const std::shared_ptr<LevelConfig> firstBoard = Level()->allLevelConfigs.at(1);
    for (const auto& [lets, rows, energy] : {std::tuple{"", " . . .\n . . .\n . . .\n", 0},
                                             {"let f ?+Glass1; F ?+Glass2\n", " f F f\n . F .\n f . f\n", 6},
                                             {"let i ?+IceCube1; I ?+IceCube2\n", " i . I\n . . .\n I . i\n", 4},
                                             {"let x ?+Glass2+IceCube1\n", " x . .\n . . .\n . . x\n", 4},
                                             {"origami a1 Up\n", " . . . .\n . . . .\n . . . .\n . . . .\n", 1}}) {
        SCOPED_TRACE(rows);
        Level()->allLevelConfigs[1] = board(lets, rows);
        StartMiniLevel(1002);
        EXPECT_EQ(Level()->rescueEnergy, energy);
        EXPECT_EQ(Level()->GetAllEnergy(), energy);
        Level()->HideUIandChess();
        RescueTempDecorateU::ClearTempMini();
    }
    Level()->allLevelConfigs[1] = firstBoard;
    for (const int task : {1002, 1003, 1004}) {
        StartMiniLevel(task);
        EXPECT_EQ(Level()->rescueEnergy, 0) << task;
        Level()->HideUIandChess();
        RescueTempDecorateU::ClearTempMini();
    }
}

TEST_F(RescueBoard, AMiniLevelThatIsNotThereLeavesThePlayerInTheRoom) {
    OpenStory();
    Level()->allLevelConfigs.erase(2);
    for (const int task : {1003, 1005}) {
        StandInRescueScreen::calls.clear();
        RescueTempDecorateU::SetTempMiniSwitches(true, task);
        EXPECT_FALSE(Level()->StartTempMiniLevel(RescueTempDecorateU::GetMiniRescueLevelIdx(task)));
        EXPECT_FALSE(RescueTempDecorateU::IsTempMiniPlaying());
        EXPECT_FALSE(RescueTempDecorateU::TempMini_NoCostStep());
        EXPECT_EQ(StandInRescueScreen::calls, std::vector<std::string>{"abort"});
    }
    driver.Step(5);
    EXPECT_FALSE(Level()->isMapCreated);
}

TEST_F(RescueBoard, ANewBoardTakesNoTouchUntilItHasSlidIn) {
    OpenStory();
    StartMiniLevel(1002);
    Level()->HideUIandChess();
    RescueTempDecorateU::SetTempMiniSwitches(true, 1003);
    Level()->StartTempMiniLevel(2);
    driver.WaitUntil("the second board", [] { return Level()->isMapReady; });
    EXPECT_FALSE(Level()->isbigChessBoardReady);
    EXPECT_FALSE(Level()->isPlayable());
    RescueLevelScreen::Instance()->OnEnterTempMiniLevel();
    driver.Wait(Level()->uiEnableMove()->duration / 2);
    EXPECT_FALSE(Level()->isPlayable());
    driver.WaitUntil("the slide", [] { return Level()->isPlayable(); });
    EXPECT_EQ(Level()->uiEnableMove()->node->LocalPosition(), Level()->uiEnableMove()->endPos);
}

// A row's blast runs through the level's queue, cell by cell, and ends the combo it began.
// A piece falling on a rescue board keeps behind a slower one passing through the cell below, and follows a faster
// one or one as fast as it.
TEST_F(RescueBoard, AFallingPieceDoesNotRunIntoASlowerPieceBelowIt) {
    struct Case {
        float aheadSpeed;
        bool goesOn;
    };
    constexpr Case kCases[] = {{12, true}, {8, true}, {4, false}};
    OpenStory();
    StartMiniLevel(1002);
    // Each of columns 1 to 3 plays one case: its piece on row 0 falls into row 1, while column 4 lends the pieces that
    // pass through row 2.
    for (int col = 1; col <= 3; ++col) {
        for (const int row : {1, 2}) {
            const Ref<ElementSprite> piece = Level()->GetElementSprite(row, col, true);
            Level()->RemoveElementSprite(piece->elementIndex);
            piece->MarkAndReturnToPool();
        }
    }
    for (int col = 1; col <= 3; ++col) {
        const Case& test = kCases[col - 1];
        SCOPED_TRACE(test.aheadSpeed);
        const Ref<ElementSprite> piece = Level()->GetElementSprite(0, col, true);
        const Ref<ElementSprite> ahead = Level()->GetElementSprite(col, 4, true);
        piece->SetIsMoving(true);
        piece->AddTargetMovePointKeepBind(ElementU::GetIndex(1, col));
        piece->speed = 8;
        ahead->speed = test.aheadSpeed;
        MapGrid* below = MapGridU::GetMapGrid(ElementU::GetIndex(2, col));
        const int aheadCell = std::exchange(ahead->elementIndex, ElementU::GetIndex(1, col));
        below->passingElement = ahead;
        Level()->CheckMove(piece);
        EXPECT_EQ(piece->nextDropToIndex, test.goesOn ? ElementU::GetIndex(2, col) : -1);
        below->passingElement = nullptr;
        ahead->elementIndex = aheadCell;
    }
}

TEST_F(RescueBoard, ARocketClearsItsWholeRow) {
    OpenStory();
    StartMiniLevel(1002);
    constexpr int kRow = 3;
    int reds = 0;
    for (int col = 0; col < ElementU::MapCol; ++col) {
        const Ref<ElementSprite> piece = Level()->GetElementSprite(kRow, col, true);
        reds += piece && piece->GetFlexElementType() == FlexElementType::Jewel_Red && col != 3;
    }
    const int cell = ElementU::GetIndex(kRow, 3);
    const Ref<ElementSprite> old = Level()->GetElementSprite(cell);
    Level()->RemoveElementSprite(cell);
    old->MarkAndReturnToPool();
    Level()->CreateSpecialElementSprite(SpecialElementType::SpecialRow, cell, CreatSpecialByType::Debug, true, false);
    LevelPlay::TapCell(driver, kRow, 3);
    driver.Step(2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_GE(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::JewelRed), reds);
    EXPECT_FALSE(GameMgr::hasActivingCombo());
    EXPECT_EQ(LevelSceneMgr::usedStep, 0);
}

// Whatever goal a collected thing names, it lands on the screen's one goal item and is counted there.
TEST_F(RescueBoard, ACollectedThingFliesToTheOneGoalItem) {
    OpenStory();
    StartMiniLevel(1002);
    const Ref<Node> item = Node::Create("Chick"), visual = Node::Create("Visual", item);
    const auto flier = item->AddComponent<CollectFlyItem>();
    *static_cast<Ref<Node>*>(flier->GetClass().FindField(flier.Get(), "visual").Address()) = visual;
    item->AddComponent<DefaultCollectFlyMode>();
    item->SetPosition(Level()->getTilePosition(10));
    const auto refreshed = std::make_shared<std::vector<int>>();
    ObserverMgr::addObserver("LevelUI_RefreshTarget",
                             {std::weak_ptr(refreshed), [list = refreshed.get()](int goal) { list->push_back(goal); }});

    Level()->FlyCollectToUI(item, LevelCollectType::Chick, 4, {}, 0);
    driver.Step(2);
    EXPECT_TRUE(Level()->AreGoalsInFlight());
    Vec3 last{0};
    driver.WaitUntil("the landing", [&] {
        if (visual) last = visual->Position();
        return !Level()->AreGoalsInFlight();
    });
    EXPECT_EQ(*refreshed, std::vector<int>{4});
    const Vec3 goal = RescueLevelScreen::Instance()->GoalItemNode()->Position();
    EXPECT_LT(glm::distance(Vec2(last), Vec2(goal)), 0.01f);
}

TEST_F(RescueBoard, ALostLevelOffersAnotherGoAtTheSameBoard) {
    OpenStory();
    Level()->allLevelConfigs.at(1)->stepLimit = 1;
    ObserverMgr::notifyObserver("CreateLevelMap", 1); // a story choice: its moves count
    driver.WaitUntil("the board", [] { return Level()->isMapReady; });
    driver.WaitUntil("its slide", [] { return Level()->isPlayable() && Level()->IsCalm(); });
    StandInRescueScreen::calls.clear();
    const int stars = PlayerData::StarCount();
    EXPECT_EQ(Bot(driver).Play(), BotOutcome::Lost);
    driver.WaitUntil("the end", [] { return Level()->isCheckingToEndGame; });
    EXPECT_EQ(StandInRescueScreen::calls, std::vector<std::string>{"fail"});
    EXPECT_EQ(PlayerData::StarCount(), stars);

    ObserverMgr::notifyObserver("CreateLevelMap"); // the retry
    driver.WaitUntil("the same board again", [] { return Level()->isPlayable() && Level()->IsCalm(); });
    EXPECT_EQ(Level()->rescueLevelIdx, 1);
    EXPECT_EQ(Level()->gameStatus, LevelGameStatus::Start);
    EXPECT_EQ(LevelSceneMgr::getRemainStep_IncludeExtra(), 1);
}

TEST_F(RescueBoard, AWinEndsOnlyOnceItsLastPiecesHaveLanded) {
    OpenStory();
    StartMiniLevel(1002);
    StandInRescueScreen::calls.clear();
    Level()->AddFlyingCount(LevelCollectType::JewelRed);
    Level()->SetOverType(LevelGameOverType::Success);
    Level()->SetGameStatus(LevelGameStatus::Over);
    driver.Wait(1);
    EXPECT_FALSE(Level()->isCheckingToEndGame);
    Level()->RemoveFlyingCount(LevelCollectType::JewelRed);
    driver.WaitUntil("the end", [] { return Level()->isCheckingToEndGame; });
    EXPECT_EQ(StandInRescueScreen::calls.front(), "success");
}

TEST_F(RescueBoard, LeavingAMiniLevelTakesTheBoardAwayAtOnce) {
    OpenStory();
    StartMiniLevel(1002);
    StandInRescueScreen::calls.clear();
    Level()->SetGameStatus(LevelGameStatus::Over);
    driver.WaitUntil("the end", [] { return Level()->isCheckingToEndGame; });
    EXPECT_TRUE(Level()->isChessHided);
    EXPECT_FALSE(RescueTempDecorateU::IsTempMiniPlaying());
    EXPECT_EQ(StandInRescueScreen::calls, (std::vector<std::string>{"hide", "abort"}));
}

// The story's gems match like plain pieces, and an idle player is shown such a move like any other.
TEST_F(RescueBoard, AMoveOfGemsIsHintedToo) {
    PrefsU::SetInt("tip_enabled", 1);
    OpenStory();
    StartMiniLevel(1002);
    LeaveNoMove();
    const int gem = ElementU::GetIndex(3, 2);
    for (const int cell : {ElementU::GetIndex(4, 0), ElementU::GetIndex(4, 1), gem})
        Put(cell, FlexElementType::Jewel_Rescue2);
    ASSERT_TRUE(Level()->IsHaveExchageToMatch());
    LevelPlay::WaitUntilCalm(driver);
    driver.Wait(10.5f);
    ASSERT_TRUE(Level()->Hints().suggestedMatch);
    EXPECT_EQ(Level()->Hints().suggestedMatch->moveTile, Level()->GetElementSprite(gem));
    LevelPlay::Swap(driver, 3, 2, 4, 2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelPlay::BoardText().find('#'), std::string::npos); // the level drops no gems
    EXPECT_EQ(LevelSceneMgr::usedStep, 0);
}

// Laying frost again where there is some already feeds the rescue screen's energy bar.
TEST_F(RescueBoard, GlassLaidOverGlassIsReportedAsEnergy) {
    OpenStory();
    Level()->allLevelConfigs[2] = LevelText::Parse("difficulty Rescue\ncolors r g b y\ngoal Glass\nlet f ?+Glass1\n"
                                                   "board\n . . . . .\n . f f f .\n . . . . .\n");
    StartMiniLevel(1003);
    const auto reported = std::make_shared<std::vector<int>>();
    ObserverMgr::addObserver("Rescue_Element_Repeat",
                             {std::weak_ptr(reported), [list = reported.get()](int count) { list->push_back(count); }});
    // The second row has frost from its second cell to its fourth: two of these four cells have some already.
    const std::vector<int> cells{5, 6, 7, 10};
    ObserverMgr::notifyObserver("CreateGlassByList", cells, true);
    EXPECT_EQ(*reported, std::vector<int>{2});
    EXPECT_TRUE(GroundSpriteU::IsGlass(5) && GroundSpriteU::IsGlass(10));
}

// However often it is dealt, a board of one colour holds a match; after the last deal it keeps its pieces.
TEST_F(RescueBoard, ABoardThatIsNeverDealtWithoutAMatchKeepsItsLastDeal) {
    OpenStory();
    Level()->allLevelConfigs[1] = LevelText::Parse(
        "difficulty Rescue\ncolors r\nweight Jewel_Rescue1 0; Jewel_Rescue2 0\ngoal r 99\nboard\n . . .\n . . .\n");
    StartMiniLevel(1002);
    EXPECT_EQ(LevelPlay::BoardText(), "rrr\nrrr");
}

// A potted plant finds its line in the level that runs, the rescue board's as well as a normal level's.
TEST_F(RescueBoard, APottedPlantFindsItsLineOnARescueBoard) {
    OpenStory();
    Level()->allLevelConfigs[1] =
        LevelText::Parse("difficulty Rescue\ncolors r g b y\ngoal Lvy 1\nboard\n . . .\n . . .\n . . .\nplant a3-a1\n");
    StartMiniLevel(1002);
    const Ref<Lvy> pot = Level()->GetElementSprite(6).As<Lvy>();
    ASSERT_TRUE(pot);
    EXPECT_TRUE(pot->AtPot());
    EXPECT_EQ(Level()->GetElementSprite(0).As<Lvy>()->Index(), 2);
}

// A mini level asked for while the last board is still being built does not start, and the room is told so.
TEST_F(RescueBoard, AMiniLevelAskedForWhileABoardIsBuiltDoesNotStart) {
    OpenStory();
    RescueTempDecorateU::SetTempMiniSwitches(true, 1002);
    ASSERT_TRUE(Level()->StartTempMiniLevel(1));
    StandInRescueScreen::calls.clear();
    RescueTempDecorateU::SetTempMiniSwitches(true, 1003);
    EXPECT_FALSE(Level()->StartTempMiniLevel(2));
    EXPECT_FALSE(RescueTempDecorateU::IsTempMiniPlaying());
    EXPECT_EQ(StandInRescueScreen::calls, std::vector<std::string>{"abort"});
}

// Once a board of the scene had vines, the boards after it draw their backgrounds cell by cell, and the rescue board
// leaves magic lamps unjoined.
TEST_F(RescueBoard, AfterABoardWithVinesEveryBoardDrawsItsCellsOneByOne) {
    OpenStory();
    const auto drawnByCell = [] {
        return std::ranges::all_of(MapGridU::MapElementGridArr(),
                                   [](const MapGrid* grid) { return bool(grid->gridBg); });
    };
    const auto plain =
        LevelText::Parse("difficulty Rescue\ncolors r g b y\ngoal r 99\nboard\n . . .\n . . .\n . . .\n");
    Level()->allLevelConfigs[1] = plain;
    StartMiniLevel(1002);
    EXPECT_FALSE(drawnByCell());
    EXPECT_FALSE(Level()->NeedSkyCover);
    Level()->HideUIandChess();
    RescueTempDecorateU::ClearTempMini();

    Level()->allLevelConfigs[1] =
        LevelText::Parse("difficulty Rescue\ncolors r g b y\ngoal r 99\nlet v ?+Vine\nboard\n v . .\n . . .\n . . .\n");
    StartMiniLevel(1002);
    EXPECT_TRUE(Level()->NeedSkyCover);
    Level()->HideUIandChess();
    RescueTempDecorateU::ClearTempMini();

    Level()->allLevelConfigs[1] = plain;
    StartMiniLevel(1002);
    EXPECT_TRUE(Level()->NeedSkyCover);
    EXPECT_TRUE(drawnByCell());
}

// An origami sheet's picture stands a little inside the middle of its square of four by four.
TEST_F(RescueBoard, AnOrigamiSheetStandsByItsFirstCell) {
    OpenStory();
    Level()->allLevelConfigs[1] = LevelText::Parse("difficulty Rescue\ncolors r g b y\ngoal r 99\nboard\n"
                                                   " . . . . .\n . . . . .\n . . . . .\n . . . . .\n . . . . .\n"
                                                   "origami b2 Down\n");
    StartMiniLevel(1002);
    const Ref<GroundSprite> sheet = Level()->Board().origamisDic.ValueOr(6);
    ASSERT_TRUE(sheet);
    const Vec3 offset = sheet->node->Position() - Level()->getTilePosition(6);
    EXPECT_NEAR(offset.x, 1.695f, 1e-4f);
    EXPECT_NEAR(offset.y, -1.695f, 1e-4f);
}

TEST(RescueTempDecorate, OnlyTheFirstRoomsThreeTasksStartMiniLevels) {
    for (const auto& [task, miniLevel] : {std::pair{1001, 0}, {1002, 1}, {1003, 2}, {1004, 3}, {1005, 0}, {-1, 0}}) {
        EXPECT_EQ(RescueTempDecorateU::GetMiniRescueLevelIdx(task), miniLevel) << task;
        EXPECT_EQ(RescueTempDecorateU::IsMiniLevelDecorateId(task), miniLevel > 0) << task;
    }
    RescueTempDecorateU::SetTempMiniSwitches(false, 1003);
    EXPECT_EQ(RescueTempDecorateU::CurrentMiniDecorateId(), 0);
    RescueTempDecorateU::SetTempMiniSwitches(true, 1003);
    EXPECT_TRUE(RescueTempDecorateU::TempMini_NoCostStep());
    EXPECT_EQ(RescueTempDecorateU::CurrentMiniDecorateId(), 1003);
}

// What the rescue board leaves out may not be in its levels, and a mini level must stay winnable without moves.
TEST(RescueLevels, EveryStoryListsLevelsThatTheRescueBoardCanPlay) {
    Driver driver;
    driver.OpenStage();
    ASSERT_TRUE(RescueLevelCFG::getVo(kFirstLaunchStory));
    for (const RescueLevelVo& story : RescueLevelCFG::Rows()) {
        for (const std::string& part : Strings::Split(story.Levels, '|')) {
            SCOPED_TRACE(Format("story {0}, level {1}", story.Id, part));
            const std::optional<int> levelId = Strings::ParseInt(part);
            ASSERT_TRUE(levelId);
            std::shared_ptr<LevelConfig> level;
            ConfigMgr::Instance()->GetRescueLevelConfig(
                *levelId, Unowned([&level](std::shared_ptr<LevelConfig> loaded) { level = loaded; }));
            driver.WaitUntil("the level", [&] { return bool(level); });
            EXPECT_EQ(level->levelDifficultyType, LevelDifficultyType::Rescue);
            const auto goals =
                std::ranges::count_if(level->levelTargetConfig.levelTargetList, [](const LevelTarget& goal) {
                    return goal.collectType != LevelCollectType::None || goal.targetType == LevelTargetType::RescueCd;
                });
            EXPECT_EQ(goals, 1) << "the screen has one goal item";
            EXPECT_TRUE(level->whaleBoxConfigDic.empty() && level->teslaConfigDic.empty() &&
                        level->gachaConfigDic.empty() && level->lampGeneratorDic.empty());
            EXPECT_TRUE(level->obstructConfigList.empty() && level->conveyorDic.empty() &&
                        level->magicLampList.empty() && level->movingFrameList.empty());
            int stated = 0;
            for (const auto& [kind, weight] : level->colorWeightDic) stated += std::max(weight, 0);
            EXPECT_LE(stated, 100);
        }
    }
}

// A rescue board has no start window: boosters ticked in a level's start window that was closed unpaid, or a win
// streak's that a level left unplaced, are not placed on it after its first move.
TEST_F(RescueBoard, BoostersLeftByAnotherLevelsStartAreNotPlacedOnTheBoard) {
    LevelSceneMgr::usingGameStartItemIds = {int(ItemId::Item_StartBomb)};
    LevelSceneMgr::winningStreakRewards = {{.itemId = int(ItemId::Item_StartColor), .rewardCount = 1}};
    OpenStory();
    Level()->allLevelConfigs[1] = LevelText::Parse("difficulty Rescue\ncolors r g b y\ngoal r 99\n"
                                                   "board\n r g r y\n g r g b\n b y b y\n y b y b\n");
    StartMiniLevel(1002);
    LevelPlay::Swap(driver, 0, 1, 1, 1);
    driver.Wait(3);
    LevelPlay::WaitUntilCalm(driver);
    const std::string board = LevelPlay::BoardText();
    EXPECT_EQ(board.find_first_of("-|*^@"), std::string::npos) << board;
    EXPECT_TRUE(LevelSceneMgr::usingGameStartItemIds.empty());
    EXPECT_TRUE(LevelSceneMgr::winningStreakRewards.empty());
}

// Two matches made by one swap are cleared together, and the rescue board keeps their pieces from each other's side
// hits: the television of the second match, beside the first, takes only its own match's hit.
TEST_F(RescueBoard, APieceOfAMatchTakesNoSideHitFromAnotherClearedWithIt) {
    OpenStory();
    Level()->allLevelConfigs[1] = LevelText::Parse("difficulty Rescue\ncolors r g b y p\nweight Jewel_Rescue1 0\n"
                                                   "weight Jewel_Rescue2 0\ngoal r 30\nboard\n"
                                                   "  r r TV_Blue r g\n"
                                                   "  y g y b p\n"
                                                   "  g p g b y\n"
                                                   "  p y p g y\n"
                                                   "  y g y p g\n");
    StartMiniLevel(1002);
    const Ref<ElementSprite> tv = Level()->GetElementSprite(ElementU::GetIndex(0, 2));
    ASSERT_TRUE(tv && tv->GetFlexElementType() == FlexElementType::TV_Blue);
    ASSERT_EQ(tv->showHp(), 5);
    // The reds of the top row, and the television over two blues in the fourth column.
    LevelPlay::Swap(driver, 0, 2, 0, 3);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(tv->showHp(), 4) << LevelPlay::BoardText();
    EXPECT_TRUE(Level()->Board().AllMatchedIndex.empty());
}

// Once the level is over the board fills on its own, with colours that come to rest: a piece dropped where two of a
// colour stand beside it is never of that colour, so the end is not held back by a cascade of its own drops.
TEST_F(RescueBoard, PiecesDroppedAfterTheEndDoNotCompleteALine) {
    OpenStory();
    Level()->allLevelConfigs[1] = LevelText::Parse("difficulty Rescue\ncolors r g b y\n"
                                                   "weight Jewel_Rescue1 0; Jewel_Rescue2 0\ngoal r 99\nboard\n"
                                                   " r r g b\n g b r y\n b y g r\n y g b y\n");
    StartMiniLevel(1002);
    // A win whose last piece is still flying: the level is over, and its end waits while the board plays on.
    Level()->AddFlyingCount(LevelCollectType::JewelRed);
    Level()->SetOverType(LevelGameOverType::Success);
    Level()->SetGameStatus(LevelGameStatus::Over);
    const int entrance = ElementU::GetIndex(0, 2);
    for (int drop = 0; drop < 30; ++drop) {
        SCOPED_TRACE(drop);
        const Ref<ElementSprite> piece = Level()->GetElementSprite(entrance);
        ASSERT_TRUE(piece);
        Level()->RemoveElementSprite(entrance);
        piece->MarkAndReturnToPool();
        LevelPlay::WaitUntilCalm(driver);
        ASSERT_TRUE(Level()->GetElementSprite(entrance));
        EXPECT_NE(Level()->GetElementSprite(entrance)->GetFlexElementType(), FlexElementType::Jewel_Red);
        ASSERT_EQ(LevelPlay::BoardText().substr(0, 2), "rr") << "a dropped red completed the line";
    }
    EXPECT_FALSE(Level()->isCheckingToEndGame);
}
