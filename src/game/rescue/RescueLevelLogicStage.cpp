// The board over the story room: it slides in for a mini level and out when the level ends, on a dark backdrop.
#include "game/rescue/RescueLevelLogic.h"

#include "engine/render/Image.h"
#include "game/core/camera/BombWaves.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/core/sound/AudioMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/launch/NewHelpSceneCtrl.h"
#include "game/rescue/RescueLevelScreen.h"
#include "game/rescue/RescueTempDecorateU.h"

namespace {

constexpr float kBackdropAlpha = 0.8f;
constexpr float kBackdropFadeTime = 0.2f;
// The board counts as arrived a frame after its slide has ended.
constexpr float kArrivalMargin = 1.0f / 30;
// That of the story's canvas in the scene.
constexpr int kRoomLayer = 11;

void HideBackdrop(Ref<Image> backdrop) {
    if (!backdrop || !backdrop->node->ActiveSelf()) return;
    Tween::KillAll(backdrop);
    Tween::Fade(backdrop, 0, kBackdropFadeTime).OnComplete({backdrop, [backdrop] {
                                                                if (backdrop) backdrop->node->SetActive(false);
                                                            }});
}

void ShowBackdrop(Ref<Image> backdrop) {
    if (!backdrop) return;
    Tween::KillAll(backdrop);
    backdrop->node->SetActive(true);
    backdrop->SetAlpha(0);
    Tween::Fade(backdrop, kBackdropAlpha, kBackdropFadeTime);
}

}

void RescueLevelLogic::PlayBoardEnterMoveNow() {
    if (!boardSlide || (isBoardPlaced && isbigChessBoardReady && !isChessHided)) return; // it stands already
    // The screen may be quicker than the build: the board comes as soon as it stands at the start of its slide.
    if (isBuilding && !isBoardPlaced) {
        isEnterWanted = true;
        return;
    }
    boardSlide->ease = Ease::InOutBack;
    boardSlide->SetEnabled(true);
    boardSlide->PlayEnterFromStart();
    ShowBackdrop(mapBgBlackMask);
    // No touch reaches the board while it slides.
    Delay(boardSlide->node, boardSlide->duration + kArrivalMargin, {this, [this, build = buildCount] {
                                                                        if (build == buildCount)
                                                                            isbigChessBoardReady =
                                                                                true; // a later board slides for itself
                                                                    }});
}

void RescueLevelLogic::HideChess() { HideChess({}); }

void RescueLevelLogic::HideChess(Callback<> onComplete) {
    HideBackdrop(mapBgBlackMask);
    boardSlide->ease = Ease::InOutBack;
    boardSlide->MoveBack(onComplete);
    BombWavesControll::Instance()->SetWaveState(true);
    isChessHided = true;
    AudioMgr::StopAllSound();
}

void RescueLevelLogic::HideUIandChess(Callback<> onComplete) {
    if (isChessHided) return onComplete();
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance()) screen->HideUI();
    HideChess(onComplete);
}

void RescueLevelLogic::HideUIandChess_Close() {
    if (isChessHided) return;
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance()) screen->HideUI();
    // The board's layer goes out of sight, and the room and the flights stay; the next build shows it again.
    MainCamera::mainCamera->SetCullingMask(1 << kFlightLayer | 1 << kRoomLayer);
    BombWavesControll::Instance()->SetWaveState(true);
    isChessHided = true;
    AudioMgr::StopAllSound();
}

// While the first launch still owes part of its start-up, the room keeps its own music outside a mini level.
void RescueLevelLogic::PlayBGM() {
    const Ref<NewHelpSceneCtrl> firstLaunch = NewHelpSceneCtrl::Instance();
    if (!firstLaunch || !firstLaunch->NeedsDeferredLaunchInit())
        AudioMgrU::PlayBGM_InRescueLevelScene();
    else if (!RescueTempDecorateU::IsTempMiniPlaying())
        AudioMgrU::PlayBGM_InHelpSceneOrMain();
}
