#include "lab/Gallery.h"

#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/GameMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

namespace {

// A player in the second room, where the home screen stands over the room instead of handing over to it.
void LaunchToHomeScreen(Driver& driver, int level) {
    driver.SaveReturningPlayer(level);
    HelpGameData& story = PlayerData::GetHelpGameData();
    if (story.mCurrentHelpSceneId < 2) {
        story.mCurrentHelpSceneId = 2;
        story.SaveData();
    }
    driver.Launch();
    driver.WaitUntil("the home screen to settle", [] {
        const Ref<MainScene> scene = MainScene::Instance();
        return scene && scene->isReady && scene->mainSceneUI && scene->mainSceneUI->animIsPlayed;
    });
    driver.Wait(1);
}

}

// At a level whose board is among the sample levels, so that the start button leads somewhere.
SCREEN(HomeScreen) { LaunchToHomeScreen(driver, 3); }

SCREEN(HomeCoinsLanding) {
    driver.SaveReturningPlayer(Driver::kSampleLevel);
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mCurrentHelpSceneId = 2;
    story.SaveData();
    driver.Launch();
    GameMgr::isNeedFlyCoinOrStar = true;
    GameMgr::lastLevelHadGetCoinCount = 120;
    driver.WaitUntil("the home screen", [] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    driver.Wait(0.2f);
}

SCREEN(GetStarAlert) {
    LaunchToHomeScreen(driver, 3);
    driver.Tap("StarBar");
    driver.WaitForWindow("GetStarAlert");
}
