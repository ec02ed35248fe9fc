// What the first merge board costs on screen with every cell full, three bubbles counting down and the stored-item
// release idle: the frame time, draw calls and allocations of its still frames.
#include "GameFigures.h"
#include "game/core/AlertName.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <benchmark/benchmark.h>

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

void FullMergeBoard(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        driver.LaunchToHome(60);
        ActivityData& data = PlayerData::GetActivityData();
        data.OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        data.SetActivityGuideState(ActivityType::Merge, 3);
        data.MergeShowLevel = 10;
        data.MergeItemNum = 50;
        data.MergeShowScore = FullMergeCells();
        data.SaveData();
        UIMgr::Instance()->ShowAlert(AlertName::Alert_MergeView());
        driver.WaitForWindow("MergeView");
        driver.Wait(2);
        constexpr int kFrames = 120;
        driver.Step(kFrames);
        return MeasureStillFrames(driver, kFrames);
    });
}

}

BENCHMARK(FullMergeBoard)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
