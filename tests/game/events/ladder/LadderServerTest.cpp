// Two players' games on one larkbloom-server in the ladder's first fortnight, when the players shown in each tier
// come from the boards the server holds: both games read the same boards and show the same counts, in a world of
// their own and among the starter players.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/social/TeamRecords.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/jobs/EmbeddedJobs.h"
#include "services/jobs/Population.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Day 3 of the shown counts, while the boards still say who stands where.
const int64_t kThirdDay = DateTime(2026, 8, 29, 12, 0).Stamp();

// With the starter players in the world, or the two players alone.
class LadderOnServer : public testing::TestWithParam<bool> {
protected:
    LadderOnServer() : started(TestServer::Start()) { Services::UseServer(started.address); }
    ~LadderOnServer() override { Services::UseServer(""); }

    // A player's game on its own device, a process of its own: launched, on the ladder at that tier, its record on
    // the server's boards. Then `after` runs in it. The process ends with nothing left behind in this one.
    void OnDevice(const std::string& folder, const std::string& name, int tier, int items,
                  const std::function<void(Driver&)>& after) {
        if (fork() == 0) {
            alarm(120);
            Driver driver({.dataFolder = folder, .now = kThirdDay});
            if (GetParam()) TeamWorld::UseStarterWorld();
            TeamWorld::LaunchAt(driver, 60, 0);
            PlayerData::SetNameStr(name);
            TeamWorld::JoinLadderWeek(driver, tier, items);
            RankOnTheServer(driver);
            std::ofstream(folder + "/account.txt") << TeamBackend::OwnKey();
            after(driver);
            _exit(testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        wait(&status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << "'s game did not finish";
    }

    // The server's jobs, over the two players alone, until the boards are written.
    static void RankOnTheServer(Driver& driver) {
        std::optional<Status> ran;
        EmbeddedJobs::RunOnce(TimeU::Now(), nullptr, Unowned([&ran](const Status& status) { ran = status; }));
        driver.WaitUntil("the boards", [&] { return ran.has_value(); });
        EXPECT_TRUE(ran->Ok()) << ran->error;
    }

    static std::string Account(const std::string& folder) {
        std::string id;
        std::ifstream(folder + "/account.txt") >> id;
        return id;
    }

    // Both boards, as the rank tab loads them, then the count the tier list shows for each tier.
    static std::vector<int> TierCountsShown(Driver& driver) {
        int loaded = 0;
        for (auto* load : {&FirebaseDbMgr::GetGlobalLadderRanks, &FirebaseDbMgr::GetLoaclLadderRanks})
            load(true, Unowned([&loaded](const LadderRankListData&, bool, bool) { ++loaded; }),
                 Unowned([&loaded] { loaded += 100; }));
        driver.WaitUntil("both ladder boards", [&] { return loaded >= 2; });
        EXPECT_EQ(loaded, 2) << "a board failed to load";
        std::vector<int> shown;
        for (int tier = 1; tier <= ActivityMgr::LADDER_TIER_COUNT; ++tier)
            shown.push_back(ActivityMgr::GetLadderTierPlayerCount(tier));
        return shown;
    }

    TestServer::Started started;
};

}

TEST_P(LadderOnServer, TwoGamesOnOneServerShowTheSameTierCounts) {
    const std::string juniper = Files::CreateTemporaryFolder(), bee = Files::CreateTemporaryFolder();
    OnDevice(juniper, "Juniper", 7, 28, [](Driver&) {});
    // Both in tier 7, so that a game that reads the other's row from the server shows 2 there.
    OnDevice(bee, "Bee", 7, 12, [&](Driver& driver) {
        std::ofstream counts(bee + "/counts.txt");
        for (int n : TierCountsShown(driver)) counts << n << ' ';
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Account(juniper), Account(bee)) << "two accounts";
    std::vector<int> onBees;
    std::ifstream counts(bee + "/counts.txt");
    for (int n = 0; counts >> n;) onBees.push_back(n);

    // Juniper's game again: its return home keeps the record on the week the event runs.
    Driver driver({.dataFolder = juniper, .now = kThirdDay});
    driver.Launch();
    driver.WaitForHome();
    const std::vector<int> onJunipers = TierCountsShown(driver);
    EXPECT_THAT(onJunipers, testing::ElementsAreArray(onBees));

    // Who stands where on the week's board: the two players, and the starter players who follow into the week.
    std::map<int, int> onTheBoard{{7, 2}};
    if (GetParam()) {
        const std::optional<Population> population = Population::Load();
        ASSERT_TRUE(population);
        for (const StarterPlayerVo& player : population->players)
            if (player.LadderTier > 0) ++onTheBoard[player.LadderTier];
    }
    // The highest tier a board knows shows its players, the tiers above it none, those below it the made-up count.
    const int top = onTheBoard.rbegin()->first;
    if (GetParam()) ASSERT_GT(top, 7) << "starter players stand above Juniper";
    std::vector<int> expected;
    for (int tier = 1; tier <= ActivityMgr::LADDER_TIER_COUNT; ++tier)
        expected.push_back(tier > top    ? 0
                           : tier == top ? onTheBoard[top]
                                         : ActivityMgr::LadderMadeUpPlayerCount(tier, 3));
    EXPECT_THAT(onBees, testing::ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(, LadderOnServer, testing::Values(false, true), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "AmongTheStarters" : "Alone";
});
