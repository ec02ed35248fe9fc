// Two teams in one battle group, and in one tournament group, on a larkbloom-server: this game's team, and Bee's, whose
// game is a second client. Each sees the other's row, and Bee's score moving. Which rows a member may write is the rule
// book's (RulesTest).
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/os/Os.h"
#include "game/core/TimeU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteLink.h"

#include <gtest/gtest.h>

namespace {

// Runs two clients against one test server: this game through its Driver, and Bee's through a
// second RemoteLink with its own account. TwoTeams stores both teams, the game places its own
// through FirebaseDbMgr, and BeePlaces and BeeRow write Bee's counter and row straight into the
// documents. Load and LoadTournament then read the group back through the game, so a test sees
// what Bee's writes do to the ranking. Requests answer through callbacks, and the helpers wait by
// stepping the driver until the answer is there. The field group picks the battle's or the
// tournament's documents for all of Bee's writes.
class TeamGroupsOnServer : public testing::Test {
protected:
    // The address must be known before the Driver is built. That is why driver is an optional: as
    // a plain member it would be constructed before this body runs UseServer.
    TeamGroupsOnServer() : started(TestServer::Start({})) {
        Services::UseServer(started.address);
        driver.emplace();
        const auto link = RemoteLink::Open(started.address, Os::DataFolder() + "/bee/credential");
        link->UseAccount("bee");
        beeRealtime = MakeRemoteRealtime(link);
        beeDocuments = MakeRemoteDocuments(link);
    }

    // Makes the asynchronous write synchronous: the callback fills done while the driver steps,
    // and path names the wait if it has to be reported.
    Status BeeCommits(const std::string& path, DocumentWrite write) {
        std::optional<Status> done;
        beeDocuments->Write(DbPath(path), std::move(write), Unowned([&done](const Status& s) { done = s; }));
        driver->WaitUntil(path, [&] { return done.has_value(); });
        return *done;
    }

    // Bee's game places Bee's team as this game does: the next count of the issue, then its row at that place.
    std::string BeePlaces(const std::string& issue, int score) {
        std::optional<int> counted;
        // The body assigns counted from the document it is handed instead of adding to it, so
        // running it again would still leave the right number. After this game's placing the
        // counter holds 1, so Bee's count is 2 and her row goes under "2".
        beeDocuments->RunTransaction(DbPath(group + issue), Unowned([&counted](const Document& counter) {
                                         // A counter without the field yields an empty Value,
                                         // which is no integer and counts as 0, so the first place
                                         // is 1.
                                         const Value& stored = counter.fields.ValueOr("TeamGroupNum_1", Value());
                                         counted = int(stored.IsInteger() ? stored.AsInteger() : 0) + 1;
                                         return DocumentWrite::MergeFields({{"TeamGroupNum_1", *counted}});
                                     }),
                                     Unowned([](const Status&) {}));
        driver->WaitUntil("Bee's count", [&] { return counted.has_value(); });
        // The wait above ends as soon as the body has run, which is before its write is committed.
        // The pause leaves time for the commit before the row is written.
        driver->Wait(0.5f);
        const std::string position = std::to_string(*counted);
        EXPECT_TRUE(BeeRow(issue, position, score).Ok());
        return position;
    }
    // Writes one field, named by the position, into the group's document; the merge leaves the
    // other team's row in place. With position "2" and score 20 the field "2" holds
    // "77_Puffins_12_20": team id, name, badge and score, matching the team stored in TwoTeams.
    Status BeeRow(const std::string& issue, const std::string& position, int score) {
        return BeeCommits(group + issue + "/1/1",
                          DocumentWrite::MergeFields({{position, "77_Puffins_12_" + std::to_string(score)}}));
    }

    std::vector<TeamBattleRankData> Load() {
        std::optional<bool> loaded;
        // The reset and the cleared rows come before the load, so what is returned can only stem
        // from this read. The rows are returned as a copy, which the next call's clear does not
        // touch.
        FirebaseDbMgr::ResetTeamBattle();
        FirebaseDbMgr::myTeamBattleRankDatas().clear();
        FirebaseDbMgr::LoadTeamBattleData(true, Unowned([&loaded](bool ok) { loaded = ok; }));
        driver->WaitUntil("the group", [&] { return loaded.has_value(); });
        EXPECT_TRUE(*loaded);
        return FirebaseDbMgr::myTeamBattleRankDatas();
    }

    std::vector<TeamTournamentRankData> LoadTournament() {
        std::optional<bool> loaded;
        FirebaseDbMgr::ResetTeamTournament();
        FirebaseDbMgr::myTeamTournamentRankDatas().clear();
        FirebaseDbMgr::LoadTeamTournamentData(true, Unowned([&loaded](bool ok) { loaded = ok; }));
        driver->WaitUntil("the group", [&] { return loaded.has_value(); });
        EXPECT_TRUE(*loaded);
        return FirebaseDbMgr::myTeamTournamentRankDatas();
    }

    // Bee's team, as Bee's game made it, and this game's.
    void TwoTeams() {
        // The id 77, the name and the badge here are repeated by hand in BeeRow; change them
        // together.
        EXPECT_TRUE(BeeCommits("/TeamData/Team/0/77",
                               DocumentWrite::MergeAll({{"name", "Puffins"},
                                                        {"badge", 12},
                                                        {"teamType", 1},
                                                        {"memberNum", 1},
                                                        {"members", ValueMap{{"bee", "1_2.1_1_80_0_0_Bee"}}},
                                                        {"memberDatas", ValueMap{{"bee", ChatMessage::GetTimeStr(-1)}}},
                                                        {"teamActivityScore", 2}}))
                        .Ok());
        std::optional<bool> made;
        FirebaseDbMgr::CreateTeam("Larks", 3, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
        driver->WaitUntil("the team", [&] { return made.has_value(); });
        // A fatal assertion only leaves this function, so callers wrap TwoTeams in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(*made);
    }

    // Path prefix for BeePlaces and BeeRow. A test on other groups must change it before Bee's
    // first write.
    std::string group = "/TeamBattleGroup/";
    // Declared ahead of the driver and Bee's databases, so it is destroyed after them and the
    // clients go first.
    TestServer::Started started;
    std::optional<Driver> driver;
    std::shared_ptr<RealtimeDatabase> beeRealtime;
    std::shared_ptr<DocumentDatabase> beeDocuments;
};

}

TEST_F(TeamGroupsOnServer, TwoTeamsShareAGroupAndSeeEachOthersScoresMove) {
    TeamWorld::LaunchAt(*driver, 60, 0);
    ASSERT_NO_FATAL_FAILURE(TwoTeams());
    // The same end opens the activity and names the issue; two different ends could point Bee's
    // writes at another issue than the game's.
    const int64_t end = TimeU::Now() + 2 * TimeU::kMsPerDay;
    PlayerData::GetActivityData().OpenActivity(ActivityType::TeamBattle, end);
    PlayerData::GetTeamData().BattleScore = 30;
    const std::string issue = FirebaseDbMgr::GetTeamBattleIssue(end);

    // The outer optional says whether an answer came, the inner one whether it carries a group id.
    std::optional<std::optional<std::string>> placed;
    FirebaseDbMgr::GetTeamBattleId(Unowned([&placed](const std::optional<std::string>& id) { placed = id; }));
    driver->WaitUntil("the placement", [&] { return placed.has_value(); });
    // The issue is new, so this team's count is 1: group 1, place 1.
    ASSERT_EQ(placed->value_or(""), issue + "/1/1/1");
    const std::string bee = BeePlaces(issue, 20);
    EXPECT_EQ(bee, "2");

    std::vector<TeamBattleRankData> rows = Load();
    // Rows come highest score first: Larks with 30, then Puffins with 20.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Larks");
    EXPECT_EQ(rows[1].name, "Puffins");

    // Bee's team scores: its row moves past this team's at the next read.
    EXPECT_TRUE(BeeRow(issue, bee, 55).Ok());
    rows = Load();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::tie(rows[0].name, rows[0].score), std::tuple("Puffins", 55));
    // rankIndex counts from 0: 55 beats 30, so this team is now second.
    EXPECT_EQ(FirebaseDbMgr::GetMyTeamBattleRankData()->rankIndex, 1);
}

// The tournament's groups are the battle's twins: the same placing, rows and reads under their own names.
TEST_F(TeamGroupsOnServer, TwoTeamsShareATournamentGroupAndSeeEachOthersPointsMove) {
    // Set before BeePlaces, or Bee's counter and row would land among the battle's groups.
    group = "/TeamTournamentGroup/";
    TeamWorld::LaunchAt(*driver, 60, 0);
    ASSERT_NO_FATAL_FAILURE(TwoTeams());
    const int64_t end = TimeU::Now() + TimeU::kMsPerDay;
    PlayerData::GetActivityData().OpenActivity(ActivityType::TeamTournament, end);
    const std::string issue = FirebaseDbMgr::GetTeamTournamentIssue(end);

    std::optional<std::optional<std::string>> placed;
    FirebaseDbMgr::GetTeamTournamentId(Unowned([&placed](const std::optional<std::string>& id) { placed = id; }));
    driver->WaitUntil("the placement", [&] { return placed.has_value(); });
    ASSERT_EQ(placed->value_or(""), issue + "/1/1/1");
    const std::string bee = BeePlaces(issue, 20);
    EXPECT_EQ(bee, "2");
    std::vector<TeamTournamentRankData> rows = LoadTournament();
    ASSERT_EQ(rows.size(), 2u);
    // No points are given to this team here, so Bee's 20 already lead at the first read.
    EXPECT_EQ(rows[0].name, "Puffins");
    EXPECT_EQ(FirebaseDbMgr::GetMyTeamTournamentRankData()->rankIndex, 1);

    EXPECT_TRUE(BeeRow(issue, bee, 55).Ok());
    rows = LoadTournament();
    ASSERT_EQ(rows.size(), 2u);
    // The order was the same before, so the score is what proves that the second read brought the
    // new row.
    EXPECT_EQ(std::tie(rows[0].name, rows[0].score), std::tuple("Puffins", 55)) << "Bee's points moved";
}
