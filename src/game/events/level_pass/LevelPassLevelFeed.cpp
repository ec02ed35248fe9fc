// A won level gives the running level pass its keys and tells the backend of them; without internet it takes none.
// The home screen's check also reads the pass's group.
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/PopupEntry.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// The pass runs from its own state 3 on, until its end.
bool FeedKeys(const LevelWin& win) {
    const ActivityInfo pass = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2);
    return pass.State > 2 && pass.EndTime > TimeU::Now() && ActivityMgr::AddLevelPass(win.multiplier);
}

// As the home screen starts, a pass in its scenes brings its group up to date, from the device's copy first: without
// it the leaderboard showed only what the player's own join had read.
void CheckPass() {
    ActivityMgr::CheckLevelPassActivity2(false);
    if (GameMgr::IsInLevelPass) FirebaseDbMgr::LoadLevelPassRankDatabase(false);
}

ACTIVITY_HOOKS({.type = ActivityType::LevelPass2, .check = &CheckPass, .feedLevel = &FeedKeys});
// A pass's end has an entry of its own in the home queue.
ACTIVITY_NO_POPUP(ActivityType::LevelPass2);

}

bool ActivityMgr::AddLevelPass(int keyNum) {
    if (DeviceU::IsNoInternet()) return false;
    LevelPassCollectKeyNum = keyNum;
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.LevelCount += 1;
    pass.SetLevelPassKeyCount(pass.KeyCount + DoubleFactor() * keyNum, false);
    pass.SaveData();
    if (pass.RankId.empty()) {
        const DateTime end =
            TimeU::Stamp2DataUtcTime(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime);
        FirebaseDbMgr::FirstAddPlayerLevelPassToServer(PlayerData::NameStr(), pass.KeyCount, end);
    } else {
        FirebaseDbMgr::SavePlayerLevelPassData(
            LevelPassRankData(PlayerData::AccountId(), pass.RankId, PlayerData::NameStr(), pass.KeyCount,
                              PlayerData::HeadIconId(), PlayerData::HeadBorderId(), PlayerData::NameStyleId(),
                              PlayerData::BadgeId(), TimeU::Now(), PlayerData::GetLadderData().LadderLastRegionId));
    }
    return true;
}
