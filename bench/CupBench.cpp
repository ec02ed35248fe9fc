// A full level-cup group on screen: the read of its 50 rows (the document read, merging, sorting and the local copy),
// and the time, draw calls and allocations of a frame of its leaderboard.
#include "GameFigures.h"
#include "engine/core/Format.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"
#include "services/rules/WireNames.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Runs in three stages that need this order: the event is opened and its group seeded, the read of
// the group is timed alone, and then the window is opened and its still frames are measured.
void FullCupBoard(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        driver.LaunchToHome(60);
        driver.WaitUntil("the cloud services", [] { return FirebaseMgr::IsFirestoreReady(); });
        ActivityData& data = PlayerData::GetActivityData();
        const int64_t end = TimeU::Now() + int64_t{24} * 3600 * 1000;
        data.OpenActivity(ActivityType::LevelCup, end);
        data.LevelCupVersion = 5;
        data.LevelCupStart = 1;
        data.LevelCupNum = 40;
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelCup));
        // The issue comes from the same end time that the activity was opened with. The rank id
        // repeats the issue, 0 and 1 of the document path written below, so the two must change
        // together.
        const std::string issue = std::to_string(FirebaseDbMgr::GetCupRankIssue(TimeU::Stamp2DataUtcTime(end)));
        data.SetLevelCupRankId(issue + "/0/1/50");
        data.SaveData();
        // Forty-nine others, as their games wrote them.
        ValueMap rows;
        // Keys run from 1 to 49: row 1 is "Player1_1_1_0_0_1_23|p1", and row 49 carries 10 + 49 *
        // 13 = 647.
        for (int i = 1; i < 50; ++i) rows[std::to_string(i)] = Format("Player{0}_1_1_0_0_{0}_{1}|p{0}", i, 10 + i * 13);
        bool written = false;
        Services::Get().jobDocuments->Write(DbPath(WireNames::PathOf({WireNames::kCupDocumentsNew, issue, "0", "1"})),
                                            DocumentWrite::MergeFields(rows),
                                            Unowned([&written](const Status&) { written = true; }));
        // The callback writes to a local by reference, and the read timed below needs the rows in
        // place.
        driver.WaitUntil("the rows", [&] { return written; });

        bool heard = false;
        // The listener holds only a weak pointer to this token, so the token has to live through
        // the wait. Declared after the flag, it is also destroyed before it.
        const auto listening = std::make_shared<int>();
        FirebaseDbMgr::OnRankLoaded().Add({std::weak_ptr<int>(listening), [&heard] { heard = true; }});
        const auto loadStart = std::chrono::steady_clock::now();
        // Asked for only once the listener is in place and the clock runs. The answer is noticed
        // between steps, so the load time includes whole steps of the game.
        FirebaseDbMgr::LoadCupRankDatabase(true);
        while (!heard) driver.Step();
        const std::chrono::duration<double, std::milli> load = std::chrono::steady_clock::now() - loadStart;

        UIMgr::Instance()->ShowAlert(LevelCupAlert::kKey);
        driver.WaitForWindow("LevelCupAlert");
        WaitForLaunchAdverts(driver);
        driver.Wait(3);
        constexpr int kFrames = 120;
        const auto start = std::chrono::steady_clock::now();
        const std::string figures = MeasureStillFrames(driver, kFrames);
        // Covers the renderer's two measurements as well as the frames: 600 ms over 120 frames
        // reports 5 ms.
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        // The leading space keeps names and numbers alternating once the two texts are joined.
        return figures + Format(" rows {0} loadMs {1} frameMs {2}", FirebaseDbMgr::myCupRankList().size(), load.count(),
                                spent.count() / kFrames);
    });
}

}

BENCHMARK(FullCupBoard)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
