/*
 * Starts a booster and supplies the cell-level steps that hits are built from. ActiveBooster hands
 * over to the kind's own start and then marks the map as being repaired, while the BoosterHits
 * functions are called later, as the hits land. These keep no state of their own: what must last
 * from one cell to the next, such as the carpet flag, is passed in by the caller.
 */
#include "game/level/boosters/Booster.h"

#include "game/level/boosters/BoosterHits.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

void Booster::ActiveBooster(int tileIndex, Vec3 buttonPosition) {
    activeBooster(tileIndex, buttonPosition);
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->SetIsRepairingMap(true);
}

namespace BoosterHits {

bool HasCarpetGoal() {
    return LevelSceneMgr::levelConfig &&
           LevelSceneMgr::levelConfig->levelTargetConfig.containLevelCollectType(LevelCollectType::Carpet);
}

Ref<FiveColorSprite> UnneededPiece(const Ref<ElementSprite>& element) {
    const Ref<FiveColorSprite> piece = element.As<FiveColorSprite>();
    // Either of the two goal checks is enough to make the piece a needed one.
    if (!piece || CollectTargetU::isNeedCollect(piece->collectType) || MapU::IsNeedCollect(piece->collectType))
        return {};
    return piece;
}

void TellNeighbours(int cell, ElementEffectSubType subtype) {
    if (const MapGrid* grid = MapGridU::GetMapGrid(cell)) grid->OnGridEffectSides(ElementEffectType::Booster, subtype);
}

void HitWithoutElement(int cell, Rule rule, bool& carpet) {
    ILevelLogic& level = *ILevelLogic::Instance();
    if (const Ref<SkySprite> sky = SkySpriteU::GetSky(cell)) {
        if (rule == Rule::Hammer) return sky->Attacked();
        // A sky that is already locked takes no second hit, and the rest of the cell is left alone
        // with it.
        if (sky->LockCount() > 0) return;
        sky->AddLock();
        sky->AddLockProtectTime(1);
        return sky->Attacked();
    }
    Ref<ElementSprite> shield = CoverSpriteU::GetCover(cell);
    if (!shield) shield = SurroundSpriteU::GetSurround(cell);
    if (shield) {
        // A locked shield takes no hit, yet the return below still keeps the carpet and ground
        // steps from running.
        if (shield->LockCount() == 0) shield->Attacked(cell, true, 0, true, false);
        return;
    }
    // The flag belongs to the caller's sweep: once one cell turns it on, later cells lay carpet
    // without asking again.
    if (!carpet && rule == Rule::Line) carpet = level.CanCreateCarpet(cell, true);
    if (carpet) level.CreateCarpet(cell, true, DirectionType::None, 0);
    MapDestroyU::DestroyGroundElement(cell, true);
}

void Nudge(int cell, Vec3 direction) {
    if (DeviceU::IsLowDevice()) return;
    constexpr float kReach = 0.1f, kOut = 0.1f, kBack = 0.2f;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<ElementSprite> piece = level->GetElementSprite(cell, false);
    if (!piece || piece.Is<LargeSprite>() || piece->excel->AttackMove != 1 || piece->IsMoving() ||
        piece->isExchanging || piece->LockCount() != 0)
        return;
    Tween::KillAll(piece->node);
    // The way back aims at the cell's own position, not at where the piece stood when nudged. A
    // piece whose earlier tween was just killed half way would otherwise settle off its cell.
    const Vec3 home = level->getTilePosition(cell);
    Tween::Sequence()
        .Append(Tween::Move(piece->node, piece->node->Position() + direction * kReach, kOut))
        .Append(Tween::Move(piece->node, home, kBack))
        .SetTarget(piece->node);
}

// `until` is a point on the Time::Now() clock, not a duration.
void HoldRefill(int cell, float until) { MapGridU::SetDropTime(cell, until); }

} // namespace BoosterHits
