// Bends the drops of a level to the player, by three schemes that run side by side:
//  1. after repeated close losses, some colours become rarer, which makes matches easier;
//  2. for a strong player on a winning run, entrances may hold back the colours that would match;
//  3. for a player far behind in the last five moves, the commonest colour drops three times as often.
// None of them acts in a rescue level, or for a player who has paid.
#pragma once

#include "engine/core/OrderedMap.h"

class MapGrid;

namespace DynamicDifficultyMgr {

using EventParams = OrderedMap<std::string, std::string>;

// For a level that is not resumed. It may add to the parameters of the level's start event.
void EnterLevel(int levelId, EventParams& eventParams);
void LevelPass(int levelId);
void LevelFail(int levelId);
void UseInGameItem(int itemId);
void RefreshAfterStepChangeStatus();
void PlayerReturn();
bool IsCountryCodeIndia();

// These add the colours that the entrance should not drop now: during play, and once the level is won.
void GetIgnoreElement(int entrance, std::vector<int>& ignoreList);
void GetGameEndIgnoreElement(int entrance, std::vector<int>& ignoreList);

bool IsDynamicDifficulty1Open(int levelId);
// The colour weights that EnterLevel prepared, once. Empty when the level keeps its own.
OrderedMap<int, int> UseDynamicDifficulty1WeightDic();

bool IsDynamicDifficulty2Open();
inline bool IsOnDynamicDifficulty2 = false; // in the running level

bool IsOpen_DynamicDifficulty3(int movesLeft);
// How much work the goals still ask for.
int CaculateMapElementsScore();

// For the debug tools.
inline bool DebugOpenDynamicDifficulty2 = false;
void DebugRemoteDynamicDifficulty1Open(bool hasRemote, bool remoteOpen);
void DebugRemoteDynamicDifficulty2Open(bool hasRemote, bool remoteOpen);

}
