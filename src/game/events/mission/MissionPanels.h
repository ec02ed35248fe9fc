// The console panels of the two mission windows: progress for one mission, stages completed, claims cleared, the run
// reset and a mission replaced.
#pragma once

#include "game/debug/panels/Base_GM.h"

#include <string>

// What both panels do; `second` picks the second mission event.
namespace MissionPanelActions {
void AddProcess(bool second, int editIndex, int progress);
void Complete(bool second, int stage);
void CompleteAll(bool second);
void ClearAll(bool second);
void Reset(bool second);
void Replace(bool second, int editIndex, int missionId);
}

// The fields and buttons of both panels; `Second` picks the second mission event.
template <bool Second>
struct MissionPanelMethods {
    int _editIndex = 1;     // 1-based place of the mission
    int _editProcess = 0;   // progress to add
    int _editMissionId = 0; // the mission a replacement brings

    void OnClick_AddProcess() { MissionPanelActions::AddProcess(Second, _editIndex, _editProcess); }
    void OnClick_Complete1() { MissionPanelActions::Complete(Second, 0); }
    void OnClick_Complete2() { MissionPanelActions::Complete(Second, 1); }
    void OnClick_Complete3() { MissionPanelActions::Complete(Second, 2); }
    void OnClick_Complete4() { MissionPanelActions::Complete(Second, 3); }
    void OnClick_Complete5() { MissionPanelActions::Complete(Second, 4); }
    void OnClick_CompleteAll() { MissionPanelActions::CompleteAll(Second); }
    void OnClick_ClearAll() { MissionPanelActions::ClearAll(Second); }
    void OnClick_Reset() { MissionPanelActions::Reset(Second); }
    void OnClick_Replace() { MissionPanelActions::Replace(Second, _editIndex, _editMissionId); }
};

class Mission1MainAlert_GM final : public Base_GM, public MissionPanelMethods<false> {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    COMPONENT(Mission1MainAlert_GM, Base_GM);
};

class Mission2MainAlert_GM final : public Base_GM, public MissionPanelMethods<true> {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    COMPONENT(Mission2MainAlert_GM, Base_GM);
};
