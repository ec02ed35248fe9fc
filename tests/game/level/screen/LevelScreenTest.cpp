// The level's screen on a running level: its goal panel, its move counter, its avatar, its settings, the picture
// behind the board, the streak's boosters and the skip of a won level's bonus.
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/config/ShopTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelText.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/GoalItem.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/screen/LevelScene.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/bot/Bot.h"
#include "lab/eyes/Geometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Five rows of five cells, so positions such as 1, 1 and 3, 3 lie inside it. It starts on its own
// line: Open and Replay put a line break between the settings and the board, and a test that
// parses its own text has to end its settings with one.
constexpr char kBoard[] = "board\n . . . . .\n . . . . .\n . . . . .\n . . . . .\n . . . . .\n";

// Sets up a running game for each test and reads what its level screen shows. Open has to come
// first, since Replay enters its level in the game that Open started. The tests then change the
// level's counts or send the screen's notifications, let the driver run frames, and compare the
// labels, animations and windows.
class LevelScreen : public testing::Test {
protected:
    void Open(const std::string& settings) { LevelPlay::Open(driver, LevelText::Parse(settings + "\n" + kBoard)); }

    // Plays another level in the same game.
    void Replay(const std::string& settings) {
        const std::shared_ptr<LevelConfig> level = LevelText::Parse(settings + "\n" + kBoard);
        level->levelId = LevelPlay::kSpareLevelId;
        // Enter is given only an id, so the level has to be known to the configuration under that
        // id first.
        ConfigMgr::Instance()->ProvideLevel(level);
        LevelPlay::Enter(driver, level->levelId);
        // The board is tested for null first, so that the wait can go on asking while one level
        // gives way to the next.
        driver.WaitUntil("the board", [] {
            const Ref<LevelLogic> board = LevelLogic::Instance();
            return board && board->isPlayable() && board->IsCalm();
        });
    }

    // Fetched anew at each use, so that after Replay the helpers read the new level's screen and
    // not the one before it.
    static Ref<LevelSceneUI> screen() { return LevelSceneUI::Instance(); }
    static std::string Moves() { return screen()->StepLabel()->TextStr(); }
    // Goes through the slot's text component to the label underneath and reads the text from
    // there.
    static std::string GoalText(int index) {
        const Ref<Label> label = screen()->GoalAt(index)->node->GetComponentInChildren<TextLabelEx>()->TextComponent();
        return label->Text();
    }
    // Changes the number shown. The used moves are kept apart in LevelSceneMgr, so a test that
    // needs a level truly out of moves has to set those as well.
    static void ShowMoves(int moves) { ObserverMgr::notifyObserver("LevelUI_InitStep", moves); }

    // Adds moves as the out-of-moves window does, and reads the counter after each tick of its count-up.
    std::vector<std::string> CountUp(int added) {
        LevelSceneMgr::AddExtraStep(added);
        driver.Wait(LevelSceneUI::kCountUpTick);
        std::vector<std::string> ticks;
        // One reading for each tick that counts: adding 12 gives five readings, adding 3 gives
        // three.
        for (int i = 0; i < std::min(added, LevelSceneUI::kMostCountUpTicks); ++i) {
            driver.Step();
            ticks.push_back(Moves());
            // The step above takes a sixtieth of a second, so a round lasts one tick in all and
            // the readings keep the same distance from each tick.
            driver.Wait(LevelSceneUI::kCountUpTick - 1.f / 60);
        }
        return ticks;
    }

    Driver driver;
};

}

TEST_F(LevelScreen, TheGoalPanelWidensAndShrinksItsSlotsForThreeGoalsOrMore) {
    // Two goals fit at full size in 380. A third widens the panel to 440 and shrinks the slots to
    // 0.9, and a fourth keeps that width and shrinks them to 0.8.
    const struct {
        std::string goals;
        float width, scale;
        int shown;
    } cases[] = {
        {"goal r 10; g 12", 380, 1, 2},
        {"goal r 10; g 12; b 14", 440, 0.9f, 3},
        {"goal r 10; g 12; b 14; y 16", 440, 0.8f, 4},
    };
    bool first = true;
    for (const auto& [goals, width, scale, shown] : cases) {
        SCOPED_TRACE(goals);
        // The exchange returns true once and leaves false behind, so the first case starts the
        // game and the later ones play another level in it.
        std::exchange(first, false) ? Open(goals) : Replay(goals);
        EXPECT_EQ(screen()->GoalPanel()->Size().x, width);
        // All four slots exist whatever the level asks for, and those without a goal are switched
        // off.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(screen()->GoalAt(i)->node->ActiveSelf(), i < shown) << i;
        EXPECT_NEAR(screen()->GoalAt(0)->node->Find("Content")->LocalScale().x, scale, 1e-4f);
        EXPECT_EQ(GoalText(1), "12");
        EXPECT_EQ(driver.TextOf("lvText"), "LV." + std::to_string(LevelPlay::kSpareLevelId));
    }
}

TEST_F(LevelScreen, AGoalCountsOnlyWhatHasLandedAndTicksOnceNothingIsInFlight) {
    Open("goal r 10");
    const Ref<GoalItem> goal = screen()->GoalAt(0);
    const Ref<LevelLogic> level = LevelLogic::Instance();
    // All ten pieces count as collected, but the two put in flight below have not landed. Eight of
    // ten are in, so the slot must still show 2.
    LevelSceneMgr::levelGoalAlreadyCollectDic[LevelCollectType::JewelRed] = 10;
    level->AddFlyingCount(LevelCollectType::JewelRed);
    level->AddFlyingCount(LevelCollectType::JewelRed);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", 0, false);
    EXPECT_EQ(GoalText(0), "2");
    EXPECT_FALSE(goal->IsCompleted());

    // Both have to land before the goal is done. The refresh that follows finds ten collected and
    // none in flight, and ticks the goal off.
    level->RemoveFlyingCount(LevelCollectType::JewelRed);
    level->RemoveFlyingCount(LevelCollectType::JewelRed);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", 0, false);
    EXPECT_TRUE(goal->IsCompleted());
    driver.Wait(0.5f);
    // Counted half a second later, so that a second tick in that time would show up as a second
    // sound.
    EXPECT_EQ(Audio::TimesPlayed("SFX_TargetFinish"), 1);
}

TEST_F(LevelScreen, AGoalThatIsLaidInPlayOpensAtZeroAndWaitsForWhatIsLaid) {
    // Each case pairs a level that has a maker of the goal's pieces on its board with the
    // notification that lays such pieces.
    const struct {
        std::string settings;
        LevelCollectType goal;
        std::string sown;
    } cases[] = {
        {"put c3 LuckyClover\ngoal LuckyCloverLeaf", LevelCollectType::LuckyCloverLeaf, "CreateLuckyCloverFloorByList"},
        {"snowman b2\ngoal Glass", LevelCollectType::Glass, "CreateGlassByList"},
        {"put c3 CottonCandyMaker\ngoal CottonCandy", LevelCollectType::CottonCandy, "CreateCottonCandyByList"},
    };
    bool first = true;
    for (const auto& [settings, goal, sown] : cases) {
        SCOPED_TRACE(settings);
        std::exchange(first, false) ? Open(settings) : Replay(settings);
        // Nought is what is left of a finished goal too, so the text alone cannot tell the two
        // apart. That is why IsCompleted is asked separately below.
        EXPECT_EQ(GoalText(0), "0");
        // A redraw at nought, as after a sowing that laid nothing new, must not tick it off.
        LevelLogic::Instance()->levelConfig->levelTargetConfig.addCollectTypeCount(goal, 0);
        ObserverMgr::notifyObserver("LevelUI_RefreshTarget", 0, false);
        ASSERT_FALSE(screen()->GoalAt(0)->IsCompleted()) << "what lays the goal is still on the board";
        EXPECT_EQ(GoalText(0), "0");

        // Three entries are laid on a goal of nought, so the text goes from 0 to 3.
        ObserverMgr::notifyObserver(sown, std::vector<int>{0, 1, 5});
        driver.Wait(0.2f);
        EXPECT_EQ(GoalText(0), "3");

        // A board resumed before any of it was collected still asks for what was laid.
        LevelPlay::WaitUntilCalm(driver);
        LevelResume::SaveAndWait(driver);
        // The resumed level has to take its goal from the save: the level's own text gives no
        // count and would open at 0 again.
        LevelResume::ReenterFromSave(driver);
        EXPECT_EQ(GoalText(0), "3");
    }
}

TEST_F(LevelScreen, AddedMovesCountUpInAtMostFiveTicksTheRemainderFirst) {
    // A goal of 999 is far out of reach here, so the level cannot be won while the counter is
    // being watched.
    Open("moves 3\ngoal r 999");
    // Twelve in five ticks is 2 each with 2 left over, and the first two ticks take one more
    // apiece: 3 goes to 6 and 9, then 11, 13 and 15. Three is fewer than five, so it takes three
    // ticks of one. The second case goes on from the 15 that the first left.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {12, {"6", "9", "11", "13", "15"}},
        {3, {"16", "17", "18"}},
    };
    for (const auto& [added, ticks] : cases) {
        EXPECT_EQ(CountUp(added), ticks) << added;
        // One more tick lets the last count finish its animation. The counter stands at 15 or 18
        // by then, above the five moves at which it would breathe.
        driver.Wait(LevelSceneUI::kCountUpTick);
        EXPECT_EQ(screen()->StepAnimation()->CurrentState(), "Idle");
    }
}

TEST_F(LevelScreen, TheCounterBreathesFromFiveMovesAndTheAvatarFretsFromThree) {
    Open("goal r 999");
    // The cases stand on both sides of each limit: 6 is the last calm count, 5 starts the counter
    // breathing with the avatar still calm, and 3 sets off the avatar as well.
    const struct {
        int moves;
        std::string counter, avatar;
    } cases[] = {{6, "Idle", "idle_normal"},
                 {5, "DigitalBreathing", "idle_normal"},
                 {3, "DigitalBreathing", "active_Nervous"},
                 {1, "DigitalBreathing", "active_Nervous"}};
    for (const auto& [moves, counter, avatar] : cases) {
        ShowMoves(moves);
        EXPECT_EQ(Moves(), std::to_string(moves));
        EXPECT_EQ(screen()->StepAnimation()->CurrentState(), counter) << moves;
        EXPECT_EQ(screen()->AvatarAnimation(), avatar) << moves;
    }
    // The avatar is still fretting from the last case, at one move, and the notice of failure by
    // itself must not change that.
    ObserverMgr::notifyObserver("LevelFailed");
    EXPECT_EQ(screen()->AvatarAnimation(), "active_Nervous") << "she cries only once the level is over";
}

TEST_F(LevelScreen, TheSettingsPanelBlocksTheBoardAndStaysShutWithoutMoves) {
    Open("goal r 999");
    const Ref<LevelLogic> level = LevelLogic::Instance();
    screen()->OpenSettingView();
    EXPECT_TRUE(level->isOpenSetting);
    EXPECT_TRUE(screen()->IsSettingOpen());
    ShowMoves(0);
    // The line above only changes the number shown. With as many moves used as the level has in
    // total, none are left for the panel's own check either.
    LevelSceneMgr::usedStep = LevelSceneMgr::getTotalStep();
    // The same call opens a shut panel and closes an open one. Running out of moves must bar only
    // the opening, or a panel already open could not be put away.
    screen()->OpenSettingView();
    EXPECT_FALSE(level->isOpenSetting) << "a panel that is open still closes";
    screen()->OpenSettingView();
    EXPECT_FALSE(level->isOpenSetting) << "but does not open again";
}

TEST_F(LevelScreen, TheGearOpensThePanelWhoseHouseAsksWhetherToGiveUp) {
    Open("goal r 999");
    // Tapped as a player would, so this also covers the way from the button to the panel, which
    // the tests that call OpenSettingView leave out.
    driver.Tap("Gear");
    EXPECT_TRUE(LevelLogic::Instance()->isOpenSetting);
    driver.Tap("quitButton");
    driver.WaitForWindow("GiveUpAlert", 3);
    EXPECT_FALSE(LevelLogic::Instance()->isOpenSetting) << "the panel closes behind it";
}

TEST_F(LevelScreen, TheBackKeyClosesTheSettingsPanelAndThenAsksWhetherToGiveUp) {
    Open("goal r 999");
    screen()->OpenSettingView();
    // Each press does one thing: the first is used up by the open panel and must not ask about
    // giving up as well, and the second finds no panel and asks.
    driver.PressBack();
    EXPECT_FALSE(LevelLogic::Instance()->isOpenSetting);
    EXPECT_FALSE(driver.Window("GiveUpAlert"));
    driver.PressBack();
    driver.WaitForWindow("GiveUpAlert", 3);
}

TEST_F(LevelScreen, TheSpeedButtonCyclesThroughThreeSpeedsAndSaysWhichOne) {
    // The saved speed counts from nought, so 1 is shown as x2. It is saved before the level opens,
    // so that the panel finds it. Two taps lead through x3 and round to x1, which is saved as 0.
    PrefsU::SetInt("LvSpeed", 1);
    Open("goal r 999");
    screen()->OpenSettingView();
    // Gives the panel time to come in before its button is tapped.
    driver.Wait(0.5f);
    EXPECT_EQ(driver.TextOf("_lvSpeedTex"), "x2");
    driver.Tap("_lvSpeedButton");
    EXPECT_EQ(driver.TextOf("_lvSpeedTex"), "x3");
    driver.Tap("_lvSpeedButton");
    EXPECT_EQ(driver.TextOf("_lvSpeedTex"), "x1");
    EXPECT_EQ(PrefsU::GetInt("LvSpeed"), 0);
    EXPECT_TRUE(driver.Shows("Game speed x1"));
    EXPECT_NE(PlayerData::FuncMask() & 0x8000, 0);
}

TEST_F(LevelScreen, OrdinaryLevelsChangePictureEveryTenLevelsAndRepeatEveryForty) {
    // The picture is the number of whole tens in the level less one, taken modulo four, plus one.
    // Level 40 gives 39, three tens, picture 4. Level 41 gives four tens, which wraps to picture
    // 1. Level 199 gives nineteen tens, which leaves 3, picture 4.
    const std::pair<int, std::string> cases[] = {{1, "LevelSceneBg_001"},  {10, "LevelSceneBg_001"},
                                                 {11, "LevelSceneBg_002"}, {40, "LevelSceneBg_004"},
                                                 {41, "LevelSceneBg_001"}, {199, "LevelSceneBg_004"}};
    for (const auto& [level, picture] : cases) {
        EXPECT_EQ(LevelScene::BackgroundOf(level), std::make_pair(std::string("LevelSceneBg"), picture)) << level;
    }
    // Set after the ordinary cases, since it sends even a low level such as 5 to the other set of
    // pictures.
    GameMgr::IsInLevelPass = true;
    EXPECT_EQ(LevelScene::BackgroundOf(5).first, "LevelSceneBg_remote");
}

TEST_F(LevelScreen, TheStreaksBoostersFlyOntoTheirPiecesAndBecomeTheirSpecials) {
    Open("goal r 999");
    const Ref<LevelLogic> level = LevelLogic::Instance();
    const Ref<ElementSprite> first = level->GetElementSprite(1, 1, true), second = level->GetElementSprite(3, 3, true);
    // Two boosters with one piece to land on: none is given, and the piece is still an ordinary
    // one well after a flight would have ended.
    screen()->ShowWinningStreakBooster({22, 24}, {first});
    driver.Wait(3);
    EXPECT_FALSE(level->GetElementSprite(1, 1, true)->IsSpecial()) << "a single booster is not given";

    // Boosters and pieces are paired by their order: 22 makes the piece at 1, 1 a bomb and 24
    // makes the one at 3, 3 a plane.
    screen()->ShowWinningStreakBooster({22, 24}, {first, second});
    driver.Wait(1);
    EXPECT_FALSE(level->GetElementSprite(1, 1, true)->IsSpecial()) << "still in the box";
    driver.Wait(2);
    // The pieces are looked up again by their place, so the check is about what stands on the
    // board now and not about the sprites handed over.
    EXPECT_EQ(level->GetElementSprite(1, 1, true)->GetSpecialElementType(), SpecialElementType::SpecialBomb);
    EXPECT_EQ(level->GetElementSprite(3, 3, true)->GetSpecialElementType(), SpecialElementType::SpecialPlane);
}

// Each stage of the win streak, as the game's own table gives it, places every booster it gives on the next level,
// in the box of that stage: the pre-level window's gift fills over the same three stages.
TEST_F(LevelScreen, EveryStageOfTheWinStreakPlacesTheBoostersItGives) {
    Open("goal r 999");
    ActivityData& events = PlayerData::GetActivityData();
    ASSERT_EQ(WinningStreakCFG::items.size(), 3u);
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        size_t given = 0;
        // Adds up the counts and not the entries, since one entry can give several of the same
        // booster.
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(WinningStreakCFG::at(stage).Props).rewardConfigList)
            given += size_t(reward.rewardCount);
        events.SetActivityState(ActivityType::WinningStreak, ActivityInfo::kOpen);
        // Both counts are set to the stage, and before Replay, because the boosters are placed
        // while the next level starts.
        events.WinningStreakPreCount = events.WinningStreakCount = stage;
        Replay("goal r 999");
        size_t placed = 0;
        // The level's text lays no specials, so those found here are the ones the streak placed.
        for (const MapGrid* grid : MapGridU::MapElementGridArr())
            if (grid->elementSprite && grid->elementSprite->IsSpecial()) ++placed;
        EXPECT_EQ(placed, given);
        // Without this, a stage that gave nothing and placed nothing would pass the comparison
        // above.
        EXPECT_GE(placed, 1u);
        const Ref<Node> back = screen()->node->FindDescendant("Box")->FindDescendant("Back");
        EXPECT_EQ(back->GetComponent<Image>()->GetSprite().Name(), Format("flyBoxBack{0}", stage));
    }
}

TEST_F(LevelScreen, ATapDuringAWonLevelsBonusSkipsToItsCoins) {
    Open("moves 20\ngoal r 3");
    const Ref<LevelLogic> level = LevelLogic::Instance();
    // Collects all three pieces at once with the moves unspent, so that the win leaves a bonus to
    // play out. The refresh that follows is what finds the goals complete.
    LevelSceneMgr::addAlreadyCollectCount(LevelCollectType::JewelRed, 3);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget");
    EXPECT_TRUE(screen()->GoalsComplete());
    EXPECT_EQ(level->gameStatus, LevelGameStatus::Over);
    // The status is over at once, but the screen reaches its own end of game a little later, and
    // the tap has to wait for that.
    driver.WaitUntil("the bonus", [&] { return screen()->IsGameOver(); }, 10);
    driver.Wait(0.6f);
    EXPECT_TRUE(screen()->GoalAt(0)->IsCoinMode());
    driver.Tap("tapToContinueButton");
    // The skip settles the rest in one go: the counter drops to nought without counting down, and
    // the goal's slot, which shows coins by now, jumps to the level's total.
    EXPECT_EQ(Moves(), "0");
    EXPECT_EQ(GoalText(0), std::to_string(GameMgr::lastLevelHadGetCoinCount));
    driver.WaitForWindow("LevelSucessAlert", 20);
}

// The skip's hint fades in over the foot of the board, on the screen, where the tap area that holds it reaches far
// past each edge.
TEST_F(LevelScreen, AWonLevelsSkipHintFadesInOnTheScreen) {
    Open("moves 20\ngoal r 3");
    // A player early in the game, for whom the hint shows.
    PlayerData::SetMaxUnlockLevelId(13);
    GameMgr::lastSelectLevelId = 12;
    LevelSceneMgr::addAlreadyCollectCount(LevelCollectType::JewelRed, 3);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget");
    driver.WaitUntil("the bonus", [&] { return screen()->IsGameOver(); }, 10);
    // Faded in, and past the first beat of its pulse.
    driver.Wait(3);
    const Ref<Node> hint = driver.Find("tapToContinueButton")->FindDescendant("body");
    ASSERT_TRUE(hint && hint->ActiveInHierarchy());
    // Measures the lines of text and not the node, because the tap area around them reaches past
    // the screen by design.
    const Rect lines = Eyes::ScreenRectOfLines(*hint->GetComponent<Label>());
    EXPECT_TRUE(Eyes::WholeScreen().Contains(lines.Min()) && Eyes::WholeScreen().Contains(lines.Max()))
        << lines.Min().y << " to " << lines.Max().y;
    // Looks only for the hint's own words, so a layout problem elsewhere on the screen does not
    // fail this test.
    EXPECT_THAT(driver.LayoutProblems(), testing::Not(testing::Contains(testing::HasSubstr("Tap to skip"))));
}

TEST_F(LevelScreen, AFreshLevelRunsItsStartStepsToTheEnd) {
    Open("goal r 999");
    // The start steps are already through when Open returns, as no introduction holds them up on
    // this level.
    EXPECT_EQ(GameMgr::startStage, GameStartStage::WinningStreakItemEnd);
    EXPECT_TRUE(LevelLogic::Instance()->isGameStartItemReady);
    EXPECT_EQ(GameMgr::totalActivatingComboCount, 0);
}

TEST_F(LevelScreen, TheNewestLevelIntroducesItsElementBeforeTheBoostersArePlaced) {
    const std::shared_ptr<LevelConfig> level = LevelText::Parse(std::string("goal r 999\n") + kBoard);
    // Set by hand, because the introduction depends on the level's number and the spare level has
    // none to show.
    level->levelId = 6;
    LevelPlay::Open(driver, level);
    EXPECT_TRUE(LevelLogic::Instance()->isShowNewElement);
    // The start waits at its first stage while the introduction is due, and goes on to the
    // boosters only after the window is closed.
    EXPECT_EQ(GameMgr::startStage, GameStartStage::Start);
    driver.WaitForWindow("UnlockElementAlert", 3);
    driver.Tap("closeBtn", 10);
    driver.WaitUntil("the boosters", [] { return GameMgr::startStage == GameStartStage::WinningStreakItemEnd; });
}

// The introduction is shown until it is closed: a level left while it showed brings it back, one left after it does
// not.
TEST_F(LevelScreen, AResumedLevelIntroducesItsElementOnlyWhenItWasLeftBeforeTheIntroductionClosed) {
    const std::shared_ptr<LevelConfig> level = LevelText::Parse(std::string("goal r 999\n") + kBoard);
    level->levelId = 6;
    LevelPlay::Open(driver, level);
    driver.WaitForWindow("UnlockElementAlert", 3);
    LevelResume::SaveAndWait(driver);
    // Holds the first save, made while the introduction showed. It has to be read now, since the
    // save made after closing the window takes its place.
    std::shared_ptr<LevelCacheData> shown;
    ASSERT_EQ(LevelCacheData::CachedLevelUseable(shown), LevelCacheDataType::All);
    driver.Tap("closeBtn", 10);
    driver.WaitUntil("the boosters", [] { return GameMgr::startStage == GameStartStage::WinningStreakItemEnd; });
    LevelResume::SaveAndWait(driver);

    LevelResume::ReenterFromSave(driver);
    // Time enough for the window to have come up, so that its absence means something.
    driver.Wait(2);
    EXPECT_FALSE(driver.Window("UnlockElementAlert"));
    EXPECT_FALSE(LevelLogic::Instance()->isShowNewElement);

    // Enters from the save held since before the window was closed, so the introduction is still
    // owed and has to return.
    LevelResume::EnterResuming(driver, shown);
    driver.WaitForWindow("UnlockElementAlert", 5);
}

TEST_F(LevelScreen, AnIntroductionThatCannotOpenDoesNotHoldTheBoard) {
    // Put in place before the level opens, so that the window's prefab is already unreadable when
    // the start steps ask for it.
    Assets::Provide("Assets/Res/Prefabs/UI/LevelScene/UnlockElement/UnlockElementAlert",
                    std::make_shared<Blob>(Blob{"not a window"}));
    const std::shared_ptr<LevelConfig> level = LevelText::Parse(std::string("goal r 999\n") + kBoard);
    level->levelId = 6;
    LevelPlay::Open(driver, level);
    // The start has to get past the introduction by itself, since there is no window for anyone to
    // close.
    driver.WaitUntil("the boosters", [] { return GameMgr::startStage == GameStartStage::WinningStreakItemEnd; });
    EXPECT_FALSE(LevelLogic::Instance()->isShowNewElement);
    EXPECT_TRUE(LevelLogic::Instance()->isPlayable());
    EXPECT_FALSE(driver.Window("UnlockElementAlert"));
}

TEST_F(LevelScreen, WithTutorialsOffANewElementIsNotIntroduced) {
    GuideMgr::SetEnableGuide(false); // saved: the tutorials read it again when they start
    const std::shared_ptr<LevelConfig> level = LevelText::Parse(std::string("goal r 999\n") + kBoard);
    level->levelId = 6;
    LevelPlay::Open(driver, level);
    driver.WaitUntil("the boosters", [] { return GameMgr::startStage == GameStartStage::WinningStreakItemEnd; });
    EXPECT_FALSE(LevelLogic::Instance()->isShowNewElement);
    EXPECT_FALSE(driver.Window("UnlockElementAlert"));
}

TEST_F(LevelScreen, ABoosterShowsWhatThePlayerHasAndSpendsOnlyWhatIsNotFree) {
    Open("free-item 11\ngoal r 999");
    const std::vector<Ref<LevelBoosterButton>>& buttons = screen()->BoosterButtons();
    ASSERT_EQ(buttons.size(), 4u);
    // Reads the player's stock afresh at each call, so it can be compared before and after a use.
    const auto count = [](int item) { return PlayerData::GetItemData().GetItemInfo(item).itemCount; };
    const int hammers = count(11), arrows = count(12);
    EXPECT_EQ(buttons[0]->FreeCount(), 1);
    EXPECT_TRUE(buttons[0]->node->FindDescendant("freeFlag")->ActiveSelf());
    // The hammer, item 11, is free once on this level and leaves the stock alone. The arrow, item
    // 12, is not free and costs one.
    buttons[0]->UseBooster();
    buttons[1]->UseBooster();
    EXPECT_EQ(count(11), hammers);
    EXPECT_EQ(count(12), arrows - 1);
    EXPECT_EQ(buttons[1]->node->FindDescendant("itemNum")->GetComponent<TextLabelEx>()->TextStr(),
              std::to_string(arrows - 1));

    PlayerData::GetItemData().GetItemInfo(13).itemCount = 0;
    // The stock was written directly, so the button has to be told before it changes its number
    // for the plus sign.
    ObserverMgr::notifyObserver("Item_Change", 13);
    EXPECT_TRUE(buttons[2]->node->FindDescendant("txtAdd")->ActiveSelf());
    buttons[2]->OnButtonPressed();
    driver.WaitForWindow("ItemBuyAlert", 3);
    // Bought from the button, the booster is there to be placed at once.
    driver.Tap("ItemBuyAlert/buyButton");
    driver.WaitForWindow("ItemUseAlert", 3);
    // The stock was nought, so it now equals what one purchase gives. Opening the window for
    // placing the booster has not spent any.
    EXPECT_EQ(count(13), ItemCFG::at(ItemId::Item_Col).GetNum);
    EXPECT_FALSE(driver.Window("ItemBuyAlert"));
}

TEST_F(LevelScreen, TooFewCoinsForABoosterAndACoinShopThatCannotBeMadeLeaveTheBoardInReach) {
    Open("goal r 999");
    PlayerData::SetGoldCoin(0);
    PlayerData::GetItemData().GetItemInfo(13).itemCount = 0;
    ObserverMgr::notifyObserver("Item_Change", 13);
    // An empty prefab under the shop's own path makes the shop fail to open when the purchase
    // finds too few coins.
    Assets::Provide(PathU::GetResPath(Format("Assets/Res/{0}", CoinStoreAlert::kKey)), std::make_shared<Blob>());
    screen()->BoosterButtons()[2]->OnButtonPressed();
    driver.WaitForWindow("ItemBuyAlert", 3);
    driver.Tap("ItemBuyAlert/buyButton");
    driver.Wait(1);
    // The shop's failure is expected here, so the faults it raised are taken and dropped.
    Faults::Take();
    EXPECT_FALSE(driver.Window("ItemBuyAlert"));
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << "a mask with no window over the board";
    // Closed windows are not enough: a leftover cover could still catch the taps, so a booster has
    // to be within reach of a finger.
    EXPECT_TRUE(driver.ReachablePoint(screen()->BoosterButtons()[0]->node));
}

TEST_F(LevelScreen, ALockedBoosterOnlyShowsWhereItUnlocks) {
    Open("goal r 999");
    // Nine is below the 14 at which the arrow unlocks. The notification that follows makes the
    // button look at the player's level again.
    PlayerData::SetMaxUnlockLevelId(9);
    ObserverMgr::notifyObserver("Item_Change", 12);
    const Ref<LevelBoosterButton> arrow = screen()->BoosterButtons()[1];
    EXPECT_FALSE(arrow->IsUnlock());
    EXPECT_TRUE(arrow->node->FindDescendant("lockObj")->ActiveSelf());
    // With the booster locked, a press must not lead to the window for buying it, which the last
    // check confirms. The tip comes from the click on the lock.
    arrow->OnButtonPressed();
    arrow->OnLockClick();
    EXPECT_TRUE(arrow->node->FindDescendant("unlockTipObj")->ActiveSelf());
    EXPECT_EQ(arrow->node->FindDescendant("unlockTips")->GetComponent<TextLabelEx>()->TextStr(), "Unlocks at level 14");
    driver.Wait(LevelBoosterButton::kLockTipSeconds + 0.1f);
    EXPECT_FALSE(arrow->node->FindDescendant("unlockTipObj")->ActiveSelf());
    EXPECT_EQ(UIMgr::Instance()->GetAlert("Prefabs/UI/CommonUI/ItemBuy/ItemBuyAlert"), nullptr);
}

namespace {

// What the frames of play drew, measured at the end of each while a test listens.
struct FramesDrawn {
    // Draw calls are added up, to be averaged over the frames, while the pages keep the worst
    // single frame.
    int frames = 0, drawCalls = 0, mostPages = 0;
};
// The watcher takes no arguments, so it finds the running test's figures through this pointer. It
// has to be set before the watch begins, as MeasureFrame uses it unchecked.
FramesDrawn* framesDrawn = nullptr;

void MeasureFrame() {
    const DrawStats drawn = Renderer::Measure();
    ++framesDrawn->frames;
    framesDrawn->drawCalls += drawn.drawCalls;
    framesDrawn->mostPages = std::max(framesDrawn->mostPages, drawn.pages);
}

}

// The screen's bars, plates, buttons, badges and boosters share a page, as the board's pieces and effects share
// another, so a full board in play draws from the backdrop's page, the board's, the screen's and the glyphs' alone.
TEST_F(LevelScreen, AFullBoardInPlayDrawsFromFourPagesInFewCalls) {
    std::string level = "moves 200\ngoal r 9999\nboard\n";
    // Eleven rows of nine cells, a much fuller board than the five by five of the other tests.
    for (int row = 0; row < 11; ++row) level += " . . . . . . . . .\n";
    LevelPlay::Open(driver, LevelText::Parse(level));
    // Lets the level's opening pass first, so that only ordinary play is measured.
    driver.Wait(6);
    FramesDrawn drawn;
    framesDrawn = &drawn;
    Frame::Watch(nullptr, MeasureFrame);
    // A shared pointer runs its deleter even when it holds null, so the watch ends on any way out,
    // a failed assertion included. It is declared after the figures and so goes before them, and
    // no frame is measured into figures that are gone.
    const std::shared_ptr<void> unwatch(nullptr, [](void*) { Frame::Watch(nullptr, nullptr); });
    Bot(driver).Play(6);
    // Guards the average below against resting on a handful of frames, or on none.
    ASSERT_GT(drawn.frames, 60);
    EXPECT_LE(drawn.mostPages, 4);
    EXPECT_LE(double(drawn.drawCalls) / drawn.frames, 6.5);
}

// The board's squares and the screen's bars are opaque and hide all but a rim of the backdrop, which is left out
// beneath them, and goes ahead so cut while they stay.
TEST(LevelScreenDrawn, AFullBoardInPlayShadesTheBackdropOnlyWhereItShows) {
    Driver driver({.draw = true, .size = {540, 960}});
    std::string level = "moves 200\ngoal r 9999\nboard\n";
    for (int row = 0; row < 11; ++row) level += " . . . . . . . . .\n";
    LevelPlay::Open(driver, LevelText::Parse(level));
    driver.Wait(6);
    // Static, so that the watcher below can reach it without capturing anything.
    static struct {
        int frames = 0, ahead = 0;
        double shaded = 0;
    } drawn;
    // A static outlives the test, so a repeated run would otherwise add to the figures of the one
    // before.
    drawn = {};
    Renderer::SetDrawEveryFrame(true);
    Frame::Watch(nullptr, [] {
        ++drawn.frames;
        drawn.ahead += Renderer::Stats().backdropAhead;
        drawn.shaded += Renderer::Stats().overdraw;
    });
    // Undoes both settings however the test ends, since they belong to the renderer and the frame
    // loop and not to this driver.
    const std::shared_ptr<void> unwatch(nullptr, [](void*) {
        Frame::Watch(nullptr, nullptr);
        Renderer::SetDrawEveryFrame(false);
    });
    Bot(driver).Play(3);
    ASSERT_GT(drawn.frames, 30);
    EXPECT_LT(drawn.shaded / drawn.frames, 3.0) << "screens shaded a frame";
    // Nine frames in ten have to go ahead: out of 180 frames, more than 162. The rest leaves room
    // for moments when the cover over the backdrop changes.
    EXPECT_GT(drawn.ahead, drawn.frames * 9 / 10);
}

// The gear's dark cover stayed over the board for good once the panel had closed, whether the speed changed or not.
class LevelScreenPicture : public testing::TestWithParam<bool> {};

TEST_P(LevelScreenPicture, TheSettingsPanelLeavesTheBoardAsItFoundIt) {
    Driver driver({.draw = true});
    LevelPlay::Open(driver, LevelText::Parse(std::string("goal r 999\n") + kBoard));
    driver.Wait(5); // the advert banner comes in at the foot
    // Remembered only after the banner is in, or its arrival would count as a change made by the
    // panel.
    driver.RememberScreen();
    driver.Tap("Gear");
    driver.Wait(1);
    // Shows that the cover was really there. Without it, a panel that did not open at all would
    // pass the comparison at the end.
    EXPECT_LT(driver.ChangeSinceRemembered().brightness, -0.2f) << "the cover darkens the board while open";
    if (GetParam()) driver.Tap("_lvSpeedButton");
    // The second tap on the gear closes the panel, and the wait gives the cover time to fade.
    driver.Tap("Gear");
    driver.Wait(3);
    EXPECT_NO_THROW(driver.ExpectScreenAsRemembered());
}

// Runs once without touching the speed and once with a tap on its button.
INSTANTIATE_TEST_SUITE_P(SpeedChanged, LevelScreenPicture, testing::Bool());

// The advert banner sits at the foot of the screen, and the bar of boosters and the gear stand up to leave it room.
class LevelScreenBanner : public testing::TestWithParam<Vec2Int> {};

TEST_P(LevelScreenBanner, TheBoostersAndTheGearStandClearOfTheAdvertBanner) {
    Driver driver({.size = GetParam()});
    LevelPlay::Open(driver, LevelText::Parse(std::string("goal r 999\n") + kBoard));
    driver.WaitUntil("the banner", [] { return ADMgr::Instance() && ADMgr::Instance()->isBannerShowed(); }, 10);
    driver.Wait(1); // the bar has slid in
    const Ref<Node> banner = driver.Find("AdvertBanner");
    ASSERT_TRUE(banner) << driver.Describe();
    // The first child is taken as the visible strip. Heights count upwards, so y plus height is
    // its upper edge, and the bar and the gear must start at or above that.
    const Rect strip = driver.ScreenRectOf(banner->Child(0)); // from the foot of the screen up
    EXPECT_GT(strip.height, 0);
    for (const char* name : {"Boosters", "Gear"})
        EXPECT_GE(driver.ScreenRectOf(driver.Find(name)).y, strip.y + strip.height) << name;
}

// Once the bars have left at the level's end, the scenery runs down to the banner: the dark ground laid behind the
// banner stood taller than it and drew a dark band along its top under the won window.
TEST_P(LevelScreenBanner, NoDarkBandStandsOverTheBannerOnceTheBarsHaveLeft) {
    Driver driver({.size = GetParam()});
    LevelPlay::Open(driver, LevelText::Parse(std::string("goal r 999\n") + kBoard));
    driver.WaitUntil("the banner", [] { return ADMgr::Instance() && ADMgr::Instance()->isBannerShowed(); }, 10);
    driver.Wait(1);
    // Slides the bars away as the end of a level does, which uncovers the ground behind the
    // banner.
    LevelLogic::Instance()->HideUIandChess();
    driver.Wait(1); // the bars have slid away
    const Rect strip = driver.ScreenRectOf(driver.Find("AdvertBanner")->Child(0));
    const Ref<Node> ground = driver.Find("bottomLine");
    ASSERT_TRUE(ground && ground->ActiveInHierarchy()) << driver.Describe();
    const Rect behind = driver.ScreenRectOf(ground);
    // Compares the two upper edges and allows half a pixel for rounding.
    EXPECT_LE(behind.y + behind.height, strip.y + strip.height + 0.5f)
        << "a band of " << behind.y + behind.height - strip.y - strip.height << " px over the banner";
}

// The won window's panel at its foot puts the banner away: the dark ground laid behind the banner goes with it, so
// that the scenery runs down to the foot of the screen, and comes back with the banner once the window has gone.
TEST_P(LevelScreenBanner, TheWonWindowsFootPanelTakesTheBannersGroundAwayWithTheBanner) {
    Driver driver({.size = GetParam()});
    LevelPlay::Open(driver, LevelText::Parse(std::string("goal r 999\n") + kBoard));
    driver.WaitUntil("the banner", [] { return ADMgr::Instance() && ADMgr::Instance()->isBannerShowed(); }, 10);
    LevelLogic::Instance()->HideUIandChess();
    driver.Wait(1);
    const Ref<Node> ground = driver.Find("bottomLine");
    ASSERT_TRUE(ground && ground->ActiveInHierarchy());
    // Looks the banner up at each call, so that a banner missing from the scene counts as not
    // shown, just like one switched off.
    const auto bannerShows = [&driver] {
        const Ref<Node> banner = driver.Find("AdvertBanner");
        return banner && banner->ActiveInHierarchy();
    };
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::WinningStreak, ActivityInfo::kOpen);
    // A streak of one, with its event open, is what gives the won window the panel at its foot.
    events.WinningStreakPreCount = events.WinningStreakCount = 1;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The window's resources go into the same queue that ShowAlert is given below.
    LevelSucessAlert::PreLoad(*queue, nullptr);
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 65);
                                                   }),
                                                   {.queue = queue});
    const Ref<BaseAlert> won = driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(2);
    // Makes sure that the foot panel is there, since the two checks that follow are about what it
    // does to the banner.
    ASSERT_TRUE(driver.Find("LevelSucessAlert/WinningStreakObj"));
    EXPECT_FALSE(bannerShows()) << "the panel stands where the banner stood";
    EXPECT_FALSE(ground->ActiveInHierarchy()) << "a dark band under the scenery with no banner on it";

    UIMgr::Instance()->CloseAlert(won);
    driver.WaitUntil("the banner again", bannerShows, 10);
    // The ground follows the banner, so it gets a moment more before it is checked.
    driver.Wait(0.1f);
    EXPECT_TRUE(ground->ActiveInHierarchy());
}

// Adverts bought away during a level: the bar of boosters takes the banner's room, and the gear and the skip hint go
// down with it rather than stand where the bar used to be.
TEST_P(LevelScreenBanner, AdvertsBoughtAwayInALevelTakeTheGearDownWithTheBar) {
    Driver driver({.size = GetParam()});
    LevelPlay::Open(driver, LevelText::Parse(std::string("goal r 999\n") + kBoard));
    driver.WaitUntil("the banner", [] { return ADMgr::Instance() && ADMgr::Instance()->isBannerShowed(); }, 10);
    driver.Wait(1);
    const Ref<Node> hint = LevelSceneUI::Instance()->node->FindDescendant("tapToContinueAnimator");
    ASSERT_TRUE(hint);
    // Measured from the foot of the bar, so the value stays the same when the gear and the bar
    // move down together.
    const auto above = [&driver](const Ref<Node>& node) {
        return driver.ScreenRectOf(node).y - driver.ScreenRectOf(driver.Find("Boosters")).y;
    };
    // The hint's place is taken in layout units and not in pixels, so the same drop can be
    // expected on all three screen shapes.
    const float gear = above(driver.Find("Gear")), skip = hint->AnchoredPosition().y;
    const float bar = driver.ScreenRectOf(driver.Find("Boosters")).y;
    // The player's record, the adverts and the screen are told one after another. The record comes
    // first, so that it already says the adverts are gone when the screen is notified.
    PlayerData::SetHasRemoveAds(true);
    ADMgr::Instance()->RemoveAds();
    ObserverMgr::notifyObserver("Iap_PurchaseRemoveAds");
    driver.Wait(0.5f);
    const float dropped = bar - driver.ScreenRectOf(driver.Find("Boosters")).y;
    EXPECT_GT(dropped, 0) << "the bar takes the banner's room";
    EXPECT_NEAR(above(driver.Find("Gear")), gear, 1) << "the gear stays on its bar";
    // Negative when the hint goes down: an anchored height of 300 would become 130.
    const float designDrop = hint->AnchoredPosition().y - skip;
    EXPECT_NEAR(designDrop, -170, 0.5f) << "the skip hint goes down with the bar";
}

// A 9 to 16 phone, a taller 9 to 20 one and a 3 to 4 tablet, since the room at the foot depends on
// the screen's shape.
INSTANTIATE_TEST_SUITE_P(Shapes, LevelScreenBanner,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}));
