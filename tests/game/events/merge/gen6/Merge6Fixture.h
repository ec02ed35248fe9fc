// The order board's window under test: an open event past its first guide with the test's own board and orders,
// and the window opened through its real key.
#pragma once

#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/gen6/Merge6Life.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/events/merge/gen6/Merge6Windows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/MergeCells.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gtest/gtest.h>

inline Merge6Data& Orders() { return PlayerData::GetMerge6Data(); }

// The 36 cells, all empty but those given.
inline std::string Cells(std::initializer_list<std::pair<int, std::string>> items) {
    return MergeCells::SavedCells(MergeOrder::kGridCount, items);
}

inline ::Merge6OrderData TableOrder(int id, int character) {
    ::Merge6OrderData record;
    record.OrderId = id;
    record.CharacterId = character;
    record.RemainTime = -1;
    return record;
}

// A running order event past its first guide, with a board and orders of the test's own.
inline void OpenEvent(Driver& driver, const std::string& cells, std::vector<::Merge6OrderData> orders) {
    ReturnWithTheBoards(driver, {int(ActivityType::Merge6)}, 1000);
    ActivityData& events = PlayerData::GetActivityData();
    events.OpenActivity(ActivityType::Merge6, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    events.SetActivityGuideState(ActivityType::Merge6, 2);
    events.SaveData();
    MergeOrder::StartPeriod();
    Orders().Merge6ShowScore = cells;
    Orders().Merge6OrderData = std::move(orders);
    Orders().SaveData();
}

inline Ref<Merge6View> OpenBoard(Driver& driver) {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6View());
    return driver.WaitForWindow("Merge6View").As<Merge6View>();
}

// Three orders of the one-time rows: 102 (2 smiles, 5 coins), 103 and 104.
inline std::vector<::Merge6OrderData> FirstOrders() { return {TableOrder(1, 0), TableOrder(2, 1), TableOrder(3, 2)}; }

class OrderWindow : public testing::Test {
protected:
    Ref<Merge6View> Open(const std::string& cells, std::vector<::Merge6OrderData> orders = FirstOrders()) {
        OpenEvent(driver, cells, std::move(orders));
        return OpenBoard(driver);
    }
    void TapCell(int grid) { driver.Tap(Format("Cell{0}", grid)); }
    // Opens the board with a generator in cell 0 and taps it for a food; after `wait` seconds of its flight, the cell
    // the food is flying into (-1 if none).
    int FoodOnItsWay(Ref<Merge6View>& window, float wait) {
        window = Open(Cells({{0, "1"}}));
        TapCell(0);
        driver.Step();
        TapCell(0);
        driver.Wait(wait);
        int made = -1;
        for (int grid = 1; grid < MergeOrder::kGridCount; ++grid)
            if (!window->Board().At(grid).token.IsEmpty()) made = grid;
        return made;
    }
    // The stage window over a board at its third stage, as the stage button opens it, its rows laid out.
    Ref<Merge6StageAlert> OpenStageWindowAtTheThirdStage() {
        OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
        Orders().Merge6Stage = 3;
        Orders().SaveData();
        OpenBoard(driver);
        driver.Tap("StageBtn");
        const Ref<Merge6StageAlert> stages = driver.WaitForWindow("Merge6StageAlert").As<Merge6StageAlert>();
        driver.Step(2);
        return stages;
    }
    // The first guide lifts the board into its own window: the cells are found through the board.
    void DragCell(const Ref<Merge6View>& window, int from, int to) {
        driver.Drag(driver.ScreenPointOf(window->CellAt(from)->node), driver.ScreenPointOf(window->CellAt(to)->node));
    }
    Ref<Merge6Order> ShownOrder(const Ref<Merge6View>& window, int slot) const {
        for (const Ref<Merge6Order>& order : window->orderSlots)
            if (order->node->ActiveSelf() && order->Slot() == slot) return order;
        return nullptr;
    }

    Driver driver;
};
