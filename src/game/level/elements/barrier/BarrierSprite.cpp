/*
 * Gives barriers their shared defaults: counting toward the collect goal, the response to a click,
 * prefab pooling by barrierType, and the flight of a goal icon to the panel.
 */
#include "game/level/elements/barrier/BarrierSprite.h"

#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(BarrierSprite, FIELD(barrierType));

void BarrierSprite::UpdateGameState() { LevelSceneMgr::addAlreadyCollectCount(collectType, 1); }

void BarrierSprite::OnClick() {
    ElementSprite::OnClick();
    AddAndReduceOrder_OnClick(0.5f);
}

void BarrierSprite::OnPreLoad(int count) { TilePool::Instance()->SetBarrierPrefabsPool(barrierType, count); }

void BarrierSprite::FlyGoalIconToPanel(int goalIndex) {
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetPool(collectType);
    // A missing pool and a pool that hands out nothing both leave icon null, so both drop through
    // to the notification below and the panel's target is still refreshed.
    if (const Ref<Node> icon = pool ? pool->ApplyObject(false) : Ref<Node>{}) {
        icon->SetPosition(node->Position());
        icon->SetActive(true);
        ILevelLogic::Instance()->FlyCollectToUI(icon, collectType, goalIndex, std::nullopt, 0);
        return;
    }
    DebugEx::LogError("没有收集表现的物体，补救：直接完成本次收集");
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}
