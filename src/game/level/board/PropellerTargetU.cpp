/*
 * Picks the cell a propeller flies to. CheckSingleWeightable decides whether a cell can be struck
 * and GetTargetWeight_Single gives its worth; SelectTarget then draws either from random
 * candidates or from the best-scored cells. For a carried rocket or bomb, the area walks of
 * PlaneTargetU call back into the same single-cell worth through PropellerWeigher. The aim is
 * handed down to the objects' hit point queries, so the check and the weighing of one choice must
 * use the same aim.
 */
#include "game/level/board/PropellerTargetU.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/DebugEx.h"
#include "game/core/RandomU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/barrier/paint_can/PaintCan.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/layers/Grounds.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/layers/Origami.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/specials/SpecialSprite.h"

#include <limits>

namespace PropellerTargetU {

namespace {

constexpr int kCarpetWeight = 500;
constexpr int kLastCarpetWeight = 2500;
constexpr int kJigsawBonusWeight = 400;
constexpr int kLowest = std::numeric_limits<int>::min();

bool IsLive(const MapGrid* grid) { return !MapGridEx::IsNullOrOutMapOrNullGrid(grid); }
bool HasSkyBit(const MapGrid* grid) { return (grid->lockType & TileLockType::Sky) != TileLockType::None; }

// Gems and specials let a hit through to the ground; other elements must go with it, and be of one cell.
bool PassesToGround(const Ref<ElementSprite>& element) {
    return element.Is<FiveColorSprite>() || element.Is<SpecialSprite>() ||
           (element->IsCanDestroy() && !element.Is<LargeSprite>());
}

bool GroundTakesHit(const MapGrid* grid, const PropellerAim& aim) {
    const Ref<GroundSprite> ground = GroundSpriteU::GetGround(grid->elementIndex);
    if (!ground) return false;
    const int hp = ground->GetWeightHp(aim);
    if (hp <= 0) return false;
    // Origami must also accept this very cell for the hit points left; other ground only needs
    // some left.
    const auto origami = ground.As<Origami>();
    return !origami || origami->GridCanlock(grid->elementIndex, hp);
}

bool CarpetWaits(int cell) { return GroundSpriteU::IsCarpetOrCarpeting(cell); }

// A carpet lock shuts out every aim except the one that names this cell as its excluded carpet
// grid.
bool CarpetFreeFor(const MapGrid* grid, const PropellerAim& aim) {
    return !grid->isPlaneCarpetLock || grid == aim.ExcludedCarpetGrid;
}

// The cells of the jigsaw pieces, shuffled once a frame.
std::vector<int>& JigsawOrder() {
    static std::vector<int> order;
    static int drawnAtFrame = -1;
    // The exchange stores the current frame and compares the previous one, so later calls in a
    // frame get the same order and equal pieces are ranked alike. The board may change meanwhile,
    // which is why SelectJigsawBonus tests each cell again.
    if (std::exchange(drawnAtFrame, Time::FrameCount()) == Time::FrameCount()) return order;
    order.clear();
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        if (IsLive(grid) && grid->elementSprite.Is<IJigsawPiece>()) order.push_back(grid->elementIndex);
    // Each round swaps a random slot into the last open place: with 4 entries, k comes from 0 to 3
    // for slot 3, then from 0 to 2 for slot 2. Lists of one or none are left alone.
    for (int n = int(order.size()); n >= 2;) {
        const int k = Random::Range(0, n);
        --n;
        std::swap(order[n], order[k]);
    }
    return order;
}

// A propeller's worth of the cells that what it carries would strike.
class PropellerWeigher final : public PlaneTargetU::AreaWeigher {
public:
    PropellerWeigher(const PropellerAim& aim, const Ref<ElementSprite>& jigsawBonus)
        : aim(aim), jigsawBonus(jigsawBonus) {}
    int Weigh(const MapGrid* grid, bool isSpreadCarpet) const override {
        return GetTargetWeight_Single(grid, isSpreadCarpet, aim, jigsawBonus);
    }
    PropellerAim Aim() const override { return aim; }

private:
    // Both members are references, so a weigher must not outlive the aim and the bonus it was
    // built from.
    const PropellerAim& aim;
    const Ref<ElementSprite>& jigsawBonus;
};

// One list serves all calls and is emptied on each, so a result must be used up before the next
// call.
std::vector<Candidate>& PooledList() {
    static std::vector<Candidate> list;
    list.clear();
    return list;
}

}

// The sky object is gone but its lock bit is still set. The selection loops skip such cells first,
// since CheckSingleWeightable logs an error for them.
bool IsSkyRevealing(const MapGrid* grid) { return !grid->skySprite && HasSkyBit(grid); }

int GetObjectWeight(const Ref<ElementSprite>& target, int tileIndex, const PropellerAim& aim) {
    const int weight = target->GetPlaneTargetWeight(tileIndex, aim);
    // An object with no hit points left under this aim loses a positive weight but keeps a
    // negative one: 300 becomes 0, while -50 stays -50.
    return target->GetWeightHp(aim) == 0 && weight > 0 ? 0 : weight;
}

// Goes from the top layer down. A sky object decides alone, whatever lies below it. Without one, a
// cell with no element passes even if it has no ground, and its low weight has to rank it.
bool CheckSingleWeightable(const MapGrid* grid, bool isSpreadCarpet, const PropellerAim& aim) {
    const int cell = grid->elementIndex;
    if (MapGridEx::HasNoSkyTileLock(grid)) return false;
    if (grid->skySprite) return grid->skySprite->LockCount() < 1 && grid->skySprite->IsCanBeAttack();
    if (HasSkyBit(grid)) {
        DebugEx::LogErrorFormat("螺旋桨目标：没有天空层 却还没有移除天空锁定 elementIndex:{0}", cell);
        return false;
    }
    const Ref<ElementSprite> element = grid->elementSprite;
    if (!element) return true;
    if (element->IsMoving() || element->isExchanging || element->isInvalid) return false;
    // Tested against zero, not for being positive, so an element that reports a negative count
    // also passes. Cover and surround need a positive count.
    if (element->GetWeightHp(aim) != 0) return true;
    if (grid->coverSprite && grid->coverSprite->GetWeightHp(aim) > 0) return true;
    if (grid->surroundSprite && grid->surroundSprite->GetWeightHp(aim) > 0) return true;
    // From here on the element, cover and surround have nothing left to hit, so the cell only
    // counts if the hit reaches ground that can take it, or a bare place where carpet can be laid.
    if (!PassesToGround(element)) return false;
    if (!GroundSpriteU::GetGround(cell)) return isSpreadCarpet && !CarpetWaits(cell);
    return GroundTakesHit(grid, aim);
}

// Adds up the layers. Under a sky lock only the sky counts; otherwise element, ground or new
// carpet, surround, cover and exit bonus are summed. An element of 300 on ground of 100 under a
// cover of 200 gives 600 before the bonus.
int GetTargetWeight_Single(const MapGrid* grid, bool isSpreadCarpet, const PropellerAim& aim,
                           const Ref<ElementSprite>& jigsawBonus) {
    const int cell = grid->elementIndex;
    if (PlaneTargetU::GetPunchBoxWidget(cell)) return 0;
    if (HasSkyBit(grid)) {
        const Ref<SkySprite> sky = grid->skySprite;
        if (!sky) return 0;
        const int weight = sky->GetPlaneTargetSkyWeight(cell);
        // A sky with no hit points left can only lower the cell, and the exit bonus is added only
        // to a positive sky weight.
        if (sky->GetWeightHp(aim) == 0) return weight < 0 ? weight : 0;
        return weight <= 0 ? weight : weight + PlaneTargetU::ExitBonus(grid, true, aim);
    }
    const Ref<ElementSprite> element = grid->elementSprite;
    // Stands only when there is no element, so a wholly empty cell ranks just below one worth 0;
    // ground of 100 without an element gives 99.
    int weight = -1;
    if (element) weight = GetObjectWeight(element, cell, aim) + (element == jigsawBonus ? kJigsawBonusWeight : 0);
    // An element that ignores additions shuts out the ground and carpet below it, but surround,
    // cover and exit bonus still count.
    if (!element || !element->IgnoreAddWidget(aim)) {
        if (const Ref<GroundSprite> ground = GroundSpriteU::GetGround(cell); ground && ground->GetWeightHp(aim) > 0)
            weight += GetObjectWeight(ground, cell, aim);
        // New carpet counts only where no cover or surround object exists, even a used-up one, and
        // where no carpet lies or is being laid.
        if (isSpreadCarpet && !grid->coverSprite && !grid->surroundSprite && !CarpetWaits(cell) &&
            CarpetFreeFor(grid, aim))
            weight += CollectTargetU::IsEndCollectGoal(LevelCollectType::Carpet) ? kLastCarpetWeight : kCarpetWeight;
    }
    if (grid->surroundSprite) weight += GetObjectWeight(grid->surroundSprite, cell, aim);
    if (grid->coverSprite) weight += GetObjectWeight(grid->coverSprite, cell, aim);
    weight += PlaneTargetU::ExitBonus(grid, false, aim);
    // A used-up element whose cell adds up to nothing is put level with an empty cell.
    if (weight == 0 && element && element->GetWeightHp(aim) == 0) return -1;
    return weight;
}

// Answers 0 for a cell that is dead, being revealed or not weightable, so 0 does not tell these
// apart from a weightable cell worth nothing. A weightable cell may also come out negative.
int GetLandingWeight(const MapGrid* grid, bool spreadCarpet, const PropellerAim& aim,
                     const Ref<ElementSprite>& jigsawBonus) {
    const PropellerAim weighed(aim, true);
    if (!IsLive(grid) || IsSkyRevealing(grid)) return 0;
    if (!CheckSingleWeightable(grid, spreadCarpet, weighed)) return 0;
    return GetTargetWeight_Single(grid, spreadCarpet, weighed, jigsawBonus);
}

// Looks for the piece closest to done: one that needs a single hit is returned at once, otherwise
// the first that needs two. Hit points of 3, 2, 1 in shuffled order give the last piece; 3, 2, 2
// give the second. Locked, covered or surrounded pieces are passed over.
Ref<ElementSprite> SelectJigsawBonus(const PropellerAim& aim) {
    if (!JigsawU::HasOneEmptyGridJigsaw()) return nullptr;
    Ref<ElementSprite> twoHits;
    for (const int cell : JigsawOrder()) {
        const MapGrid* grid = MapGridU::GetMapGrid(cell);
        if (!IsLive(grid) || grid->lockType != TileLockType::None || grid->coverSprite || grid->surroundSprite)
            continue;
        const Ref<ElementSprite> piece = grid->elementSprite;
        if (!piece.Is<IJigsawPiece>() || piece->IsMoving() || piece->isExchanging || !piece->IsCanBeAttack()) continue;
        const int hp = piece->GetWeightHp(aim);
        if (hp == 1) return piece;
        if (hp == 2 && !twoHits) twoHits = piece;
    }
    return twoHits;
}

void GetTargetTileList(PlaneWeightType type, std::vector<Candidate>& list, const PropellerAim& aim,
                       const Ref<ElementSprite>& jigsawBonus, bool spreadCarpet, int previousIndex,
                       int minLandingWeight) {
    // A first rocket or bomb choice leaves `item` and `landing` at 0 and compares areas alone; the
    // landing cells are weighed only for the ties, after the loop.
    const bool judgeLanding = type == PlaneWeightType::Single || previousIndex >= 0;
    const PropellerWeigher weigher(aim, jigsawBonus);
    // Starting from the lowest int lets a cell with a negative weight win when nothing better
    // exists.
    int bestItem = kLowest;
    int bestWeight = kLowest;
    bool bestMeets = false;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!IsLive(grid) || grid->elementIndex == previousIndex || IsSkyRevealing(grid)) continue;
        if (grid->skySprite && !grid->skySprite->IsCanBeAttack()) continue;
        int item = 0;
        int landing = 0;
        std::optional<int> centre;
        if (judgeLanding) {
            const bool ok = CheckSingleWeightable(grid, spreadCarpet, aim);
            if (type == PlaneWeightType::Single && !ok) continue;
            item = GetTargetWeight_Single(grid, spreadCarpet, aim, jigsawBonus);
            centre = item;
            // A rocket or bomb may still land on a cell that fails the check; its landing then
            // counts as 0, while `item` keeps the weight for the score and for ties.
            landing = ok ? item : 0;
        }
        const bool meets = landing >= minLandingWeight;
        // Reaching the minimum beats any score. With a minimum of 100, a cell landing at 80 holds
        // the list only until one landing at 120 turns up, and from then on cells below 100 are
        // skipped.
        if (bestMeets && !meets) continue;
        int score = item;
        if (meets) {
            switch (type) {
            case PlaneWeightType::Bomb: score = PlaneTargetU::BombWeight(grid, spreadCarpet, weigher, centre); break;
            case PlaneWeightType::Col: score = PlaneTargetU::ColumnWeight(grid, spreadCarpet, weigher, centre); break;
            case PlaneWeightType::Row: score = PlaneTargetU::RowWeight(grid, spreadCarpet, weigher, centre); break;
            default: break;
            }
        }
        // Since cells that fall short were skipped once one had met the minimum, a difference here
        // always means a change for the better. Equal scores are settled by the landing cell's own
        // weight.
        if (meets != bestMeets || score > bestWeight || (score == bestWeight && item > bestItem)) {
            list.clear();
            bestItem = item;
            bestWeight = score;
            bestMeets = meets;
        }
        if (item == bestItem && score == bestWeight) list.emplace_back(grid->elementIndex, landing);
    }
    if (judgeLanding) return;
    // Equal areas: the landing cell's own worth decides.
    std::vector<Candidate> kept;
    int bestOwn = kLowest;
    for (const auto& [cell, _] : list) {
        const MapGrid* grid = MapGridU::GetMapGrid(cell);
        const int own = GetTargetWeight_Single(grid, spreadCarpet, aim, jigsawBonus);
        if (own > bestOwn) {
            kept.clear();
            bestOwn = own;
        }
        // If three areas tie and the landing cells weigh 200, 200 and 50, the first two are kept.
        // Each carries 200 as its landing weight, or 0 if it cannot be struck singly.
        if (own == bestOwn) kept.emplace_back(cell, CheckSingleWeightable(grid, spreadCarpet, aim) ? own : 0);
    }
    list = std::move(kept);
}

Candidate SelectRandomTarget(bool spreadCarpet, const PropellerAim& aim, const Ref<ElementSprite>& jigsawBonus,
                             int previousIndex, int minLandingWeight) {
    std::vector<Candidate> finishing;
    std::vector<Candidate> plain;
    // Holds the heaviest cell below the minimum and is used only when both lists stay empty. Its
    // index of -1 tells the caller that no cell was found.
    Candidate fallback{-1, kLowest};
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!IsLive(grid) || grid->elementIndex == previousIndex || IsSkyRevealing(grid)) continue;
        if (!CheckSingleWeightable(grid, spreadCarpet, aim)) continue;
        const int cell = grid->elementIndex;
        const Ref<ILargeElement> large = PlaneTargetU::MultiCellObjectHit(grid);
        const bool isFinishing = large && large->IsLastBlood(cell, aim);
        // Once a finishing cell is listed, plain ones no longer matter and need no weighing. Plain
        // cells listed earlier are ignored at the draw.
        if (!isFinishing && !finishing.empty()) continue;
        const int weight = GetTargetWeight_Single(grid, spreadCarpet, aim, jigsawBonus);
        if (weight >= minLandingWeight) {
            // A plain cell must be worth at least 1 even if the minimum is lower, and is then
            // dropped altogether, not kept as the fallback. A finishing cell needs only the
            // minimum.
            if (!isFinishing && weight < 1) continue;
            (isFinishing ? finishing : plain).emplace_back(cell, weight);
        } else if (fallback.first < 0 || fallback.second < weight) {
            fallback = {cell, weight};
        }
    }
    const std::vector<Candidate>& from = finishing.empty() ? plain : finishing;
    if (from.empty()) return fallback;
    // The upper bound is excluded here, whereas randomInt in SelectTarget includes it and is
    // therefore given the size less one.
    return from[Random::Range(0, int(from.size()))];
}

Candidate SelectTarget(PlaneWeightType type, bool random, bool spreadCarpet, const PropellerAim& aim,
                       const Ref<ElementSprite>& jigsawBonus, int previousIndex, int minLandingWeight) {
    if (random) {
        const Candidate drawn = SelectRandomTarget(spreadCarpet, aim, jigsawBonus, previousIndex, minLandingWeight);
        // A first choice that finds nothing at random goes on to the weighed search; a later
        // choice returns its -1 as it is.
        if (previousIndex >= 0 || drawn.first >= 0) return drawn;
    }
    // A first weighed choice picks its own jigsaw bonus; a later one keeps the piece it was
    // handed.
    const Ref<ElementSprite> bonus = previousIndex < 0 ? SelectJigsawBonus(aim) : jigsawBonus;
    std::vector<Candidate>& list = PooledList();
    GetTargetTileList(type, list, aim, bonus, spreadCarpet, previousIndex, minLandingWeight);
    // With no candidate, a first choice answers cell 0 and a later one -1, so callers must not
    // read the two alike.
    if (list.empty()) return {previousIndex >= 0 ? -1 : 0, 0};
    return list[RandomU::randomInt(0, int(list.size()) - 1)];
}

Ref<ElementSprite> GetUpperTarget(const MapGrid* grid) {
    if (grid->skySprite) return grid->skySprite;
    if (grid->coverSprite) return grid->coverSprite;
    return grid->surroundSprite;
}

// Returns the object that takes the hit and the ground struck with it; either may be null. The
// topmost layer with hit points left ends the search even when it cannot be attacked, so nothing
// beneath it is aimed at.
std::pair<Ref<ElementSprite>, Ref<ElementSprite>> GetAimedTargets(const MapGrid* grid, const PropellerAim& aim) {
    if (!IsLive(grid) || MapGridEx::HasNoSkyTileLock(grid) || IsSkyRevealing(grid)) return {};
    if (const Ref<SkySprite> sky = grid->skySprite) {
        if (sky->IsCanBeAttack() && sky->LockCount() < 1 && sky->GetWeightHp(aim) > 0) return {sky, nullptr};
        return {};
    }
    if (const Ref<CoverSprite> cover = grid->coverSprite; cover && cover->GetWeightHp(aim) >= 1)
        return cover->IsCanBeAttack() ? std::pair<Ref<ElementSprite>, Ref<ElementSprite>>{cover, nullptr}
                                      : std::pair<Ref<ElementSprite>, Ref<ElementSprite>>{};
    const Ref<ElementSprite> element = grid->elementSprite;
    if (const Ref<SurroundSprite> surround = grid->surroundSprite; surround && surround->GetWeightHp(aim) >= 1) {
        if (surround->IsCanBeAttack() && !(element && element->isDropMoving())) return {surround, nullptr};
        return {};
    }
    // Reads the element's plain hit points, not those left under the aim; above 1, neither the can
    // nor its ground is aimed at.
    if (element.Is<PaintCan>() && element->Hp() > 1) return {};
    const int hp = element ? element->GetWeightHp(aim) : 0;
    const bool exitCollected = element.Is<IExitCollect>();
    Ref<ElementSprite> target;
    if (element && !element->isDropMoving() && hp != 0 && !exitCollected && element->IsCanBeAttack()) target = element;
    // A gem or special can be struck together with its ground. Other elements give way only when
    // used up, destroyable and of one cell, while an exit piece is never the target itself but
    // always lets the hit through.
    const bool reachesGround =
        !element || exitCollected ||
        ((element.Is<FiveColorSprite>() || element.Is<SpecialSprite>()) && element->IsCanEffectGround()) ||
        (hp == 0 && element->IsCanDestroy() && !element.Is<LargeSprite>());
    Ref<ElementSprite> ground;
    if (reachesGround && GroundTakesHit(grid, aim)) ground = GroundSpriteU::GetGround(grid->elementIndex);
    return {target, ground};
}

// Stricter than the weight check, as any lock on the cell rules it out. Layers without hit points
// do not stand in the way, nor do gems and specials even with some left; the place must have
// neither ground nor carpet.
bool CanAimCarpet(const MapGrid* grid, const PropellerAim& aim) {
    if (!IsLive(grid) || grid->lockType != TileLockType::None || !CarpetFreeFor(grid, aim)) return false;
    if (grid->skySprite && grid->skySprite->GetWeightHp(aim) > 0) return false;
    if (grid->coverSprite && grid->coverSprite->GetWeightHp(aim) > 0) return false;
    if (grid->surroundSprite && grid->surroundSprite->GetWeightHp(aim) > 0) return false;
    if (const Ref<ElementSprite> element = grid->elementSprite;
        element && !element.Is<FiveColorSprite>() && !element.Is<SpecialSprite>() && element->GetWeightHp(aim) != 0)
        return false;
    return !GroundSpriteU::GetGround(grid->elementIndex) && !CarpetWaits(grid->elementIndex);
}

}
