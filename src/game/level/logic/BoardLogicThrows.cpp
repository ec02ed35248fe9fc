// Elements that others throw onto the board. A throw locks its cells until it has landed, and clears what stood there.
#include "game/level/logic/BoardLogic.h"

#include "game/core/BezierU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/board/TilePool.h"
#include "game/level/elements/large/LargeSprite.h"

namespace {

// Flies elements to their landing cells and enters them in the grid only around the time they
// land. Each throw creates its element, locks the target cells, moves and scales the node with
// tweens, and then destroys the old occupants, places the newcomer and unlocks. The draw order
// raised for the flight is lowered again by the same amount. Separately, the hideouts of one kind
// of inhabitant can be cleared from the whole board.
constexpr float kThrownGummyScale = 0.82f;

// Locking and unlocking go through this pair so that both name the same lock type.
void LockForLanding(int cell) { LevelLogicU::LockOneTile(cell, TileLockType::CreatElement); }
void UnlockAfterLanding(int cell) { LevelLogicU::UnLockOneTile(cell, TileLockType::CreatElement); }

// Called while the cell is still locked for the landing. The old occupant has to be destroyed
// before the newcomer is written, or the destruction would meet the newcomer instead.
void TakeCellFromOccupant(Ref<ElementSprite> element, int cell) {
    LevelLogicU::DestroyTileElementAmongLock(cell);
    ILevelLogic::Instance()->SetElementSprite(cell, element, false);
}

// Takes back the flight order added at the throw, so it must run once per throw. An element that
// is not an IThrownElement just gets its order back.
void TouchDown(Ref<ElementSprite> element) {
    element->AddOrder(-kFlightOrder);
    if (const Ref<IThrownElement> thrown = element.As<IThrownElement>()) thrown->PlayFlyEndAnimation();
}

// Over the top when it goes down the board, and underneath when it goes up.
Tween ThrowInArc(Ref<Node> node, Vec3 from, Vec3 to, float seconds) {
    // The control point lies one unit past the middle on the side of the target. From (0, 0) to
    // (4, -6) it is (3, 3.5), and from (0, 0) to (-4, 6) it is (-3, -3.5). A level throw goes over
    // the top.
    const Vec3 control((from.x + to.x) / 2 + (to.x < from.x ? -1 : 1), from.y + (to.y > from.y ? -3.5f : 3.5f), 0);
    const auto place = [=](float t) { node->SetPosition(BezierU::CalculateCubicBezierPoint(t, from, control, to)); };
    return Tween::Float(0, 1, seconds, {node, place}).SetLink(node);
}

// Ends at scale 1, so a gummy thrown at kThrownGummyScale needs no separate reset. The three times
// should fit the flight: the small gummy's 0.15 + 0.06 + 0.39 make its 0.6 seconds, and the
// penguin's 5/24 + 2/24 + 13/24 make its 25/30.
Tween SwellInFlight(Ref<Node> node, float peak, float grow, float hold, float shrink) {
    return Tween::Sequence()
        .Append(Tween::Scale(node, peak, grow))
        .AppendInterval(hold)
        .Append(Tween::Scale(node, 1, shrink))
        .SetTarget(node);
}

// The shares add up to the whole flight, which ends upright: for 0.6 seconds, 0.06 of waiting,
// 0.48 of tilting and 0.06 of turning back.
void TumbleInFlight(Ref<Node> node, float seconds) {
    Tween::Sequence()
        .AppendInterval(seconds * 0.1f)
        .Append(Tween::Rotate(node, {0, 0, -20}, seconds * 0.8f))
        .Append(Tween::Rotate(node, Vec3(0), seconds * 0.1f))
        .SetTarget(node);
}

void ClearHideoutsOf(LevelCollectType inhabitant) {
    // Each cell is read only when the loop reaches it, so ClearDestroyed may change the grid
    // during the walk.
    for (int cell = ElementU::MapGridCount - 1; cell >= 0; --cell) {
        const Ref<IGoalHideout> hideout = ElementU::GetElementSprite(cell).As<IGoalHideout>();
        if (hideout && hideout->Inhabitant() == inhabitant) hideout->ClearDestroyed();
    }
}

}

void BoardLogic::CreateMidGummy(Vec3 startPosition, DirectionType direction, int elementIndex1, int elementIndex2) {
    constexpr float kWindUp = 0.1f;
    constexpr float kFlightTime = 0.75f;
    constexpr float kLandingTime = 0.8f;
    AudioMgr::PlaySound("LevelScene/Gummy_2Pack_Throw");
    const Ref<LargeSprite> gummy = TilePool::Instance()->Take<LargeSprite>(LargeElementType::MidGummy);
    // Leaves before any cell is locked, since without a gummy no landing would follow to unlock
    // them.
    if (!gummy) return;
    const MidGummyConfig footprint(elementIndex1, elementIndex2);
    const Ref<Node> view = gummy->node;
    gummy->Init(footprint);
    if (const Ref<IThrownElement> thrown = gummy.As<IThrownElement>()) thrown->InitDir(direction);
    gummy->AddOrder(kFlightOrder);
    view->SetPosition(startPosition);
    view->SetLocalScale(kThrownGummyScale);
    for (const int cell : {elementIndex1, elementIndex2}) LockForLanding(cell);

    const bool liesDown = direction == DirectionType::Horizontal;
    // The gummy covers two cells, and its spans are passed as 2 and 1 when it lies down and as 1
    // and 2 when it stands, which centres the landing point on both.
    const Vec3 end = LargeSpriteU::GetElementPos(elementIndex1, liesDown ? 2 : 1, liesDown ? 1 : 2);
    const auto place = [view, start = startPosition, end](float t) {
        // The first control point equals the start and the second sits straight above or below it
        // at the height of the end. From (0, 5) to (3, 1) the second is (0, 1), so the gummy first
        // travels vertically and then swings sideways into place.
        view->SetPosition(BezierU::CalculateCubicBezierPoint(t, start, start, {start.x, end.y, 0}, end));
    };
    Tween::Float(0, 1, kFlightTime, {view, place}).SetEase(Ease::InSine).SetDelay(kWindUp).OnComplete({gummy, [gummy] {
                                                                                                           TouchDown(
                                                                                                               gummy);
                                                                                                       }});
    SwellInFlight(view, 1.2f, 0.15f, 0.375f, 0.15f).PrependInterval(0.0375f);
    if (liesDown)
        Tween::Rotate(view, {0, 0, 90}, 0.6f).SetDelay(kWindUp);
    else
        TumbleInFlight(view, kFlightTime);

    // The cells are cleared at 0.8 seconds and unlocked 0.05 later, at 0.85, which is also when
    // the wind-up of 0.1 and the flight of 0.75 are over. The unlocking is scheduled even if the
    // gummy is gone, so that the cells do not stay locked.
    Delay(kLandingTime, {this, [=, this] {
                             for (const int cell : {elementIndex1, elementIndex2}) {
                                 Delay(0.05f, {this, [cell] { UnlockAfterLanding(cell); }});
                                 if (gummy) LevelLogicU::DestroyTileElementAmongLock(cell);
                             }
                             // Comes after the loop because both cells must be cleared before the
                             // gummy is entered in its area.
                             if (gummy) LargeSpriteU::SetAreaElementSprite(gummy->areaIndexList, gummy);
                         }});
}

void BoardLogic::CreateSmallGummy(int startIndex, int endIndex) {
    constexpr float kFlightTime = 0.6f;
    AudioMgr::PlaySound("LevelScene/Gummy_Gummy_Throw");
    const Ref<ElementSprite> gummy = createBarrierType(BarrierElementType::SmallGummy, endIndex);
    if (!gummy) return;
    gummy->node->SetPosition(getTilePosition(startIndex));
    gummy->node->SetLocalScale(kThrownGummyScale);
    gummy->AddOrder(kFlightOrder);
    LockForLanding(endIndex);

    ThrowInArc(gummy->node, getTilePosition(startIndex), getTilePosition(endIndex), kFlightTime)
        .SetEase(Ease::InSine)
        .OnComplete({this, [gummy, endIndex] {
                         // The gummy is placed before the unlock, so the cell is not opened while
                         // it stands empty.
                         TakeCellFromOccupant(gummy, endIndex);
                         UnlockAfterLanding(endIndex);
                         TouchDown(gummy);
                     }});
    SwellInFlight(gummy->node, 1.2f, 0.15f, 0.06f, 0.39f);
    TumbleInFlight(gummy->node, kFlightTime);
}

void BoardLogic::CreatePenguin(int startIndex, int endIndex) {
    constexpr float kFlightTime = 25.0f / 30;
    constexpr float kLandingTime = 23.0f / 30;
    constexpr float kSettledTime = 31.0f / 30;
    AudioMgr::PlaySound("LevelScene/Incubator_Penguin_Throw");
    const Ref<ElementSprite> penguin = createFlexType(FlexElementType::Penguin, endIndex);
    if (!penguin) return;
    penguin->node->SetPosition(LargeSpriteU::GetElementPos(startIndex, 2, 2));
    penguin->AddOrder(kFlightOrder);
    LockForLanding(endIndex);

    ThrowInArc(penguin->node, getTilePosition(startIndex), getTilePosition(endIndex), kFlightTime).OnComplete([] {
        AudioMgr::PlaySound("LevelScene/Incubator_Penguin_Land");
    });
    SwellInFlight(penguin->node, 1.35f, 5.0f / 24, 1.0f / 12, 13.0f / 24);
    Delay(kLandingTime, {penguin, [penguin, endIndex] { TakeCellFromOccupant(penguin, endIndex); }});
    // The penguin takes its cell at 23/30 of a second, its flight ends at 25/30 and the lock goes
    // at 31/30. This callback is tied to the board rather than to the penguin, so the cell is
    // unlocked even if the penguin has gone, which is why it is tested before its order is
    // lowered.
    Delay(kSettledTime, {this, [penguin, endIndex] {
                             UnlockAfterLanding(endIndex);
                             if (penguin) penguin->AddOrder(-kFlightOrder);
                         }});
}

void BoardLogic::ClearAllBearBoxSprites() { ClearHideoutsOf(LevelCollectType::Bear); }

void BoardLogic::ClearAllDogHouses() { ClearHideoutsOf(LevelCollectType::Dog); }
