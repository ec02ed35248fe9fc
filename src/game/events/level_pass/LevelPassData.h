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
    // Each setter changes one field and saves when asked; a value already stored changes nothing and saves nothing.
    // The key counts never lower HighestKeyCount.
    void SetLevelPassCount(int count, bool isNeedSave);
    void SetLevelPassKeyCount(int count, bool isNeedSave);
    void SetLevelPassKeyCount_GM(int count, bool isNeedSave);
    void SetLevelPassLastKeyCount(int count, bool isNeedSave);
    void SetLevelPassTotalKeyCount(int count, bool isNeedSave);
    // Compares the id alone: the same id with another group changes nothing.
    void SetLevelPassRankId(const std::string& id, int groupId, bool isNeedSave);
    void SetLevelWinCount(int count, bool isNeedSave);
    void SetLastLevelId(int id, bool isNeedSave);
    int GetTotalKeyCount() const { return TotalKeyCount + KeyCount; }
    RECORD(LevelPassData);
};
