/*
 * Joins the plane piece to its parts, its layered pictures and the pool. The parts are built at
 * the first call to Contracts and freed on recycling, so each use of a pooled piece gets a new
 * set. Moves and looks go through those parts, while the swap poses switch the pictures here.
 */
#include "game/level/specials/plane/SpecialPlane_B.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/plane/PlaneCombos.h"

FIELDS(SpecialPlane_B, REQUIRED(_glow), REQUIRED(_noShadow), REQUIRED(_onlyShadow), OPTIONAL(_debugLock));

namespace {

// Shaded behind the other plane in a swap.
constexpr Color kMasked{0.8f, 0.8f, 0.8f, 1};

}

IHomingPartContracts& SpecialPlane_B::Contracts() {
    if (!_contracts) _contracts = MakePlaneParts(*this);
    return *_contracts;
}

std::shared_ptr<Combo> SpecialPlane_B::ClickComb() { return Combo::Make<Plane_BAndJewelCombo>(this); }

void SpecialPlane_B::ShowBgLight(bool show) {
    // The lit pose replaces the ordinary picture with separate plane and shadow layers; the glow
    // is touched on high-end devices only.
    if (DeviceU::IsHighDevice()) _glow->node->SetActive(show);
    spriteRenderer->node->SetActive(!show);
    _onlyShadow->node->SetActive(show);
    _noShadow->node->SetActive(show);
}

// Unmasking only tints the layer back to white and leaves it active; ShowBgLight(false) is what
// hides it.
void SpecialPlane_B::ShowBlackMask(bool show, float duration) {
    if (show) _noShadow->node->SetActive(true);
    Tween::Tint(_noShadow, show ? kMasked : Color{1, 1, 1, 1}, duration);
}

void SpecialPlane_B::AddOrder(int order) {
    SpecialSprite::AddOrder(order);
    // This layer has its own renderer, so it must shift by the same amount to keep its place
    // relative to the base picture.
    _noShadow->SetSortingOrder(_noShadow->SortingOrder() + order);
}

void SpecialPlane_B::MarkAndReturnToPool() {
    if (DebugMgr::IsDevMode()) {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        if (InMap())
            DebugEx::LogErrorFormat("SpecialPlane 已经要回收了，this.InMap==true elementIndex:{0} InstanceID:{1}",
                                    elementIndex, InstanceID());
        // The cell is compared with this piece first, so another piece that now stands there is
        // not removed from the map.
        if (level && level->GetElementSprite(elementIndex, false) == this) {
            DebugEx::LogErrorFormat(
                "SpecialPlane 已经要回收了，小飞机却还在地图中 elementIndex:{0} realIndex:{1} InstanceID:{2}",
                elementIndex, elementIndex, InstanceID());
            level->SetElementSprite(elementIndex, nullptr, false);
        }
        if (_debugLock)
            DebugEx::LogErrorFormat("SpecialPlane MarkAndReturnToPool elementIndex:{0} this:{1} {2} IsMoving:{3}",
                                    elementIndex, node->Name(), InstanceID(), IsMoving());
    }
    // The board part must undo its animations while it still exists, so this comes before the
    // reset, and both before the base class takes the piece back.
    Contracts().Board().OnRecycle();
    _contracts.reset();
    SpecialSprite::MarkAndReturnToPool();
}
