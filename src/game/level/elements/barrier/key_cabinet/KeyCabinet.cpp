/*
 * Runs key cabinets on the board, from joining their group to breaking with it. Init finds the
 * group through the level's keyCabinetList; a hit then shakes the group, takes a shown hit point
 * and, at zero, collects the cabinet and asks whether the whole group is spent. The group
 * functions take an index and look its cells up in the running level through CellsOf, so they do
 * nothing when there is no level or no such group.
 */
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(KeyCabinet);

namespace {
constexpr char kRoot[] = "Assets/Res/Prefabs/Element/Barrier/KeyCabinet/KeyCabinetRoot";
constexpr char kShake[] = "KeyCabinetClip_Click";

// The pointer leads into the level's own config, so callers should look it up again rather than
// keep it across a delay.
const std::vector<int>* CellsOf(int groupIdx) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return nullptr;
    const CellGroups& groups = level->levelConfig->keyCabinetList;
    return Lists::HasIndex(groups, groupIdx) ? &groups[groupIdx] : nullptr;
}

Ref<ObjectPool> CabinetPool() { return TilePool::Instance()->GetBarrierSpritePool(BarrierElementType::KeyCabinet); }
} // namespace

void KeyCabinet::OnPreLoad(int count) {
    GroupMember::OnPreLoad(count);
    FxPool::Instance()->SetBarrierParticlePool(BarrierElementType::KeyCabinet, count);
    LoadForLevel(kRoot);
}

void KeyCabinet::Init(int tileIndex) {
    GroupMember::Init(tileIndex);
    const Ref<ObjectPool> pool = CabinetPool();
    // Without a pool the holder list is empty: the group index is still found, but the cabinet is
    // not moved under a holder.
    JoinGroup(tileIndex, int(ILevelLogic::Instance()->levelConfig->keyCabinetList.size()),
              pool ? pool->groupList_KeyCabinet : ObjectPool::GroupList{});
    UpdateElementSprite();
}

const std::vector<int>* KeyCabinet::GroupCells(int index) const { return CellsOf(index); }

SpliceNeighbors KeyCabinet::Around() const { return ElementSpliceU::GetAroundHasKeyCabinet(elementIndex, groupIdx); }

void KeyCabinet::UpdateElementSprite() {
    // Only the picture goes at zero; the element itself stays until DestoryByGroup.
    if (animator) animator->node->SetActive(showHp() > 0);
}

void KeyCabinet::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/Key_Cabinet_Collect"); }

void KeyCabinet::Attacked(int, bool, float delay, bool, bool) {
    if (RefusesSpentHit()) return;
    // The hit one shakes too, as its hit point has not gone yet.
    KeyCabinetU::ShakeAllKeyCabinetByGroup(groupIdx);
    StoreShowHp(showHp() - 1);
    // The shown hit point has to be stored before the group check, which counts this cabinet as
    // standing while it is above zero. If the others are already at zero, this hit breaks the
    // group, and with no delay that happens inside the check, before the lines below run.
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
    GroupMember::Destroyed();
}

void KeyCabinet::Shake() {
    // The random start offset keeps the cabinets of a group from shaking in step; a click on one
    // starts the clip from 0.
    if (animator) animator->Play(kShake, 0, VisualRandom::Range(0.0f, 0.4f));
}

void KeyCabinet::OnClick() {
    if (animator) animator->Play(kShake, 0, 0);
    AudioMgr::PlaySound("LevelScene/Key_Cabinet_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void KeyCabinetU::ShakeAllKeyCabinetByGroup(int groupIdx) {
    const std::vector<int>* cells = CellsOf(groupIdx);
    if (!cells) return;
    if (const Ref<ObjectPool> pool = CabinetPool()) {
        // The holder has an animator of its own, so it is triggered apart from the cabinets under
        // it.
        for (const Ref<ObjectPoolGroup>& holder : pool->groupList_KeyCabinet)
            if (holder && holder->index == groupIdx && holder->animator) holder->animator->SetTrigger("Click");
    }
    for (const int cell : *cells) {
        const Ref<KeyCabinet> cabinet = ElementU::GetElementSprite(cell).As<KeyCabinet>();
        if (cabinet && cabinet->showHp() > 0) cabinet->Shake();
    }
}

void KeyCabinetU::CheckAllKeyCabinetDestroyByGroup(int groupIdx, float delay) {
    // Passes a lookup by index, so a delayed break asks the running level for the cells again.
    GroupMember::BreakWhenAllSpent(BarrierElementType::KeyCabinet, [groupIdx] { return CellsOf(groupIdx); }, delay);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Hp, BarrierElementType::KeyCabinet);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 100, .code = int(BarrierElementType::KeyCabinet)});
