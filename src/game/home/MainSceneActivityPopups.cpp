// The start and notice windows with which live events announce themselves at home: the dispatch by the event's row,
// the counts that decide the next time, and the spin wheel, the remove-ads offer and the review request. Another
// event registers its own with ACTIVITY_POPUP from its folder; one that registers nothing never pops up.
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/shop/RemoveAdsAlert.h"
#include "game/shop/SpinData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The number of spins in a day from which the wheel is no longer offered: after 5 it still may be,
// after 6 it is not.
constexpr int kSpinAdPlayCount = 6;
constexpr std::string_view kSpinKey = "Prefabs/UI/MainScene/Spin/SpinAlert";
constexpr std::string_view kRemoveAdsKey = "Prefabs/UI/MainScene/RemoveAds/RemoveAdsAlert";
constexpr std::string_view kStoreReviewKey = "Prefabs/UI/MainScene/Tips/StoreReviewAlert";

bool IsOpen(ActivityType type) { return PlayerData::GetActivityData().IsActivityOpening(type); }

// The level from which the next review request may come, by how far the requests have gone.
int ReviewLevelOfStage(int stage) { return stage == 1 ? 41 : stage == 2 ? 141 : 551; }

// The counterpart of ReviewLevelOfStage, so the limits of both must change together. A request at
// level 40 saves stage 1 and the next may come from 41; one at level 41 saves stage 2, with the
// next from 141. From 551 on the stage is 4, which ends the requests.
int ReviewStageAfter(int level) { return level <= 40 ? 1 : level <= 140 ? 2 : level <= 550 ? 3 : 4; }

}

bool MainScene::OncePerVisit(ActivityType type, bool due) {
    bool& flag = VisitFlag(type);
    // Asking has a side effect: the true answer is used up as it is given. A caller that receives
    // it and shows nothing will not get it again from this scene object.
    if (flag) return false;
    flag = due;
    return due;
}

bool MainScene::CheckActivityPopup(const ActivityListVo& activityVo, int& index) {
    // Written before the lookup, so the caller has the event's id even when the answer is false.
    index = activityVo.Id;
    const ActivityPopupKind* kind = ActivityPopups::Of(ActivityType(activityVo.Id));
    // An event without a registration or without a check counts as not due. A check may mark its
    // once-per-visit flag, so calling this again after a true answer can give false.
    return kind && kind->check && kind->check(*this);
}

bool MainScene::RunActivityPopup(const ActivityListVo& activityVo, bool usePopSkipBlack, AutoPopupEntry&) {
    const ActivityType type = ActivityType(activityVo.Id);
    const ActivityPopupKind* kind = ActivityPopups::Of(type);
    // Reached when an event was found due but has nothing to open it. The false answer tells the
    // caller that no window is coming.
    if (!kind || !kind->run) {
        DebugEx::LogErrorFormat("自动弹窗判断有弹窗 但是活动未处理  错误活动类型 {0}", EnumName(type));
        return false;
    }
    return kind->run(*this, activityVo, usePopSkipBlack);
}

bool MainScene::PreLoadActivityPopupEntry(const ActivityListVo* activityVo) const {
    if (!activityVo) return false;
    const ActivityPopupKind* kind = ActivityPopups::Of(ActivityType(activityVo->Id));
    // The cast is needed because the registered preload takes a scene it may change, while this
    // method is const. An event without a preload answers false.
    return kind && kind->preLoad && kind->preLoad(const_cast<MainScene&>(*this), *activityVo);
}

void MainScene::OnOpenActivity(ActivityType type) {
    PlayerData::GetActivityData().AddActivityTotalShouUITimes(type);
    // Only some events have such a callback. Find gives a null pointer for the others, and for
    // them opening is just counted.
    if (const Callback<>* clear = _activityClearMark.Find(int(type))) (*clear)();
}

bool MainScene::ShowActivityWindow(const ActivityListVo& row, const ActivityPopupWindow& window, bool usePopSkipBlack) {
    // An event may book its pop-up under another event's counts; None means the row's own.
    const ActivityType counted = window.countAs == ActivityType::None ? ActivityType(row.Id) : window.countAs;
    if (DebugMgr::IsDevMode() && !window.label.empty()) DebugEx::LogErrorFormat("出弹窗 活动RunPop：{0}", window.label);
    // Stays empty when the event has nothing to preload, and the window is then opened without a
    // queue.
    ResQueuePtr queue;
    if (window.preLoad) {
        queue = ResQueueU::GetQueue();
        window.preLoad(*queue);
    }
    // Copied because the callback can run after this method has returned, when the caller's
    // temporary window description is gone.
    const auto setUp = window.setUp;
    UIMgr::Instance()->ShowAlert(window.key, Unowned([counted, setUp](Ref<BaseAlert> alert) {
                                     // A window that never came leaves the counts, so it may come again.
                                     if (!alert) return;
                                     // Marked before the event's own set-up runs, so that the
                                     // set-up already sees a queued window. The counts follow
                                     // last.
                                     alert->isFromAutoPopupQueue = true;
                                     if (setUp) setUp(alert);
                                     UpdatePopupData(counted);
                                 }),
                                 {.uiOrder = window.uiOrder,
                                  .openAnimation = window.openAnimation,
                                  .queue = queue,
                                  .loadFailed = {this, &MainScene::OnAutoPopAlertLoadFailed},
                                  .usePopSkipBlack = usePopSkipBlack});
    // True means that the window was requested, not that it is open. A failed load is reported
    // later to OnAutoPopAlertLoadFailed.
    return true;
}

int MainScene::PopupChoice(ActivityType type, int choices) {
    const int shown = PlayerData::GetActivityData().GetActivityInfo(type).PopupTotalTimes;
    // With two choices, a count of 0 or 1 is returned as the choice itself, while 2 or a negative
    // count is logged and gives -1. Callers must test for -1 before using the result as an index.
    if (shown >= 0 && shown < choices) return shown;
    DebugEx::LogErrorFormat("自动弹窗判断错误 {0}", EnumName(type));
    return -1;
}

void MainScene::UpdatePopupData(ActivityType activityType) {
    ActivityData& data = PlayerData::GetActivityData();
    data.AddActivityDailyPopupTimes(activityType);
    data.AddActivityTotalPopupTimes(activityType);
    // Keeps the highest unlocked level at the time of this pop-up beside the counts. All three
    // changes are made before the single save.
    data.SetActivityPopupLevel(activityType, PlayerData::MaxUnlockLevelId());
    data.SaveData();
}

// --- The spin wheel, the remove-ads offer and the review request. ---

bool MainScene::CheckSpinAlert() {
    const ActivityType type = ActivityType::Spin;
    if (VisitFlag(type)) return false;
    const int spins = PlayerData::GetSpinData().todayAdSpinCount;
    // These refusals leave the visit's flag alone, so the wheel is asked about again later in the
    // visit.
    if (!IsOpen(type) || spins >= kSpinAdPlayCount || !ActivityMgr::CheckActivityPopup(type, false)) return false;
    // A paid spin needs an advert ready; without one the wheel may be offered later in the visit.
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (spins > 0 && !(ads && ads->IsRewardAdLoaded())) return false;
    // An assignment, not a comparison: it marks the visit as served and answers true.
    return VisitFlag(type) = true;
}

bool MainScene::CheckRemoveAdsAlert() {
    const ActivityType type = ActivityType::RemoveAds;
    if (VisitFlag(type)) return false;
    if (PlayerData::HasRemoveAds()) {
        // A player who already owns the removal is settled for the visit, so later calls stop at
        // the flag.
        VisitFlag(type) = true;
        return false;
    }
    if (!IsOpen(type)) return false;
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    const int shownSinceLevel = PlayerData::DailyIntAdCount() - PlayerData::DailyIntReplaceAdCount();
    // Due when no offer has been shown today and the count has grown past the value held in
    // GameMgr. With 5 adverts of which 1 was replaced, the count is 4, which is due against 3 but
    // not against 4.
    if (info.PopupDailyTimes == 0 && shownSinceLevel > GameMgr::beforeLevelIntAdNums) {
        VisitFlag(type) = true;
        // The flag is already set here, so on the day of the first login the offer is refused and
        // not asked about again in this visit.
        return !TimeU::isSameDay(PlayerData::FirstLoginTime(), TimeU::Now());
    }
    VisitFlag(type) = false;
    return false;
}

bool MainScene::CheckStoreReviewAlert() {
    const ActivityType type = ActivityType::StoreReview;
    if (VisitFlag(type)) return false;
    const int stage = PrefsU::GetInt("HadShowStoreReviewAlert", -1);
    // Outside 1 to 3 there is no level to wait for. Below 1 no request has been recorded and the
    // event's own rule decides; at 4 the requests are over and the answer is false.
    if (stage < 1 || stage > 3) {
        const bool due = stage < 1 && IsOpen(type) && ActivityMgr::CheckActivityPopup(type, false);
        return OncePerVisit(type, due);
    }
    // Too early for the next request. The flag stays false, so a level gained later can still make
    // it due.
    if (PlayerData::MaxUnlockLevelId() < ReviewLevelOfStage(stage)) return VisitFlag(type) = false;
    // A recorded review of 1 or more ends the requests at any stage.
    return OncePerVisit(type, PrefsU::GetInt("StoreReviewed", 0) < 1);
}

namespace {

bool OpenSpin(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row, {.label = "Alert_Spin", .key = std::string(kSpinKey), .openAnimation = 0},
                                    usePopSkipBlack);
}

bool OpenRemoveAds(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    const auto setUp = [](Ref<BaseAlert> alert) {
        // The cast can give nothing, and the offer's type is then left unset.
        if (const Ref<RemoveAdsAlert> offer = alert.As<RemoveAdsAlert>())
            offer->SetOpenType(RemoveAdsAlert::OpenType::Popup);
    };
    return scene.ShowActivityWindow(
        row, {.label = "Alert_RemoveAds", .key = std::string(kRemoveAdsKey), .setUp = setUp}, usePopSkipBlack);
}

bool OpenStoreReview(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    scene.ShowActivityWindow(
        row, {.label = "Alert_StoreReviewAlert", .key = std::string(kStoreReviewKey), .uiOrder = UIOrder::Alert2},
        usePopSkipBlack);
    // The stage follows from the level, not from the number of requests: a first request at level
    // 200 saves 3, and the next may then come only from level 551.
    PrefsU::SetInt("HadShowStoreReviewAlert", ReviewStageAfter(PlayerData::MaxUnlockLevelId()));
    return true;
}

// The three parts are the check, the opener and the preload, in the order in which
// CheckActivityPopup, RunActivityPopup and PreLoadActivityPopupEntry look for them. The preload
// must name the same key as the opener, or it warms the wrong window.
ACTIVITY_POPUP(ActivityType::Spin,
               {[](MainScene& scene) { return scene.CheckSpinAlert(); }, &OpenSpin,
                [](MainScene&, const ActivityListVo&) { return MainScene::PreLoadUIOnly(kSpinKey); }});
ACTIVITY_POPUP(ActivityType::RemoveAds,
               {[](MainScene& scene) { return scene.CheckRemoveAdsAlert(); }, &OpenRemoveAds,
                [](MainScene&, const ActivityListVo&) { return MainScene::PreLoadUIOnly(kRemoveAdsKey); }});
ACTIVITY_POPUP(ActivityType::StoreReview,
               {[](MainScene& scene) { return scene.CheckStoreReviewAlert(); }, &OpenStoreReview,
                [](MainScene&, const ActivityListVo&) { return MainScene::PreLoadUIOnly(kStoreReviewKey); }});

}

// The events' gains at home take part in every walk of the queue: the presentation finds for itself what is pending.
bool MainScene::CheckActivityJumpItems() const { return true; }
