/*
 * Turns back into a return to home, and does nothing while UIMgr holds the key or no bottom bar
 * exists.
 */
#include "game/social/TabWindow.h"

#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/ui/windows/UIMgr.h"

void TabWindow::BackKeyGoesHome() {
    if (UIMgr::Instance()->HoldsBackOverTabs()) return;
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneBottomUI) home->mainSceneBottomUI->ShowMainHome(true);
}
