// The start and notice windows with which live events announce themselves at home: when each is due, which window it
// opens, and the counts that decide the next time. An event not listed here never pops up through the queue; its own
// folder adds its row when it is built.
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/SpinData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr int kSpinAdPlayCount = 6;
constexpr std::string_view kSpinKey = "Prefabs/UI/MainScene/Spin/SpinAlert";
constexpr std::string_view kRemoveAdsKey = "Prefabs/UI/MainScene/RemoveAds/RemoveAdsAlert";
constexpr std::string_view kStoreReviewKey = "Prefabs/UI/MainScene/Tips/StoreReviewAlert";

// Once per visit: a true answer is given once; a false one leaves the event free to be asked again.
bool OncePerVisit(bool& flag, bool due) {
    if (flag) return false;
    flag = due;
    return due;
}

bool IsOpen(ActivityType type) { return PlayerData::GetActivityData().IsActivityOpening(type); }

// The level from which the next review request may come, by how far the requests have gone.
int ReviewLevelOfStage(int stage) { return stage == 1 ? 41 : stage == 2 ? 141 : 551; }

int ReviewStageAfter(int level) { return level <= 40 ? 1 : level <= 140 ? 2 : level <= 550 ? 3 : 4; }

}

bool MainScene::CheckActivityPopup(const ActivityListVo& activityVo, int& index) {
    index = activityVo.Id;
    switch (ActivityType(activityVo.Id)) {
    case ActivityType::Spin: return CheckSpinAlert();
    case ActivityType::RemoveAds: return CheckRemoveAdsAlert();
    case ActivityType::StoreReview: return CheckStoreReviewAlert();
    default: return false;
    }
}

bool MainScene::CheckSpinAlert() {
    if (isSpinChecked) return false;
    const int spins = PlayerData::GetSpinData().todayAdSpinCount;
    if (!IsOpen(ActivityType::Spin) || spins >= kSpinAdPlayCount ||
        !ActivityMgr::CheckActivityPopup(ActivityType::Spin, false))
        return false;
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (spins > 0 && !(ads && ads->IsRewardAdLoaded())) return false;
    return isSpinChecked = true;
}

bool MainScene::CheckRemoveAdsAlert() {
    if (isRemoveAdsChecked) return false;
    if (PlayerData::HasRemoveAds()) {
        isRemoveAdsChecked = true;
        return false;
    }
    if (!IsOpen(ActivityType::RemoveAds)) return false;
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::RemoveAds);
    const int shownSinceLevel = PlayerData::DailyIntAdCount() - PlayerData::DailyIntReplaceAdCount();
    if (info.PopupDailyTimes == 0 && shownSinceLevel > GameMgr::beforeLevelIntAdNums) {
        isRemoveAdsChecked = true;
        return !TimeU::isSameDay(PlayerData::FirstLoginTime(), TimeU::Now());
    }
    isRemoveAdsChecked = false;
    return false;
}

bool MainScene::CheckStoreReviewAlert() {
    if (isStoreReviewChecked) return false;
    const int stage = PrefsU::GetInt("HadShowStoreReviewAlert", -1);
    if (stage < 1 || stage > 3) {
        const bool due = stage < 1 && IsOpen(ActivityType::StoreReview) &&
                         ActivityMgr::CheckActivityPopup(ActivityType::StoreReview, false);
        return OncePerVisit(isStoreReviewChecked, due);
    }
    if (PlayerData::MaxUnlockLevelId() < ReviewLevelOfStage(stage)) return isStoreReviewChecked = false;
    return OncePerVisit(isStoreReviewChecked, PrefsU::GetInt("StoreReviewed", 0) < 1);
}

bool MainScene::RunActivityPopup(const ActivityListVo& activityVo, bool usePopSkipBlack, AutoPopupEntry&) {
    const ActivityType type = ActivityType(activityVo.Id);
    const AlertOpened counted = Unowned([type](Ref<BaseAlert> alert) {
        if (alert) alert->isFromAutoPopupQueue = true;
        UpdatePopupData(type);
    });
    const Callback<const std::string&> failed = {this, &MainScene::OnAutoPopAlertLoadFailed};
    switch (type) {
    case ActivityType::Spin:
        DebugEx::LogError("出弹窗 活动RunPop：Alert_Spin");
        UIMgr::Instance()->ShowAlert(kSpinKey, counted,
                                     {.openAnimation = 0, .loadFailed = failed, .usePopSkipBlack = usePopSkipBlack});
        return true;
    case ActivityType::RemoveAds:
        DebugEx::LogError("出弹窗 活动RunPop：Alert_RemoveAds");
        UIMgr::Instance()->ShowAlert(kRemoveAdsKey, counted,
                                     {.loadFailed = failed, .usePopSkipBlack = usePopSkipBlack});
        return true;
    case ActivityType::StoreReview:
        DebugEx::LogError("出弹窗 活动RunPop：Alert_StoreReviewAlert");
        UIMgr::Instance()->ShowAlert(
            kStoreReviewKey, counted,
            {.uiOrder = UIOrder::Alert2, .loadFailed = failed, .usePopSkipBlack = usePopSkipBlack});
        PrefsU::SetInt("HadShowStoreReviewAlert", ReviewStageAfter(PlayerData::MaxUnlockLevelId()));
        return true;
    default:
        DebugEx::LogErrorFormat("自动弹窗判断有弹窗 但是活动未处理  错误活动类型 {0}", EnumName(type));
        return false;
    }
}

void MainScene::UpdatePopupData(ActivityType activityType) {
    ActivityData& data = PlayerData::GetActivityData();
    data.AddActivityDailyPopupTimes(activityType);
    data.AddActivityTotalPopupTimes(activityType);
    data.SetActivityPopupLevel(activityType, PlayerData::MaxUnlockLevelId());
    data.SaveData();
}

bool MainScene::PreLoadActivityPopupEntry(const ActivityListVo* activityVo) const {
    if (!activityVo) return false;
    switch (ActivityType(activityVo->Id)) {
    case ActivityType::Spin: return PreLoadUIOnly(kSpinKey);
    case ActivityType::StoreReview: return PreLoadUIOnly(kStoreReviewKey);
    case ActivityType::RemoveAds: return PreLoadUIOnly(kRemoveAdsKey);
    default: return false;
    }
}

void MainScene::OnOpenActivity(ActivityType type) {
    PlayerData::GetActivityData().AddActivityTotalShouUITimes(type);
    if (const Callback<>* clear = _activityClearMark.Find(int(type))) (*clear)();
}
