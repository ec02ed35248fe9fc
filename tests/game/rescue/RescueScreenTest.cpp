// The rescue scene's screen over the first story's room: its hubs, the opening talk, the goal item, the countdown,
// and the rescue windows round it.
#include "engine/assets/Assets.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"
#include "engine/text/Label.h"
#include "game/config/LevelTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/StoryTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/rescue/ui/RescueGameStartAlert.h"
#include "game/rescue/ui/RescueGoalItem.h"
#include "game/rescue/ui/RescueHelpScene.h"
#include "game/rescue/ui/RescueLevelScene.h"
#include "game/rescue/ui/RescueLevelSelectView.h"
#include "game/rescue/ui/RescueSceneUI.h"
#include "game/rescue/ui/RescueSuccessAlert.h"
#include "game/resources/ResU.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/HGSingleDecorationNew.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/LevelPlay.h"
#include "lab/bot/Bot.h"
#include "lab/bot/BotMoves.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStoryRow = 6; // the first launch's
constexpr std::string_view kRoomTemplate = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1";

Ref<RescueLevelLogic> Host() { return RescueLevelLogic::Instance(); }
Ref<RescueSceneUI> Screen() { return RescueSceneUI::Instance(); }

std::string TextOf(Ref<Node> root, std::string_view name) {
    const Ref<Node> found = root->FindDescendant(name);
    return found ? found->GetComponent<Label>()->Text() : "(none)";
}

bool Shows(Ref<Node> root, std::string_view name) {
    const Ref<Node> found = root->FindDescendant(name);
    return found && found->ActiveInHierarchy();
}

class RescueScreen : public testing::Test {
protected:
    // A new player in the first story's room, with the screen over it and no board yet.
    // With `dialog`, the room's opening talk is these lines, and it has not been shown yet.
    void OpenStory(std::vector<int> decorated = {1001}, std::string dialog = {}) {
        if (!Assets::Exists(kRoomTemplate)) {
            const Ref<Node> room = Node::CreatePrototype("HelpScene_1");
            room->AddComponent<HGDecorateNewManager>();
            Assets::Provide(std::string(kRoomTemplate), Template::Of(room).Data());
        }
        driver.SaveReturningPlayer(1);
        PlayerData::GetHelpGameData().mHadDecoratedIdList = std::move(decorated);
        PlayerData::GetHelpGameData().SaveData();
        driver.Launch();
        if (!dialog.empty()) {
            DecorationChapterCFG::at(1).Dialog = dialog;
            PrefsU::SetInt(RescueSceneUI::kTalkPrefsKey, -1); // the launch has been through the room already
        }
        GameMgr::lastSelectRescueId = kStoryRow;
        GameMgr::lastSelectRescueLevelId = 1;
        SceneMgr::Instance()->LoadScene(SceneName::kRescue);
        driver.WaitForScene(SceneName::kRescue);
        driver.WaitUntil("the story and its screen",
                         [] { return Host() && Host()->allLevelConfigs.size() == 3 && bool(Screen()); });
    }

    // The board's first swap that the bot would play neither moves nor matches a piece.
    void ExpectTheNextSwapRefused() {
        const std::vector<BotMove> moves = RankMoves();
        const auto swap = std::ranges::find_if(moves, [](const BotMove& move) { return !move.IsTap(); });
        ASSERT_NE(swap, moves.end());
        using namespace ElementU;
        const Ref<ElementSprite> piece = Host()->GetElementSprite(swap->from);
        LevelPlay::Swap(driver, GetRow(swap->from), GetCol(swap->from), GetRow(swap->to), GetCol(swap->to));
        driver.Step(3);
        EXPECT_TRUE(Host()->IsCalm()) << "the pieces swapped";
        driver.Wait(0.5f);
        EXPECT_EQ(Host()->GetElementSprite(swap->from), piece) << "the swap matched";
    }

    void StartMiniLevel(int decorationId) {
        RescueTempDecorateU::SetTempMiniSwitches(true, decorationId);
        ASSERT_TRUE(Host()->StartTempMiniLevel(RescueTempDecorateU::GetMiniRescueLevelIdx(decorationId)));
        Screen()->OnEnterTempMiniLevel();
        driver.WaitUntil("the board to slide in", [] { return Host()->isPlayable() && Host()->IsCalm(); });
    }

    // Turns the running board's goal into an energy countdown of `seconds`, and sets the screen up again.
    void MakeCountdown(int seconds, int energy) {
        LevelTarget& goal = Host()->levelConfig->levelTargetConfig.levelTargetList.at(0);
        goal = {.targetType = LevelTargetType::RescueCd,
                .collectType = LevelCollectType::RescueEnergy,
                .collectCount = seconds};
        Host()->rescueEnergy = energy;
        Screen()->Init();
    }

    Ref<Node> Hub(std::string_view name) const { return Screen()->node->FindDescendant(name); }

    Driver driver;
};

}

TEST_F(RescueScreen, AMiniLevelSwapsTheHubsAndShowsEndlessMoves) {
    PrefsU::SetInt(RescueSceneUI::kTalkPrefsKey, 1);
    OpenStory();
    driver.Wait(1);
    const Ref<UIEnableMove> level = Hub("LevelHub")->GetComponent<UIEnableMove>();
    const Ref<UIEnableMove> room = Hub("topHub")->GetComponent<UIEnableMove>();
    EXPECT_TRUE(room->node->ActiveInHierarchy());
    EXPECT_EQ(level->node->LocalPosition(), level->startPos);

    StartMiniLevel(1002);
    driver.Wait(1);
    EXPECT_FALSE(room->node->ActiveSelf());
    EXPECT_EQ(level->node->LocalPosition(), level->endPos + Vec3(0));
    EXPECT_EQ(Screen()->StepText()->TextStr(), "∞");
    // The hub came in with the board: the same time, on the same curve.
    EXPECT_EQ(level->duration, Host()->uiEnableMove()->duration);
    EXPECT_EQ(level->ease, Ease::InOutBack);
}

TEST_F(RescueScreen, TheOpeningTalkTypesItsLinesAndItsEndBringsTheHubIn) {
    OpenStory({}, "7210006|7210030|7210026");
    const Ref<Node> root = Screen()->node;

    // The first task's entrance hands over to the talk.
    driver.WaitUntil("the talk", [] { return Screen()->IsTalkRunning(); });
    EXPECT_FALSE(Screen()->IsDecorateIntroPlayed());
    EXPECT_FALSE(Hub("topHub")->ActiveInHierarchy());
    EXPECT_FALSE(Screen()->ShowOpeningTalk(1)); // it runs already
    EXPECT_EQ(PrefsU::GetInt(RescueSceneUI::kTalkPrefsKey, -1), 1);
    driver.WaitUntil("the first line", [root] { return Shows(root, "nextTalkObj"); });
    EXPECT_EQ(TextOf(root, "talkContent"), TextOf(root, "talkContentTemp"));
    // The speaker's round portrait stands whole on the screen, as in every other talk.
    const Rect screen = root->FindDescendant("talkObj")->WorldRect();
    const Rect portrait = root->FindDescendant("roleImg")->WorldRect();
    EXPECT_GE(portrait.x, screen.x);
    EXPECT_LE(portrait.Max().x, screen.Max().x);
    EXPECT_LE(portrait.Max().y, screen.Max().y);

    Screen()->OnNextTalkBtnClick(); // the second line: a pause, then it types itself
    driver.Step(2);
    EXPECT_FALSE(Shows(root, "nextTalkObj"));
    driver.Wait(1);
    const std::string partly = TextOf(root, "talkContent");
    EXPECT_FALSE(partly.empty());
    EXPECT_LT(partly.size(), TextOf(root, "talkContentTemp").size());
    Screen()->OnNextTalkBtnClick(); // completes it
    EXPECT_EQ(TextOf(root, "talkContent"), TextOf(root, "talkContentTemp"));
    EXPECT_TRUE(Shows(root, "nextTalkObj"));
    Screen()->OnNextTalkBtnClick(); // the last line
    driver.Wait(2.5f);
    EXPECT_FALSE(Shows(root, "nextTalkObj")); // it has none
    EXPECT_TRUE(Screen()->IsTalkRunning());

    Screen()->OnNextTalkBtnClick(); // past the last line
    EXPECT_FALSE(Screen()->IsTalkRunning());
    EXPECT_TRUE(Shows(root, "talkObj"));
    driver.Wait(0.8f);
    EXPECT_FALSE(Shows(root, "talkObj"));
    EXPECT_TRUE(Screen()->IsDecorateIntroPlayed());
    EXPECT_TRUE(Hub("topHub")->ActiveInHierarchy());
}

TEST_F(RescueScreen, SkippingDuringTheTypingClosesTheTalkAtOnce) {
    OpenStory({}, "7210006||7210026"); // an empty line between two
    driver.WaitUntil("the talk", [] { return Screen()->IsTalkRunning(); });
    Screen()->OnSkipTalkBtnClick();
    EXPECT_EQ(TextOf(Screen()->node, "talkContent"), "");
    EXPECT_FALSE(Screen()->IsTalkRunning());
    driver.Wait(0.5f);
    EXPECT_FALSE(Screen()->IsDecorateIntroPlayed()); // the panel is still leaving
    driver.Wait(0.3f);
    EXPECT_TRUE(Screen()->IsDecorateIntroPlayed());
}

TEST_F(RescueScreen, ACountdownIsWonByFillingTheEnergyBar) {
    OpenStory();
    StartMiniLevel(1002);
    MakeCountdown(30, 3);
    ASSERT_TRUE(Screen()->IsCd());
    EXPECT_TRUE(Hub("_cdObj")->ActiveSelf());
    EXPECT_FALSE(Hub("_goalObj")->ActiveSelf());
    ObserverMgr::notifyObserver("Rescue_Element_Energy", 2);
    EXPECT_FALSE(Screen()->IsFinished());
    ObserverMgr::notifyObserver("Rescue_Element_Energy"); // one, without a place
    EXPECT_TRUE(Screen()->IsFinished());
    driver.Wait(0.9f);
    EXPECT_EQ(Host()->overType, LevelGameOverType::None);
    driver.Wait(0.2f);
    EXPECT_EQ(Host()->gameStatus, LevelGameStatus::Over);
    EXPECT_EQ(Host()->overType, LevelGameOverType::Success);
}

// The warning in the last six seconds, the banner and the retry window once, and no win for energy that comes late.
TEST_F(RescueScreen, ACountdownThatRunsOutFailsOnceAndIgnoresLateEnergy) {
    OpenStory();
    StartMiniLevel(1003);
    MakeCountdown(10, 5);
    driver.Wait(3);
    EXPECT_FALSE(Hub("_redTipObj")->ActiveSelf());
    driver.Wait(2.5f);
    EXPECT_TRUE(Hub("_redTipObj")->ActiveSelf());
    driver.Wait(5);
    EXPECT_TRUE(Screen()->IsFinished());
    EXPECT_FALSE(Hub("_redTipObj")->ActiveSelf());
    EXPECT_TRUE(Hub("_failObj")->ActiveSelf());

    ObserverMgr::notifyObserver("Rescue_Element_Energy", 5);
    EXPECT_EQ(Screen()->CurEnergy(), 0);
    Screen()->ShowFail(); // the level's own end as well
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Wait(2);
    EXPECT_EQ(Host()->overType, LevelGameOverType::None);
    const auto retry = UIMgr::Instance()->GetAlert<RescueGameStartAlert>(RescueGameStartAlert::kKey);
    ASSERT_TRUE(retry);
    EXPECT_TRUE(retry->IsRetry());
    EXPECT_FALSE(Hub("_failObj")->ActiveSelf());

    driver.Tap("_retryButton"); // the same board again, and its countdown afresh
    driver.WaitForWindowToClose("RescueGameStartAlert");
    driver.WaitUntil("the board again", [] { return Host()->isPlayable() && Host()->IsCalm(); });
    EXPECT_EQ(Host()->rescueLevelIdx, 2);
    EXPECT_EQ(Host()->gameStatus, LevelGameStatus::Start);
    EXPECT_FALSE(Screen()->IsFinished());
}

// Once a countdown level is decided, lost when its clock runs out or won when its bar fills (the win itself lands a
// second later), the board takes no swap: nothing moves or matches under the banner.
TEST_F(RescueScreen, ADecidedCountdownBoardTakesNoMoreSwaps) {
    const auto expectSwapRefused = [this] {
        ASSERT_TRUE(Screen()->IsFinished());
        ASSERT_EQ(Host()->gameStatus, LevelGameStatus::Start); // the level's own end is still to come
        ExpectTheNextSwapRefused();
    };
    OpenStory();
    StartMiniLevel(1003);
    MakeCountdown(2, 5);
    driver.Wait(2.2f);
    {
        SCOPED_TRACE("the clock ran out");
        expectSwapRefused();
    }

    driver.WaitForWindow("RescueGameStartAlert");
    driver.Tap("_retryButton");
    driver.WaitForWindowToClose("RescueGameStartAlert");
    driver.WaitUntil("the board again", [] { return Host()->isPlayable() && Host()->IsCalm(); });
    MakeCountdown(30, 5);
    ObserverMgr::notifyObserver("Rescue_Element_Energy", 5);
    {
        SCOPED_TRACE("the bar filled");
        expectSwapRefused();
    }
}

// A board whose last goal piece is counted takes no swap while that piece is still flying to the goal item: the level
// is won, though its end lands only with the piece. The board took swaps until then.
TEST_F(RescueScreen, ABoardWonByItsGoalsTakesNoSwapWhileTheLastGoalFlies) {
    OpenStory();
    StartMiniLevel(1003);
    ASSERT_TRUE(Host()->TakesInput()) << "a board still short of its goals takes swaps";
    const LevelCollectType goal = Host()->levelConfig->levelTargetConfig.levelTargetList.at(0).collectType;
    const int missing = CollectTargetU::GetNeedCollectCount(goal);
    ASSERT_GT(missing, 0);
    LevelSceneMgr::addAlreadyCollectCount(goal, missing);
    Host()->AddFlyingCount(goal); // the last piece is on its way; the goal item has not counted it yet
    ASSERT_EQ(Host()->gameStatus, LevelGameStatus::Start);
    ASSERT_FALSE(Screen()->IsFinished());
    ExpectTheNextSwapRefused();
}

// Too few stars after the won one: the task stays open, and the player can tap it again.
TEST_F(RescueScreen, AWonMiniLevelThatCannotPayForItsTaskLeavesItOpen) {
    OpenStory();
    DecorationTaskCFG::at(1002).CostStarNumberNew = 2;
    PlayerData::SetStarCount(0);
    driver.Wait(1);
    driver.Tap("Task1002/decorationBtn");
    driver.WaitUntil("the mini level's board", [] { return Host()->isPlayable() && Host()->IsCalm(); });
    Bot bot(driver);
    ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
    driver.WaitUntil("the way back to the room", [] { return !RescueTempDecorateU::IsTempMiniPlaying(); }, 60);
    driver.Wait(1);
    EXPECT_FALSE(PlayerData::GetHelpGameData().IsDecorationFinished(1002));
    EXPECT_EQ(PlayerData::StarCount(), 1);
    const Ref<ButtonEx> button = driver.Find("Task1002/decorationBtn")->GetComponent<ButtonEx>();
    EXPECT_TRUE(button->node->ActiveInHierarchy());
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(Hub("forbidTouchObj")->ActiveSelf());
}

TEST_F(RescueScreen, TheGoalTickPopsInBeforeTheTaskIsDecorated) {
    OpenStory();
    StartMiniLevel(1002);
    const Ref<RescueGoalItem> goal = Screen()->UiGoalItem();
    const LevelTarget target = goal->currentTarget();
    EXPECT_EQ(TextOf(goal->node, "Count"), "0/" + std::to_string(target.RealCollectCount()));

    Host()->AddFlyingCount(target.collectType);
    LevelSceneMgr::levelGoalAlreadyCollectDic[target.collectType] = target.RealCollectCount() + 1;
    goal->UpdateGoal(true, true);
    EXPECT_FALSE(goal->IsCompleted()); // one is still on its way

    Host()->RemoveFlyingCount(target.collectType); // it has landed
    goal->UpdateGoal(true, true);
    ASSERT_TRUE(goal->IsCompleted());
    const auto appeared = std::make_shared<bool>(false), atOnce = std::make_shared<bool>(false);
    goal->WhenCompletedAppearFinished(Unowned([appeared] { *appeared = true; }));
    EXPECT_FALSE(*appeared);
    driver.Wait(0.8f);
    EXPECT_TRUE(*appeared);
    goal->WhenCompletedAppearFinished(Unowned([atOnce] { *atOnce = true; }));
    EXPECT_TRUE(*atOnce);
}

TEST_F(RescueScreen, TheBoardIsPutInLevelModeOnlyOnceItIsReady) {
    OpenStory();
    const Ref<RescueLevelScene> scene = Scenes::FindFirst<RescueLevelScene>();
    ASSERT_TRUE(scene);
    driver.Wait(1);
    EXPECT_FALSE(scene->IsRealStarted());
    StartMiniLevel(1002);
    EXPECT_TRUE(scene->IsRealStarted());
}

TEST_F(RescueScreen, TheCoinsOfTheMovesLeftAreCountedOnTheGoalItem) {
    OpenStory();
    StartMiniLevel(1002);
    ObserverMgr::notifyObserver("LevelFinalRewardCoin", 35);
    EXPECT_EQ(TextOf(Screen()->UiGoalItem()->node, "Count"), "35/0");
    EXPECT_EQ(Screen()->StepText()->TextStr(), "0");
}

// ---- The windows round the scene ----

TEST(RescueOffer, ThePlayButtonStartsTheRescueOnce) {
    Driver driver;
    driver.SaveReturningPlayer(5);
    driver.Launch();
    RescueGameStartAlert::Show(false);
    const auto window = driver.WaitForWindow("RescueGameStartAlert").As<RescueGameStartAlert>();
    EXPECT_EQ(GameMgr::lastSelectRescueId, 0);
    EXPECT_FALSE(window->node->FindDescendant("_retryButton")->ActiveSelf());
    window->StartGame();
    window->StartGame();
    driver.Step(2);
    EXPECT_FALSE(window->IsStarted());
    driver.Wait(0.1f);
    ASSERT_TRUE(window->IsStarted());
    EXPECT_TRUE(GameMgr::IsRescueLevel);
}

TEST(RescueOffer, SkippingPutsTheOfferOffUntilAFurtherLevel) {
    Driver driver;
    driver.SaveReturningPlayer(7);
    driver.Launch();
    static std::vector<std::string> heard;
    ObserverMgr::addObserver("MainSceneUI_RefreshStartBtn", [] { heard.push_back("MainSceneUI_RefreshStartBtn"); });
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", [] { heard.push_back("MainScene_CheckAutoShowAlert"); });
    RescueGameStartAlert::Show(false);
    const auto window = driver.WaitForWindow("RescueGameStartAlert").As<RescueGameStartAlert>();
    heard.clear();
    window->SkipGame();
    EXPECT_EQ(PlayerData::LastRescueLevelId(), PlayerData::MaxUnlockLevelId());
    EXPECT_EQ(heard, (std::vector<std::string>{"MainSceneUI_RefreshStartBtn", "MainScene_CheckAutoShowAlert"}));
    driver.WaitForWindowToClose("RescueGameStartAlert");
}

// A story's place runs from the top of the screen to its foot on every shape, as a room does, with no band of the
// sky behind it above or below; on the phones it spans the width too. So does the haze of the desert's sandstorm.
TEST_F(RescueScreen, AStorysPlaceCoversTheScreenOnEveryShape) {
    OpenStory();
    for (const Vec2Int shape : {Vec2Int(1080, 1920), Vec2Int(1080, 2400), Vec2Int(1536, 2048)}) {
        driver.Resize(shape);
        driver.Wait(0.5f);
        for (const int sceneId : {1, 2, 3, 4}) {
            SCOPED_TRACE(Format("story {0} on {1}x{2}", sceneId, shape.x, shape.y));
            Screen()->ShowStory(sceneId);
            driver.WaitUntil("the story", [] { return bool(Screen()->Story()); });
            driver.Wait(0.5f);
            const Ref<Node> story = Screen()->Story()->node;
            std::vector<Ref<Node>> covers{story->FindDescendant("Old")};
            if (sceneId == 4) covers.push_back(story->FindDescendant("Storm"));
            for (const Ref<Node>& cover : covers) {
                ASSERT_TRUE(cover);
                const Rect place = driver.ScreenRectOf(cover);
                EXPECT_LE(place.y, 1.f) << cover->Name();
                EXPECT_GE(place.Max().y, float(shape.y) - 1) << cover->Name();
                if (shape.x == 1080) {
                    EXPECT_LE(place.x, 1.f) << cover->Name();
                    EXPECT_GE(place.Max().x, float(shape.x) - 1) << cover->Name();
                }
            }
            Destroy(story);
            driver.Wait(0.1f);
        }
    }
}

TEST(RescueStory, TheCelebrationsLineStandsClearOfPosyAndTheAnimal) {
    Driver driver;
    driver.OpenStage();
    for (const std::string path :
         {"Prefabs/UI/Rescue/Scene/RescueSuccess1", "Prefabs_remote/UI/Rescue/Scene/RescueSuccess2",
          "Prefabs_remote/UI/Rescue/Scene/RescueSuccess3", "Prefabs_remote/UI/Rescue/Scene/RescueSuccess4"}) {
        const Ref<Node> made = Instantiate(Template::Load("Assets/Res/" + path));
        driver.Wait(0.1f);
        const Rect line = made->Find("Line")->WorldRect();
        EXPECT_FALSE(line.Overlaps(made->Find("Posy")->WorldRect())) << path;
        EXPECT_FALSE(line.Overlaps(made->Find("Pal/body")->WorldRect())) << path;
        Destroy(made);
    }
}

TEST(RescueStory, EachWinMovesTheStoryOnAndTheThirdBringsTheReward) {
    Driver driver;
    driver.OpenStage();
    const Ref<Node> made = Instantiate(Template::Load("Assets/Res/Prefabs/UI/Rescue/Scene/RescueHelpScene1"));
    Scenes::KeepAcrossScenes(made);
    const Ref<RescueHelpScene> story = made->GetComponent<RescueHelpScene>();
    story->Init(1);
    static std::vector<int> asked;
    ObserverMgr::addObserver("CreateLevelMap", [](int level) { asked.push_back(level); });
    const auto offers = [&] { return std::vector<bool>{story->Offers(1), story->Offers(2), story->Offers(3)}; };
    EXPECT_EQ(offers(), (std::vector<bool>{true, false, false}));

    story->OnBtn1Click();
    EXPECT_EQ(asked, std::vector<int>{1});
    story->OnFinishedLevel(false); // lost: the same choice again
    EXPECT_EQ(offers(), (std::vector<bool>{true, false, false}));
    story->OnBtn1Click();
    story->OnFinishedLevel(true);
    driver.Wait(2);
    EXPECT_EQ(offers(), (std::vector<bool>{false, true, true}));

    story->OnBtn3Click(); // level 3 before level 2
    story->OnFinishedLevel(true);
    driver.Wait(3);
    EXPECT_EQ(offers(), (std::vector<bool>{false, true, false}));
    const int coins = PlayerData::GoldCoin();
    story->OnBtn2Click();
    story->OnFinishedLevel(true);
    EXPECT_TRUE(story->IsAllFinished());
    EXPECT_EQ(PlayerData::GoldCoin(), coins + LevelRewardCFG::at(6).BaseCoins);
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 3, 2}));
    driver.Wait(story->FinishedTime() - 0.2f);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(RescueSuccessAlert::kKey));
    driver.WaitForWindow("RescueSuccessAlert");
    driver.WaitUntil("the tap to go on", [] {
        return UIMgr::Instance()->GetAlert<RescueSuccessAlert>(RescueSuccessAlert::kKey)->CloseShows();
    });
    EXPECT_EQ(PlayerData::LastRescueLevelId(), PlayerData::MaxUnlockLevelId());
}

// ---- What the screen works out ----

TEST(RescueSums, AddedMovesCountUpInAtMostFiveSteps) {
    const auto shown = [](int remain, int add) {
        std::vector<int> steps;
        for (int i = 0; i < std::min(add, 5); ++i) steps.push_back(RescueSceneUI::ExtraStepShown(remain, add, i));
        return steps;
    };
    EXPECT_EQ(shown(10, 2), (std::vector<int>{9, 10}));
    EXPECT_EQ(shown(20, 7), (std::vector<int>{15, 17, 18, 19, 20}));
    EXPECT_EQ(shown(12, 10), (std::vector<int>{4, 6, 8, 10, 12}));
}

TEST(RescueSums, FlightTimesAndPlaces) {
    // Stars: the gap between them and the shortest flight, by the task's cost.
    for (const auto& [cost, gap, least] :
         {std::tuple{0, 0.15f, 0.5f}, {1, 0.15f, 0.5f}, {3, 0.15f, 0.5f}, {4, 0.1f, 0.3f}, {6, 0.1f, 0.3f}}) {
        EXPECT_EQ(RescueSceneUI::StarGap(cost), gap) << cost;
        EXPECT_EQ(RescueSceneUI::StarMinFlight(cost), least) << cost;
    }
    // Coins of a coin level: nearer than the first cell, as far as the last, farther still.
    EXPECT_FLOAT_EQ(RescueSceneUI::CoinDistanceFactor(1, 2, 8), 25.0f / 30);
    EXPECT_FLOAT_EQ(RescueSceneUI::CoinDistanceFactor(5, 2, 8), 25.0f / 30 + 11.0f / 60);
    EXPECT_FLOAT_EQ(RescueSceneUI::CoinDistanceFactor(8, 2, 8), 1.2f);
    EXPECT_FLOAT_EQ(RescueSceneUI::CoinDistanceFactor(12, 2, 8), 1.2f);
    // The celebration's title by the screen's design height.
    for (const auto& [height, y] :
         {std::pair{1600, -300.0f}, {1920, -300.0f}, {2160, -390.0f}, {2400, -480.0f}, {2800, -480.0f}})
        EXPECT_FLOAT_EQ(RescueSuccessAlert::TitleY(height), y) << height;
}

TEST(RescueSums, TheDevelopersListTakesTheRowsInOrderOfTheirNumbers) {
    RescueLevelCFG::items.clear();
    RescueLevelCFG::items["10"] = {.Id = 10, .Levels = "7|8"};
    RescueLevelCFG::items["2"] = {.Id = 2, .Levels = "3|x|5"};
    int listed = 0;
    const auto entries = RescueLevelSelectView::Entries(&listed);
    std::vector<std::pair<int, int>> seen;
    for (const auto& entry : entries) seen.emplace_back(entry.rescueId, entry.level);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 3}, {2, 5}, {10, 7}, {10, 8}}));
    EXPECT_EQ(listed, 5);
}

// The developer's list opens on its first levels, each one in reach of a tap.
TEST(RescueLevelList, ItsLevelsLieInView) {
    Driver driver;
    driver.OpenStage();
    UIMgr::Instance()->ShowAlert(RescueLevelSelectView::kKey);
    const Ref<BaseAlert> window = driver.WaitForWindow("RescueLevelSelectView");
    driver.Wait(0.5f);
    int inReach = 0;
    for (const Ref<Node>& item : window->node->FindDescendant("content")->Children())
        inReach += item->ActiveInHierarchy() && driver.ReachablePoint(item).has_value();
    EXPECT_EQ(inReach, int(RescueLevelSelectView::Entries().size()));
}

// The star count's icon hangs over the left end of its pill: the pill stands far enough in for all of it to show.
TEST_F(RescueScreen, TheStarCountShowsWholeAtTheScreensLeftEdge) {
    OpenStory();
    driver.Wait(1); // the hub has come down
    const Ref<Node> icon = Hub("topHub")->FindDescendant("Stars")->FindDescendant("Icon");
    ASSERT_TRUE(icon);
    const Rect shown = driver.ScreenRectOf(icon);
    EXPECT_GE(shown.x, 0) << "the star is cut by the screen's edge";
    const Rect bar = driver.ScreenRectOf(Hub("ProgressRoot")->FindDescendant("Bar"));
    EXPECT_LT(driver.ScreenRectOf(Hub("topHub")->FindDescendant("Stars")).Max().x, bar.x)
        << "the pill runs into the bar";
}

// A paid star's two trails are let go as it lands, and with the screen should the scene end during its flight, where
// the second trail stayed loaded for the run.
TEST_F(RescueScreen, AStarsTrailsAreLetGoAsItLandsOrWithTheScreen) {
    OpenStory();
    const std::vector<std::string> trails = {
        ResU::GetLoadAssetPath<Template>("Assets/Res/Effects/Particle/UI/HelpScene/StarCollectParticle_Trial1"),
        ResU::GetLoadAssetPath<Template>("Assets/Res/Effects/Particle/UI/HelpScene/StarCollectParticle_Trial2")};
    for (const bool endInFlight : {false, true}) {
        const Ref<Node> star = Node::Create("Star", Screen()->node);
        Screen()->FlyOneStarAction(star, 1, Vec3(0), Vec3(1, 2, 0), Vec3(2, 4, 0), 0.7f);
        driver.Wait(0.2f);
        for (const std::string& trail : trails) ASSERT_TRUE(ResU::IsCached(trail)) << trail << " flies";
        if (endInFlight) {
            SceneMgr::Instance()->LoadScene(SceneName::kMain);
            driver.WaitForHome();
        }
        driver.Wait(endInFlight ? 6 : 8.5f); // the flight, the second trail's fading, then five before a release
        for (const std::string& trail : trails)
            EXPECT_FALSE(ResU::IsCached(trail)) << trail << (endInFlight ? " after the scene ended" : " after landing");
    }
}
