#include "engine/core/Fault.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/RewardLayerU.h"

// The story's end of its gift box, after "HelpGame_FlyGiftRewardsDone" has been heard.
void RewardLayerU::HelpRewardsBoxFlyEnd() { NOT_BUILT(); }
