// The saved state of the level pass: keys, and the place on its leaderboard.
#pragma once

#include "engine/core/Fields.h"

struct LevelPassData {
    std::string RankId;      // the player's row id in the season's leaderboard
    int LevelCount = 0;      // level-pass levels won in this season
    int KeyCount = 0;        // keys collected in this season
    int LastKeyCount = -1;   // the key count that the collect bar showed last
    int HighestKeyCount = 0; // the highest KeyCount ever reached, over all seasons
    int TotalKeyCount = 0;   // keys of all finished seasons
    int WinCount = 0;        // seasons that the player finished in first place of the group
    int GroupId = -1;        // the season's leaderboard group, the second number of RankId
    int LastLevelId = -1;    // the highest unlocked level at the end of the last season

    void SaveData();
    // The debug tools' setters, each saving when asked.
    void SetLastLevelId(int levelId, bool isSave);
    void SetLevelPassKeyCount_GM(int count, bool isSave);
    void SetLevelPassLastKeyCount(int count, bool isSave);
    int GetTotalKeyCount() const { return TotalKeyCount + KeyCount; }
    RECORD(LevelPassData);
};
