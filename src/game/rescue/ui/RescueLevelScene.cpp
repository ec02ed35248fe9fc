#include "game/rescue/ui/RescueLevelScene.h"

#include "engine/os/Display.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/launch/GameMgr.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/plane/FlyPropeller.h"
#include "game/player/PlayerData.h"

FIELDS(RescueLevelScene);

int RescueLevelScene::FrameRate() {
    const int rate = DeviceU::IsHighDevice() ? 120 : 60;
    return DebugMgr::IsDevMode() && DebugMgr::DebugFps > 0 ? DebugMgr::DebugFps : rate;
}

void RescueLevelScene::OnStart() { StartRoutine(WaitForBoard()); }

Routine RescueLevelScene::WaitForBoard() {
    GameMgr::recordLastGameSuccess = false;
    co_await Until([] {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        return level && level->isMapReady;
    });
    co_await NextFrame();
    if (!ILevelLogic::InitByFrame) co_await Seconds(0.5f);
    RealStart();
}

void RescueLevelScene::RealStart() {
    realStarted = true;
    PlayerData::CheckNewDay();
    Display::SetTargetFrameRate(FrameRate());
    AudioMgr::FadeInMusic(0);
    GameMgr::totalActivatingComboCount = 0;
    GameMgr::totalActivatingCakeCount = 0;
    GameMgr::cakeBrokenEndTime = 0;
    GameMgr::AnimCollectingCount = 0;
    GameMgr::ColorActiveCount = 0;
    GameMgr::LastOneGoalType = LevelCollectType::None;
}

void RescueLevelScene::OnDestroy() {
    FlyPropeller::ClearFlightLoopSounds();
    if (GameMgr::FlexOriPropertyBlock) GameMgr::FlexOriPropertyBlock.reset();
}
