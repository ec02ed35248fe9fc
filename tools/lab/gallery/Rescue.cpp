/*
 * Brings the game into its rescue scene and captures the screen, the opening talk, the windows,
 * the stories and the boards found there. OpenRescueScreen is the way in: it makes the save,
 * launches, leaves the chosen row and level in GameMgr's statics, loads the scene and waits for
 * the level logic and the screen. The screens then call the game's own methods, wait for what
 * comes up and give it time to settle. Some build on another by name through Gallery::Open, and
 * two static initialisers register the story family and a script step.
 */
#include "lab/Gallery.h"
#include "lab/Script.h"
#include "lab/bot/Bot.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "game/config/StoryTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/level/data/LevelTarget.h"
#include "game/level/logic/BoardLogic.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/rescue/ui/RescueGameStartAlert.h"
#include "game/rescue/ui/RescueGoalItem.h"
#include "game/rescue/ui/RescueHelpScene.h"
#include "game/rescue/ui/RescueLevelSelectView.h"
#include "game/rescue/ui/RescueSceneUI.h"
#include "game/rescue/ui/RescueSuccessAlert.h"
#include "game/resources/ResQueue.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Also a marker: OpenRescueScreen turns row 6 into a player and a level of 1, while another row,
// such as 13, stands for its own level.
constexpr int kFirstLaunchStory = 6;
constexpr std::string_view kRoomPath = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1";

// The rescue scene of the first story, with its screen over the room, as a player at level 1 finds it.
Ref<RescueSceneUI> OpenRescueScreen(Driver& driver, int row = kFirstLaunchStory) {
    // Without a room prefab in the assets, a bare node holding just the decorate manager is
    // provided under its path, before the scene is loaded.
    if (!Assets::Exists(kRoomPath)) {
        const Ref<Node> room = Node::CreatePrototype("HelpScene_1");
        room->AddComponent<HGDecorateNewManager>();
        Assets::Provide(std::string(kRoomPath), Template::Of(room).Data());
    }
    driver.SaveReturningPlayer(row == kFirstLaunchStory ? 1 : row);
    driver.Launch();
    // The scene is loaded by name alone, so the choice travels in these statics and has to be in
    // place before LoadScene.
    GameMgr::lastSelectRescueId = row;
    GameMgr::lastSelectRescueLevelId = row == kFirstLaunchStory ? 1 : row;
    SceneMgr::Instance()->LoadScene(SceneName::kRescue);
    driver.WaitForScene(SceneName::kRescue);
    // The loaded scene is not enough: callers use the level logic and the returned screen at once.
    // A row with any number of levels but three would never end this wait.
    driver.WaitUntil("the story's levels and its screen", [] {
        const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
        return level && level->allLevelConfigs.size() == 3 && RescueSceneUI::Instance();
    });
    return RescueSceneUI::Instance();
}

// A rescue story told over the rescue scene, its choices ready to play the row's levels: "rescuestory:2".
[[maybe_unused]] const bool storyFamilyIsListed =
    Gallery::AddFamily("rescuestory", [](Driver& driver, const std::string& sceneId) {
        // The scene id is the text after the colon, so "rescuestory:2" shows story 2; text that is
        // not a number makes std::stoi throw. The row stays the default one, with its player at
        // level 1.
        OpenRescueScreen(driver)->ShowStory(std::stoi(sceneId));
        driver.WaitUntil("the story", [] { return bool(RescueSceneUI::Instance()->Story()); });
        driver.Wait(1.2f);
    });

// Plays the board on show to its end by touch.
[[maybe_unused]] const bool rescueStepsAdded = Script::AddSteps({
    {"win-board", "Play the board on show to its end by touch",
     [](Driver& driver, Script::Args) {
         // The bot starts on a board that takes input and has come to rest, not on one still
         // sliding in or falling.
         driver.WaitUntil("a board", [] {
             const Ref<BoardLogic> board = BoardLogic::Current();
             return board && board->isPlayable() && board->IsCalm();
         });
         Bot bot(driver);
         if (bot.Play() != BotOutcome::Won) Fail("the board was not won: {0}", bot.WhyStuck());
     }},
});

}

SCREEN(RescueSceneUI) {
    // Written before the scene opens, since a later value would miss whatever the screen reads as
    // it starts.
    PrefsU::SetInt(RescueSceneUI::kTalkPrefsKey, 1);
    const Ref<RescueSceneUI> screen = OpenRescueScreen(driver);
    screen->ShowDecorateHud();
    driver.Wait(1.2f);
}

SCREEN(RescueSceneLevelPlay) {
    const Ref<RescueSceneUI> screen = OpenRescueScreen(driver);
    // The switches come before the level starts, and the logic and the screen are then told
    // separately, the logic first.
    RescueTempDecorateU::SetTempMiniSwitches(true, 1002);
    RescueLevelLogic::Instance()->StartTempMiniLevel(1);
    screen->OnEnterTempMiniLevel();
    driver.WaitUntil("the board to slide in", [] { return RescueLevelLogic::Instance()->isPlayable(); });
    driver.Wait(0.5f);
}

SCREEN(RescueSceneTalk) {
    const Ref<RescueSceneUI> screen = OpenRescueScreen(driver);
    // The null check stands first, so at(1) is reached just for a chapter that exists. A missing
    // or silent chapter is replaced whole, under the text key "1", before the talk below asks for
    // it.
    if (DecorationChapterCFG::getVo(1) == nullptr || DecorationChapterCFG::at(1).Dialog.empty()) {
        DecorationChapterVo chapter;
        chapter.Id = 1;
        chapter.CharacterName = "7210010";
        chapter.Dialog = "7210006|7210030";
        DecorationChapterCFG::items["1"] = chapter;
    }
    screen->ShowOpeningTalk(1);
    driver.Wait(2.6f);
}

// The rescue scene's own windows stand over it, as its story and its boards open them.
SCREEN(RescueGameStartAlert) {
    OpenRescueScreen(driver);
    RescueGameStartAlert::Show(false);
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Wait(0.5f);
}

// The reward line's tip, opened by its help button.
SCREEN(RescueGameStartAlertRewardTip) {
    OpenRescueScreen(driver);
    RescueGameStartAlert::Show(false);
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Wait(0.5f);
    driver.Tap("helpBtn");
    driver.Wait(0.5f);
}

SCREEN(RescueGameStartAlertRetry) {
    OpenRescueScreen(driver);
    RescueGameStartAlert::Show(true);
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Wait(0.5f);
}

SCREEN(RescueSuccessAlert) {
    OpenRescueScreen(driver);
    UIMgr::Instance()->ShowAlert(RescueSuccessAlert::kKey);
    driver.WaitForWindow("RescueSuccessAlert");
    driver.Wait(1.6f);
}

SCREEN(RescueLevelSelectView) {
    OpenRescueScreen(driver);
    // Has to follow OpenRescueScreen, which sets this same static to 1 for its default row.
    GameMgr::lastSelectRescueLevelId = 5; // the one the editor played last
    UIMgr::Instance()->ShowAlert(RescueLevelSelectView::kKey);
    driver.WaitForWindow("RescueLevelSelectView");
}

// The story offered at level 13. Its third board is played against the clock.
SCREEN(RescueStoryOfLevel13) {
    // The story family always opens the default row, so this screen passes row 13 itself, which
    // also saves the player at level 13.
    OpenRescueScreen(driver, 13)->ShowStory(2);
    driver.WaitUntil("the story", [] { return bool(RescueSceneUI::Instance()->Story()); });
    driver.Wait(1.2f);
}

SCREEN(RescueCountdownLevel) {
    Gallery::Open(driver, "RescueStoryOfLevel13");
    const auto playable = [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isPlayable() && board->IsCalm();
    };
    driver.Tap("Btn1");
    driver.WaitUntil("the first board", playable);
    Bot(driver).Play();
    driver.Wait(8);
    driver.Tap("Btn3");
    driver.WaitUntil("the board against the clock", playable);
    driver.Wait(2);
}

// Its last seconds, when the dial turns red.
SCREEN(RescueCountdownRunningOut) {
    Gallery::Open(driver, "RescueCountdownLevel");
    // Counted on top of the 2 seconds RescueCountdownLevel has already waited, so about 55 seconds
    // after the board was ready; a change to that wait moves this moment too.
    driver.Wait(53);
}

SCREEN(RescueHelpScene1) { Gallery::Open(driver, "rescuestory:1"); }
SCREEN(RescueHelpScene2) { Gallery::Open(driver, "rescuestory:2"); }
SCREEN(RescueHelpScene3) { Gallery::Open(driver, "rescuestory:3"); }
SCREEN(RescueHelpScene4) { Gallery::Open(driver, "rescuestory:4"); }
