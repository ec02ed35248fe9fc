/*
 * Counts ignored finger hints per event and reports failures and clicks as New_Guide events. The
 * methods that change counts turn the event into a slot, leave one without a finger alone, and
 * save the record through PlayerData. Ignored hints add up within a run, and too many of them add
 * a failed run.
 */
#include "game/player/ActivityFingerGuideData.h"

#include "engine/core/Lists.h"
#include "game/core/EventMgr.h"
#include "game/core/FeatureHooks.h"
#include "game/player/PlayerData.h"

FIELDS(ActivityFingerGuideData, FIELD(CurGuideFailCount), FIELD(GuideFailCount));

void ActivityFingerGuideData::SaveData() { PlayerData::SetActivityFingerGuideData(*this); }

namespace {

constexpr int kEventButtonFinger = 1024;
constexpr int kMaxIgnoredHints = 2;
constexpr int kMaxFailedRuns = 1;

void ReportFinger(std::string_view what, ActivityType type) {
    EventMgr::RuvEvent2("New_Guide", "K5",
                        Format("{0}_{1}_{2}", what, static_cast<int>(type), PlayerData::MaxUnlockLevelId()));
}

}

int ActivityFingerGuideData::GetActivityIdx(ActivityType type) {
    using enum ActivityType;
    // The place in this list indexes both count arrays, so reordering it would hand one event's
    // saved counts to another.
    return Lists::IndexOf(std::array{Rescue24, BalloonDog, BattlePass, LevelCup2}, type);
}

bool ActivityFingerGuideData::IsActivityGuideFailed(ActivityType type) const {
    const int slot = GetActivityIdx(type);
    return CurGuideFailCount.at(slot) >= kMaxIgnoredHints || GuideFailCount.at(slot) > kMaxFailedRuns;
}

void ActivityFingerGuideData::SetActivityGuideFail(ActivityType type) {
    if (type == ActivityType::None) type = curGuideActivity;
    const int slot = GetActivityIdx(type);
    if (slot < 0) return;
    // With a limit of 2, the third ignored hint brings the count to 3 and adds a failed run; the
    // second failed run also reports Fail2.
    if (++CurGuideFailCount[slot] > kMaxIgnoredHints) {
        ReportFinger("Fail", type);
        if (++GuideFailCount[slot] > kMaxFailedRuns) ReportFinger("Fail2", type);
    }
    SaveData();
}

void ActivityFingerGuideData::SetActivityGuideSuccess(ActivityType type) {
    if (!SaveHooks::fingerGuideShows(kEventButtonFinger)) return;
    if (type == ActivityType::None) type = curGuideActivity;
    const int slot = GetActivityIdx(type);
    if (slot < 0 || CurGuideFailCount[slot] > kMaxIgnoredHints || GuideFailCount[slot] > kMaxFailedRuns) return;
    ReportFinger("Click", type);
    // A click takes back one ignored hint, 2 becoming 1, and stops at 0.
    CurGuideFailCount[slot] = std::max(0, CurGuideFailCount[slot] - 1);
    SaveData();
}

void ActivityFingerGuideData::ResetActivityGuideSuccess(ActivityType type) {
    const int slot = GetActivityIdx(type);
    if (slot < 0 || CurGuideFailCount[slot] == 0) return;
    // Failed runs stay counted; only the current run starts over.
    CurGuideFailCount[slot] = 0;
    SaveData();
}
