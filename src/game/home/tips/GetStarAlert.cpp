/*
 * Runs the window that sends the player from a shortage of stars to the next level. Continuing
 * closes the window but keeps its black mask, which the next window adopts, so each way out of
 * that path must hand the mask on or close it. Closing without continuing wakes the home pop-up
 * queue instead.
 */
#include "game/home/tips/GetStarAlert.h"

#include "game/config/ConfigMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/home/MainScene.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(GetStarAlert, OPTIONAL(guideFingerSke), HANDLER(OnContinueClick), HANDLER(OnClickClose));

void GetStarAlert::OnStart() {
    BaseAlert::OnStart();
    EventMgr::RuvEvent("UI_funnel", "Star", "Star_UI_Open");
}

void GetStarAlert::OnEnable() {
    BaseAlert::OnEnable();
    // The key reads -1 until a press on continue has led somewhere and stored 1, so the pointing
    // finger shows only up to then.
    if (guideFingerSke) guideFingerSke->SetActive(PrefsU::GetInt(kClickedKey, -1) < 1);
}

void GetStarAlert::OnUnloadAlertRes() { ResU::UnloadAssetWithoutDelay(alertPath); }

void GetStarAlert::OnContinueClick() {
    OnCloseBtn_KeepBlackBg();
    // With 500 levels and level 501 unlocked there is no next level to play, so the player goes to
    // the level pass.
    if (GameMgr::maxLevelId() < PlayerData::MaxUnlockLevelId()) {
        PrefsU::SetInt(kClickedKey, 1);
        MainScene::OpenLevelPass(kAdoptedMask);
        return;
    }
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig([](std::shared_ptr<LevelConfig> config) {
        // The mask was kept for the pre-level window; without a level it would cover the screen for good.
        if (!config) return UIMgr::Instance()->CloseBlack(0.2f);
        PrefsU::SetInt(kClickedKey, 1);
        const ResQueuePtr queue = ResQueueU::GetQueue();
        // The start window's resources are put on the same queue that its ShowAlert receives
        // below.
        GameStartAlert::PreLoad(*queue, config, false, false);
        UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey,
                                                     Unowned([config](Ref<GameStartAlert> window) {
                                                         if (window)
                                                             window->Init(config, false, true, false, true, false);
                                                     }),
                                                     {.showBlackBgType = kAdoptedMask, .queue = queue});
    });
}

void GetStarAlert::OnClickClose() {
    OnCloseBtn();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}
