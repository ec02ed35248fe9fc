// What the home screen answers the foundation (game/core/FeatureHooks.h). It exists only while its scene is loaded.
#include "game/core/FeatureHooks.h"
#include "game/home/MainScene.h"

HOOK_SET(HomeHooks::clearPopMask, [] {
    if (MainScene::Instance()) MainScene::Instance()->ClearPopMask();
});
HOOK_SET(HomeHooks::disable, [] { return MainScene::Instance() && MainScene::Instance()->DisableHomeScreen(); });
HOOK_SET(HomeHooks::closeBottomMenu, [] {
    if (MainScene::Instance()) MainScene::Instance()->CloseMainBottomUI();
});
HOOK_SET(HomeHooks::ready, [] { return MainScene::Instance() && MainScene::Instance()->isReady; });
