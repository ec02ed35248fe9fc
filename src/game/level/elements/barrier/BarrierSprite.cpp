#include "game/level/elements/barrier/BarrierSprite.h"

#include "game/level/board/TilePool.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(BarrierSprite, FIELD(barrierType));

void BarrierSprite::UpdateGameState() { LevelSceneMgr::addAlreadyCollectCount(collectType, 1); }

void BarrierSprite::OnClick() {
    ElementSprite::OnClick();
    AddAndReduceOrder_OnClick(0.5f);
}

void BarrierSprite::OnPreLoad(int count) { TilePool::Instance()->SetBarrierPrefabsPool(barrierType, count); }
