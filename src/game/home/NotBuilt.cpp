#include "engine/core/Fault.h"
#include "game/core/ObserverMgr.h"
#include "game/home/MainScene.h"
#include "game/launch/NewHelpSceneCtrl.h"

FIELDS(MainScene);
void MainScene::ClearPopMask() { NOT_BUILT(); }
bool MainScene::DisableHomeScreen() {
    NOT_BUILT();
    return false;
}
void MainScene::CloseMainBottomUI() { NOT_BUILT(); }

void MainScene::OnStart() {
    NOT_BUILT();
    if (!NewHelpSceneCtrl::Instance()->TryEnterReturnToLobbyDeferredInit()) OnDeferredLaunchInitCompleted();
}
void MainScene::OnDeferredLaunchInitCompleted() {
    NOT_BUILT();
    isReady = true;
    ObserverMgr::notifyObserver("Scene_Prepared");
}
Ref<Node> MainScene::HomeScreenRoot() const {
    NOT_BUILT();
    return {};
}
Ref<Node> MainScene::RewardTarget(int) const {
    NOT_BUILT();
    return {};
}
