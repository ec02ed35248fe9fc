/*
 * Lets a tester restart the race, pick the opponent's strength row and add energy, from the race
 * window's panel or from the debug menu. Both routes end in the three OneOnOneDebug functions,
 * which change the player's activity data, save it and, where the rules must react, call
 * ActivityMgr. The panel's dropdown counts from 0 and the saved row from 1, so the two handlers
 * between them shift by one.
 */
#include "game/events/one_on_one/OneOnOneDebug.h"

#include "engine/core/Strings.h"
#include "engine/ui/Dropdown.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

FIELDS(OneOnOneAlert_GM);
GM_PANEL(OneOnOneAlert_GM, "OneOnOneAlert_GM");

namespace {

ActivityData& DebugEvents() { return PlayerData::GetActivityData(); }

}

namespace OneOnOneDebug {

// The info is a copy, so nothing changes until it is written back into activityInfos. That and the
// save come before the check, which reads the stored state. With the streak at 0, an opening made
// by that check leaves the strength row where it is.
void Restart() {
    ActivityInfo info = DebugEvents().GetActivityInfo(ActivityType::OneOnOne);
    info.Id = int(ActivityType::OneOnOne);
    info.State = 0;
    info.PopupTotalTimes = 0;
    info.OpenTimes = 0;
    info.HasShowUI = 0;
    DebugEvents().activityInfos[int(ActivityType::OneOnOne)] = info;
    DebugEvents().OneOnOneStreakCount = 0;
    DebugEvents().SaveData();
    ActivityMgr::CheckOneOnOneActivity(false);
}

void SetRobotCfg(int row) {
    DebugEvents().OneOnOneRobotCfgId = row;
    // A row moves only at a streak of 2 or -2, and the match now running can bring a cleared
    // streak no further than 1 or -1.
    DebugEvents().OneOnOneStreakCount = 0;
    DebugEvents().SaveData();
    // Forced, so that a joined race reads its strength row anew at once.
    ActivityMgr::UpdateOneOnOneRobotData(true);
}

void AddEnergy(int count) {
    // Written straight to the race's total, past the joined check and the double factor that a won
    // level's energy goes through.
    DebugEvents().OneOnOneEnergyCount = SumOfCounts(DebugEvents().OneOnOneEnergyCount, count);
    DebugEvents().SaveData();
}

}

// ---- The race window's panel ----

const GMHandlers& OneOnOneAlert_GM::Table() {
    using P = OneOnOneAlert_GM;
    static const GMHandlers table =
        GMTable<P>("1v1")
            .Button("AddItem100", &P::OnClick_AddItem100, "能量+100")
            .Button("AddItemN", &P::OnClick_AddItemN, "能量+N")
            .Button("Reset", &P::OnClick_Reset, "重置")
            .Option("AI", &P::InitSelect_AI, &P::OnSelect_AI,
                    {"机器人档位-1", "机器人档位-2", "机器人档位-3", "机器人档位-4", "机器人档位-5"}, "机器人")
            .Number("Item", &P::_editCount, "能量", GMTakes::WhenDone);
    return table;
}

void OneOnOneAlert_GM::OneOnOne_AddEnergy(int count) { OneOnOneDebug::AddEnergy(count); }
void OneOnOneAlert_GM::OnClick_AddItem100() { OneOnOne_AddEnergy(100); }
void OneOnOneAlert_GM::OnClick_AddItemN() { OneOnOne_AddEnergy(_editCount); }
void OneOnOneAlert_GM::OnClick_Reset() { OneOnOneDebug::Restart(); }

int OneOnOneAlert_GM::InitSelect_AI(Dropdown& list) {
    list.SetOptions({"机器人档位-1", "机器人档位-2", "机器人档位-3", "机器人档位-4", "机器人档位-5"});
    // Row 3 is option 2. Setting it without notice keeps OnSelect_AI from running, which would
    // clear the streak just because the panel opened.
    list.SetValueWithoutNotify(DebugEvents().OneOnOneRobotCfgId - 1);
    return DebugEvents().OneOnOneRobotCfgId - 1;
}

void OneOnOneAlert_GM::OnSelect_AI(int index) { OneOnOneDebug::SetRobotCfg(index + 1); }

// ---- The debug menu's entries ----

void DebugInterface::OneOnOne_ChangeRobotCfg() {
    const int next = DebugEvents().OneOnOneRobotCfgId + 1;
    // Steps round the table: with 5 rows, row 4 goes to 5, and row 5 gives 6, which wraps to 1.
    OneOnOneDebug::SetRobotCfg(next > int(OneOnOneCFG::items.size()) ? 1 : next);
}

std::string DebugInterface::OneOnOne_ChangeRobotCfg_Title() const {
    return "机器人档位:\n" + std::to_string(DebugEvents().OneOnOneRobotCfgId);
}

void DebugInterface::OneOnOne_Reset() { OneOnOneDebug::Restart(); }
void DebugInterface::OneOnOne_Add10Energy() { OneOnOneDebug::AddEnergy(10); }
void DebugInterface::OneOnOne_Add100Energy() { OneOnOneDebug::AddEnergy(100); }
void DebugInterface::OneOnOne_AddEnergy(const std::string& text) {
    // Text that does not parse adds nothing. The test is for a parsed value, not for a non-zero
    // one.
    if (const std::optional<int> count = Strings::ParseInt(text)) OneOnOneDebug::AddEnergy(*count);
}
