#include "engine/core/Fault.h"
#include "game/story/HelpRewardsU.h"

void HelpRewardsU::ResetDowload() { NOT_BUILT(); }
void HelpRewardsU::SetDownloaded() { NOT_BUILT(); }
void HelpRewardsU::CheckDownloadRemote() { NOT_BUILT(); }
