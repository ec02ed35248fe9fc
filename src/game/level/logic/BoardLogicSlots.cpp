// Putting elements into cells, taking them out, and making specials.
#include "game/level/logic/BoardLogic.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/level/board/TilePool.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/specials/HomingSpecialSelect.h"
#include "game/level/specials/SpecialSprite.h"

namespace {

// Puts elements into cells and takes them out while keeping three records in step: the cell's
// elementSprite, the element's in-map flag and the board's list of specials. ChangeElementSprite
// evicts the previous occupant unless it is told that the change is an exchange, in which case
// both elements stay on the board. RemoveElementSprite empties a cell without returning the
// element to its pool. CreateSpecialElementSprite takes a special from the pool and places it in a
// cell only on request.
void EvictOccupant(const Ref<ElementSprite>& occupant, const Ref<ElementSprite>& newcomer) {
    // A large element that is still standing has other cells.
    if (occupant.Is<LargeSprite>() && occupant->showHp() >= 1) {
        if (newcomer)
            DebugEx::LogErrorFormat("存在显示元素被其它元素顶掉格子位置的情况，表现为棋子重叠！element:{0} replace:{1}",
                                    occupant->Describe(), newcomer->Describe());
        return;
    }
    occupant->SetInMap(false);
    // Losing the cell is expected for an element that is dropping, so the overlap is logged only
    // for one that was standing still.
    if (newcomer && !occupant->isDropMoving() && !occupant.Is<LargeSprite>())
        DebugEx::LogErrorFormat(
            "存在显示元素isDropMoving==false被其它元素顶掉格子位置的情况，表现为棋子重叠！element:{0} replace:{1}",
            occupant->Describe(), newcomer->Describe());
}

void PlayCreationSound(SpecialElementType type, bool createByColor, bool hasPropellerSound) {
    using enum SpecialElementType;
    // The colour ball is tested before createByColor, so it is heard whatever made it, while other
    // specials made by a colour ball stay silent. A type without a branch of its own gets the
    // rocket sound.
    if (type == SpecialColor)
        AudioMgr::PlaySound(GameMgr::isSuperColor ? "LevelScene/Super_Magic_Ball_Creation"
                                                  : "LevelScene/Magic_Ball_Creation");
    else if (createByColor)
        return; // a colour ball makes dozens at once
    else if (type == SpecialBomb)
        AudioMgr::PlaySound("LevelScene/Bomb_creation1");
    else if (type == SpecialPlane)
        AudioMgr::PlaySound(hasPropellerSound &&
                                    HomingSpecialSelect::CurrentKind == HomingSpecialSelect::Kind::Propeller
                                ? "LevelScene/Propeller_creation"
                                : "LevelScene/Plane_creation1");
    else
        AudioMgr::PlaySound("LevelScene/Rocket_creation1");
}

}

// A null element empties the cell. With testChange the map is not marked as changed, and with
// isExchange the old occupant keeps its in-map flag and the list of specials is left alone. The
// element's elementIndex is not written here, so callers set it themselves. Placing the element
// that is already there does nothing at all.
void BoardLogic::ChangeElementSprite(int elementIndex, Ref<ElementSprite> element, bool testChange, bool isExchange) {
    MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid || grid->elementSprite == element) return;
    if (const Ref<ElementSprite> occupant = grid->elementSprite; occupant && !isExchange) {
        EvictOccupant(occupant, element);
        Lists::Remove(Board().specialElementSprites, occupant);
    }
    grid->elementSprite = element;
    if (element) {
        element->SetInMap(true);
        if (MovingFrameU::IsMoving()) MovingFrameU::Attach(element->node, elementIndex);
        if (!isExchange && IsEffectElement(element)) Lists::AddUnique(Board().specialElementSprites, element);
    }
    if (!testChange) SetMapChanged();
}

void BoardLogic::ChangeElementSprite(int index1, Ref<ElementSprite> element1, int index2, Ref<ElementSprite> element2,
                                     bool testChange) {
    // Element1 goes to index2 and element2 to index1. Between the two calls element1 stands in
    // both cells, which exchange mode tolerates because it evicts nobody.
    ChangeElementSprite(index2, element1, testChange, true);
    ChangeElementSprite(index1, element2, testChange, true);
}

// An index off the board and an empty cell are both logged and return false. The element is only
// detached, so the caller decides whether it goes back to the pool, as ReplaceWithRandomPieces
// does.
bool BoardLogic::RemoveElementSprite(int elementIndex) {
    MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid || !grid->elementSprite) {
        DebugEx::LogErrorFormat(grid ? "RemoveElementSprite False element == null {0}"
                                     : "RemoveElementSprite False element row col out {0}",
                                elementIndex);
        return false;
    }
    grid->elementSprite->SetInMap(false);
    // The exchange empties the cell and hands over the element in one step, which is why the
    // in-map flag had to be cleared before it.
    Lists::Remove(Board().specialElementSprites, std::exchange(grid->elementSprite, nullptr));
    SetMapChanged();
    return true;
}

void BoardLogic::ReplaceSpecialBlock(BarrierElementType newType, Ref<ElementSprite> tile) {
    const int cell = tile->elementIndex;
    const Ref<ElementSprite> barrier = TilePool::Instance()->Take<ElementSprite>(newType);
    // The barrier is taken before the tile is touched, so when the pool gives none the old tile
    // simply stays.
    if (!barrier) return;
    barrier->node->SetPosition(getTilePosition(cell));
    tile->MarkAndReturnToPool();
    barrier->elementIndex = cell;
    SetElementSprite(cell, barrier, false);
}

bool BoardLogic::IsNormalTileAndNoElementSprite(int elementIndex) const {
    const MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    return grid && !grid->tileConfig->IsBareTile() && !grid->elementSprite;
}

bool BoardLogic::IsEffectElement(Ref<ElementSprite> element) const { return element.Is<SpecialSprite>(); }

// Defined by exclusion: a FlexSprite that is not a SpecialSprite. This is a different test from
// the Is<Jewel> that the shuffle uses.
bool BoardLogic::IsJewelElement(Ref<ElementSprite> element) const {
    return element.Is<FlexSprite>() && !IsEffectElement(element);
}

// Returns null when the pool gives nothing, so callers must test the result. With setTile false
// the special is positioned over the cell but not entered in the grid.
Ref<ElementSprite> BoardLogic::CreateSpecialElementSprite(SpecialElementType type, int elementIndex,
                                                          CreatSpecialByType cause, bool setTile, bool playSound) {
    if (type == SpecialElementType::SpecialColor)
        ActivityMgr::CreditMissions(Mission1Type::CreateColorBalls, Mission2Type::CreateColorBalls, 1);
    const Ref<ElementSprite> special = TilePool::Instance()->Take<ElementSprite>(type);
    if (!special) return {};
    special->elementIndex = elementIndex;
    special->isSpecialCreateByColor = cause == CreatSpecialByType::SpecialColor;
    special->node->SetPosition(getTilePosition(elementIndex));
    if (setTile) SetElementSprite(elementIndex, special, false);
    if (playSound) PlayCreationSound(type, special->isSpecialCreateByColor, HasPropellerSound());

    // Planes from a start booster or from debugging do not count towards the plane collection, nor
    // do those made during the award time at the end.
    const bool isEarned = !IsAnyOf(cause, CreatSpecialByType::StartBooster, CreatSpecialByType::Debug);
    if (type == SpecialElementType::SpecialPlane && isEarned && isCollectPlaneActive && !isNormalAwardTimeStart) {
        ++GameMgr::generatePlaneCountInOneLevel;
        ShowCollectItemAni(elementIndex, 1);
    }

    if (const Ref<IMergeAnimElement> animated = special.As<IMergeAnimElement>()) {
        // A special born from a match plays the merge animation, a cause of None plays nothing,
        // and every other cause, a start booster for example, plays the birth animation.
        if (cause == CreatSpecialByType::Match)
            animated->PlayMergeAnim();
        else if (cause != CreatSpecialByType::None)
            animated->PlayBirthAnim();
    }
    return special;
}
