// The digging board's window under test: a returning player with a dig running, past its first guides, the window
// opened through its real key, and the site written cell by cell.
#pragma once

#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/gen5/Merge5Dig.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/MergeCells.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

inline Merge5Data& Dug() { return PlayerData::GetMerge5Data(); }

// The 42 cells, all `rest` but those given.
inline std::string Site(std::initializer_list<std::pair<int, std::string>> items, std::string rest = "0") {
    return MergeCells::SavedCells(MergeDig::kGridCount, items, rest);
}

class DigWindow : public testing::Test {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge5)}, 1000);
        ActivityData& events = PlayerData::GetActivityData();
        events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        // The first opening's tutorial, the guide of a merge's first reward and the pass's are behind the player.
        events.SetActivityGuideState(ActivityType::Merge5, 1 << 1 | 1 << 2 | 1 << 8);
        events.SaveData();
        MergeDig::StartPeriod();
    }

    Ref<Merge5View> Open() {
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
        return driver.WaitForWindow("Merge5View").As<Merge5View>();
    }
    void TapCell(int grid) { driver.Tap(Format("Cell{0}", grid)); }
    // The site with a top red gem at cell 4 that finishes the last stage, saved.
    void OneGemFromTheLastStage() {
        int total = 0;
        for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) total += row.NeedProgress;
        Dug().Merge5RewardTotalProgress = total - 20;
        Dug().Merge5ShowScore = Site({{4, "44"}, {0, "133"}});
        Dug().SaveData();
    }

    Driver driver;
};
