// A won level gives the running cups their cups; the hamburger cup multiplies them by the streak before the level.
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/CupRunsLetGo.h"
#include "game/events/level_cup/LevelCupHelper.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace {

// A cup that the player has not joined needs the internet to join it; its content must be here and it must be open.
bool CupTakes(ActivityType type, int started) {
    if (started <= 0 && DeviceU::IsNoInternet()) return false;
    return GameMgr::IsActivityDownloaded(type) && PlayerData::GetActivityData().IsActivityOpening(type);
}

bool FeedCup(const LevelWin& win) {
    ActivityMgr::AddLevelCupItems(win.multiplier);
    return true;
}

bool FeedHamburgerCup(const LevelWin& win) {
    ActivityMgr::AddLevelHamburgerCupItems(win.multiplier);
    return true;
}

// The home screen's event check. A cup not closed also pays the reward of a cup joined since, once its gain has been
// shown, and a joined one brings its group up to date: from the copy kept on the device first, so that a start
// without the network still shows the group.
void CheckLevelCup() {
    ActivityMgr::CheckLevelCupActivity(false);
    const ActivityData& data = PlayerData::GetActivityData();
    if (data.IsActivityClosed(ActivityType::LevelCup)) return;
    ActivityMgr::CheckJoinLevelCupActivityRewards();
    if (data.LevelCupStart > 0) FirebaseDbMgr::LoadCupRankDatabase(false);
}
void CheckHamburgerCup() {
    ActivityMgr::CheckLevelHamburgerCupActivity(false);
    const ActivityData& data = PlayerData::GetActivityData();
    if (data.IsActivityClosed(ActivityType::LevelCup2)) return;
    ActivityMgr::CheckJoinLevelHamburgerCupActivityRewards();
    if (data.LevelHamburgerCupStart > 0) FirebaseDbMgr::LoadHamburgerCupRankDatabase(false);
}

ACTIVITY_HOOKS({.type = ActivityType::LevelCup,
                .check = &CheckLevelCup,
                .feedLevel = &FeedCup,
                .settlesOwnRunsMetAgain = true,
                .letsGoRunMetAgain = &CupRunsLetGo::MetAgain});
ACTIVITY_HOOKS({.type = ActivityType::LevelCup2,
                .check = &CheckHamburgerCup,
                .feedLevel = &FeedHamburgerCup,
                .settlesOwnRunsMetAgain = true,
                .letsGoRunMetAgain = &CupRunsLetGo::MetAgain});

}

void ActivityMgr::AddLevelCupItems(int num) {
    if (!CupTakes(ActivityType::LevelCup, PlayerData::GetActivityData().LevelCupStart)) return;
    LevelCupAddNum = num;
    LevelCupHelper::AddMyCup(DoubleFactor() * num);
}

void ActivityMgr::AddLevelHamburgerCupItems(int num) {
    const ActivityData& data = PlayerData::GetActivityData();
    if (!CupTakes(ActivityType::LevelCup2, data.LevelHamburgerCupStart)) return;
    const int index = std::max(0, data.LevelHamburgerCupStreakPreCount - 1);
    const int n = num * LevelHamburgerMultipleArr.at(size_t(std::min(index, 4)));
    LevelHamburgerCupAddNum = n;
    LevelHamburgerCupHelper::AddMyCup(DoubleFactor() * n);
}
