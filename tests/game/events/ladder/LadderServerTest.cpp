// Two players' games on one larkbloom-server in the ladder's first fortnight, when the players shown in each tier
// come from the boards the server holds: both games read the same boards and show the same counts.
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

#include <gmock/gmock.h>

#include <fstream>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Day 3 of the shown counts, while the boards still say who stands where.
const int64_t kThirdDay = DateTime(2026, 8, 29, 12, 0).Stamp();

class LadderOnServer : public testing::Test {
protected:
    LadderOnServer() : started(TestServer::Start()) { Services::UseServer(started.address); }

    // A player's game on its own device, a process of its own: launched, on the ladder at that tier, its record on
    // the server's boards. Then `after` runs in it. The process ends with nothing left behind in this one.
    void OnDevice(const std::string& folder, const std::string& name, int tier, int items,
                  const std::function<void(Driver&)>& after) {
        if (fork() == 0) {
            alarm(120);
            Driver driver({.dataFolder = folder, .now = kThirdDay});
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

TEST_F(LadderOnServer, TwoGamesOnOneServerShowTheSameTierCounts) {
    const std::string juniper = Files::CreateTemporaryFolder(), bee = Files::CreateTemporaryFolder();
    OnDevice(juniper, "Juniper", 7, 28, [](Driver&) {});
    OnDevice(bee, "Bee", 4, 12, [&](Driver& driver) {
        std::ofstream counts(bee + "/counts.txt");
        for (int n : TierCountsShown(driver)) counts << n << ' ';
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Account(juniper), Account(bee)) << "two accounts";
    std::vector<int> onBees;
    std::ifstream counts(bee + "/counts.txt");
    for (int n = 0; counts >> n;) onBees.push_back(n);

    Driver driver({.dataFolder = juniper, .now = kThirdDay});
    driver.Launch();
    driver.WaitForHome();
    const std::vector<int> onJunipers = TierCountsShown(driver);
    EXPECT_THAT(onJunipers, testing::ElementsAreArray(onBees));
    // The highest tier a board knows shows its players, the tiers above it none, those below it the made-up count.
    ASSERT_EQ(onBees.size(), size_t(ActivityMgr::LADDER_TIER_COUNT));
    const auto highest = std::ranges::find_if(onBees.rbegin(), onBees.rend(), [](int n) { return n > 0; });
    ASSERT_NE(highest, onBees.rend());
    const int top = int(onBees.rend() - highest);
    EXPECT_EQ(top, 7) << "Bee's game knows Juniper in tier 7 from the server";
    EXPECT_EQ(onBees.at(6), 1);
    EXPECT_EQ(onBees.at(0), ActivityMgr::LadderMadeUpPlayerCount(1, 3));
}
