/*
 * Turns hits on a retracting row into lamps thrown onto the board. A hit picks and locks a target
 * cell and lays a lamp over the row, where it rides in _movingLamps; as the row slides in,
 * PlayAttack and PlayStop hide a piece and send off the oldest lamp. When no cell is free while
 * frames are settling, hits wait in _pendingLampHits and the row stands still until OnUpdate can
 * serve them. Destroyed_1 sends off the lamps still riding before the machine returns to its pool.
 */
#include "game/level/elements/large/lamp_generator/LampGenerator.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/QVConst.h"
#include "game/core/RandomU.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/AreaTargetU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/flex/lamp/Lamp.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/rewards/flight/FlyAnimU.h"

#include <cmath>

FIELDS(LampGenerator, OPTIONAL(_root),
       OPTIONAL(_headSpine)
           .Clips("Click_Right", "Shake_Right", "idle_Right", "Click_Up", "Shake_Up", "idle_Up", "Click_Down",
                  "Shake_Down", "idle_Down"),
       OPTIONAL(_lampMid), OPTIONAL(_lampTop), OPTIONAL(_lampMidParent), OPTIONAL(_lampsPos),
       OPTIONAL(_bodyAnimator).Clips("ColumnCickShakeClip_body", "ColumnCickShakeClip_body_3X1"),
       OPTIONAL(_lampNodeFxPos), OPTIONAL(_lampTopRenderer), OPTIONAL(_lampMidRenderer), FIELD(_lampTopSprites),
       FIELD(_lampMidSprites), FIELD(_backGoArray));

namespace {
constexpr std::string_view kTrail = "LampGenerator/LampGeneratorTrail";
constexpr std::string_view kLoopSound = "LevelScene/SFX_Elements_lamp_machine_loop";
constexpr float kTile = QVConst::kTileSizeX;
constexpr float kTrailAfterLanding = 0.5f;
constexpr int kShadowOrder = 20996;
constexpr int kShadowLayer = 13;

// Bursts are named for the side opposite to the direction: a machine that points down gets the Up
// burst. Up shares the default with a machine without a direction.
std::string_view BurstOf(DirectionType direction) {
    switch (direction) {
    case DirectionType::Down: return "LampGenerator/LampGeneratorBurst_Up";
    case DirectionType::Left: return "LampGenerator/LampGeneratorBurst_Right";
    case DirectionType::Right: return "LampGenerator/LampGeneratorBurst_Left";
    default: return "LampGenerator/LampGeneratorBurst_Down";
    }
}

std::string_view MotionParticleOf(DirectionType direction) {
    switch (direction) {
    case DirectionType::Left: return "LampGenerator/LampGeneratorParticles_Left";
    case DirectionType::Right: return "LampGenerator/LampGeneratorParticles_Right";
    default: return "LampGenerator/LampGeneratorParticles_Up";
    }
}

// Has to hold each name that BurstOf can return, as OnPreLoad fills the pools from this list;
// kEveryMotion does the same for MotionParticleOf.
constexpr std::string_view kEveryBurst[] = {
    "LampGenerator/LampGeneratorBurst_Up", "LampGenerator/LampGeneratorBurst_Down",
    "LampGenerator/LampGeneratorBurst_Left", "LampGenerator/LampGeneratorBurst_Right"};
constexpr std::string_view kEveryMotion[] = {"LampGenerator/LampGeneratorParticles_Left",
                                             "LampGenerator/LampGeneratorParticles_Right",
                                             "LampGenerator/LampGeneratorParticles_Up"};

// Eases in and out between the two values, with v held to 0..1: from 0 to 1, a v of 0.25 gives
// 0.156 and 0.5 gives 0.5.
float SmoothStep(float from, float to, float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return from + (to - from) * (3 * v * v - 2 * v * v * v);
}

bool IsVertical(DirectionType direction) { return direction == DirectionType::Up || direction == DirectionType::Down; }
} // namespace

// ---- Cells that lamps are on their way to ----

void LampGeneratorU::LockTargetTile(int cell) {
    std::vector<int>& locked = ILevelLogic::Instance()->Board().lampGeneratorLockGrids;
    // A cell is listed once however often it is locked, so locks are not counted: a single unlock
    // frees it.
    Lists::AddUnique(locked, cell);
}

void LampGeneratorU::UnLockTargetTile(int cell) {
    // Called when a lamp lands, by which time the level may be gone.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) std::erase(level->Board().lampGeneratorLockGrids, cell);
}

bool LampGeneratorU::IsTargetTileLock(int cell) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return false;
    const std::vector<int>& locked = level->Board().lampGeneratorLockGrids;
    return std::ranges::find(locked, cell) != locked.end();
}

// ---- Creation ----

OrderedMap<int, Ref<LargeSprite>>& LampGenerator::Listed() const {
    return ILevelLogic::Instance()->Board().lampGeneratorDic;
}

void LampGenerator::Init(const LargeConfig& config) {
    InitData(config);
    InitView();
}

// Clears what an earlier use may have left, since the machine comes from a pool and is set up
// again.
void LampGenerator::InitData(const LargeConfig& config) {
    RetractingLine::InitData(config);
    _hiddenLampCount = 0;
    DropPendingHits();
    _playedLampNodeFx = false;
    _movingLamps.clear();
    StopHitLoopSound();
}

void LampGenerator::InitView() {
    float elementAngle = node->LocalEulerAngles().z;
    int entry = -1;
    float pieceAngle = 0;
    switch (directionType) {
    case DirectionType::Up: elementAngle = -90, entry = 1, pieceAngle = -90; break;
    case DirectionType::Down: elementAngle = 90, entry = 1, pieceAngle = -90; break;
    case DirectionType::Left: elementAngle = 0, entry = 0, pieceAngle = 0; break;
    case DirectionType::Right: elementAngle = 180, entry = 0, pieceAngle = 0; break;
    default: break;
    }
    // The pieces are laid out along the node's own x axis, so this one turn aims the whole line.
    // It comes before InitHeadSpine, which reads the angle back to cancel it.
    node->SetLocalAngle(elementAngle);
    if (entry >= 0) {
        if (_lampTopRenderer && entry < int(_lampTopSprites.size()))
            _lampTopRenderer->SetSprite(_lampTopSprites[entry]);
        if (_lampMidRenderer && entry < int(_lampMidSprites.size()))
            _lampMidRenderer->SetSprite(_lampMidSprites[entry]);
        if (_lampTop) _lampTop->SetLocalAngle(pieceAngle);
        if (_lampMid) _lampMid->SetLocalAngle(pieceAngle);
    }
    if (_root) {
        Vec3 scale = _root->LocalScale();
        const bool mirrored = directionType == DirectionType::Right || directionType == DirectionType::Up;
        // The sign is set on the absolute value, so a machine set up a second time does not flip
        // back.
        scale.y = mirrored ? -std::abs(scale.y) : std::abs(scale.y);
        _root->SetLocalScale(scale);
    }
    const int shown = directionType == DirectionType::Up ? 1 : directionType == DirectionType::Down ? 2 : 0;
    for (int i = 0; i < int(_backGoArray.size()); ++i)
        if (_backGoArray[i]) _backGoArray[i]->SetActive(i == shown);
    startPos = BodyStartPos();
    InitHeadSpine();
    InitLamps();
}

void LampGenerator::InitHeadSpine() {
    const char* side = directionType == DirectionType::Down ? "Up"
                       : directionType == DirectionType::Up ? "Down"
                                                            : "Right";
    _headClickAnim = Format("Click_{0}", side);
    _headShakeAnim = Format("Shake_{0}", side);
    if (!_headSpine) return;
    // Up and down, the machine stands upright whichever way the line runs.
    const Ref<Node> head = _headSpine->node;
    // For Up the node stands at -90, so the head gets 90 and the two cancel out. Sideways, the
    // head turns with the node.
    head->SetLocalAngle(IsVertical(directionType) ? -node->LocalEulerAngles().z : 0);
    _headSpine->Play(Format("idle_{0}", side), true);
}

// Rebuilds the row for the current length. _lamps holds the middle copies from the head outwards,
// without the top piece, and HideNextLampPiece counts through them in that order.
void LampGenerator::InitLamps() {
    for (const Ref<Node>& copy : _lamps)
        if (copy && copy != _lampMid) Destroy(copy);
    _lamps.clear();
    if (!_lampsPos) return;
    _lampsPos->SetActive(true);
    _lampsPos->SetLocalPosition(Vec3(0));
    const int cells = CellCount();
    // Cell 0 gets no copy and the last cell takes the top piece: a line of 5 cells has copies at
    // 1, 2 and 3 and the top at 4.
    if (_lampMid && _lampMidParent)
        for (int i = 1; i <= cells - 2; ++i) {
            const Ref<Node> copy = Instantiate(_lampMid, _lampMidParent);
            copy->SetLocalPosition(Vec3(kTile * float(i), 0, 0));
            copy->SetActive(true);
            _lamps.push_back(copy);
        }
    if (_lampTop) _lampTop->SetLocalPosition(Vec3(kTile * float(cells - 1), 0, 0));
    ResetRender();
}

// ---- Hits ----

void LampGenerator::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    if (_headSpine) _headSpine->Play(_headShakeAnim);
    PlayShake();
    // Once a hit is waiting, later ones queue behind it, so the lamps keep the order of the hits.
    // SpawnMovingLamp itself makes the first one wait, when it finds no cell.
    if (_pendingLampHits < 1)
        SpawnMovingLamp(showHp() == 0);
    else
        ++_pendingLampHits;
    isBodyMovIng = true;
    // Set from the hits that are left, so a hit during a move pushes the end further out and does
    // not start a second move.
    endPosY = BodyY(showHp());
    HoldCalmForTheMove();
}

void LampGenerator::HoldCalmForTheMove() {
    // The row still has to travel from where it is to where this hit sends it, at two cells a second.
    const float remaining = (startPos.y - endPosY) - totalMoveDis;
    // With one and a half cells still to go, this asks for 0.75 seconds; a row already at its end
    // adds nothing.
    if (remaining > 0) ILevelLogic::AddWaitCalmTime(remaining / (kSpeed * kTile));
}

void LampGenerator::OnUpdate() {
    LargeSprite::OnUpdate();
    if (_pendingLampHits > 0) {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        // The hits are worth keeping only while their wait is still registered with this level;
        // otherwise they are dropped, and the row moves on from the next update.
        if (!level || !_lampWait.IsPendingOn(level->PendingActions)) return DropPendingHits();
        // The frames may still bring cells to throw to; the row waits with its hits.
        if (MovingFrameU::IsSettling()) return;
        // The count goes down before the call, so that the last hit can be told by a count of
        // zero: with three waiting and no hit points left, only the third may aim at the machine's
        // own cells. No hit can queue again here, as the frames were just found to be at rest.
        while (_pendingLampHits > 0) {
            --_pendingLampHits;
            SpawnMovingLamp(showHp() == 0 && _pendingLampHits == 0);
        }
        // Calm time is booked before the wait is released, so one hold on the level takes over
        // from the other without a gap.
        HoldCalmForTheMove();
        _lampWait.Dispose();
    }
    Advance(Time::Delta());
}

void LampGenerator::MoveBody(float y) {
    // The particle marks the start of a move. The flag then keeps it from playing on each update,
    // until PlayStop clears it for the next move.
    if (!_playedLampNodeFx && isBodyMovIng) {
        _playedLampNodeFx = true;
        PlayMotionParticle();
    }
    // The body's y falls as the row goes in, and the row lies along local x: a y one cell below
    // the start shifts the row one cell towards the head.
    if (_lampsPos) _lampsPos->SetLocalPosition(Vec3(y - startPos.y, 0, 0));
}

// A whole cell travelled: the piece at the head goes in, and the oldest lamp leaves.
void LampGenerator::PlayAttack() {
    HideNextLampPiece();
    FlyOldestLamp();
    _playedLampNodeFx = true;
    PlayMotionParticle();
}

// Hides a piece and sends off a lamp as PlayAttack does, but ends the loop sound and plays no
// particle.
void LampGenerator::PlayStop() {
    StopHitLoopSound();
    HideNextLampPiece();
    FlyOldestLamp();
    _playedLampNodeFx = false;
}

void LampGenerator::HideNextLampPiece() {
    // The top piece is not in _lamps, so once the middle copies are hidden, further calls change
    // nothing.
    if (_hiddenLampCount >= int(_lamps.size())) return;
    if (const Ref<Node>& piece = _lamps[_hiddenLampCount]) piece->SetActive(false);
    ++_hiddenLampCount;
}

void LampGenerator::FlyOldestLamp() {
    if (_movingLamps.empty()) return;
    // Copied out first, because the erase moves the next lamp into its place.
    MovingLamp oldest = _movingLamps.front();
    _movingLamps.erase(_movingLamps.begin());
    FlyLampToBoard(oldest);
}

void LampGenerator::PlayMotionParticle() {
    if (!_lampNodeFxPos) return;
    if (const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(MotionParticleOf(directionType)))
        FxPool::PlayAt(pool, _lampNodeFxPos->Position());
}

void LampGenerator::PlayShake() {
    if (_bodyAnimator && _bodyAnimator->Enabled())
        _bodyAnimator->Play(showHp() > 2 ? "ColumnCickShakeClip_body" : "ColumnCickShakeClip_body_3X1", 0, 0);
}

void LampGenerator::PlayBeAttackedSound() {
    if (isBodyMovIng) {
        // An id of zero means that no loop is playing, so several hits during one move share a
        // single loop.
        if (_hitLoopSoundId == 0) _hitLoopSoundId = AudioMgr::PlaySound(kLoopSound, true);
    } else {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_lamp_machine_Break1");
    }
}

void LampGenerator::StopHitLoopSound() {
    // The id is zeroed as it is read, so the many places that call this can do so in any order and
    // more than once.
    if (_hitLoopSoundId != 0) AudioMgr::StopSoundById(std::exchange(_hitLoopSoundId, 0));
}

// The wait and the count go together: a wait left registered would hold up the level for hits that
// no longer exist.
void LampGenerator::DropPendingHits() {
    _lampWait.Dispose();
    _pendingLampHits = 0;
}

void LampGenerator::OnClick() {
    if (clickElementIndex == headTileIndex) {
        if (_headSpine) _headSpine->Play(_headClickAnim);
        AudioMgr::PlaySound("LevelScene/SFX_Elements_lamp_machine_Click2");
    } else {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_lamp_machine_Click1");
    }
    PlayShake();
    AddAndReduceOrder_OnClick(0.5f);
}

// ---- Lamps ----

bool LampGenerator::IsStillOnCell(int cell) const {
    if (showHp() < 1) return false;
    const auto found = std::ranges::find(areaIndexList, cell);
    // The row frees the cells at the front of areaIndexList first. With 5 cells and 3 hits left
    // the limit is 5 - 1 - 3 = 1, so the cell at place 0 is free and those at 1 to 4 are still
    // covered.
    return found != areaIndexList.end() && found - areaIndexList.begin() >= CellCount() - 1 - showHp();
}

// Gathers the cells that could take a lamp, sorted by how much the level wants them there, then
// returns the first that also passes the checks on layers and locks. Gives -1 when there is none.
int LampGenerator::PickLampTargetIndex(bool isLastHit) const {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const TargetAreaDic& areas = level->levelConfig->lampGeneratorTargetAreaDic;
    std::vector<int> first, second, except;
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::FirstArea, first);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::SecondArea, second);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::ExceptArea, except);
    const auto holds = [](const std::vector<int>& cells, int cell) {
        return std::ranges::find(cells, cell) != cells.end();
    };

    std::vector<int> buckets[4]; // first, second, other, except
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell) {
        if (MovingFrameU::IsInputLocked(cell)) continue;
        const MapGrid* grid = MapGridU::GetMapGrid(cell, true);
        if (MapGridEx::IsNullOrOutMapOrNullGrid(grid) || SkySpriteU::IsTileLock(cell) ||
            LampGeneratorU::IsTargetTileLock(cell) || grid->IsInDroping())
            continue;
        const Ref<ElementSprite>& element = grid->elementSprite;
        bool candidate = false;
        // The machine's own cells count only for the last hit, when the row is about to leave
        // them. Apart from these, a cell needs a five-colour gem in a fit state, or no element on
        // a real tile.
        if (element && element.Get() == this)
            candidate = isLastHit;
        else if (const Ref<FiveColorSprite> gem = element.As<FiveColorSprite>())
            candidate = AreaTargetU::CheckElementState(*gem);
        else if (!element)
            candidate = grid->tileConfig && grid->tileConfig->tileType != TileType::None;
        if (!candidate) continue;
        // The except area is asked first, so it wins over the other marks. It is a last resort and
        // not a ban: its cells are tried once the other three buckets have failed.
        const int bucket = holds(except, cell) ? 3 : holds(first, cell) ? 0 : holds(second, cell) ? 1 : 2;
        buckets[bucket].push_back(cell);
    }
    // The except bucket is left out of the shuffle, so its cells are tried in rising order.
    for (int i = 0; i < 3; ++i) RandomU::Shuffle(buckets[i]);
    for (const std::vector<int>& bucket : buckets)
        for (const int cell : bucket) {
            const MapGrid* grid = MapGridU::GetMapGrid(cell, true);
            if (MapGridEx::IsNullOrOutMapOrNullGrid(grid) || grid->HasLayerAbove() || MapGridEx::IsTileLock(grid) ||
                IsStillOnCell(cell))
                continue;
            return cell;
        }
    return -1;
}

void LampGenerator::SpawnMovingLamp(bool isLastHit) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int target = PickLampTargetIndex(isLastHit);
    if (target < 0) {
        if (MovingFrameU::IsSettling()) {
            // Frames still coming to rest may bring a cell: the hit waits for them.
            if (!_lampWait) _lampWait = level->PendingActions.Register(typeid(LampGenerator));
            // Counted only with a wait in hand, since OnUpdate drops hits that have none.
            if (_lampWait) ++_pendingLampHits;
            return;
        }
        DebugEx::LogErrorFormat("台灯生成器无合法落点，本次受击不产出台灯 showHp:{0} index:{1}", showHp(),
                                elementIndex);
        return;
    }
    // Both locks are taken at the hit, long before the lamp lands, so that a later pick passes
    // over this cell. The landing callback takes them off, as does the way out below when the pool
    // gives no lamp.
    LampGeneratorU::LockTargetTile(target);
    SkySpriteU::LockTile(target, TileLockType::CreatElement);
    if (const Ref<ElementSprite> occupant = level->GetElementSprite(target); occupant && occupant.Get() != this) {
        occupant->AddLock();
        occupant->AddLockProtectTime(kLockProtect);
    }

    const Ref<Lamp> lamp = TilePool::Instance()->Take<Lamp>(FlexElementType::Lamp);
    if (!lamp) {
        LampGeneratorU::UnLockTargetTile(target);
        SkySpriteU::UnlockTile(target, TileLockType::CreatElement);
        return;
    }
    lamp->Init(-1);
    lamp->SetHp(lamp->GetMaxHp());
    if (lamp->animator) lamp->animator->Play("Lamp_Idle", 0, 0);
    // While it rides and flies, the lamp belongs to no cell: it is out of the map, with an index
    // of -1, until it settles on its target.
    lamp->SetInMap(false);
    lamp->elementIndex = -1;
    lamp->node->SetLocalScale(1);
    lamp->AddLock();
    lamp->AddLockProtectTime(kLockProtect);

    // Pieces already hidden and lamps already riding take up the first places. With one hidden and
    // one riding, the new lamp lies over _lamps[2]; past the last copy it lies over the top piece.
    const int slot = int(_movingLamps.size()) + _hiddenLampCount;
    const Ref<Node> over = slot < int(_lamps.size()) ? _lamps[slot] : _lampTop;
    if (over) lamp->node->SetPosition(over->Position());
    if (_lampsPos) {
        lamp->node->SetParent(_lampsPos, true);
        Vec3 scale = lamp->node->LocalScale();
        // The signs are kept because the new parent may be turned or mirrored; only the size is
        // set, so the lamp still looks the right way round.
        for (int axis = 0; axis < 3; ++axis) scale[axis] = scale[axis] < 0 ? -kLampScale : kLampScale;
        lamp->node->SetLocalScale(scale);
        lamp->node->SetLocalPosition(lamp->node->LocalPosition() - Vec3(0.05f, 0, 0));
    }
    int order = 0;
    if (lamp->spriteRenderer && _lampMidRenderer) {
        // Brings the lamp to the sorting order of the row's pieces. The difference is stored with
        // the lamp, so that the flight can take it off again.
        order = _lampMidRenderer->SortingOrder() - lamp->spriteRenderer->SortingOrder();
        lamp->AddOrder(order);
        lamp->spriteRenderer->SetMaskInteraction(MaskInteraction::Inside);
    }
    _movingLamps.push_back({lamp, target, order});
}

void LampGenerator::FlyLampToBoard(MovingLamp moving) {
    const Ref<Lamp> lamp = moving.sprite;
    if (!lamp) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int target = moving.targetTileIndex;
    // Leaves the row but keeps its place on screen; otherwise it would go on sliding with
    // _lampsPos and vanish when that is switched off.
    lamp->node->SetParent(TilePool::Instance()->GetPool(FlexElementType::Lamp)->node, true);
    lamp->AddOrder(-moving.moveOrderDelta);
    lamp->AddOrder(kFlightOrder);
    if (lamp->spriteRenderer) lamp->spriteRenderer->SetMaskInteraction(MaskInteraction::None);

    const Vec3 to = level->getTilePosition(target);
    const Vec3 from = lamp->node->Position();
    const float tile = ScreenU::ScaledTileSizeY;
    const float dy = to.y - from.y;
    // A target more than 2.5 tiles above needs a lift of 1 and one within 2.5 tiles up or down
    // gets 2. Further down, the lift grows with the drop: a dy of -4.2 gives 5 - 1 = 4.
    const float lift = dy > 2.5f * tile ? 1 : dy >= -2.5f * tile ? 2 : std::ceil(-dy) - 1;
    const float over = glm::length(to - from) - tile;
    // Half a second up to one tile away, then up to 0.75 more, spread over the next 13 tiles. A
    // target 7.5 tiles off takes 0.5 + 0.75 * 6.5 / 13 = 0.875 seconds.
    const float duration = over < 0 ? 0.5f : 0.5f + 0.75f * std::min(over / (13 * tile), 1.0f);
    ILevelLogic::AddWaitCalmTime(duration);

    Ref<Node> trail;
    if (const Ref<ObjectPool> trails = FxPool::Instance()->GetLargeParticlePool(kTrail))
        trail = trails->ApplyObject(true);
    if (trail) {
        trail->SetParent(lamp->node, false);
        trail->SetLocalPosition(Vec3(0));
        trail->SetLocalEulerAngles(Vec3(0));
        trail->SetLocalScale(1);
        // Cleared after the move to the lamp, or the pooled trail would draw a streak from where
        // it was last used.
        NodeU::ClearTrails_Particle(trail);
    }
    Ref<Node> shadow;
    if (const Ref<ObjectPool> shadows = TilePool::Instance()->GetCollectTargetShadowPool())
        shadow = shadows->ApplyObject(true);
    if (shadow) {
        // The shadow is no child of the lamp, so it does not take on the lamp's scale;
        // followShadow places it on each step.
        shadow->SetParent(FxPool::Instance()->node, false);
        shadow->SetLocalScale(0.75f);
        shadow->SetPosition(Vec3(from.x, from.y, 0));
        shadow->SetLayer(kShadowLayer, true);
        if (const Ref<SpriteRenderer> picture = shadow->GetComponentInChildren<SpriteRenderer>(true)) {
            if (lamp->spriteRenderer) picture->SetSprite(lamp->spriteRenderer->GetSprite());
            picture->SetColor(Color(0, 0, 0, 70 / 255.0f));
            picture->SetSortingOrder(kShadowOrder);
        }
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_lamp_machine_Fly");

    const Ref<Node> view = lamp->node;
    const float late = std::max(duration - 0.1f, 0.0f);
    const auto followShadow = [view, shadow](float u) {
        if (!shadow || !view) return;
        // The shadow drifts away during the first quarter of the flight and comes back over the
        // rest: full offset at u = 0.25, half at 0.625, none at the landing.
        const float s = u <= 0.25f ? SmoothStep(0, 1, 4 * u) : SmoothStep(1, 0, (u - 0.25f) / 0.75f);
        shadow->SetPosition(view->Position() + s * LampFlyShadowMaxOffset);
    };
    // Holds its own copies and nothing of the machine, which may be back in its pool when a lamp
    // thrown by Destroyed_1 lands.
    const auto land = [lamp, shadow, trail, target] {
        if (trail) {
            // Let go in place so that it can fade where the lamp came down. By the time the delay
            // ends it may have been returned already, hence the checks.
            trail->SetParent(nullptr, true);
            Delay(kTrailAfterLanding, Unowned([trail] {
                      if (trail && trail->ActiveSelf() && trail->GetComponent<PooledObject>()) ReturnToPool(trail);
                  }));
        }
        if (shadow)
            if (const Ref<ObjectPool> shadows = TilePool::Instance()->GetCollectTargetShadowPool())
                shadows->ReturnObject(shadow);
        AudioMgr::PlaySound("LevelScene/SFX_Elements_lamp_machine_Land");
        if (!lamp) return;
        lamp->PlayLandingAnim();
        LampGeneratorU::UnLockTargetTile(target);
        SkySpriteU::UnlockTile(target, TileLockType::CreatElement);
        AreaTargetU::SettleThrownPiece(lamp, target, kFlightOrder);
        // Asked for last, when the lamp has settled and can take part in a match.
        ILevelLogic::isNeedCheckMatch = true;
    };
    // The inserted tweens end no later than the flight, so the landing callback still comes at its
    // end: with 0.875 seconds, the shrink runs from 0.775.
    Tween sequence = Tween::Sequence()
                         .Append(FlyAnimU::PlayPeakFly(view, from, Vec3(to.x, to.y, 0), duration, lift))
                         .Insert(0, Tween::Scale(view, 1.1f, 0.1f))
                         .Insert(late, Tween::Scale(view, 1.0f, 0.1f))
                         .Insert(0, Tween::Float(0, 1, duration, Unowned(followShadow)).SetEase(Ease::Linear))
                         .AppendCallback(Unowned(land))
                         .SetEase(Ease::Linear)
                         .SetTarget(view);
    if (shadow) sequence.Insert(0, Tween::Scale(shadow, 0.99f, 0.1f)).Insert(late, Tween::Scale(shadow, 0.9f, 0.1f));
}

// ---- The end ----

void LampGenerator::Destroyed_1() {
    if (!node->ActiveSelf()) return; // already back in its pool
    if (showHp() > 0) {
        DebugEx::LogErrorFormat(EarlyEndMessage(), showHp(), elementIndex);
        // A machine ended with hits left is brought to zero here, and counted towards the level's
        // target if it is one.
        StoreShowHp(0);
        if (CollectTargetU::isNeedCollect(collectType)) Collected();
    }
    StopHitLoopSound();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(BurstOf(directionType)))
        FxPool::PlayAt(pool, level ? level->getTilePosition(headTileIndex) : node->Position());
    AudioMgr::PlaySound("LevelScene/SFX_Elements_lamp_machine_break2");
    while (!_movingLamps.empty()) FlyOldestLamp();
    isBodyMovIng = false;
    // The riding lamps were children of this node; they had to fly off first, or they would be
    // hidden with the row.
    if (_lampsPos) _lampsPos->SetActive(false);
    if (level) {
        // Only cells that still hold this machine are emptied, so another element that has taken
        // one stays. The list entry below is checked in the same way.
        for (const int cell : areaIndexList)
            if (level->GetElementSprite(cell, false).Get() == this) level->SetElementSprite(cell, nullptr, false);
        auto& listed = Listed();
        if (const auto* found = listed.Find(startKey); found && *found == Ref<LargeSprite>(this))
            listed.erase(startKey);
    }
    MarkAndReturnToPool();
}

// Jumps straight to a state without a move. The hidden pieces are recounted from unlockIndex, so
// the next HideNextLampPiece goes on from the right one: at 2, the first two are hidden and
// _lamps[2] is next.
void LampGenerator::SetHp(int value) {
    RetractingLine::SetHp(value);
    StopHitLoopSound();
    _playedLampNodeFx = false;
    if (_lampsPos) _lampsPos->SetActive(value > 0);
    _hiddenLampCount = 0;
    for (int i = 0; i < int(_lamps.size()); ++i) {
        const bool hidden = i < unlockIndex;
        if (_lamps[i]) _lamps[i]->SetActive(!hidden);
        if (hidden) ++_hiddenLampCount;
    }
}

void LampGenerator::AddOrder(int order) {
    LargeSprite::AddOrder(order);
    if (order == 0) return;
    for (MovingLamp& moving : _movingLamps) {
        if (moving.sprite) moving.sprite->AddOrder(order);
        // The stored difference has to grow too, as the flight subtracts it: a lamp raised by 30
        // and then by 5 must come down by 35.
        moving.moveOrderDelta += order;
    }
}

void LampGenerator::RemapFrame(GridIndexMap& shift) {
    RetractingLine::RemapFrame(shift);
    // Targets are chosen at the hit, so when a frame shifts the cells, the lamps still riding must
    // follow to the new index.
    for (MovingLamp& moving : _movingLamps) moving.targetTileIndex = shift.Get(moving.targetTileIndex);
}

void LampGenerator::OnPreLoad(int count) {
    RetractingLine::OnPreLoad(count);
    // Five lamps for each machine, at most 50: 3 machines ask for 15, 12 machines for 50.
    const int lamps = std::min(5 * count, 50);
    TilePool::Instance()->SetFlexPrefabsPool(FlexElementType::Lamp, lamps);
    FxPool& effects = *FxPool::Instance();
    effects.SetFlexParticlePool(FlexElementType::Lamp, lamps);
    effects.SetLargeParticlePool(kTrail, count);
    for (const std::string_view burst : kEveryBurst) effects.SetLargeParticlePool(burst, count);
    for (const std::string_view motion : kEveryMotion) effects.SetLargeParticlePool(motion, count);
    TilePool::Instance()->SetCollectTargetShadowPool(0);
}

void LampGenerator::OnDisable() {
    // Waiting hits are served in OnUpdate, so a disabled machine gives up its wait and does not
    // keep the level pending.
    DropPendingHits();
    StopHitLoopSound();
    RetractingLine::OnDisable();
}
