#include "lab/Gallery.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "game/config/StoryTables.h"
#include "game/core/PrefsU.h"
#include "game/launch/GameMgr.h"
#include "game/level/data/LevelTarget.h"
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

constexpr int kFirstLaunchStory = 6;
constexpr std::string_view kRoomPath = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1";

// The rescue scene of the first story, with its screen over the room, as a player at level 1 finds it.
Ref<RescueSceneUI> OpenRescueScreen(Driver& driver) {
    if (!Assets::Exists(kRoomPath)) {
        const Ref<Node> room = Node::CreatePrototype("HelpScene_1");
        room->AddComponent<HGDecorateNewManager>();
        Assets::Provide(std::string(kRoomPath), Template::Of(room).Data());
    }
    driver.SaveReturningPlayer(1);
    driver.Launch();
    GameMgr::lastSelectRescueId = kFirstLaunchStory;
    GameMgr::lastSelectRescueLevelId = 1;
    SceneMgr::Instance()->LoadScene(SceneName::kRescue);
    driver.WaitForScene(SceneName::kRescue);
    driver.WaitUntil("the story's levels and its screen", [] {
        const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
        return level && level->allLevelConfigs.size() == 3 && RescueSceneUI::Instance();
    });
    return RescueSceneUI::Instance();
}

void ShowStory(Driver& driver, int sceneId) {
    driver.OpenStage();
    const std::string path =
        sceneId <= 1 ? "Assets/Res/Prefabs/UI/Rescue/Scene/RescueHelpScene1"
                     : "Assets/Res/Prefabs_remote/UI/Rescue/Scene/RescueHelpScene" + std::to_string(sceneId);
    const Ref<Node> made = Instantiate(Template::Load(path));
    Scenes::KeepAcrossScenes(made);
    made->GetComponent<RescueHelpScene>()->Init(sceneId);
    driver.Wait(1.2f);
}

}

SCREEN(RescueSceneUI) {
    PrefsU::SetInt(RescueSceneUI::kTalkPrefsKey, 1);
    const Ref<RescueSceneUI> screen = OpenRescueScreen(driver);
    screen->ShowDecorateHud();
    driver.Wait(1.2f);
}

SCREEN(RescueSceneLevelPlay) {
    const Ref<RescueSceneUI> screen = OpenRescueScreen(driver);
    RescueTempDecorateU::SetTempMiniSwitches(true, 1002);
    RescueLevelLogic::Instance()->StartTempMiniLevel(1);
    screen->OnEnterTempMiniLevel();
    driver.WaitUntil("the board to slide in", [] { return RescueLevelLogic::Instance()->isPlayable(); });
    driver.Wait(0.5f);
}

SCREEN(RescueSceneTalk) {
    const Ref<RescueSceneUI> screen = OpenRescueScreen(driver);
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

SCREEN(RescueGameStartAlert) {
    driver.OpenStage();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    RescueGameStartAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<RescueGameStartAlert>(
        RescueGameStartAlert::kKey, Unowned([](Ref<RescueGameStartAlert> window) { window->Init(false, {}, {}); }),
        {.queue = queue});
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Wait(0.5f);
}

SCREEN(RescueGameStartAlertRetry) {
    driver.OpenStage();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    RescueGameStartAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<RescueGameStartAlert>(
        RescueGameStartAlert::kKey, Unowned([](Ref<RescueGameStartAlert> window) { window->Init(true, {}, {}); }),
        {.queue = queue});
    driver.WaitForWindow("RescueGameStartAlert");
    driver.Wait(0.5f);
}

SCREEN(RescueSuccessAlert) {
    driver.OpenStage();
    UIMgr::Instance()->ShowAlert(RescueSuccessAlert::kKey);
    driver.WaitForWindow("RescueSuccessAlert");
    driver.Wait(1.6f);
}

SCREEN(RescueLevelSelectView) {
    driver.OpenStage();
    UIMgr::Instance()->ShowAlert(RescueLevelSelectView::kKey);
    driver.WaitForWindow("RescueLevelSelectView");
}

SCREEN(RescueHelpScene1) { ShowStory(driver, 1); }
SCREEN(RescueHelpScene2) { ShowStory(driver, 2); }
SCREEN(RescueHelpScene3) { ShowStory(driver, 3); }
SCREEN(RescueHelpScene4) { ShowStory(driver, 4); }
