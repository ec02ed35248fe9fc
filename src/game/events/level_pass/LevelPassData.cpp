/*
 * Changes the level pass's record in memory and hands the whole of it to PlayerData when a save is
 * asked for. Most setters go through one shared helper; the key count and the leaderboard id are
 * written out because each carries a second field along.
 */
#include "game/events/level_pass/LevelPassData.h"

#include "game/player/PlayerData.h"

#include <algorithm>

FIELDS(LevelPassData, FIELD(RankId), FIELD(LevelCount), FIELD(KeyCount), FIELD(LastKeyCount), FIELD(HighestKeyCount),
       FIELD(TotalKeyCount), FIELD(WinCount), FIELD(GroupId), FIELD(LastLevelId));

void LevelPassData::SaveData() { PlayerData::SetLevelPassData(*this); }

namespace {

template <class T>
void SetField(LevelPassData& pass, T LevelPassData::* field, const T& value, bool isNeedSave) {
    // The early return skips the save as well, so a value set before with isNeedSave false is not
    // written by repeating it with true. Callers that batch their changes end with SaveData.
    if (pass.*field == value) return;
    pass.*field = value;
    if (isNeedSave) pass.SaveData();
}

}

void LevelPassData::SetLevelPassCount(int count, bool isNeedSave) {
    SetField(*this, &LevelPassData::LevelCount, count, isNeedSave);
}

void LevelPassData::SetLevelPassKeyCount(int count, bool isNeedSave) {
    if (count == KeyCount) return;
    KeyCount = count;
    // From 40 keys with a highest of 40, setting 55 raises both; setting 0 afterwards leaves 0 and
    // 55.
    HighestKeyCount = std::max(HighestKeyCount, count);
    if (isNeedSave) SaveData();
}

void LevelPassData::SetLevelPassKeyCount_GM(int count, bool isNeedSave) { SetLevelPassKeyCount(count, isNeedSave); }

void LevelPassData::SetLevelPassLastKeyCount(int count, bool isNeedSave) {
    SetField(*this, &LevelPassData::LastKeyCount, count, isNeedSave);
}

void LevelPassData::SetLevelPassTotalKeyCount(int count, bool isNeedSave) {
    SetField(*this, &LevelPassData::TotalKeyCount, count, isNeedSave);
}

void LevelPassData::SetLevelPassRankId(const std::string& id, int groupId, bool isNeedSave) {
    if (id == RankId) return;
    RankId = id;
    GroupId = groupId;
    if (isNeedSave) SaveData();
}

void LevelPassData::SetLevelWinCount(int count, bool isNeedSave) {
    SetField(*this, &LevelPassData::WinCount, count, isNeedSave);
}

void LevelPassData::SetLastLevelId(int id, bool isNeedSave) {
    SetField(*this, &LevelPassData::LastLevelId, id, isNeedSave);
}
