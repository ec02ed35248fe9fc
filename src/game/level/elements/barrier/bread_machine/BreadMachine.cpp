/*
 * Turns each accepted hit into a timed toast: a clip, a jumping slice from a pool, then two goal
 * icons. Attacked either serves the hit at once or adds it to waitAtkCount, which OnUpdate drains;
 * both routes meet in AttackedInTime, whose two chained delays first pop the bread and then call
 * Collected. Closing takes two flags: isInvalid refuses new hits, while isActive stays true until
 * the lid goes down, so a toast already in progress can finish. When a Collected call finds the
 * goal filled, it closes the machines across the whole board.
 */
#include "game/level/elements/barrier/bread_machine/BreadMachine.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/resources/ResU.h"

FIELDS(BreadMachine, REQUIRED(animator).Clips("active", "down", "Click", "Close_Click"));

namespace {
constexpr std::string_view kBread = "BreadMachine/Bread";
constexpr int kHitOrder = 800;

struct IconPlace {
    Vec3 offset;
    float degrees;
    int order;
};
// Offsets are from the machine's position. The left icon has the higher order, 21001 against
// 21000, so it overlaps the right one.
constexpr IconPlace kIcons[] = {{{-0.2f, 2.1f, 0}, 19, 21001}, {{0.3f, 2.3f, 0}, -17, 21000}};
constexpr float kIconScale = 1.4f;
} // namespace

// Pooled machines come back through here. The -1000 puts the last serve far in the past, so the
// first hit is served without waiting.
void BreadMachine::OnEnable() {
    BarrierSprite::OnEnable();
    isActive = true;
    waitAtkCount = 0;
    atkedPlaying = false;
    recordAtkTime = -1000;
    breadAddOrder = 13100;
}

void BreadMachine::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    FxPool::Instance()->SetBarrierSpinePool(kBread, count);
}

void BreadMachine::PreLoadCollect(int count) {
    const std::string shadow = ResU::PreLoadSpriteFromAtlas("Element_Barrier_BreadMachine", "Bread_Shadow");
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); level && !shadow.empty()) level->AddUnloadRes(shadow);
    // Each toast sends off two icons, so five machines ask for a pool of ten.
    TilePool::Instance()->SetCollectTargetPool(collectType, 2 * count);
}

void BreadMachine::Init(int tileIndex) {
    BarrierSprite::Init(tileIndex);
    waitAtkCount = 0;
    // An index of -1 means the level has no such goal, and Collected then does nothing.
    collectIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    barrierType = BarrierElementType::BreadMachine;
}

void BreadMachine::PlayAnimation(std::string_view state, float t) { animator->Play(state, 0, t); }

void BreadMachine::Attacked(int, bool, float, bool, bool) {
    if (!isActive || isInvalid) return;
    // Both slices are announced as soon as the hit is accepted, even if it has to queue, so target
    // choice can allow for bread that has not landed yet.
    LevelSceneMgr::AddWillCollectCount(collectType, 2);
    // With the last serve at 10.0 s, a hit at 10.1 s waits and one at 10.2 s is served directly.
    if (Time::Now() < recordAtkTime + kServeInterval)
        ++waitAtkCount;
    else
        AttackedInTime(0);
    // Until the last waiting batch has landed in the goal: a board saved earlier would lose its bread.
    ILevelLogic::Instance()->AddWaitCalmTime((waitAtkCount + 2) * kServeInterval);
}

void BreadMachine::OnUpdate() {
    BarrierSprite::OnUpdate();
    // At most one waiting hit leaves per frame, and serving it moves recordAtkTime, so a long
    // frame doesn't release several together.
    if (!isActive || waitAtkCount <= 0 || Time::Now() < recordAtkTime + kServeInterval) return;
    --waitAtkCount;
    AttackedInTime(kQueuedStart);
}

// startT sets where the clip begins and also shortens the first delay: a queued hit with 0.1 pops
// its bread after about 0.067 s instead of 0.167 s. The second delay has the same length for both.
void BreadMachine::AttackedInTime(float startT) {
    // Orders climb by two per toast, so the parts get 13101, then 13103, and newer bread covers
    // older bread still in the air.
    const int order = breadAddOrder;
    breadAddOrder += 2;
    atkedPlaying = true;
    recordAtkTime = Time::Now();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Toaster");
    PlayAnimation("active", startT);
    AddOrder(kHitOrder);
    // Both callbacks compare this snapshot with the current count and drop out if the machine went
    // back to the pool meanwhile; otherwise an old toast would act on its next use.
    const int uses = returnToPoolTimes;
    Delay(node, kServeInterval - startT,
          {this, [this, order, uses] {
               if (returnToPoolTimes != uses) return;
               atkedPlaying = false;
               AddOrder(-kHitOrder);
               const Ref<ObjectPool> pool = FxPool::Instance()->GetBarrierSpinePool(kBread);
               // A missing pool or slice costs only the picture: the second delay still runs and
               // Collected still counts.
               const Ref<Node> bread = pool ? pool->ApplyObject(true) : Ref<Node>{};
               if (bread) {
                   for (const Ref<Drawable>& part : bread->GetComponentsInChildren<Drawable>(true))
                       part->SetSortingOrder(order + 1);
                   bread->SetPosition(node->Position());
                   if (const Ref<Skeleton> jump = bread->GetComponent<Skeleton>()) {
                       // A pooled slice can still carry its previous jump, so the track is cleared
                       // before playing again.
                       jump->ClearTrack(0);
                       jump->Play("BreadJump");
                   }
               }
               // Must follow the reset of atkedPlaying, since CheckAllDown refuses to close a
               // machine that is still toasting.
               CheckAllDown();
               Delay(node, kServeInterval, {this, [this, pool, bread, uses] {
                                                if (returnToPoolTimes != uses) return;
                                                AudioMgr::PlaySound("LevelScene/SFX_Elements_Toaster");
                                                if (pool && bread) pool->ReturnObject(bread);
                                                Collected();
                                            }});
           }});
}

// Counts both slices before asking whether the goal is full. If two were still needed, this very
// call shuts the machines; asking first would leave them open for another toast. The icons come
// last and are only pictures, so a missing one is skipped without changing the count.
void BreadMachine::Collected() {
    if (collectIndex == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    MakeAllBreadDown();
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetPool(collectType);
    for (const IconPlace& place : kIcons) {
        const Ref<Node> icon = pool ? pool->ApplyObject(true) : Ref<Node>{};
        if (!icon) continue;
        icon->SetPosition(node->Position() + place.offset);
        icon->SetLocalEulerAngles(Vec3(0, 0, place.degrees));
        icon->SetLocalScale(kIconScale);
        if (const Ref<SpriteRenderer> picture = icon->GetComponentInChildren<SpriteRenderer>(true))
            picture->SetSortingOrder(place.order);
        icon->SetLayer(kFlightLayer, true);
        ILevelLogic::Instance()->MoveToUIGoalItem(icon, collectType, collectIndex, true, true);
    }
}

void BreadMachine::MakeAllBreadDown() {
    if (CollectTargetU::isNeedCollect(collectType)) return;
    const std::span<MapGrid* const> grids = MapGridU::MapElementGridArr();
    for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid)
        if (*grid)
            if (const Ref<BreadMachine> machine = (*grid)->elementSprite.As<BreadMachine>()) machine->SetIsEnough(true);
}

// With playAnim false the machine jumps to the end of the closing clip. With it true, a machine in
// the middle of a toast stays active and CheckAllDown closes it once its bread has popped. Waiting
// hits are dropped either way. Later toasts can call this again on a closed machine, and the
// isActive test keeps the clip from replaying.
void BreadMachine::SetIsEnough(bool playAnim) {
    isInvalid = true;
    waitAtkCount = 0;
    if (!playAnim) {
        isActive = false;
        return PlayAnimation("down", 1);
    }
    if (atkedPlaying) return;
    if (isActive) PlayAnimation("down", 0);
    isActive = false;
}

// Finishes the closing that SetIsEnough put off; for a machine still open for hits it does
// nothing.
void BreadMachine::CheckAllDown() {
    if (!isInvalid || atkedPlaying || waitAtkCount > 0 || !isActive) return;
    isActive = false;
    PlayAnimation("down", 0);
}

int BreadMachine::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    if (!isActive || isInvalid) return 0;
    // Once the bread already on its way fills this goal, the machine gives up its weight as long
    // as another goal still needs something.
    if (LevelSceneMgr::GetWillCollectFull(collectType) && LevelSceneMgr::GetOtherNeedCollect(collectType)) return 0;
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
}

void BreadMachine::OnClick() {
    PlayAnimation(isActive ? "Click" : "Close_Click", 0);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_ToasterClick");
}

// Breaking a toaster serves bread like a normal hit, after the lock is removed. The arguments
// passed on have no effect, as Attacked ignores them all.
void BreadMachine::Breaked(int atkedElementIndex) {
    if (!PreReduceHp(false)) return;
    RemoveLock();
    Attacked(atkedElementIndex, true, 0, false, false);
}

// Only the closed state is kept. Waiting hits are not written, which is why Attacked holds off the
// calm state until they are served.
void BreadMachine::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* machine = LevelCacheFormat::KeptState<CacheData::ElementData_Sprite_CannotBreak>(record))
        machine->isInvalid = isInvalid;
}

void BreadMachine::RestoreCacheState(const CacheData::ElementRecord& record) {
    // An open machine needs no work, because OnEnable already left it open. A closed one is shut
    // without its clip.
    if (const auto* machine = dynamic_cast<const CacheData::ElementData_Sprite_CannotBreak*>(&record);
        machine && machine->isInvalid)
        SetIsEnough(false);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::BreadMachine, BarrierElementType::BreadMachine);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 40, .code = int(BarrierElementType::BreadMachine)});
