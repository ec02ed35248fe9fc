/*
 * Marks the cells that still hold something a goal needs. PlayAimTipEffect picks the cells, and
 * PlayPlaneLockEffect keeps one pooled marker for each in lockEffectDic. A marker goes back to the
 * pool when its life time is over or when StopAllAimTipEffect runs, whichever is first.
 */
#include "game/level/board/EffectMgr.h"

#include "game/level/board/FxPool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(EffectMgr);

namespace {

constexpr float kMarkerReplayTime = 1.5f;
constexpr float kMarkerLifeTime = 3.5f;

bool DeservesMarker(Ref<ElementSprite> view) {
    return view && view->excel->isTip >= 1 && CollectTargetU::isNeedCollect(view->collectType);
}

bool DeservesMarker(const MapGrid& grid) {
    // A sky decides for the whole cell: if it deserves no marker, nothing beneath it is
    // considered.
    if (grid.skySprite) return DeservesMarker(grid.skySprite);
    return DeservesMarker(grid.coverSprite) || DeservesMarker(grid.surroundSprite) ||
           (DeservesMarker(grid.elementSprite) && !grid.elementSprite->isInvalid) ||
           DeservesMarker(GroundSpriteU::GetGround(grid.elementIndex)); // origami is in no cell's ground slot
}

void PutMarkerAway(Ref<Node> marker) {
    if (!marker) return;
    // Pending delays are cancelled first, or they would act on the marker after the pool had lent
    // it out again.
    CancelDelays(marker);
    if (marker->ActiveSelf()) ReturnToPool(marker);
}

}

bool EffectMgr::PlayAimTipEffect() {
    aimTiping = true;
    bool marked = false;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (MapGridEx::IsNullOrOutMapOrNullGrid(grid) || !DeservesMarker(*grid)) continue;
        PlayPlaneLockEffect(grid->elementIndex);
        marked = true;
    }
    return marked;
}

void EffectMgr::PlayPlaneLockEffect(int tileIndex) {
    // A marker still showing is kept, and its timers are not restarted.
    if (const Ref<Node> shown = lockEffectDic.ValueOr(tileIndex); shown && shown->ActiveSelf()) return;
    const Ref<Node> marker = FxPool::PlayAt(FxPool::Instance()->GetTerrianParticlePool("Total/SpecialPlaneLockEffect"),
                                            ILevelLogic::Instance()->getTilePosition(tileIndex));
    if (!marker) return;
    lockEffectDic[tileIndex] = marker;
    Delay(marker, kMarkerReplayTime, Unowned([marker] {
              marker->SetActive(false);
              marker->SetActive(true);
          }));
    Delay(marker, kMarkerLifeTime, {this, [this, marker, tileIndex] {
                                        lockEffectDic.erase(tileIndex);
                                        PutMarkerAway(marker);
                                    }});
}

void EffectMgr::StopAllAimTipEffect() {
    // Does nothing unless PlayAimTipEffect has run since the last stop, so markers placed by
    // PlayPlaneLockEffect alone live out their time.
    if (!std::exchange(aimTiping, false)) return;
    for (const auto& [cell, marker] : lockEffectDic) PutMarkerAway(marker);
    lockEffectDic.clear();
}
