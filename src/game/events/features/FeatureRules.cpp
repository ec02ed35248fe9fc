// Plain features that open and close like live events: the daily sign-in, the spin wheel, the remove-ads offer, the
// review request, the win streak, the super colour and the new player's tasks. The home screen runs these checks.
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/home/PopupEntry.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

#include <algorithm>

namespace {

// The super colour's win count activates it at ten.
constexpr int kSuperColorWins = 10;
// Levels ahead of an event's start level at which its preparation may begin.
constexpr int kLookAhead = 5;
// Streaks longer than this keep using the last reward row.
constexpr int kLastStreakRow = 3;
constexpr int kBonusTask = 6;
constexpr std::string_view kRemoveAdsBannerKey = "kLastLookRemoveAdsFromBannerTime";

ActivityData& Data() { return PlayerData::GetActivityData(); }

// Shared check for features with no progress of their own to maintain. CheckActivityOpen is told
// whether the feature is closed now; if it answers no, the closed state is written and saved, even
// when it was closed already.
void CheckPlainFeature(ActivityType type) {
    ActivityData& data = Data();
    const bool closed = data.IsActivityClosed(type);
    if (ActivityMgr::CheckActivityOpen(type, closed)) return;
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SaveData();
}

// Collecting again from nothing: the activation is off.
void ResetSuperColor(ActivityData& data) {
    // State 1 is collecting wins, 2 is activated and 0 is not running. A recorded count of -1
    // means there is no earlier count to restore. The failed-after-activation flag is left alone,
    // so callers that need it changed do so before this saves.
    data.SuperColorState = 1;
    data.SuperColorWinStreakCount = 0;
    data.SuperColorRecordWinStreakCount = -1;
    data.SaveData();
}

// Each claimed task is one bit of a 64-bit mask, placed by its Id: Id 3 tests 1 << 3 = 8. Ids that
// differ by 64 would share a bit, so they must stay distinct modulo 64.
bool IsTaskClaimed(const NewFriendTaskVo& task) {
    const uint64_t bit = uint64_t{1} << (uint64_t(task.Id) % 64);
    return (uint64_t(Data().newFriendTaskMask) & bit) != 0;
}

// The level's details are ignored: the win only marks that one item is due.
bool MarkSuperColor(const LevelWin&) {
    ActivityMgr::AddSuperColorActivityItems();
    return true;
}

// A fresh win streak waits for its event to open again.
void EndWinningStreak() {
    // -1 means no streak is running, which CheckWinningStreakActivity replaces with 1 when the
    // event opens.
    Data().WinningStreakCount = -1;
    Data().SaveData();
}

// Goes further than the closing branch of CheckSuprColorActivity by also clearing the failure
// flag, so a later activation can record a failure again.
void EndSuperColor() {
    ActivityData& data = Data();
    data.SuperColorState = 0;
    data.SuperColorWinStreakCount = -1;
    data.SuperColorRecordWinStreakCount = -1;
    data.SuperColorHasFailedAfterActivation = false;
    data.SaveData();
}

ACTIVITY_HOOKS({.type = ActivityType::Spin, .check = &ActivityMgr::CheckSpinActivity});
ACTIVITY_HOOKS({.type = ActivityType::RemoveAds, .check = &ActivityMgr::CheckRemoveAdsActivity});
ACTIVITY_HOOKS({.type = ActivityType::StoreReview, .check = &ActivityMgr::CheckStoreReviewActivity});
ACTIVITY_HOOKS({.type = ActivityType::WinningStreak,
                .check = &ActivityMgr::CheckWinningStreakActivity,
                .freshStart = &EndWinningStreak});
ACTIVITY_HOOKS({.type = ActivityType::SuperColor,
                .check = &ActivityMgr::CheckSuprColorActivity,
                .feedLevel = &MarkSuperColor,
                .freshStart = &EndSuperColor});
// The win streak shows itself in the level's start and won windows; the super colour has entries of its own in the
// home queue (activated, and the offer after a loss).
ACTIVITY_NO_POPUP(ActivityType::WinningStreak);
ACTIVITY_NO_POPUP(ActivityType::SuperColor);
// The daily sign-in's window comes with its folder; the task list's is in new_friend. A fresh start of the sign-in
// forgets every day signed, so that the next home visit signs day one.
void ForgetSignIns() {
    DailySignData& sign = PlayerData::GetDailySignData();
    // The reference points at the player's own record, so assigning an empty value resets it in
    // place before the save.
    sign = {};
    sign.SaveData();
}
ACTIVITY_HOOKS({.type = ActivityType::DailySign,
                .check = &ActivityMgr::CheckDailySignActivity,
                .freshStart = &ForgetSignIns});
ACTIVITY_HOOKS({.type = ActivityType::NewFriendTask, .check = &ActivityMgr::CheckNewFriendTaskActivity});

}

// Assigns instead of adding, so two calls before the number is consumed still leave 1.
void ActivityMgr::AddSuperColorActivityItems() { superColorAddNum = 1; }

void ActivityMgr::CheckDailySignActivity() { CheckPlainFeature(ActivityType::DailySign); }
void ActivityMgr::CheckSpinActivity() { CheckPlainFeature(ActivityType::Spin); }
void ActivityMgr::CheckRemoveAdsActivity() { CheckPlainFeature(ActivityType::RemoveAds); }
void ActivityMgr::CheckStoreReviewActivity() { CheckPlainFeature(ActivityType::StoreReview); }

// --- Win streak. ---

void ActivityMgr::CheckWinningStreakActivity() {
    ActivityData& data = Data();
    // A running streak is left alone, otherwise each home visit would put its count back to 1.
    if (data.IsActivityOpening(ActivityType::WinningStreak)) return;
    if (CheckActivityOpen(ActivityType::WinningStreak, true)) {
        // The count starts at 1, not 0, because SetWinningStreakRewards gives nothing below 1. The
        // start level is noted at the same moment.
        data.WinningStreakCount = 1;
        data.WinningStreakStartLv = PlayerData::MaxUnlockLevelId();
        data.SaveData();
    } else if (data.WinningStreakCount != -1) {
        // Reached only while the count is not yet -1, so repeated visits with the event closed do
        // not save again.
        data.WinningStreakCount = -1;
        data.SaveData();
    }
}

void ActivityMgr::SetWinningStreakRewards() {
    // Cleared first, so that no streak or a missing table row leaves an empty list and not the
    // previous level's rewards.
    LevelSceneMgr::winningStreakRewards.clear();
    const int count = Data().WinningStreakCount;
    if (count < 1) return;
    // A count of 2 reads row 2, while 5 is capped to min(5, 3) = 3.
    if (const WinningStreakVo* row = WinningStreakCFG::getVo(std::min(count, kLastStreakRow)))
        LevelSceneMgr::winningStreakRewards = RewardConfigSet::ParseStr(row->Props).rewardConfigList;
}

void ActivityMgr::SetWinningStreakRewardsByCache() {
    LevelSceneMgr::winningStreakRewards.clear();
    if (!GameMgr::CacheData) return;
    // Restores the items from the cached level, not from the current streak count. Each id becomes
    // one reward of one item, so an id listed twice gives two entries.
    for (const int itemId : GameMgr::CacheData->winStreakItemIdArr)
        LevelSceneMgr::winningStreakRewards.push_back({.itemId = itemId, .rewardCount = 1});
}

// --- Super colour. ---

void ActivityMgr::CheckSuprColorActivity() {
    constexpr ActivityType type = ActivityType::SuperColor;
    ActivityData& data = Data();
    const bool closed = data.IsActivityClosed(type);
    int64_t endMs = -1;
    bool isCompleted = false;
    // While closed, the work goes on only if the event could open within the look-ahead of five
    // levels. An event that is already running skips this test.
    if (closed && !IsActivityCanOpen(type, true, endMs, isCompleted, kLookAhead)) return;
    const ActivityListVo* row = ActivityListCFG::getVo(int(type));
    // Resources are requested ahead of the opening: with a start level of 30, from unlocked level
    // 25 on. The row is tested before its StartLevel is read, and a missing manager or row just
    // skips the download.
    const Ref<ResMgr> downloads = ResMgr::Instance();
    if (downloads && !GameMgr::IsActivityDownloaded(type) && row &&
        PlayerData::MaxUnlockLevelId() >= row->StartLevel - kLookAhead)
        downloads->DownloadActivityRemoteRes(type, {}, -1);

    if (!closed) {
        if (data.SuperColorState == 2) {
            // Coming home from a lost level while activated marks the loss offer as pending,
            // unless it was already shown. This is decided before the repairs below, which may
            // cancel the activation in the same visit.
            if (!superColorLossOfferShown && GameMgr::lastSceneName == "LevelScene" && !GameMgr::recordLastGameSuccess)
                superColorLobbyLossOfferPending = true;
            // A zero count beside a record of ten or more is treated as a level abandoned by
            // force-quitting, so it costs the activation. The failure flag is set before the reset
            // because the reset is what saves it.
            if (data.SuperColorWinStreakCount == 0 && data.SuperColorRecordWinStreakCount >= kSuperColorWins) {
                data.SuperColorHasFailedAfterActivation = true;
                ResetSuperColor(data);
                DebugEx::LogError("触发强退修复：取消激活");
            } else if (data.SuperColorWinStreakCount <= kSuperColorWins - 1 &&
                       data.SuperColorRecordWinStreakCount <= kSuperColorWins - 1) {
                // Activation needs ten wins in the count or in the record. A count of 9 with a
                // record of -1 cannot justify state 2 and falls back to collecting, while a count
                // of 10 with a record of 0 is kept.
                ResetSuperColor(data);
                DebugEx::LogErrorFormat(
                    "数据错误 SuperColorWinStreakCount:{0} SuperColorRecordWinStreakCount:{1}  触发强退修复：取消激活",
                    data.SuperColorWinStreakCount, data.SuperColorRecordWinStreakCount);
            }
        } else if (data.SuperColorWinStreakCount == 0 && data.SuperColorRecordWinStreakCount > 0) {
            // While still collecting, an interrupted level gives its wins back: count 0 with
            // record 4 becomes count 4 with record 0. Zeroing the record keeps the repair from
            // running again on the next visit.
            data.SuperColorWinStreakCount = data.SuperColorRecordWinStreakCount;
            data.SuperColorRecordWinStreakCount = 0;
            data.SaveData();
            DebugEx::LogError("触发强退修复：次数记录修复");
        }
        // An open event must be collecting or activated, so state 0 is moved to 1 with its counts
        // started afresh.
        if (data.SuperColorState == 0) {
            DebugEx::LogError("超级彩球激活状态修复");
            ResetSuperColor(data);
        }
        return;
    }
    if (CheckActivityOpen(type, true)) {
        // A new opening starts from no wins, whatever the previous run left behind.
        ResetSuperColor(data);
    } else if (data.SuperColorState != 0) {
        data.SuperColorState = 0;
        data.SuperColorWinStreakCount = -1;
        data.SuperColorRecordWinStreakCount = -1;
        data.SaveData();
    }
}

void ActivityMgr::RecordSuperColorFailure() {
    ActivityData& data = Data();
    // Counts only for a level played with the super colour, and only once until the flag is
    // cleared.
    if (!GameMgr::isSuperColor || data.SuperColorHasFailedAfterActivation) return;
    data.SuperColorHasFailedAfterActivation = true;
    data.SaveData();
    PrefsU::Save();
}

void ActivityMgr::SuperColorFailure() {
    // Reported on every call, even when RecordSuperColorFailure then finds nothing to record.
    EventMgr::RuvEvent("RefillBall", "Fail", "");
    RecordSuperColorFailure();
}

// --- The new player's tasks. ---

void ActivityMgr::InitNewFriendTaskCfg() {
    // Built once, on first use, and then kept. The lists hold pointers into the table's rows, so
    // those rows must stay in place.
    if (!newFriendTaskVos.empty()) return;
    for (const NewFriendTaskVo& row : NewFriendTaskCFG::Rows()) {
        // The bonus row is kept apart, so it counts neither towards the current task nor towards
        // finishing the list.
        if (row.TaskType == kBonusTask)
            newFriendTaskBounsVo = &row;
        else
            newFriendTaskVos.push_back(&row);
    }
    // Id order matters because GetNewFriendTaskTarget may fall back on the target of the task
    // before.
    std::ranges::stable_sort(newFriendTaskVos, {}, &NewFriendTaskVo::Id);
}

void ActivityMgr::CheckNewFriendTaskActivity() {
    constexpr ActivityType type = ActivityType::NewFriendTask;
    ActivityData& data = Data();
    const int state = data.GetActivityInfo(type).State;
    // Finished is final here: the list is not opened or counted again.
    if (state == ActivityInfo::kFinished) return;
    if (state == ActivityInfo::kClosed) {
        // The task list waits until Rescue24 is closed, so the two do not start together.
        if (!data.IsActivityClosed(ActivityType::Rescue24)) return;
        if (!CheckActivityOpen(type, true)) return;
        // A new opening forgets earlier claims. The state is read again afterwards, since counting
        // makes sense only if the event is really open now.
        data.newFriendTaskMask = 0;
        data.SaveData();
        if (data.GetActivityInfo(type).State != ActivityInfo::kOpen) return;
    }
    CountNewFriendTasks();
}

void ActivityMgr::CountNewFriendTasks() {
    constexpr ActivityType type = ActivityType::NewFriendTask;
    ActivityData& data = Data();
    if (data.GetActivityInfo(type).State != ActivityInfo::kOpen) return;
    InitNewFriendTaskCfg();
    // What the account's other device claimed counts here from the first look at home.
    NewFriendTaskU::TakeTasksPaidElsewhere();
    // Taking over the other device's claims may have changed the state, so it is checked again
    // before counting.
    if (data.GetActivityInfo(type).State != ActivityInfo::kOpen) return;
    const int level = PlayerData::MaxUnlockLevelId();
    int target = 1, reached = 0, claimed = 0;
    for (size_t i = 0; i < newFriendTaskVos.size(); ++i) {
        target = GetNewFriendTaskTarget(*newFriendTaskVos[i], target);
        // Keeps the position of the last task whose target is met, counted from 1, with 0 meaning
        // none. Claims are counted separately, since a reached task may still be unclaimed.
        if (level >= target) reached = int(i) + 1;
        if (IsTaskClaimed(*newFriendTaskVos[i])) ++claimed;
    }
    newFriendTaskCurId = reached;
    // Finishing depends on claimed rewards, not reached levels, so the list stays open while any
    // reward waits.
    if (claimed >= int(newFriendTaskVos.size())) {
        data.SetActivityState(type, ActivityInfo::kFinished);
        data.SaveData();
    }
}

// Turns a task into the unlocked level that completes it. The previous target is the fallback for
// an unknown kind or a missing event row, so such a task completes together with the one before
// it.
int ActivityMgr::GetNewFriendTaskTarget(const NewFriendTaskVo& task, int previous) {
    switch (task.TaskType) {
    case 1:
    // A TargetNum of 10 gives 11 here, because finishing level 10 shows as level 11 being
    // unlocked. Kinds 3 and 5 would give 10.
    case 2: return task.TargetNum + 1;
    case 3:
    case 5: return task.TargetNum;
    case 4: {
        // Here TargetNum is an event's id, and the task is met at that event's start level.
        const ActivityListVo* row = ActivityListCFG::getVo(task.TargetNum);
        return row ? row->StartLevel : previous;
    }
    default: return previous;
    }
}

int ActivityMgr::GetNewFriendTaskUnClaimRewardCount() {
    InitNewFriendTaskCfg();
    const int level = PlayerData::MaxUnlockLevelId();
    // The targets are walked in the same order and from the same start as in CountNewFriendTasks,
    // so both agree on which tasks are met.
    int target = 1, count = 0;
    for (const NewFriendTaskVo* task : newFriendTaskVos) {
        target = GetNewFriendTaskTarget(*task, target);
        if (level >= target && !IsTaskClaimed(*task)) ++count;
    }
    return count;
}

// --- The remove-ads button. ---

namespace {
// Kept in memory only, so the button is no longer marked hidden after a restart.
bool removeAdsBtnHidden = false;
int64_t lastLookRemoveAds = -1; // -1 until read from the preferences
}

bool ActivityMgr::IsRemoveAdsBtnHidden() { return removeAdsBtnHidden; }
void ActivityMgr::SetIsRemoveAdsBtnHidden(bool hidden) { removeAdsBtnHidden = hidden; }

int64_t ActivityMgr::LastLookRemoveAdsFromBannerTime() {
    // A key never saved reads as 0, which differs from -1, so the preferences are read only the
    // first time.
    if (lastLookRemoveAds == -1) lastLookRemoveAds = PrefsU::GetLong(kRemoveAdsBannerKey, 0);
    return lastLookRemoveAds;
}

void ActivityMgr::SetLastLookRemoveAdsFromBannerTime(int64_t time) {
    // Compares through the getter so the stored value is loaded first. Setting the same time
    // again, or 0 when nothing was ever stored, writes nothing.
    if (LastLookRemoveAdsFromBannerTime() == time) return;
    lastLookRemoveAds = time;
    PrefsU::SetLong(kRemoveAdsBannerKey, time);
}
