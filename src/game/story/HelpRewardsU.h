// The recurring gift of the decoration story: triggered by playing time and level starts once the player is past the
// first room, presented at the end of the home pop-ups, and handed over in the gift scene.
#pragma once

#include "engine/core/Callback.h"
#include "game/config/RewardConfig.h"

#include <vector>

namespace HelpRewardsU {

// Whether the gift scene's character is on the device.
inline bool isRemoteDownloaded = false;
// Its finger guide has been shown in this run.
inline bool MainsceneFingerGuided = false;

// The time trigger; the home screen calls it every frame.
void UpdateTime();
// The level trigger, at each level start.
void EnterLv();
void Triggered();
bool CheckPlayShow();
void PlayShow();
bool CheckFingerGuide();
void ShowFingerGuide();
// Records a claimed gift; the caller has granted it.
void PickedRewards();
const RewardConfigSet& GetCurRewards();
// The rewards of the gift at `rewardsIndex`, as the gift table gives them, and the index of the gift after it.
RewardConfigSet RewardsOfGift(int rewardsIndex);
int NextGiftIndex(int rewardsIndex);

// The gift button: the loading screen, a finished room, and the gift scene over it.
void EnterHelpRewards();
// Opens or closes the loading screen; closing answers how long it still stays, for it shows at least two seconds.
float ShowEnterLoading(bool show);
float ShowExitLoading(bool show, Callback<> callback = {});
void CheckOutLevelMap(Callback<> callback);
bool CheckBackToLevelPass();
void RealEnterHelpRewards();
// The finished rooms that a gift may be handed over in.
std::vector<int> GiftSceneCandidates();

void InitDownloadHelpRewards();
void SetDownloaded();
void CheckDownloadRemote();
// Forgets that the gift scene's character was downloaded.
void ResetDowload();

}
