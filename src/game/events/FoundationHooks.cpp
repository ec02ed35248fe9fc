// What the live events answer the foundation (game/core/FeatureHooks.h).
#include "game/core/FeatureHooks.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/AlbumCopies.h"
#include "game/events/card/CardMgr.h"
#include "game/events/daily_sign/DailySignCopies.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/DailySignRules.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/player/PlayerData.h"

HOOK_SET(SaveHooks::loaded, &NewFriendExperienceU::RepairNewbiTestStar);
HOOK_SET(SaveHooks::migrateFrom, [](const std::string& oldVersion) {
    CardMgr::RecordOldVersion(oldVersion);
    CardMgr::ResetResFlag();
});
HOOK_SET(SaveHooks::devLaunch, &CardMgr::ResetResFlag);
HOOK_SET(SaveHooks::settleAhead, [](int64_t now, bool setBack) {
    DailySignU::SettleDaysAhead(PlayerData::GetDailySignData(), now, setBack);
    NewDailySignU::SettleDaysAhead(PlayerData::GetNewDailySignData(), now, setBack);
});
HOOK_SET(SaveHooks::settleBehind, [](int64_t from, int64_t until) {
    DailySignU::SettleDaysSignedBehind(PlayerData::GetDailySignData(), from, until);
    NewDailySignU::SettleDaysSignedBehind(PlayerData::GetNewDailySignData(), from, until);
});
HOOK_SET(SaveHooks::openedAhead, [](int kind, int count) {
    if (const ActivityHooks* hooks = ActivityHookTable::Of(ActivityType{kind}); hooks && hooks->runsOpenedAhead)
        hooks->runsOpenedAhead(count);
});
// A run a launch at a clock set back opened, of days the save had passed, whose end the clock has passed again: its
// section settles it at its first check, as a run met ahead, where a board's closing window settles one a visit.
HOOK_SET(SaveHooks::endedBehind, [](int kind) {
    if (const ActivityHooks* hooks = ActivityHookTable::Of(ActivityType{kind}); hooks && hooks->runEndedAhead)
        hooks->runEndedAhead();
});
HOOK_SET(SaveHooks::newDay, &ActivityMgr::SetNewDay);
HOOK_SET(SaveHooks::coinsGained,
         [](int coins) { ActivityMgr::CreditMissions(Mission1Type::Coins, Mission2Type::Coins, coins); });
HOOK_SET(SaveHooks::collectLevelsGained,
         [](int levels) { ActivityMgr::CreditMissions(Mission1Type::CollectRed, Mission2Type::CollectPlane, levels); });
HOOK_SET(SaveHooks::fingerGuideShows, &NewFriendExperienceU::IsInFingerGuideUsing);
HOOK_SET(CloudCopyHooks::albumGains, &AlbumCopies::GainsTaken);
HOOK_SET(CloudCopyHooks::albumPaidTwice, &AlbumCopies::PaidTwice);
HOOK_SET(CloudCopyHooks::dailySignPaidTwice, &DailySignCopies::PaidTwice);
HOOK_SET(CloudCopyHooks::newDailySignPaidTwice, &DailySignCopies::NewPaidTwice);
