// What the developer's console answers the foundation (game/core/FeatureHooks.h).
#include "game/core/FeatureHooks.h"
#include "game/debug/GMMgr.h"

HOOK_SET(DebugHooks::openWindowButton, &GMMgr::OpenGMBtnByUI);
