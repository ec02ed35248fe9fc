#include "engine/core/Fault.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"

bool MainScene::CheckActivityJumpItems() const {
    NOT_BUILT();
    return false;
}
void MainSceneUI::PlayActivityRewards() { NOT_BUILT(); }
void MainSceneUI::InterruptCollectActivityPresentation() { NOT_BUILT(); }
void MainSceneUI::RefreshInterruptedCollectActivity() { NOT_BUILT(); }
void MainScene::OpenLevelPass(int, bool) { NOT_BUILT(); }
