// The door board's window under test: a returning player with the event open, its tutorials behind them, and the
// board of the test's own opened through the window's real key.
#pragma once

#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gtest/gtest.h>

#include <string_view>

inline ActivityData& DoorsRun() { return PlayerData::GetActivityData(); }

// The first stage's 25 cells: the door in the corner and two items of level 5 beside it.
inline constexpr std::string_view kWithDoor = "31|5|5|0|14|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
inline constexpr std::string_view kWithoutDoor = "0|5|5|0|14|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

// A first board: sixteen coins, a level-1 item on cell 17; the sixth empty cell, where the tutorial's box drops, is
// the marked cell 22 below it.
inline constexpr std::string_view kTutorialBoard = "14|14|14|14|14|14|14|14|14|14|14|14|14|14|14|14|0|1|0|0|0|0|0|0|0";

class Merge4Window : public testing::Test {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge4)});
        ActivityData& data = DoorsRun();
        data.activityInfos[int(ActivityType::Merge4)].Id = int(ActivityType::Merge4);
        data.OpenActivity(ActivityType::Merge4, TimeU::Now() + int64_t{2} * 24 * 3600 * 1000);
        data.SetActivityGuideState(ActivityType::Merge4, -1); // the tutorials are behind the player
        data.Merge4ItemNum = 10;
        data.Merge4ShowLevel = 5;
        data.SaveData();
        PrefsU::SetInt("Merge4HeadBorderShown", 1);
        PrefsU::SetInt("Merge4MultipleGuideShown", 1);
    }

    Ref<Merge4View> Open(std::string_view board) {
        DoorsRun().Merge4ShowScore = board;
        DoorsRun().SaveData();
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge4View());
        const Ref<Merge4View> window = driver.WaitForWindow("Merge4View").As<Merge4View>();
        driver.Wait(0.5f);
        return window;
    }

    void DragCell(const Ref<Merge4View>& window, int from, int to) {
        driver.Drag(driver.ScreenPointOf(window->CellAt(from)->node), driver.ScreenPointOf(window->CellAt(to)->node));
    }

    Driver driver;
};
