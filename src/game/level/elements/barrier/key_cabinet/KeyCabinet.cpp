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

const CellGroups& Groups() { return ILevelLogic::Instance()->levelConfig->keyCabinetList; }

Ref<KeyCabinet> CabinetAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<KeyCabinet>(); }

Ref<ObjectPoolGroup> CabinetHolder(int groupIdx) {
    const Ref<ObjectPool> pool = TilePool::Instance()->GetBarrierSpritePool(BarrierElementType::KeyCabinet);
    return pool ? KeyCabinetU::HolderOf(pool->groupList_KeyCabinet, groupIdx) : nullptr;
}

const std::vector<int>* CellsOf(int groupIdx) {
    return Lists::HasIndex(Groups(), groupIdx) ? &Groups()[groupIdx] : nullptr;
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
    if (const Ref<ObjectPoolGroup> holder = CabinetHolder(groupIdx)) node->SetParent(holder->node);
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
    KeyCabinetU::DrawFrame(*backLeftUp, *backRightUp, *backLeftDown, *backRightDown, around);
}

// ---- As a target ----

int KeyCabinet::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    if (GetWeightHp(aim) == 0) return 0;
    const std::vector<int>* cells = CellsOf(groupIdx);
    return KeyCabinetU::GroupWeight(BarrierSprite::GetPlaneTargetWeight(targetIndex, aim),
                                    cells ? KeyCabinetU::Standing<KeyCabinet>(*cells, aim) : 0, cells != nullptr);
}

bool KeyCabinet::IsLastBlood(int, PropellerAim aim) {
    const std::vector<int>* cells = CellsOf(groupIdx);
    return GetWeightHp(aim) == 1 && cells && KeyCabinetU::Standing<KeyCabinet>(*cells, aim) == 1;
}

// ---- The group ----

void KeyCabinetU::ShakeAllKeyCabinetByGroup(int groupIdx) {
    if (!CellsOf(groupIdx)) return;
    if (const Ref<ObjectPoolGroup> holder = CabinetHolder(groupIdx); holder && holder->animator)
        holder->animator->SetTrigger("Click");
    for (const int cell : Groups()[groupIdx]) {
        const Ref<KeyCabinet> cabinet = CabinetAt(cell);
        if (cabinet && cabinet->showHp() > 0) cabinet->Shake();
    }
}

void KeyCabinetU::CheckAllKeyCabinetDestroyByGroup(int groupIdx, float delay) {
    if (!CellsOf(groupIdx)) return;
    BreakWhenAllSpent<KeyCabinet>([groupIdx] { return CellsOf(groupIdx); }, delay);
}

void KeyCabinetU::DrawFrame(SnowBackLeftUp& leftUp, SnowBackRightUp& rightUp, SnowBackLeftDown& leftDown,
                            SnowBackRightDown& rightDown, const SpliceNeighbors& around) {
    using enum DirectionType;
    const bool up = around[Up], down = around[Down], left = around[Left], right = around[Right];
    for (SnowBackCorner* corner : std::initializer_list<SnowBackCorner*>{&leftUp, &rightUp, &leftDown, &rightDown})
        corner->Reset();
    if (left && up && !around[LeftUp])
        leftUp.Init(true, true, false);
    else if (!left && !up)
        leftUp.Init(false, false, around[LeftUp]);
    else
        leftUp.node->SetActive(false);

    if (up && right && !around[RightUp])
        rightUp.Init(true, true, false);
    else if (up)
        rightUp.node->SetActive(false);
    else
        rightUp.Init(right, false, around[RightUp]);

    if (left && down && !around[LeftDown])
        leftDown.Init(true, true, false);
    else if (left)
        leftDown.node->SetActive(false);
    else
        leftDown.Init(false, down, around[LeftDown]);

    rightDown.Init(right, down, around[RightDown]);
}

Ref<ObjectPoolGroup> KeyCabinetU::HolderOf(const ObjectPool::GroupList& holders, int groupIdx) {
    for (const Ref<ObjectPoolGroup>& holder : holders)
        if (holder && holder->index == groupIdx) return holder;
    return {};
}

int KeyCabinetU::GroupWeight(int ownWeight, int standing, bool grouped) {
    constexpr int kLastStandingWeight = 600;
        return grouped && standing == 1 ? ownWeight + kLastStandingWeight : ownWeight;
}
