// The console's palace actions: picks given or taken, the stage moved on or back, the board drawn anew, the run begun
// again, and the board's layout written to the log.
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace {

// Every change of picks in these actions passes through here, so the count is saved as soon as it
// is set. It replaces the old count; callers that add must work out the sum themselves.
void SetPicks(int count) {
    ActivityData& data = PlayerData::GetActivityData();
    data.MPPickCount = count;
    data.SaveData();
}

void MoveStage(int by) {
    ActivityData& data = PlayerData::GetActivityData();
    // The step is held within bounds, so going back from stage 0 stays at 0. The inner max keeps
    // the upper bound from dropping below 0, since std::clamp is undefined when its bounds are
    // reversed.
    data.MPStage = std::clamp(data.MPStage + by, 0, std::max(ActivityMgr::GetMPMaxStageCount(), 0));
    data.SaveData();
    // The new stage is stored and saved before the board is made again, so the new board belongs
    // to the new stage.
    ActivityMgr::DebugRegenerateBoard();
}

}

void DebugInterface::MysteriousPalace_Add1Pick() { SetPicks(PlayerData::GetActivityData().MPPickCount + 1); }
void DebugInterface::MysteriousPalace_Add10Pick() { SetPicks(PlayerData::GetActivityData().MPPickCount + 10); }
void DebugInterface::MysteriousPalace_Add100Pick() { SetPicks(PlayerData::GetActivityData().MPPickCount + 100); }
void DebugInterface::MysteriousPalace_ClearAllPick() { SetPicks(0); }
void DebugInterface::MysteriousPalace_GoForwardStage() { MoveStage(1); }
void DebugInterface::MysteriousPalace_GoBackwardStage() { MoveStage(-1); }
void DebugInterface::MysteriousPalace_RegenerateBoard() { ActivityMgr::DebugRegenerateBoard(); }
// Unlike the regeneration above, which leaves the pick count to SetPicks and the stage to
// MoveStage, this hands the whole reset to ActivityMgr.
void DebugInterface::MysteriousPalace_ResetData() { ActivityMgr::DebugResetMPData(); }
void DebugInterface::MysteriousPalace_PrintPositionData() { ActivityMgr::DebugPrintPositionData(); }

// ---- The palace window's panel ----

class MysteriousPalaceMainAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    // Bound to the panel's "Item" number field and read by OnClick_AddItemN; it starts at 0, so
    // pressing that button before entering a number adds nothing.
    int _editCount = 0;

    void OnClick_AddItem10() { MysteriousPalace_AddPick(10); }
    void OnClick_AddItemN() { MysteriousPalace_AddPick(_editCount); }
    void OnClick_AddLv1() { MoveStage(1); }
    void OnClick_ResetMap() { ActivityMgr::DebugRegenerateBoard(); }
    void OnClick_Reset() { ActivityMgr::DebugResetMPData(); }
    void OnClick_End() { DebugEx::LogError("未实现 OnClick_End"); }

    // Adds through SumOfCounts and then saves by way of SetPicks, as the console's own actions do.
    static void MysteriousPalace_AddPick(int count) {
        SetPicks(SumOfCounts(PlayerData::GetActivityData().MPPickCount, count));
    }

private:
    COMPONENT(MysteriousPalaceMainAlert_GM, Base_GM);
};

FIELDS(MysteriousPalaceMainAlert_GM);
GM_PANEL(MysteriousPalaceMainAlert_GM, "MysteriousPalaceMainAlert_GM");

const GMHandlers& MysteriousPalaceMainAlert_GM::Table() {
    using P = MysteriousPalaceMainAlert_GM;
    // Built on the first call and kept for the whole run. It holds pointers to members, not to one
    // panel, so a single table serves every instance. A new button needs both its handler above
    // and an entry here.
    static const GMHandlers table = GMTable<P>("神秘宫殿")
                                        .Number("Item", &P::_editCount, "铲子", GMTakes::WhenDone)
                                        .Button("AddItem10", &P::OnClick_AddItem10, "铲子+10")
                                        .Button("AddItemN", &P::OnClick_AddItemN, "铲子+N")
                                        .Button("AddLv1", &P::OnClick_AddLv1, "阶段+1")
                                        .Button("ResetMap", &P::OnClick_ResetMap, "重置地图")
                                        .Button("Reset", &P::OnClick_Reset, "重置数据")
                                        .Button("End", &P::OnClick_End, "结束");
    return table;
}
