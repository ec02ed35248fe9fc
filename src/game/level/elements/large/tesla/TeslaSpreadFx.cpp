// What the player sees of a discharge between its plan and its damage: the bolts, the effect left on each reached
// target, and the shake of what was reached.
#include "engine/animation/Skeleton.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/tesla/TeslaSpreadBoltFx.h"
#include "game/level/elements/large/tesla/TeslaSpreadU.h"
#include "game/level/elements/large/tesla/TeslaTargetShakeU.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/logic/ILevelLogic.h"

#include <climits>
#include <unordered_map>

FIELDS(TeslaSpreadBoltFx,
       LEFT_OUT(skeletonAnimation, "the bolt's skeleton is found among its children when none is named"));

// ---- The bolt ----

namespace TeslaSpreadBoltAnimScale {

// Bolts that leave the coil are thin; those between targets broad.
const std::unordered_map<std::string_view, float> BaseScaleByAnimation = {{"idle1", 0.2f}, {"idle2", 0.8f}};

// The factor goes into x, which ApplyBoltTransform multiplies by the link's length; y and z stay
// 1. A clip that is not in the table gets 1.
Vec3 GetBaseLocalScale(std::string_view animationName) {
    const auto found = BaseScaleByAnimation.find(animationName);
    return {found != BaseScaleByAnimation.end() ? found->second : 1.0f, 1, 1};
}

} // namespace TeslaSpreadBoltAnimScale

// The figure is looked up once and kept for later runs of the pooled bolt. The points and progress
// are written only after the clip has started, so a false return leaves the previous ones as they
// were, and the component is enabled last.
bool TeslaSpreadBoltFx::TryBegin(Vec3 start, Vec3 end, std::string_view animationName) {
    if (!skeletonAnimation) skeletonAnimation = node->GetComponentInChildren<Skeleton>(true);
    if (!skeletonAnimation || !skeletonAnimation->HasClip(animationName)) return false;
    try {
        skeletonAnimation->Play(animationName, true, 0);
    } catch (const std::exception& error) {
        DebugEx::LogErrorFormat("特斯拉闪电动画初始化失败，动画 {0}，异常 {1}", animationName, error.what());
        return false;
    }
    spineTransform = skeletonAnimation->node;
    from = start;
    to = end;
    spreadProgress = 0;
    baseLocalScale = TeslaSpreadBoltAnimScale::GetBaseLocalScale(animationName);
    ApplyBoltTransform();
    SetEnabled(true);
    return true;
}

void TeslaSpreadBoltFx::SetSpreadProgress(float progress) {
    // Clamped, so a value outside 0 to 1 can neither turn the bolt inside out nor carry it past
    // its target.
    spreadProgress = std::clamp(progress, 0.0f, 1.0f);
    ApplyBoltTransform();
}

void TeslaSpreadBoltFx::ApplyBoltTransform() {
    if (!spineTransform) return;
    const Vec3 way = to - from;
    // The floor keeps the division below finite when both ends coincide.
    const float length = std::max(glm::length(way), 0.0001f);
    const float angle = glm::degrees(std::atan2(way.y, way.x));
    // The figure sits at the middle of the stretch travelled so far, so it grows out of the start
    // point. On a link of length 4 at progress 0.5, it stands 1 unit from the start.
    spineTransform->SetPosition(from + way / length * (length * spreadProgress * 0.5f));
    spineTransform->SetEulerAngles({0, 0, angle});
    spineTransform->SetLocalScale(
        {length * baseLocalScale.x * spreadProgress / ReferenceWorldLength, baseLocalScale.y, baseLocalScale.z});
}

// Clears the pose for the next use of the pooled object. A bolt that never began has no
// spineTransform, so there is nothing more to reset.
void TeslaSpreadBoltFx::Stop() {
    SetEnabled(false);
    spreadProgress = 0;
    if (!spineTransform) return;
    spineTransform->SetLocalPosition(Vec3{});
    spineTransform->SetLocalEulerAngles(Vec3{});
    spineTransform->SetLocalScale(baseLocalScale);
}

namespace TeslaSpreadU {

namespace {

void ReturnPooled(const Ref<Node>& object) {
    if (object) ReturnToPool(object);
}

// A link ends once: with its hit when the bolt got there, without when its tween was cut short.
struct LinkRun {
    SpreadLink link;
    std::function<bool()> canContinue;
    Callback<> done;
    Ref<TeslaSpreadBoltFx> bolt;
    // Borrowed from the caller: the map has to live for as long as canContinue may still answer
    // true.
    HitFxMap* hitFx = nullptr;
    bool finished = false;

    // Completion and kill both end here, and the flag lets only the first through, so done runs at
    // most once. When canContinue says no, done is not called at all, so whoever waits for it must
    // end by another way.
    void FinishLink(bool showHit) {
        if (finished || !canContinue()) return;
        finished = true;
        if (showHit) {
            if (bolt) bolt->SetSpreadProgress(1);
            PlaySpreadHitFx(link, *hitFx);
        }
        done();
    }
};

// For a ground target, the thing that shakes is the live element standing on that cell, not the
// ground; without one there is no shake.
Ref<ElementSprite> ResolveShakeSourceSprite(const SpreadTarget& target) {
    if (target.layer != SpreadTargetLayer::Ground) return target.sprite;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<ElementSprite> element = level ? level->GetElementSprite(target.gridIndex, false) : nullptr;
    return element && !element->isDestory ? element : nullptr;
}

// A sprite that is moving or dropping gives no transform and so is not shaken. A sprite that
// implements ITeslaHitShake chooses the part to shake for the given cell; others shake as a whole.
Ref<Node> GetSpreadHitShakeTransform(const SpreadTarget& target) {
    if (!target.sprite) return {};
    const Ref<ElementSprite> source = ResolveShakeSourceSprite(target);
    if (!source || source->IsMoving() || source->isDropMoving()) return {};
    if (auto* perCell = dynamic_cast<ITeslaHitShake*>(source.Get()))
        return perCell->GetTeslaHitShakeTransform(target.gridIndex);
    return source->node;
}

// While the owner moves, its position belongs to that movement, and putting the old one back would
// undo it. A node without an owning sprite is restored.
bool ShouldRestoreShakePosition(const Ref<Node>& transform) {
    if (!transform) return true;
    const Ref<ElementSprite> element = transform->GetComponentInParent<ElementSprite>();
    if (!element) return true;
    return !element->IsMoving() && !element->isDropMoving();
}

// The remembered transform goes first, because the cell may hold another element by now than when
// the shake began. It is cleared before the early returns, so a second call cannot reuse it.
// Sprites that shake per cell stop themselves.
void StopSpreadHitShake(SpreadTarget& target) {
    if (!target.sprite) return;
    const Ref<Node> remembered = target.shakingTransform;
    target.shakingTransform = {};
    if (auto* perCell = dynamic_cast<ITeslaHitShake*>(target.sprite.Get()))
        return perCell->StopTeslaHitShake(target.gridIndex);
    const Ref<ElementSprite> source = ResolveShakeSourceSprite(target);
    if (auto* perCell = dynamic_cast<ITeslaHitShake*>(source.Get()))
        return perCell->StopTeslaHitShake(target.gridIndex);
    const Ref<Node> transform = remembered ? remembered : source ? source->node : Ref<Node>{};
    if (transform) TeslaTargetShakeU::Stop(transform, ShouldRestoreShakePosition(transform));
    if (target.layer == SpreadTargetLayer::Ground) TeslaTargetShakeU::Stop(target.sprite->node, false);
}

} // namespace

// Without a travel time, pool, object or usable clip the link counts as arrived, and done then
// runs before this function returns; the caller has to be ready for that. Otherwise the bolt's
// object joins bolts, and it stays out until ReleaseSpreadLines hands it back.
void PlaySpreadLine(const SpreadLink& link, std::vector<Ref<Node>>& bolts, HitFxMap& hitFx,
                    std::function<bool()> canContinue, Callback<> done) {
    auto run = std::make_shared<LinkRun>();
    run->link = link;
    run->canContinue = std::move(canContinue);
    run->done = std::move(done);
    run->hitFx = &hitFx;
    const float seconds = GetSpreadDuration(link.fromPos, link.toPos);
    if (seconds <= 0) return run->FinishLink(true);
    const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(kBoltFx);
    const Ref<Node> object = pool ? pool->ApplyObject(false) : Ref<Node>{};
    if (!object) return run->FinishLink(true);
    object->SetActive(true);
    object->SetLocalPosition(Vec3{});
    object->SetLocalEulerAngles(Vec3{});
    object->SetLocalScale(1);
    const Ref<TeslaSpreadBoltFx> bolt = object->GetComponent<TeslaSpreadBoltFx>();
    if (!bolt || !bolt->TryBegin(link.fromPos, link.toPos, GetSpreadBoltAnimName(link.isFromEmitPos))) {
        // Not in bolts yet, so it has to go back to the pool here.
        ReturnPooled(object);
        return run->FinishLink(true);
    }
    run->bolt = bolt;
    bolts.push_back(object);
    // The callbacks share the run, which keeps the link and the bolt reference alive until the
    // tween lets go of them.
    Tween::Float(0, 1, seconds,
                 {run,
                  [run](float progress) {
                      if (run->bolt && run->canContinue()) run->bolt->SetSpreadProgress(progress);
                  }})
        .SetLink(object)
        .OnComplete({run, [run] { run->FinishLink(true); }})
        .OnKill({run, [run] { run->FinishLink(false); }});
}

void ReleaseSpreadLines(std::vector<Ref<Node>>& bolts) {
    for (const Ref<Node>& object : bolts) {
        if (!object) continue;
        // Stopped before it is returned, so the pool gets it back disabled and with its pose
        // reset. Clearing the list afterwards makes a repeated call harmless.
        if (const Ref<TeslaSpreadBoltFx> bolt = object->GetComponent<TeslaSpreadBoltFx>()) bolt->Stop();
        ReturnPooled(object);
    }
    bolts.clear();
}

// True for a footprint at least two rows high and two columns wide. Three rows by two columns give
// 2 and 1, so it is scaled; one row by three columns gives 0 and 2, so it is not.
bool ShouldScaleLargeSpreadFx(Ref<LargeSprite> large) {
    if (!large || large->areaIndexList.empty() || large.Is<Train>()) return false;
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
    for (const int cell : large->areaIndexList) {
        if (cell < 0) continue;
        top = std::min(top, ElementU::GetRow(cell)), bottom = std::max(bottom, ElementU::GetRow(cell));
        left = std::min(left, ElementU::GetCol(cell)), right = std::max(right, ElementU::GetCol(cell));
    }
    // If every cell was negative, top is still INT_MAX; testing that first avoids an overflowing
    // subtraction.
    return top != INT_MAX && bottom - top >= 1 && right - left >= 1;
}

void PlaySpreadHitFx(const SpreadLink& link, HitFxMap& hitFx) {
    const TargetPtr& target = link.target;
    if (!target) return;
    // A target reached again gives up its earlier effect and shake first, so neither is doubled
    // and the map entry is not overwritten while its effect is still out.
    ReleaseSpreadHitFx(target, hitFx);
    target->shakingTransform = GetSpreadHitShakeTransform(*target);
    if (target->shakingTransform) TeslaTargetShakeU::Play(target->shakingTransform);
    const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(kHitFx);
    const Ref<Node> fx = pool ? FxPool::PlayAt(pool, link.toPos) : Ref<Node>{};
    if (!fx) return;
    hitFx[target] = fx;
    fx->SetLocalScale(ShouldScaleLargeSpreadFx(target->sprite.As<LargeSprite>()) ? 2.0f : 1.0f);
}

void ReleaseSpreadHitFx(const TargetPtr& target, HitFxMap& hitFx) {
    if (!target) return;
    Ref<Node> fx;
    if (const auto found = hitFx.find(target); found != hitFx.end()) {
        fx = found->second;
        hitFx.erase(found);
    }
    // Runs even if the map held no effect for the target, since a shake can start without one.
    StopSpreadHitShake(*target);
    ReturnPooled(fx);
}

void ReleaseAllSpreadHitFx(HitFxMap& hitFx) {
    if (hitFx.empty()) return;
    // The keys are copied because each release erases from the map, which would invalidate the
    // iterator of a loop over it.
    std::vector<TargetPtr> keys;
    keys.reserve(hitFx.size());
    for (const auto& [target, fx] : hitFx) keys.push_back(target);
    for (const TargetPtr& target : keys) ReleaseSpreadHitFx(target, hitFx);
}

} // namespace TeslaSpreadU
