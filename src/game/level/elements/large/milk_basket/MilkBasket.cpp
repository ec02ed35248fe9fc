/*
 * Keeps a crate's visible state as a function of showHp: the door stands at full hit points and
 * the row of bottles empties from index 0 as the number falls. Attacked lowers the number, plays
 * effects while the struck bottle is still active, and then has UpdateElementSprite redraw. SetHp
 * reaches the same picture straight from a saved number. The flag doorOpened runs beside this and
 * trails the door's picture by a moment. Instances are pooled, so OnCreate gathers the bottles
 * once and OnEnable puts them back for the next use.
 */
#include "game/level/elements/large/milk_basket/MilkBasket.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(MilkBasket, OPTIONAL(basketAni).Clips("milkBoxShakeClip"), REQUIRED(basket), OPTIONAL(door));

namespace {
constexpr std::string_view kDoorBreak = "MilkBasket/DoorBreakParticle";
constexpr std::string_view kBasketBreak = "BalloonBox/BalloonBox_Break";
constexpr std::string_view kBottleCrush = "MilkBasket/MilkBottleCrushParticle";
constexpr std::string_view kTerrainEffects = "Assets/Res/Effects/Particle/Element/Terrain/";
constexpr std::string_view kCollect = "Total/CollectParticle";
constexpr float kDoorOpening = 0.2f;
} // namespace

void MilkBasket::OnCreate() {
    LargeSprite::OnCreate();
    // The bottles are the children "milk0", "milk1" ... in the order in which they break.
    for (int bottle = 0;; ++bottle) {
        const Ref<Node> found = node->Find(Format("bottles/milk{0}", bottle));
        // The search ends at the first missing number, so the children must be numbered without a
        // gap: milk0, milk1 and milk3 would give two bottles.
        if (!found) break;
        // Stored without a test so that the position in the list stays the bottle's number; users
        // of the list check the entry for null.
        milkAnis.push_back(found->GetComponent<Animator>());
    }
}

void MilkBasket::OnEnable() {
    LargeSprite::OnEnable();
    doorOpened = false;
    // The last use of this pooled object left its broken bottles inactive.
    for (const Ref<Animator>& bottle : milkAnis)
        if (bottle) bottle->node->SetActive(true);
}

// The base class is asked only once the door is open; before that the answer is true whatever it
// would say.
bool MilkBasket::isSideAtkRemoveDuplicate() const { return !doorOpened || LargeSprite::isSideAtkRemoveDuplicate(); }

bool MilkBasket::isAtkRemoveDuplicate() const { return !doorOpened || LargeSprite::isAtkRemoveDuplicate(); }

// Counts active nodes and not hit points, so the number is the same before and just after the door
// breaks.
int MilkBasket::BottlesShown() const {
    return int(std::ranges::count_if(milkAnis,
                                     [](const Ref<Animator>& bottle) { return bottle && bottle->node->ActiveSelf(); }));
}

void MilkBasket::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    // Any value below the maximum means the door is already gone, so the flag is set at once,
    // without the delay that Attacked uses.
    doorOpened = value != GetMaxHp();
    UpdateElementSprite();
}

void MilkBasket::UpdateElementSprite() {
    LargeSprite::UpdateElementSprite();
    const int shown = showHp();
    if (door) door->SetActive(shown == GetMaxHp());
    // With six bottles, a showHp of 7 or 6 gives -1 or 0 and all stand; 4 gives 2, which hides
    // bottles 0 and 1. A negative showHp counts as none left.
    const int gone = shown < 0 ? BottleCount() : BottleCount() - shown;
    for (int bottle = 0; bottle < BottleCount(); ++bottle)
        if (milkAnis[bottle]) milkAnis[bottle]->node->SetActive(bottle >= gone);
}

void MilkBasket::Attacked(int, bool, float, bool, bool) {
    if (RefusesSpentHit()) return;
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    // With a maximum of 7, the first hit gives 6 and takes the door branch, which returns before
    // the goal is counted. The hits that give 5 down to 0 each break one bottle.
    const int shown = showHp();
    // A crate of one hit point has no bottle behind its door: that hit takes it away as the last bottle would.
    if (shown == GetMaxHp() - 1 && shown > 0) {
        // The door counts for nothing: it only lets the bottles be reached.
        ShakeByAttack();
        AudioMgr::PlaySound("LevelScene/SFX_Elements_MilkCrateCollect");
        UpdateElementSprite();
        PlayDoorBroken();
        // The door's picture is already gone, but doorOpened stays false for another 0.2 seconds,
        // so hits arriving in that time are still merged into one.
        Delay(node, kDoorOpening, {this, [this] { OpenDoor(); }});
        return;
    }
    if (shown > 0) {
        // Effects and shake come before the redraw, as ShakeByAttack passes over bottles that are
        // already inactive.
        PlayMilkBreak();
        ShakeByAttack();
        UpdateElementSprite();
    } else {
        const Vec3 middle(QVConst::kTileSizeX * 0.5f, -QVConst::kTileSizeY * 0.5f, 0);
        LargeSpriteU::PlayUnderPieces(kBasketBreak, ILevelLogic::Instance()->getTilePosition(elementIndex) + middle);
        // Must come before Destroyed, which gives the object back to the pool.
        PlayMilkBreak();
        Destroyed();
        AudioMgr::PlaySound("LevelScene/SFX_Elements_BalloonBoxBreak");
    }
    if (CollectTargetU::isNeedCollect(collectType)) Collected();
    SendRescueEnergy();
}

void MilkBasket::Collected() { CountGoalInPlace(); }

void MilkBasket::OnClick() {
    ShakeByAttack();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_MilkCrateClick");
    AddAndReduceOrder_OnClick(0.5f);
}

void MilkBasket::Destroyed() {
    // Every cell of the footprint is released, and each gets a drop time 16/60 of a second ahead,
    // about 0.27 seconds.
    for (const int cell : areaIndexList) {
        ILevelLogic::Instance()->SetElementSprite(cell, nullptr, false);
        if (RemoveDeleyDropTime() > 0) MapGridU::SetDropTime(cell, Time::Now() + RemoveDeleyDropTime());
    }
    // Undoes the sorting order raised by hits and taps before the basket gets its final one.
    CancleAtkAddOrder();
    CancleClickAddOrder();
    if (basket) {
        basket->SetSortingOrder(20999);
        basket->node->SetLayer(13);
    }
    MarkAndReturnToPool();
}

void MilkBasket::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool::Instance()->SetLargeParticlePool(kDoorBreak, count);
    FxPool::Instance()->SetLargeParticlePool(kBasketBreak, count);
    FxPool::Instance()->SetLargeParticlePool(kBottleCrush, count);
    FxPool::Instance()->SetCommonParticlePool(kTerrainEffects, kCollect, count);
}

void MilkBasket::PreLoadCollect(int count) { LargeSprite::PreLoadCollect(10 * count); }

void MilkBasket::PlayDoorBroken() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_MilkCrateDoorBreak");
    LargeSpriteU::PlayUnderPieces(kDoorBreak, LargeSpriteU::GetElementPos(elementIndex, 2, 2));
}

void MilkBasket::PlayMilkBreak() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_MilkCrateGlassBreak");
    Vec3 where = node->Position();
    // Expects showHp to be lowered already: with six bottles and showHp 5 this is 0, the first
    // bottle, and with showHp 0 it is 5, the last.
    const int broken = BottleCount() - 1 - showHp();
    if (broken >= 0 && broken < BottleCount() && milkAnis[broken]) {
        // Without a child "np", or without the bottle itself, the effects play at the crate's own
        // position.
        if (const Ref<Node> neck = milkAnis[broken]->node->Find("np")) where = neck->Position();
    }
    FxPool::PlayAt(FxPool::Instance()->GetCommonParticlePool(kTerrainEffects, kCollect), where);
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBottleCrush), where);
}

void MilkBasket::ShakeByAttack() {
    if (basketAni) basketAni->Play("milkBoxShakeClip", 0, 0);
    for (const Ref<Animator>& bottle : milkAnis) {
        // Each standing bottle gets its own random start between 0 and 0.4, so that they do not
        // rock in step.
        if (bottle && bottle->node->ActiveSelf() && bottle->IsActiveAndEnabled())
            bottle->Play("milkBottleShakeClip", 0, VisualRandom::Range(0.0f, 0.4f));
    }
}
