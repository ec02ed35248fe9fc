// A full team tournament group on screen: the read of its 30 team rows, and the time, draw calls and allocations of
// a frame of the tournament window's group board.
#include "GameFigures.h"
#include "engine/core/Format.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "lab/Driver.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"
#include "services/rules/WireNames.h"

#include <benchmark/benchmark.h>
#include <chrono>

// Builds a full group through the game's own calls, then times its read and its drawing. The
// opener launches the game, makes a team, has it placed in a group, writes 29 more rows into the
// group's document, times one load and leaves the window open. The benchmark then measures still
// frames on that same driver, so the opener has to run first. Each request is answered through a
// callback that sets a local, and frames are stepped until it is set.
double OpenFullTournamentBoard(Driver& driver) {
    driver.LaunchToHome(60);
    driver.WaitUntil("the cloud services", [] { return FirebaseMgr::IsFirestoreReady(); });
    std::optional<bool> made;
    FirebaseDbMgr::CreateTeam("Larks", 3, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
    driver.WaitUntil("the team", [&] { return made.has_value(); });
    // This one end time both opens the activity and, further down, yields the issue in the
    // document's path, so the two have to stay the same value.
    const int64_t end = TimeU::Now() + TimeU::kMsPerDay;
    PlayerData::GetActivityData().OpenActivity(ActivityType::TeamTournament, end);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::TeamTournament));
    // The outer optional tells that the answer has come, the inner one whether it holds an id.
    std::optional<std::optional<std::string>> placed;
    FirebaseDbMgr::GetTeamTournamentId(Unowned([&placed](const std::optional<std::string>& id) { placed = id; }));
    driver.WaitUntil("the group", [&] { return placed.has_value(); });
    // Twenty-nine other teams, as their games wrote them.
    ValueMap rows;
    // Keys run from 2 to 30, leaving 1 unwritten. For i = 2 the row is "102_Team102_12_14".
    for (int i = 2; i <= 30; ++i) rows[std::to_string(i)] = Format("{0}_Team{0}_{1}_{2}", 100 + i, 10 + i, i * 7);
    bool written = false;
    const std::string issue = FirebaseDbMgr::GetTeamTournamentIssue(end);
    Services::Get().jobDocuments->Write(DbPath(WireNames::PathOf({WireNames::kTournamentGroups, issue, "1", "1"})),
                                        DocumentWrite::MergeFields(rows),
                                        Unowned([&written](const Status&) { written = true; }));
    driver.WaitUntil("the rows", [&] { return written; });

    std::optional<bool> loaded;
    // Reset before the clock starts, so the figure covers the load alone.
    FirebaseDbMgr::ResetTeamTournament();
    const auto loadStart = std::chrono::steady_clock::now();
    FirebaseDbMgr::LoadTeamTournamentData(true, Unowned([&loaded](bool ok) { loaded = ok; }));
    while (!loaded) driver.Step();
    // Frames are stepped until the callback comes, so their cost is part of this time.
    const std::chrono::duration<double, std::milli> load = std::chrono::steady_clock::now() - loadStart;

    TeamTournamentAlert::Open(1, 1);
    driver.WaitForWindow("TeamTournamentAlert");
    WaitForLaunchAdverts(driver);
    driver.Wait(3);
    return load.count();
}

namespace {

void FullTournamentBoard(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        const double loadMs = OpenFullTournamentBoard(driver);
        constexpr int kFrames = 120;
        const auto start = std::chrono::steady_clock::now();
        const std::string figures = MeasureStillFrames(driver, kFrames);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        // The mean spreads the whole measuring call over its frames: 600 ms over 120 frames gives
        // 5.
        return figures + Format(" rows {0} loadMs {1} frameMs {2}", FirebaseDbMgr::myTeamTournamentRankDatas().size(),
                                loadMs, spent.count() / kFrames);
    });
}

}

// One iteration, as each would launch the game and fill the group again.
BENCHMARK(FullTournamentBoard)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
