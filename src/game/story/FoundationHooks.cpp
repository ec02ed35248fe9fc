// What the story answers the foundation (game/core/FeatureHooks.h).
#include "game/core/FeatureHooks.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsU.h"
#include "game/story/StoryGiftCopies.h"

HOOK_SET(SaveHooks::downloadsReset, &HelpRewardsU::ResetDowload);
// A lambda instead of a stored value, so that each query reads mHelpModule from the player's data
// as it stands at that moment.
HOOK_SET(StoryHooks::inStoryMode, [] { return PlayerData::GetHelpGameData().mHelpModule; });
HOOK_SET(CloudCopyHooks::storyGiftClaimed, &StoryGiftCopies::ClaimTaken);
HOOK_SET(CloudCopyHooks::storyGiftPaidTwice, &StoryGiftCopies::PaidOnBoth);
