// What the merge boards cost on screen: the time, draw calls and allocations of a frame. The first board with every
// cell full and three bubbles counting down, past its first idle hint (whose nudge is what allocates); the farm; the
// digging board while its site scrolls, off screen and drawn; what the order board's clock costs at full energy,
// alone and on the open board.
#include "GameFigures.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/events/merge/gen6/Merge6Board.h"
#include "game/events/merge/gen6/Merge6Energy.h"
#include "game/events/merge/gen6/Merge6Life.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

std::string FullMergeCells() {
    std::string cells;
    for (int i = 0; i < 25; ++i) {
        const int id = i % 10 + 1;
        const bool bubble = i == 4 || i == 12 || i == 20;
        const std::string token =
            bubble ? MergeCore::CellToken::Bubble(id, DateTime::FromStamp(TimeU::Now() + 240'000)).ToString()
                   : std::to_string(id);
        cells += (i ? "|" : "") + token;
    }
    return cells;
}

}

void OpenFullMergeBoard(Driver& driver) {
    driver.LaunchToHome(60);
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge, 3);
    data.MergeShowLevel = 10;
    data.MergeItemNum = 50;
    data.MergeShowScore = FullMergeCells();
    data.SaveData();
    MergeEntry::OpenBoard(ActivityType::Merge);
    driver.WaitForWindow("MergeView");
    driver.Wait(2);
}

namespace {

void FullMergeBoard(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        OpenFullMergeBoard(driver);
        constexpr int kFrames = 120;
        driver.Step(kFrames);
        return MeasureAndTimeStillFrames(driver, kFrames);
    });
}

}

BENCHMARK(FullMergeBoard)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

namespace {

// The farm with every open cell full, soil on some, two clouds left and three bubbles counting down.
std::string FullFarmCells() {
    std::string cells;
    for (int i = 0; i < 49; ++i) {
        const int id = i % 12 + 1;
        const bool bubble = i == 10 || i == 24 || i == 38;
        const std::string token =
            bubble ? MergeCore::CellToken::Bubble(id, DateTime::FromStamp(TimeU::Now() + 240'000)).ToString()
                   : std::to_string(id) + (i % 9 == 0 ? "_0_2" : "");
        cells += (i ? "|" : "") + token;
    }
    return cells;
}

void FullFarmBoard(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        driver.LaunchToHome(60);
        ActivityData& data = PlayerData::GetActivityData();
        data.activityInfos[int(ActivityType::Merge3)].Id = int(ActivityType::Merge3);
        data.OpenActivity(ActivityType::Merge3, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        data.SetActivityGuideState(ActivityType::Merge3, (1 << 10) - 2);
        data.Merge3ShowLevel = 8;
        data.Merge3UnlockCloudIdx = 3;
        data.Merge3ItemNum = 50;
        data.Merge3ShowScore = FullFarmCells();
        data.SaveData();
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge3));
        MergeEntry::OpenBoard(ActivityType::Merge3);
        driver.WaitForWindow("Merge3View");
        driver.Wait(2);
        constexpr int kFrames = 120;
        driver.Step(kFrames);
        return MeasureAndTimeStillFrames(driver, kFrames);
    });
}

}

BENCHMARK(FullFarmBoard)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

namespace {

// The digging board in mid-scroll: every cell but the last mine's holds a find, some under earth, and the tap on
// that mine on the bottom line scrolls the site two lines while the top two fly into the backpack.
std::string FullDigSite() {
    std::string cells;
    for (int i = 0; i < 42; ++i) {
        const std::string token = i == 38 ? "111" : std::to_string(i % 12 + 1) + (i % 7 == 0 ? "_0_1" : "");
        cells += (i ? "|" : "") + token;
    }
    return cells;
}

// The board opened, the mine tapped, and the frames of the site's move and flights measured; drawn, on a phone's
// screen of 540 x 960 with every frame drawn, also the longest of them.
std::string ScrollDigBoard(bool drawn) {
    Driver driver(drawn ? DriverOptions{.draw = true, .size = {540, 960}} : DriverOptions{});
    if (drawn) Renderer::SetDrawEveryFrame(true);
    driver.LaunchToHome(60);
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(ActivityType::Merge5)].Id = int(ActivityType::Merge5);
    data.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    // Its guides are behind the player: the first opening's tutorial would take no tap but the one on its mine.
    data.SetActivityGuideState(ActivityType::Merge5, -1);
    data.SaveData();
    Merge5Data& dig = PlayerData::GetMerge5Data();
    dig.ResetPeriod(50);
    dig.Merge5ShowScore = FullDigSite();
    dig.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge5));
    MergeEntry::OpenBoard(ActivityType::Merge5);
    const Ref<Merge5View> board = driver.WaitForWindow("Merge5View").As<Merge5View>();
    driver.Wait(1);
    board->OnCellTap(38);
    // The site starts to move 1.35 s after the tap, once the shovel has struck and the finds have jumped out; its
    // move and the top lines' flights take about a second and a half. The second measured is the first of it.
    driver.Wait(1.4f);
    constexpr int kFrames = 60;
    if (!drawn) {
        return MeasureAndTimeStillFrames(driver, kFrames) + Format(" moving {0}", board->isMapMoving ? 1 : 0);
    }
    double total = 0, longest = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        driver.Step(1);
        const double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += spent;
        longest = std::max(longest, spent);
    }
    const DrawStats drawnStats = Renderer::Stats();
    return Format("frameMs {0} maxMs {1} drawCalls {2} overdraw {3} moving {4}", total / kFrames, longest,
                  drawnStats.drawCalls, drawnStats.overdraw, board->isMapMoving ? 1 : 0);
}

void ScrollingDigBoard(benchmark::State& state) {
    MeasureInWorker(state, [] { return ScrollDigBoard(false); });
}

void ScrollingDigBoardDrawn(benchmark::State& state) {
    MeasureInWorker(state, [] { return ScrollDigBoard(true); });
}

}

BENCHMARK(ScrollingDigBoard)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollingDigBoardDrawn)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

namespace {

// The order board's record as a long run leaves it: every cell full (covers, bubbles), queues on four cells, four
// orders, forty items met. At 20 energy or more the board writes the recovery clock every fifth frame.
void FillOrderRecord(Merge6Data& orders) {
    std::string cells, stored, met;
    for (int i = 0; i < MergeOrder::kGridCount; ++i) {
        const int id = 100 * (i % 4 + 1) + i % 8 + 1;
        const std::string token =
            i % 11 == 0 ? MergeCore::CellToken::Bubble(id, DateTime::FromStamp(TimeU::Now() + 240'000)).ToString()
                        : std::to_string(id) + (i % 5 == 0 ? "_0_1" : "");
        cells += (i ? "|" : "") + token;
    }
    for (int i = 0; i < 4; ++i) stored += (i ? "|" : "") + std::to_string(i * 7 + 1) + "_21,22,21+24,23";
    for (int i = 0; i < 40; ++i) met += (i ? "|" : "") + std::to_string(100 * (i % 4 + 1) + i / 4 + 1) + "_1";
    orders.Merge6ShowScore = cells;
    orders.Merge6SaveID = stored;
    orders.Merge6UnlockItemID = met;
    orders.Merge6ItemNum = 20;
    orders.Merge6OrderData.clear();
    for (int i = 0; i < 4; ++i) {
        Merge6OrderData order;
        order.OrderId = i + 4;
        order.CharacterId = i;
        order.RemainTime = -1;
        orders.Merge6OrderData.push_back(order);
    }
    orders.Merge6OrderData.back().IsExtraGenerated = true;
    orders.Merge6OrderData.back().IsRescueGenerated = true;
    orders.Merge6OrderData.back().ExtraOrderNeedIds = "101|202|303";
}

void OrderBoardFullEnergySave(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        driver.LaunchToHome(60);
        Merge6Data& orders = PlayerData::GetMerge6Data();
        FillOrderRecord(orders);
        orders.SaveData();
        // Every fifth frame at 60 frames a second: the frame's commit to the disk of a board at full energy, which
        // keeps no clock, against what a whole save of the record with its commit costs.
        constexpr int kFrames = 600;
        std::chrono::duration<double, std::micro> upkeep{}, saving{};
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Prefs::Commit();
            const auto kept = std::chrono::steady_clock::now();
            orders.SaveData();
            Prefs::Commit();
            upkeep += kept - start;
            saving += std::chrono::steady_clock::now() - kept;
        }
        return Format("recordBytes {0} upkeepUs {1} saveUs {2} savesMsPerSecond {3}", Json::Write(orders).size(),
                      upkeep.count() / kFrames, saving.count() / kFrames, saving.count() / kFrames * 12 / 1000);
    });
}

}

BENCHMARK(OrderBoardFullEnergySave)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

namespace {

// The same record on the open board at 20 energy, frame by frame: as the board runs (its clock standing), and
// with the whole record saved on every fifth frame besides, each frame's commit to the disk included.
void FullOrderBoard(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        driver.LaunchToHome(60);
        ActivityData& data = PlayerData::GetActivityData();
        data.activityInfos[int(ActivityType::Merge6)].Id = int(ActivityType::Merge6);
        data.OpenActivity(ActivityType::Merge6, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        data.SetActivityGuideState(ActivityType::Merge6, 2 | 4 | 8);
        data.SaveData();
        MergeOrder::StartPeriod();
        Merge6Data& orders = PlayerData::GetMerge6Data();
        FillOrderRecord(orders);
        orders.SaveData();
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge6));
        MergeEntry::OpenBoard(ActivityType::Merge6);
        driver.WaitForWindow("Merge6View");
        driver.Wait(2);
        constexpr int kFrames = 600;
        const auto frames = [&](bool saveEveryFifth) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFrames; ++i) {
                if (saveEveryFifth && i % 5 == 0) PlayerData::GetMerge6Data().SaveData();
                driver.Step(1);
            }
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                   kFrames;
        };
        const std::string figures = MeasureStillFrames(driver, kFrames);
        const double held = frames(false), saved = frames(true);
        return figures + Format(" energy {0} frameMs {1} frameMsSavingEveryFifth {2}",
                                PlayerData::GetMerge6Data().Merge6ItemNum, held, saved);
    });
}

}

BENCHMARK(FullOrderBoard)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
