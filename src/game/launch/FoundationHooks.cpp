// What the launch answers the foundation (game/core/FeatureHooks.h): the loading screens of the scene changes.
#include "game/core/FeatureHooks.h"
#include "game/launch/Loading_New.h"

HOOK_SET(LoadingHooks::show, &Loading_New::ShowLoading);
HOOK_SET(LoadingHooks::showLevelEntry, &Loading_New::ShowEntryLevelLoading);
HOOK_SET(LoadingHooks::showRescueEntry, &Loading_New::ShowEntryRescueLevelLoading);
HOOK_SET(LoadingHooks::hide, &Loading_New::HideLoading);
