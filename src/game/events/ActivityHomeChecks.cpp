// The checks of the core features that the home screen runs while it sets itself up, and those of the spin wheel and
// the remove-ads offer that also run on every refresh of the offers.
#include "game/events/ActivityMgr.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/launch/GameMgr.h"

namespace {

void CheckThemes() { GameMgr::CheckActivityTheme(""); }

using Step = ActivityCheckStep;
ACTIVITY_CHECK(Step::GameTheme, &CheckThemes);
ACTIVITY_CHECK(Step::NewFriendTask, &ActivityMgr::CheckNewFriendTaskActivity);
ACTIVITY_CHECK(Step::WinningStreak, &ActivityMgr::CheckWinningStreakActivity);
ACTIVITY_CHECK(Step::NewDailySign, &ActivityMgr::CheckNewDailySignActivity);
ACTIVITY_CHECK(Step::DailySign, &ActivityMgr::CheckDailySignActivity);
ACTIVITY_CHECK(Step::StoreReview, &ActivityMgr::CheckStoreReviewActivity);
ACTIVITY_CHECK(Step::SuperColor, &ActivityMgr::CheckSuprColorActivity);
ACTIVITY_CHECK(Step::Spin, &ActivityMgr::CheckSpinActivity);
ACTIVITY_CHECK(Step::RemoveAds, &ActivityMgr::CheckRemoveAdsActivity);

}
