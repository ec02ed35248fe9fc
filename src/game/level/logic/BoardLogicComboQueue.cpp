// The queue through which blasts and line clears spread over the board.
#include "game/level/logic/BoardLogic.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/logic/CellHits.h"

namespace {

// Null counts as not at rest, so code that gets past this test may dereference the piece.
bool IsAtRest(const Ref<ElementSprite>& piece) { return piece && !piece->IsMoving() && !piece->isExchanging; }

// Two tweens in a row: out by `offset` in 0.1 seconds, then back in 0.2. The way back ends at the
// tile of the cell that the piece holds by then, not at its starting point, so a piece pushed
// while slightly out of place still ends up exactly on its tile.
void KnockAside(Ref<ElementSprite> piece, Vec3 offset) {
    constexpr float kOutTime = 0.1f;
    constexpr float kBackTime = 0.2f;
    Tween::Move(piece->node, piece->node->Position() + offset, kOutTime).OnComplete(CellHits::InThisUse(piece, [piece] {
        // One that has begun to fall finds its own way.
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        // Asked again because time has passed since the push: the level may be gone, or the piece
        // may be falling, in an exchange or off the map.
        if (level && IsAtRest(piece) && piece->InMap())
            Tween::Move(piece->node, level->getTilePosition(piece->elementIndex), kBackTime);
    }));
}

// The pieces on both sides of a line that is being cleared lean towards it.
void LeanTowardsLine(const ILevelLogic& level, int cell, bool isRow) {
    using enum DirectionType;
    // The lean is against the side on which the neighbour stands: the one on the Up side gets -0.1
    // times the Up vector, so it dips down to the line.
    constexpr float kLean = 0.1f;
    if (DeviceU::IsLowDevice()) return;
    for (const DirectionType side : {isRow ? Down : Right, isRow ? Up : Left}) {
        const Ref<ElementSprite> piece = level.GetElementSprite(ElementU::GetIndexByDirection(cell, side));
        if (!IsAtRest(piece) || piece.Is<LargeSprite>() || piece->excel->AttackMove != 1 || piece->LockCount() != 0)
            continue;
        // An earlier tween would go on moving the same node and fight with the new one. Stopping
        // it halfway does no harm to the final position, since KnockAside returns the piece to its
        // tile.
        Tween::KillAll(piece->node);
        KnockAside(piece, -kLean * QVEnumU::ToVector3(side));
    }
}

// A surround round something that takes no hits itself, so that none could be booked on it.
bool IsAtkableSurround(int cell) {
    if (!SurroundSpriteU::IsSurround(cell)) return false;
    const Ref<ElementSprite> element = ElementU::GetElementSprite(cell);
    if (!element) DebugEx::LogError("*********************错误 - 存在下方无元素的冰块");
    if (!element.Is<IExitCollect>()) return false;
    if (element->IsMoving()) DebugEx::LogError("*********************错误 - 存在元素移动中 冰块受击情况");
    return !element->IsMoving();
}

// False when the hit goes on to the ground.
bool HitShieldOfEmptyCell(int cell) {
    // A cover takes the hit whatever lies below it, while a surround has to pass IsAtkableSurround
    // first.
    if (!CoverSpriteU::IsCover(cell) && !IsAtkableSurround(cell)) return false;
    CellHits::HitShield(cell, true);
    return true;
}

// The lock goes on before the hit is delivered. The callers that sweep over several cells first
// enter the sky in a list, so that one sky over many cells is booked and hit once.
void BookAndHitSky(SkySprite& sky) {
    sky.AddLock();
    sky.AddLockProtectTime(1);
    sky.Attacked();
}

// std::visit picks the overload for the kind of step, so a new kind in ComboStep::Any needs an
// overload here before the code compiles. A runner is made for each step and keeps nothing between
// steps; what steps share, such as a half line, is reached through pointers in the step.
struct ComboStepRunner {
    BoardLogic& level;

    // The push weakens with distance: scaling by 0.5 / d² leaves an offset of length 0.5 / d, so
    // 0.5 at distance 1 and 0.25 at distance 2. A zero direction is refused because it would
    // divide by zero.
    void operator()(const ComboStep::Nudge& step) const {
        constexpr float kForce = 0.5f;
        const float distance = glm::length(step.direction);
        if (IsAtRest(step.piece) && distance > 0)
            KnockAside(step.piece, step.direction * (kForce / (distance * distance)));
    }

    // Pieces are pooled, so the object may have gone back and come out as another piece while the
    // step waited. A changed returnToPoolTimes shows that, and the step is dropped.
    void operator()(const ComboStep::BombHit& step) const {
        constexpr float kCraterTime = 0.2f;
        if (!step.piece || step.piece->returnToPoolTimes != step.piecePoolCount) return;
        if (step.piece->IsMoving()) DebugEx::LogError("Error:ExplodeElementSprite IsMoving");
        // Empty when there is no sky or when it has been back to the pool. It is evaluated before
        // and after the hit, so a sky that is recycled by the hit itself compares as changed.
        const auto skyLocks = [&]() -> std::optional<int> {
            if (!step.sky || step.sky->returnToPoolTimes != step.skyPoolCount) return {};
            return step.sky->LockCount();
        };
        const std::optional<int> skyLocksBefore = skyLocks();

        if (step.hidden)
            level.ExplodeElementSpriteBombHided(step.cell, true, step.piece, step.carpet);
        else
            level.ExplodeElementSprite2(step.cell, true, step.piece, step.carpet, 0, true, true, false);

        // An unchanged count means that the hit never reached the sky, and the lock booked for it
        // would stay. With 2 locks before and 2 after, one is taken off here; with 2 before and 1
        // after, nothing is left to do.
        if (skyLocksBefore && skyLocks() == skyLocksBefore) {
            step.sky->RemoveLock();
            DebugEx::LogError("炸弹+天空层 预锁定但未攻击到修复");
        }
        MapGridU::SetDropTime(step.cell, Time::Now() + kCraterTime);
        if (step.piece && !step.piece.Is<LargeSprite>()) step.piece->BombRecoverAnim();
    }

    // Unlike BombHit, this books its own lock at the moment the step runs.
    void operator()(const ComboStep::SkyHit& step) const {
        if (step.sky && step.sky->returnToPoolTimes == step.skyPoolCount) BookAndHitSky(*step.sky);
    }

    // One layer takes the hit: the sky, else the shield, else the ground. A sky that is already in
    // the list ends the step without passing the hit down. With no list given, the sky is passed
    // over and the shield is tried.
    void operator()(const ComboStep::EmptyCellHit& step) const {
        if (const Ref<SkySprite> sky = SkySpriteU::GetSky(step.cell); sky && step.skies) {
            if (Lists::AddUnique(*step.skies, sky)) BookAndHitSky(*sky);
        } else if (!HitShieldOfEmptyCell(step.cell)) {
            HitGround(step.cell, step.carpet);
        }
    }

    void operator()(const ComboStep::PieceHit& step) const { Hit(step.cell, step.piece, step.carpet); }

    // The recovery animation starts before the hit here, whereas BombHit starts it afterwards.
    void operator()(const ComboStep::BombCoveredHit& step) const {
        if (!step.piece) return;
        step.piece->BombRecoverAnim();
        if (step.lingers)
            ShatterOrHit(step.cell, step.piece, step.carpet);
        else
            level.ExplodeElementSprite2(step.cell, true, step.piece, step.carpet, 0, true, true, false);
    }

    // The steps of a half line share one HalfLine and differ in their index. With dropFirst, index
    // 0 must run before the others, since it shortens the lists that they look into: for cells 40,
    // 41, 42 it removes 40 and clears 41, index 1 clears 42, and index 2 finds no entry and
    // returns.
    void operator()(const ComboStep::LineClear& step) const {
        using enum DirectionType;
        ComboStep::HalfLine& line = *step.line;
        if (step.index == 0 && step.dropFirst && !line.tilesToExplode.empty()) {
            // Both lists lose their first entry together, because a piece and its cell are matched
            // by index.
            line.tilesToExplode.erase(line.tilesToExplode.begin());
            line.tilePosToExplode.erase(line.tilePosToExplode.begin());
        }
        if (!Lists::HasIndex(line.tilesToExplode, step.index)) return;
        const int cell = line.tilePosToExplode.at(step.index);
        LeanTowardsLine(level, cell, line.horV);

        const DirectionType heading = line.horV ? (line.remove0 ? Left : Right) : (line.remove0 ? Up : Down);
        if (const Ref<ElementSprite> piece = line.tilesToExplode[step.index])
            ClearPieceOnLine(line, cell, piece, heading);
        else if (!Lists::Contains(line.skips, cell))
            ClearEmptyCellOnLine(line, cell, heading);
        // Anything that wants the heading must read it while this step runs; a later hit on the
        // cell must not inherit it.
        MapGridU::SetHitDir(cell, None);
    }

    // The count goes down before the check, so that the check already sees this combo as over.
    void operator()(ComboStep::ComboEnd) const {
        --GameMgr::totalActivatingComboCount;
        level.CheckOprateActiveEnd();
    }

    void operator()(ComboStep::CakeEnd) const {
        --GameMgr::totalActivatingCakeCount;
        level.CheckOprateActiveEnd();
    }

private:
    // The first piece found under a sky is hit and enters that sky in the list. For the next
    // pieces under the same sky the line's hit is spent, so the lock is given back and the hit
    // points repaired instead.
    void ClearPieceOnLine(ComboStep::HalfLine& line, int cell, Ref<ElementSprite> piece, DirectionType heading) const {
        if (const Ref<SkySprite> sky = SkySpriteU::GetSky(cell); sky && !Lists::AddUnique(*line.skySpriteList, sky)) {
            piece->RemoveLock();
            return CellHits::RepairHp(*piece, cell, "解锁后 预扣修复5 {0} {1}");
        }
        const bool carpet = CarriesCarpet(line, cell);
        // Set ahead of OnHitByRowCol and the hit, so that both can read the heading.
        MapGridU::SetHitDir(cell, heading);
        piece->OnHitByRowCol();
        ShatterOrHit(cell, piece, carpet);
    }

    // No piece is here to pass the hit on, so the sky is booked and hit directly, again once per
    // line.
    void ClearEmptyCellOnLine(ComboStep::HalfLine& line, int cell, DirectionType heading) const {
        if (const Ref<SkySprite> sky = SkySpriteU::GetSky(cell)) {
            if (!Lists::AddUnique(*line.skySpriteList, sky)) return;
            MapGridU::SetHitDir(cell, heading);
            BookAndHitSky(*sky);
        } else if (!HitShieldOfEmptyCell(cell)) {
            HitGround(cell, CarriesCarpet(line, cell));
        }
    }

    // A line picks carpet up where it first crosses some.
    bool CarriesCarpet(ComboStep::HalfLine& line, int cell) const {
        // This records as well as asks, so the cells must come in the line's order. With carpet on
        // the third of five cells, the first two get false and the last three true. With
        // isCreateCarpet set, even the first gets true.
        if (line.tempCreateCarpet.empty() && level.CanCreateCarpet(cell, true)) line.tempCreateCarpet.push_back(cell);
        return line.isCreateCarpet || !line.tempCreateCarpet.empty();
    }

    void ShatterOrHit(int cell, Ref<ElementSprite> element, bool carpet) const {
        if (const Ref<FiveColorSprite> piece = CellHits::AsUnwantedPiece(element))
            level.ExplodeFiveColorElementSpriteWithAnim(cell, true, piece, carpet, true, true, false);
        else
            Hit(cell, element, carpet);
    }

    void Hit(int cell, Ref<ElementSprite> element, bool carpet) const {
        level.ExplodeElementSprite(cell, true, element, carpet, 0, true, true, false);
    }

    void HitGround(int cell, bool carpet) const {
        // The carpet goes first, since laying it deals with the ground that it replaces.
        if (carpet) level.SpreadCarpet(cell);
        MapDestroyU::DestroyGroundElement(cell, true);
    }
};

}

// A step without delay runs before this call returns, so whatever it uses must be ready by then.
// For the others delayTime changes meaning: a delay of 0.3 added at time 12.0 is stored as the
// moment 12.3.
void BoardLogic::AddQueue_Combo(const DelayCallData& step) {
    if (IsDestroyed) return DebugEx::LogError("无效添加！");
    if (step.delayTime <= 0) return std::visit(ComboStepRunner{*this}, step.step);
    play.DelayCallListList.push_back({Time::Now() + step.delayTime, step.step});
}

// Steps run in the order in which they were added, not by due time, when several are due in one
// update. While isChessHided is set nothing runs, and the steps that are overdue by then all go in
// the next update that gets through.
void BoardLogic::OnUpdate_Combo() {
    if (isChessHided) return;
    std::vector<DelayCallData>& queue = play.DelayCallListList;
    for (size_t i = 0; i < queue.size();) {
        if (Time::Now() <= Time::Moment(queue[i].delayTime)) { // in the queue, the time it is due
            ++i;
            continue;
        }
        // Out of the queue first: the step may add to it.
        const ComboStep::Any due = std::move(queue[i].step);
        // The index stays where it is, because the next entry has moved into this place.
        queue.erase(queue.begin() + i);
        std::visit(ComboStepRunner{*this}, due);
    }
}
