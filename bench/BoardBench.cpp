// What a full board of 9 by 11 costs, with drawing off. It must play at 150 times real time or better. Calm, it must
// allocate nothing and take at most 25 draw calls. Two colour balls may take 60, and 4 ms in their worst frame.
#include "GameFigures.h"
#include "engine/render/Renderer.h"
#include "game/level/logic/BoardLogic.h"
#include "lab/LevelPlay.h"
#include "lab/bot/Bot.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using BoardClock = std::chrono::steady_clock;

double SecondsSince(BoardClock::time_point start) {
    return std::chrono::duration<double>(BoardClock::now() - start).count();
}

// The bot's own thinking is part of it.
std::string MeasurePlay(Driver& driver) {
    const float gameStart = Time::Now();
    const auto start = BoardClock::now();
    Bot(driver).Play(100);
    return Format("timesRealTime {0}", (Time::Now() - gameStart) / SecondsSince(start));
}

std::string MeasureCalm(Driver& driver) {
    constexpr int kFrames = 120; // before the first hint
    return MeasureStillFrames(driver, kFrames);
}

std::string MeasureColorBalls(Driver& driver) {
    const Ref<BoardLogic> board = BoardLogic::Current();
    for (const int col : {4, 5}) {
        const int cell = ElementU::GetIndex(5, col);
        const Ref<ElementSprite> piece = board->GetElementSprite(cell);
        board->RemoveElementSprite(cell);
        piece->MarkAndReturnToPool();
        board->CreateSpecialElementSprite(SpecialElementType::SpecialColor, cell, CreatSpecialByType::None, true,
                                          false);
    }
    Renderer::Measure();
    LevelPlay::Swap(driver, 5, 4, 5, 5);
    double worst = 0;
    int drawCalls = 0;
    while (!board->IsCalm()) {
        const auto start = BoardClock::now();
        driver.Step();
        Renderer::Measure();
        worst = std::max(worst, SecondsSince(start));
        drawCalls = std::max(drawCalls, Renderer::Stats().drawCalls);
    }
    return Format("worstFrameMs {0} drawCalls {1}", worst * 1000, drawCalls);
}

void FullBoard(benchmark::State& state, std::string (*measure)(Driver&)) {
    MeasureInWorker(state, [&] {
        Driver driver;
        OpenFullBoard(driver);
        return measure(driver);
    });
}

}

BENCHMARK_CAPTURE(FullBoard, Play, MeasurePlay)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullBoard, Calm, MeasureCalm)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullBoard, TwoColorBalls, MeasureColorBalls)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
