// The recurring gift of the decoration story.
#pragma once

namespace HelpRewardsU {

// Whether the gift scene's character is on the device.
inline bool isRemoteDownloaded = false;
void InitDownloadHelpRewards();
void SetDownloaded();
void CheckDownloadRemote();
// Forgets that the gift scene's character was downloaded.
void ResetDowload();
// A level is entered.
void EnterLv();

}
