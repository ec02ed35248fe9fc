// The three schemes behind DynamicDifficultyMgr, and the tests that they share.
#pragma once

#include "game/level/difficulty/DynamicDifficultyMgr.h"

#include <optional>

class LevelConfig;

namespace DynamicDifficultyMgr {

// Schemes count from 1. One that remote configuration does not name is on.
bool IsSwitchedOff(int scheme);
// Buying only the removal of adverts does not count.
bool IsPayingPlayer();
// Null outside a level.
const LevelConfig* RunningLevel();
// Whether the designer has chosen the colours that drop.
bool SetsOwnColors(const LevelConfig& level);
// The numbers of a setting, which "|" joins. Empty when it is missing or holds anything else.
std::vector<int> NumbersOfSetting(std::string_view name);
std::optional<int> NumberOfSetting(std::string_view name);

void EnterLevel_DynamicDifficulty1(int levelId, EventParams& eventParams);
void LevelPass_DynamicDifficulty1(int levelId);
void LevelFail_DynamicDifficulty1(int levelId);

void EnterLevel_DynamicDifficulty2(int levelId);
void LevelPass_DynamicDifficulty2(int levelId);
void LevelFail_DynamicDifficulty2(int levelId);
void UseInGameItem_DynamicDifficulty2(int itemId);
void GetIgnoreElement_DynamicDifficulty2(int entrance, std::vector<int>& ignoreList);

void EnterLevel_DynamicDifficulty3();
void RefreshStepWeight_DynamicDifficulty3(int movesLeft);
void EndLevel_DynamicDifficulty3(bool won);

}
