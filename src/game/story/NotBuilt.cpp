#include "engine/core/Fault.h"
#include "game/story/HelpRewardsU.h"

void HelpRewardsU::ResetDowload() { NOT_BUILT(); }
