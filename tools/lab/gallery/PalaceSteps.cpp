// Script steps for the mysterious palace: tap a block of the board by its cell, through real hit testing, and print
// the stage as the player cannot see it: where its gems lie and which blocks are open.
#include "lab/Script.h"

#include "engine/core/Format.h"
#include "game/config/MissionTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <cstdio>

namespace {

int Cell(Script::Args args, size_t index) { return int(Script::Number(args, index)); }

void TapBlock(Driver& driver, int x, int y) {
    const Ref<BaseAlert> window = driver.Window("MysteriousPalaceMainAlert");
    if (!window) Fail("the palace is not open");
    for (const Ref<MysteriousPalaceBlockNode>& block :
         window->node->GetComponentsInChildren<MysteriousPalaceBlockNode>())
        if (block->node->ActiveInHierarchy() && block->X() == x && block->Y() == y) return driver.Tap(block->node);
    Fail("no closed block at {0} {1}", x, y);
}

// The top row first, as the board shows it: a gem's number over its cells, + where a block is open.
std::string StageText() {
    const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPCurrentStageConfig();
    const ActivityData& data = PlayerData::GetActivityData();
    if (!stage) return Format("stage {0}: every stage done, {1} picks", data.MPStage, data.MPPickCount);
    std::string text = Format("stage {0} of {1}, {2} x {3}, {4} picks\n", data.MPStage + 1,
                              ActivityMgr::GetMPMaxStageCount(), stage->Width(), stage->Height(), data.MPPickCount);
    for (int y = stage->Height() - 1; y >= 0; --y) {
        for (int x = 0; x < stage->Width(); ++x) {
            char mark = ActivityMgr::GetMPBlockUnlock(x, y) ? '+' : '.';
            for (size_t k = 0; k < stage->Items().size() && 2 * k + 1 < data.MPItemsPosition.size(); ++k) {
                const int gx = data.MPItemsPosition[2 * k], gy = data.MPItemsPosition[2 * k + 1];
                if (x >= gx && x < gx + stage->Items()[k]->Width && y >= gy && y < gy + stage->Items()[k]->Height)
                    mark = char('1' + k);
            }
            text += mark;
        }
        text += '\n';
    }
    return text;
}

[[maybe_unused]] const bool palaceStepsAdded = Script::AddSteps({
    {"palace-dig X Y", "Tap the palace's block at column X and row Y, both from 0 at the lower left",
     [](Driver& d, Script::Args a) { TapBlock(d, Cell(a, 0), Cell(a, 1)); }},
    {"palace", "Print the palace's stage: its gems by number, its open blocks as +",
     [](Driver&, Script::Args) { std::puts(StageText().c_str()); }},
});

}
