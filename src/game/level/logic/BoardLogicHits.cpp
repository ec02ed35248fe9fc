// Landing one booked hit on one cell. The topmost layer takes it, and the element gives up one lock whichever that is.
#include "game/level/logic/BoardLogic.h"

#include "game/core/DebugEx.h"
#include "game/core/ScreenU.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/CellHits.h"
#include "game/level/specials/SpecialSprite.h"

namespace {

constexpr char kRepairedAfterSky[] = "解锁后 预扣修复12  {0} {1}";

// Refuses a null element and one already destroyed, so callers may pass either.
bool CanTakeHit(const Ref<ElementSprite>& element) { return element && !element->isDestory; }

}

// Finds the element from the cell, so it also serves cells that hold none. True means the hit got
// past sky and shield to what lies below. False means that a layer took it, that the level is
// already passed or that the element was already destroyed.
bool BoardLogic::ExplodeElementSprite(int elementIndex, bool IsCreateCarpet, bool withLockGround, bool isSpecial) {
    if (isLevelPass) return false;
    Ref<ElementSprite> element = GetElementSprite(elementIndex);
    // An exit collectable counts as no element: the hit goes on to the ground, and the lock given
    // up is the tile's.
    if (element.Is<IExitCollect>()) element = nullptr;
    // A hit on a cell without an element has locked the cell instead.
    const auto release = [&] {
        if (element)
            element->RemoveLock();
        else
            SkySpriteU::UnlockTile(elementIndex, TileLockType::ElementAttack);
    };
    // The plane mark goes only with the last lock, so an element with more hits booked keeps it.
    const auto freeFromPlane = [&] {
        if (element && element->LockCount() == 0) element->isPlaneLock = false;
    };

    // The sky is asked first because it lies on top; it uses up the hit, and neither carpet nor
    // element gets any of it.
    if (SkySpriteU::IsSky(elementIndex)) {
        release();
        freeFromPlane();
        if (element) CellHits::RepairHp(*element, elementIndex, "解锁后 预扣修复11  {0} {1}");
        MapDestroyU::DestroySky(elementIndex);
        return false;
    }
    if (CellHits::IsShielded(elementIndex)) {
        release();
        CellHits::HitShield(elementIndex, isSpecial);
        return false;
    }

    // With withLockGround, an empty cell keeps its lock when the hit reaches the ground. Sky and
    // shield have released it above in either case.
    if (!element && !withLockGround) release();
    // The carpet spreads only after both layers have let the hit through, unlike in the overload
    // below.
    if (IsCreateCarpet) SpreadCarpet(elementIndex);
    if (!element) {
        MapDestroyU::DestroyGroundElement(elementIndex, isSpecial);
    } else if (const Ref<SpecialSprite> special = element.As<SpecialSprite>()) {
        // A special goes off through ActiveSpecial instead of Attacked, and gives up its lock
        // before that.
        release();
        special->ActiveSpecial(IsCreateCarpet, true);
    } else if (element->isDestory) {
        DebugEx::LogError("存在对已销毁的元素造成伤害！");
        return false;
    } else {
        release();
        element->Attacked(elementIndex, isSpecial, 0, true, false);
    }
    // Must come after the release, since it looks at the locks that are left.
    freeFromPlane();
    return true;
}

// For callers that already hold the element and may want the damage delayed. The result is true
// when the hit reached the element, false when a layer took it or nothing could be hit.
bool BoardLogic::ExplodeElementSprite(int elementIndex, bool isSpecial, Ref<ElementSprite> element, bool IsCreateCarpet,
                                      float delay, bool attackGroundAndAppend, bool delayUnlock, bool isMatched) {
    if (isLevelPass || !CanTakeHit(element)) return false;
    // Comes before the layers are looked at, so a hit that sky or shield takes still spreads the
    // carpet.
    if (IsCreateCarpet) SpreadCarpet(elementIndex);

    if (SkySpriteU::IsSky(elementIndex)) {
        element->RemoveLock();
        MapDestroyU::DestroySky(elementIndex);
        CellHits::RepairHp(*element, elementIndex, kRepairedAfterSky);
        return false;
    }
    if (CellHits::IsShielded(elementIndex)) {
        element->RemoveLock();
        CellHits::HitShield(elementIndex, isSpecial);
        return false;
    }
    if (const Ref<SpecialSprite> special = element.As<SpecialSprite>()) {
        element->RemoveLock();
        special->ActiveSpecial(IsCreateCarpet, attackGroundAndAppend);
        return true;
    }

    // Both are needed: with a delay of 0 the lock goes at once even if delayUnlock is set.
    const bool staysLocked = delayUnlock && delay > 0;
    const Callback<> unlock = CellHits::InThisUse(element, [element] { element->RemoveLock(); });
    if (!staysLocked) unlock();
    element->Attacked(elementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    // Uses the same delay that Attacked was given, so the lock lasts as long as the hit is
    // pending.
    if (staysLocked) Delay(element->node, delay, unlock);
    return true;
}

bool BoardLogic::ExplodeElementSprite2(int elementIndex, bool isSpecial, Ref<ElementSprite> element,
                                       bool IsCreateCarpet, float delay, bool attackGroundAndAppend, bool delayUnlock,
                                       bool isMatched) {
    // The particles start before the hit is tried, so they show even if the call below refuses it.
    if (const Ref<FiveColorSprite> piece = CellHits::AsUnwantedPiece(element)) piece->MatchDestroyedParticle(0, false);
    return ExplodeElementSprite(elementIndex, isSpecial, element, IsCreateCarpet, delay, attackGroundAndAppend,
                                delayUnlock, isMatched);
}

// Shows the shatter at once and lands the hit a twelfth of a second later. A null piece shows
// nothing and is then refused by ExplodeElementSprite.
bool BoardLogic::ExplodeFiveColorElementSpriteWithAnim(int elementIndex, bool isSpecial, Ref<FiveColorSprite> piece,
                                                       bool IsCreateCarpet, bool attackGroundAndAppend,
                                                       bool delayUnlock, bool isMatched) {
    constexpr float kShatterTime = 1.0f / 12;
    if (piece) piece->MatchDestroyedParticle(0, false);
    return ExplodeElementSprite(elementIndex, isSpecial, piece, IsCreateCarpet, kShatterTime, attackGroundAndAppend,
                                delayUnlock, isMatched);
}

bool BoardLogic::ExplodeFiveColorElementSpriteWithDir(int index, int elementIndex, bool isSpecial,
                                                      Ref<FiveColorSprite> piece, DirectionType direction,
                                                      bool IsCreateCarpet, bool attackGroundAndAppend, bool delayUnlock,
                                                      bool isMatched) {
    // One time serves the throw, the hiding and the delay of the hit, so change them together.
    // Pieces with index 0 to 2 are hidden about 0.067 seconds after the call, the others after
    // 0.05.
    constexpr float kThrowTime = 0.05f;
    constexpr int kLateStarters = 3; // the first of a sweep wait a frame for the special to get going
    if (!piece) return false;

    const Callback<> hide = CellHits::InThisUse(piece, [piece] {
        // A piece that is falling by now is left visible, and only the log tells of it.
        if (piece->isDropMoving()) return DebugEx::LogError("出口处出生元素被隐藏出Bug");
        // Tweens are killed before angle and scale are reset, or a running one could overwrite
        // them.
        Tween::KillAll(piece->node);
        piece->node->SetLocalAngle(0);
        piece->node->SetLocalScale(1);
        piece->node->SetActive(false);
    });
    // A piece under a layer only loses the layer. The first of a sweep are thrown a frame late, when the layer may
    // already be gone: they look at the cell as the hit found it, or they would hide a piece that stays on the board.
    const bool underLayer = CellHits::HasLayerOver(elementIndex);
    const Callback<> throwOut = CellHits::InThisUse(piece, [=] {
        if (underLayer || CellHits::HasLayerOver(elementIndex)) return;
        piece->MatchMoveScaleRotateHide(direction, ScreenU::ScaledTileSizeX / 2, kThrowTime, 0.6f, 5);
        Delay(piece->node, kThrowTime, hide);
    });
    if (index < kLateStarters)
        Delay(piece->node, 1.0f / 60, throwOut);
    else
        throwOut();
    return ExplodeElementSprite(elementIndex, isSpecial, piece, IsCreateCarpet, kThrowTime, attackGroundAndAppend,
                                delayUnlock, isMatched);
}

// Looks at neither sky nor shield: the hit goes straight to the element, and a special is attacked
// rather than set off. The particles come before the test, so a piece already destroyed still
// scatters them.
bool BoardLogic::ExplodeElementSpriteBombHided(int elementIndex, bool isSpecial, Ref<ElementSprite> element,
                                               bool IsCreateCarpet) {
    if (isLevelPass) return false;
    if (const Ref<FiveColorSprite> piece = element.As<FiveColorSprite>()) piece->MatchDestroyedParticle(0, false);
    if (!CanTakeHit(element)) return false;
    if (IsCreateCarpet) SpreadCarpet(elementIndex);
    element->RemoveLock();
    element->Attacked(elementIndex, isSpecial, 0, true, false);
    return true;
}

// Hits only the layers, never the element itself. True means a shield took the hit; false covers a
// destroyed sky as well as a cell with no layer.
bool BoardLogic::ExplodeCover(int elementIndex, bool isSpecial, Ref<ElementSprite> element, bool& isIceCube) {
    isIceCube = false;
    if (isLevelPass || !CanTakeHit(element)) return false;
    if (SkySpriteU::IsSky(elementIndex)) {
        MapDestroyU::DestroySky(elementIndex);
        CellHits::RepairHp(*element, elementIndex, kRepairedAfterSky);
        return false;
    }
    if (!CellHits::IsShielded(elementIndex)) return false;
    // Asked before the shield is hit, while a cover is still there to be found.
    isIceCube = !CoverSpriteU::IsCover(elementIndex);
    element->RemoveLock();
    CellHits::HitShield(elementIndex, isSpecial);
    return true;
}

void BoardLogic::ExplodeSideElementSprite(Ref<ElementSprite> element, ElementList* removeDuplicateList,
                                          ElementList* removeDuplicateSkySpritesList, RemoveDuplicateType type) {
    // An element under a layer feels nothing from the side.
    if (isLevelPass || !element || CellHits::HasLayerOver(element->elementIndex) || IsEffectElement(element)) return;
    element->AttackSide(removeDuplicateList, removeDuplicateSkySpritesList, 1, type);
}

// Unlike the hits above, this one still lands when the level is passed. isChange lets it ignore
// the sky, and keeps it from the ground and what is appended.
void BoardLogic::ExplodeTileNonRecursive(bool isSpecial, Ref<ElementSprite> element, bool isCanCreateCarpet,
                                         bool isChange) {
    if (!CanTakeHit(element)) return;
    // Read before the hit, and used for every layer test after it.
    const int cell = element->elementIndex;
    if (isCanCreateCarpet) SpreadCarpet(cell);
    element->RemoveLock();
    // An element off the board has no cell to be hit on, so it only goes back to the pool.
    if (!element->InMap()) {
        element->MarkAndReturnToPool();
    } else if (!isChange && SkySpriteU::IsSky(cell)) {
        CellHits::RepairHp(*element, cell, "解锁后 预扣修复2 {0} {1}");
        MapDestroyU::DestroySky(cell);
    } else if (CellHits::IsShielded(cell)) {
        CellHits::HitShield(cell, isSpecial);
    } else if (const Ref<SpecialSprite> special = element.As<SpecialSprite>()) {
        special->ActiveSpecial(isCanCreateCarpet, !isChange);
    } else {
        element->Attacked(cell, isSpecial, 0, !isChange, false);
    }
}

void BoardLogic::ExplodeNomalTileNonRecursive(bool isSpecial, Ref<ElementSprite> element, bool isCanCreateCarpet,
                                              bool isChange) {
    if (!CanTakeHit(element)) return;
    const int cell = element->elementIndex;
    if (isCanCreateCarpet) SpreadCarpet(cell);
    if (!element->InMap()) {
        element->RemoveLock();
        return element->MarkAndReturnToPool();
    }
    // A layer stops the hit and takes no damage itself, unlike in ExplodeTileNonRecursive. With
    // isChange the sky does not stop it.
    if (CellHits::IsShielded(cell) || (!isChange && SkySpriteU::IsSky(cell))) return;

    element->RemoveLock();
    if (const Ref<SpecialSprite> special = element.As<SpecialSprite>()) {
        special->ActiveSpecial(isCanCreateCarpet, false);
        return;
    }
    const Ref<FiveColorSprite> piece = element.As<FiveColorSprite>();
    // Set only around this one attack, and cleared right after it, so that later hits on the piece
    // are not taken for part of the combo.
    if (piece) piece->isSpecialHitByColorCombo = true;
    element->Attacked(cell, isSpecial, 0, !isChange, false);
    if (piece) piece->isSpecialHitByColorCombo = false;
}

// Needs a barrier that is not null. Works from the top down, and a sky that cannot be destroyed
// does not stop it from trying the cover.
void BoardLogic::DestroyBarrierSprite(bool isSpecial, Ref<ElementSprite> barrier, bool isSideDestroy) {
    const int cell = barrier->elementIndex;
    const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
    const Ref<CoverSprite> cover = CoverSpriteU::GetCover(cell);
    if (sky && sky->IsCanDestroy()) {
        MapDestroyU::DestroySky(cell);
    } else if (cover && cover->IsCanDestroy()) {
        // A cover that takes no side hits still uses up the hit, so the barrier below stays whole.
        if (!isSideDestroy || cover->IsCanBeSide()) MapDestroyU::DestroyCover(cell, isSpecial);
    } else if (!CellHits::IsShielded(cell)) {
        barrier->Attacked(cell, isSpecial, 0, true, false);
    }
}
