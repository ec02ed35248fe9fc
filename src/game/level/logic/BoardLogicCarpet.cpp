// Carpet, which matches and blasts carry from cell to cell.
#include "game/level/logic/BoardLogic.h"

#include "engine/animation/Skeleton.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RoutineU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/CellHits.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelSceneMgr.h"

namespace {

// Carpet takes the place of the cell's ground, whatever its kind: glass, marble or a clover leaf.
Ref<GroundSprite> GroundUnderCarpet(int cell) {
    const MapGrid* grid = MapGridU::GetLiveGrid(cell);
    const Ref<GroundSprite> ground = grid ? grid->groundSprite : nullptr;
    return ground && !GroundSpriteU::GetCarpet(cell) ? ground : nullptr;
}

// A ground of more than one layer keeps carpet off.
bool AcceptsCarpet(int cell) {
    const MapGrid* grid = MapGridU::GetLiveGrid(cell);
    if (!grid || SkySpriteU::IsTileLock(cell) || grid->tileConfig->IsBareTile()) return false;
    const Ref<GroundSprite> ground = GroundUnderCarpet(cell);
    if (GroundSpriteU::GetCarpet(cell) || (ground && ground->showHp() > 1) || CellHits::IsShielded(cell)) return false;
    const Ref<ElementSprite>& element = grid->elementSprite;
    return !element || element.Is<IExitCollect>() || element->IsCanEffectGround();
}

void RedrawCarpet(int cell) {
    if (const Ref<ISplice> carpet = GroundSpriteU::GetCarpet(cell).As<ISplice>()) carpet->Refresh();
}

bool LiesAhead(int cell, int neighbor, DirectionType direction) {
    const Vec3 offset(ElementU::GetCol(neighbor) - ElementU::GetCol(cell),
                      ElementU::GetRow(cell) - ElementU::GetRow(neighbor), 0);
    return IsBetween(direction, DirectionType::Up, DirectionType::Right) &&
           glm::dot(offset, QVEnumU::ToVector3(direction)) > 0;
}

// The neighbours that lie ahead of a carpet that is rolling in `direction` join it `delay` seconds later.
void LayCarpet(Ref<ILevelLogic> level, int cell, DirectionType direction, float delay) {
    // A ground with one layer left lets carpet in, but the hit that ought to break that layer may land after the carpet
    // (a cross carpet lays its carpet first, and a spread effect may outlast the hit): the ground breaks now, so that
    // it is counted, and never goes under the carpet.
    if (GroundUnderCarpet(cell)) MapDestroyU::DestroyGroundElement(cell, true);
    if (GroundUnderCarpet(cell)) return;
    LevelSceneMgr::addAlreadyCollectCount(LevelCollectType::Carpet, 1);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", CollectTargetU::GetLevelGoalIndex(LevelCollectType::Carpet),
                                false);
    const Ref<GroundSprite> carpet = TilePool::Instance()->Take<GroundSprite>(GroundType::Carpet);
    if (!carpet) return;
    GroundSpriteU::AddGround(cell, carpet);
    carpet->elementIndex = cell;
    carpet->node->SetPosition(level->getTilePosition(cell));

    for (const int neighbor : ElementU::GetNear8(cell)) {
        if (!GroundSpriteU::GetCarpet(neighbor)) continue;
        if (delay > 0 && LiesAhead(cell, neighbor, direction))
            Delay(delay, {level, [neighbor] { RedrawCarpet(neighbor); }});
        else
            RedrawCarpet(neighbor);
    }
    RedrawCarpet(cell);
}

void LayCarpetWithSound(Ref<ILevelLogic> level, int cell) {
    if (GroundSpriteU::GetCarpet(cell)) return;
    LayCarpet(level, cell, DirectionType::None, 0);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Carpet");
}

void PlayCarpetSpread(int cell, Vec3 position) {
    const Ref<Node> effect = FxPool::PlayAt(FxPool::Instance()->GetGroundParticlePool(GroundType::Carpet), position);
    const bool isEven = (ElementU::GetRow(cell) + ElementU::GetCol(cell)) % 2 == 0;
    if (const Ref<Skeleton> skeleton = effect ? effect->GetComponentInChildren<Skeleton>() : nullptr) {
        skeleton->Play(isEven ? "active1" : "active2");
        skeleton->Advance(0);
    }
}

}

bool BoardLogic::CanCreateCarpet(int elementIndex, bool self) {
    return CanCreateCarpet(elementIndex, GetElementSprite(elementIndex), self);
}

bool BoardLogic::CanCreateCarpet(int elementIndex, Ref<ElementSprite> replaceElementSprite, bool self) {
    if (!MapGridU::GetLiveGrid(elementIndex) || CellHits::HasLayerOver(elementIndex)) return false;
    if (bool(GroundSpriteU::GetCarpet(elementIndex)) != self) return false;
    return !replaceElementSprite || replaceElementSprite->IsCanEffectGround();
}

void BoardLogic::CreateCarpet(int elementIndex, bool playAnim, DirectionType dir, float dirDelay) {
    constexpr int kSpreadFrames = 7;
    if (!AcceptsCarpet(elementIndex) || Board().waitCreateCarpetIndexDic.contains(elementIndex)) return;
    if (!playAnim) return LayCarpet(this, elementIndex, dir, dirDelay);

    PlayCarpetSpread(elementIndex, getTilePosition(elementIndex));
    Board().waitCreateCarpetIndexDic[elementIndex] = elementIndex;
    StartRoutine(RoutineU::DelayFixedFrames(kSpreadFrames,
                                            {this, [this, elementIndex] { LayCarpetWithSound(this, elementIndex); }}));
}

void BoardLogic::CreateCarpetWithoutAnim(int elementIndex) {
    if (AcceptsCarpet(elementIndex)) LayCarpetWithSound(this, elementIndex);
}
