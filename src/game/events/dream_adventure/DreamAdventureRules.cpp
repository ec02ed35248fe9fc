// The dream adventure in the live-event manager: its open and close check, which also settles a climb that a closed
// game or the event's end interrupted, and the simulated field of the other climbers, drawn from the climb's end
// time so that one climb always shows the same field.
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace DreamAdventure;

ActivityData& Events() { return PlayerData::GetActivityData(); }

int64_t EndTime() { return Events().GetActivityInfo(ActivityType::DreamAdventure).EndTime; }

// The five curves of players left after steps 1 to 7: pairs of an upper bound (left out) and a lower one.
constexpr int kCurves[5][14] = {
    {90, 70, 69, 50, 49, 40, 39, 31, 30, 26, 25, 20, 11, 11}, {88, 68, 67, 48, 47, 38, 37, 29, 28, 24, 23, 18, 10, 10},
    {86, 66, 65, 46, 45, 36, 35, 27, 26, 22, 21, 16, 9, 9},   {84, 64, 63, 44, 43, 34, 33, 25, 24, 20, 19, 14, 8, 8},
    {80, 60, 59, 40, 39, 30, 29, 21, 20, 16, 15, 10, 6, 6},
};

void SendFail(int wins, bool timedOut) {
    EventMgr::RuvEvent2("DreamQuest", "K2", "Fail");
    if (timedOut) EventMgr::RuvEvent2("DreamQuest", "K2", "Timeout_Fail");
    EventMgr::RuvEvent2("DreamQuest", "K3", Format("Fail_{0}", wins));
}

// A run left in the middle of a level counts as lost: a new one after the cool-down, if one still fits.
void SettleLeftLevel(ActivityData& data) {
    SendFail(data.DreamAdventureWinStreakCount, false);
    data.DreamAdventureInGame = false;
    const int64_t now = TimeU::Now();
    if (TimeU::isUTCNextDay(now + kCoolDownMs, EndTime())) {
        data.DreamAdventureState = kReady;
        data.DreamAdventureNextTime = now + kCoolDownMs;
        if (PrefsU::GetInt(kCoolDownAnnouncedKey, 0) != 0) PrefsU::SetInt(kCoolDownAnnouncedKey, 0);
        data.DreamAdventureWinStreakCount = 0;
    } else {
        data.DreamAdventureState = kLostNoTime;
        data.DreamAdventureNextTime = 0;
    }
    data.SaveData();
}

// The end of a period is settled by the home button as it shows it: its countdown or its first look after the end
// times the climb out, and its finish look then lets the event close; a top reached waits for the button's tap, which
// pays the prize. A button the column's cap hides shows nothing and takes no tap, so an ended event would wait on it
// for good and never open its running period: an end two days past is settled here as the button would, a prize
// still owed at the top paid as its tap pays it.
void SettleWhatItsButtonNeverShowed(ActivityData& data) {
    const int64_t end = EndTime();
    const int64_t now = TimeU::Now();
    if (end < 1 || now < end + 2 * kClimbMs) return;
    // The prize and the state that says it was received are saved together.
    ReceivePrize(true);
    int state = data.DreamAdventureState;
    if (state == kClimbing) SendFail(data.DreamAdventureWinStreakCount, true);
    if (state == kReady || state == kClimbing) state = kTimedOut;
    if (state == kTimedOut)
        state = kTimedOutShown;
    else if (state == kLostNoTime)
        state = kLostShown;
    else if (state == kPrizeTaken)
        state = kWinShown;
    else
        return;
    data.DreamAdventureState = state;
    data.DreamAdventureWinStreakCount = 0;
    data.DreamAdventureNextTime = 0;
    data.DreamAdventureInGame = false;
    data.SaveData();
}

void CheckOpenEvent(ActivityData& data) {
    const int state = data.DreamAdventureState;
    const bool ended = TimeU::Now() >= EndTime();
    if (state == kClimbing && data.DreamAdventureWinStreakCount < kSteps) {
        if (ended) {
            data.DreamAdventureState = kTimedOut;
            data.DreamAdventureNextTime = 0;
            data.DreamAdventureInGame = false;
            data.SaveData();
            return SendFail(data.DreamAdventureWinStreakCount, true);
        }
        if (data.DreamAdventureInGame) SettleLeftLevel(data);
        return;
    }
    if (state == kClimbing) {
        data.DreamAdventureState = kTopReached;
        data.DreamAdventureWinStreakCount = 0;
        data.DreamAdventureNextTime = 0;
        data.DreamAdventureInGame = false;
        data.SaveData();
        return;
    }
    if ((state == kReady && !ended) || (state >= kPrizeTaken && state <= kEndedReady)) return;
    data.DreamAdventureState = kReady;
    data.DreamAdventureWinStreakCount = 0;
    data.DreamAdventureNextTime = 0;
    data.SaveData();
}

}

void ActivityMgr::CheckDreamAdventureActivity(int checkType) {
    ActivityData& data = Events();
    constexpr ActivityType type = ActivityType::DreamAdventure;
    if (checkType == 1) {
        int64_t endMs = 0;
        bool completed = false;
        if (data.IsActivityClosed(type) && !IsActivityCanOpen(type, true, endMs, completed, 5)) return;
        if (!GameMgr::IsActivityDownloaded(type)) {
            const ActivityListVo* row = ActivityListCFG::getVo(type);
            if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
                if (const Ref<ResMgr> resources = ResMgr::Instance())
                    resources->DownloadActivityRemoteRes(type, {}, -1);
            // Content that is packed with the game arrives at once; anything else opens at a later check.
            if (!GameMgr::IsActivityDownloaded(type)) return;
        }
    }
    if (!data.IsActivityClosed(type)) SettleWhatItsButtonNeverShowed(data);
    // Finished climbs close the event once its end is no longer the next day.
    const int state = data.DreamAdventureState;
    if ((state == kWinShown || state == kLostShown || state == kTimedOutShown) &&
        !TimeU::isUTCNextDay(TimeU::Now(), EndTime())) {
        data.SetActivityState(type, ActivityInfo::kClosed);
        data.SaveData();
    } else if (state == kEndedReady && !TimeU::isUTCNextDay(TimeU::Now(), EndTime() - 1)) {
        data.SetActivityState(type, ActivityInfo::kClosed);
        data.SaveData();
    }
    if (!data.IsActivityClosed(type)) return CheckOpenEvent(data);
    if (checkType != 1) return;
    const bool opened = CheckActivityOpen(type, true);
    if (opened)
        data.DreamAdventureState = kReady;
    else if (data.DreamAdventureState != kNone)
        data.DreamAdventureState = kNone;
    else
        return;
    data.DreamAdventureWinStreakCount = 0;
    data.DreamAdventureNextTime = 0;
    data.SaveData();
    // The climb of this period that a launch ended before its opening goes on where it was.
    if (opened) TakeBackRunPutAside(type, EndTime());
}

void ActivityMgr::CheckRandomChange() {
    const int64_t end = EndTime();
    if (end == lastDreamAdventureEndTime) return;
    lastDreamAdventureEndTime = end;
    const DateTime at = DateTime::FromStamp(end);
    const int seed = at.Month() * 100000000 + at.Day() * 1000000 + at.Hour() * 10000 + at.Minute() * 100 + at.Second();
    SeededRandom draw(seed);
    for (int& head : _dreamAdventureHeadIconArr) head = draw.Next(0, 14);
    std::vector<int> pool;
    for (int border = 7; border <= 18; ++border) pool.insert(pool.end(), {border, border});
    const int special = draw.Next(9, 19);
    for (int i = 0; i < special; ++i) {
        const size_t pick = size_t(draw.Next(0, int(pool.size())));
        _dreamAdventureHeadBorderArr[size_t(i)] = pool[pick];
        pool.erase(pool.begin() + std::ptrdiff_t(pick));
    }
    for (int i = special; i < 30; ++i) _dreamAdventureHeadBorderArr[size_t(i)] = draw.Next(0, 7);
    for (int m = 0; m < special; ++m) {
        const int g = draw.Next(m, 30);
        if (g != m) std::swap(_dreamAdventureHeadBorderArr[size_t(m)], _dreamAdventureHeadBorderArr[size_t(g)]);
    }
    const int g = draw.Next(0, 100);
    const int curve = g < 25 ? 0 : g < 50 ? 1 : g < 70 ? 2 : g < 90 ? 3 : 4;
    _dreamAdventureStepWinPlayerCountArr[0] = kPlayers;
    for (int step = 1; step <= kSteps; ++step) {
        const int upper = kCurves[curve][2 * (step - 1)], lower = kCurves[curve][2 * (step - 1) + 1];
        _dreamAdventureStepWinPlayerCountArr[size_t(step)] = draw.Next(lower, upper);
    }
}

const std::array<int, 30>& ActivityMgr::dreamAdventureHeadIconArr() {
    CheckRandomChange();
    return _dreamAdventureHeadIconArr;
}

const std::array<int, 30>& ActivityMgr::dreamAdventureHeadBorderArr() {
    CheckRandomChange();
    return _dreamAdventureHeadBorderArr;
}

const std::array<int, 8>& ActivityMgr::dreamAdventureStepWinPlayerCountArr() {
    CheckRandomChange();
    return _dreamAdventureStepWinPlayerCountArr;
}

int ActivityMgr::DreamAdventureRewardCoins() {
    const int finishers = std::max(1, dreamAdventureStepWinPlayerCountArr()[kSteps]);
    return int(std::ceil(float(kPot) / float(finishers)));
}

namespace {

void ResetDreamAdventure() {
    ActivityData& data = Events();
    data.DreamAdventureState = kNone;
    data.DreamAdventureWinStreakCount = 0;
    data.DreamAdventureNextTime = 0;
    data.DreamAdventureInGame = false;
    data.SaveData();
}

// The climb as it stands: its state, its step, the cool-down it has left and whether a level of it is being played.
// The clock stands elsewhere than where the cool-down began: at most a whole cool-down is left.
std::string PutClimbAside() {
    const ActivityData& data = Events();
    const int64_t coolDown = std::clamp<int64_t>(data.DreamAdventureNextTime - TimeU::Now(), 0, kCoolDownMs);
    return Format("{0} {1} {2} {3}", data.DreamAdventureState, data.DreamAdventureWinStreakCount,
                  data.DreamAdventureNextTime < 1 ? 0 : coolDown, data.DreamAdventureInGame ? 1 : 0);
}

// A climb put aside goes on with its step and its cool-down. A top reached whose prize was paid since
// (the launch back showed the ended climb's button, and its tap paid it) is a prize taken.
void TakeClimbBack(const std::string& kept, const EndedAtLaunch& ended) {
    const std::vector<std::string> parts = Strings::Split(kept, ' ');
    if (parts.size() < 4) return;
    ActivityData& data = Events();
    data.DreamAdventureState = Strings::ParseInt(parts[0]).value_or(kReady);
    data.DreamAdventureWinStreakCount = Strings::ParseInt(parts[1]).value_or(0);
    const int64_t coolDown = Strings::ParseInt64(parts[2]).value_or(0);
    data.DreamAdventureNextTime = coolDown > 0 ? TimeU::Now() + coolDown : 0;
    data.DreamAdventureInGame = parts[3] == "1";
    const SettledRuns& settled = PlayerData::GetSettledRuns();
    const bool atTop = data.DreamAdventureState == kTopReached ||
                       (data.DreamAdventureState == kClimbing && data.DreamAdventureWinStreakCount >= kSteps);
    const int kind = int(ActivityType::DreamAdventure);
    if (atTop && (settled.PaidFor(kind, ended.given) || settled.PaidFor(kind, ended.end))) {
        data.DreamAdventureState = kPrizeTaken;
        data.DreamAdventureWinStreakCount = 0;
        data.DreamAdventureNextTime = 0;
        data.DreamAdventureInGame = false;
    }
    data.SaveData();
}

ACTIVITY_HOOKS({.type = ActivityType::DreamAdventure,
                .check = [] { ActivityMgr::CheckDreamAdventureActivity(1); },
                .freshStart = &ResetDreamAdventure,
                .putsAside = &PutClimbAside,
                .takesBack = &TakeClimbBack});

}
