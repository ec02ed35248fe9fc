// What a won level costs the live events: the fan-out through the hooks table to none of them, and to every event
// that a level feeds, each open and with its content here. Its saves are part of the cost.
#include "GameFigures.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

#include <chrono>

namespace {

// The kinds whose hooks a won level runs, and the state each needs for that.
constexpr std::pair<ActivityType, int> kFed[] = {
    {ActivityType::CollectRed, 1}, {ActivityType::BattlePass, 1},       {ActivityType::Merge, 1},
    {ActivityType::Merge2, 1},     {ActivityType::Merge3, 1},           {ActivityType::Merge4, 1},
    {ActivityType::Merge5, 1},     {ActivityType::Merge6, 1},           {ActivityType::SuperColor, 1},
    {ActivityType::OneOnOne, 1},   {ActivityType::MysteriousPalace, 1}, {ActivityType::LevelPass2, 3},
    {ActivityType::Rescue24, 1},   {ActivityType::LevelCup, 1},         {ActivityType::LevelCup2, 1},
};

std::string MeasureFeed(int openCount) {
    Driver driver;
    driver.OpenStage();
    ActivityData& events = PlayerData::GetActivityData();
    events.OneOnOneState = 1;
    events.LevelCupStart = events.LevelHamburgerCupStart = 1;
    for (int i = 0; i < openCount; ++i) {
        const auto [type, state] = kFed[i];
        events.SetActivityState(type, state);
        events.SetActivityEndTime(type, TimeU::Now() + TimeU::kMsPerDay);
        GameMgr::HadDownloadedActivityList.push_back(int(type));
    }
    constexpr int kLevels = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int level = 0; level < kLevels; ++level) {
        GameMgr::clearRedJewelCountInOneLevel = 3;
        GameMgr::oneOnOneEnergyCountInOneLevel = 2;
        ActivityMgr::CollectActivityItems();
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return Format("openEvents {0} usPerWonLevel {1}", openCount, us / kLevels);
}

void WonLevelFeed(benchmark::State& state) {
    MeasureInWorker(state, [open = int(state.range(0))] { return MeasureFeed(open); });
}

}

BENCHMARK(WonLevelFeed)->Arg(0)->Arg(1)->Arg(15)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
