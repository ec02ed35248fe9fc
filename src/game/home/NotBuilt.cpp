#include "engine/core/Fault.h"
#include "game/home/MainScene.h"

FIELDS(MainScene);
void MainScene::ClearPopMask() { NOT_BUILT(); }
bool MainScene::DisableHomeScreen() {
    NOT_BUILT();
    return false;
}
void MainScene::CloseMainBottomUI() { NOT_BUILT(); }
