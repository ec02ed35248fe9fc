/*
 * Keeps what any running level shares: the current instance, the clocks that hold back matching
 * and calm, the game's status, and the way from a cell to its position and element. The clocks are
 * static and outlive a level, so `OnCreate` resets them. The lookups in `LevelConfigU` also work
 * without a running level, through the editor's.
 */
#include "game/level/logic/ILevelLogic.h"

#include "engine/os/Os.h"
#include "game/core/DebugEx.h"
#include "game/editor/LEMgr.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ILevelLogic, FIELD(ElementCollectAncu).Named("elementCollectAncu"));

namespace {

constexpr float kCalmAfterChange = 0.5f;
constexpr float kFramesAfterAction = 0.2f;

// The board is centred on the origin and rows run downwards. With nine rows and nine columns, cell
// (0, 0) lies four tiles left and four up, and cell (4, 4) at zero.
Vec3 CellCentre(const LevelConfig& level, int row, int col) {
    return {QVConst::kTileSizeX * (col + 0.5f - level.mapCol / 2.0f),
            QVConst::kTileSizeY * (level.mapRow / 2.0f - row - 0.5f), 0};
}

}

void ILevelLogic::OnCreate() {
    instance = this;
    Id666 = 1;
    // Nothing that an earlier level left may decide when this one looks for matches.
    isNeedCheckMatch = mapChanged = false;
    checkMatchDelayTime = checkMatchCDTime = waitCalmTime = actionWaitTime = 0;
}

void ILevelLogic::OnDestroy() {
    IsDestroyed = true;
    PendingActions.Close();
    // A newer level may already have taken the place, and must keep it.
    if (instance == this) instance = nullptr;
}

void ILevelLogic::SetGameStatus(LevelGameStatus status) {
    gameStatus = status;
    DebugEx::LogErrorFormat("SetGameState:{0}", status);
}

void ILevelLogic::SetOverType(LevelGameOverType type) {
    overType = type;
    DebugEx::LogErrorFormat("Set GameOverType:{0}", type);
}

void ILevelLogic::SetIsUsingBooster(bool isUsing) {
    const bool wasUsing = std::exchange(IsUsingBooster, isUsing);
    // Only the change from on to off closes the alert, so switching off twice does it once.
    if (wasUsing && !isUsing) UIMgr::Instance()->CloseAlert("Prefabs/UI/LevelScene/ItemUse/ItemUseAlert");
}

void ILevelLogic::SetMapChanged() {
    // Further calls do nothing until the flag is cleared, so a burst of changes sets the wait
    // once.
    if (std::exchange(mapChanged, true)) return;
    // The later moment wins, so a longer wait already set is never cut short.
    waitCalmTime = std::max(waitCalmTime, Time::Moment(Time::Now() + kCalmAfterChange));
}

void ILevelLogic::AddWaitCalmTime(float t) {
    // At time 10 with `t` = 1, moving frames wait until 11.2 and calm until 11.5.
    actionWaitTime = std::max(actionWaitTime, Time::Moment(Time::Now() + t + kFramesAfterAction));
    waitCalmTime = std::max(waitCalmTime, Time::Moment(Time::Now() + t + kCalmAfterChange));
}

Vec3 ILevelLogic::getTilePosition_Local(int elementIndex) const {
    return CellCentre(*levelConfig, ElementU::GetRow(elementIndex), ElementU::GetCol(elementIndex)) +
           MovingFrameU::GetOffset(elementIndex);
}

Vec3 ILevelLogic::getTilePosition(int row, int col) const {
    return getTilePosition(CellCentre(*levelConfig, row, col) + MovingFrameU::GetOffset(ElementU::GetIndex(row, col)));
}

Ref<ElementSprite> ILevelLogic::GetElementSprite(int elementIndex, bool) const {
    const MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    return grid ? grid->elementSprite : nullptr;
}

Ref<ElementSprite> ILevelLogic::GetElementSprite(int row, int col, bool checkOutMap) const {
    return GetElementSprite(ElementU::GetIndex(row, col, checkOutMap));
}

// `test` is also called for empty cells, so it must answer false for null; an arriving element is
// dereferenced right after it. Arriving elements count only while they are not on the board.
bool ILevelLogic::HasElementThat(bool (*test)(const Ref<ElementSprite>&)) const {
    const auto isArriving = [&](const Ref<ElementSprite>& element) { return test(element) && !element->InMap(); };
    return std::ranges::any_of(MapGridU::MapElementGridArr(), [&](const MapGrid* grid) {
        return grid->isInMapNotNullGrid() && (test(grid->elementSprite) || isArriving(grid->fillingElement) ||
                                              isArriving(grid->passingElement) || isArriving(grid->AimingByElement));
    });
}

std::string LevelTestMgr::screenshotPath() { return Os::DataFolder() + "/Screenshots/"; }

namespace LevelConfigU {

std::shared_ptr<LevelConfig> GetCurrentLevelConfig() {
    // A running level goes before the editor's. With neither, the result is null, and the lookups
    // below return null too.
    if (ILevelLogic::Instance()) return ILevelLogic::Instance()->levelConfig;
    return LEMgr::Instance() ? LEMgr::Instance()->levelConfig : nullptr;
}

ElementConfig* GetElementConfig(int elementIndex) {
    const auto level = GetCurrentLevelConfig();
    // The plain pointer does not keep the level alive, as this function's own hold on it ends on
    // return.
    return level ? level->GetElementConfig(elementIndex) : nullptr;
}

std::shared_ptr<ClockworkBoxConfig> GetClockworkConfig(int elementIndex) {
    const auto level = GetCurrentLevelConfig();
    return level ? level->GetClockworkBoxConfig(elementIndex) : nullptr;
}

std::shared_ptr<TVConfig> GetTVConfig(int elementIndex) {
    const auto level = GetCurrentLevelConfig();
    return level ? level->GetTVConfig(elementIndex) : nullptr;
}

}
