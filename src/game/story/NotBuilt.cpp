#include "engine/core/Fault.h"
#include "game/story/HelpRewardsU.h"

void HelpRewardsU::ResetDowload() { NOT_BUILT(); }
void HelpRewardsU::EnterLv() { NOT_BUILT(); }
void HelpRewardsU::SetDownloaded() { NOT_BUILT(); }
void HelpRewardsU::CheckDownloadRemote() { NOT_BUILT(); }
void HelpRewardsU::InitDownloadHelpRewards() { NOT_BUILT(); }
void HelpRewardsU::UpdateTime() { NOT_BUILT(); }
#include "game/story/HelpGameSceneUI.h"
void HelpGameSceneUI::OnGetRewards() { NOT_BUILT(); }
void HelpGameSceneUI::RefreshToRewardScene(const Payload&) { NOT_BUILT(); }
void HelpGameSceneUI::HelpRewardsBoxFlyEnd() { NOT_BUILT(); }
bool HelpRewardsU::CheckPlayShow() {
    NOT_BUILT();
    return false;
}
void HelpRewardsU::PlayShow() { NOT_BUILT(); }
bool HelpRewardsU::CheckFingerGuide() {
    NOT_BUILT();
    return false;
}
void HelpRewardsU::ShowFingerGuide() { NOT_BUILT(); }
