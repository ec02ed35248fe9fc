// Grades the player for the dynamic difficulty: from the scores of a block of 100 levels, activity and purchases.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/OrderedMap.h"
#include "game/core/Singleton.h"

ENUM(AbilityLevel, None, E, D, C, B, A);

class AbilityScoreMgr : public SingletonClass<AbilityScoreMgr> {
public:
    // Of the running level. It is saved with an unfinished one.
    static inline int inLevelItemUseCount = 0;

    // At each start of the game.
    static void Launch();
    static void EnterLv(int levelId);
    static void UseInLevelItem() { ++inLevelItemUseCount; }
    // Adds the level's score to the parameters of its win event.
    static void LevelPass(int levelId, OrderedMap<std::string, std::string>& eventParams);

    // The player's grade: E at least.
    static AbilityLevel GetAbiityLevel();
    static AbilityLevel GetAbiityLevel(int totalScore);
    static std::string GetAbiityLevelStr(int totalScore);
    static int GetActivityScore();
    static int PayScore();
    static void SetAbiityLevel_Debug(AbilityLevel level);

private:
    static void CloseBlock(int levelId);

    static inline int restartTimes = 0;
    static inline bool isSuperColor = false;
    static inline int lvStartItemCount = 0;
};
