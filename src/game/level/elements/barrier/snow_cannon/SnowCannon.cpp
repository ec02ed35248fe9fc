/*
 * Fires the cannon's volleys and keeps the tally of promised glass that the cannons of a board
 * share. Attacked spends the shown hits; at zero GetTargetList chooses, locks and counts the
 * target cells, and LaunchSnowballs sends a ball to each. A ball that arrives calls Land, which
 * hands its cell to CreateGlassOnLanding. The promise ends either through the
 * "SnowCannonGlassPlaced" observer, once glass is laid, or through CancelTarget. Separately, the
 * end of the "Bombard" clip leads to ResetHpAfterLaunch, which refills the hits or closes the
 * cannons. StartSnowCannons clears the shared state and hooks up the observer.
 */
#include "game/level/elements/barrier/snow_cannon/SnowCannon.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/scene/Delay.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RandomU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/AreaTargetU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/snow_cannon/Snowball.h"
#include "game/level/elements/large/snowman/GenBgGlassToDoAni.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/resources/ResU.h"

#include <algorithm>

// The clip names must match the strings given to Play and Duration below.
FIELDS(SnowCannon, REQUIRED(_root),
       REQUIRED(_skeletonAnim).Clips("idle1", "idle2", "Shake", "Bombard", "Close", "click", "Close_click"),
       FIELD(_particles), REQUIRED(_snowballStartPos));

namespace {
constexpr char kGlassPatch[] = "Assets/Res/Prefabs/UI/LevelScene/Game/GenBgGlassToDoAni";
constexpr char kSnowball[] = "SnowCannon/Snowball";
constexpr char kHitBack[] = "SnowCannon/SnowCannonHitBack";
constexpr char kHitFront[] = "SnowCannon/SnowCannonHitFront";
// Caps a volley and also sizes the pools and the look-ahead in GetPlaneTargetWeight, so raising it
// changes those too.
constexpr int kMostPerVolley = 3;
constexpr int kMostGlassWarmed = 99;
constexpr float kFirstBall = 0.3f;
// Three frames at 60 per second, 0.05 s between the starts of two balls.
constexpr float kBallSpacing = 3 / 60.0f;
constexpr float kLaunchLag = 0.05f;
constexpr float kShakeParticlesLag = 0.05f;
constexpr float kGlassHold = 0.6f;
constexpr int kClosingWeight = 2;

// What the cannons of one board share: the glass that volleys have promised and not yet laid.
struct SnowCannonState {
    // Raised by GetTargetList, lowered by CancelPendingGlass, zeroed by ResetState. Without it a
    // second cannon that fires before the first one's balls land would promise the same missing
    // glass again.
    int snowCannonPendingGlassCount = 0;
};

// Null without a running level, so callers test it before they touch the count.
SnowCannonState* State() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level ? &level->Board().Local<SnowCannonState>() : nullptr;
}

bool HasGlassGoal() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && level->levelConfig &&
           level->levelConfig->levelTargetConfig.containLevelCollectType(LevelCollectType::Glass);
}

// Dereferences the level unchecked: call it after HasGlassGoal has returned true.
int GlassGoalCount() {
    return ILevelLogic::Instance()->levelConfig->levelTargetConfig.getLevelCollectTypeCount(LevelCollectType::Glass);
}

Ref<ObjectPool> BarrierFx(const char* name) { return FxPool::Instance()->GetBarrierParticlePool(name); }
} // namespace

// ---- Placing ----

int SnowCannon::DirectionOf(DirectionType stored) {
    // A level file stores 0 or 1; a level written by hand may name the side.
    return stored == DirectionType::Right || int(stored) == 1 ? 1 : 0;
}

// Clears what an earlier use of a pooled cannon may have left behind. A stale _ballsInFlight would
// keep Land from reaching zero, and the board would go on waiting.
void SnowCannon::OnEnable() {
    BarrierSprite::OnEnable();
    direction = 0;
    _ballsInFlight = 0;
    _isBombarding = false;
    _inFlight.Dispose();
}

void SnowCannon::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    // Room for a full volley from each cannon at the same moment: 4 cannons ask for 12 of each
    // effect.
    for (const char* effect : {kSnowball, kHitBack, kHitFront})
        FxPool::Instance()->SetBarrierParticlePool(effect, count * kMostPerVolley);
    SnowCannonU::PreloadGlassGenRes(count);
}

// The direction is read before SetState chooses the clip. A cell without an entry in the
// dictionary leaves the direction as it is.
void SnowCannon::Init(int tileIndex) {
    ElementSprite::Init(tileIndex);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && level->levelConfig)
        if (const DirectionType* stored = level->levelConfig->snowCannonDirectionDic.Find(tileIndex))
            SetDirection(DirectionOf(*stored));
    SetState();
}

void SnowCannon::SetDirection(int value) {
    direction = value;
    ApplyDirectionVisual();
}

void SnowCannon::ApplyDirectionVisual() {
    const Vec3 scale = _root->LocalScale();
    // Built from the absolute value, so setting the same direction twice does not flip the body
    // back.
    _root->SetLocalScale(Vec3(direction == 1 ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z));
}

// Puts a saved count into both counters, which then start level. The goal check comes last because
// closing overrides the hits and the idle clip just set.
void SnowCannon::SetHp(int savedShowHp) {
    StoreShowHp(savedShowHp);
    StoreHp(savedShowHp);
    SetState();
    // Closes without the animation, as the cannon was already shut before the level was left or
    // has nothing more to lay.
    if (SnowCannonU::IsEnoughToCollect(0)) SetIsEnough(false);
}

void SnowCannon::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* cannon = LevelCacheFormat::KeptState<CacheData::ElementData_SnowCannon>(record))
        cannon->direction = direction;
}

// Runs the direction through SetDirection so that the body is mirrored as well. A record of
// another type fails the cast and leaves the direction alone.
void SnowCannon::RestoreCacheState(const CacheData::ElementRecord& record) {
    BarrierSprite::RestoreCacheState(record);
    if (const auto* cannon = dynamic_cast<const CacheData::ElementData_SnowCannon*>(&record))
        SetDirection(cannon->direction);
}

// ---- Looks ----

void SnowCannon::HideParticles() {
    for (const Ref<Node>& particle : _particles)
        if (particle) particle->SetActive(false);
}

void SnowCannon::SetParticles() {
    HideParticles();
    if (isInvalid || showHp() >= FullHp || _particles.empty()) return;
    // With 2 hits left this gives index 1, with 1 or 0 left index 0; the clamp keeps a count below
    // zero from indexing before the list.
    const int shown = std::max(0, std::min(showHp() - 1, 1));
    if (shown < int(_particles.size()) && _particles[shown]) _particles[shown]->SetActive(true);
}

// Hides the particles first, since a closed cannon returns before SetParticles would do it.
void SnowCannon::SetState() {
    HideParticles();
    if (isInvalid) {
        _skeletonAnim->Play("idle2");
        return;
    }
    _skeletonAnim->Play("idle1");
    SetParticles();
}

void SnowCannon::PlayBeAttackedAnim() {
    _skeletonAnim->Play("Shake");
    // returnToPoolTimes tells one use of a pooled cannon from the next. If it has changed when the
    // delay ends, the callback belongs to an earlier use and must do nothing.
    const int uses = returnToPoolTimes;
    Delay(node, kShakeParticlesLag, {this, [this, uses] {
                                         if (uses == returnToPoolTimes) SetParticles();
                                     }});
}

void SnowCannon::PlayBeAttackedSound() {
    BarrierSprite::PlayBeAttackedSound();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Snow_cannon_Break");
}

void SnowCannon::OnClick() {
    BarrierSprite::OnClick();
    if (isInvalid) {
        _skeletonAnim->Play("Close_click");
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Snow_cannon_Close_click");
    } else {
        // A tap must not cut the volley's clip short: its end is what gives the cannon its hits back.
        if (!_isBombarding) _skeletonAnim->Play("click");
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Snow_cannon_Click");
    }
}

// Zeroes both counters and sets isInvalid, after which Attacked and ReduceHp ignore further hits.
void SnowCannon::SetIsEnough(bool playAnim) {
    StoreHp(0);
    StoreShowHp(0);
    isInvalid = true;
    HideParticles();
    const TrackEntryPtr close = _skeletonAnim->Play("Close");
    // Jumps to the last moment of the clip, which shows the closed pose at once.
    if (!playAnim && close) close->SetTrackTime(_skeletonAnim->Duration("Close"));
}

// ---- Hits ----

void SnowCannon::ReduceHp() {
    // Lowers Hp alone; the shown count is lowered in Attacked, and the volley is decided on that
    // one.
    if (!isInvalid) StoreHp(Hp() - 1);
}

// Adds 2 when one full volley would cover the goal. With a goal of 20 and 17 accounted for, 3 + 17
// reaches 20 and the weight rises; with 16 it does not.
int SnowCannon::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    const int weight = BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
    return SnowCannonU::IsEnoughToCollect(kMostPerVolley) ? weight + kClosingWeight : weight;
}

// From 3 shown hits, the first two shake the cannon and the third brings the count to 0 and asks
// for a volley. A count below 0 matches neither branch, so a hit that lands there during a volley
// starts no second one.
void SnowCannon::Attacked(int, bool, float, bool, bool) {
    if (isInvalid) return;
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    if (showHp() == 0) {
        if (SnowCannonU::IsEnoughToCollect(0)) {
            isInvalid = true;
            return;
        }
        // The call is not a plain query: the cells it returns are already locked and counted, so a
        // list that is not empty has to be launched.
        const std::vector<int> targets = SnowCannonU::GetTargetList();
        if (!targets.empty()) {
            LaunchSnowballs(targets);
        } else {
            // Without a volley there is no "Bombard" clip to refill the hits at its end, so they
            // come back here at once.
            StoreShowHp(FullHp);
            StoreHp(FullHp);
            SetState();
        }
    } else if (showHp() > 0) {
        PlayBeAttackedAnim();
    }
    PlayBeAttackedSound();
}

// ---- The volley ----

void SnowCannon::LaunchSnowballs(const std::vector<int>& targetList) {
    const int uses = returnToPoolTimes;
    _isBombarding = true;
    if (const TrackEntryPtr bombard = _skeletonAnim->Play("Bombard"))
        bombard->completed.Add({this, [this, uses](TrackEntry&) {
                                    if (uses == returnToPoolTimes) ResetHpAfterLaunch();
                                }});
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Snow_cannon_boom");
    // Added to, not set: balls of an earlier volley may still be in the air when the hits are back
    // and run out again.
    _ballsInFlight += int(targetList.size());
    // One registration covers overlapping volleys; Land gives it up when the last ball is down.
    if (!_inFlight) _inFlight = ILevelLogic::Instance()->PendingActions.Register(typeid(SnowCannon));
    for (size_t i = 0; i < targetList.size(); ++i) {
        // Copied, because targetList belongs to the caller and is gone by the time the delayed
        // callback runs.
        const int target = targetList[i];
        // Three balls are taken from the pool at 0.30, 0.35 and 0.40 s and set off kLaunchLag
        // later, at 0.35, 0.40 and 0.45 s.
        Delay(node, float(i) * kBallSpacing + kFirstBall,
              {this, [this, uses, target] {
                   if (uses != returnToPoolTimes) return;
                   AudioMgr::PlaySound("LevelScene/SFX_Elements_Snow_cannon_FLy");
                   const Ref<ObjectPool> pool = BarrierFx(kSnowball);
                   const Ref<Node> ball = pool ? pool->ApplyObject(false) : Ref<Node>{};
                   const Ref<Snowball> flight = ball ? ball->GetComponent<Snowball>() : Ref<Snowball>{};
                   if (!flight) {
                       // With no ball to fly, the target is treated as reached at once. Otherwise
                       // the count would not return to zero and the promise would stay open.
                       if (ball) ReturnToPool(ball);
                       return Land(target);
                   }
                   Delay(node, kLaunchLag, {this, [this, uses, ball, flight, target] {
                                                if (uses != returnToPoolTimes || !flight) return;
                                                HideParticles();
                                                // The ball is activated before Launch, which then
                                                // sets its position, arc and order.
                                                ball->SetActive(true);
                                                flight->Launch(_snowballStartPos->Position(),
                                                               ILevelLogic::Instance()->getTilePosition(target),
                                                               direction, ElementU::GetRow(elementIndex),
                                                               {this, [this, target] { Land(target); }});
                                            }});
               }});
    }
}

void SnowCannon::ResetHpAfterLaunch() {
    _isBombarding = false;
    // The count includes the promises of balls still flying, so the cannons can close before the
    // last glass is laid.
    if (SnowCannonU::IsEnoughToCollect(0)) return SnowCannonU::SetAllSnowCannonEnough(true);
    StoreShowHp(FullHp);
    StoreHp(FullHp);
    SetState();
}

// Runs once per ball, whether it flew or could not be created. The clamp at zero keeps a stray
// landing from leaving a negative count that the next volley would add to.
void SnowCannon::Land(int cell) {
    if (--_ballsInFlight <= 0) {
        _ballsInFlight = 0;
        _inFlight.Dispose();
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Snow_cannon_Ice");
    const Vec3 at = ILevelLogic::Instance()->getTilePosition(cell);
    for (const char* effect : {kHitBack, kHitFront})
        if (const Ref<ObjectPool> pool = BarrierFx(effect)) FxPool::PlayAt(pool, at);
    // From here the promise is settled by CreateGlassOnLanding or by the observer, no longer by
    // this cannon's own fields.
    SnowCannonU::CreateGlassOnLanding(cell, node);
}

// ---- What the cannons share ----

namespace SnowCannonU {

bool IsTargetTileLock(int tileIndex) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return false;
    const auto& locked = level->Board().snowCannonLockGrids;
    return std::ranges::find(locked, tileIndex) != locked.end();
}

// Adds a cell once even if it is already listed, so a single UnLockTargetTile frees it.
void LockTargetAreaTile(const std::vector<int>& cells) {
    std::vector<int>& locked = ILevelLogic::Instance()->Board().snowCannonLockGrids;
    for (const int cell : cells) Lists::AddUnique(locked, cell);
}

void UnLockTargetTile(int tileIndex) {
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
        std::erase(level->Board().snowCannonLockGrids, tileIndex);
}

// Asks for a live grid cell inside the map that is free of sky, cover and surround, is not locked
// by the grid itself and counts as a candidate for AreaTargetU.
bool IsValidSnowballTargetTile(int tileIndex) {
    const MapGrid* grid = MapGridU::GetLiveGrid(tileIndex);
    if (!grid || !ElementU::IsInMap(tileIndex)) return false;
    if (SkySpriteU::IsSky(tileIndex) || CoverSpriteU::IsCover(tileIndex) || SurroundSpriteU::IsSurround(tileIndex))
        return false;
    return !MapGridEx::IsTileLock(grid) && AreaTargetU::IsSnowCannonCandidate(tileIndex);
}

// Clears result before reading the inputs, so it must not be the same vector as source or filter.
void FillIntersect(const std::vector<int>& source, const std::vector<int>& filter, std::vector<int>& result) {
    result.clear();
    for (const int cell : source)
        if (std::ranges::find(filter, cell) != filter.end()) result.push_back(cell);
}

void RemoveItemsInList(std::vector<int>& list, const std::vector<int>& removeList) {
    // Walks from the back, so an erase shifts just the entries that were already checked.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (std::ranges::find(removeList, list[i]) != removeList.end()) list.erase(list.begin() + i);
}

// The order of the buckets is the priority, as GetTargetList keeps the front of the list and cuts
// the rest.
void AppendTargetIndexList(std::vector<int>& targetIndexList, const std::vector<int>& firstAreaIntersectList,
                           const std::vector<int>& secondAreaIntersectList, const std::vector<int>& normalIndexList,
                           const std::vector<int>& lowPriorityIndexList, const std::vector<int>& endAreaList) {
    targetIndexList.clear();
    for (const std::vector<int>* bucket :
         {&firstAreaIntersectList, &secondAreaIntersectList, &normalIndexList, &lowPriorityIndexList, &endAreaList})
        targetIndexList.insert(targetIndexList.end(), bucket->begin(), bucket->end());
}

// Sorts the candidates into buckets, joins them by priority, drops invalid cells and cuts the list
// to size. Suppose the candidates are 1 to 5, the first area holds 2, the second 2 and 4, and the
// except area 5: the order is 2, then 4, then 1 and 3 shuffled, then the low-priority cells, then
// 5.
std::vector<int> GetTargetList() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    SnowCannonState* state = State();
    if (!level || !level->levelConfig || !state) return {};
    const TargetAreaDic& areas = level->levelConfig->snowCannonTargetAreaDic;
    std::vector<int> firstArea, secondArea, exceptArea;
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::FirstArea, firstArea);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::SecondArea, secondArea);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::ExceptArea, exceptArea);
    std::vector<int> normal, lowPriority;
    AreaTargetU::GetSnowCannonTargetIndexList(normal);
    AreaTargetU::GetSnowCannonLowPriorityTargetIndexList(lowPriority);

    std::vector<int> endBucket, firstBucket, secondBucket;
    // The except area goes first, so a cell that is also in the first or second area still ends up
    // last.
    FillIntersect(normal, exceptArea, endBucket);
    RemoveItemsInList(normal, endBucket);
    FillIntersect(firstArea, normal, firstBucket);
    RandomU::Shuffle(firstBucket);
    // Taken out before the second area is matched, so a cell in both areas is not listed twice.
    RemoveItemsInList(normal, firstBucket);
    FillIntersect(secondArea, normal, secondBucket);
    RandomU::Shuffle(secondBucket);
    RemoveItemsInList(normal, secondBucket);
    RandomU::Shuffle(normal);
    RandomU::Shuffle(lowPriority);

    std::vector<int> targets;
    AppendTargetIndexList(targets, firstBucket, secondBucket, normal, lowPriority, endBucket);
    // Checked before the cut; afterwards an invalid cell would use up a place in the volley.
    for (int i = int(targets.size()) - 1; i >= 0; --i)
        if (!IsValidSnowballTargetTile(targets[i])) targets.erase(targets.begin() + i);
    if (targets.empty()) return {};
    const int need = NeedCollectCount();
    if (need == 0) return {};
    int count = std::min(int(targets.size()), kMostPerVolley);
    // With 10 valid cells and 2 glass missing, 2 balls fly. Without a glass goal need is -1, and
    // the limit is just kMostPerVolley.
    if (need >= 1) count = std::min(count, need);
    targets.resize(count);
    // Lock and count go together, one of each per ball, and are released together by CancelTarget
    // or by the glass observer.
    LockTargetAreaTile(targets);
    state->snowCannonPendingGlassCount += count;
    return targets;
}

int GetGlassOnBoardCount() {
    int count = 0;
    for (int cell = 0; cell < ElementU::MapRow * ElementU::MapCol; ++cell)
        if (GroundSpriteU::IsGlass(cell)) ++count;
    return count;
}

int PendingGlassCount() {
    const SnowCannonState* state = State();
    return state ? state->snowCannonPendingGlassCount : 0;
}

// Glass moves from promised to on the board to collected, and has to be counted in one place at a
// time. With 12 on the board, 5 collected and 2 promised the result is 19.
int GetAccountedGlassCount() {
    return GetGlassOnBoardCount() + LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Glass) +
           PendingGlassCount();
}

int NeedCollectCount() {
    if (!HasGlassGoal()) return -1;
    // Clamped at 0 because an overshoot must not come out as -1, which stands for no goal.
    return std::max(GlassGoalCount() - GetAccountedGlassCount(), 0);
}

// Without a glass goal the answer is false, so such a level does not close its cannons by count.
bool IsEnoughToCollect(int withCount) {
    if (!HasGlassGoal()) return false;
    return withCount + GetAccountedGlassCount() >= GlassGoalCount();
}

void SetAllSnowCannonEnough(bool playAnim) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    // Visits the whole map, so cannons other than the one whose volley completed the goal close
    // too.
    for (int cell = ElementU::MapRow * ElementU::MapCol - 1; cell >= 0; --cell) {
        const Ref<SnowCannon> cannon = level->GetElementSprite(cell).As<SnowCannon>();
        if (!cannon) continue;
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Snow_cannon_Close");
        cannon->SetIsEnough(playAnim);
    }
}

// Stops at zero, so cancelling 3 of 2 promises leaves 0; a negative tally would make the goal look
// further away than it is.
void CancelPendingGlass(int cancelCount) {
    SnowCannonState* state = State();
    if (!state || cancelCount < 1) return;
    state->snowCannonPendingGlassCount = std::max(state->snowCannonPendingGlassCount - cancelCount, 0);
}

void CancelTarget(int tileIndex) {
    CancelPendingGlass(1);
    UnLockTargetTile(tileIndex);
}

// Takes over the promise and lock of one target. Each early exit cancels them; if the patch finds
// a cell to cover, they stay until the glass is reported as placed.
void CreateGlassOnLanding(int tileIndex, Ref<Node> parent) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !MapGridU::GetLiveGrid(tileIndex)) return CancelTarget(tileIndex);
    // Set before the patch is requested, so the hold runs from the landing and not from the end of
    // the load.
    CollectTargetU::SnowManWillCreatSnowEndTime = Time::Now() + kGlassHold;
    ILevelLogic::AddWaitCalmTime(kGlassHold);
    ResU::Instantiate(kGlassPatch, parent, Unowned([tileIndex, parent](const std::string& path, Ref<Node> patch) {
                          // Looked up again, since the level may have ended by the time the patch
                          // arrives.
                          const Ref<ILevelLogic> running = ILevelLogic::Instance();
                          if (running) running->AddUnloadRes(path);
                          const Ref<GenBgGlassToDoAni> glass =
                              patch ? patch->GetComponent<GenBgGlassToDoAni>() : Ref<GenBgGlassToDoAni>{};
                          if (!running || !glass) {
                              if (patch) Destroy(patch);
                              ResU::UnloadAsset(path);
                              return CancelTarget(tileIndex);
                          }
                          patch->SetPosition(running->getTilePosition(tileIndex));
                          if (parent) NodeU::MoveToNewParentAndCorrectPos(patch, parent);
                          glass->SetScope(tileIndex, 1, 1);
                          glass->addGlassCollectTarget = false;
                          // A cell that can take no glass now never will from this ball: its promise goes at once.
                          if (glass->GlassIndexList().empty()) CancelTarget(tileIndex);
                          glass->ShowSnowCannonGlassAnim(0);
                      }));
}

// Lowers the tally as the board count rises, or the same glass would count twice. One listed cell
// with a placedCount of 0 still settles one promise.
void OnSnowCannonGlassPlacedOnGrid(const std::vector<int>& tileIndexList, int placedCount) {
    // Every listed cell was a ball's target and now holds glass, counted on the board: its promise is kept, whether
    // the glass is new there or replaces glass that was already there.
    CancelPendingGlass(std::max(placedCount, int(tileIndexList.size())));
    for (const int cell : tileIndexList) UnLockTargetTile(cell);
}

void PreloadGlassGenRes(int snowCannonCount) {
    // 4 cannons warm 12 glass tiles and 6 of each break effect; from 33 cannons on the cap of 99
    // holds, with 49 of each effect.
    const int glass = std::min(snowCannonCount * kMostPerVolley, kMostGlassWarmed);
    TilePool::Instance()->SetGroundPool(GroundType::Glass2, glass);
    FxPool::Instance()->SetGroundParticlePool("Glass/IceBreakParticle_Break1", glass / 2);
    FxPool::Instance()->SetGroundParticlePool("Glass/IceBreakParticle_Break2", glass / 2);
    ResU::LoadAsset<Template>(kGlassPatch);
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->AddUnloadRes(kGlassPatch);
}

// Clears tally and locks together, as a lock without its promise would have no ball to release it.
void ResetState() {
    if (SnowCannonState* state = State()) state->snowCannonPendingGlassCount = 0;
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->Board().snowCannonLockGrids.clear();
}

void OnGlassPlaced(const std::vector<int>& cells, int fresh) { OnSnowCannonGlassPlacedOnGrid(cells, fresh); }

void StopHearingGlass() { ObserverMgr::RemoveObserver("SnowCannonGlassPlaced", OnGlassPlaced); }

void StartSnowCannons() {
    ResetState();
    // Removed before it is added, so starting again does not leave two observers that would settle
    // each promise twice.
    StopHearingGlass();
    ObserverMgr::addObserver("SnowCannonGlassPlaced", OnGlassPlaced);
}

BOARD_HOOK(Cells, StartSnowCannons);
// Takes the observer off with the board, so glass reports no longer reach it after that.
BOARD_HOOK(Dispose, StopHearingGlass);

} // namespace SnowCannonU

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::SnowCannon, BarrierElementType::SnowCannon);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 200, .code = int(BarrierElementType::SnowCannon)});
