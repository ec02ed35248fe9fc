#include "engine/core/Fault.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameNewTempFixedData.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/story/HelpGameU.h"
#include "game/story/HelpRewardsU.h"

void HelpRewardsU::ResetDowload() { NOT_BUILT(); }
void HelpRewardsU::EnterLv() { NOT_BUILT(); }
void HelpRewardsU::SetDownloaded() { NOT_BUILT(); }
void HelpRewardsU::CheckDownloadRemote() { NOT_BUILT(); }
void HelpRewardsU::InitDownloadHelpRewards() { NOT_BUILT(); }
void HelpGameNewTempFixedData::FixedData() { NOT_BUILT(); }
bool HelpGameU::HasNewUserHelpGameGuide() {
    NOT_BUILT();
    return false;
}
void HelpGameData::PassOneStage() { NOT_BUILT(); }
FIELDS(HGDecorateNewManager);
void HGDecorateNewManager::OnPreloadReady() { NOT_BUILT(); }
void HGDecorateNewManager::ExitHelpModule() { NOT_BUILT(); }
FIELDS(HelpGameSceneUI);
void HelpGameSceneUI::SetBlockDecorateBtnFingerUntilStarFlyEnd(bool) { NOT_BUILT(); }
void HelpGameSceneUI::ShowDecorateBtnsAfterLevelStarFly() { NOT_BUILT(); }
void HelpGameSceneUI::ShowEndTalk() { NOT_BUILT(); }
