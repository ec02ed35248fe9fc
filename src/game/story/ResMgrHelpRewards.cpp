// The download of the story's reward pictures, and what the story keeps of it having been done.
#include "game/resources/ResMgr.h"
#include "game/resources/download/DownloadAgents.h"
#include "game/story/HelpRewardsU.h"

void ResMgr::DownloadHelpRewards(Callback<bool> callback) {
    if (!IsAllowed()) return callback(false);
    if (!HelpRewardsU::isRemoteDownloaded) DownloadRemoteRes(std::make_shared<HelpRewardsDownloadAgent>(), callback);
}

bool HelpRewardsDownloadAgent::HasDownloaded() const { return HelpRewardsU::isRemoteDownloaded; }

void HelpRewardsDownloadAgent::SetDownloadedState() { HelpRewardsU::SetDownloaded(); }
