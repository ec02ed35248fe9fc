/*
 * Runs a three-hit hat: Attacked counts the shown hits down, and the last one starts CreatFlower,
 * which picks and books its cells at once through GetGenList and then releases the flowers on
 * timers. The number thrown and the locked cells live on the shared board state, so hats throwing
 * at the same time see each other's bookings. When the booked total reaches the goal,
 * SetAllTopHatEnough marks the board's hats invalid; idle ones close after a short delay, while
 * one in mid-throw is closed by the timers of CreatFlower. Cells locked in GetGenList stay locked
 * until ThrowFlower or its landing callback frees them.
 */
#include "game/level/elements/barrier/top_hat/TopHat.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/RandomU.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/AreaTargetU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(TopHat, REQUIRED(particleContent), REQUIRED(port), FIELD(renderList),
       REQUIRED(animator).Clips("TophatClip", "TopHat_Eliminate3", "TopHat_Eliminate2", "TopHat_Release",
                                "TopHat_Close", "TopHat_Close_Click"));

namespace {
constexpr int kFlower = int(FlexElementType::TopHatFlower);
constexpr int kFullHp = 3;
constexpr std::string_view kState2 = "TopHat/TopHat_Eliminate3Particle";
constexpr std::string_view kState1 = "TopHat/TopHat_Eliminate2Particle";
constexpr std::string_view kFlyFx = "BedsideTable/BedsideTableParticle_Fly";
constexpr float kReleaseTime = 0.6166667f;
constexpr float kCloseCheckTime = 0.6f;
constexpr float kEndTime = 0.8666667f;
constexpr float kFlight = 0.7f;

// Meaningful for states 1 and 2 only. State 0 has no particle but would still map to the pool of
// state 1, so PlayParticle tests the state first.
std::string_view StatePool(int state) { return state == 2 ? kState2 : kState1; }

// Counts flowers as soon as GetGenList books them, not when they land. Until the first booking
// there is no entry, which reads as zero.
int Thrown() {
    const OrderedMap<int, int>& made = ILevelLogic::Instance()->Board().topHatCreateList;
    return made.contains(kFlower) ? made.at(kFlower) : 0;
}

int GoalCount() {
    return ILevelLogic::Instance()->levelConfig->levelTargetConfig.getLevelCollectTypeCount(
        LevelCollectType::TopHatFlower);
}
} // namespace

void TopHat::OnEnable() {
    BarrierSprite::OnEnable();
    // Must start false, because Attacked, ReduceHp and OnClick all ignore the hat while it is
    // true.
    isActive = false;
    closedByThrow = false;
    _particleState = 0;
    _lastParticle = nullptr;
}

void TopHat::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    FxPool& effects = *FxPool::Instance();
    if (DeviceU::IsHighDevice()) effects.SetBarrierParticlePool(kFlyFx, count);
    effects.SetBarrierParticlePool(kState1, count);
    effects.SetBarrierParticlePool(kState2, count);
    // Up to three flowers for each hat, capped at 50: 10 hats reserve 30, 20 hats reserve 50.
    TilePool::Instance()->SetFlexPrefabsPool(FlexElementType::TopHatFlower, std::min(count * 3, 50));
    effects.SetFlexParticlePool("TopHatFlower/CollectParticle", count);
    effects.SetFlexParticlePool(FlexElementType::Coin, 1);
}

void TopHat::Init(int tileIndex) {
    ElementSprite::Init(tileIndex);
    flexType = FlexElementType::TopHatFlower;
    genJewelCount = 3;
}

void TopHat::Play(std::string_view clip, float normalizedTime) {
    if (animator) animator->Play(clip, 0, normalizedTime);
}

void TopHat::SetHp(int savedShowHp) {
    StoreShowHp(savedShowHp);
    StoreHp(savedShowHp);
    // Zero is restored as a closed hat, with the clip started at its end so that it appears shut
    // without animating. One or two bring back the matching particle; three needs nothing beyond
    // the stored counts.
    if (savedShowHp == 0) {
        PlayParticle(0);
        isInvalid = true;
        Play("TopHat_Close", 1);
    } else if (savedShowHp == 1 || savedShowHp == 2) {
        PlayParticle(savedShowHp);
    }
}

void TopHat::ReduceHp() {
    // Attacked lowers the shown count, this one the count behind it. Both stand still during a
    // throw or after closing, and both return to three at the end of CreatFlower.
    if (!isActive && !isInvalid) StoreHp(Hp() - 1);
}

void TopHat::AddOrder(int order) {
    BarrierSprite::AddOrder(order);
    for (const Ref<Drawable>& renderer : renderList)
        if (renderer) renderer->SetSortingOrder(renderer->SortingOrder() + order);
    // The particle is borrowed from a pool at run time, so it gets the same shift on its own.
    if (_lastParticle) NodeEx::AddOrder(_lastParticle, order, true);
}

void TopHat::PlayBeAttackedSound() {
    // Attacked calls this after lowering the shown count, so 2 is the sound of the first hit,
    // while 1 and 0 share the sound of the second and third.
    if (showHp() == 0 || showHp() == 1)
        AudioMgr::PlaySound("LevelScene/Magic_Hat_State_2");
    else if (showHp() == 2)
        AudioMgr::PlaySound("LevelScene/Magic_Hat_State_1");
}

void TopHat::Attacked(int, bool, float delay, bool, bool) {
    if (RefusesSpentHit() || isActive || isInvalid) return;
    StoreShowHp(showHp() - 1);
    if (showHp() == 2) {
        Play("TopHat_Eliminate3");
        PlayParticle(2);
    } else if (showHp() == 1) {
        Play("TopHat_Eliminate2");
        PlayParticle(1);
    } else if (showHp() == 0) {
        // During the delay another hat may reach the goal and close this one, so the state is
        // tested again. isActive must be set before CreatFlower: GetGenList may close all hats,
        // and SetIsEnough leaves an active one to its own timers.
        const auto start = [this] {
            if (isInvalid || isActive) return;
            isActive = true;
            CreatFlower();
        };
        if (delay > 0)
            Delay(delay, {this, start});
        else
            start();
    }
    PlayBeAttackedSound();
}

// Swaps the particle of the hit state; state 0 only removes the old one. Asking for the current
// state does nothing, so the effect isn't restarted.
void TopHat::PlayParticle(int state) {
    if (state == _particleState) return;
    if (_lastParticle) {
        // Takes off the order the hat had added, so the next user of the pooled particle doesn't
        // inherit it.
        if (orderChanged > 0) NodeEx::AddOrder(_lastParticle, -orderChanged, true);
        // The pool is found from the old state, so _particleState may change only after the
        // particle is returned.
        if (const Ref<ObjectPool> pool = FxPool::Instance()->GetBarrierParticlePool(StatePool(_particleState)))
            pool->ReturnObject(_lastParticle);
        _lastParticle = nullptr;
    }
    _particleState = state;
    if (state != 1 && state != 2) return;
    const Ref<ObjectPool> pool = FxPool::Instance()->GetBarrierParticlePool(StatePool(state));
    if (!pool) return;
    _lastParticle = pool->ApplyObject(true);
    if (!_lastParticle) return;
    _lastParticle->SetParent(particleContent, false);
    _lastParticle->SetLocalPosition(Vec3(0));
    _lastParticle->SetLocalScale(1);
    if (orderChanged > 0) NodeEx::AddOrder(_lastParticle, orderChanged, true);
}

// ---- The throw ----

std::vector<int> TopHat::GetGenList() {
    // Builds one list in order of preference: first area, second area, other cells, then the
    // except area. The first three groups are shuffled separately, so chance decides within a
    // group but never between groups.
    const TargetAreaDic& areas = ILevelLogic::Instance()->levelConfig->topHatTargetAreaDic;
    std::vector<int> first, second, except;
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::FirstArea, first);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::SecondArea, second);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::ExceptArea, except);
    std::vector<int> candidates;
    AreaTargetU::GetTopHatTargetIndexList(candidates);
    // The except area's cells come last, in board order.
    std::vector<int> last;
    for (const int cell : candidates)
        if (std::ranges::find(except, cell) != except.end()) last.push_back(cell);
    std::erase_if(candidates, [&](int cell) { return std::ranges::find(last, cell) != last.end(); });
    std::vector<int> ordered = AreaTargetU::TakeOut(candidates, first);
    RandomU::Shuffle(ordered);
    std::vector<int> inSecond = AreaTargetU::TakeOut(candidates, second);
    RandomU::Shuffle(inSecond);
    RandomU::Shuffle(candidates);
    for (const std::vector<int>* part : {&inSecond, &candidates, &last})
        ordered.insert(ordered.end(), part->begin(), part->end());
    // Unusable cells are dropped before the list is cut to length, so a blocked favourite gives
    // its place to the next cell instead of costing a flower.
    std::erase_if(ordered, [](int cell) {
        const MapGrid* grid = MapGridU::GetMapGrid(cell);
        return !grid || grid->skySprite || grid->coverSprite || grid->surroundSprite || SkySpriteU::IsTileLock(cell);
    });

    // With a goal of 10 and 8 flowers booked, the need is 2, so min(3, 2) throws two. Booking them
    // makes the total 10, and the check below then closes the hats.
    const int n = std::min(genJewelCount, TopHatU::NeedCollectCount());
    if (n < 1) return {};
    ordered.resize(std::min<size_t>(ordered.size(), size_t(n)));
    if (ordered.empty()) return ordered;
    // Booked now, well before the flowers leave, so that a hat throwing in the meantime counts
    // them too and doesn't overshoot the goal.
    ILevelLogic::Instance()->Board().topHatCreateList[kFlower] += int(ordered.size());
    TopHatU::LockTargetAreaTile(ordered);
    for (const int cell : ordered) SkySpriteU::LockTile(cell, TileLockType::CreatElement);
    if (!isInvalid && TopHatU::IsEnoughToCollect(0)) TopHatU::SetAllTopHatEnough();
    return ordered;
}

// Chooses the cells at once, then runs timers from the same start: the close check at 0.6 s, the
// release at about 0.617 s and the end at about 0.867 s. The last of three flowers leaves at about
// 0.717 s and flies for 0.7 s, so an open hat takes hits again while flowers are still in the air.
void TopHat::CreatFlower() {
    AddAndReduceOrder_OnClick(1);
    Play("TopHat_Release");
    const std::vector<int> targets = GetGenList();
    const int g = int(targets.size());
    if (g > 0) {
        Delay(node, kReleaseTime,
              {this, [this, targets, g] {
                   // Flowers leave 3/60 s apart, at 0, 0.05 and 0.1 s for three; the particle goes
                   // at 0.15 s, just after the last.
                   Delay(node, g * 3 / 60.0f, {this, [this] { PlayParticle(0); }});
                   for (int i = 0; i < g; ++i) {
                       // The occupants of all target cells are locked together, so those waiting
                       // for the later flowers are held as well.
                       if (const Ref<ElementSprite> occupant = ILevelLogic::Instance()->GetElementSprite(targets[i])) {
                           occupant->AddLock();
                           occupant->AddLockProtectTime(5);
                       }
                       AudioMgr::PlaySound("LevelScene/Magic_Hat_Throw");
                       Delay(i * 3 / 60.0f, {this, [this, i, target = targets[i]] { ThrowFlower(i, target); }});
                   }
               }});
    }
    // Closes the hat if the goal has been reached by now. When there are flowers, the release
    // timer removes the particle; when there are none, that timer was never started, so PlayClose
    // has to do it.
    Delay(node, kCloseCheckTime, {this, [this, g] {
                                      if (!isInvalid) return;
                                      closedByThrow = true;
                                      isActive = false;
                                      PlayClose(0.13333334f, 0.18181819f, g == 0);
                                  }});
    // An open hat gets its three hits back here. One that became invalid only after the 0.6 s
    // check closes now, and closedByThrow keeps a hat that closed there from closing twice.
    Delay(kEndTime, {this, [this, g] {
                         ILevelLogic::isNeedCheckMatch = true;
                         if (!isInvalid) {
                             isActive = false;
                             StoreShowHp(kFullHp);
                             StoreHp(kFullHp);
                         } else if (!closedByThrow) {
                             isActive = false;
                             // 0.0833 / 0.1136 and 0.1333 / 0.1818 both give about 0.733, so for a
                             // clip of that many seconds sound and picture skip the same stretch.
                             // Change both numbers of a pair together.
                             PlayClose(0.083333336f, 0.11363637f, g == 0);
                         }
                     }});
}

void TopHat::ThrowFlower(int i, int target) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<ElementSprite> flower = TilePool::Instance()->Take<ElementSprite>(FlexElementType::TopHatFlower);
    // Without a flower no landing callback will run, so both locks on the cell are released here.
    if (!flower) {
        TopHatU::UnLockTargetTile(target);
        SkySpriteU::UnlockTile(target, TileLockType::CreatElement);
        return;
    }
    flower->node->SetLayer(kBoardLayer, true);
    // In flight the flower has no cell of its own; the landing callback hands it to
    // SettleThrownPiece together with its target.
    flower->SetInMap(false);
    flower->elementIndex = -1;
    flower->node->SetLocalScale(0.5f);
    const Vec3 from = {port->Position().x, port->Position().y, 0};
    flower->node->SetPosition(from);
    // Earlier flowers are drawn above later ones. The same lift is passed on at landing, so the
    // two must stay equal.
    const int lift = kFlightOrder - i;
    flower->AddOrder(lift);
    flower->AddLock();
    flower->AddLockProtectTime(5);

    Vec3 to = level->getTilePosition(target);
    to.z = 0;
    const float d = to.y - from.y, h = ScreenU::ScaledTileSizeY;
    // The jump height is 1 for a target more than 2.5 tiles above, 2 within 2.5 tiles either way,
    // and grows with the drop below that. With a tile height of 1 and d = -4.2, ceil(4.2) - 1
    // gives 4.
    const float power = d > 2.5f * h ? 1 : d >= -2.5f * h ? 2 : std::ceil(-d) - 1;
    const Ref<Node> view = flower->node;
    Tween::Sequence()
        .Append(Tween::Jump(view, to, power, 1, kFlight))
        .Insert(0, Tween::Scale(view, 1.1f, 0.1f))
        .Insert(0.6f, Tween::Scale(view, 1.0f, 0.1f))
        .SetTarget(view)
        .OnComplete({view, [flower, target, lift, to] {
                         AudioMgr::PlaySound("LevelScene/Magic_Hat_Flower_Land");
                         AreaTargetU::SettleThrownPiece(flower, target, lift);
                         TopHatU::UnLockTargetTile(target);
                         SkySpriteU::UnlockTile(target, TileLockType::CreatElement);
                         FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(FlexElementType::Coin), to);
                     }});
    // The trail shares the flower's end point, height and duration, so the two stay together.
    // OnPreLoad fills its pool under the same device test.
    if (DeviceU::IsHighDevice())
        if (const Ref<Node> trail = FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kFlyFx), from))
            Tween::Jump(trail, to, power, 1, kFlight);
}

// ---- Closing ----

void TopHat::SetIsEnough(bool playAnim) {
    StoreShowHp(0);
    StoreHp(0);
    isInvalid = true;
    if (!playAnim) {
        Play("TopHat_Close", 1);
        return;
    }
    // An active hat is skipped because the timers of CreatFlower close it; closing it from here
    // too would play the sound and clip twice.
    if (!isActive) Delay(node, 0.48333332f, {this, [this] { PlayClose(); }});
}

void TopHat::PlayClose(float startTime, float normalizedTime, bool changeParticleState) {
    if (changeParticleState) PlayParticle(0);
    AudioMgr::PlaySound("LevelScene/Magic_Hat_Close", false, false, startTime);
    Play("TopHat_Close", normalizedTime);
    AddAndReduceOrder_OnClick(0.5833333f);
}

void TopHat::OnClick() {
    if (isActive) return;
    Play(isInvalid ? "TopHat_Close_Click" : "TophatClip");
    AudioMgr::PlaySound("LevelScene/Magic_Hat_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

int TopHat::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // A closed hat adds nothing as a target. An open one gains 2 when one more throw of three
    // would reach the goal: with a goal of 10, at 7 booked flowers but not at 6.
    if (isInvalid) return 0;
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim) + (TopHatU::IsEnoughToCollect(3) ? 2 : 0);
}

// ---- Counts ----

int TopHatU::NeedCollectCount() {
    // The collect count only tells whether the goal is absent (negative) or met (zero). For an
    // open goal the result comes from flowers booked, not collected, so those still lying on the
    // board aren't thrown a second time.
    const int c = CollectTargetU::GetNeedCollectCount(LevelCollectType::TopHatFlower);
    if (c < 0) return 999;
    if (c == 0) return 0;
    return std::max(0, GoalCount() - Thrown());
}

// withCount stands for flowers not yet booked: 0 tests the present total, 3 looks one full throw
// ahead. Without a flower goal the answer is false, so hats go on throwing.
bool TopHatU::IsEnoughToCollect(int withCount) {
    const int c = CollectTargetU::GetNeedCollectCount(LevelCollectType::TopHatFlower);
    if (c == 0) return true;
    if (c < 0) return false;
    return withCount + Thrown() >= GoalCount();
}

void TopHatU::SetAllTopHatEnough() {
    for (int cell = ElementU::MapGridCount - 1; cell >= 0; --cell)
        if (const Ref<TopHat> hat = ElementU::GetElementSprite(cell).As<TopHat>()) hat->SetIsEnough(true);
}

// A cell is added once at most, so a single UnLockTargetTile frees it however often it was locked.
void TopHatU::LockTargetAreaTile(const std::vector<int>& cells) {
    std::vector<int>& locked = ILevelLogic::Instance()->Board().topHatLockGrids;
    for (const int cell : cells) Lists::AddUnique(locked, cell);
}

void TopHatU::UnLockTargetTile(int cell) { std::erase(ILevelLogic::Instance()->Board().topHatLockGrids, cell); }

bool TopHatU::IsTargetTileLock(int cell) {
    const std::vector<int>& locked = ILevelLogic::Instance()->Board().topHatLockGrids;
    return std::ranges::find(locked, cell) != locked.end();
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Hp, BarrierElementType::TopHat);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 130, .code = int(BarrierElementType::TopHat)});
