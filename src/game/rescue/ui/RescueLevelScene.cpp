/*
 * Waits in a routine for a level whose map is ready, then sets the level frame rate, fades the
 * music in and resets the board's busy counts. Leaving the scene clears the flight sounds and the
 * shared property block.
 */
#include "game/rescue/ui/RescueLevelScene.h"

#include "engine/os/Display.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/plane/FlyPropeller.h"
#include "game/player/PlayerData.h"

FIELDS(RescueLevelScene);

void RescueLevelScene::OnStart() { StartRoutine(WaitForBoard()); }

Routine RescueLevelScene::WaitForBoard() {
    GameMgr::recordLastGameSuccess = false;
    // The instance is looked up at each check, since the level logic may not exist yet when the
    // scene starts.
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
    Display::SetTargetFrameRate(GameMgr::LevelFrameRate());
    AudioMgr::FadeInMusic(0);
    GameMgr::ResetBoardBusyCounts();
}

void RescueLevelScene::OnDestroy() {
    FlyPropeller::ClearFlightLoopSounds();
    if (GameMgr::FlexOriPropertyBlock) GameMgr::FlexOriPropertyBlock.reset();
}
