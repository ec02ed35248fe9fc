/*
 * Runs a box through its hits, its opening and its break, with or without a bear inside. Hits
 * enter through Attacked, which plays the effects for the hit points shown and passes all but the
 * last to the base class; the last one breaks the box after a short delay. ClearDestroyed is the
 * way out without a hit, and isActive keeps the two from both running on one box. The delayed
 * steps of a hit or a clear remember returnToPoolTimes and give up if it has changed, because the
 * object is pooled and may already be in use as another box.
 */
#include "game/level/elements/barrier/bear_box/BearBox.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(BearBox, REQUIRED(shakeAnimator).Clips("PlayBeAttackedAni", "PlayClickAni"), FIELD(emptyBox), REQUIRED(spine),
       REQUIRED(animator).Clips("idle1_bear", "idle1_empty", "break2_bear", "break2_empty", "break1", "click"));

namespace {
// The wait between the last hit, or the start of break1 in ClearDestroyed, and the moment the box
// is removed.
constexpr float kBreakDelay = 0.13f;
constexpr float kClearDelay = 0.3f;
constexpr float kJumpTime = 0.6f;
constexpr int kBearWeight = 100;
constexpr int kMostIconsWarmed = 10;
constexpr std::string_view kTrail = "BearBox/BearBoxTrailParticle";
// Particles are addressed as this code plus an offset, so the BearBox codes must stay consecutive:
// offset 0 is BearBox1 and offset 4 is BearBox5.
constexpr int kFirstCode = int(BarrierElementType::BearBox1);
} // namespace

void BearBox::OnEnable() {
    BarrierSprite::OnEnable();
    // A pooled box comes back with the state of its last use. The spine timer is cancelled as
    // well, so that it cannot fire into the new use.
    isActive = true;
    hasBear = false;
    useSpineAnim.Cancel();
    EndSpine();
}

void BearBox::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    for (int i = 0; i < GetMaxHp(); ++i) {
        // Attacked plays the BearBox2 burst only on high-end devices, so low-end ones need no pool
        // for it.
        if (kFirstCode + i == int(BarrierElementType::BearBox2) && DeviceU::IsLowDevice()) continue;
        FxPool::Instance()->SetBarrierParticlePool(BarrierElementType(kFirstCode + i), count);
    }
}

void BearBox::PreLoadCollect(int count) {
    TilePool::Instance()->SetCollectTargetPool(collectType, std::min(count, kMostIconsWarmed));
    if (DeviceU::IsHighDevice()) FxPool::Instance()->SetBarrierParticlePool(kTrail, count);
}

void BearBox::Init(int cell) {
    BarrierSprite::Init(cell);
    const auto& level = ILevelLogic::Instance()->levelConfig;
    // The level and the cell's range are checked before the lookup. Only a cell that the level
    // lists as BearBox1 starts on an idle clip, since only a box at its last hit point is open
    // from the start.
    if (level && cell >= 0 && cell < int(level->elementConfigArr.size()) &&
        level->elementConfigArr[cell].barrierType == BarrierElementType::BearBox1)
        animator->Play(hasBear ? "idle1_bear" : "idle1_empty");
    UpdateElementSprite();
}

void BearBox::SetHasBear(bool hasbear) {
    hasBear = hasbear;
    UpdateElementSprite();
}

void BearBox::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
}

void BearBox::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* bear = LevelCacheFormat::KeptState<CacheData::ElementData_Bear>(record)) bear->hasBear = hasBear ? 1 : 0;
}

void BearBox::RestoreCacheState(const CacheData::ElementRecord& record) {
    BarrierSprite::RestoreCacheState(record);
    // A record of another shape leaves hasBear as it was. SetHasBear is used rather than the field
    // so that the box is redrawn too.
    if (const auto* bear = dynamic_cast<const CacheData::ElementData_Bear*>(&record)) SetHasBear(bear->hasBear != 0);
}

// The skeleton's box follows the sprite: closed while it has hits to spare, then open, with the bear if it has one.
void BearBox::UpdateElementSprite() {
    // At one hit point an empty box shows emptyBox, while a box with a bear keeps the base class's
    // picture. The skeleton is put together differently: when open, its body takes emptyBox in
    // both cases and the bear is a separate node that is switched on or off. At three hit points
    // the body copies the closed sprite and the bear stays hidden.
    if (showHp() == 1 && !hasBear && spriteRenderer)
        spriteRenderer->SetSprite(emptyBox);
    else
        BarrierSprite::UpdateElementSprite();
    const bool open = showHp() <= 1;
    if (const Ref<Node> body = spine->Find("body"))
        if (const Ref<SpriteRenderer> picture = body->GetComponent<SpriteRenderer>())
            picture->SetSprite(open || !spriteRenderer ? emptyBox : spriteRenderer->GetSprite());
    if (const Ref<Node> bear = spine->Find("bear")) bear->SetActive(hasBear && open);
}

void BearBox::UseSpine(bool, float t) {
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    spine->SetActive(true);
    // A second call while the skeleton is showing restarts the countdown; without the cancel, the
    // earlier timer would hide the skeleton in the middle of the new clip.
    useSpineAnim.Cancel();
    useSpineAnim = Delay(node, t, {this, [this] {
                                       useSpineAnim = {};
                                       EndSpine();
                                   }});
}

void BearBox::EndSpine() {
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    spine->SetActive(false);
}

void BearBox::PlayParticle(int code) const {
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(BarrierElementType(code)), CellPosition());
}

void BearBox::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit() || !isActive) return;
    // Taken before the hit is counted, so h is what will be left after it: with 3 shown, h is 2
    // and the particles are those of BearBox3.
    const int h = showHp() - 1;
    const int uses = returnToPoolTimes;
    if (showHp() == 2) {
        UseSpine(false, 0.7f);
        if (hasBear) {
            animator->Play("break2_bear");
            if (DeviceU::IsHighDevice())
                Delay(node, 0.2f, {this, [this, h, uses] {
                                       if (returnToPoolTimes == uses) PlayParticle(kFirstCode + h);
                                   }});
        } else {
            animator->Play("break2_empty");
            Delay(node, 0.3f, {this, [this, uses] {
                                   if (returnToPoolTimes == uses)
                                       AudioMgr::PlaySound("LevelScene/SFX_Elements_TeddyBearNo");
                               }});
        }
    } else if (showHp() > 2) {
        PlayParticle(kFirstCode + h);
        shakeAnimator->SetTrigger("PlayBeAttackedAni");
    }
    // The last hit is not passed on here, because the box has to stay in place for the break delay
    // before the hit is carried out.
    if (showHp() != 1)
        return BarrierSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);

    MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
    // Set at once, so that another hit or a ClearDestroyed arriving during the 0.13 second wait is
    // turned away.
    isActive = false;
    if (hasBear)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_TeddyBearCollect");
    else
        animator->Play("break1");
    Delay(node, kBreakDelay,
          {this, [=, this] {
               if (returnToPoolTimes != uses) return;
               AudioMgr::PlaySound("LevelScene/SFX_Elements_TeddyBearBoxBreak");
               // Copied before the hit is carried out, since the box may be back in the pool once
               // that call returns.
               const bool heldBear = hasBear;
               const Vec3 position = node->Position();
               const Vec3 cellPosition = CellPosition();
               ElementSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
               FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(BarrierElementType::BearBox1), cellPosition);
               if (heldBear) ObserverMgr::notifyObserver("Rescue_Element_Energy", 1, position);
           }});
}

void BearBox::Destroyed() {
    useSpineAnim.Cancel();
    if (InMap()) {
        // The cell lets go of the box before the pool takes it, so the board keeps no reference to
        // a pooled object. The drop time counts again from now, 16/60 or about 0.27 seconds.
        ILevelLogic::Instance()->SetElementSprite(elementIndex, nullptr, false);
        MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
    }
    MarkAndReturnToPool();
}

void BearBox::Collected() {
    if (!hasBear) return;
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return;
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetPool(collectType);
    const Ref<Node> icon = pool ? pool->ApplyObject(true) : Ref<Node>{};
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    // Raised here and lowered in the delayed step below, whether or not an icon was found, so the
    // two calls must stay paired.
    level->AddFlyingCount(collectType);
    if (icon) {
        icon->SetPosition(node->Position() + Vec3(0, 0.6f, 0));
        icon->SetLocalScale(1);
        if (const Ref<SpriteRenderer> picture = icon->GetComponentInChildren<SpriteRenderer>(true))
            picture->SetSortingOrder(kFlightOrder);
        icon->SetLayer(kFlightLayer);
        if (const Ref<Animator> jump = icon->GetComponent<Animator>()) jump->Play("jump", 0, 0.001f);
    }
    const LevelCollectType type = collectType;
    const bool isLeft = Col() > kFlightMiddleCol;
    // Owned by the level and working on copies, without the box itself, which can be back in the
    // pool before the 0.6 seconds are over.
    Delay(kJumpTime, {level.Get(), [icon, type, goalIndex, isLeft] {
                          const Ref<ILevelLogic> level = ILevelLogic::Instance();
                          if (!level) return;
                          AudioMgr::PlaySound("LevelScene/SFX_Elements_TeddyBearJump");
                          level->RemoveFlyingCount(type);
                          if (icon) level->MoveToUIGoalItem(icon, type, goalIndex, isLeft, true);
                      }});
}

int BearBox::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // A bear adds 100 to the base weight, so a box that would weigh 5 weighs 105 with one inside.
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim) + (hasBear ? kBearWeight : 0);
}

void BearBox::OnClick() {
    // Only an open box with a bear gets the skeleton's clip. Any other box just shakes, so a
    // closed one does not give its bear away.
    if (hasBear && showHp() == 1) {
        UseSpine(false, 0.833f);
        animator->Play("click", 0, 0);
    } else {
        shakeAnimator->SetTrigger("PlayClickAni");
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_TeddyBearClick");
    AddAndReduceOrder_OnClick(0.5f);
}

void BearBox::PlayBeAttackedSound() {
    if (showHp() == 0) AudioMgr::PlaySound("LevelScene/SFX_Elements_TeddyBearSmash");
}

void BearBox::ClearDestroyed() {
    if (!isActive) return;
    isActive = false;
    const int cell = elementIndex;
    const int uses = returnToPoolTimes;
    // The tile stays locked for both waits, 0.3 + 0.13 = 0.43 seconds, and each exit below unlocks
    // it, even when the box has gone back to the pool. The cell is kept in a local because
    // elementIndex may belong to another use by then.
    SkySpriteU::LockTile(cell, TileLockType::ClearElement);
    Delay(node, kClearDelay,
          {this, [this, cell, uses] {
               if (returnToPoolTimes != uses) return SkySpriteU::UnlockTile(cell, TileLockType::ClearElement);
               animator->Play("break1");
               Delay(node, kBreakDelay,
                     {this, [this, cell, uses] {
                          SkySpriteU::UnlockTile(cell, TileLockType::ClearElement);
                          if (returnToPoolTimes != uses) return;
                          AudioMgr::PlaySound("LevelScene/SFX_Elements_TeddyBearBoxBreak");
                          // Read before Destroyed, which returns the box to the pool.
                          const Vec3 at = CellPosition();
                          Destroyed();
                          FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(BarrierElementType::BearBox1), at);
                      }});
           }});
}

namespace BearBoxU {

void SetBear() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    for (const auto& [cell, drawn] : level->Board().bearBoxGenTypeDynamicDic)
        if (const Ref<BearBox> box = ElementU::GetElementSprite(cell).As<BearBox>()) {
            // The bear goes in before Init, because Init picks the idle clip from hasBear. Cells
            // that hold no bear box are passed over.
            box->SetHasBear(drawn == RandomGenType::Yes);
            box->Init(cell);
        }
}

BOARD_HOOK(HiddenContents, SetBear);

} // namespace BearBoxU

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE_RUN(Layer::Barrier, Shape::Bear, BarrierElementType::BearBox1, BarrierElementType::BearBox5);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 20, .code = int(BarrierElementType::BearBox1)});
