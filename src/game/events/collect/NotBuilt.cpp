#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/collect/CollectActivityBar.h"

FIELDS(CollectActivityBar);
void CollectActivityBar::StopCollectPresentation() { NOT_BUILT(); }
void CollectActivityBar::SetData(Callback<std::string_view, bool>) { NOT_BUILT(); }
void CollectActivityBar::ShowAddNums(Ref<Node>) { NOT_BUILT(); }
void CollectActivityBar::SetEndAni() { NOT_BUILT(); }

// Their rules and the level panel are built; the home bar is not, so they stay shut.
ACTIVITY_NOT_BUILT(ActivityType::CollectPlane, ActivityType::CollectRed);
