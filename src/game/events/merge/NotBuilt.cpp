#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/launch/GameMgr.h"
#include "game/rewards/RewardConfig.h"

// The order board's out-of-energy offer comes with its own work: it opens nothing.
void Merge6View::OpenGetBoxTips() { NOT_BUILT(); }
