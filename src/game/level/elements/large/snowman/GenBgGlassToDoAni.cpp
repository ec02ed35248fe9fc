/*
 * Plays a show of glass pieces on a set of cells and asks for the lasting glass when it is
 * destroyed. SetScope has to come first, since both forms of the show build their pieces from its
 * list; each form ends by destroying the node, and OnDestroy then sends the list to observers.
 */
#include "game/level/elements/large/snowman/GenBgGlassToDoAni.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "game/core/ObserverMgr.h"
#include "game/core/nodes/NodeEx.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/layers/Grounds.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(GenBgGlassToDoAni, REQUIRED(root), OPTIONAL(animator).Clips("Element_SnowmanToIce"), FIELD(skipStartWait));

namespace {
constexpr float kStartWait = 0.1f;
constexpr float kHoldTime = 0.5f;
} // namespace

void GenBgGlassToDoAni::SetScope(int tileIndex, int rowScope, int colScope) {
    // Without a level the list stays as it was.
    if (!ILevelLogic::Instance()) return;
    glassIndexList = GroundSpriteU::GetScopeListToGenGround(tileIndex, rowScope, colScope);
}

bool GenBgGlassToDoAni::CheckGlassOnTileIndex(int tileIndex) const {
    return std::ranges::find(glassIndexList, tileIndex) != glassIndexList.end();
}

// Looks at the cells of this patch and not at glass already on the board, so the pieces join up
// among themselves.
SpliceNeighbors GenBgGlassToDoAni::GetAroundHasGlass(int tileIndex) const {
    return SpliceNeighbors::Of(tileIndex, [this](int cell) { return CheckGlassOnTileIndex(cell); });
}

void GenBgGlassToDoAni::InitView() {
    for (const int cell : glassIndexList) {
        const Ref<Glass> glass = TilePool::Instance()->Take<Glass>(GroundType::Glass2);
        if (!glass) break;
        glass->Init(cell);
        NodeU::MoveToNewParentAndCorrectPos(glass->node, root);
        const SpliceNeighbors around = GetAroundHasGlass(cell);
        glass->Refresh_1(around);
        glass->Refresh_2(around);
    }
}

Routine GenBgGlassToDoAni::ShowRoutine() {
    if (!skipStartWait) co_await Seconds(kStartWait);
    InitView();
    if (animator) animator->Play("Element_SnowmanToIce");
    CollectTargetU::SnowManWillCreatSnowEndTime = Time::Now() + kHoldTime;
    ILevelLogic::AddWaitCalmTime(kHoldTime);
    co_await Seconds(kHoldTime);
    Destroy(node);
}

void GenBgGlassToDoAni::ShowSnowCannonGlassAnim(float delayTime) {
    // Stops the animator from driving the view while the tween scales `root`.
    if (animator) animator->SetEnabled(false);
    InitView();
    ILevelLogic::AddWaitCalmTime(kHoldTime);
    // The pieces wait out `delayTime` at this size, then overshoot to 1.15 and settle at 1, about
    // 0.38 seconds in all.
    root->SetLocalScale(Vec3(0.3f));
    Tween::Sequence()
        .SetLink(node)
        .AppendInterval(delayTime)
        .Append(Tween::Scale(root, Vec3(1.15f), 11 / 60.0f).SetEase(Ease::OutCubic))
        .Append(Tween::Scale(root, Vec3(1), 0.2f).SetEase(Ease::InCubic))
        .AppendCallback({this, [this] { Destroy(node); }});
}

// The display pieces go with this object; the board lays its own.
void GenBgGlassToDoAni::OnDestroy() {
    StopAllRoutines();
    ObserverMgr::notifyObserver("CreateGlassByList", glassIndexList, addGlassCollectTarget);
}
