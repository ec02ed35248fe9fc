// Builds one mini level's board on this object, a layer a frame, after taking down whatever the last one left.
#include "game/rescue/RescueLevelLogic.h"

#include "engine/render/Camera.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/camera/BombWaves.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/LevelPreload.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/rescue/RescueLevelScreen.h"
#include "game/rescue/RescueTempDecorateU.h"

namespace {

// The room and the flights while the board is built; during a mini level the screen's layer too, and then the board.
constexpr int kBuildCullingMask = 1 << 11 | 1 << kFlightLayer;
constexpr int kMiniBuildCullingMask = kBuildCullingMask | 1 << 5;
constexpr int kPlayCullingMask = kMiniBuildCullingMask | 1 << kBoardLayer;
// The board leaves room for the story round it.
constexpr float kBoardZoom = 0.82f;
constexpr int kFirstStoryLevel = 1;

void SetCullingMask(int mask) {
    if (const Ref<Camera> camera = MainCamera::mainCamera) camera->SetCullingMask(mask);
}

}

void RescueLevelLogic::OnCreateLevelMap(std::optional<int> levelIdx) { CreateLevelMapByEvent(levelIdx); }

bool RescueLevelLogic::CreateLevelMapByEvent(std::optional<int> levelIdx) {
    // Two builds never run at once: a story step that asks again while one is under way is refused.
    if (isBuilding) {
        DebugEx::LogError("CreateLevelMapByEvent while a board is being built");
        return false;
    }
    if (levelIdx) {
        if (!rescueLevelVo || !allLevelConfigs.contains(*levelIdx)) {
            DebugEx::LogErrorFormat("CreateLevelMapByEvent failed, stay in RescueScene. LastSelectLevelId:{0}",
                                    GameMgr::LastSelectLevelId());
            isMapReady = true;
            return false;
        }
        levelConfig = allLevelConfigs.at(*levelIdx);
        rescueLevelIdx = *levelIdx;
    }
    if (!levelConfig) return false;
    ResetForNextBoard();
    isMapCreated = true;
    SetCullingMask(RescueTempDecorateU::IsTempMiniPlaying() ? kMiniBuildCullingMask : kBuildCullingMask);
    StartRoutine(CreateLevelMap());
    return true;
}

// Everything that the last board registered ends with it; so do its routines and the flags of its life.
void RescueLevelLogic::ResetForNextBoard() {
    bonusTimeRoutine.Stop();
    DisposeBoard();
    isMapPosReady = isbigChessBoardReady = false;
    isCheckingToEndGame = isCheckingToFinalEndGame = gameEnd = false;
    isNormalAwardTimeStart = isNormalAwardTimeEnd = LevelDoneCongratulateEnd = false;
    debugGameEndTime = 0;
    SetGameStatus(LevelGameStatus::Start);
    SetOverType(LevelGameOverType::None);
    levelConfig->levelTargetConfig.ResetAllCollectTypeCount();
}

Routine RescueLevelLogic::CreateLevelMap() {
    isBuilding = true;
    ++buildCount;
    isBoardPlaced = isEnterWanted = false;
    try {
        co_await CreateLevelMapInternal();
    } catch (const std::exception& error) {
        Faults::RecordException("building the rescue board", error);
        isMapReady = true; // lets go of whoever waits for the board
    }
    isBuilding = false;
}

Routine RescueLevelLogic::CreateLevelMapInternal() {
    boardSlide->ResetToEnd();
    isChessHided = false;
    if (DeviceU::IsLowDevice())
        BombWavesControll::Instance()->HideWaves();
    else
        BombWavesControll::Instance()->SetWaveState(false);
    InitMapOffset();
    FitCameras(kBoardZoom);
    ResetLevelData();
    ResetSpawning();
    UpdateGoalChanged(false);
    if (UsePreLoadRes) co_await PreloadOnce();

    InitCells();
    co_await NextFrame(UsePreLoadRes ? 3 : 1);
    co_await BuildLayers();
    co_await PlaceBoard();

    SetCullingMask(kPlayCullingMask);
    if (EnsureMoveExists()) MarkMapReady();
    // Each board is a level of its own: a win scores the help that this one took, not the last level's.
    AbilityScoreMgr::EnterLv(levelConfig->levelId);
    AnnounceRescueBoard();
    co_await FinishOpening();
}

// Once for the scene, for all of its levels.
Routine RescueLevelLogic::PreloadOnce() {
    if (preloading) {
        co_await preloading;
        co_return;
    }
    if (_isPreloaded) co_return;
    _isPreloaded = true;
    std::vector<std::shared_ptr<LevelConfig>> levels;
    for (const auto& [position, level] : allLevelConfigs) levels.push_back(level);
    preloading = StartRoutine(LevelPreload::InitPreLoadRes(std::move(levels), true));
    co_await preloading;
}

// The ground before the skies that lie over it, and the large elements last, over what they cover.
Routine RescueLevelLogic::BuildLayers() {
    InitTile();
    co_await Breathe();
    InitGroundType();
    co_await Breathe();
    InitSkyType();
    co_await Breathe();
    co_await InitTileBg();
    BoardHooks::Run(BoardStep::BeforeElements);
    initElementSprite();
    co_await Breathe();
    InitSurroundType();
    InitCoverType();
    co_await Breathe();
    CheckMapNoMatch();
    co_await Breathe();
    InitLargeType();
    BoardHooks::Run(BoardStep::HiddenContents);
    JoinViews(false);
    co_await Breathe();
}

// The board waits off screen for its slide. A mini level's comes when the screen's level hub does.
Routine RescueLevelLogic::PlaceBoard() {
    if (!UsePreLoadRes || GameMgr::isPlayingFirstLaunch) {
        boardSlide->ResetToEnd();
        if (UsePreLoadRes) co_await NextFrame();
        isBoardPlaced = isbigChessBoardReady = true;
        co_return;
    }
    boardSlide->ease = Ease::InOutBack;
    boardSlide->ResetToStart();
    boardSlide->SetEnabled(false);
    co_await NextFrame();
    isBoardPlaced = true;
    if (!RescueTempDecorateU::IsTempMiniPlaying())
        boardSlide->SetEnabled(true);
    else if (std::exchange(isEnterWanted, false))
        PlayBoardEnterMoveNow();
}

void RescueLevelLogic::AnnounceRescueBoard() {
    if (levelConfig->levelId == kFirstStoryLevel && !GuideMgr::IsGuideFinished(GuideMgr::rescueGuideId3)) {
        RescueTempDecorateU::RuvEvent_BTest("Guide1", "");
        GuideMgr::ShowGuide(GuideMgr::rescueGuideId3);
    }
    AnnounceBoard();
    InitSkyLate();
    rescueEnergy = GetAllEnergy();
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance()) screen->Init();
    ObserverMgr::notifyObserver("LevelUI_InitStep", LevelSceneMgr::getRemainStep_IncludeExtra());
    ObserverMgr::notifyObserver("LevelUI_InitTarget");
}
