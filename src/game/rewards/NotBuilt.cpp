#include "engine/core/Fault.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/RewardLayerU.h"

void RewardLayerU::ForbidHomeClicks() { NOT_BUILT(); }
void RewardLayerU::OpenShopTab() { NOT_BUILT(); }
void RewardLayerU::FinishHelpRewards() { NOT_BUILT(); }
