/*
 * Gives three level-pass members of MainScene a body that only invokes NOT_BUILT and uses no
 * argument.
 */
#include "engine/core/Fault.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"

void MainScene::ShowLevelPassScene(bool, int, std::shared_ptr<ResQueue>) { NOT_BUILT(); }
void MainScene::ShowLevelPassScene_WithoutCheck(Callback<>) { NOT_BUILT(); }
void MainScene::ShowLevelPassScene_NotDownloaded() { NOT_BUILT(); }
