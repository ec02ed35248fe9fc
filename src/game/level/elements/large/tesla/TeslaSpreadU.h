// How a Tesla's discharge spreads over the board. At the moment it goes off the board is scanned once, taking at most
// one target a cell: the topmost layer that can take the hit, unless a layer above blocks the cell. Targets that touch
// (the eight neighbours of their edge cells) form groups, and each group is lit outwards from its target nearest to the
// Tesla, one wave for each step, every bolt starting where the one before it ended. The bolts only show the way: all
// planned targets are hit together after the last wave, each cell looked at again at that moment.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ElementSprite;
class LargeSprite;
class MapGrid;
class Node;

namespace TeslaSpreadU {

enum class SpreadTargetLayer { Element = 0, Sky = 1, Cover = 2, Surround = 3, Ground = 4 };
enum class SpreadLayerProbeResult { Spreadable = 0, Blocked = 1, Continue = 2 };

struct SpreadTarget {
    Ref<ElementSprite> sprite; // what is hit: a sky, cover, surround, element or ground
    SpreadTargetLayer layer = SpreadTargetLayer::Element;
    int gridIndex = -1;           // for an element of several cells other than a train, its own cell
    std::vector<int> edgeIndices; // the cells through which it touches other targets
    Vec3 worldPos{};              // where bolts end and start
    Ref<Node> shakingTransform;   // what its hit shakes

    bool operator==(const SpreadTarget& other) const {
        return sprite == other.sprite && layer == other.layer && gridIndex == other.gridIndex;
    }
};
using TargetPtr = std::shared_ptr<SpreadTarget>;

// Sets and maps of targets go by the target's sprite, layer and cell, not by the record.
struct TargetHash {
    size_t operator()(const TargetPtr& target) const;
};
struct TargetEqual {
    bool operator()(const TargetPtr& a, const TargetPtr& b) const { return a == b || (a && b && *a == *b); }
};
using TargetSet = std::unordered_set<TargetPtr, TargetHash, TargetEqual>;
// The hit effect left on each reached target, owned by the discharge.
using HitFxMap = std::unordered_map<TargetPtr, Ref<Node>, TargetHash, TargetEqual>;

struct SpreadLink {
    TargetPtr target;
    Vec3 fromPos{}, toPos{};
    bool isFromEmitPos = false; // the bolt leaves the Tesla
};
struct SpreadWave {
    std::vector<SpreadLink> links;
};
struct SpreadGroup {
    std::vector<SpreadWave> waves;
};
struct SpreadPlan {
    std::vector<SpreadGroup> groups;
    std::vector<TargetPtr> targets; // in the order the waves reach them, group after group
};

inline constexpr float kBoltSpeed = 23.199999f; // world units a second: twenty cells
inline constexpr std::string_view kBoltFx = "Tesla/TeslaSpreadElectricity";
inline constexpr std::string_view kHitFx = "Tesla/BatteryRingElectricHit";
inline constexpr std::string_view kDissipateFx = "Tesla/BatteryRingElectricDissipate";

// Never fails: a board with nothing to hit gives an empty plan.
SpreadPlan BuildSpreadPlan(Ref<ElementSprite> source, Vec3 emitPos);
// The board's targets in cell order.
void CollectSpreadTargets(Ref<ElementSprite> source, std::vector<TargetPtr>& result);
// The target of one cell. Without `forCollect` it only says whether some layer of the cell can be hit.
bool TryGetSpreadableAtGrid(Ref<ElementSprite> source, const MapGrid* grid, int gridIndex,
                            std::unordered_set<Ref<ElementSprite>>* visitedElements, bool forCollect,
                            TargetPtr* target);
bool HasSpreadableLayerAtGrid(Ref<ElementSprite> source, const MapGrid* grid, int gridIndex);
// Whether the target's cell still has a layer that can be hit.
bool IsSpreadableTarget(const SpreadTarget& target, Ref<ElementSprite> source);
// Objects that the spark passes by without being stopped.
bool IsSpreadExcludedTarget(Ref<ElementSprite> element);

float GetSpreadDuration(Vec3 from, Vec3 to);
std::string_view GetSpreadBoltAnimName(bool isFromEmitPos);
// Grows the link's bolt, then plays the hit on its target and calls `done`, unless `canContinue` has failed meanwhile.
void PlaySpreadLine(const SpreadLink& link, std::vector<Ref<Node>>& bolts, HitFxMap& hitFx,
                    std::function<bool()> canContinue, Callback<> done);
void ReleaseSpreadLines(std::vector<Ref<Node>>& bolts);

// Hits every planned target, in plan order.
void DamageSpreadTargetsAll(Ref<ElementSprite> source, const std::vector<TargetPtr>& targets, HitFxMap& hitFx);
void ApplySpreadDamage(Ref<ElementSprite> source, const SpreadTarget& target);

// The hit effect and the shake of a reached target.
void PlaySpreadHitFx(const SpreadLink& link, HitFxMap& hitFx);
void ReleaseSpreadHitFx(const TargetPtr& target, HitFxMap& hitFx);
void ReleaseAllSpreadHitFx(HitFxMap& hitFx);
// Large elements of at least two rows and two columns, other than trains, get effects at twice the size.
bool ShouldScaleLargeSpreadFx(Ref<LargeSprite> large);

// Whether a spark has struck and its damage has not yet landed.
bool IsLastHitDamageUnsettled();

} // namespace TeslaSpreadU
