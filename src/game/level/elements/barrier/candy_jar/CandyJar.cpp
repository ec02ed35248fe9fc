/*
 * Counts every served hit towards the goal first and shows the candy afterwards. Attacked serves a
 * hit or queues it, OnUpdate drains the queue, and AttackedInTime does the counting, may break all
 * jars, and leads to Collected, which builds the candy with the goal icon inside. Two global
 * tallies must stay balanced: AnimCollectingCount carries the waiting hits, and the level's flying
 * count goes up in AttackedInTime and down in CreateCollectTarget. Breaking a jar therefore has to
 * launch its pending icons, not just drop them.
 */
#include "game/level/elements/barrier/candy_jar/CandyJar.h"

#include "engine/animation/Animator.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameMgr.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/resources/ResU.h"

#include <algorithm>

FIELDS(CandyJar, REQUIRED(candyPool), REQUIRED(flash), REQUIRED(rim),
       REQUIRED(animator).Clips("CandyJar_Collect", "playClick"));

namespace {
constexpr std::string_view kBreak = "CandyJar/CandyJar_Break";
constexpr int kLiftOrder = 2000;
constexpr int kHighestLifted = 10999;
constexpr float kIconScale = 0.62f;
constexpr float kCandyStartTime = 1 / 6.0f; // the candy's clip starts with it already in the jar's mouth
constexpr float kCandyLife = 0.5f;          // until its clip has ended and the icon has left it

// Gives a null node when the type has no pool; callers then leave the parent as it is.
Ref<Node> CollectTargetPoolNode(LevelCollectType type) {
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetPool(type);
    return pool ? pool->node : Ref<Node>{};
}
} // namespace

void CandyJar::OnEnable() {
    BarrierSprite::OnEnable();
    StoreShowHp(1);
    StoreHp(1);
    isActive = true;
    waitAtkCount = 0;
    atkedPlaying = false;
    pendingFlyCollectTargets.clear();
    pendingFlyTweens.clear();
    // Flushing cancels the delay that hides the flash, so a jar that broke just after a release
    // can come back from the pool with it still on.
    flash->SetActive(false);
}

void CandyJar::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    FxPool::Instance()->SetBarrierParticlePool(kBreak, count);
    if (!candyPool->templatePath.empty()) LoadForLevel(candyPool->templatePath);
}

void CandyJar::PreLoadCollect(int count) { TilePool::Instance()->SetCollectTargetPool(collectType, count); }

// Only a jar with nothing playing and nothing waiting serves directly. Any other hit adds one to
// both counters, so this jar's share of AnimCollectingCount always equals waitAtkCount.
void CandyJar::Attacked(int, bool, float, bool, bool) {
    if (!isActive || isInvalid) return;
    if (waitAtkCount < 1 && !atkedPlaying) return AttackedInTime(0);
    ++GameMgr::AnimCollectingCount;
    ++waitAtkCount;
}

void CandyJar::OnUpdate() {
    BarrierSprite::OnUpdate();
    if (!isActive || waitAtkCount <= 0 || atkedPlaying) return;
    --waitAtkCount;
    --GameMgr::AnimCollectingCount;
    // Starting at oncePlayNeedTime skips the lead-in and never sets atkedPlaying, so the next
    // waiting hit can go one frame later. Of three hits landing together, the first pops after
    // 1/12 s and the other two on separate frames after that.
    AttackedInTime(oncePlayNeedTime);
}

// The count comes before CheckAllBreak, so the hit that completes the goal breaks this jar too.
// isInvalid is then already set, the release clip is skipped, and Collected sends the icon
// straight off.
void CandyJar::AttackedInTime(float startTime) {
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    ILevelLogic::Instance()->AddFlyingCount(collectType);
    CheckAllBreak();
    if (!isInvalid) {
        // Play takes a fraction of the clip: a queued start of 1/12 s in a 0.5 s clip gives about
        // 0.167, and a fresh hit gives 0.
        animator->Play("CandyJar_Collect", 0, std::clamp(startTime / totalCollectTime, 0.0f, 1.0f));
        OnClickAddOrder();
        // The lift lasts until the clip ends, 0.5 s for a fresh hit and about 0.417 s for a queued
        // one. Each new release replaces the pending drop, so the jar comes down after the latest
        // clip.
        if (orderRaised) ScheduleOrderReduce(totalCollectTime - startTime);
        PlayBeAttackedSound();
        if (startTime <= 0) {
            atkedPlaying = true;
            // The handle is kept so that OnBreakAll can finish this wait early; the hit is already
            // counted and its candy still has to appear.
            atkedPlayingLTDescr = Delay(node, oncePlayNeedTime - startTime, {this, [this] {
                                                                                 atkedPlayingLTDescr = {};
                                                                                 atkedPlaying = false;
                                                                                 Collected();
                                                                             }});
            return;
        }
    }
    Collected();
}

// The walk includes the jar that called it. The isInvalid test keeps a jar from breaking twice.
void CandyJar::CheckAllBreak() {
    if (CollectTargetU::isNeedCollect(collectType)) return;
    const std::span<MapGrid* const> grids = MapGridU::MapElementGridArr();
    for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid)
        if (*grid)
            if (const Ref<CandyJar> jar = (*grid)->elementSprite.As<CandyJar>(); jar && !jar->isInvalid)
                jar->OnBreakAll();
}

// The order matters here. isInvalid is set first, so completing the pending release runs Collected
// down its immediate path. Waiting hits never reached the goal count, so they only leave
// AnimCollectingCount: with three waiting, three are taken off before the local counter is
// cleared. Destroyed repeats the flush and the order reset, which by then find nothing to do.
void CandyJar::OnBreakAll() {
    isInvalid = true;
    isActive = false;
    GameMgr::AnimCollectingCount -= waitAtkCount;
    waitAtkCount = 0;
    if (atkedPlayingLTDescr) atkedPlayingLTDescr.Complete();
    atkedPlaying = false;
    FlushPendingFlyImmediate();
    CancelOrderReduceTween(false);
    OnClickEndReduceOrder();
    Destroyed();
}

void CandyJar::Collected() {
    const Ref<Node> goalPool = CollectTargetPoolNode(collectType);
    // Fallback for a pool whose template isn't loaded yet when the first candy is needed.
    if (!candyPool->objectTemplate && !candyPool->templatePath.empty())
        candyPool->objectTemplate = ResU::LoadAsset<Template>(candyPool->templatePath);
    const Ref<Node> candy = candyPool->ApplyObject(true);
    Ref<Node> holder;
    if (candy) {
        if (goalPool) candy->SetParent(goalPool, false);
        // Placed after the change of parent, so the candy starts at the mouth whatever node it now
        // hangs under.
        candy->SetPosition(candyPool->node->Position());
        candy->SetActive(true);
        if (const Ref<Animator> candyAnimator = candy->GetComponent<Animator>())
            candyAnimator->Play("Candy_Collect", 0, kCandyStartTime);
        // The icon rides in this child and follows the candy's clip. If it isn't found, the icon
        // goes under the goal pool instead, at the jar's mouth.
        holder = candy->Find("tangguo");
        ReturnCandyLater(candy);
    }

    const Ref<ObjectPool> iconPool = TilePool::Instance()->GetCollectTargetPool(collectType);
    const Ref<Node> icon = iconPool ? iconPool->ApplyObject(true) : Ref<Node>{};
    if (icon) {
        icon->SetParent(holder ? holder : goalPool, false);
        icon->SetLocalEulerAngles(Vec3(0));
        icon->SetLocalPosition(holder ? Vec3(0) : candyPool->node->Position());
        if (!holder) icon->SetPosition(candyPool->node->Position());
        icon->SetLocalScale(Vec3(kIconScale, kIconScale, 0));
        if (const Ref<SpriteRenderer> picture = icon->GetComponentInChildren<SpriteRenderer>(true))
            picture->SetSortingOrder(rim->SortingOrder());
        icon->SetLayer(8);
        // The icon's first child stays hidden inside the candy; both launch paths switch it back
        // on.
        if (icon->ChildCount() > 0) icon->Child(0)->SetActive(false);
    }

    // A broken jar can't wait for its own delays, so the icon leaves now.
    if (isInvalid) return BeginCollectFlyImmediate(icon);

    flash->SetActive(true);
    TrackFlyTween(Delay(node, 0.03f, {this, [this] { flash->SetActive(false); }}));
    // For the first 0.05 s the icon sorts with the rim; only then does it move up to the flight
    // order and layer.
    TrackFlyTween(Delay(node, 0.05f, {this, [icon] {
                                          if (!icon) return;
                                          if (const Ref<SpriteRenderer> picture =
                                                  icon->GetComponentInChildren<SpriteRenderer>(true))
                                              picture->SetSortingOrder(kFlightOrder);
                                          icon->SetLayer(kFlightLayer);
                                      }}));
    if (icon) {
        pendingFlyCollectTargets.push_back(icon);
        // Waits for the rest of the release, 0.5 - 1/12, about 0.417 s. That is before the candy
        // goes back to its pool at 0.5 s, so the icon has left it by then.
        TrackFlyTween(Delay(node, totalCollectTime - oncePlayNeedTime, {this, [this, icon] {
                                                                            // Taken off the list before launching, so a later
                                                                            // flush can't send the same icon twice.
                                                                            std::erase(pendingFlyCollectTargets, icon);
                                                                            CreateCollectTarget(icon);
                                                                        }}));
    } else {
        // Without an icon the candy still leaves: nothing is left in flight for the goal.
        CreateCollectTarget({});
    }
}

// This delay sits on the candy, belongs to the pool and isn't tracked with the others, so flushing
// a broken jar doesn't cancel it. A candy that is already inactive is left alone.
void CandyJar::ReturnCandyLater(Ref<Node> candy) {
    const Ref<ObjectPool> pool = candyPool;
    Delay(candy, kCandyLife, {pool.Get(), [pool, candy] {
                                  if (candy && candy->ActiveSelf()) pool->ReturnObject(candy);
                              }});
}

// Does in one step what the delays in Collected spread out. A null icon is still passed on,
// because the flying count has to drop. The scale is set again after leaving the holder, so the
// holder's own scale doesn't stick.
void CandyJar::BeginCollectFlyImmediate(Ref<Node> collectTargetObj) {
    if (!collectTargetObj) return CreateCollectTarget({});
    if (const Ref<SpriteRenderer> picture = collectTargetObj->GetComponentInChildren<SpriteRenderer>(true))
        picture->SetSortingOrder(kFlightOrder);
    collectTargetObj->SetLayer(kFlightLayer);
    if (collectTargetObj->ChildCount() > 0) collectTargetObj->Child(0)->SetActive(true);
    if (const Ref<Node> goalPool = CollectTargetPoolNode(collectType)) collectTargetObj->SetParent(goalPool, true);
    collectTargetObj->SetLocalScale(Vec3(kIconScale, kIconScale, 0));
    CreateCollectTarget(collectTargetObj);
}

void CandyJar::CreateCollectTarget(Ref<Node> collectTargetObj) {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    // Comes before the null test, so a candy without an icon still cancels its AddFlyingCount.
    level->RemoveFlyingCount(collectType);
    if (!collectTargetObj) return;
    if (collectTargetObj->ChildCount() > 0) collectTargetObj->Child(0)->SetActive(true);
    if (const Ref<Node> goalPool = CollectTargetPoolNode(collectType)) collectTargetObj->SetParent(goalPool, true);
    level->MoveToUIGoalItem(collectTargetObj, collectType, goalIndex, Col() > kFlightMiddleCol, true);
}

void CandyJar::TrackFlyTween(DelayHandle tween) { pendingFlyTweens.push_back(tween); }

// The delays are cancelled before the icons launch, or one could fire later for an icon already
// gone. Both lists are emptied before the loops, so a nested call finds nothing and can't change
// what is being walked.
void CandyJar::FlushPendingFlyImmediate() {
    for (const DelayHandle& tween : std::exchange(pendingFlyTweens, {})) tween.Cancel();
    for (const Ref<Node>& icon : std::exchange(pendingFlyCollectTargets, {})) BeginCollectFlyImmediate(icon);
}

// Cleans up for a jar removed by another route than OnBreakAll. Pending icons are launched before
// the base class tears the jar down.
void CandyJar::Destroyed() {
    CancelOrderReduceTween(false);
    OnClickEndReduceOrder();
    FlushPendingFlyImmediate();
    BarrierSprite::Destroyed();
    AudioMgr::PlaySound("LevelScene/Candy_Jar_Break");
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kBreak),
                   ILevelLogic::Instance()->getTilePosition(elementIndex));
}

int CandyJar::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // A base weight of 5 with one lock and two already aiming here comes to 2, which spreads the
    // aims over several targets.
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim) - LockCount() - GetWeightAimingCount(aim);
}

void CandyJar::OnClick() {
    // A click during a release would disturb its clip and its lift, so it is ignored.
    if (orderRaised || atkedPlaying) return;
    animator->SetTrigger("playClick");
    AudioMgr::PlaySound("LevelScene/Candy_Jar_Click");
    AddAndReduceOrder_OnClick(1 / 3.0f);
}

void CandyJar::GetRender(Ref<Node> trans) {
    // A part at 10999 is lifted to 12999, while one at 11000 keeps its order.
    for (const Ref<Drawable>& renderer : trans->GetComponentsInChildren<Drawable>(true))
        if (renderer->SortingOrder() <= kHighestLifted) renderList.push_back(renderer);
}

// orderRaised makes the lift happen once: two quick hits raise the parts by 2000, not 4000. The
// list is gathered on the first lift and kept for later uses of the jar, so parts added afterwards
// aren't lifted.
void CandyJar::OnClickAddOrder() {
    if (orderRaised) return;
    if (!std::exchange(renderInit, true)) GetRender(node);
    for (const Ref<Drawable>& renderer : renderList)
        if (renderer) renderer->SetSortingOrder(renderer->SortingOrder() + kLiftOrder);
    orderRaised = true;
}

// Subtracts the same amount from the same list, so it undoes exactly one lift and does nothing
// when none is active.
void CandyJar::OnClickEndReduceOrder() {
    if (!orderRaised) return;
    CancelOrderReduceTween(false);
    for (const Ref<Drawable>& renderer : renderList)
        if (renderer) renderer->SetSortingOrder(renderer->SortingOrder() - kLiftOrder);
    orderRaised = false;
}

void CandyJar::ScheduleOrderReduce(float delay) {
    CancelOrderReduceTween(false);
    orderReduceLTDescr = Delay(node, delay, {this, [this] {
                                                 // Cleared first, so the cancel inside
                                                 // OnClickEndReduceOrder doesn't touch the delay that
                                                 // is running right now.
                                                 orderReduceLTDescr = {};
                                                 OnClickEndReduceOrder();
                                             }});
}

void CandyJar::CancelOrderReduceTween(bool callOnComplete) {
    // The member is emptied before the callback can run, so code reached from Complete finds no
    // pending drop.
    const DelayHandle pending = std::exchange(orderReduceLTDescr, {});
    if (callOnComplete)
        pending.Complete();
    else
        pending.Cancel();
}

void CandyJar::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/Candy_Jar_Collect"); }

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Plain, BarrierElementType::CandyJar);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 90, .code = int(BarrierElementType::CandyJar)});
