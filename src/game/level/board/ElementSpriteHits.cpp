// Booking and landing hits, leaving the board, and an element's worth as a target.
#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/ElementWatch.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/resources/ResU.h"

namespace {

// The time limit frees the element if the booked hit never arrives. Otherwise it could neither
// fall nor match again.
void LockForBookedHit(ElementSprite& element) {
    constexpr float kLongestWaitForHit = 10;
    element.AddLock();
    element.AddLockProtectTime(kLongestWaitForHit);
}

}

void ElementSprite::StoreHp(int value) {
    // Only a drop by exactly one counts as a booking. Other changes, such as putting Hp back in
    // step with showHp, pass unrecorded, and the value is stored either way.
    if (watch && value == Hp() - 1) {
        if (Hp() == 0) DebugEx::LogErrorFormat("血量预扣超过上限 base.Hp:{0} value:{1}", Hp(), value);
        watch->hitBooked.Start();
        watch->bookings.Record();
    }
    BaseElement::StoreHp(value);
}

void ElementSprite::StoreShowHp(int value) {
    if (watch && showHp() == 0 && value == -1 && excel->Hp > 0) DebugEx::LogError("血量实际扣除超过上限");
    BaseElement::StoreShowHp(value);
}

// Hits pass the layers from the top, through any that has no hit points left to book.
PreReduceHpType ElementSprite::LayerThatTakesHit(bool isSide, bool booking) const {
    using enum ::PreReduceHpType;
    // A layer that ignores side hits stops them; they do not pass on to the layer below.
    const auto ignoresSideHit = [&](const BaseElement& layer) { return isSide && !layer.IsCanBeSide(); };
    if (!InMap() || SkySpriteU::HasNoSkyTileLock(elementIndex)) return None;

    if (const Ref<SkySprite> sky = SkySpriteU::GetSky(elementIndex)) {
        // A locked sky shields everything beneath it, even when its own hit points are all booked.
        if (ignoresSideHit(*sky) || sky->LockCount() > 0 || !sky->IsCanBeAttack()) return None;
        if (sky->Hp() > 0 && IsMoving()) {
            DebugEx::LogErrorFormat("elementIndex:{0} 锁定错误：移动中被锁定，因为天空层可受击与自己不可受击冲突",
                                    elementIndex);
            return None;
        }
        // An unlocked sky with none left lets the hit through. With sky 0, cover 1 and element 2,
        // the first hit is booked on the cover and the next on the element.
        if (sky->Hp() > 0) return Sky;
    } else if (SkySpriteU::IsTileLock(elementIndex, TileLockType::Sky)) {
        DebugEx::LogErrorFormat("元素PreReduceHp失败：没有天空层 却还没有移除天空锁定 elementIndex:{0}", elementIndex);
        return None;
    }
    if (const Ref<CoverSprite> cover = CoverSpriteU::GetCover(elementIndex)) {
        if (ignoresSideHit(*cover)) return None;
        if (cover->Hp() > 0) return Cover;
    }
    if (const Ref<SurroundSprite> surround = SurroundSpriteU::GetSurround(elementIndex)) {
        // A mere check skips the tests for moving and attackable, so PreCheckCanReduceHp can
        // answer true where PreReduceHp then refuses.
        if (ignoresSideHit(*surround) || (booking && (IsMoving() || !surround->IsCanBeAttack()))) return None;
        if (surround->Hp() > 0) return Surround;
    }
    if (ignoresSideHit(*this) || IsMoving() || isExchanging) return None;
    return IsCanBeAttack() && IsCanbePreAttackState(isSide) ? Element : None;
}

bool ElementSprite::PreCheckCanReduceHp(bool isSide) const {
    return LayerThatTakesHit(isSide, false) != ::PreReduceHpType::None;
}

bool ElementSprite::PreReduceHp(bool isSide) {
    using enum ::PreReduceHpType;
    // Kept in the field, even when it is None, for whoever lands the hit later.
    PreReduceHpType = LayerThatTakesHit(isSide, true);
    switch (PreReduceHpType) {
    case None: return false;
    case Sky:
        SkySpriteU::GetSky(elementIndex)->ReduceHp();
        // The sky gets a lock of its own, and a locked sky takes no hit, so it has one booked hit
        // at a time.
        LockForBookedHit(*SkySpriteU::GetSky(elementIndex));
        break;
    case Cover: CoverSpriteU::GetCover(elementIndex)->ReduceHp(); break;
    case Surround: SurroundSpriteU::GetSurround(elementIndex)->ReduceHp(); break;
    case Element: ReduceHp(); break;
    }
    // The element is locked whichever layer took the hit, which keeps it in place until the hit
    // lands.
    LockForBookedHit(*this);
    return true;
}

void ElementSprite::Attacked(int, bool, float delay, bool, bool) {
    AddAndReduceOrder_OnAtk(0.5f);
    // Booking lowered Hp, and landing lowers showHp. With 3 hit points and two hits booked, Hp is
    // 1 and showHp 3; the first landing brings showHp to 2, and it reaches 1 with the second.
    StoreShowHp(showHp() - 1);
    if (showHp() != 0)
        UpdateElementSprite();
    else if (delay > 0)
        Delay(node, delay, {this, &ElementSprite::DestroyAndCollect});
    else
        DestroyAndCollect();
    PlayBeAttackedSound();
}

void ElementSprite::DestroyAndCollect() {
    Destroyed();
    CollectIfNeeded();
}

void ElementSprite::CollectIfNeeded() {
    if (CollectTargetU::isNeedCollect(collectType)) Collected();
}

void ElementSprite::LoadForLevel(std::string_view path) {
    ResU::LoadAsset<Template>(path, Unowned([](const std::string& loaded, Template) {
                                  // The load may finish after the level has gone, and then there
                                  // is no level to hand it to.
                                  if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
                                      level->AddUnloadRes(loaded);
                              }));
}

bool ElementSprite::RefusesSpentHit() const {
    if (showHp() < 1) DebugEx::LogError("扣血超过实际血量");
    return showHp() < 1;
}

void ElementSprite::SendRescueEnergy() const {
    ObserverMgr::notifyObserver("Rescue_Element_Energy", 1, node->Position());
}

bool ElementSprite::CountGoalInPlace() const {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return false;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
    return true;
}

void ElementSprite::SideAttacked(int atkedElementIndex, int matchColorType) {
    // A cell that is part of a match itself takes no side hit from it.
    if (std::ranges::count(ILevelLogic::Instance()->Board().AllMatchedIndex, atkedElementIndex) > 0) return;
    if (!PreReduceHp(true)) return;
    // A side hit lands within this call, so the lock just taken by the booking is given back at
    // once.
    RemoveLock();

    const Ref<SkySprite> sky = SkySpriteU::GetSky(atkedElementIndex);
    const Ref<CoverSprite> cover = CoverSpriteU::GetCover(atkedElementIndex);
    if (sky && sky->IsCanDestroy()) {
        MapDestroyU::DestroySky(atkedElementIndex);
        // Each lock stands for one booked hit, so Hp should equal showHp minus the locks: 3 shown
        // with 1 lock means 2. Hp is put right if it differs.
        if (Hp() == showHp() - LockCount()) return;
        StoreHp(showHp() - LockCount());
        DebugEx::LogErrorFormat("解锁后 预扣修复 {0} {1}", elementIndex, Describe());
    } else if (cover) {
        if (cover->IsCanDestroy() && cover->IsCanBeSide()) MapDestroyU::DestroyCover(atkedElementIndex, false);
    } else if (!SurroundSpriteU::IsSurround(atkedElementIndex)) {
        OnPreSideRealAttackedElement(atkedElementIndex, matchColorType);
        Attacked(atkedElementIndex, false, 0, true, false);
    }
}

void ElementSprite::Breaked(int atkedElementIndex) {
    // Hits already booked land first, then the rest are booked and landed one by one. With showHp
    // 3 and one lock, the first loop lands 1 and the second 2. Both counts are copied up front
    // because the loops change what they were read from.
    for (int booked = LockCount(); booked > 0; --booked) {
        RemoveLock();
        Attacked(atkedElementIndex, true, 0, true, false);
    }
    for (int left = showHp(); left > 0 && PreReduceHp(false); --left) {
        RemoveLock();
        Attacked(atkedElementIndex, true, 0, false, false);
    }
}

bool ElementSprite::CheckIsCollectedByElement() {
    if (!MapU::IsNeedCollect(collectType)) return false;
    MapU::CollectedElementTarget(collectType, node->Position(), excel->isFlyToCollectTarget == 1);
    return true;
}

void ElementSprite::Destroyed() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Done while the node is still in its place, since it reads the position.
    CheckIsCollectedByElement();
    if (InMap()) {
        if (const auto occupant = level->GetElementSprite(elementIndex); watch && occupant != this)
            DebugEx::LogErrorFormat("Destroyed Error {0} {1} {2}", elementIndex, Describe(),
                                    occupant ? occupant->Describe() : "");
        level->SetElementSprite(elementIndex, nullptr, false);
        // The cell stays closed to falling elements until this moment: a delay of 0.5 opens it
        // half a second from now.
        if (UseBaseRemoveDeleyDropTime() && RemoveDeleyDropTime() > 0)
            MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
    }
    MarkAndReturnToPool();
    level->countControl_sub(this);
}

void ElementSprite::Collected() {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return;
    // Counted at once, not when the icon reaches the goal.
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    if (CollectTargetU::isNeedFlyTopToCollect(this)) {
        if (const Ref<Node> icon = TilePool::Instance()->GetCollectTargetPool(collectType)->ApplyObject(false)) {
            icon->SetPosition(node->Position());
            icon->SetLocalScale(CollectedScale());
            icon->GetComponent<SpriteRenderer>()->SetSortingOrder(kFlightOrder);
            icon->SetLayer(kFlightLayer);
            // Shown last, once position, scale, order and layer are set, so it never appears with
            // those of its previous use.
            icon->SetActive(true);
            ILevelLogic::Instance()->MoveToUIGoalItem(icon, collectType, goalIndex, Col() > kFlightMiddleCol, true);
            return;
        }
        DebugEx::LogError("没有收集表现的物体，补救：直接完成本次收集");
    }
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}

const ElementVo& ElementSprite::RowForHp(int hitPoints) const {
    // At full hit points or above, its own row serves. With 3 in the row and 1 left, the row for 1
    // is looked up, and its own is the fallback if there is none.
    if (hitPoints >= excel->Hp) return *excel;
    const ElementVo* stage = ElementCFG::getVo(ElementU::GetVoIdByHp(voId, excel->Hp, hitPoints));
    return stage ? *stage : *excel;
}

int ElementSprite::GetWeightAimingCount(PropellerAim aim) const {
    if (!aim.IncludeAiming || AimingCount <= 0) return 0;
    // The comparison counts as 1, so whoever is asking does not count itself: 3 aiming, one of
    // them the asker, gives 2.
    return AimingCount - (aim.ExcludedTarget == this || aim.ExcludedGround == this);
}

int ElementSprite::GetWeightHp(PropellerAim aim) const {
    // Values below 1 go back unchanged, so -1 stays apart from 0, which means nothing left to hit.
    if (Hp() < 1 || !aim.IncludeAiming) return Hp();
    const int ownAim = aim.ExcludedTarget == this || aim.ExcludedGround == this;
    // Every other one aiming is taken as a hit to come: Hp 3 with two aiming, one of them the
    // asker, leaves 2.
    return std::max(0, Hp() - (std::max(AimingCount, 0) - ownAim));
}

int ElementSprite::GetPlaneTargetWeight(int, PropellerAim aim) {
    constexpr int kEarnsLastGoalWeight = 1000;
    const int hitPoints = GetWeightHp(aim);
    // Kinds whose row has no positive Hp go on and are weighed all the same.
    if (hitPoints < 1 && excel->Hp > 0) return 0;
    const ElementVo& row = RowForHp(hitPoints);
    const auto asGoal = [&](LevelCollectType goal, int ifLastGoal) {
        return row.Weight + row.TargetWeight + (CollectTargetU::IsEndCollectGoal(goal) ? ifLastGoal : 0);
    };
    // Its own goal comes before one that it earns. With Weight 10, TargetWeight 50 and the last
    // open goal at the default 2000, the result is 2060; off goal it is just 10.
    if (CollectTargetU::isNeedCollect(collectType)) return asGoal(collectType, LastCollectAddWeight());
    const auto* earner = dynamic_cast<IEarnElement*>(this);
    if (earner && CollectTargetU::isNeedCollect(earner->earnElementCollectType()))
        return asGoal(earner->earnElementCollectType(), kEarnsLastGoalWeight);
    return row.Weight;
}

bool ElementSprite::IsMovingLockDead(PropellerAim aim) const {
    // Compares with exactly 0, so an element at -1 does not count as dead here.
    return IsMoving() || GetWeightHp(aim) == 0 || LockCount() >= 1 || isInvalid;
}
