// Builds a normal level's board, new or resumed, a step a frame so that the loading screen keeps moving.
#include "game/level/logic/LevelLogic.h"

#include "game/ads/ADMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/events/ActivityMgr.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/LevelPreload.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"

namespace {

// Builds the board in one coroutine that gives frames back between its steps, either from a save
// or from the level's config. CreateLevelMapByEvent lets a single build start, CreateLevelMap puts
// the camera switch and the error handling around it, and CreateLevelMapInternal keeps the order:
// data, cells, layers, the slide into place, then the announcement. Whether the board is resumed
// is settled once, after the save has been compared with the level, and each later step follows
// that answer.
constexpr int kPlayCullingMask = 1 << kBoardLayer | 1 << 11 | 1 << kFlightLayer;

void CountAttempt() {
    GameMgr::beforeLevelIntAdNums = PlayerData::DailyIntAdCount() - PlayerData::DailyIntReplaceAdCount();
    // The attempt of a resumed level was counted when it first began. The advert count below goes
    // up in both cases.
    if (!GameMgr::FromCacheLevel) PlayerData::SetMaxUnlockLevelPlayCount(PlayerData::MaxUnlockLevelPlayCount() + 1);
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->SetNoAdGameCount(ads->NoAdGameCount() + 1);
    ActivityMgr::isLevelFirstFailedToday = false;
    LevelSceneMgr::startLifeCount = PlayerData::LifeCount();
}

// The help for a player who keeps failing can replace the level's own chances of each colour.
void EaseColorWeights(OrderedMap<int, float>& weights, int levelId) {
    if (!DynamicDifficultyMgr::IsDynamicDifficulty1Open(levelId)) return;
    const OrderedMap<int, int> eased = DynamicDifficultyMgr::UseDynamicDifficulty1WeightDic();
    float total = 0;
    for (const auto& [color, weight] : eased) total += weight;
    // Without a positive weight there is nothing to share out: the level keeps its own chances,
    // and the division below never meets a zero.
    if (total <= 0) return;
    for (auto& [color, weight] : weights) {
        // Turns weights into shares: 30 and 10 become 0.75 and 0.25. Only colours the level
        // already lists are changed, so an eased colour it lacks adds to the total but is not
        // brought in.
        weight = eased.ValueOr(color) / total;
        if (DebugMgr::IsDevMode())
            DebugEx::LogErrorFormat("动态难度 resetBaseColorWeightsDynamicDic flex:{0} weight:{1}", color, weight);
    }
}

}

void LevelLogic::CreateLevelMapByEvent() {
    if (std::exchange(isMapCreated, true)) return;
    // Has to come before CreateLevelMap, which remembers the current mask and puts that one back
    // after the build.
    MainCamera::mainCamera->SetCullingMask(kPlayCullingMask);
    StartRoutine(CreateLevelMap());
}

Routine LevelLogic::CreateLevelMap() {
    if (UsePreLoadRes) {
        mapCreationRenderCamera = MainCamera::mainCamera;
        mapCreationCullingMask = mapCreationRenderCamera->CullingMask();
        // An empty mask draws nothing, so the player does not see the board half built.
        mapCreationRenderCamera->SetCullingMask(0);
    }
    try {
        co_await CreateLevelMapInternal();
    } catch (const std::exception& error) {
        Faults::RecordException("building the board", error);
        // A build that throws leads home instead of stopping on a partial board; ReturnHome also
        // releases whoever waits for the map.
        ReturnHome();
    }
    RestoreMapCreationRendering();
}

void LevelLogic::RestoreMapCreationRendering() {
    // Taking the camera out of the field makes repeated calls harmless. SlideBoardIn, the end of
    // CreateLevelMap and OnDisable all come here, and only the first one after a switch-off sets
    // the mask.
    if (const auto camera = std::exchange(mapCreationRenderCamera, nullptr))
        camera->SetCullingMask(mapCreationCullingMask);
}

Routine LevelLogic::CreateLevelMapInternal() {
    if (GameMgr::IsUseCacheLevelContent() && GameMgr::CacheData && !CacheFitsLevel()) {
        // The level has changed under the saved board: it starts again from its file.
        DebugEx::LogError("存档与关卡配置不符，重新开始关卡");
        // Must be cleared before CountAttempt runs, which then counts the restart as a new play.
        GameMgr::FromCacheLevel = false;
    }
    const bool isResumed = GameMgr::IsUseCacheLevelContent();
    InitMapOffset();
    FitCameras(1);
    CountAttempt();
    ResetLevelData();
    EaseColorWeights(Board().baseColorWeightsDynamicDic, levelConfig->levelId);
    InitMovingFrames();
    isResumed ? RestoreProgress_Cache() : ResetSpawning();
    if (UsePreLoadRes) co_await LevelPreload::InitPreLoadRes({levelConfig});

    InitCells();
    ObserverMgr::notifyObserver("LevelUI_InitStep", LevelSceneMgr::getRemainStep_IncludeExtra());
    ObserverMgr::notifyObserver(isResumed ? "LevelUI_InitTarget_Cache" : "LevelUI_InitTarget");
    co_await NextFrame(UsePreLoadRes ? 3 : 1);
    co_await BuildLayers(isResumed);

    const bool isReady = EnsureMoveExists();
    InitSkyLate();
    co_await SlideBoardIn(isResumed);
    // The answer of EnsureMoveExists is kept until the board has arrived. If it was false, the map
    // is not marked ready here, though the board is still announced.
    if (isReady) MarkMapReady();
    AnnounceBoard();
    co_await FinishOpening();
}

Routine LevelLogic::BuildLayers(bool isResumed) {
    InitTile();
    co_await Breathe();
    isResumed ? InitSkyType_Cache() : InitSkyType();
    co_await Breathe();
    isResumed ? InitGroundType_Cache() : InitGroundType();
    co_await Breathe();
    co_await InitTileBg();
    InitStaticCorners();

    BoardHooks::Run(BoardStep::BeforeElements);
    isResumed ? InitElementSprite_Cache() : initElementSprite();
    co_await Breathe();
    isResumed ? InitSurroundType_Cache() : InitSurroundType();
    isResumed ? InitCoverType_Cache() : InitCoverType();
    co_await Breathe();

    if (isResumed) {
        // A match that was saved standing is the player's: it clears, and the board is not dealt again.
        isNeedCheckMatch = true;
        InitLargeType_Cache();
    } else {
        CheckMapNoMatch();
        co_await Breathe();
        InitLargeType();
        BoardHooks::Run(BoardStep::HiddenContents);
    }
    JoinViews(true);
    InitFrameViews();
    co_await Breathe();
}

Routine LevelLogic::SlideBoardIn(bool isResumed) {
    // Only a new, preloaded board outside the first launch slides in; a resumed one appears where
    // it belongs.
    const bool slides = UsePreLoadRes && !isResumed && !GameMgr::isPlayingFirstLaunch;
    slides ? boardSlide->ResetToStart() : boardSlide->ResetToEnd();
    co_await Breathe();
    // The camera comes back only after the board has been put at its starting or final place, or
    // the player would see it jump there.
    RestoreMapCreationRendering();
    co_await Breathe();
    if (!slides) {
        // With no slide to wait for, the board counts as in place at once. When it does slide,
        // this routine leaves the flag alone.
        isbigChessBoardReady = true;
        co_return;
    }
    boardSlide->SetEnabled(true);
    co_await NextFrame();
}
