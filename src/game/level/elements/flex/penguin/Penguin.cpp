#include "game/level/elements/flex/penguin/Penguin.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(Penguin);

namespace {
constexpr int kLeavingOrder = 2000;
constexpr float kRaiseOrderAfter = 0.2f;
constexpr float kDropEndIdle = 0.5f;
constexpr float kClickIdle = 0.867f;
constexpr Vec3 kFlightOffset{0.39f, -1.18f, 0};
} // namespace

void Penguin::OnEnable() {
    FlexSprite::OnEnable();
    RendomIdle();
}

void Penguin::Attacked(int atkedElementIndex, bool isSpecial, float, bool attackGroundAndAppend, bool) {
    if (attackGroundAndAppend) MapDestroyU::DestroyGroundElement(elementIndex, isSpecial);
}

int Penguin::GetPlaneTargetWeightForNextDown(int targetIndex, PropellerAim aim) {
    return ElementSprite::GetPlaneTargetWeight(targetIndex, aim);
}

void Penguin::PlayCollect(Callback<> callback) {
    CancleWillIdle();
    if (DeviceU::IsHighDevice()) {
        PlayAnimation("Collect");
    } else if (const auto pool = TilePool::Instance()->GetCollectTargetPool(CollectType())) {
        // A stand-in waddles out, and the penguin is gone at once.
        OnSetHidden(true);
        if (const Ref<Node> standIn = pool->ApplyObject(true)) {
            standIn->SetPosition(node->Position());
            const auto renderer = standIn->GetComponent<SpriteRenderer>();
            if (renderer && spriteRenderer) renderer->SetSortingOrder(spriteRenderer->SortingOrder() + 1);
            if (const auto clips = standIn->GetComponentInChildren<Animator>()) clips->Play("Collect");
            Delay(standIn, kCollectTime, {pool.Get(), [pool, standIn] { pool->ReturnObject(standIn); }});
        }
    }
    AddLock();
    AddLockProtectTime(1);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_PenguinCollect");
    Delay(node, kRaiseOrderAfter, {this, [this] { AddOrder(kLeavingOrder); }});
    Delay(node, kLeaveCellTime, {this, &Penguin::LeaveCell});
    Delay(node, kCollectTime, {this, [this, callback] { FinishCollect(callback); }});
}

void Penguin::LeaveCell() {
    AddLock(-1);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (InMap() && level->GetElementSprite(elementIndex) == this)
        level->SetElementSprite(elementIndex, nullptr, false);
    else
        DebugEx::LogErrorFormat("企鹅收集移出地图时发现已经不在地图中！{0} {1}", Describe(), elementIndex);
}

void Penguin::FinishCollect(Callback<> callback) {
    if (callback) callback();
    AddOrder(-kLeavingOrder);
    Collected();
    Destroyed();
}

void Penguin::Collected() {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(CollectType());
    if (goalIndex == -1) return;
    const auto pool = TilePool::Instance()->GetCollectTargetPool(CollectType());
    const Ref<Node> icon = pool ? pool->ApplyObject(false) : nullptr;
    if (!icon) return;
    icon->SetPosition(node->Position() + kFlightOffset);
    if (const auto renderer = icon->GetComponent<SpriteRenderer>()) renderer->SetSortingOrder(kFlightOrder);
    icon->SetLayer(kFlightLayer);
    icon->SetActive(true);
    ILevelLogic::Instance()->MoveToUIGoalItem(icon, CollectType(), goalIndex, Col() > kFlightMiddleCol, true);
    if (!DeviceU::IsHighDevice())
        if (const auto clips = icon->GetComponentInChildren<Animator>()) clips->Play("Fly");
}

void Penguin::Destroyed() {
    CancleWillIdle();
    MarkAndReturnToPool();
}

void Penguin::MoveBegin() {
    if (DeviceU::IsHighDevice()) PlayAnimation("DropBegin");
}

void Penguin::PlayMoveEndAnim() {
    if (!DeviceU::IsHighDevice()) return;
    PlayAnimation("DropEnd");
    IdleAfter(kDropEndIdle);
}

void Penguin::OnClick() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_PenguinClick");
    PlayAnimation("Click");
    IdleAfter(kClickIdle);
    AddAndReduceOrder_OnClick(0.5f);
}

void Penguin::IdleAfter(float seconds) {
    CancleWillIdle();
    willIdle = Delay(node, seconds, {this, &Penguin::RendomIdle});
}

// From a different point of the clip for each, so that a flock does not bob in step.
void Penguin::RendomIdle() {
    willIdle = nullptr;
    if (!DeviceU::IsHighDevice() || !animator) return;
    SetAnimating(true);
    animator->Play("idle", 0, VisualRandom::Range(1, 29) / 100.0f);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Plain, FlexElementType::Penguin);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 40, .code = int(FlexElementType::Penguin)});
