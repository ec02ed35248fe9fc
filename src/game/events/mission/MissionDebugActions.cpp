// The console's mission actions and the two windows' panels: progress for one mission, stages completed, claims
// cleared, the run reset and a mission replaced. Progress goes the way play's does, so it counts only while the
// event is open and tells its tips as play would.
#include "engine/core/Strings.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/mission/Mission2Windows.h"
#include "game/events/mission/MissionPanels.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

// What tells the first mission event's actions from the second's.
struct Twin {
    std::vector<OneMissionData>& (*missions)();
    void (*add)(int missionId, int progress);
    int (*target)(int stage, int missionId);
    int lastStage;
    void (*clearClaims)();
    void (*save)();
    void (*reset)();
    void (*replace)(int index, int missionId);
    void (*refreshWindow)();
};

const Twin kFirst{[]() -> std::vector<OneMissionData>& { return PlayerData::GetMission1Data().MissionList; },
                  [](int id, int progress) { ActivityMgr::AddMission1Progress(Mission1Type{id}, progress); },
                  &ActivityMgr::GetMission1StageCount,
                  Mission1Data::kStageCount - 1,
                  [] { PlayerData::GetMission1Data().StageRewardClaimFlag = 0; },
                  [] { PlayerData::GetMission1Data().SaveData(); },
                  &ActivityMgr::ResetMission1Data,
                  &ActivityMgr::ReplaceMission1,
                  [] {
                      if (const Ref<Mission1MainAlert> window =
                              UIMgr::Instance()->GetAlert<Mission1MainAlert>(Mission1MainAlert::kKey))
                          window->RefreshMissionArea(PlayerData::GetMission1Data().GetCurStage(), false);
                  }};

const Twin kSecond{[]() -> std::vector<OneMissionData>& { return PlayerData::GetMission2Data().MissionList; },
                   [](int id, int progress) { ActivityMgr::AddMission2Progress(Mission2Type{id}, progress); },
                   &ActivityMgr::GetMission2StageTargetCount,
                   Mission2Data::kStageCount - 1,
                   [] {
                       PlayerData::GetMission2Data().BoxRewardClaimFlag = 0;
                       PlayerData::GetMission2Data().TotalProgress = 0;
                   },
                   [] { PlayerData::GetMission2Data().SaveData(); },
                   &ActivityMgr::ResetMission2Data,
                   &ActivityMgr::ReplaceMission2,
                   [] {
                       if (const Ref<Mission2MainAlert> window =
                               UIMgr::Instance()->GetAlert<Mission2MainAlert>(Mission2MainAlert::kKey))
                           window->RefreshMissionArea(PlayerData::GetMission2Data().GetCurStage(), false, false);
                   }};

// The mission at a 1-based place, clamped to the list; none when the list is empty.
const OneMissionData* MissionAt(const Twin& twin, int place) {
    const std::vector<OneMissionData>& list = twin.missions();
    if (list.empty()) return nullptr;
    return &list[size_t(std::clamp(place - 1, 0, int(list.size()) - 1))];
}

void AddProgress(const Twin& twin, int place, int progress) {
    const OneMissionData* mission = MissionAt(twin, place);
    if (!mission) return;
    const int id = mission->MissionId;
    twin.add(id, progress);
    ActivityMgr::CheckMissionTips(id);
}

void CompleteStage(const Twin& twin, int stage) {
    for (const OneMissionData& mission : std::vector(twin.missions()))
        twin.add(mission.MissionId, std::max(0, twin.target(stage, mission.MissionId) - mission.Progress));
}

void CompleteAll(const Twin& twin) {
    for (const OneMissionData& mission : std::vector(twin.missions()))
        twin.add(mission.MissionId, twin.target(twin.lastStage, mission.MissionId));
}

void ClearProgress(const Twin& twin) {
    for (OneMissionData& mission : twin.missions()) mission.Progress = mission.ClaimRewardFlag = 0;
    twin.clearClaims();
    twin.save();
}

void Replace(const Twin& twin, int place, int missionId) {
    const std::vector<OneMissionData>& list = twin.missions();
    if (list.empty()) return;
    twin.replace(std::clamp(place - 1, 0, int(list.size()) - 1), missionId);
}

// Both texts must be numbers.
bool TwoNumbers(const DebugArguments& texts, int& first, int& second) {
    const std::optional<int> a = Strings::ParseInt(DebugActionsU::FieldOf(texts, 0));
    const std::optional<int> b = Strings::ParseInt(DebugActionsU::FieldOf(texts, 1));
    if (!a || !b) return false;
    first = *a;
    second = *b;
    return true;
}

}

void DebugInterface::AddMission1Progress(const DebugArguments& texts) {
    int place = 0, progress = 0;
    if (TwoNumbers(texts, place, progress)) AddProgress(kFirst, place, progress);
}
void DebugInterface::CompleteStageMissions(int value) { CompleteStage(kFirst, value); }
void DebugInterface::CompleteAllMissions() { CompleteAll(kFirst); }
void DebugInterface::ClearMission1Progress() { ClearProgress(kFirst); }
// Its boxes are paid again.
void DebugInterface::ResetMission1Data() {
    PlayerData::ForgetRunsPaid(ActivityType::Mission1);
    ActivityMgr::ResetMission1Data();
}
void DebugInterface::ReplaceMission1(const DebugArguments& texts) {
    int place = 0, id = 0;
    if (TwoNumbers(texts, place, id)) Replace(kFirst, place, id);
}

void DebugInterface::AddMission2Progress(const DebugArguments& texts) {
    int place = 0, progress = 0;
    if (TwoNumbers(texts, place, progress)) AddProgress(kSecond, place, progress);
}
void DebugInterface::CompleteMission2StageMissions(int value) { CompleteStage(kSecond, value); }
void DebugInterface::CompleteMission2AllMissions() { CompleteAll(kSecond); }
void DebugInterface::ClearMission2Progress() { ClearProgress(kSecond); }
void DebugInterface::ResetMission2Data() {
    PlayerData::ForgetRunsPaid(ActivityType::Mission2);
    ActivityMgr::ResetMission2Data();
}
void DebugInterface::ReplaceMission2(const DebugArguments& texts) {
    int place = 0, id = 0;
    if (TwoNumbers(texts, place, id)) Replace(kSecond, place, id);
}

// ---- The windows' panels ----

namespace MissionPanelActions {

void AddProcess(bool second, int editIndex, int progress) {
    if (editIndex < 1) return;
    const Twin& twin = second ? kSecond : kFirst;
    const int highest = second ? Mission2Data::kMissionCount - 1 : Mission1Data::kMissionCount - 1;
    const std::vector<OneMissionData>& list = twin.missions();
    const int index = std::min(editIndex - 1, highest);
    if (index >= int(list.size())) return;
    const int id = list[size_t(index)].MissionId;
    twin.add(id, progress);
    ActivityMgr::CheckMissionTips(id);
}

void Complete(bool second, int stage) { CompleteStage(second ? kSecond : kFirst, stage); }
void CompleteAll(bool second) { ::CompleteAll(second ? kSecond : kFirst); }
void ClearAll(bool second) { ClearProgress(second ? kSecond : kFirst); }
// As the console's reset: its boxes are paid again.
void Reset(bool second) {
    PlayerData::ForgetRunsPaid(second ? ActivityType::Mission2 : ActivityType::Mission1);
    (second ? kSecond : kFirst).reset();
}

void Replace(bool second, int editIndex, int missionId) {
    const Twin& twin = second ? kSecond : kFirst;
    if (twin.missions().empty() || editIndex < 1) return;
    ::Replace(twin, editIndex, missionId);
    twin.refreshWindow();
}

}
