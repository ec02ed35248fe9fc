// The four rescue stories, by taps: each choice plays a level of the row over the rescue scene, each win moves the
// story on, and the third brings the rescue's coins and its celebration.
#include "app/Application.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include "engine/core/Fault.h"
#include "engine/os/Os.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include "game/config/ConfigMgr.h"
#include "game/config/LevelTables.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/ui/RescueGameStartAlert.h"
#include "game/rescue/ui/RescueHelpScene.h"
#include "game/rescue/ui/RescueSceneUI.h"
#include "game/rescue/ui/RescueSuccessAlert.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResQueue.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

#include <gmock/gmock.h>

#include <csignal>

namespace {

// Taps a choice of the story on show and wins its board by touch.
void WinChoice(Driver& driver, const char* choice) {
    driver.Tap(choice);
    driver.WaitUntil("the board", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isPlayable() && board->IsCalm();
    });
    Bot bot(driver);
    ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
    driver.Wait(8); // the target's flight into the story, and its step
}

// Plays the rescue that the start window offers, up to its story.
Ref<RescueHelpScene> EnterTheOfferedStory(Driver& driver) {
    RescueGameStartAlert::Show(false);
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Tap("_playButton");
    driver.WaitForScene(SceneName::kRescue, 60);
    driver.WaitUntil("the story", [] { return RescueSceneUI::Instance() && RescueSceneUI::Instance()->Story(); });
    return RescueSceneUI::Instance()->Story();
}

class RescueStoryPlay : public testing::TestWithParam<int> {
protected:
    void Play(const char* choice) { WinChoice(driver, choice); }

    Driver driver;
};

}

TEST_P(RescueStoryPlay, ItsThreeChoicesLeadToTheRescue) {
    Gallery::Open(driver, "rescuestory:" + std::to_string(GetParam()));
    const Ref<RescueHelpScene> story = RescueSceneUI::Instance()->Story();
    ASSERT_TRUE(story);
    EXPECT_EQ(story->CurSceneId(), GetParam());
    driver.Wait(3);
    EXPECT_FALSE(RescueSceneUI::Instance()->node->FindDescendant("decorateBtnFinger")->ActiveSelf())
        << "the room's guide finger stays off the story";
    const int coins = PlayerData::GoldCoin();
    Play("Btn1");
    EXPECT_TRUE(story->IsFinishLevel(1));
    EXPECT_TRUE(story->Offers(2) && story->Offers(3));
    Play("Btn3");
    EXPECT_FALSE(story->Offers(3));
    Play("Btn2");
    EXPECT_TRUE(story->IsAllFinished());
    EXPECT_GE(PlayerData::GoldCoin(), coins + LevelRewardCFG::at(6).BaseCoins);
    driver.WaitForWindow("RescueSuccessAlert");
    driver.WaitUntil("the tap to go on", [] {
        return UIMgr::Instance()->GetAlert<RescueSuccessAlert>(RescueSuccessAlert::kKey)->CloseShows();
    });
    driver.Tap("_closeBtn");
    driver.WaitForScene(SceneName::kMain, 60);
}

INSTANTIATE_TEST_SUITE_P(Stories, RescueStoryPlay, testing::Values(1, 2, 3, 4));

namespace {

// The board played to its last move and lost, and the retry given up: the story comes back over the room.
void LoseTheBoardAndGiveUp(Driver& driver) {
    LevelSceneMgr::usedStep += LevelSceneMgr::getRemainStep_IncludeExtra() - 1;
    Bot last(driver);
    last.Play();
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Tap("RescueGameStartAlert/Close");
    driver.WaitForWindowToClose("RescueGameStartAlert");
    driver.Wait(2);
}

}

// The story steps aside for its board, and the room behind it shows: its tasks take no tap while the board is played
// (a star spent on one mid-level would decorate the room under the board), and are there again once the story is.
TEST(RescueStoryBoard, TheRoomsTasksTakeNoTapWhileItsBoardIsPlayed) {
    Driver driver;
    Gallery::Open(driver, "rescuestory:2");
    driver.Wait(3);
    const int stars = PlayerData::StarCount();
    const auto tasksInReach = [&driver] {
        int tasks = 0;
        for (const Ref<Node>& control : driver.ReachableControls()) tasks += control->Name() == "decorationBtn";
        return tasks;
    };
    driver.Tap("Btn1");
    driver.WaitUntil("the board", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isPlayable() && board->IsCalm();
    });
    EXPECT_EQ(tasksInReach(), 0) << driver.Describe();
    EXPECT_EQ(PlayerData::StarCount(), stars);
    Bot bot(driver);
    ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
    driver.Wait(8);
    const Ref<RescueHelpScene> story = RescueSceneUI::Instance()->Story();
    ASSERT_TRUE(story && story->node->ActiveInHierarchy());
    EXPECT_TRUE(story->Offers(2));
    EXPECT_EQ(tasksInReach(), 0) << "the story covers the room again";

    // A board lost and given up brings the story back too.
    driver.Tap("Btn2");
    driver.WaitUntil("the board", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isPlayable() && board->IsCalm();
    });
    EXPECT_EQ(tasksInReach(), 0) << driver.Describe();
    LoseTheBoardAndGiveUp(driver);
    EXPECT_TRUE(story->node->ActiveInHierarchy());
    EXPECT_TRUE(story->Offers(2));
    EXPECT_EQ(tasksInReach(), 0) << driver.Describe();
    EXPECT_EQ(PlayerData::StarCount(), stars);
}

// The fire burns on over the rabbit until the first board is won: its sound, which the board's end silences with the
// rest, comes back with the story after a board lost and given up.
TEST(RescueStoryBoard, TheStorysHazardIsHeardAgainAfterALostBoard) {
    constexpr std::string_view kFire = "LevelScene/Save_Rabbit_fire";
    Driver driver;
    Gallery::Open(driver, "rescuestory:2");
    driver.Wait(3);
    ASSERT_TRUE(AudioMgr::IsSoundPlaying(kFire));
    driver.Tap("Btn1");
    driver.WaitUntil("the board", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isPlayable() && board->IsCalm();
    });
    LoseTheBoardAndGiveUp(driver);
    const Ref<RescueHelpScene> story = RescueSceneUI::Instance()->Story();
    ASSERT_TRUE(story && story->Offers(1));
    EXPECT_TRUE(AudioMgr::IsSoundPlaying(kFire));
}

// The rescue that the game offers at a later level is told as a story over the rescue scene.
TEST(RescueOffered, APlayerFurtherOnIsToldTheStoryOfTheirRow) {
    Driver driver;
    driver.SaveReturningPlayer(13);
    PlayerData::SetLastRescueLevelId(0); // never offered one yet
    PlayerData::SetLastRescueSceneId(0);
    driver.Launch();
    const Ref<RescueHelpScene> story = EnterTheOfferedStory(driver);
    EXPECT_EQ(story->CurSceneId(), 1); // the first that a player is told
    driver.Wait(1.5f);
    EXPECT_TRUE(story->Offers(1));
    EXPECT_FALSE(story->Offers(2));
}

// A player in a later room (whose record keeps only that room's tasks) is told the story without the first room's
// star bar, progress and reward box over it: they belong to the first launch's room, whose tasks are long done.
TEST(RescueOffered, APlayerPastTheFirstRoomIsToldTheStoryWithoutTheRoomsHub) {
    Driver driver;
    driver.SaveReturningPlayer(20);
    ASSERT_GT(PlayerData::GetHelpGameData().mCurrentHelpSceneId, 1);
    PlayerData::SetLastRescueLevelId(0);
    PlayerData::SetLastRescueSceneId(0);
    driver.Launch();
    EnterTheOfferedStory(driver);
    driver.Wait(2);
    EXPECT_FALSE(driver.Shows("Room progress")) << driver.Describe();
    for (const Ref<Node>& control : driver.ReachableControls())
        EXPECT_THAT(control->Name(), testing::Not(testing::AnyOf("GiftBox", "Stars")));
}

// A rescue board is a road into play of its own: a save that cannot be written there says so on its board, once, as
// it does in a level, and nothing is sold meanwhile.
TEST(RescueOffered, ASaveThatCannotBeWrittenOnItsBoardSaysSo) {
    Driver driver;
    driver.SaveReturningPlayer(13);
    PlayerData::SetLastRescueLevelId(0);
    PlayerData::SetLastRescueSceneId(0);
    driver.Launch();
    EnterTheOfferedStory(driver);
    driver.Wait(1.5f);
    driver.Tap("Btn1");
    driver.WaitUntil("the board", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isPlayable() && board->IsCalm();
    });
    {
        Database other(Os::DataFolder() + "/prefs.db");
        other.Run("BEGIN IMMEDIATE");
        PlayerData::SetGoldCoin(PlayerData::GoldCoin() + 5);
        driver.Step();
        ASSERT_THAT(Prefs::CommitFailure(), testing::HasSubstr("locked"));
        other.Run("ROLLBACK");
    }
    driver.WaitForWindow("CommonAlert");
    EXPECT_EQ(Scenes::Active()->Name(), SceneName::kRescue);
    EXPECT_TRUE(driver.Shows("Cannot save")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("Nothing can be bought")) << driver.Describe();
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("cannot be saved")));
    driver.Tap("CommonAlert/continueBtn");
    driver.WaitForWindowToClose("CommonAlert");
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("CommonAlert")) << "told once";
}

// The story offered at level 13 has a board that is a race against the clock: the energy of the broken frost fills
// the bar in time.
TEST(RescueOffered, ItsBoardsArePlayedAndOneIsWonAgainstTheClock) {
    Driver driver;
    Gallery::Open(driver, "RescueStoryOfLevel13");
    const Ref<RescueHelpScene> story = RescueSceneUI::Instance()->Story();
    int countdowns = 0;
    for (const char* choice : {"Btn1", "Btn3", "Btn2"}) {
        SCOPED_TRACE(choice);
        driver.Wait(1.5f);
        driver.Tap(choice);
        driver.WaitUntil("the board", [] {
            const Ref<BoardLogic> board = BoardLogic::Current();
            return board && board->isPlayable() && board->IsCalm();
        });
        const bool countdown = RescueSceneUI::Instance()->IsCd();
        EXPECT_EQ(countdown, RescueLevelLogic::Instance()->levelConfig->levelId == 6);
        countdowns += countdown;
        Bot bot(driver);
        ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
        driver.Wait(8);
    }
    EXPECT_EQ(countdowns, 1);
    EXPECT_TRUE(story->IsAllFinished());
}

// A rescue board is a level of its own: its win is scored with the help that it took, not the last level's.
TEST(RescueOffered, ABoardsWinIsScoredWithItsOwnHelp) {
    Driver driver;
    Gallery::Open(driver, "rescuestory:1");
    PlayerData::SetMaxUnlockLevelPlayCount(1);
    GameMgr::isSuperColor = false;
    // The last level brought two boosters, placed them, and used three more on its board.
    LevelSceneMgr::usingGameStartItemIds = {21, 22};
    AbilityScoreMgr::EnterLv(5);
    LevelSceneMgr::usingGameStartItemIds.clear();
    for (int used = 0; used < 3; ++used) AbilityScoreMgr::UseInLevelItem();

    driver.Wait(1.5f);
    driver.Tap("Btn1");
    driver.WaitUntil("the board", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isPlayable() && board->IsCalm();
    });
    OrderedMap<std::string, std::string> params;
    AbilityScoreMgr::LevelPass(RescueLevelLogic::Instance()->levelConfig->levelId, params);
    EXPECT_EQ(params["K5"], std::to_string(std::min(1000, 100 + 2 * LevelSceneMgr::getRemainStep_IncludeExtra())));
}

// Once the first story is told, the next one is fetched when the start window asks for it, and then offered and played.
TEST(RescueOffered, TheStoryAfterTheFirstIsFetchedThenToldAndPlayed) {
    Driver driver;
    driver.SaveReturningPlayer(13);
    PlayerData::SetLastRescueLevelId(6);
    PlayerData::SetLastRescueSceneId(1);
    driver.Launch();
    int sceneId = 0;
    EXPECT_FALSE(ConfigMgr::GetRescueLevelVo(sceneId)) << "not offered before its pieces are on the device";
    EXPECT_EQ(sceneId, 2);

    std::vector<bool> answers;
    ResMgr::Instance()->CheckDownloadRescue(2, Unowned([&answers](bool done) { answers.push_back(done); }));
    driver.WaitUntil("the download", [&answers] { return !answers.empty(); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(GameMgr::IsRescueDownloaded(2));
    const RescueLevelVo* row = ConfigMgr::GetRescueLevelVo(sceneId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Id, 13);
    EXPECT_EQ(sceneId, 2);

    const Ref<RescueHelpScene> story = EnterTheOfferedStory(driver);
    EXPECT_EQ(story->CurSceneId(), 2);
    driver.Wait(1.5f);
    WinChoice(driver, "Btn1");
    EXPECT_TRUE(story->IsFinishLevel(1));
}

// The rescue's coins are paid with the note that the rescue was played: killed before its celebration opens, the game
// comes back with the coins once and offers that rescue no more, so it cannot be played for them again.
TEST(RescueOffered, ItsCoinsArePaidOnceThoughTheGameIsKilledBeforeItsCelebration) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string paidFile = folder + "/paid.txt";
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        driver.SaveReturningPlayer(13);
        PlayerData::SetLastRescueLevelId(0);
        PlayerData::SetLastRescueSceneId(0);
        driver.Launch();
        const Ref<RescueHelpScene> story = EnterTheOfferedStory(driver);
        driver.Wait(1.5f);
        const int before = PlayerData::GoldCoin();
        WinChoice(driver, "Btn1");
        WinChoice(driver, "Btn3");
        driver.Tap("Btn2");
        driver.WaitUntil("the board", [] {
            const Ref<BoardLogic> board = BoardLogic::Current();
            return board && board->isPlayable() && board->IsCalm();
        });
        ASSERT_EQ(Bot(driver).Play(), BotOutcome::Won);
        driver.WaitUntil("the rescue's coins", [&] { return story->IsAllFinished(); });
        driver.Step(); // the frame's save
        ASSERT_FALSE(driver.Window("RescueSuccessAlert"));
        Files::Write(paidFile, std::to_string(PlayerData::GoldCoin() - before));
        raise(SIGKILL);
    });
    ASSERT_EQ(exit, -SIGKILL);
    const int paid = std::stoi(Files::Read(paidFile).value_or("0"));

    Driver driver({.dataFolder = folder});
    driver.Launch();
    EXPECT_GE(paid, LevelRewardCFG::at(6).BaseCoins);
    int sceneId = 0;
    EXPECT_FALSE(ConfigMgr::GetRescueLevelVo(sceneId)) << "the rescue just paid for is offered again";
    EXPECT_EQ(PlayerData::LastRescueSceneId(), 1);
}

// The first room's chest says what it holds: the avatar and the single hammer, which show no count, are named under
// their pictures; the coins keep their number.
TEST(RescueChest, ItsTipNamesTheRewardsThatShowNoCount) {
    Driver driver;
    Application::Launch();
    driver.WaitUntil("the opening talk",
                     [] { return RescueSceneUI::Instance() && RescueSceneUI::Instance()->IsTalkRunning(); });
    while (RescueSceneUI::Instance()->IsTalkRunning()) {
        driver.Wait(0.6f);
        driver.Tap("nextTalkBtn");
    }
    driver.Tap("HGGuideLayerAlert/decorationBtn"); // the first task, with the welcome star
    driver.Wait(6);
    driver.Tap("RescueSceneUI/GiftBox");
    driver.Wait(1.5f);
    EXPECT_TRUE(driver.Shows("New avatar"));
    EXPECT_TRUE(driver.Shows("Hammer"));
    EXPECT_TRUE(driver.Shows("200"));
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty());
}
