/*
 * Runs a pair of ducks that close in on each other along a road laid over board cells. A hit
 * lowers the hit points the pair shares in its DuckGroup and queues one step on the duck that was
 * hit; the per-frame update then plays the queued steps, moves the duck from cell to cell in the
 * board's grid and removes the road piece it lands on. When a walk ends with the pool spent, the
 * group checks that both ducks stand and breaks them together. Groups are built from the level's
 * config before the elements, because ducks and road pieces look theirs up in Init.
 */
#include "game/level/elements/barrier/duck/Duck.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/core/Time.h"
#include "engine/particles/Particles.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"

#include <algorithm>

// There are no clips for facing left: FlipFor mirrors the sideways ones, so click1, Buffer_Right,
// break_Right and idle1 serve both sides.
FIELDS(Duck, REQUIRED(_root), REQUIRED(_model), REQUIRED(_model_line1), REQUIRED(_model_line2),
       REQUIRED(_duck).Clips("idle1", "idle2", "idle3", "click1", "click2", "click3", "Buffer_Up", "Buffer_Down",
                             "Buffer_Right", "break_Up", "break_Down", "break_Right"),
       REQUIRED(_rippleCcontent));
FIELDS(DuckRoad, REQUIRED(_line), REQUIRED(_corner));

namespace {
constexpr char kRipple[] = "Duck/DuckRippleParticle";
constexpr char kSplash[] = "Duck/DuckSplashParticle";
constexpr char kFragment[] = "Duck/DuckFragmentParticle";
constexpr char kBreak[] = "Duck/DuckBreakParticle";
constexpr char kBurst[] = "Duck/DuckBurstParticle";
// Seconds a hit or tap on a standing duck keeps its walk from starting.
constexpr float kHoldTime = 0.25f;
constexpr float kBreakTime = 26 / 60.0f;
constexpr float kCalmHold = 0.5f;
// A share of one step, not seconds: at 0.975 of a step onto a corner the squashed body gives way
// to the body facing the new way, and the corner piece is timed to go at the same moment.
constexpr float kTurnVanish = 0.975f;

Ref<ObjectPool> BarrierFx(const char* name) { return FxPool::Instance()->GetBarrierParticlePool(name); }

Vec3 CellCentre(int cell) { return ILevelLogic::Instance()->getTilePosition(cell); }

// The running level's groups; none without a level.
std::vector<std::shared_ptr<DuckGroup>>* Groups() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level ? &level->Board().duckGroupList : nullptr;
}

} // namespace

// ---- The group ----

DuckGroup::DuckGroup(std::shared_ptr<const std::vector<int>> list, int groupIdx)
    : _groupIdx(groupIdx), _list(std::move(list)),
      _elementIndexList(!_list || _list->empty() ? std::vector<int>() : CellsAlongPath(*_list)) {}

// Index along the whole road, not a board cell; -1 when the cell is not on it, or once Dispose has
// emptied the list.
int DuckGroup::PositionOf(int cell) const {
    const auto found = std::ranges::find(_elementIndexList, cell);
    return found == _elementIndexList.end() ? -1 : int(found - _elementIndexList.begin());
}

void DuckGroup::AddDuck(Duck* duck) {
    if (_startDuck) DebugEx::LogError("已经划分完毕 - 不应该还有鸭子");
    if (!_unknownDuck) {
        _unknownDuck = duck;
        return;
    }
    // Order along the road, not order of arrival, decides which duck is the start. If the waiting
    // duck is at position 5 and the new one at 0, the new one becomes the start and the pool is 5
    // - 0 - 1 = 4, one hit for each road cell between them.
    const int first = PositionOf(_unknownDuck->elementIndex), second = PositionOf(duck->elementIndex);
    if (first < 0 || second < 0) DebugEx::LogError("已经要加入 - 不应该不在路径上");
    const bool pendingIsStart = first < second;
    _startDuck = pendingIsStart ? _unknownDuck.Get() : duck;
    _endDuck = pendingIsStart ? duck : _unknownDuck.Get();
    Hp = showHp = std::max(first, second) - std::min(first, second) - 1;
    // Only now can the ducks be turned, as the way each one swims depends on which end it is. The
    // first duck has therefore had no direction since its own Init.
    _startDuck->InitView(true);
    _endDuck->InitView(false);
    _unknownDuck = nullptr;
}

// Each duck calls this when its own walk ends. If the other is still walking or has steps queued,
// nothing happens here, and that duck's later call does the breaking.
void DuckGroup::CheckBreakAll() {
    Duck* start = StartDuck();
    Duck* end = EndDuck();
    if (!start || !end || !start->End() || !end->End()) return;
    // Set before PlayBreak, because the start duck plays its first effect at this point at once.
    _brokenPos = (start->node->Position() + end->node->Position()) * 0.5f;
    start->PlayBreak();
    end->PlayBreak();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Each step takes up the piece it lands on, so by now none should be left; a piece that is
    // still there is logged and swept off the board.
    for (const int cell : _elementIndexList) {
        const Ref<DuckRoad> road = level ? level->GetElementSprite(cell).As<DuckRoad>() : Ref<DuckRoad>{};
        if (!road) continue;
        DebugEx::LogError("存在鸭子路径未删除的情况！补充修复生效！");
        road->Sweep();
    }
}

void DuckGroup::PlayParticle(const char* particle) const { FxPool::PlayAt(BarrierFx(particle), _brokenPos); }

bool DuckGroup::CheckIsCorner(int elementIndex) const {
    const std::span<const int> points = Points();
    // The min keeps the offset within an empty list, since subspan past the end is undefined.
    const std::span<const int> afterFirst = points.subspan(std::min<size_t>(1, points.size()));
    return std::ranges::find(afterFirst, elementIndex) != afterFirst.end();
}

// Only the expanded cell list is remapped here; the points are shared with the level's config and
// shift there.
void DuckGroup::RemapFrame(GridIndexMap& shift) { shift.Remap(_elementIndexList); }

// Leaves the group harmless to ask: PositionOf then gives -1, Points is empty and CheckBreakAll
// finds no ducks.
void DuckGroup::Dispose() {
    _list = nullptr;
    _elementIndexList.clear();
    _unknownDuck = _startDuck = _endDuck = nullptr;
}

// ---- Hit points: the pair's pool ----

int Duck::Hp() const { return _group ? _group->Hp : 0; }
// Both ducks write to the same pool, so a value stored through one is read through the other.
// Without a group the value is dropped and reads give 0.
void Duck::StoreHp(int value) {
    if (_group) _group->Hp = value;
}
int Duck::showHp() const { return _group ? _group->showHp : 0; }
void Duck::StoreShowHp(int value) {
    if (_group) _group->showHp = value;
}

bool Duck::IgnoreCheckHpState() const {
    if (!_group) return false;
    for (const Duck* duck : {_group->StartDuck(), _group->EndDuck()})
        if (duck && duck != this && duck->LockCount() > 0) return true;
    return false;
}

// ---- Placing ----

void Duck::OnEnable() {
    // A duck is pooled, so whatever the last walk left must be reset here, before Init finds the
    // new group.
    BarrierSprite::OnEnable();
    _group = nullptr;
    _waitingCount = _moveHolding = 0;
    _isMoving = _moveGridSeted = _movingNextGridIsCorner = false;
    _moveT = _willmoveT = 0;
    _lastCell = -1;
    _showDir = _lastDir = DirectionType::None;
    // Undoes the zero scale that OnSetHidden leaves.
    _root->SetLocalScale(1);
}

void Duck::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    for (const char* effect : {kRipple, kSplash, kFragment, kBreak, kBurst})
        FxPool::Instance()->SetBarrierParticlePool(effect, count);
}

// The skeleton and ripples sort on their own, so each one is moved by the same amount.
void Duck::AddOrder(int order) {
    BarrierSprite::AddOrder(order);
    for (const Ref<Drawable>& drawn : _orderRenders)
        if (drawn) drawn->SetSortingOrder(drawn->SortingOrder() + order);
}

void Duck::Init(int tileIndex) {
    _orderRenders.clear();
    _orderRenders.push_back(_duck.Get());
    if (DeviceU::IsHighDevice()) {
        if (const Ref<ObjectPool> pool = BarrierFx(kRipple)) {
            _particle1 = pool->ApplyObject(true);
            _particle1->SetParent(_rippleCcontent, false);
            _particle1->SetLocalPosition(Vec3{});
            for (const Ref<Particles>& ripple : _particle1->GetComponentsInChildren<Particles>(true)) {
                // The ripples join after the duck may already have been shifted, so they take
                // orderChanged here; later shifts reach them through _orderRenders.
                ripple->SetSortingOrder(ripple->SortingOrder() + orderChanged);
                _orderRenders.push_back(ripple.Get());
            }
        }
    }
    isCanPlayFakeMove = false;
    BarrierSprite::Init(tileIndex);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    std::vector<std::shared_ptr<DuckGroup>>* groups = Groups();
    const int road = level ? DuckU::FindRoad(level->levelConfig->duckGroupList, tileIndex) : -1;
    if (road < 0 || !groups || !Lists::HasIndex(*groups, road)) {
        DebugEx::LogError("鸭子组不存在！");
        return;
    }
    // The index fits both lists because RefreshAllDuckGroup adds one group per configured road, in
    // the same order. _group is set before AddDuck, since the second duck's AddDuck turns both
    // ducks, and NextCell needs the group for that. The pointer owns nothing; the board's list
    // holds the group.
    _group = (*groups)[road].get();
    _group->AddDuck(this);
}

void Duck::InitView(bool isStartOrEnd) {
    _isStartOrEnd = isStartOrEnd;
    _waitingCount = 0;
    const int next = NextCell();
    ShowDir(next >= 0 ? ElementU::GetDirection4(elementIndex, next) : DirectionType::Up);
}

// The start duck goes up the list and the end duck down it. At the far end of the list it falls
// back to the cell behind, so a direction can still be found; -1 means no group, a cell off the
// road or a road of fewer than two cells.
int Duck::NextCell() const {
    if (!_group) return -1;
    const std::vector<int>& cells = _group->AreaList();
    const int at = _group->PositionOf(elementIndex);
    if (at < 0 || cells.size() < 2) return -1;
    const int ahead = _isStartOrEnd ? at + 1 : at - 1, behind = _isStartOrEnd ? at - 1 : at + 1;
    if (Lists::HasIndex(cells, ahead)) return cells[ahead];
    return Lists::HasIndex(cells, behind) ? cells[behind] : -1;
}

void Duck::OnSetHidden(bool hide) { _root->SetLocalScale(hide ? 0 : 1); }

// ---- Hits and taps ----

void Duck::Attacked(int, bool, float, bool, bool) {
    // The shown hit points fall at once while the step is only queued, so three quick hits take
    // three points now and the duck walks three cells afterwards. A standing duck first plays its
    // click, which holds the walk: about 0.25 s of hold, 0.12 s of wait and 0.13 s for the step.
    if (RefusesSpentHit()) return;
    StoreShowHp(showHp() - 1);
    PlayBeAttackedSound();
    AddWaitingCount();
    ILevelLogic::AddWaitCalmTime(kCalmHold);
    if (!_isMoving) PlayClick();
}

void Duck::OnClick() {
    if (_isMoving) return;
    BarrierSprite::OnClick();
    PlayClick();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Duck_click");
}

void Duck::PlayClick() {
    // A count rather than a flag, because hits and taps can overlap; the walk starts only after
    // the last hold has run out. The callback checks returnToPoolTimes so that a hold from an
    // earlier use can't push the reset count below zero.
    ++_moveHolding;
    const int uses = returnToPoolTimes;
    Delay(node, kHoldTime, {this, [this, uses] {
                                if (uses == returnToPoolTimes) --_moveHolding;
                            }});
    PlayOnce(_showDir == DirectionType::Up ? "click3" : _showDir == DirectionType::Down ? "click2" : "click1");
}

int Duck::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // Weighs nothing while it walks or has steps queued, so its cell is about to change.
    if (_isMoving || _waitingCount > 0) return 0;
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
}

bool Duck::IsLastBlood(int, PropellerAim aim) { return excel->Hp >= 1 && GetWeightHp(aim) == 1; }

Ref<Node> Duck::GetTeslaHitShakeTransform(int) { return _isMoving ? Ref<Node>{} : _duck->node; }

void Duck::StopTeslaHitShake(int) { TeslaTargetShakeU::Stop(_duck->node, !_isMoving); }

bool Duck::IsFrameReady() const {
    // Holds count as well: a tapped duck isn't ready until its 0.25 s are over, even with no step
    // queued.
    return BarrierSprite::IsFrameReady() && !_isMoving && _waitingCount <= 0 && _moveHolding <= 0;
}

// ---- The walk ----

void Duck::OnUpdate() {
    BarrierSprite::OnUpdate();
    constexpr float kSlice = 0.1f, kMostPerFrame = 1.0f;
    constexpr int kSlices = 10;
    // Every slice is fed, even after one that did nothing: the wait before the first step may end within the frame.
    float left = std::min(Time::Delta(), kMostPerFrame);
    // A slice of 0.1 s is shorter than a step of 8/60 s, so at most one step ends per slice, which
    // Update_Duck relies on. A frame of 0.25 s is fed as 0.1, 0.1 and 0.05; time beyond one second
    // is dropped.
    for (int i = 0; i < kSlices && left > 0; ++i) {
        const float slice = std::min(left, kSlice);
        left -= slice;
        Update_Duck(slice);
    }
}

bool Duck::Update_Duck(float dt) {
    if (!_group) return false;
    if (!_isMoving) {
        if (_moveHolding > 0 || _waitingCount <= 0) return false;
        // The wait comes before the first step of a walk only; hits that arrive during the walk
        // follow on without it. With two slices of 0.1 s the sum is 0.2, so the walk starts with
        // the 0.08 s left over, which is progress 0.6 and already past the half.
        _willmoveT += dt;
        if (_willmoveT < StartMoveWait) return false;
        StartWalk();
        --_waitingCount;
        _isMoving = true;
        _moveGridSeted = false;
        _moveT = 0;
        ILevelLogic::AddWaitCalmTime(kCalmHold);
        dt = _willmoveT - StartMoveWait;
    }
    _moveT += dt;
    if (_moveT > MoveGridT) {
        _moveT -= MoveGridT;
        // One slice can jump from before the half to past the end, for example from 0.06 s to 0.16
        // s. The cell must still be taken, or OneStepEnd would snap the duck back to the cell it
        // left.
        if (!_moveGridSeted) SetToNextGrid(0.5f);
        OneStepEnd();
        if (_waitingCount <= 0) {
            // Cleared before EndWalk, because CheckBreakAll asks End() of both ducks and would
            // refuse this one.
            _isMoving = false;
            _willmoveT = _moveT = 0;
            EndWalk();
            return false;
        }
        --_waitingCount;
        _moveGridSeted = false;
        ILevelLogic::AddWaitCalmTime(kCalmHold);
    }
    const float progress = _moveT / MoveGridT;
    // From its half on, a step is drawn from the cell it has taken: so it takes that cell at the half itself.
    if (progress >= 0.5f && !_moveGridSeted) SetToNextGrid(progress - 0.5f);
    Move(progress);
    return true;
}

void Duck::StartWalk() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Duck_break");
    // A splash from the previous walk may still be playing; it goes back to its pool before the
    // handle is dropped.
    if (_endParticle && _endParticle->ActiveSelf()) ReturnToPool(_endParticle);
    _endParticle = nullptr;
}

void Duck::SetToNextGrid(float f) {
    // Set even when the method returns early below, so one step never tries twice to take a cell.
    // `f` is how far the step is past its half, as a share of a step.
    _moveGridSeted = true;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int next = NextCell();
    if (!level || next < 0) return;
    // Clears the old cell only if this duck still holds it, so that another element there isn't
    // erased.
    if (InMap() && level->GetElementSprite(elementIndex) == this) level->SetElementSprite(elementIndex, nullptr, true);
    _lastCell = elementIndex;
    elementIndex = next;
    _movingNextGridIsCorner = _group->CheckIsCorner(next);
    // The piece has to be fetched before the duck is written over it below. A straight piece goes
    // at once; a corner stays until the turn is done: with f = 0.1 that is (0.975 - 0.5 - 0.1) *
    // 8/60 = 0.05 s.
    if (const Ref<ElementSprite> there = level->GetElementSprite(next)) {
        if (const Ref<DuckRoad> road = there.As<DuckRoad>())
            _movingNextGridIsCorner ? road->PlayDisappearCorner((kTurnVanish - 0.5f - f) * MoveGridT)
                                    : road->PlayDisappearLiner();
        else
            DebugEx::LogErrorFormat("鸭子移动路径上存在非路径元素：{0}", there->Describe());
    }
    level->SetElementSprite(next, this, true);
    _lastDir = _showDir;
    // elementIndex has changed, so this looks one cell further on. The new direction is only noted
    // here; the body turns later, in Move or OneStepEnd.
    const int after = NextCell();
    if (after >= 0 && after != next) _showDir = ElementU::GetDirection4(next, after);
    const bool wasUpright = _lastDir == DirectionType::Up || _lastDir == DirectionType::Down;
    // PlayIdle keeps an upright duck unmirrored, so one about to swim left needs its flip before
    // the sideways clip starts.
    if (wasUpright && (_showDir == DirectionType::Left || _showDir == DirectionType::Right)) FlipFor(_showDir);
}

// elementIndex changes at the half, so the ends of the line are read differently before and after
// it: cell to next, then last cell to cell. Both give the same line, so the duck doesn't jump.
void Duck::Move(float p) {
    const float a = std::clamp(p, 0.0f, 1.0f);
    if (p < 0.5f) {
        const int next = NextCell();
        const Vec3 from = CellCentre(elementIndex), to = next >= 0 ? CellCentre(next) : from;
        node->SetPosition(from + (to - from) * a);
        return;
    }
    const Vec3 from = CellCentre(_lastCell >= 0 ? _lastCell : elementIndex), to = CellCentre(elementIndex);
    node->SetPosition(from + (to - from) * a);
    // Runs from 1 at the half to 0 at the end. On a straight step the wake jumps to twice its
    // length and shrinks back to 1; at p = 0.75 it is 1.5.
    const float b = (1 - p) * 2;
    if (!_movingNextGridIsCorner) return SetWake(b + 1);
    if (p < kTurnVanish) {
        // At a corner the body stays at the edge between the two cells while the node moves on,
        // and is squashed along its length, down to 0.05 just before it reappears at the node
        // facing the new way.
        _model->SetPosition((from + to) * 0.5f);
        _model->SetLocalScale(Vec3(1, b, 1));
    } else {
        _model->SetLocalPosition(Vec3{});
        _model->SetLocalScale(1);
        ShowDir(_showDir);
    }
}

// Puts everything exactly in place, since a slice can skip the last part of Move and leave the
// body squashed or the wake long.
void Duck::OneStepEnd() {
    node->SetPosition(CellCentre(elementIndex));
    _model->SetLocalPosition(Vec3{});
    _model->SetLocalScale(1);
    ShowDir(_showDir);
    if (!_movingNextGridIsCorner) SetWake(1);
}

void Duck::SetWake(float scaleY) {
    for (const Ref<Node>& wake : {_model_line1, _model_line2}) {
        const Vec3 scale = wake->LocalScale();
        wake->SetLocalScale(Vec3(scale.x, scaleY, scale.z));
    }
}

void Duck::EndWalk() {
    // With the pool spent there is no stopping clip, even if the other duck is still on its way
    // and the break has to wait for it.
    if (showHp() < 1) {
        _group->CheckBreakAll();
        return;
    }
    _model->SetLocalPosition(Vec3{});
    _model->SetLocalScale(1);
    switch (_showDir) {
    case DirectionType::Up: PlayOnce("Buffer_Up"); break;
    case DirectionType::Down: PlayOnce("Buffer_Down"); break;
    default: PlayOnce("Buffer_Right"); break;
    }
    if (const Ref<ObjectPool> pool = BarrierFx(kSplash)) _endParticle = FxPool::PlayAt(pool, node->Position());
}

// ---- Looks ----

void Duck::FlipFor(DirectionType dir) {
    const Vec3 scale = _duck->node->LocalScale();
    // The absolute value keeps the size and makes repeated calls harmless: a width of -0.8 stays
    // -0.8 for Left and becomes 0.8 for the rest.
    _duck->node->SetLocalScale(
        Vec3(dir == DirectionType::Left ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z));
}

// The body points up at angle 0. PlayIdle comes last, as it picks the clip from _showDir and
// undoes the mirroring for upright ducks.
void Duck::ShowDir(DirectionType dir) {
    _showDir = dir;
    FlipFor(dir);
    float angle = 0;
    switch (dir) {
    case DirectionType::Down: angle = 180; break;
    case DirectionType::Left: angle = 90; break;
    case DirectionType::Right: angle = -90; break;
    default: break;
    }
    _model->SetLocalAngle(angle);
    PlayIdle();
}

void Duck::PlayIdle() {
    _delayIdle.Cancel();
    if (_showDir == DirectionType::Up || _showDir == DirectionType::Down) FlipFor(DirectionType::Right);
    _duck->Play(_showDir == DirectionType::Down ? "idle2" : _showDir == DirectionType::Up ? "idle3" : "idle1", true);
}

void Duck::PlayOnce(const char* clip) {
    // Drops the idle planned by an earlier clip, which would otherwise cut this one short.
    _delayIdle.Cancel();
    _duck->Play(clip, false);
    const int uses = returnToPoolTimes;
    _delayIdle = Delay(node, _duck->Duration(clip), {this, [this, uses] {
                                                         if (uses == returnToPoolTimes) PlayIdle();
                                                     }});
}

void Duck::ReturnEffects() {
    for (Ref<Node>* effect : {&_particle1, &_endParticle}) {
        if (*effect && (*effect)->ActiveSelf()) ReturnToPool(*effect);
        *effect = nullptr;
    }
}

void Duck::PlayBreak() {
    ReturnEffects();
    switch (_showDir) {
    case DirectionType::Up: PlayOnce("break_Up"); break;
    case DirectionType::Down: PlayOnce("break_Down"); break;
    default: PlayOnce("break_Right"); break;
    }
    // PlayOnce has just planned a return to idle; it is cancelled so that the duck doesn't go back
    // to swimming after its break.
    _delayIdle.Cancel();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Duck_boom");
    DuckGroup* group = _group;
    const bool isStart = _isStartOrEnd;
    // Both ducks run this method, but the effects belong to the pair, so only the start duck plays
    // them.
    if (isStart) group->PlayParticle(kBreak);
    const int uses = returnToPoolTimes;
    Delay(node, kBreakTime, {this, [this, uses, isStart] {
                                 // Collecting and destroying must not hit a duck that has since
                                 // gone back to the pool and been used again.
                                 if (uses != returnToPoolTimes) return;
                                 if (isStart && _group) {
                                     _group->PlayParticle(kBurst);
                                     _group->PlayParticle(kFragment);
                                 }
                                 // A duck yields no rescue energy: a rescue board's total counts none.
                                 CollectIfNeeded();
                                 Destroyed();
                             }});
}

// ---- The road ----

void DuckRoad::OnEnable() {
    BarrierSprite::OnEnable();
    _group = nullptr;
    _line->SetActive(true);
}

int DuckRoad::DifficultyScore() const {
    // A road piece scores as a duck does, or 0 when the table has no duck.
    const ElementVo* duck = ElementCFG::getVo("Duck");
    return duck ? duck->DifficultyScore : 0;
}

void DuckRoad::Init(int tileIndex) {
    isCanPlayFakeMove = false;
    BarrierSprite::Init(tileIndex);
    std::vector<std::shared_ptr<DuckGroup>>* groups = Groups();
    int at = -1;
    if (groups)
        for (const std::shared_ptr<DuckGroup>& group : *groups)
            if ((at = group->PositionOf(tileIndex)) >= 0) {
                _group = group.get();
                break;
            }
    _corner->node->SetActive(false);
    _line->SetActive(true);
    _line->SetLocalAngle(0);
    if (!_group) return;
    const std::vector<int>& cells = _group->AreaList();
    // The two neighbours along the road decide the picture. An end of the road has no neighbour on
    // one side and gets None there.
    const DirectionType back = at > 0 ? ElementU::GetDirection4(tileIndex, cells[at - 1]) : DirectionType::None;
    const DirectionType ahead =
        Lists::HasIndex(cells, at + 1) ? ElementU::GetDirection4(tileIndex, cells[at + 1]) : DirectionType::None;
    // The line is drawn upright and the corner joins left and down, so other shapes come from a
    // quarter turn or from flips.
    switch (ElementU::GetCombineDir(back, ahead)) {
    case DirectionType::Up:
    case DirectionType::Down: break;
    case DirectionType::Left:
    case DirectionType::Right: _line->SetLocalAngle(90); break;
    case DirectionType::LeftUp: FlipCorner(false, true); break;
    case DirectionType::RightUp: FlipCorner(true, true); break;
    case DirectionType::LeftDown: FlipCorner(false, false); break;
    case DirectionType::RightDown: FlipCorner(true, false); break;
    default: break;
    }
}

void DuckRoad::FlipCorner(bool flipX, bool flipY) {
    _line->SetActive(false);
    _corner->node->SetActive(true);
    _corner->SetFlipX(flipX);
    _corner->SetFlipY(flipY);
}

void DuckRoad::PlayDisappearLiner() {
    _line->SetActive(false);
    // Doesn't clear the board cell: on a step the duck takes that cell itself, and Sweep clears it
    // first.
    MarkAndReturnToPool();
}

void DuckRoad::PlayDisappearCorner(float delay) {
    const int uses = returnToPoolTimes;
    // The delay can come out negative when a long slice skipped the half: with f = 0.5 it is
    // (0.975 - 1) of a step, so it is raised to 0.
    Delay(node, std::max(delay, 0.0f), {this, [this, uses] {
                                            if (uses == returnToPoolTimes) MarkAndReturnToPool();
                                        }});
}

void DuckRoad::Sweep() {
    // The cell is cleared only while it still holds this piece, so a duck that has moved in stays.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); level && level->GetElementSprite(elementIndex) == this)
        level->SetElementSprite(elementIndex, nullptr, false);
    PlayDisappearLiner();
}

// ---- The level's roads ----

namespace DuckU {

int FindRoad(const std::vector<std::vector<int>>& roads, int cell) {
    for (size_t r = 0; r < roads.size(); ++r) {
        const std::vector<int>& points = roads[r];
        if (Lists::Contains(points, cell)) return int(r);
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            std::vector<int> line;
            ElementU::GetLineBetweenTwoIndex(points[k], points[k + 1], line);
            // A run of two cells holds nothing but its two points, which were checked above, so
            // only longer runs can add a match.
            if (line.size() > 2 && Lists::Contains(line, cell)) return int(r);
        }
    }
    return -1;
}

void RefreshAllDuckGroup() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    std::vector<std::shared_ptr<DuckGroup>>* groups = Groups();
    if (!level || !groups || !level->levelConfig) return;
    // Disposed before the list is cleared, so that a group still held elsewhere lets go of its
    // ducks and the config.
    for (const std::shared_ptr<DuckGroup>& group : *groups) group->Dispose();
    groups->clear();
    // Each group holds its road through the level itself, which keeps the level alive for as long as the group.
    const CellGroups& roads = level->levelConfig->duckGroupList;
    // One group per road, even an empty one, keeps the indexes equal to those FindRoad returns.
    // Each group points straight into duckGroupList, so that list must not be resized while groups
    // are alive.
    for (size_t r = 0; r < roads.size(); ++r)
        groups->push_back(std::make_shared<DuckGroup>(
            std::shared_ptr<const std::vector<int>>(level->levelConfig, &roads[r]), int(r)));
}

void DisposeDuckGroups() {
    if (std::vector<std::shared_ptr<DuckGroup>>* groups = Groups()) {
        for (const std::shared_ptr<DuckGroup>& group : *groups) group->Dispose();
        groups->clear();
    }
}

// Ducks and road pieces search the groups in their Init, so the groups have to exist before any
// element is set up.
BOARD_HOOK(BeforeElements, RefreshAllDuckGroup);
BOARD_HOOK(Dispose, DisposeDuckGroups);

} // namespace DuckU

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Plain, BarrierElementType::Duck, BarrierElementType::DuckRoad);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 180, .code = int(BarrierElementType::Duck)});
