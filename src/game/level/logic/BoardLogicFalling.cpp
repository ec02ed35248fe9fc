// The pass over the board that starts pieces falling and lets entrances give birth. The pieces then move themselves.
#include "game/level/logic/BoardLogic.h"

#include "engine/core/Lists.h"
#include "game/core/BirthU.h"
#include "game/core/DebugEx.h"
#include "game/core/RandomU.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/FillRules.h"

namespace {

// A falling piece follows another only if that has nearly the speed of the second of a run of births.
constexpr float kSlowestSpeedShare = 0.85f;

bool IsInDropPause(const MapGrid& grid, Time::Moment mapTime) {
    return mapTime < grid.recordDropTime + QVConst::kBaseDropIntervalDuration;
}

// A falling piece on a level's board waits while the one passing through the cell below is the faster: it goes on
// only behind a piece that is no faster than itself. On a board that waits behind slower pieces it goes on only behind
// one that is no slower, which it cannot catch.
bool WouldRunInto(const ElementSprite& element, Ref<ElementSprite> ahead, const MapGrid& target,
                  bool waitsBehindSlower) {
    if (ahead && (waitsBehindSlower ? ahead->speed < element.speed : ahead->speed > element.speed)) return true;
    return target.elementSprite && target.elementSprite->speed < kSlowestSpeedShare * BirthU::GetBirthSpeed(1);
}

void MoveElementToNextGrid(ElementSprite& element, const MapGrid& grid, const MapGrid& nextGrid, bool isOblique) {
    if (!MovingFrameU::CanDropInto(grid.elementIndex, nextGrid.elementIndex)) return;
    element.SetIsMoving(true);
    SurroundList carried;
    if (!element.isDropMoving() && grid.surroundSprite && grid.surroundSprite->IsDropable()) {
        grid.surroundSprite->BindToDropElement(&element);
        carried.push_back(grid.surroundSprite);
    }
    element.AddTargetMovePoint(nextGrid.elementIndex, isOblique, &carried);
}

// A newborn piece slides in from one cell upstream, and shows only as far as it has come.
void SetBornPositonAndAddFirstMovePoint(ElementSprite& piece, const MapGrid& grid) {
    const Vec3 cell = ElementU::GetWorldPosByTileIndex(grid.elementIndex);
    const Vec3 start = cell - QVEnumU::ToVector3(grid.moveFrom) * QVConst::kTileSizeX;
    piece.node->SetPosition(start);
    piece.node->SetLocalAngle(0);
    piece.SetIsMoving(true);
    piece.AddTargetMovePointKeepBind(grid.elementIndex);
    piece.FillIn(cell, grid.moveFrom, 0);
    if (const Ref<SurroundSprite> surround = grid.surroundSprite) {
        surround->node->SetPosition(start);
        surround->FillIn(cell, grid.moveFrom, 0);
    }
}

// A resting piece with a resting piece, or no live cell, below it and at both lower corners has nowhere to go, so the
// fill rules need not be asked: each of those ways is closed by its piece before anything else is looked at. On a
// board at rest this is every piece, and in a cascade most of those away from the gaps.
bool IsHeldInPlace(const MapGrid& grid) {
    for (const DirectionType way : {DirectionType::Down, DirectionType::LeftDown, DirectionType::RightDown}) {
        const MapGrid* target = MapGridU::GetGridByRelativeWithPortal(&grid, way);
        if (MapGridEx::IsNullOrOutMapOrNullGrid(target)) continue;
        const Ref<ElementSprite>& piece = target->elementSprite;
        if (!piece || piece->isDropMoving()) return false;
    }
    return true;
}

// Why an empty cell is busy, or null.
const char* AwaitedArrival(const MapGrid& grid) {
    const auto isOnItsWay = [](const Ref<ElementSprite>& element) {
        return !element->InMap() && element->node->ActiveSelf();
    };
    if (grid.fillingElement) return isOnItsWay(grid.fillingElement) ? "fillingElement" : nullptr;
    if (grid.passingElement) return isOnItsWay(grid.passingElement) ? "passingElement" : nullptr;
    return grid.AimingByElement && isOnItsWay(grid.AimingByElement) ? "AimingByElement" : nullptr;
}

}

bool BoardLogic::MoveMapElementA(bool& frameRepairing) {
    bool isBusy = false;
    play.piecesAsked = 0;
    for (MapGrid* grid : MapGridU::MapDropGridArr()) {
        if (!grid->isInMapNotNullGrid() || !StepCell(*grid)) continue;
        isBusy = true;
        frameRepairing = frameRepairing || !CanIgnoreFrameGrid(*grid);
    }
    return isBusy;
}

bool BoardLogic::StepCell(MapGrid& grid) {
    const auto busy = [&](std::string_view reason, const auto&... details) {
        if (play.inEndDebug) DebugEx::LogErrorFormat(reason, grid.elementIndex, details...);
        return true;
    };
    if (MapGridEx::HasNoSkyTileLock(&grid)) {
        grid.birthQueueIndex = 0;
        return busy("不稳定！ 存在：格子{0} HasNoSkyTileLock:{1}", int(grid.lockType));
    }
    const bool isGivingBirth = CheckEntance(grid) && busy("不稳定！ 存在：入口{0} reparing");

    const Ref<ElementSprite> element = grid.elementSprite;
    if (!element) {
        const char* arrival = AwaitedArrival(grid);
        return (arrival && busy("不稳定！ 存在：{1}元素{0}  InMap == false activeSelf == true", arrival)) ||
               isGivingBirth;
    }
    const std::string& name = element->node->Name();
    if (!element->isDropMoving()) grid.birthQueueIndex = 0;
    if (!element->IsStatus_Idle()) return busy("不稳定！ 存在：元素{0}：{1} IsStatus_Idle == false", name);
    if (IsInDropPause(grid, play.mapTime))
        return busy("不稳定！ 存在：元素{0}：{1} 不满足 mapTime:{2} grid.recordDropTime:{3}", name, play.mapTime,
                    grid.recordDropTime);
    if (!element->isDropMoving()) {
        if (IsHeldInPlace(grid)) {
            element->IsReparing = false; // as asking would have left it
        } else {
            ++play.piecesAsked;
            CheckMove(grid);
        }
    }
    return (element->IsReparing && busy("不稳定！ 存在：元素{0}：{1} IsReparing == true", name)) || isGivingBirth;
}

bool BoardLogic::CheckEntance(MapGrid& grid) {
    if (!grid.isEnter) return false;
    if (IsInDropPause(grid, play.mapTime) || play.mapTime < grid.recordCreatTime + grid.nextCreatInterval) return true;
    if (MapGridEx::IsSkyLock_CantDrop(&grid)) return false;
    if (grid.AimingByElement) return true;
    if (grid.elementSprite && !grid.elementSprite->isDropMoving()) return false;
    if (MapGridU::DeepPreCanDrop_Relative(&grid)) return false;

    grid.recordDropTime = grid.recordCreatTime = play.mapTime;
    grid.nextCreatInterval = BirthU::GetNextBirthDuretion(grid.birthQueueIndex);
    const Ref<IEntranceView> magicBox = Board().magicBoxDic.ValueOr(grid.elementIndex);
    const Ref<ElementSprite> piece =
        CreateEntranceDrop(grid.elementIndex, levelConfig->magicBoxConfigDic.contains(grid.elementIndex));
    if (!piece) return false;
    SetElementSprite(grid.elementIndex, piece, false);
    piece->speed = BirthU::GetBirthSpeed(grid.birthQueueIndex++);
    if (magicBox) {
        magicBox->PlayAnimation();
        magicBox->SetBornPositonAndAddFirstMovePoint(piece);
    } else {
        SetBornPositonAndAddFirstMovePoint(*piece, grid);
    }
    return true;
}

void BoardLogic::CheckMove(Ref<ElementSprite> element) {
    MapGrid* grid = element ? MapGridU::GetLiveGrid(element->elementIndex) : nullptr;
    if (grid && grid->elementSprite == element) CheckMove(*grid);
}

void BoardLogic::CheckMove(MapGrid& grid) {
    ElementSprite& element = *grid.elementSprite;
    element.IsReparing = false;
    if (!element.IsCanDropStatus() || !MapGridEx::IsCanDropStatus(&grid)) return;

    // A falling piece plans one cell beyond the one it is falling into.
    MapGrid* from = &grid;
    if (element.isDropMoving()) {
        element.IsReparing = true;
        if (element.dropingToIndex >= 0) {
            if (element.nextDropToIndex >= 0) return;
            from = MapGridU::GetMapGrid(element.dropingToIndex);
        }
    }
    MapGrid* next = MapGridU::GetGridByRelativeWithPortal(from, DirectionType::Down);
    if (next && next->lockDrop()) return;

    if (MapGridU::IsCanBeFill(next, from) && FillRules::CanDropVertical(*from, *next)) {
        if (!TakeTurnToDrop(element, *from, *next, next->passingElement)) return;
        MoveElementToNextGrid(element, grid, *next, false);
    } else if (!ObliqueFill(element, *from)) {
        return;
    }
    Lists::AddUnique(play.dropElements, Ref(&element));
}

bool BoardLogic::TakeTurnToDrop(ElementSprite& element, MapGrid& from, const MapGrid& to, Ref<ElementSprite> ahead) {
    element.IsReparing = true;
    if (element.isDropMoving()) return !WouldRunInto(element, ahead, to, WaitsBehindSlowerPiece());
    if (IsInDropPause(to, play.mapTime)) return false;
    from.recordDropTime = play.mapTime;
    return true;
}

bool BoardLogic::ObliqueFill(ElementSprite& element, MapGrid& from) {
    MapGrid* left = FillRules::CanObliqueFill(from, DirectionType::LeftDown);
    MapGrid* right = FillRules::CanObliqueFill(from, DirectionType::RightDown);
    // Every resting piece asks this every frame, and mostly neither side is open: the cast to the interface costs
    // more than both looks, so it comes after them.
    if ((!left && !right) || (!element.IsSpecial() && !dynamic_cast<IMatchElement*>(&element))) return false;
    // The coin is tossed only when it decides something, so a board at rest uses up no random numbers.
    const MapGrid* target = left && (!right || RandomU::RandomBool()) ? left : right;
    if (!target || !TakeTurnToDrop(element, from, *target, target->fillingElement)) return false;
    MoveElementToNextGrid(element, from, *target, true);
    return true;
}
