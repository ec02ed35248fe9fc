/*
 * Joins the propeller piece to parts that are built on first use and freed when it returns to the
 * pool. Its own code covers the click combo and recycling; looks and sounds are passed on through
 * Contracts.
 */
#include "game/level/specials/plane/SpecialPropeller_B.h"

#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/plane/PlaneCombos.h"

FIELDS(SpecialPropeller_B, OPTIONAL(_debugLock));

IHomingPartContracts& SpecialPropeller_B::Contracts() {
    if (!_contracts) _contracts = MakePropellerParts(*this);
    return *_contracts;
}

std::shared_ptr<Combo> SpecialPropeller_B::ClickComb() { return Combo::Make<Plane_BAndJewelCombo>(this); }

void SpecialPropeller_B::MarkAndReturnToPool() {
    if (DebugMgr::IsDevMode()) {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        if (InMap())
            DebugEx::LogErrorFormat("SpecialPropeller 已经要回收了，this.InMap==true elementIndex:{0} InstanceID:{1}",
                                    elementIndex, InstanceID());
        // Only a cell that still holds this very piece is emptied; one already refilled keeps its
        // new piece.
        if (level && level->GetElementSprite(elementIndex, false) == this) {
            DebugEx::LogErrorFormat(
                "SpecialPropeller 已经要回收了，却还在地图中 elementIndex:{0} realIndex:{1} InstanceID:{2}",
                elementIndex, elementIndex, InstanceID());
            level->SetElementSprite(elementIndex, nullptr, false);
        }
        if (_debugLock)
            DebugEx::LogErrorFormat("SpecialPropeller MarkAndReturnToPool elementIndex:{0} this:{1} {2} IsMoving:{3}",
                                    elementIndex, node->Name(), InstanceID(), IsMoving());
    }
    // OnRecycle cancels the delayed end of a spin, whose callback points into the board part.
    // Freeing the parts first would leave that callback with a dangling pointer.
    Contracts().Board().OnRecycle();
    _contracts.reset();
    SpecialSprite::MarkAndReturnToPool();
}
