/*
 * Takes a battery from its first hit to the delivery of its spark. The shown hit points drive the
 * looks: 2 is unlit, 1 is lit, 0 is broken. Attacked lets the base take the hit first, and
 * PlayAttackedAnim then reads what is left. At 0 LaunchSpark borrows a pooled spark, which flies
 * by itself, reports to the coil through a callback and goes back to its pool.
 */
#include "game/level/elements/flex/tesla_battery/TeslaBattery.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/motion/TweenUEx.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/large/tesla/Tesla.h"

FIELDS(TeslaBattery, REQUIRED(_electricParticle), REQUIRED(_teslaBatteryAnimator).Clips("SmallBatteryHitClip"),
       REQUIRED(_batteryArray));
FIELDS(TeslaBatteryFlyItem, LEFT_OUT(_pooledObject, "the spark's own pool marker stands in when none is named"));

namespace {

constexpr std::string_view kFlyItem = "TeslaBattery/SmallBatteryFlyItem";
constexpr std::string_view kEnergyHit = "TeslaBattery/SmallBatteryEnergyHit";
constexpr std::string_view kExplosion = "TeslaBattery/SmallBatteryExplosion";

} // namespace

void TeslaBattery::OnEnable() {
    FlexSprite::OnEnable();
    for (const Ref<SpriteRenderer>& battery : _batteryArray) {
        // A fade still running from an earlier use is ended before the alpha is set, or it could
        // overwrite the full alpha afterwards.
        Tween::CompleteAll(battery);
        battery->SetAlpha(1);
    }
}

void TeslaBattery::Init(int cell) {
    FlexSprite::Init(cell);
    SetBattery();
}

void TeslaBattery::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    SetBattery();
}

void TeslaBattery::SetBattery() {
    // Any other count, such as 0, hides both layers and the crackle.
    const bool lit = showHp() == 1, unlit = showHp() == 2;
    _electricParticle->SetActive(lit);
    if (_batteryArray.size() < 2) return;
    _batteryArray[0]->node->SetActive(unlit);
    _batteryArray[1]->node->SetActive(lit);
}

void TeslaBattery::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                            bool isMatched) {
    if (RefusesSpentHit()) return;
    // The place is read before the base handles the hit, so the effects start where the battery
    // stood whatever the base does with the node.
    const Vec3 at = node->Position();
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    PlayAttackedAnim(at);
}

void TeslaBattery::PlayAttackedAnim(Vec3 at) {
    _teslaBatteryAnimator->Play("SmallBatteryHitClip");
    if (showHp() == 1) {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Tesla_lamp_up");
        _electricParticle->SetActive(true);
        const Ref<SpriteRenderer>& lit = _batteryArray[1];
        lit->node->SetActive(true);
        lit->SetAlpha(0);
        // The unlit layer stays visible under the fade. The count is checked again at the end
        // because another hit or a new SetHp may have come within the twelfth of a second; a piece
        // back at 2 must keep its unlit layer.
        TweenUEx::DOFadeU(lit, 1, kLightFadeSeconds).OnComplete({this, [this] {
                                                                     if (showHp() == 1)
                                                                         _batteryArray[0]->node->SetActive(false);
                                                                 }});
        return;
    }
    if (showHp() > 0) return;
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Tesla_lamp_break");
    // Its energy goes to the coil; a rescue board's total counts no battery.
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kExplosion), at);
    LaunchSpark(at);
}

void TeslaBattery::LaunchSpark(Vec3 from) {
    const Ref<Tesla> tesla = TeslaU::GetCollectTargetTesla();
    if (!tesla) return;
    const Ref<ObjectPool> pool = FxPool::Instance()->GetFlexParticlePool(kFlyItem);
    const Ref<Node> spark = pool ? pool->ApplyObject(true) : Ref<Node>{};
    const Ref<TeslaBatteryFlyItem> item = spark ? spark->GetComponent<TeslaBatteryFlyItem>() : nullptr;
    if (!item) {
        // A pooled object without the spark component goes straight back, so it is not lost to the
        // pool.
        if (spark) pool->ReturnObject(spark);
        return;
    }
    // The coil's count of sparks in flight rises only once a usable spark is in hand; the early
    // returns above therefore leave no count without an arrival to lower it.
    tesla->AddCollectFlying();
    const int uses = tesla->returnToPoolTimes;
    item->FlyToTarget(from, tesla->GetCurProgressPos(), Unowned([tesla, uses] {
                          // The coil may be destroyed, or pooled and used again, while the spark
                          // is under way. A changed returnToPoolTimes shows that it is no longer
                          // the same coil, and the delivery is dropped.
                          if (!tesla || tesla->isDestory || tesla->returnToPoolTimes != uses) return;
                          tesla->OnBatteryCollected();
                          tesla->RemoveCollectFlying();
                      }),
                      kSparkDelay);
}

void TeslaBattery::OnClick() {
    FlexSprite::OnClick();
    _teslaBatteryAnimator->Play("SmallBatteryHitClip");
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Tesla_lamp_click");
}

void TeslaBattery::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    for (const std::string_view fx : {kFlyItem, kEnergyHit, kExplosion})
        FxPool::Instance()->SetFlexParticlePool(fx, count);
}

// ---- The spark ----

float TeslaBatteryFlyItem::FlightSeconds(Vec3 from, Vec3 to) {
    // Four frames a unit, but at least five: 10 units take 40 frames, about 0.67 seconds, while 1
    // unit takes 5 frames instead of 4.
    return std::max(kFramesPerUnit * glm::length(to - from), kLeastFrames) / 60.0f;
}

void TeslaBatteryFlyItem::FlyToTarget(Vec3 startPos, Vec3 targetPos, Callback<> endCallback, float delayTime) {
    node->SetPosition(startPos);
    Tween::Move(node, targetPos, FlightSeconds(startPos, targetPos))
        .SetEase(Ease::Linear)
        .SetDelay(delayTime)
        .SetTarget(node)
        .OnComplete({this, [this, endCallback] {
                         FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kEnergyHit), node->Position());
                         // The coil is told on arrival; the spark lingers another 0.2 seconds
                         // before it is pooled, so the delivery does not wait for that.
                         endCallback();
                         Delay(node, 0.2f, {this, [this] {
                                                const Ref<PooledObject> marker =
                                                    _pooledObject ? _pooledObject : node->GetComponent<PooledObject>();
                                                if (marker && marker->pool) marker->pool->ReturnObject(node);
                                            }});
                     }});
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::TeslaBattery);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 220, .code = int(FlexElementType::TeslaBattery)});
