// The checks of the core features that the home screen runs while it sets itself up, and those of the spin wheel and
// the remove-ads offer that also run on every refresh of the offers.
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

void CheckThemes() { GameMgr::CheckActivityTheme(""); }

// Rewards that a purchase or a race set aside, because the game ended before they could be handed out.
void GrantPendingRewards() {
    ActivityData& data = PlayerData::GetActivityData();
    const Ref<MainScene> scene = MainScene::Instance();
    const Ref<MainSceneUI> ui = scene ? scene->mainSceneUI : nullptr;
    if (data.AddSaveRewards(ActivityType::MergeGift)) {
        ActivityMgr::BuyCurMergeGiftActivitySale(false);
        if (ui) ui->OnShowCoinChange();
    }
    if (data.AddSaveRewards(ActivityType::MergeGift2)) {
        ActivityMgr::BuyCurMerge2GiftActivitySale(false);
        if (ui) ui->OnShowCoinChange();
    }
    if (data.AddSaveRewards(ActivityType::OneOnOne) && ui) ui->OnShowLifeChange();
}

using Step = ActivityCheckStep;
ACTIVITY_CHECK(Step::GameTheme, &CheckThemes);
ACTIVITY_CHECK(Step::NewFriendTask, &ActivityMgr::CheckNewFriendTaskActivity);
ACTIVITY_CHECK(Step::WinningStreak, &ActivityMgr::CheckWinningStreakActivity);
ACTIVITY_CHECK(Step::PendingRewards, &GrantPendingRewards);
ACTIVITY_CHECK(Step::NewDailySign, &ActivityMgr::CheckNewDailySignActivity);
ACTIVITY_CHECK(Step::DailySign, &ActivityMgr::CheckDailySignActivity);
ACTIVITY_CHECK(Step::StoreReview, &ActivityMgr::CheckStoreReviewActivity);
ACTIVITY_CHECK(Step::SuperColor, &ActivityMgr::CheckSuprColorActivity);
ACTIVITY_CHECK(Step::Spin, &ActivityMgr::CheckSpinActivity);
ACTIVITY_CHECK(Step::RemoveAds, &ActivityMgr::CheckRemoveAdsActivity);

}
