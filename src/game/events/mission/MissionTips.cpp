// The mission tips: a mission that passes a stage waits with its tip until the screen where the progress shows lets
// it through, then the tips show one at a time, each after the last has closed. Tips of an event that has closed are
// dropped.
#include "game/core/RoutineU.h"
#include "game/events/ActivityMgr.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

int TypeOf(const MissionTipsData& tip) { return tip.MissionId / 100; }

// The tip drops in at the top of the screen, where the pre-level window keeps its close button: a tip released
// while that window is up (coins spent in it) waits for it to close, and is dropped with the rest when the level
// starts from it.
bool PreLevelWindowIsUp() {
    const Ref<UIMgr> ui = UIMgr::Instance();
    return ui && ui->IsAlertShowing(GameStartAlert::kKey);
}

// Clears the running mark however the routine ends.
struct PlayingMark {
    PlayingMark() { ActivityMgr::_isPlayingMissionTipsPop = true; }
    ~PlayingMark() { ActivityMgr::_isPlayingMissionTipsPop = false; }
    PlayingMark(const PlayingMark&) = delete;
    PlayingMark& operator=(const PlayingMark&) = delete;
};

}

void ActivityMgr::AddAllNeedPopMissionTips(MissionTipsData data) { _allNeedPopMissionTips.push_back(data); }

bool ActivityMgr::IsMissionTipsActivityOpening(int missionId) {
    const ActivityData& events = PlayerData::GetActivityData();
    if (missionId >= 100 && missionId <= 199) return events.IsActivityOpening(ActivityType::Mission1);
    if (missionId >= 200 && missionId <= 299) return events.IsActivityOpening(ActivityType::Mission2);
    return false;
}

void ActivityMgr::CheckMissionTips(int missionId) {
    if (missionId <= 0 || !IsMissionTipsActivityOpening(missionId)) return;
    std::vector<MissionTipsData> released;
    for (const MissionTipsData& tip : _allNeedPopMissionTips)
        if (tip.MissionId == missionId) released.push_back(tip);
    for (const MissionTipsData& tip : released) {
        _missionTipsQueue.push_back(tip);
        _allNeedPopMissionTips.erase(std::ranges::find(_allNeedPopMissionTips, tip));
    }
    if (!_isPlayingMissionTipsPop) RoutineU::StartLastingRoutine(PlayMissionTipsPop());
}

void ActivityMgr::CheckMainSceneMissionTips() {
    for (const int missionId : _mainSceneCheckMissionIds) CheckMissionTips(missionId);
}

Routine ActivityMgr::PlayMissionTipsPop() {
    const PlayingMark mark;
    while (!_missionTipsQueue.empty()) {
        co_await Until([] { return !IsShowingMissionTips && !PreLevelWindowIsUp(); });
        if (_missionTipsQueue.empty()) break;
        const MissionTipsData tip = _missionTipsQueue.front();
        _missionTipsQueue.pop_front();
        if (const Ref<UIMgr> ui = UIMgr::Instance())
            ui->ShowMissionTips(tip);
        else
            DiscardClosedActivityMissionTips(tip.MissionId);
    }
}

void ActivityMgr::ClearAllMissionTips() {
    _allNeedPopMissionTips.clear();
    _missionTipsQueue.clear();
}

void ActivityMgr::ClearMissionTipsByMissionType(int missionType) {
    std::erase_if(_allNeedPopMissionTips,
                  [missionType](const MissionTipsData& tip) { return TypeOf(tip) == missionType; });
    std::erase_if(_missionTipsQueue, [missionType](const MissionTipsData& tip) { return TypeOf(tip) == missionType; });
}

void ActivityMgr::DiscardClosedActivityMissionTips(int missionId) {
    const ActivityData& events = PlayerData::GetActivityData();
    if (events.IsActivityOpening(ActivityType::Mission1) || events.IsActivityOpening(ActivityType::Mission2))
        ClearMissionTipsByMissionType(missionId / 100);
    else
        ClearAllMissionTips();
}
