// How an element travels from cell to cell and lands. The level chooses the cells.
#include "engine/animation/Animator.h"
#include "game/core/AnimationClipName.h"
#include "game/core/DebugEx.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/large/tesla/TeslaTargetShakeU.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

// Added once when a fall starts and taken off once, by MoveEnd when it lands or by AbandonFall
// when it is cut short. Each addition needs its one subtraction, or the element keeps a raised
// order.
constexpr int kFallingOrder = 2000;
// Less than the falling order, so a bound surround is raised by less than the element that carries
// it.
constexpr int kBoundSurroundOrder = 1700;
// StepFall compares it with a squared distance, where it means 0.01 units, and also with the plain
// distance left over from a step.
constexpr float kArrivalTolerance = 1e-4f;

// From `atOneCell`, for the speed of a fall of one cell, to `atTopSpeed`.
float ByLandingSpeed(float speed, float atOneCell, float atTopSpeed) {
    // Not clamped: a speed below that of a one-cell fall gives a negative share and a result
    // beyond `atOneCell`. With 2 at one cell and 6 at top speed, the speed halfway between gives
    // 4.
    const float share =
        (speed - QVConst::kDropSpeedOneGrid) / (QVConst::kBaseDropSpeedMax - QVConst::kDropSpeedOneGrid);
    return atOneCell + (atTopSpeed - atOneCell) * share;
}

float BounceDepth(float speed) {
    return ByLandingSpeed(speed, QVConst::minPosOff, QVConst::maxPosOff) * QVConst::kTileSizeY;
}

// Those that still exist.
template <class Visit>
void ForEachSurround(const SurroundList& surrounds, Visit visit) {
    // Goes by index and reads the size each round, so no iterator is left dangling if a visit
    // changes the list.
    for (size_t i = 0; i < surrounds.size(); ++i)
        if (const Ref<SurroundSprite> surround = surrounds[i]) visit(*surround);
}

// Null when the cell has no sky or its sky lacks the interface, so callers test the result.
Ref<IUnderDropableSkyElement> SkyOverFall(int cell) { return SkySpriteU::GetSky(cell).As<IUnderDropableSkyElement>(); }

}

bool ElementSprite::IsCanDropStatus() const {
    if (!IsDropable() || LockCount() >= 1 || isExchanging || Hp() == 0 || !stateCanDrop()) return false;
    // The aiming tests below apply only to starting a fall. One already under way goes on even if
    // something begins to aim at it.
    if (isDropMoving()) return true;
    const Ref<SurroundSprite> surround = SurroundSpriteU::GetSurround(elementIndex);
    return AimingCount < 1 && !(surround && surround->AimingCount >= 1);
}

void ElementSprite::CheckMove() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && level->levelConfig && InMap() && Hp() != 0) level->CheckMove(this);
}

void ElementSprite::SetBirthBind(Ref<SurroundSprite> surround) {
    // Only the order changes here. BindSurrounds also tells the old and new surrounds about the
    // binding.
    ForEachSurround(dropBindObjList, [](SurroundSprite& old) { old.AddOrder(-kBoundSurroundOrder); });
    surround->AddOrder(kBoundSurroundOrder);
    dropBindObjList = {surround};
}

void ElementSprite::BindSurrounds(const SurroundList& surrounds) {
    // The old ones are lowered before the new ones are raised, so a surround in both lists goes
    // down 1700 and up 1700 and stays raised just once.
    ForEachSurround(dropBindObjList, [](SurroundSprite& old) {
        old.AddOrder(-kBoundSurroundOrder);
        old.RemoveBindByNewBind();
    });
    dropBindObjList = surrounds;
    ForEachSurround(dropBindObjList, [](SurroundSprite& surround) {
        surround.AddOrder(kBoundSurroundOrder);
        surround.RemoveByDropBind();
    });
}

void ElementSprite::AddTargetMovePoint(int targetElementIndex, bool, const SurroundList* newBindObjList) {
    // A landing bounce may still be playing, and the root has to be upright and centred before it
    // moves on.
    StopMoveTweenAnim();
    if (!node->ActiveSelf()) return;
    MapGrid* target = MapGridU::GetMapGrid(targetElementIndex);
    if (!target) Fail("{0} cannot fall to cell {1}", Describe(), targetElementIndex);

    // Runs once per fall, since the flag is set at the end of this method. A null list keeps the
    // surrounds already bound, as SetBirthBind needs.
    if (!isDropMoving()) {
        if (newBindObjList) BindSurrounds(*newBindObjList);
        MoveBegin();
        AddOrder(kFallingOrder);
    }
    // There is one current target and one queued behind it. Falling to cell 21 and then told 30,
    // it keeps dropingToIndex 21 and sets nextDropToIndex 30. The current target can also be empty
    // in mid-fall, when ArriveAtTarget asks for the next cell.
    if (dropingToIndex < 0) {
        dropingToIndex = targetElementIndex;
        OnDropingToIndexChanged();
        target->fillingElement = this;
    } else {
        MapGrid* passed = MapGridU::GetMapGrid(dropingToIndex);
        if (watch && passed->fillingElement != this)
            DebugEx::LogErrorFormat("格子{0}掉落对象错误：添加下一格目标时， fillingElement != this！", dropingToIndex);
        // The element will no longer stop in this cell, so it gives up the filling and aiming
        // marks there and is noted as passing through.
        passed->fillingElement = passed->AimingByElement = nullptr;
        passed->passingElement = this;
        nextDropToIndex = targetElementIndex;
    }
    // Set for a queued cell as well. The filling mark follows only when that cell becomes the
    // current target.
    target->AimingByElement = this;
    SetIsDropMoving(true);
}

void ElementSprite::MoveBegin() {
    const auto ready = [this](Ref<Node> mover) {
        if (MovingFrameU::IsMoving()) MovingFrameU::Attach(mover, elementIndex);
        TeslaTargetShakeU::Stop(mover, false);
    };
    ready(node);
    ForEachSurround(dropBindObjList, [&](SurroundSprite& surround) { ready(surround.node); });
    // elementIndex is still the starting cell here, so this is the sky it leaves. MoveEnd does the
    // same for the cell it lands in.
    if (const auto sky = SkyOverFall(elementIndex)) sky->PlayMoveBeginDropAnim();
    dropEndDir = DirectionType::None;
    PlayMoveBeginAnim();
}

void ElementSprite::OnDropingToIndexChanged() {
    constexpr float kTilt = 1.5f;
    const DirectionType direction = ElementU::GetDirection8(elementIndex, dropingToIndex);
    const bool diagonal = direction == DirectionType::LeftDown || direction == DirectionType::RightDown;
    // A straight step leaves dropEndDir alone, so a fall that goes LeftDown and then Down still
    // lands with the tilted bounce.
    if (!QVConst::useLogicDropEndMove || !diagonal) return;
    dropEndDir = direction;
    Tween::LocalRotate(dropAnimRoot, {0, 0, direction == DirectionType::LeftDown ? kTilt : -kTilt}, 0.1f);
    ForEachSurround(dropBindObjList, [&](SurroundSprite& surround) { surround.dropEndDir = direction; });
}

// In short steps, so that a fall is the same at any frame rate. What a very long frame has left over is dropped.
void ElementSprite::UpdateFall(float deltaTime) {
    constexpr float kLongestStep = 0.0167f;
    constexpr int kMaxSteps = 10;
    // A frame of 0.04 s runs as steps of 0.0167, 0.0167 and 0.0066, and ten steps cover at most
    // 0.167 s. isDropMoving is tested each time because a step may land the element.
    for (int step = 0; step < kMaxSteps && deltaTime > 0 && isDropMoving(); ++step, deltaTime -= kLongestStep)
        StepFall(std::min(deltaTime, kLongestStep));
}

Vec3 ElementSprite::LocalPositionOf(int cell) const {
    return MovingFrameU::ToParentPos(node, ILevelLogic::Instance()->getTilePosition_Local(cell));
}

// Answers how far it got.
float ElementSprite::MoveTowardsTarget(float distance) {
    const Vec2 from = node->LocalPosition();
    const Vec2 target = LocalPositionOf(dropingToIndex);
    const float away = glm::distance(from, target);
    // Snapping when the target is within reach also avoids a division by zero when it is already
    // there. From y 10 to y 4 with a distance of 2, it covers a third of the way and stops at 8.
    node->SetLocalPosition(Vec3(away <= distance ? target : from + (target - from) * (distance / away), 0));
    // World position, which holds whatever parent the surround's node has.
    ForEachSurround(dropBindObjList, [&](SurroundSprite& surround) { surround.node->SetPosition(node->Position()); });
    return std::min(away, distance);
}

void ElementSprite::StepFall(float deltaTime) {
    // Asking early lets it run on through a cell without stopping there.
    if (nextDropToIndex == -1) CheckMove();

    const float before = speed;
    // A speed already above the maximum is kept as it is, not cut down to it.
    if (before <= QVConst::kBaseDropSpeedMax)
        speed = std::min(before + QVConst::kBaseDropSpeedAccInit * deltaTime, QVConst::kBaseDropSpeedMax);
    // The mean of the speeds before and after the step: going from 4 to 6 covers 5 times
    // deltaTime.
    const float distance = (before + speed) / 2 * deltaTime;

    if (dropingToIndex < 0) {
        DebugEx::LogError("掉落出错：目标位置为空！");
        return MoveEnd();
    }
    // What is left after reaching the cell is spent on the next one, so passing through costs no
    // time. A step of 0.3 with 0.1 to go leaves 0.2.
    const float rest = distance - MoveTowardsTarget(distance);
    const Vec2 gap = node->LocalPosition() - LocalPositionOf(dropingToIndex);
    if (glm::dot(gap, gap) > kArrivalTolerance) return;

    const bool registered = ArriveAtTarget();
    // Arriving may have taken the queued cell or been given a new one by CheckMove. It lands only
    // if there is still no target.
    if (dropingToIndex < 0) return MoveEnd();
    if (rest > kArrivalTolerance) MoveTowardsTarget(rest);
    if (registered) ForEachSurround(dropBindObjList, [](SurroundSprite& surround) { surround.RemoveByDropBind(); });
}

// Hands the element over to the cell it has reached, and takes the next target. False when a resting one holds the
// cell.
bool ElementSprite::ArriveAtTarget() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int cell = dropingToIndex;
    // Must come before elementIndex changes, as it empties the cell being left. An element outside
    // the map has none to empty.
    if (InMap()) level->SetElementSprite(elementIndex, nullptr, false);
    const Ref<ElementSprite> occupant = level->GetElementSprite(cell);
    // An occupant that is itself falling gives way. A resting one keeps the cell, which is
    // reported only if this element has nowhere further to go.
    const bool registered = !occupant || occupant->isDropMoving();
    if (registered) {
        level->SetElementSprite(cell, this, false);
        ForEachSurround(dropBindObjList, [&](SurroundSprite& surround) { surround.ChangeByDropBind(cell); });
    } else if (nextDropToIndex < 0) {
        DebugEx::LogErrorFormat(
            "存在显示元素isDropMoving==false被其它元素顶掉格子位置的情况 dropingToIndex:{0} toElement:{1} "
            "toElementInstanceId:{2} this:{3} this.elementIndex:{4} elementInstanceId:{5}",
            cell, occupant->Describe(), occupant->InstanceID(), Describe(), elementIndex, InstanceID());
    }
    elementIndex = cell;

    MapGrid* grid = MapGridU::GetMapGrid(cell);
    if (nextDropToIndex < 0) {
        if (watch && grid->fillingElement != this)
            DebugEx::LogErrorFormat("格子{0}掉落对象错误：掉落停止时 fillingElement != this", cell);
        grid->fillingElement = grid->AimingByElement = nullptr;
        // Cleared before CheckMove, which can lead straight back into AddTargetMovePoint. With the
        // old target still set, the new cell would be queued behind the one already reached.
        dropingToIndex = -1;
        CheckMove();
    } else {
        // Another element may have marked the cell as its own passage since, and that mark must
        // stay.
        if (grid->passingElement == this) grid->passingElement = nullptr;
        dropingToIndex = nextDropToIndex;
        OnDropingToIndexChanged();
        MapGridU::GetMapGrid(dropingToIndex)->fillingElement = this;
        nextDropToIndex = -1;
    }
    return registered;
}

void ElementSprite::MoveEnd() {
    dropingToIndex = nextDropToIndex = -1;
    SetIsDropMoving(false);
    SetIsMoving(false);
    AddOrder(-kFallingOrder);
    node->SetLocalPosition(LocalPositionOf(elementIndex));
    ForEachSurround(dropBindObjList, [&](SurroundSprite& surround) {
        surround.AddOrder(-kBoundSurroundOrder);
        // The surround bounces by its own speed and direction, so both are handed over before
        // DropEndShakeMove.
        surround.speed = speed;
        surround.dropEndDir = dropEndDir;
        surround.node->SetPosition(node->Position());
    });
    if (QVConst::useLogicDropEndMove) DropEndShakeMove();
    PlayMoveEndAnim();
    // Only now, since the bounce and the end animation above both go through this list. The speed
    // is reset below for the same reason: the bounce is sized by it.
    dropBindObjList.clear();
    if (const auto sky = SkyOverFall(elementIndex)) sky->PlayMoveEndDropAnim();
    SetMatchCD(QVConst::kFrameTime);
    speed = QVConst::kBaseDropSpeedInit;
    dropEndDir = DirectionType::None;
}

void ElementSprite::AbandonFall() {
    for (const int cell : {dropingToIndex, nextDropToIndex}) {
        MapGrid* grid = MapGridU::GetMapGrid(cell);
        if (!grid) continue;
        // Clears just the marks that still name this element, as another may have claimed the cell
        // meanwhile.
        for (Ref<ElementSprite>* slot : {&grid->AimingByElement, &grid->fillingElement, &grid->passingElement})
            if (*slot == this) *slot = nullptr;
    }
    // Or its next use would start raised.
    if (isDropMoving()) AddOrder(-kFallingOrder);
    SetIsDropMoving(false);
    isMoving = false;
}

// ---- The landing bounce ----

void ElementSprite::DropEndShakeMove() {
    if (!dropAnimRoot) return DebugEx::LogError("DropEndShakeMove:root == null");
    if (dropEndDir == DirectionType::None || dropEndDir == DirectionType::Down) BounceStraight();
    if (dropEndDir == DirectionType::LeftDown) BounceTilted(1);
    if (dropEndDir == DirectionType::RightDown) BounceTilted(-1);
    ForEachSurround(dropBindObjList, [](SurroundSprite& surround) { surround.DropEndShakeMove(); });
}

void ElementSprite::BounceStraight() {
    const float depth = BounceDepth(speed);
    const float seconds = ByLandingSpeed(speed, QVConst::minPosOffT, QVConst::maxPosOffT);
    if (seconds <= 0 || depth <= 0) return;
    // Wherever the curve leaves the root, EndBounce puts it back at zero.
    dropSequence = Tween::LocalMoveY(dropAnimRoot, -depth, seconds)
                       .SetEase(QVConst::DropPosCurve())
                       .OnComplete({this, &ElementSprite::EndBounce});
}

// Swings about a point above it, as if it hung there.
void ElementSprite::BounceTilted(float side) {
    constexpr float kRebound = 0.3f;
    const float angle = ByLandingSpeed(speed, QVConst::minRotOff, QVConst::maxRotOff);
    const float seconds = ByLandingSpeed(speed, QVConst::minRotOffT, QVConst::maxRotOffT);
    // The diagonal step may have left the root tilted, so it is straightened even when there is no
    // bounce to play.
    if (angle <= 0 || seconds <= 0) return EndBounce();

    const auto swing = [&](float to, float share, Ease ease) {
        return Tween::LocalRotate(dropAnimRoot, {0, 0, side * to}, seconds * share).SetEase(ease);
    };
    const auto hang = [root = dropAnimRoot](float lift) {
        const Vec3 pivot(0, 0.75f * QVConst::kTileSizeY, 0);
        // Reads the rotation that the swing has set by then, so swing and lift work together.
        // Without rotation the two pivot terms cancel and only the lift remains.
        root->SetLocalPosition(Vec3(0, lift, 0) - pivot + root->LocalRotation() * pivot);
    };
    const Tween lift = Tween::Float(0, side * kRebound * BounceDepth(speed), seconds, {dropAnimRoot, hang});
    // With an angle of 4 and side 1 it swings to 4, back to -1.2 and then to 0. The shares add up
    // to 1, so the lift inserted at 0 runs alongside for the whole length.
    dropSequence = Tween::Sequence()
                       .Append(swing(angle, 0.25f, Ease::OutSine))
                       .Append(swing(-kRebound * angle, 0.5f, Ease::InOutSine))
                       .Append(swing(0, 0.25f, Ease::InSine))
                       .Insert(0, lift.SetEase(QVConst::DropPosCurve()))
                       .SetLink(node)
                       .OnComplete({this, &ElementSprite::EndBounce});
}

void ElementSprite::EndBounce() {
    dropSequence = nullptr;
    if (!dropAnimRoot) return;
    dropAnimRoot->SetLocalPosition(Vec3(0));
    dropAnimRoot->SetLocalAngle(0);
}

void ElementSprite::PlayMoveEndAnim() {
    // Exactly one kind of landing plays: the computed bounce or these clips.
    if (QVConst::useLogicDropEndMove) return;
    if (animator) {
        const bool landingAlready = animator->CurrentState() == "FallingDone";
        PlayAnimation(landingAlready ? AnimationClipName::FallingDone2 : AnimationClipName::FallingDone);
    }
    ForEachSurround(dropBindObjList, [](SurroundSprite& surround) { surround.PlayMoveEndAnim(); });
}

void ElementSprite::StopMoveTweenAnim() {
    dropSequence.Kill(true);
    if (node) {
        TeslaTargetShakeU::Stop(node, false);
        Tween::KillAll(node);
        node->SetLocalAngle(0);
    }
    if (dropAnimRoot) Tween::KillAll(dropAnimRoot);
    // A tween killed midway leaves the root where it was, so it is reset here in any case.
    EndBounce();
}
