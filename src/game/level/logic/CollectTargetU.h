// What the goals of the running level still want.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/core/kinds/ElementTypes.h"

class ElementSprite;

namespace CollectTargetU {

// Until these game times a producer's leaves, glass or cotton candy are on their way, and their goal stays open.
inline Time::Moment LockyCloverWillCreatLeafEndTime = 0;
inline Time::Moment SnowManWillCreatSnowEndTime = 0;
inline Time::Moment CottonCandyMakerWillCreatCottonCandyTime = 0;

// Also true while something on the board may still produce that kind.
bool isNeedCollect(LevelCollectType collectType);
bool isNeedFlyTopToCollect(Ref<ElementSprite> element);
// These two are -1 when it is no goal.
int GetNeedCollectCount(LevelCollectType collectType);
int GetLevelGoalIndex(LevelCollectType type);
// The row of ElementCFG that describes the kind, or "".
std::string GetCollectTypeCfgKey(LevelCollectType collectType);
bool IsNeedAimTips(LevelCollectType collectType, std::string& voId);
// Whether one piece of it is all that the level still needs.
bool IsEndCollectGoal(LevelCollectType collectType);

}

namespace LevelGoalU {

// Never on a coin level or in a countdown.
bool allGoalIsFinish();
// Refreshes GameMgr::LastOneGoalType.
void CheckLastGoal();

}
