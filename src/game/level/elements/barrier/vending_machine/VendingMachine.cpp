/*
 * Gives one can for each hit it serves, with a repair between cans. Attacked serves a hit at once
 * when the machine is ready; otherwise it queues the hit, and OnUpdate serves the queue one by one
 * as repairs end. Serving means Collected, which counts the can before its icon flies, then
 * StartRepearTime. Once no more cans are needed, BreakAll destroys the machines on the board.
 * Queued hits also count in the shared GameMgr::AnimCollectingCount, so each must be taken off
 * again when served or dropped.
 */
#include "game/level/elements/barrier/vending_machine/VendingMachine.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(VendingMachine, REQUIRED(p), REQUIRED(soda),
       REQUIRED(animator).Clips("VendingMachineHitClip", "VendingMachineClick"));

namespace {
constexpr std::string_view kBreak = "VendingMachine/VendingMachineBreakParticle";
constexpr int kClickOrder = 2000;
} // namespace

void VendingMachine::OnEnable() {
    BarrierSprite::OnEnable();
    StoreShowHp(1);
    StoreHp(1);
    isActive = true;
    waitAtkCount = 0;
    isRepearing = false;
    startTimeOffset = 0;
    // Takes back only the order still on record, so a machine enabled again doesn't keep its can
    // raised from the last use.
    if (sodaChangedOrder > 0) soda->SetSortingOrder(soda->SortingOrder() - sodaChangedOrder);
    sodaChangedOrder = 0;
}

void VendingMachine::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    FxPool::Instance()->SetBarrierParticlePool(kBreak, count);
}

void VendingMachine::PreLoadCollect(int count) { TilePool::Instance()->SetCollectTargetPool(collectType, count); }

void VendingMachine::Attacked(int, bool, float, bool, bool) {
    if (!isActive || isInvalid) return;
    if (waitAtkCount == 0 && !isRepearing) {
        Collected();
        StartRepearTime(false);
        return;
    }
    ++waitAtkCount;
    ++GameMgr::AnimCollectingCount;
}

void VendingMachine::OnUpdate() {
    BarrierSprite::OnUpdate();
    if (!isActive || isRepearing || waitAtkCount <= 0) return;
    // The hit leaves the queue before Collected runs, because that may break the machine, and
    // ClearDestroyed subtracts whatever is still queued. With 3 waiting, 1 is taken off here and 2
    // there.
    --waitAtkCount;
    --GameMgr::AnimCollectingCount;
    Collected();
    StartRepearTime(true);
}

void VendingMachine::StartRepearTime(bool isContinue) {
    // A queued hit enters the clip at StartAppearTime instead of at its beginning, and its repair
    // is shorter by the same amount. The min keeps the normalized start from passing 1.
    const float offset = isContinue ? StartAppearTime : 0;
    startTimeOffset = offset;
    animator->Play("VendingMachineHitClip", 0, std::min(offset / TotalCollectTime, 1.0f));
    PlayBeAttackedSound();
    // The raise from the last EndRepear is undone first; otherwise the can's order would climb by
    // 2 with each drop.
    if (sodaChangedOrder > 0) {
        soda->SetSortingOrder(soda->SortingOrder() - sodaChangedOrder);
        sodaChangedOrder = 0;
    }
    const float d = AppearNeedTime - offset;
    AddAndReduceOrder_OnClick(d);
    isRepearing = true;
    repearingLTDescr = Delay(node, d, {this, &VendingMachine::EndRepear});
}

// The can behind the glass steps forward, ready for the next drop.
void VendingMachine::EndRepear() {
    // The order and its record change together, since StartRepearTime and OnEnable undo exactly
    // what is recorded.
    soda->SetSortingOrder(soda->SortingOrder() + 2);
    sodaChangedOrder += 2;
    CancleClickAddOrder();
    repearingLTDescr = {};
    isRepearing = false;
}

void VendingMachine::Collected() {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Counted first, because BreakAll asks whether cans are still needed and this one must be
    // included. The flying count is given back at once if the pool has no icon, otherwise when the
    // rise ends.
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    level->AddFlyingCount(collectType);
    BreakAll();

    const Ref<Node> icon = TilePool::Instance()->GetCollectTargetPool(collectType)->ApplyObject(false);
    if (!icon) return level->RemoveFlyingCount(collectType);
    icon->SetActive(true);
    icon->SetPosition(p->Position());
    icon->SetLocalScale(0.6f);
    icon->SetLocalEulerAngles(Vec3(0, 0, 90));
    const Ref<SpriteRenderer> picture = icon->GetComponentInChildren<SpriteRenderer>(true);
    if (picture) picture->SetSortingOrder(4019);
    icon->SetLayer(kFlightLayer);
    // Type and side are copied now so that the callback doesn't depend on the machine, which
    // BreakAll may already have destroyed.
    const LevelCollectType type = collectType;
    const bool isLeft = Col() > kFlightMiddleCol;
    // The three tweens end together at 0.4 s: the turn starts at 0.05 s and lasts 0.35 s. From 90
    // to -360 degrees the icon turns 450 and ends upright.
    Tween::Sequence()
        .Append(Tween::MoveY(icon, p->Position().y + 2 * ScreenU::ScaledTileSizeY, 0.4f))
        .Insert(0, Tween::Scale(icon, 1, 0.4f))
        .Insert(0.05f, Tween::Rotate(icon, Vec3(0, 0, -360), 0.35f, RotateMode::FastBeyond360).SetEase(Ease::InOutSine))
        .OnComplete({icon, [icon, picture, type, goalIndex, isLeft] {
                         if (picture) picture->SetSortingOrder(21119);
                         const Ref<ILevelLogic> level = ILevelLogic::Instance();
                         if (!level) return;
                         level->RemoveFlyingCount(type);
                         level->MoveToUIGoalItem(icon, type, goalIndex, isLeft, true);
                     }});
}

void VendingMachine::BreakAll() {
    // Collected calls this for each can, but it goes further only when the goal needs no more.
    if (CollectTargetU::isNeedCollect(collectType)) return;
    const std::span<MapGrid* const> grids = MapGridU::MapElementGridArr();
    for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid)
        if (*grid)
            if (const Ref<VendingMachine> machine = (*grid)->elementSprite.As<VendingMachine>())
                machine->ClearDestroyed();
}

void VendingMachine::ClearDestroyed() {
    isInvalid = true;
    isActive = false;
    GameMgr::AnimCollectingCount -= waitAtkCount;
    waitAtkCount = 0;
    // A pending repair is finished by hand: the timer is cancelled, and EndRepear settles the
    // drawing order and clears the handle in its place.
    if (repearingLTDescr != DelayHandle{}) {
        repearingLTDescr.Cancel();
        EndRepear();
    }
    isRepearing = false;
    Destroyed();
}

void VendingMachine::Destroyed() {
    BarrierSprite::Destroyed();
    AudioMgr::PlaySound("LevelScene/VendingMachine_Break");
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kBreak), CellPosition());
}

int VendingMachine::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // Locks and planes already aiming here lower the weight, which favours machines that are less
    // sought after.
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim) - LockCount() - GetWeightAimingCount(aim);
}

void VendingMachine::OnClick() {
    animator->Play("VendingMachineClick");
    AudioMgr::PlaySound("LevelScene/VendingMachine_Click");
    AddAndReduceOrder_OnClick(StartAppearTime);
}

void VendingMachine::OnClickAddOrder() {
    BarrierSprite::OnClickAddOrder();
    // The can's renderer is shifted on its own, and OnClickEndReduceOrder must subtract the same
    // amount. The shift stays out of sodaChangedOrder: an order of 12 goes to 2012 and back to 12,
    // with the repair's 2 untouched.
    soda->SetSortingOrder(soda->SortingOrder() + kClickOrder);
}

void VendingMachine::OnClickEndReduceOrder() {
    BarrierSprite::OnClickEndReduceOrder();
    soda->SetSortingOrder(soda->SortingOrder() - kClickOrder);
}

void VendingMachine::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/VendingMachine_Hit"); }

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Plain, BarrierElementType::VendingMachine);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 120, .code = int(BarrierElementType::VendingMachine)});
