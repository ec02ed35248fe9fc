/*
 * Holds what combos share: counting themselves in and out, claiming and removing the two swapped
 * pieces, and the slide that brings the pieces together. ActiveSpecial and EndCombo bracket a
 * combo with a global count, and the level checks for the end of the move once no combo is active.
 * Both exchange methods start their tweens through StartSlide and undo its orders and scales in
 * EndSlide before they call back. The ordinary exchange also lets a special carry carpet to a cell
 * that has none, laid by a delayed call.
 */
#include "game/level/specials/Combo.h"

#include "engine/animation/Skeleton.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/motion/TweenCallU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialColor_B.h"
#include "game/level/specials/SpecialFx.h"
#include "game/player/PlayerData.h"

namespace {

constexpr int kSlideOrder = 2000;
constexpr int kBallSlideOrder = 12000;
constexpr int kDraggedOrder = 800;

// Pieces of other kinds, or a missing one, fail the cast and are skipped.
void StopHomingAppearance(Combo::Piece first, Combo::Piece second) {
    for (const Combo::Piece& piece : {first, second})
        if (const auto homing = piece.As<ISpecialPlane>()) homing->StopBirthAndMerge();
}

void PlayExchangeLight(ElementSprite& first, ElementSprite& second) {
    if (DeviceU::IsLowDevice()) return;
    // The light sits midway between the pieces. Two in one row get it turned by 90 degrees, two in
    // one column get it as it is.
    SpecialFx::Play(FxPool::Instance()->GetCommonParticlePool("Assets/Res/Effects/Particle/Element/Terrain/",
                                                              "Total/ElementExchangeLight"),
                    (first.node->Position() + second.node->Position()) / 2.0f, first.Row() == second.Row() ? 90 : 0);
}

// Takes back what StartSlide added, so `lift` must be the same number there and here; any
// difference would stay on the pieces after the swap. The second piece may be missing.
void EndSlide(Combo::Piece element1, Combo::Piece element2, int lift) {
    if (element2) {
        element2->ShowSwapScale(false, 0, 1, -1);
        element2->AddOrder(-lift);
    }
    element1->ShowSwapScale(false, -kDraggedOrder, 1, -1);
    element1->AddOrder(-lift);
}

// Counts anticlockwise from the right, which falls under the default together with any other
// direction.
float CarpetAngle(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: return 90;
    case DirectionType::Left: return 180;
    case DirectionType::Down: return 270;
    default: return 0;
    }
}

}

// ---- Start and end ----

void Combo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    // EndCombo lowers this again, so each start needs exactly one end.
    ++GameMgr::totalActivatingComboCount;
    GameMgr::comboCountAddTime = Time::Now();
    StopHomingAppearance(elementSpriteA, elementSpriteB);
    moveToIndex = toIndex;
    const auto standsOnCarpet = [](Piece piece) {
        return piece && ILevelLogic::Instance()->CanCreateCarpet(piece->elementIndex, true);
    };
    // One source is enough: the caller's flag or either piece's cell. Either piece may be missing,
    // which counts as no carpet.
    isCreateCarpet = IsCreateCarpet_ || standsOnCarpet(elementSpriteA) || standsOnCarpet(elementSpriteB);
}

void Combo::EndCombo() {
    // Lowered before hasActivingCombo is asked, so that this combo is no longer in the count. The
    // level may already be gone, in which case there is nothing to check.
    --GameMgr::totalActivatingComboCount;
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); level && !GameMgr::hasActivingCombo())
        level->CheckOprateActiveEnd();
}

// Routines ask this after their pauses: it is false once the level is gone, marked as destroyed,
// or another scene is loading.
bool Combo::IsLevelRunning() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && !level->IsDestroyed && !GameMgr::isSceneLoading;
}

void Combo::CountCombinedSpecials() { PlayerData::SetCombineSpecialCount(PlayerData::CombineSpecialCount() + 1); }

// ---- Its pieces ----

void Combo::Claim(Piece piece, float protectTime) {
    // The answer is ignored, so the piece is locked and protected even if the hit is refused.
    piece->PreReduceHp(false);
    piece->AddLock();
    piece->AddLockProtectTime(protectTime);
}

void Combo::ClaimBoth(float protectTime) const {
    Claim(elementSpriteA, protectTime);
    Claim(elementSpriteB, protectTime);
}

void Combo::HideBoth() const {
    // Only the nodes are switched off. The pieces still have to be removed through Dismiss.
    elementSpriteA->node->SetActive(false);
    elementSpriteB->node->SetActive(false);
}

// Destroyed is for a piece that the board of a running level still holds. One that has left the
// board, or outlived the level, goes straight to the pool. Null is accepted.
void Combo::Dismiss(Piece piece) {
    if (!piece) return;
    if (IsLevelRunning() && ILevelLogic::Instance()->ContainsElementSprite(piece))
        piece->Destroyed();
    else
        piece->MarkAndReturnToPool();
}

void Combo::DismissBoth() const {
    Dismiss(elementSpriteA);
    Dismiss(elementSpriteB);
}

void Combo::DismissBothForRockets() const {
    constexpr float kUntilBooked = 0.05f;
    // The drop time of both cells is set 0.05 s ahead while the pieces can still tell their cells;
    // after DismissBoth they may be back in the pool.
    for (const Piece& piece : {elementSpriteA, elementSpriteB})
        MapGridU::SetDropTime(piece->elementIndex, Time::Now() + kUntilBooked);
    DismissBoth();
}

void Combo::SetMovedExitMap() const {
    // Applies only to a special that stays in place during the swap; one that has to move is left
    // alone.
    if (const auto second = elementSpriteB.As<SpecialSprite>(); second && !hitTileNeedMove) second->SetExitMap();
}

// ---- The swap ----

void Combo::PlayHomingExchangeSfx(HomingExchangeSfxType type) const {
    if (const auto homing = Find<ISpecialPlane>()) homing->PlayExchangeSfx(type);
}

void Combo::ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                            Callback<> callback) {
    // Stopped before the slide starts, and again in ActiveSpecial, which can have other pieces to
    // deal with.
    StopHomingAppearance(element1, element2);
    ExchangeSpecialNormal(curSelectElement, element1, element2, tileIndex1, tileIndex2, std::move(callback));
}

// Returns the tween of the dragged piece, on which the callers hang the end of the swap. The
// second piece's move takes the same time, so both arrive together. Each caller must pass its
// `lift` on to EndSlide.
Tween Combo::StartSlide(Piece curSelectElement, Piece element1, Piece element2, int tileIndex2, int lift) const {
    element1->AddOrder(lift);
    if (element2) {
        PlayExchangeLight(*element1, *element2);
        element2->AddOrder(lift);
    }
    // Without hitTileNeedMove the second piece is raised but stays where it is, and the dragged
    // one slides over it.
    if (element2 && hitTileNeedMove) {
        element2->ShowSwapScale(true, 0, 0.8f, -1);
        Tween::Move(element2->node, element1->node->Position(), QVConst::ExchangeTime);
    }
    if (element1.Is<SpecialColor_B>() && element2.Is<SpecialColor_B>())
        for (const Piece& ball : {element1, element2})
            ball.As<SpecialColor_B>()->PlayExchangeDoubleColor(QVConst::ExchangeTime);
    element1->ShowSwapScale(true, kDraggedOrder, 1.2f, -1);
    return Tween::Move(curSelectElement->node, ElementU::GetWorldPosByTileIndex(tileIndex2), QVConst::ExchangeTime);
}

void Combo::ExchangeSpecialNormal(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1,
                                  int tileIndex2, Callback<> callback) const {
    StartSlide(curSelectElement, element1, element2, tileIndex2, kSlideOrder)
        .OnComplete({element1, [element1, element2, callback] {
                         // Orders and scales are restored before the callback, which may start the
                         // combo and change them again.
                         EndSlide(element1, element2, kSlideOrder);
                         callback();
                     }});
    // In a true swap the pieces travel opposite ways, so the second one carries carpet from cell 2
    // to cell 1. Both calls come right after the slide has started, not at its end.
    if (hitTileNeedMove) SpecialCaptMoveWithCarpet(element2, tileIndex2, tileIndex1);
    SpecialCaptMoveWithCarpet(curSelectElement, tileIndex1, tileIndex2);
}

void Combo::ExchangeSpecialDoubleColor_B(Piece curSelectElement, Piece element1, Piece element2, int tileIndex2,
                                         Callback<> callback) const {
    // With a piece missing there is no slide, but the callback still runs, so whatever waits for
    // the swap goes on.
    if (!elementSpriteA || !elementSpriteB || !element1 || !element2) return callback();
    StartSlide(curSelectElement, element1, element2, tileIndex2, kBallSlideOrder)
        .OnComplete({element1, [element1, element2, callback] {
                         EndSlide(element1, element2, kBallSlideOrder);
                         // The second ball is hidden before the callback, so from there on only
                         // the first is seen.
                         element2->node->SetActive(false);
                         callback();
                     }});
}

void Combo::SpecialCaptMoveWithCarpet(Piece element, int fromTileIndex, int aimTileIndex) {
    // Carpet travels only with a special, and only from a cell that has it to one that has not.
    if (!element.Is<SpecialSprite>() || !GroundSpriteU::IsCarpet(fromTileIndex, true) ||
        GroundSpriteU::IsCarpet(aimTileIndex, true))
        return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // The cell is marked as waiting at once, while the carpet itself is laid 0.25 s later.
    level->Board().waitCreateCarpetIndexDic[aimTileIndex] = aimTileIndex;
    // If the effect gives no node, only the rolling is left out; the carpet is laid all the same.
    if (const Ref<Node> roll = SpecialFx::Play(FxPool::Instance()->GetGroundParticlePool(GroundType::Carpet),
                                               ElementU::GetWorldPosByTileIndex(fromTileIndex),
                                               CarpetAngle(ElementU::GetDirection4(fromTileIndex, aimTileIndex))))
        roll->GetComponentInChildren<Skeleton>()->Play("active3");
    // A cell that cannot take the carpet yet (glass of two layers under a slow combo) waits no longer, or no later
    // spread could ever lay carpet there and a carpet goal would stay open.
    TweenCallU::DelayCall(0.25f, {level, [level, aimTileIndex] {
                                      level->CreateCarpetWithoutAnim(aimTileIndex);
                                      if (!GroundSpriteU::GetCarpet(aimTileIndex))
                                          level->Board().waitCreateCarpetIndexDic.erase(aimTileIndex);
                                  }});
}
