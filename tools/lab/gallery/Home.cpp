#include "lab/Gallery.h"

#include "game/core/GameMgr.h"
#include "game/home/MainScene.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HGGuideLayerAlert.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

// At a level whose board is among the sample levels, so that the start button leads somewhere.
SCREEN(HomeScreen) { driver.LaunchToHome(3); }

// A won level's coins on their way to the bar, which counts up from what the player had before.
SCREEN(HomeCoinsLanding) {
    driver.SaveReturningPlayer(3);
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mCurrentHelpSceneId = 2;
    story.mLastLevelWinStarCount = 1;
    story.SaveData();
    GameMgr::isNeedFlyCoinOrStar = true;
    GameMgr::lastLevelHadGetCoinCount = 120;
    GameMgr::unlockedNextLevelId = true;
    driver.Launch();
    driver.WaitUntil("the coins to take off", [] {
        const Ref<MainScene> scene = MainScene::Instance();
        return scene && scene->mainSceneUI && UIMgr::Instance()->GetAlert("Prefabs/UI/MainScene/Reward/RewardFlyAlert");
    });
    driver.Wait(0.8f);
}

SCREEN(GetStarAlert) {
    driver.LaunchToHome(3);
    driver.Tap("StarBar");
    driver.WaitForWindow("GetStarAlert");
}

// The booster that level 14 unlocks, presented by the pop-up queue on the way home.
SCREEN(HomeBoosterPick) {
    driver.SaveAtSecondRoom(14);
    PlayerData::SetMaxUnlockLevelItemLevelId(13);
    PlayerData::SetMaxUnlockItemRewardLevelId(13);
    driver.Launch();
    driver.WaitForWindow("FlyRewardActivity");
    driver.Wait(1);
}

// The decoration guide's first step, which lifts the decoration button over the dark and points down at it.
SCREEN(HomeDecorationGuide) {
    driver.LaunchToHome(3);
    const Ref<Node> button = MainScene::Instance()->mainSceneUI->mainBtn_Help->node;
    UIMgr::Instance()->ShowAlert<HGGuideLayerAlert>(
        HGGuideLayerAlert::kKey, Unowned([button](Ref<HGGuideLayerAlert> layer) {
            layer->SetGuideLayerData(button, HelpGameGuideStep::HelpGameGuideStep_1);
        }));
    driver.WaitForWindow("HGGuideLayerAlert");
    driver.Wait(0.5f);
}

// The window of the booster that level 14 unlocks, whose button grants its gift.
SCREEN(UnlockItemAlert) {
    driver.SaveAtSecondRoom(14);
    PlayerData::SetMaxUnlockLevelItemLevelId(14);
    PlayerData::SetMaxUnlockItemRewardLevelId(14);
    driver.Launch();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    PlayerData::SetMaxUnlockItemRewardLevelId(13);
    MainScene::Instance()->CheckUnlockItemAlert();
    driver.WaitForWindow("UnlockItemAlert");
    driver.Wait(0.6f);
}
