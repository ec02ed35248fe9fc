#include "game/social/TabWindow.h"

#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"

void TabWindow::BackKeyGoesHome() {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneBottomUI) home->mainSceneBottomUI->ShowMainHome(true);
}
