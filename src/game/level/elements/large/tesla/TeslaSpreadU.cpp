/*
 * Works out which things on the board a discharge reaches and in what order, and later deals the
 * damage. The board is scanned cell by cell from the top layer down, each find becomes a target,
 * and touching targets form groups. Each group is walked breadth first from the target nearest the
 * coil, one wave per step, into links for the bolts. Damage comes separately and checks each
 * target again, since the board may have changed since the plan was built. Plan building shares
 * the scratch collections below, so it must not be entered again while it runs.
 */
#include "game/level/elements/large/tesla/TeslaSpreadU.h"

#include "game/core/ElementU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/barrier/paint_can/PaintCan.h"
#include "game/level/elements/flex/ring_box/RingBox.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/tesla/Tesla.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/layers/Blinds.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialSprite.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <deque>

namespace TeslaSpreadU {

// Built from sprite, layer and cell rather than from the pointer, so two target objects describing
// the same thing hash alike. The unsigned arithmetic wraps on purpose of the type and cannot
// overflow into undefined behaviour.
size_t TargetHash::operator()(const TargetPtr& target) const {
    if (!target) return 0;
    uint32_t hash = target->sprite ? uint32_t(std::hash<Ref<ElementSprite>>{}(target->sprite)) : 0u;
    hash = (hash * 397u) ^ uint32_t(target->layer);
    return (hash * 397u) ^ uint32_t(target->gridIndex);
}

namespace {

using Probe = SpreadLayerProbeResult;

// Working collections, cleared at each use: plan building runs to its end inside one call.
std::unordered_set<Ref<ElementSprite>> visitedElementScratch;
TargetSet visitedTargetScratch, waveVisitedScratch, majorGroupSetScratch, planTargetSetScratch;
// For each cell, the targets that have an edge cell there. Emptied vectors wait in the list below
// and are reused with their capacity.
std::unordered_map<int, std::vector<TargetPtr>> spatialBucketScratch;
std::vector<std::vector<TargetPtr>> spatialBucketListScratch;
std::deque<TargetPtr> bfsQueueScratch;
std::vector<TargetPtr> adjacentCandidateScratch;
TargetSet adjacentCandidateSetScratch;
std::unordered_set<int> areaIndexScratch;

// Continue means the layers underneath may still be reached, Blocked ends the cell. A lock on the
// sky, another lock on the cell or a sky that cannot be attacked blocks; a sky that is merely
// excluded lets the probe go on, unlike an excluded element.
Probe ProbeSky(const Ref<SkySprite>& sky, int gridIndex) {
    if (!sky || sky->isDestory || sky->Hp() < 1) return Probe::Continue;
    const bool otherLock = SkySpriteU::HasNoSkyTileLock(gridIndex);
    const bool locked = sky->LockCount() > 0;
    const bool attackable = sky->IsCanBeAttack();
    if (!IsSpreadExcludedTarget(sky) && !otherLock && !locked && attackable && sky->Hp() > 0) return Probe::Spreadable;
    if (locked || !attackable) return Probe::Blocked;
    return otherLock ? Probe::Blocked : Probe::Continue;
}

// A missing or used-up shield lets the probe through. A live one is either the target itself or,
// when locked or not attackable, closes the cell to everything under it.
Probe ProbeShield(const Ref<ElementSprite>& shield) {
    if (!shield || shield->isDestory || shield->Hp() < 1) return Probe::Continue;
    if (shield->LockCount() <= 0 && shield->IsCanBeAttack() && shield->Hp() > 0) return Probe::Spreadable;
    return Probe::Blocked;
}

// The source itself answers Continue, so the ground under the coil can still be a target.
Probe ProbeElement(const Ref<ElementSprite>& element, const Ref<ElementSprite>& source) {
    if (!element || element->isDestory || element == source) return Probe::Continue;
    // A negative maximum counts as alive whatever showHp says; otherwise at least one shown point
    // is needed.
    const bool alive = !element->isInvalid && (element->GetMaxHp() < 0 || element->showHp() > 0);
    if (!alive) return element->InMap() && !element->IsCanBeAttack() ? Probe::Blocked : Probe::Continue;
    const bool excluded = IsSpreadExcludedTarget(element);
    // Specials and five-colour base elements are never targets themselves. If attackable and
    // unlocked they answer Continue below, so the ground under them can be reached; locked, they
    // block it.
    if (!excluded && !element.Is<SpecialSprite>() && !element->IsFiveColorBaseElement() && element->IsCanBeAttack())
        return Probe::Spreadable;
    if (excluded || element->LockCount() > 0) return Probe::Blocked;
    return element->IsCanBeAttack() ? Probe::Continue : Probe::Blocked;
}

Ref<GroundSprite> SpreadableGround(int gridIndex) {
    const Ref<GroundSprite> ground = GroundSpriteU::GetGround(gridIndex);
    return ground && !ground->isDestory && ground->showHp() >= 1 && ground->IsAttackable() ? ground : nullptr;
}

// The cells of a footprint that face a live cell outside it.
void FillOutlineEdgesFromAreaList(const std::vector<int>& area, std::vector<int>& edges) {
    // The middle of a three by three footprint has all four neighbours inside and is left out; its
    // eight outer cells stay, as long as they have a neighbour on the board. The break enters each
    // cell once.
    areaIndexScratch.clear();
    areaIndexScratch.insert(area.begin(), area.end());
    for (const int cell : area)
        for (const int side : ElementU::GetNear4(cell))
            if (side >= 0 && !areaIndexScratch.contains(side)) {
                edges.push_back(cell);
                break;
            }
}

// A train, or a ground reached at a cell other than its own index, is placed at the scanned cell,
// because the sprite's node would give one point for all its cells. Everything else uses the node.
Vec3 ResolveSpreadTargetWorldPos(const SpreadTarget& target) {
    const bool multiGround =
        target.layer == SpreadTargetLayer::Ground && target.sprite && target.sprite->elementIndex != target.gridIndex;
    if (!target.sprite || multiGround || target.sprite.Is<Train>())
        return ElementU::GetWorldPosByTileIndex(target.gridIndex);
    return target.sprite->node->Position();
}

// Edge cells decide which targets count as touching, so there must be at least one: when an
// outline comes out empty, a cell of the sprite stands in. A train is represented by its scanned
// cell alone, as each of its cells is a target of its own.
void CacheSpreadTargetGeometry(SpreadTarget& target) {
    target.edgeIndices.clear();
    if (target.sprite.Is<Train>()) {
        target.edgeIndices.push_back(target.gridIndex);
        target.worldPos = ElementU::GetWorldPosByTileIndex(target.gridIndex);
        return;
    }
    if (const Ref<LargeSprite> large = target.sprite.As<LargeSprite>(); large && large->areaIndexList.size() > 1) {
        FillOutlineEdgesFromAreaList(large->areaIndexList, target.edgeIndices);
        if (target.edgeIndices.empty()) target.edgeIndices.push_back(large->elementIndex);
    } else if (const Ref<Blinds> blinds = target.sprite.As<Blinds>();
               blinds && blinds->AreaElementIndexList().size() >= 2) {
        FillOutlineEdgesFromAreaList(blinds->AreaElementIndexList(), target.edgeIndices);
        if (target.edgeIndices.empty()) target.edgeIndices.push_back(blinds->AreaElementIndexList().front());
    }
    if (target.edgeIndices.empty()) target.edgeIndices.push_back(target.gridIndex);
    target.worldPos = ResolveSpreadTargetWorldPos(target);
}

TargetPtr CreateSpreadTarget(Ref<ElementSprite> sprite, SpreadTargetLayer layer, int gridIndex) {
    auto target = std::make_shared<SpreadTarget>();
    target->sprite = std::move(sprite);
    target->layer = layer;
    target->gridIndex = gridIndex;
    target->edgeIndices.reserve(4);
    CacheSpreadTargetGeometry(*target);
    return target;
}

// When only asked whether there is a target, it answers without creating one.
bool GroundTarget(int gridIndex, bool forCollect, TargetPtr* target) {
    const Ref<GroundSprite> ground = SpreadableGround(gridIndex);
    if (!ground) return false;
    if (forCollect && target) *target = CreateSpreadTarget(ground, SpreadTargetLayer::Ground, gridIndex);
    return true;
}

// ---- Groups and waves ----

void ReleaseBuckets() {
    // Clearing before the move drops the targets but keeps the allocated room for the next plan.
    for (auto& [cell, bucket] : spatialBucketScratch) {
        bucket.clear();
        spatialBucketListScratch.push_back(std::move(bucket));
    }
    spatialBucketScratch.clear();
}

// A target is entered under each of its edge cells, so a large one can be found from any side.
// Must run before AppendAdjacentUnvisited, which looks only into these buckets.
void BuildSpatialIndex(const std::vector<TargetPtr>& targets) {
    ReleaseBuckets();
    for (const TargetPtr& target : targets)
        for (const int cell : target->edgeIndices) {
            auto [it, isNew] = spatialBucketScratch.try_emplace(cell);
            if (isNew) {
                if (!spatialBucketListScratch.empty()) {
                    it->second = std::move(spatialBucketListScratch.back());
                    spatialBucketListScratch.pop_back();
                } else {
                    it->second.reserve(4);
                }
            }
            it->second.push_back(target);
        }
}

// Appends the targets with an edge cell among the eight neighbours of one of current's edge cells.
// A null membership admits any target. Neither output nor visited is cleared or marked here; that
// is up to the caller.
void AppendAdjacentUnvisited(const TargetPtr& current, const TargetSet* membership, const TargetSet& visited,
                             std::vector<TargetPtr>& output) {
    adjacentCandidateSetScratch.clear();
    for (const int cell : current->edgeIndices)
        for (const int near : ElementU::GetNear8(cell)) {
            if (near < 0) continue;
            const auto bucket = spatialBucketScratch.find(near);
            if (bucket == spatialBucketScratch.end()) continue;
            for (const TargetPtr& other : bucket->second) {
                if (TargetEqual{}(other, current) || visited.contains(other)) continue;
                if (membership && !membership->contains(other)) continue;
                // A wide neighbour can be met through several cells, and the set lets it into
                // output only once.
                if (adjacentCandidateSetScratch.insert(other).second) output.push_back(other);
            }
        }
}

// Compares squared distances, which order the same way as real ones. Near-equal distances go to
// the lower cell, so rounding does not decide: with cell 20 best at 4 and cell 12 at 4.000001, the
// difference is under the tolerance of about 0.000004 and cell 12 wins. An empty group gives null.
TargetPtr FindNearestTarget(const std::vector<TargetPtr>& group, Vec3 emitPos) {
    TargetPtr best;
    float bestDistance = FLT_MAX;
    int bestIndex = INT_MAX;
    for (const TargetPtr& target : group) {
        const Vec3 offset = target->worldPos - emitPos;
        const float distance = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
        const float tolerance = std::max(1e-6f * std::max(std::abs(distance), std::abs(bestDistance)),
                                         8 * std::numeric_limits<float>::denorm_min());
        const bool same = std::abs(distance - bestDistance) < tolerance;
        if (distance < bestDistance || (same && target->gridIndex < bestIndex)) {
            best = target;
            bestDistance = distance;
            bestIndex = target->gridIndex;
        }
    }
    return best;
}

// Expects the spatial index and majorGroupSetScratch to be filled for this group. In a row of
// targets A, B, C with A nearest, the waves are coil to A, A to B, B to C.
SpreadGroup BuildGroupWaves(const std::vector<TargetPtr>& group, Vec3 emitPos, SpreadPlan& plan) {
    SpreadGroup result;
    const TargetPtr root = FindNearestTarget(group, emitPos);
    if (!root) return result;
    waveVisitedScratch.clear();
    bfsQueueScratch.clear();
    std::unordered_map<TargetPtr, TargetPtr, TargetHash, TargetEqual> parents;
    bfsQueueScratch.push_back(root);
    waveVisitedScratch.insert(root);
    // The null parent marks the root, whose link starts at the coil and not at another target.
    parents[root] = nullptr;
    while (!bfsQueueScratch.empty()) {
        SpreadWave wave;
        // Taken before the loop, because the loop appends the next wave to the same queue; without
        // the fixed count the waves would run together.
        const size_t count = bfsQueueScratch.size();
        for (size_t i = 0; i < count; ++i) {
            const TargetPtr target = bfsQueueScratch.front();
            bfsQueueScratch.pop_front();
            const TargetPtr& parent = parents[target];
            SpreadLink link{target, parent ? parent->worldPos : emitPos, target->worldPos, !parent};
            wave.links.push_back(std::move(link));
            // Targets enter the plan in the order the waves reach them, and the damage later
            // follows that order.
            if (planTargetSetScratch.insert(target).second) plan.targets.push_back(target);
            adjacentCandidateScratch.clear();
            AppendAdjacentUnvisited(target, &majorGroupSetScratch, waveVisitedScratch, adjacentCandidateScratch);
            for (const TargetPtr& next : adjacentCandidateScratch) {
                if (!waveVisitedScratch.insert(next).second) continue;
                parents[next] = target;
                bfsQueueScratch.push_back(next);
            }
        }
        result.waves.push_back(std::move(wave));
    }
    return result;
}

} // namespace

// ---- One cell ----

bool IsSpreadExcludedTarget(Ref<ElementSprite> element) {
    // A paint can is excluded only while it shows two or more points and its colour fails the
    // range test, so one showing a single point can be hit.
    if (const Ref<PaintCan> can = element.As<PaintCan>())
        return can->showHp() >= 2 && !IsBetween(can->GetColor(), 1, 5);
    if (const Ref<RingBox> box = element.As<RingBox>()) return !box->isOpening;
    return element.Is<Jigsaw>();
}

// The first layer that does not answer Continue settles the cell: sky, then cover, surround,
// element and finally ground. When only probing, it returns before touching visitedElements, so a
// question never uses up a target.
bool TryGetSpreadableAtGrid(Ref<ElementSprite> source, const MapGrid* grid, int gridIndex,
                            std::unordered_set<Ref<ElementSprite>>* visitedElements, bool forCollect,
                            TargetPtr* target) {
    if (!grid) return false;
    forCollect = forCollect && target;
    switch (ProbeSky(grid->skySprite, gridIndex)) {
    case Probe::Blocked: return false;
    case Probe::Spreadable: {
        const Ref<SkySprite>& sky = grid->skySprite;
        if (!forCollect) return true;
        // A sky over several cells is one target, at the first cell scanned; its other cells give none.
        if (sky.Is<IMultiGridsElement>() && visitedElements && !visitedElements->insert(sky).second) return false;
        *target = CreateSpreadTarget(sky, SpreadTargetLayer::Sky, gridIndex);
        return true;
    }
    case Probe::Continue: break;
    }
    const std::pair<Ref<ElementSprite>, SpreadTargetLayer> shields[] = {
        {grid->coverSprite, SpreadTargetLayer::Cover}, {grid->surroundSprite, SpreadTargetLayer::Surround}};
    for (const auto& [shield, layer] : shields) {
        switch (ProbeShield(shield)) {
        case Probe::Blocked: return false;
        case Probe::Spreadable:
            if (forCollect) *target = CreateSpreadTarget(shield, layer, gridIndex);
            return true;
        case Probe::Continue: break;
        }
    }
    const Ref<ElementSprite>& element = grid->elementSprite;
    switch (ProbeElement(element, source)) {
    case Probe::Blocked: return false;
    case Probe::Spreadable:
        if (!forCollect) return true;
        // Taken before the duplicate check, so each cell of a train becomes a target.
        if (element.Is<Train>()) {
            *target = CreateSpreadTarget(element, SpreadTargetLayer::Element, gridIndex);
            return true;
        }
        // Any other element is one target, at its own cell; its later cells offer their ground instead.
        if (visitedElements && !visitedElements->insert(element).second) return GroundTarget(gridIndex, true, target);
        *target = CreateSpreadTarget(element, SpreadTargetLayer::Element, element->elementIndex);
        return true;
    case Probe::Continue: break;
    }
    return GroundTarget(gridIndex, forCollect, target);
}

bool HasSpreadableLayerAtGrid(Ref<ElementSprite> source, const MapGrid* grid, int gridIndex) {
    return TryGetSpreadableAtGrid(source, grid, gridIndex, nullptr, false, nullptr);
}

// Asks about the cell, not about the stored sprite: if the sprite has gone but another layer there
// can now be hit, the answer is still true.
bool IsSpreadableTarget(const SpreadTarget& target, Ref<ElementSprite> source) {
    return HasSpreadableLayerAtGrid(source, MapGridU::GetMapGrid(target.gridIndex), target.gridIndex);
}

// Cells are scanned in index order, which settles the cell at which a sky over several cells is
// entered. The visited set is emptied at both ends, so it starts fresh and keeps no sprites
// referenced afterwards.
void CollectSpreadTargets(Ref<ElementSprite> source, std::vector<TargetPtr>& result) {
    result.clear();
    visitedElementScratch.clear();
    const auto grids = MapGridU::MapElementGridArr();
    for (int cell = 0; cell < ElementU::MapGridCount && cell < int(grids.size()); ++cell) {
        const MapGrid* grid = grids[cell];
        if (!grid || !grid->isInMapNotNullGrid()) continue;
        TargetPtr target;
        if (TryGetSpreadableAtGrid(source, grid, cell, &visitedElementScratch, true, &target) && target)
            result.push_back(std::move(target));
    }
    visitedElementScratch.clear();
}

// ---- The plan ----

SpreadPlan BuildSpreadPlan(Ref<ElementSprite> source, Vec3 emitPos) {
    SpreadPlan plan;
    std::vector<TargetPtr> targets;
    CollectSpreadTargets(source, targets);
    if (targets.empty()) return plan;
    // Built over all targets at once; the grouping and the waves both read it until the buckets
    // are released at the end.
    BuildSpatialIndex(targets);
    planTargetSetScratch.clear();
    visitedTargetScratch.clear();
    std::vector<TargetPtr> stack;
    // Each unvisited target starts a flood fill that gathers everything connected to it, so two
    // clusters with a gap between them become two groups, each with its own bolt from the coil.
    for (const TargetPtr& start : targets) {
        if (visitedTargetScratch.contains(start)) continue;
        std::vector<TargetPtr> group;
        stack.assign(1, start);
        while (!stack.empty()) {
            const TargetPtr current = stack.back();
            stack.pop_back();
            // Two neighbours can both put the same target on the stack before it is taken off; the
            // second time it is skipped here.
            if (!visitedTargetScratch.insert(current).second) continue;
            group.push_back(current);
            adjacentCandidateScratch.clear();
            AppendAdjacentUnvisited(current, nullptr, visitedTargetScratch, adjacentCandidateScratch);
            stack.insert(stack.end(), adjacentCandidateScratch.begin(), adjacentCandidateScratch.end());
        }
        // Must hold exactly this group before the waves are built, since the walk accepts no
        // target outside it.
        majorGroupSetScratch.clear();
        majorGroupSetScratch.insert(group.begin(), group.end());
        plan.groups.push_back(BuildGroupWaves(group, emitPos, plan));
    }
    // The plan holds its targets through shared pointers, so emptying the working collections does
    // not affect it.
    ReleaseBuckets();
    planTargetSetScratch.clear();
    visitedTargetScratch.clear();
    majorGroupSetScratch.clear();
    waveVisitedScratch.clear();
    return plan;
}

// Zero for points that practically coincide, which makes PlaySpreadLine finish the link at once
// without a bolt.
float GetSpreadDuration(Vec3 from, Vec3 to) {
    const float distance = glm::length(to - from);
    return distance <= 0.0001f ? 0 : distance / kBoltSpeed;
}

// The names must match the keys of BaseScaleByAnimation, or the bolt falls back to a scale of 1.
std::string_view GetSpreadBoltAnimName(bool isFromEmitPos) { return isFromEmitPos ? "idle1" : "idle2"; }

// ---- Damage ----

namespace {

void PlayDissipate(Vec3 at, float scale) {
    if (const Ref<Node> fx = FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kDissipateFx), at))
        fx->SetLocalScale(scale);
}

// False means that the sky was left untouched, so the caller can tell whether anything was hit.
bool SkyTakesHit(int gridIndex) {
    const Ref<SkySprite> sky = SkySpriteU::GetSky(gridIndex);
    if (!sky || sky->Hp() <= 0 || !sky->IsCanBeAttack()) return false;
    sky->ReduceHp();
    sky->AddLock();
    sky->AddLockProtectTime(10);
    return true;
}

// Asked again for every cell, because the hit on an earlier cell may have removed the sprite or
// changed what lies over it.
bool StillHolds(const Ref<LargeSprite>& large, int cell, Ref<ElementSprite> source) {
    if (!ElementU::IsInMap(cell)) return false;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || level->GetElementSprite(cell, false) != large) return false;
    return HasSpreadableLayerAtGrid(source, MapGridU::GetMapGrid(cell), cell);
}

void ApplySpreadDamageAtLargeGrid(Ref<ElementSprite> source, const Ref<LargeSprite>& large, int cell) {
    if (!StillHolds(large, cell, source)) return;
    const int own = large->elementIndex;
    // For the length of PreReduceHp the sprite reports the struck cell as its index. The real one
    // is put back before the result is looked at, so a refused hit does not leave it displaced.
    large->elementIndex = cell;
    const bool booked = large->PreReduceHp(false);
    large->elementIndex = own;
    if (!booked) return;
    const bool isTrain = large.Is<Train>();
    PlayDissipate(isTrain ? ElementU::GetWorldPosByTileIndex(cell) : large->node->Position(),
                  ShouldScaleLargeSpreadFx(large) ? 2.0f : 1.0f);
    ILevelLogic::Instance()->ExplodeElementSprite2(cell, true, large, false, 0, true, true, false);
}

void ApplySpreadDamageToLargeSprite(Ref<ElementSprite> source, const Ref<LargeSprite>& large, int targetCell) {
    // Such a sprite is offered one hit per cell, so a footprint of six cells can take up to six.
    // Trains, sprites with isAtkRemoveDuplicate and single cells get one, at the target's cell.
    if (!large.Is<Train>() && !large->isAtkRemoveDuplicate() && large->areaIndexList.size() > 1) {
        // A copy, since a hit may change the sprite's own list while the loop runs; the loop ends
        // once the sprite is destroyed.
        const std::vector<int> area = large->areaIndexList;
        for (const int cell : area) {
            if (large->isDestory) break;
            ApplySpreadDamageAtLargeGrid(source, large, cell);
        }
        return;
    }
    ApplySpreadDamageAtLargeGrid(source, large, targetCell);
}

} // namespace

// A target whose cell no longer offers anything to hit is passed over. Live large sprites take
// their own path, and an empty cell passes the hit to its sky and to the cell itself.
void ApplySpreadDamage(Ref<ElementSprite> source, const SpreadTarget& target) {
    if (!IsSpreadableTarget(target, source)) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    const int cell = target.gridIndex;
    const Ref<ElementSprite> element = level->GetElementSprite(cell, false);
    if (const Ref<LargeSprite> large = target.sprite.As<LargeSprite>(); large && !large->isDestory)
        return ApplySpreadDamageToLargeSprite(source, large, cell);
    if (!element) {
        SkyTakesHit(cell);
        level->ExplodeElementSprite(cell, false, true, true);
        return;
    }
    // The sky is tried only if the element refuses the hit; if both refuse, nothing explodes.
    if (!element->PreReduceHp(false) && !SkyTakesHit(cell)) return;
    PlayDissipate(element->node->Position(), 1);
    level->ExplodeElementSprite2(cell, true, element, false, 0, true, true, false);
}

void DamageSpreadTargetsAll(Ref<ElementSprite> source, const std::vector<TargetPtr>& targets, HitFxMap& hitFx) {
    for (const TargetPtr& target : targets) {
        if (!target) continue;
        // Before the damage, which may destroy the sprite whose shake has to be stopped. It also
        // happens for targets that then turn out not to be hittable.
        ReleaseSpreadHitFx(target, hitFx);
        ApplySpreadDamage(source, *target);
    }
}

// Asks by type, so a pending entry of any coil counts, not just that of one. Without a level the
// answer is false.
bool IsLastHitDamageUnsettled() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && level->PendingActions.HasPendingFor(typeid(Tesla));
}

} // namespace TeslaSpreadU
