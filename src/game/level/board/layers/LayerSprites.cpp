/*
 * Shares out the handling of hit points, booked hits and cell slots among the layers round a
 * cell's element. A booked hit is a lock taken ahead of the landing. Breaking a ground, cover,
 * surround or sky here lands the booked hits first, then as many more as it still shows. Ground
 * derives its Hp again whenever its shown points or its locks change. A surround leaves one cell's
 * slot and enters another's as its element drops, in two separate calls, and a sky gives up slot
 * and lock together when its cell is freed.
 */
#include "game/level/board/layers/LayerSprites.h"

#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(LayerSprite);
FIELDS(GroundSprite, FIELD(groundType));
FIELDS(ShieldSprite);
FIELDS(CoverSprite, FIELD(coverType));
FIELDS(SurroundSprite, FIELD(surroundType));
FIELDS(SkySprite, FIELD(skyType));

namespace {

template <class... Args>
void TraceSurround(std::string_view pattern, const Args&... args) {
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat(pattern, args...);
}

}

void LayerSprite::Init(int tileIndex) {
    ElementSprite::Init(tileIndex);
    PlaceOn(tileIndex);
}

// Sets the index and the position only; entering the layer in the cell's slot is a separate step.
void LayerSprite::PlaceOn(int tileIndex) {
    elementIndex = tileIndex;
    node->SetPosition(ILevelLogic::Instance()->getTilePosition(tileIndex));
}

void LayerSprite::OnClick() {
    ElementSprite::OnClick();
    AddAndReduceOrder_OnClick(0.5f);
}

// ---- Ground ----

void GroundSprite::StoreShowHp(int value) {
    ElementSprite::StoreShowHp(value);
    // The class's own StoreHp is empty, so the derived value goes in through BaseElement. With 3
    // points shown and 1 lock, Hp is 2.
    BaseElement::StoreHp(showHp() - LockCount());
}

void GroundSprite::SetLockCount(int value) {
    ElementSprite::SetLockCount(value);
    BaseElement::StoreHp(showHp() - LockCount());
}

void GroundSprite::InitSkyCoverHidden() {
    if (SkySpriteU::IsVine(elementIndex)) SetHidden(true);
}

bool GroundSprite::Attacked(bool) {
    // Only a plane's booking is released here, and the flag drops with the last lock. Shown points
    // are not touched.
    if (isPlaneLock && LockCount() > 0) {
        RemoveLock();
        isPlaneLock = LockCount() > 0;
    }
    return true;
}

void GroundSprite::Breaked(int) {
    // The count is copied first, since RemoveLock works on the very number that the loop runs
    // down.
    for (int booked = LockCount(); booked > 0; --booked) {
        RemoveLock();
        Attacked(true);
    }
    // Read only now, so that points taken by the booked hits are not hit again.
    for (int left = showHp(); left > 0; --left) Attacked(true);
}

void GroundSprite::OnPreLoad(int count) { TilePool::Instance()->SetGroundPool(groundType, count); }

// ---- Cover and surround ----

int ShieldSprite::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // With no points left for this aim the weight is zero, whatever the base would add.
    return GetWeightHp(aim) == 0 ? 0 : ElementSprite::GetPlaneTargetWeight(targetIndex, aim);
}

void ShieldSprite::Breaked(int) {
    // The same two passes as for ground: each booked hit gives back its lock before it lands, and
    // the shown points are read afterwards.
    for (int booked = LockCount(); booked > 0; --booked) {
        RemoveLock();
        Attacked(elementIndex, true, 0, true, false);
    }
    for (int left = showHp(); left > 0; --left) Attacked(elementIndex, true, 0, true, false);
}

void CoverSprite::Destroyed() {
    MarkAndReturnToPool();
    // The drop time is absolute, now plus the delay. A delay of zero or less leaves the cell's
    // time as it was.
    if (UseBaseRemoveDeleyDropTime() && RemoveDeleyDropTime() > 0)
        MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
}

void CoverSprite::OnPreLoad(int count) { TilePool::Instance()->SetCoverPool(coverType, count); }

void SurroundSprite::StoreHp(int value) {
    ElementSprite::StoreHp(value);
    TraceSurround("IceCube Hp:{0} Index:{1} InstanceID:{2}", value, elementIndex, InstanceID());
}

void SurroundSprite::StoreShowHp(int value) {
    ElementSprite::StoreShowHp(value);
    TraceSurround("IceCube showHp:{0} Index:{1} InstanceID:{2}", value, elementIndex, InstanceID());
}

void SurroundSprite::BindToDropElement(Ref<ElementSprite> element) {
    TraceSurround("TestSurroumd AddBind ByDropElement elementIndex:{0} InstanceID:{1} element:{2}", elementIndex,
                  InstanceID(), element->Describe());
}

void SurroundSprite::RemoveBindByNewBind() {
    TraceSurround("TestSurroumd RemoveBind ByNewBind elementIndex:{0} InstanceID:{1}", elementIndex, InstanceID());
}

void SurroundSprite::RemoveByDropBind() {
    TraceSurround("TestSurroumd RemoveSurround ByDropBind elementIndex:{0} InstanceID:{1}", elementIndex, InstanceID());
    const Ref<SurroundSprite> occupant = SurroundSpriteU::GetSurround(elementIndex);
    // Clears the slot only while this surround holds it; otherwise another one's entry would be
    // lost.
    if (occupant == this) return SurroundSpriteU::RemoveSurround(elementIndex);
    DebugEx::LogErrorFormat(
        "Error:RemoveByDropBind 该格 surround 不是自己 elementIndex:{0} InstanceID:{1} occupant:{2}", elementIndex,
        InstanceID(), occupant ? occupant->InstanceID() : 0);
}

void SurroundSprite::ChangeByDropBind(int target) {
    TraceSurround("TestSurroumd AddSurround ByDropBind elementIndex:{0} dropingToIndex:{1} InstanceID:{2}",
                  elementIndex, target, InstanceID());
    // A surround with no points shown must not enter a new slot. The two messages tell whether its
    // old cell still lists it.
    if (showHp() == 0) {
        const bool stillRegistered = SurroundSpriteU::GetSurround(elementIndex) == this;
        return DebugEx::LogErrorFormat(stillRegistered
                                           ? "Error:错误1 ChangeByDropBind dropingToIndex:{0} InstanceID:{1}"
                                           : "Error:错误2 ChangeByDropBind dropingToIndex:{0} InstanceID:{1}",
                                       target, InstanceID());
    }
    const Ref<SurroundSprite> occupant = SurroundSpriteU::GetSurround(target);
    // An occupant that shows no points does not block the move; its entry is replaced.
    if (occupant && occupant != this && occupant->showHp() > 0)
        return DebugEx::LogErrorFormat(
            "Error:错误3 ChangeByDropBind dest occupied dropingToIndex:{0} InstanceID:{1} occupant:{2}", target,
            InstanceID(), occupant->InstanceID());
    // The old slot is not cleared here. RemoveByDropBind does that, and finds it by elementIndex,
    // so it has to run before the index changes.
    SurroundSpriteU::AddSurround(target, this);
    elementIndex = target;
}

// ---- Sky ----

void SkySprite::OnEnable() {
    if (!LEMgr::Instance()) ElementSprite::OnEnable();
}

void SkySprite::OnDisable() {
    if (!LEMgr::Instance()) ElementSprite::OnDisable();
}

void SkySprite::Attacked() {
    RemoveLock();
    PlayBeAttackedSound();
}

void SkySprite::Breaked(int) {
    // A booked hit took its point ahead, so it only lands; the hits after it must also call
    // ReduceHp.
    for (int booked = LockCount(); booked > 0; --booked) Attacked();
    for (int left = showHp(); left > 0; --left) {
        ReduceHp();
        Attacked();
    }
}

void SkySprite::BreakOnce() {
    if (LockCount() < 1)
        ReduceHp();
    else
        RemoveLock();
    Attacked();
}

void SkySprite::FreeCell() {
    constexpr float kMatchDelay = 0.15f;
    // The slot may already hold another sky, which has to stay.
    if (SkySpriteU::GetSky(elementIndex) == this) SkySpriteU::RemoveSkySprite(elementIndex);
    SkySpriteU::UnlockTile(elementIndex, TileLockType::Sky);
    // The delay starts only when no check was pending. If one cell is freed at 10.00 and another
    // at 10.10 with the check still pending, the time stays 10.15.
    if (!std::exchange(ILevelLogic::isNeedCheckMatch, true))
        ILevelLogic::checkMatchDelayTime = Time::Now() + kMatchDelay;
}

int SkySprite::GetPlaneTargetSkyWeight(int) {
    // With Weight 10, TargetWeight 5 and a last-collect bonus of 20, the result is 10 when not
    // needed, 15 when needed and 35 when IsEndCollectGoal also holds.
    if (!CollectTargetU::isNeedCollect(collectType)) return excel->Weight;
    return excel->Weight + excel->TargetWeight +
           (CollectTargetU::IsEndCollectGoal(collectType) ? LastCollectAddWeight() : 0);
}
