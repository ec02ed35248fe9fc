#include "engine/core/Fault.h"
#include "game/story/HelpRewardsU.h"
