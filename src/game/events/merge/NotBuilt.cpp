#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/launch/GameMgr.h"
#include "game/rewards/RewardConfig.h"

// The six boards and their offers.
ACTIVITY_NOT_BUILT(ActivityType::MergeGift, ActivityType::MergeGift2);

// The order board's side windows come with their own work: the out-of-energy offer and the pass open nothing.
void Merge6View::OpenGetBoxTips() { NOT_BUILT(); }
void Merge6View::OnClickPassEntryBtn() { NOT_BUILT(); }
void Merge6View::TryShowMergePassGuide() { NOT_BUILT(); }
