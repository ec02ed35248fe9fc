// The 24-hour rescue in the live-event manager: the reward rows as a ladder by their counts, the head start of the
// two late-joiner groups, the items a won level brings, the run's opening by its row of the event list, its end, its
// continues and the time that the first big reward takes off.
#include "engine/core/Format.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

#include <algorithm>

namespace {

constexpr ActivityType kRescue24 = ActivityType::Rescue24;
constexpr int64_t kContinueMs = kRescue24ContinueHours * int64_t(3'600'000);
constexpr int64_t kLongLeftMs = 72'000'000; // 20 hours
constexpr int64_t kLongCutMs = 36'000'000;  // 10 hours

ActivityData& RescueEvents() { return PlayerData::GetActivityData(); }
ActivityInfo RescueInfo() { return RescueEvents().GetActivityInfo(kRescue24); }
Rescue24Data& RescueRun() { return PlayerData::GetRescue24Data(); }

bool IsRunning(int state) { return state == 1 || state == 2; }

int CountOf(int id) {
    const auto& rows = ActivityMgr::Rescue24RewardList();
    return id >= 0 && id < int(rows.size()) ? rows[size_t(id)]->Count : INT32_MAX;
}

// Group B: how many rows back from the last one the head start stops, by the highest unlocked level.
int GroupBOffset(int level) {
    struct Step {
        int from, offset;
    };
    constexpr Step kSteps[] = {{40, -1}, {36, -2}, {33, -3}, {30, -4}, {27, -5},
                               {23, -6}, {18, -7}, {16, -8}, {14, -9}, {12, -10}};
    for (const Step& step : kSteps)
        if (level >= step.from) return step.offset;
    return 0;
}

void GiveHeadStart() {
    const bool groupB = GameMgr::IsInABTest(ABTestGroup::Rescue24TestB);
    if (!groupB && !GameMgr::IsInABTest(ABTestGroup::Rescue24TestC)) return;
    const int level = PlayerData::MaxUnlockLevelId();
    if (RescueRun().Rescue24ItemCount >= 1 || level <= 10) return;
    ActivityMgr::InitRescue24Rewards(false);
    const auto& rows = ActivityMgr::Rescue24RewardList();
    const int n = int(rows.size());
    if (n < 1) return;
    Rescue24Data& run = RescueRun();
    if (groupB) {
        const int index = level == 11 ? 0 : std::clamp(n + GroupBOffset(level), 0, n - 1);
        const int count = rows[size_t(index)]->Count;
        run.SetRescue24ItemCount(count);
        run.SetLastRescue24CollectCount(count);
        run.SetLastRescue24ItemCount();
        run.SetRescue24RewardId(index);
        for (int id = 0; id <= index; ++id) run.SetRescue24RewardMask(id);
        return;
    }
    const float share = std::clamp(float(level - 10) / 30.0f, 0.0f, 1.0f);
    run.SetRescue24ItemCount(int(share * float(rows.back()->Count)));
}

// A won level gives the run its items while it runs and its time is not over.
bool FeedRescueItems(const LevelWin& win) {
    const ActivityInfo info = RescueInfo();
    if (!IsRunning(info.State) || info.EndTime <= TimeU::Now()) return false;
    ActivityMgr::AddRescue24Items(win.multiplier);
    return true;
}

void FreshStart() {
    RescueRun().Reset();
    ActivityMgr::IsRescue24InitCfg = false;
    ActivityMgr::Rescue24CollectNum = 0;
}

}

ACTIVITY_HOOKS({.type = kRescue24,
                .check = &ActivityMgr::CheckRescue24Open,
                .feedLevel = &FeedRescueItems,
                .freshStart = &FreshStart});
// It has entries of its own in the home queue: its window and its guide.
ACTIVITY_NO_POPUP(kRescue24);

// Nothing in the rescue's own rules starts a run: it opens like every other event, by its row of the event list
// (the shipped row opens it as the player first reaches each of a few levels, for the row's hours), and each run
// starts from a fresh record.
void ActivityMgr::CheckRescue24Open() {
    if (RescueInfo().State == ActivityInfo::kClosed) {
        if (!CheckActivityOpen(kRescue24, true)) return;
        RescueRun().Reset();
        RescueRun().RunOpenedEnd = RescueInfo().EndTime;
        RescueRun().SaveData();
        IsRescue24InitCfg = false;
    }
    CheckRescue24Activity(false);
}

void ActivityMgr::CheckRescue24Activity(bool isFinished) {
    if (RescueInfo().State == ActivityInfo::kClosed) return;
    GiveHeadStart();
    if (!GameMgr::IsActivityDownloaded(kRescue24))
        if (const Ref<ResMgr> downloads = ResMgr::Instance()) downloads->DownloadActivityRemoteRes(kRescue24, {}, -1);
    InitRescue24Rewards(false);
    if (!isFinished || RescueInfo().EndTime >= TimeU::Now() || IsRunBeforeItsOpening(kRescue24)) return;
    RescueRun().Reset();
    ActivityData& data = RescueEvents();
    data.SetActivityState(kRescue24, ActivityInfo::kClosed);
    PlayerData::GetActivityFingerGuideData().ResetActivityGuideSuccess(kRescue24);
    data.SetActivityEndTime(kRescue24, -1);
    data.SaveData();
}

void ActivityMgr::InitRescue24Rewards(bool isForce) {
    if (IsRescue24InitCfg && !isForce) return;
    IsRescue24InitCfg = true;
    _rescue24RewardList.clear();
    _rescue24BigReward = _rescue24BigReward2 = nullptr;
    _rescue24ItemId1 = _rescue24ItemId2 = _rescue24ItemId3 = -1;
    for (const Rescue24Vo& row : Rescue24CFG::Rows()) {
        // The second big reward is the last of its rows, where the first is the first of its own.
        if (row.Type == 4) {
            _rescue24BigReward2 = &row;
            continue;
        }
        if (row.Type == 3) {
            if (!_rescue24BigReward) _rescue24BigReward = &row;
            continue;
        }
        _rescue24RewardList.push_back(&row);
    }
    std::ranges::stable_sort(_rescue24RewardList, {}, &Rescue24Vo::Count);
    for (int i = 0; i < int(_rescue24RewardList.size()); ++i) {
        const Rescue24Vo& row = *_rescue24RewardList[size_t(i)];
        if (row.Type != 2) continue;
        if (row.Rewards == "1") _rescue24ItemId1 = i;
        if (row.Rewards == "2") _rescue24ItemId2 = i;
        if (row.Rewards == "3") _rescue24ItemId3 = i;
    }
}

void ActivityMgr::CheckRescue24Rewards() {
    if (_rescue24RewardList.empty()) InitRescue24Rewards(true);
}

void ActivityMgr::AddRescue24Items(int num) {
    if (!IsRunning(RescueInfo().State)) return;
    Rescue24CollectNum = num;
    Rescue24Data& rescue = RescueRun();
    rescue.SetRescue24ItemCount(rescue.Rescue24ItemCount + DoubleFactor() * num);
}

void ActivityMgr::Rescue24Continue() {
    RescueRun().SetRescue24Continue();
    ActivityData& data = RescueEvents();
    data.SetActivityState(kRescue24, 2);
    data.SetActivityEndTime(kRescue24, TimeU::Now() + kContinueMs);
    data.SaveData();
}

void ActivityMgr::Rescue24ClaimFirstBigRewards() {
    ActivityData& data = RescueEvents();
    data.SetActivityState(kRescue24, 3);
    const int64_t end = RescueInfo().EndTime;
    const int64_t left = end - TimeU::Now();
    if (left > 0) data.SetActivityEndTime(kRescue24, end - (left < kLongLeftMs ? left / 2 : kLongCutMs));
    data.SaveData();
}

void ActivityMgr::UpdateRescue24Rewards() {
    Rescue24Data& run = RescueRun();
    for (int i = 0; i < int(_rescue24RewardList.size()); ++i)
        if (_rescue24RewardList[size_t(i)]->Count <= run.Rescue24ItemCount) run.SetRescue24RewardId(i + 1);
}

int ActivityMgr::GetCurRescue24ItemId() {
    const int r = RescueRun().Rescue24RewardId, c = RescueRun().Rescue24ItemCount;
    const int k1 = _rescue24ItemId1, k2 = _rescue24ItemId2, k3 = _rescue24ItemId3;
    int result = c >= CountOf(k1) && r - 1 < k1 ? k1 : -1;
    if (c >= CountOf(k2) && r - 1 < k2) result = k2;
    if (c < CountOf(k3)) return result;
    if (r - 1 < k3) return k3;
    return IsRunning(RescueInfo().State) ? k3 : result;
}

int ActivityMgr::GetCurRescue24NormalItemId() {
    const Rescue24Data& run = RescueRun();
    const int r = run.Rescue24RewardId, c = run.Rescue24ItemCount, k3 = _rescue24ItemId3;
    if (c >= CountOf(k3) && r - 1 >= k3 && IsRunning(RescueInfo().State)) return k3;
    if (run.LastRescue24ItemCount == c) return -1;
    if (c == CountOf(k3) && r - 1 < k3) return k3;
    for (int i = int(_rescue24RewardList.size()) - 1; i >= 0; --i)
        if (CountOf(i) == c && r - 1 < i) return i;
    return -1;
}

std::vector<int> ActivityMgr::GetUnclaimRescue24Items() {
    std::vector<int> open;
    for (int i = 0; i < int(_rescue24RewardList.size()); ++i)
        if (RescueRun().Rescue24ItemCount >= CountOf(i) && !IsRescue24ItemCompleted(i)) open.push_back(i);
    return open;
}

bool ActivityMgr::IsRescue24ItemCompleted(int id) {
    return (RescueRun().Rescue24RewardMask & int(1u << unsigned((id + 1) % 32))) > 0;
}

void ActivityMgr::SetRescue24ItemCompleted(int id) { RescueRun().SetRescue24RewardMask(id); }
