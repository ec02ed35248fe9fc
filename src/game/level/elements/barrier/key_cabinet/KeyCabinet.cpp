#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/ObserverMgr.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/flex/snow_corner/SnowBack.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(KeyCabinet, REQUIRED(backLeftUp), REQUIRED(backRightUp), REQUIRED(backLeftDown), REQUIRED(backRightDown));

namespace {
constexpr char kRoot[] = "Assets/Res/Prefabs/Element/Barrier/KeyCabinet/KeyCabinetRoot";
constexpr char kShake[] = "KeyCabinetClip_Click";
constexpr int kLastStandingWeight = 600;

const CellGroups& Groups() { return ILevelLogic::Instance()->levelConfig->keyCabinetList; }

Ref<KeyCabinet> CabinetAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<KeyCabinet>(); }

Ref<ObjectPoolGroup> HolderOf(int groupIdx) {
    const Ref<ObjectPool> pool = TilePool::Instance()->GetBarrierSpritePool(BarrierElementType::KeyCabinet);
    if (!pool) return {};
    for (const Ref<ObjectPoolGroup>& holder : pool->groupList_KeyCabinet)
        if (holder && holder->index == groupIdx) return holder;
    return {};
}
} // namespace

void KeyCabinet::OnEnable() {
    BarrierSprite::OnEnable();
    groupIdx = -1;
}

void KeyCabinet::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    FxPool::Instance()->SetBarrierParticlePool(BarrierElementType::KeyCabinet, count);
    LoadForLevel(kRoot);
}

void KeyCabinet::Init(int tileIndex) {
    BarrierSprite::Init(tileIndex);
    isCanPlayFakeMove = false;
    if (spriteRenderer) spriteRenderer->node->SetActive(false);
    UpdateElementSprite();
    groupIdx = -1;
    const CellGroups& groups = Groups();
    for (int i = 0; i < int(groups.size()); ++i) {
        if (!Lists::Contains(groups[i], tileIndex)) continue;
        groupIdx = i;
        break;
    }
    if (const Ref<ObjectPoolGroup> holder = HolderOf(groupIdx)) node->SetParent(holder->node);
}

void KeyCabinet::SetHp(int savedShowHp) {
    StoreShowHp(savedShowHp);
    StoreHp(savedShowHp);
    UpdateElementSprite();
}

void KeyCabinet::UpdateElementSprite() {
    if (animator) animator->node->SetActive(showHp() > 0);
}

void KeyCabinet::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/Key_Cabinet_Collect"); }

void KeyCabinet::Attacked(int, bool, float delay, bool, bool) {
    if (RefusesSpentHit()) return;
    KeyCabinetU::ShakeAllKeyCabinetByGroup(groupIdx);
    StoreShowHp(showHp() - 1);
    if (showHp() == 0) {
        CollectIfNeeded();
        KeyCabinetU::CheckAllKeyCabinetDestroyByGroup(groupIdx, delay);
        SendRescueEnergy();
    }
    UpdateElementSprite();
    PlayBeAttackedSound();
    ElementSpliceU::RefreshAllKeyCabinet();
}

void KeyCabinet::DestoryByGroup() {
    Destroyed();
    AudioMgr::PlaySound("LevelScene/Key_Cabinet_Break");
}

void KeyCabinet::Destroyed() {
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(BarrierElementType::KeyCabinet), CellPosition());
    BarrierSprite::Destroyed();
}

void KeyCabinet::Shake() {
    if (animator) animator->Play(kShake, 0, VisualRandom::Range(0.0f, 0.4f));
}

void KeyCabinet::OnClick() {
    if (animator) animator->Play(kShake, 0, 0);
    AudioMgr::PlaySound("LevelScene/Key_Cabinet_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void KeyCabinet::OnSetHidden(bool hide) { node->SetActive(!hide); }

// ---- The frame ----

void KeyCabinet::Refresh() { Refresh(ElementSpliceU::GetAroundHasKeyCabinet(elementIndex, groupIdx)); }

void KeyCabinet::Refresh(const SpliceNeighbors& around) {
    using enum DirectionType;
    const bool up = around[Up], down = around[Down], left = around[Left], right = around[Right];
    const bool leftUp = around[LeftUp], rightUp = around[RightUp], leftDown = around[LeftDown],
               rightDown = around[RightDown];
    for (SnowBackCorner* corner : {(SnowBackCorner*)backLeftUp.Get(), (SnowBackCorner*)backRightUp.Get(),
                                   (SnowBackCorner*)backLeftDown.Get(), (SnowBackCorner*)backRightDown.Get()})
        corner->Reset();
    // Each edge of the frame is drawn by one corner only: the top by the upper right ones, the left by the lower left
    // ones, the right and the bottom by the lower right ones.
    if (left && up && !leftUp)
        backLeftUp->Init(true, true, false);
    else if (!left && !up)
        backLeftUp->Init(false, false, leftUp);
    else
        backLeftUp->node->SetActive(false);

    if (up && right && !rightUp)
        backRightUp->Init(true, true, false);
    else if (up)
        backRightUp->node->SetActive(false);
    else
        backRightUp->Init(right, false, rightUp);

    if (left && down && !leftDown)
        backLeftDown->Init(true, true, false);
    else if (left)
        backLeftDown->node->SetActive(false);
    else
        backLeftDown->Init(false, down, leftDown);

    backRightDown->Init(right, down, rightDown);
}

// ---- As a target ----

int KeyCabinet::StandingInGroup(PropellerAim aim) const {
    if (!Lists::HasIndex(Groups(), groupIdx)) return 0;
    int standing = 0;
    for (const int cell : Groups()[groupIdx]) {
        const Ref<KeyCabinet> cabinet = CabinetAt(cell);
        if (cabinet && cabinet->GetWeightHp(aim) > 0) ++standing;
    }
    return standing;
}

int KeyCabinet::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    if (GetWeightHp(aim) == 0) return 0;
    const int weight = BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
    if (groupIdx < 0) return weight;
    return StandingInGroup(aim) == 1 ? weight + kLastStandingWeight : weight;
}

bool KeyCabinet::IsLastBlood(int, PropellerAim aim) {
    return GetWeightHp(aim) == 1 && groupIdx >= 0 && StandingInGroup(aim) == 1;
}

// ---- The group ----

void KeyCabinetU::ShakeAllKeyCabinetByGroup(int groupIdx) {
    if (!Lists::HasIndex(Groups(), groupIdx)) return;
    if (const Ref<ObjectPoolGroup> holder = HolderOf(groupIdx); holder && holder->animator)
        holder->animator->SetTrigger("Click");
    for (const int cell : Groups()[groupIdx]) {
        const Ref<KeyCabinet> cabinet = CabinetAt(cell);
        if (cabinet && cabinet->showHp() > 0) cabinet->Shake();
    }
}

void KeyCabinetU::CheckAllKeyCabinetDestroyByGroup(int groupIdx, float delay) {
    if (!Lists::HasIndex(Groups(), groupIdx)) return;
    for (const int cell : Groups()[groupIdx]) {
        const Ref<KeyCabinet> cabinet = CabinetAt(cell);
        if (cabinet && cabinet->showHp() > 0) return;
    }
    const auto breakAll = [groupIdx] {
        if (!ILevelLogic::Instance() || !Lists::HasIndex(Groups(), groupIdx)) return;
        for (const int cell : Groups()[groupIdx]) {
            const Ref<KeyCabinet> cabinet = CabinetAt(cell);
            if (cabinet && cabinet->showHp() < 1) cabinet->DestoryByGroup();
        }
    };
    if (delay > 0)
        Delay(delay, Unowned(breakAll));
    else
        breakAll();
}
