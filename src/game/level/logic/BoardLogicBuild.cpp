// The steps that build a board from its level. Each host runs them in its own order.
#include "game/level/logic/BoardLogic.h"

#include "engine/core/Lists.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/display/SortingOrders.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/core/sound/AudioMgr.h"
#include "game/launch/Loading_New.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/LevelMapU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/TileBg.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/BoardLayout.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// An upper limit: InitTileBg goes on after this many frames even if the mesh is not ready.
constexpr int kLongestMeshWait = 100; // frames
constexpr float kBoardSoundDelay = 0.35f;
constexpr float kOpeningPause = 0.5f;
constexpr float kTimePerBonusMove = 0.25f;
constexpr int kEventBonusMoves = 2;

struct ExitPlacement {
    DirectionType gravity;
    float angle;
    Vec2 offset;
};

// Searched by direction in InitExit. The offset is added to the position of the exit's cell, so a
// marker for Down sits 0.8 below it.
const ExitPlacement kExitPlacements[] = {
    {DirectionType::Up, 180, {0, 0.8f}},
    {DirectionType::Down, 0, {0, -0.8f}},
    {DirectionType::Left, -90, {0.6f, 0}},
    {DirectionType::Right, 90, {-0.6f, 0}},
};

// `typeAt` names what a cell gets on this layer, or None; `stand` puts the view into its slot.
template <class Layer>
void BuildLayer(LevelConfig& level, auto typeAt, void (*stand)(int, Ref<Layer>)) {
    for (int cell = 0; cell < level.mapGridCount(); ++cell) {
        const auto type = typeAt(*level.GetElementConfig(cell));
        // Relies on None being 0 in each layer's enum. Cells outside the map get no view, whatever
        // the level lists for them.
        if (int(type) == 0 || !ElementU::IsInMap(cell)) continue;
        const Ref<Layer> layer = TilePool::Instance()->Take<Layer>(type);
        if (!layer) continue;
        layer->Init(cell);
        // Sky views are left out of this step; the other layers take it after Init and before they
        // enter their slot.
        if (!std::is_same_v<Layer, SkySprite>) layer->InitSkyCoverHidden();
        stand(cell, layer);
    }
}

void TakeBackEverything(Ref<Node> pools) {
    for (const Ref<ObjectPool>& pool : pools->GetComponentsInChildren<ObjectPool>()) pool->Reset();
}

}

Routine BoardLogic::Breathe() {
    if (UsePreLoadRes) co_await NextFrame();
}

// Which formula is used depends on isMapReady, so the same local position can give another result
// once MarkMapReady has run.
Vec3 BoardLogic::getTilePosition(Vec3 localPosition) const {
    // A finished board answers for where it will stand, even while it is sliding in.
    if (isMapReady) return node->Position() + play.emptyRowOrColOffset + localPosition;
    return TilePool::Instance()->node->TransformPoint(localPosition);
}

void BoardLogic::InitMapOffset() {
    using namespace ElementU;
    DebugEx::LogError("InitMapOffset");
    levelConfig->SetMapArea();
    UpEmptyRow = LevelMapU::GetUpEmptyRow();
    DownEmptyRow = LevelMapU::GetDownEmptyRow();
    LeftEmptyCol = LevelMapU::GetLeftEmptyCol();
    RightEmptyCol = LevelMapU::GetRightEmptyCol();
    // Shifts the board by half the difference between the empty margins, which centres the used
    // part. Two empty columns on the left and none on the right give tile width * (0 - 2) / 2, one
    // tile to the left.
    play.emptyRowOrColOffset = {QVConst::kTileSizeX * (RightEmptyCol - LeftEmptyCol) / 2,
                                QVConst::kTileSizeY * (UpEmptyRow - DownEmptyRow) / 2, 0};
    // The slide must get the same offset that getTilePosition adds, or positions computed on a
    // ready board would not match where it comes to rest.
    boardSlide->SetOffset(play.emptyRowOrColOffset);
}

void BoardLogic::FitCameras(float zoom) {
    // An orthographic size is half the visible height, hence the division by two. A larger zoom
    // therefore shows more and makes the board look smaller.
    const float size = ScreenU::GetCameraSizeY() * zoom / 2 / ScreenU::getPadMapScale_Camera();
    UIMgr::Instance()->uiCamera->SetOrthographicSize(size);
    MainCamera::mainCamera->SetOrthographicSize(size);
}

void BoardLogic::ResetLevelData() {
    LevelSceneMgr::ResetLevelData(levelConfig);
    const SpecialMatchTipVo* tip = SpecialMatchTipCFG::getVo(levelConfig->levelId);
    // 0 stands for a level that has no row in the table.
    play.specialMatchType = tip ? tip->Target : 0;
    resetBaseColorWeightsDynamicDic();
    ResetDogHouseGenTypeDynamicDic();
    initCountControlCounter();
    ClearAllTips();
}

void BoardLogic::ResetSpawning() {
    levelConfig->resetPresetConfigDic();
    resetBearBoxGenTypeDynamicDic();
}

// Has to run before the steps that take views from the pools, because resetting the pools later
// would take the new views back too.
void BoardLogic::InitCells() {
    levelConfig->SetMapArea();
    MapGridU::Init();
    TakeBackEverything(TilePool::Instance()->node);
    TakeBackEverything(FxPool::Instance()->node);
    RewardGoldEffectOrder::ResetForLevel();
    BoardHooks::Run(BoardStep::Cells);
    node->SetPosition(Vec2(0, MapU::GetLevelMapOffsetY()));
}

void BoardLogic::InitTile() {
    InitExit();
    InitPortal();
    BoardHooks::Run(BoardStep::Terrain);
}

void BoardLogic::InitExit() {
    // Penguins fall out of an exit and ladybugs climb out of it; a level of ladybugs alone marks the way up.
    const bool upwards = LevelConfigU::HoldsFlexType(*levelConfig, FlexElementType::Ladybug) &&
                         !LevelConfigU::HoldsFlexType(*levelConfig, FlexElementType::Penguin);
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!grid->isExit) continue;
        play.exitIndexList.push_back(grid->elementIndex);
        const Ref<Node> marker =
            TilePool::Instance()->GetCommonPool(kExitFolder, upwards ? kLadybugExitName : kExitName)->ApplyObject();
        // A ladybug exit points against the cell's own direction: with moveFrom Down the marker is
        // turned by 180 and stands 0.8 above the cell.
        const DirectionType out = upwards ? DirectionU::getReverseDirection(grid->moveFrom) : grid->moveFrom;
        const auto placement = std::ranges::find(kExitPlacements, out, &ExitPlacement::gravity);
        if (marker && placement != std::end(kExitPlacements)) {
            marker->SetLocalAngle(placement->angle);
            marker->SetPosition(getTilePosition(grid->elementIndex) + Vec3(placement->offset, 0));
        }
        // Stored even when no marker could be made; HideExit and CancleHideExit check for that.
        play.exitDic[grid->elementIndex] = marker;
    }
}

void BoardLogic::InitPortal() {
    // Empties every entry first, so that a second call after a frame has moved leaves no portal at
    // its old cells.
    play.portalConfigArr.assign(levelConfig->mapGridCount(), std::nullopt);
    // Each portal is filed under both of its cells. A cell has room for one, so a later portal in
    // the list replaces an earlier one there.
    for (const PortalConfig& portal : levelConfig->portalConfigList)
        for (const int cell : {portal.enterElementIndex, portal.exitElementIndex})
            if (levelConfig->IsOnBoard(cell)) play.portalConfigArr[cell] = portal;
}

// For a portal from cell 12 to cell 40, asking with 12 finds it, while 40 gives null because that
// entry's entrance is 12. The pointer leads into the board's own array and must not be kept across
// another InitPortal.
const PortalConfig* BoardLogic::GetPortalConfig_ByIn(int elementIndex) const {
    if (elementIndex < 0 || elementIndex >= std::ssize(play.portalConfigArr)) return nullptr;
    const std::optional<PortalConfig>& portal = play.portalConfigArr[elementIndex];
    return portal && portal->enterElementIndex == elementIndex ? &*portal : nullptr;
}

// The mirror of the lookup above: the entry counts only if this cell is the portal's exit. The
// pointer has the same short life.
const PortalConfig* BoardLogic::GetPortalConfig_ByOut(int elementIndex) const {
    if (elementIndex < 0 || elementIndex >= std::ssize(play.portalConfigArr)) return nullptr;
    const std::optional<PortalConfig>& portal = play.portalConfigArr[elementIndex];
    return portal && portal->exitElementIndex == elementIndex ? &*portal : nullptr;
}

void BoardLogic::HideExit(int elementIndex) {
    if (const Ref<Node> marker = play.exitDic.ValueOr(elementIndex)) marker->SetActive(false);
}

void BoardLogic::CancleHideExit(int elementIndex) {
    if (const Ref<Node> marker = play.exitDic.ValueOr(elementIndex)) marker->SetActive(true);
}

// The hook for skies that span an area goes first, so that the test below can pass over cells
// already covered and not give them a second sky.
void BoardLogic::InitSkyType() {
    BoardHooks::Run(BoardStep::AreaSky);
    const auto skyAt = [](const ElementConfig& cell) {
        return SkySpriteU::IsSky(cell.elementIndex) ? SkyType::None : cell.skyType;
    };
    // A sky is registered and also locks its cell, which the other layers built through BuildLayer
    // do not do here.
    BuildLayer<SkySprite>(*levelConfig, skyAt, [](int cell, Ref<SkySprite> sky) {
        SkySpriteU::AddSkySprite(cell, sky);
        SkySpriteU::LockTile(cell, TileLockType::Sky);
    });
}

void BoardLogic::InitGroundType() {
    BuildLayer<GroundSprite>(*levelConfig, OneCellGroundOf, GroundSpriteU::AddGround);
    BoardHooks::Run(BoardStep::AreaGround);
}

void BoardLogic::InitSurroundType() {
    // A barrier's cell gets no surround, even if the level lists one for it.
    const auto surroundAt = [](const ElementConfig& cell) {
        return cell.IsBarrierElementType() ? SurroundType::None : cell.surroundType;
    };
    BuildLayer<SurroundSprite>(*levelConfig, surroundAt, SurroundSpriteU::AddSurround);
}

void BoardLogic::InitCoverType() { BuildLayer<CoverSprite>(*levelConfig, ChainLockOf, CoverSpriteU::AddCover); }

void BoardLogic::JoinViews(bool joinsMagicLamps) {
    ElementSpliceU::RefreshAllVine();
    ElementSpliceU::RefreshAllKeyCabinet();
    if (joinsMagicLamps) ElementSpliceU::RefreshAllMagicLamp();
    ElementSpliceU::RefreshAllGround();
    BoardHooks::Run(BoardStep::Joins);
}

void BoardLogic::InitSkyLate() {
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (grid->skySprite) grid->skySprite->LateInit();
    }
}

// Draws the background in one of two ways: a separate tile for each cell, which can be redrawn
// later, or one combined mesh for a border that stays as it is.
Routine BoardLogic::InitTileBg() {
    const auto cells = MapGridU::MapElementGridArr();
    // Once true, it stays true: a later board without vines does not clear it.
    NeedSkyCover = NeedSkyCover || std::ranges::any_of(cells, SkySpriteU::IsVine, &MapGrid::elementIndex);
    const auto takeTile = [] { return TilePool::Instance()->TileBgPool->ApplyObject()->GetComponent<TileBg>(); };

    // A border that changes in play has to be drawn cell by cell.
    if (NeedSkyCover || !levelConfig->movingFrameList.empty()) {
        for (MapGrid* grid : cells) {
            // Each cell keeps its own tile, so its part of the border can be drawn again alone.
            grid->gridBg = takeTile();
            grid->gridBg->node->SetLocalPosition(getTilePosition_Local(grid->elementIndex));
            grid->gridBg->genTileBgAndBorder2(grid->elementIndex, NeedSkyCover);
        }
        if (NeedSkyCover) co_await Breathe();
        co_return;
    }

    // The local pointer shares ownership, so the mesh outlives the wait below even if
    // play.meshCombine is replaced meanwhile.
    const auto mesh = play.meshCombine = std::make_shared<MeshCombine>();
    // A single tile is moved from cell to cell and adds its shape to the mesh at each, so only one
    // has to be taken from the pool. It goes back once the mesh has been combined.
    const Ref<TileBg> stamp = takeTile();
    for (const MapGrid* grid : cells) {
        stamp->node->SetLocalPosition(getTilePosition_Local(grid->elementIndex));
        stamp->genTileBgAndBorder1(grid->elementIndex, *mesh);
    }
    mesh->CombineMesh();
    TilePool::Instance()->TileBgPool->ReturnObject(stamp->node);
    // Checks before waiting, so a mesh that is ready at once costs no frame.
    for (int frame = 0; frame < kLongestMeshWait && !mesh->Ready; ++frame) co_await NextFrame();
}

bool BoardLogic::EnsureMoveExists() {
    // A tappable special counts as a move too, and is looked for only when no swap makes a match.
    if (IsHaveExchageToMatch() || TryGetClickableSpecialElement()) return true;
    DebugEx::LogErrorFormat("没有匹配 重新生成关卡:{0}", levelConfig->levelId);
    // RegenerateLevel answers true when it declined to shuffle, so the caller may then declare the
    // board ready itself.
    return RegenerateLevel();
}

void BoardLogic::MarkMapReady() {
    isMapReady = true;
    DebugEx::LogError("isMapReady");
    Loading_New::HideLoading();
}

void BoardLogic::AnnounceBoard() {
    ObserverMgr::notifyObserver("Scene_Prepared");
    if (!GameMgr::isPlayingFirstLaunch) {
        AudioMgr::PlaySound("LevelScene/Level_enter_UI_Show_UP");
        Delay(node, kBoardSoundDelay, [] { AudioMgr::PlaySound("LevelScene/SFX_BoardShowUp"); });
    }
    // Called for its side effect, the tutorial on the first pair it finds; the answer is not
    // needed.
    if (HasCombineSpecialsGuide()) IsHaveSpecialElementsToCombine();
}

// Without UsePreLoadRes there are no pauses and no event moves, and play is opened at once.
Routine BoardLogic::FinishOpening() {
    if (UsePreLoadRes) {
        co_await Seconds(kOpeningPause);
        const bool isResumed = GameMgr::IsUseCacheLevelContent();
        // A resumed level already has its bonus moves, so the screen is only told to refresh and
        // no new ones are granted.
        if (isResumed && LevelSceneMgr::itemStep > 0) {
            ObserverMgr::notifyObserver("LevelUI_InitStep");
        } else if (!isResumed && TimeU::Now() < PlayerData::GetActivityData().ActivityStep2_EndTime) {
            LevelSceneMgr::itemStep = kEventBonusMoves;
            ObserverMgr::notifyObserver("LevelUI_InitStep", kEventBonusMoves, true);
        }
        // Leaves time to show the moves: two take 2 * 0.25 + 0.5 = 1 second. A resumed level with
        // none skips this wait.
        if (!isResumed || LevelSceneMgr::itemStep > 0)
            co_await Seconds(LevelSceneMgr::itemStep * kTimePerBonusMove + kOpeningPause);
    }
    // Comes last, after the waits, so that the board does not count as in position while the moves
    // are still being shown.
    isMapPosReady = true;
}
