#include "game/level/elements/flex/lucky_clover/GenLuckCloverFloorToDoAni.h"

#include "engine/tween/Tween.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/layers/Grounds.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(GenLuckCloverFloorToDoAni);

namespace {
constexpr float kStartWait = 0.1f;
constexpr float kFlightTime = 11 / 30.0f;
constexpr float kHoldTime = 0.75f;
} // namespace

void GenLuckCloverFloorToDoAni::SetScope(int conterIndex, int rowScope, int colScope) {
    if (!ILevelLogic::Instance()) return;
    centerElementIndex = conterIndex;
    indexList = GroundSpriteU::GetScopeListToGenGround(conterIndex, rowScope, colScope);
}

Routine GenLuckCloverFloorToDoAni::Grow() {
    co_await Seconds(kStartWait);
    InitView();
    ILevelLogic::AddWaitCalmTime(kHoldTime);
    CollectTargetU::LockyCloverWillCreatLeafEndTime = Time::Now() + kHoldTime;
    co_await Seconds(kHoldTime);
    Destroy(node);
}

void GenLuckCloverFloorToDoAni::InitView() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    const Vec3 from = level->getTilePosition(centerElementIndex);
    for (const int cell : indexList) {
        const Ref<LuckyCloverLeaf> leaf = TilePool::Instance()->Take<LuckyCloverLeaf>(GroundType::LuckyCloverLeaf);
        if (!leaf) break;
        leaf->Init(cell);
        leaf->node->SetPosition(from);
        Tween::Move(leaf->node, level->getTilePosition(cell), kFlightTime);
        leaf->PlayGrowAni();
        flying.push_back(leaf->node);
    }
}

// The flying leaves stay with their pool, which still counts them, and go back to it when this object goes: the board
// takes them again at once for the leaves that it lays.
void GenLuckCloverFloorToDoAni::ReturnLeaves() {
    for (const Ref<Node>& leaf : std::exchange(flying, {}))
        if (leaf)
            if (const auto ground = leaf->GetComponent<LuckyCloverLeaf>()) ground->MarkAndReturnToPool();
}

// Also when the scene goes first: the board ignores a report that comes while it is being taken down.
void GenLuckCloverFloorToDoAni::OnDestroy() {
    StopAllRoutines();
    ReturnLeaves();
    ObserverMgr::notifyObserver("CreateLuckyCloverFloorByList", indexList);
}
