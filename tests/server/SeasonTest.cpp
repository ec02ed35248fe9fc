// A short season of honest play through two servers on one database, the servers' clock moved day by day: every kind
// of player the long season deals sits down on two days (lab/Season.h). Nothing the games write is refused, what the
// servers hold of each game is what the game holds, and the forgers beside them are refused every write.
#include "lab/season/Season.h"

#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "server/Handler.h"
#include "services/TestServer.h"

#include <gtest/gtest.h>

TEST(Season, TwoDaysOfHonestPlayAreTakenWholeAndTheForgersAreRefused) {
    const TestServer::Started one = TestServer::Start({}, RuleChecks);
    ServerSettings sameDatabase;
    sameDatabase.database = one.server->GetStore().ConnectionText();
    const TestServer::Started two = TestServer::Start(sameDatabase, RuleChecks);
    const Season::Plan plan{.games = 6,
                            .days = 2,
                            // A Monday morning, the ladder's week and the team events running.
                            .start = DateTime(2027, 3, 8, 9).Stamp(),
                            .jobs = 6,
                            .fastLevels = 2,
                            .folder = Files::CreateTemporaryFolder() + "/season",
                            .verbose = false};
    const Season::Figures figures = Season::Play(plan, {one.server.get(), one.address, two.server.get(), two.address});
    EXPECT_TRUE(figures.IsHonest()) << figures.Text();
    EXPECT_EQ(figures.turns, 12) << "every sitting played";
    EXPECT_GT(figures.writes, 0);
    EXPECT_GT(figures.boardChecks, 0);
    std::printf("%s", figures.Text().c_str());
}
