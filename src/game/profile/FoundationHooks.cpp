// What the profile answers the foundation (game/core/FeatureHooks.h).
#include "game/core/FeatureHooks.h"
#include "game/profile/AccountViews.h"
#include "game/ui/windows/UIMgr.h"

HOOK_SET(AccountHooks::openSignIn,
         [] { UIMgr::Instance()->ShowAlert(SaveAccountLoginView::kKey, {.showBlackBgType = kNoMask}); });
