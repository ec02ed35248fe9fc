// A team placed in its battle group on the embedded databases, under the same rules a server keeps: the first team
// of an issue makes the group, a later one takes the next place, two members placing at once share one place, and a
// read brings the rivals' rows.
#include "game/CloudWorld.h"
#include "lab/teams/TeamWorld.h"

#include "game/core/FirebaseMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

#include <gtest/gtest.h>

namespace {

// Places one team in a battle group and checks what the placing leaves behind in the documents,
// the realtime data and the game's own state. SetUp founds the team, opens a battle and gives it a
// score, and each test then seeds a counter, a stored id or a failure before it asks for a place.
// The place follows from the issue's counter, with thirty teams to a group. Two tests go through
// GetTeamBattleId as the game does; the others call FirstAddTeamBattleToServer directly to reach
// its races and failures.
class TeamGroups : public CloudWorld {
protected:
    void SetUp() override {
        driver.SaveAtSecondRoom(60);
        LaunchOnline();
        ASSERT_NO_FATAL_FAILURE(FoundTeam());
        const int64_t end = TimeU::Now() + 2 * TimeU::kMsPerDay;
        PlayerData::GetActivityData().OpenActivity(ActivityType::TeamBattle, end);
        TeamWorld::RunEventAsOpened(ActivityType::TeamBattle);
        // Derived from the end the activity was opened with, so the paths the tests build are
        // those the game writes to.
        issue = FirebaseDbMgr::GetTeamBattleIssue(end);
        TeamWorld::TellLevelsWon(driver, 2);
        // This score is the last part of the row the placing writes, and it ranks the team between
        // the rivals' 40 and 3.
        PlayerData::GetTeamData().BattleScore = 12;
    }

    // Waits for the answer and turns one without a group into "none", which no expected id equals.
    std::string Place() {
        std::optional<std::optional<std::string>> answer;
        FirebaseDbMgr::GetTeamBattleId(Unowned([&answer](const std::optional<std::string>& id) { answer = id; }));
        driver.WaitUntil("the group id", [&] { return answer.has_value(); });
        return answer->value_or("none");
    }
    static std::string TeamId() { return std::to_string(PlayerData::GetTeamData().TeamId); }

    std::string issue;
};

}

TEST_F(TeamGroups, TheFirstTeamOfAnIssueMakesGroupOneAndEveryMemberFindsItsPlace) {
    const std::string id = Place();
    EXPECT_EQ(id, issue + "/1/1/1");
    EXPECT_EQ(ReadDocument("/TeamBattleGroup/" + issue).fields.ValueOr("TeamGroupNum_1", Value()), Value(1));
    EXPECT_EQ(TeamWire::Text(ReadDocument("/TeamBattleGroup/" + issue + "/1/1").fields.ValueOr("1", Value())),
              TeamId() + "_Larks_03_12");
    // The id is kept both in the realtime data, where other members can find it, and in this
    // game's team data; the two must agree.
    EXPECT_EQ(TeamWire::Text(Read("TeamData/" + TeamId() + "/BattleGroupId")), id);
    EXPECT_EQ(FirebaseDbMgr::myTeamData()->battleId, id);
    EXPECT_EQ(PlayerData::GetTeamData().BattleState, 1) << "placed, so taking part";
    // Counting again would have given "/1/1/2".
    EXPECT_EQ(Place(), id) << "asked again, the team keeps its place";
}

TEST_F(TeamGroups, TheThirtyFirstTeamOpensGroupTwoAndAReadBringsItsRivals) {
    // With 30 teams counted this one is the 31st: group one holds places 1 to 30, so it gets group
    // 2, place 1.
    PutDocument("/TeamBattleGroup/" + issue, {{"TeamGroupNum_1", 30}});
    EXPECT_EQ(Place(), issue + "/1/2/1");
    // The rivals take fields "2" and "3" beside this team's own row at "1", which the three rows
    // expected below include.
    PutDocument("/TeamBattleGroup/" + issue + "/1/2", {{"2", "90_Hawks_05_40"}, {"3", "91_Owls_11_3"}});
    std::optional<bool> loaded;
    FirebaseDbMgr::LoadTeamBattleData(true, Unowned([&loaded](bool ok) { loaded = ok; }));
    driver.WaitUntil("the group", [&] { return loaded.has_value(); });
    ASSERT_TRUE(*loaded);
    const std::vector<TeamBattleRankData>& rows = FirebaseDbMgr::myTeamBattleRankDatas();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Hawks");
    EXPECT_EQ(rows[1].name, "Larks");
    // Scores 40, 12 and 3 put Larks second, index 1 counted from 0.
    EXPECT_EQ(FirebaseDbMgr::GetMyTeamBattleRankData()->rankIndex, 1);
}

TEST_F(TeamGroups, TwoMembersPlacingAtOnceShareThePlaceStoredFirst) {
    // Another member's game placed the team at position 3 between this game's count and its write.
    PutDocument("/TeamBattleGroup/" + issue, {{"TeamGroupNum_1", 5}});
    // The counter at 5 makes this game's own count 6, while the stored id already says 3. The
    // stored id must win, and the row must go to "3", or the team would stand in the group twice.
    Put("TeamData/" + TeamId() + "/BattleGroupId", issue + "/1/1/3");
    std::optional<std::optional<std::string>> answer;
    FirebaseDbMgr::FirstAddTeamBattleToServer(
        issue, Unowned([&answer](const std::optional<std::string>& id) { answer = id; }), false);
    driver.WaitUntil("the group id", [&] { return answer.has_value(); });
    EXPECT_EQ(answer->value_or(""), issue + "/1/1/3");
    const ValueMap group = ReadDocument("/TeamBattleGroup/" + issue + "/1/1").fields;
    EXPECT_TRUE(group.contains("3"));
    EXPECT_FALSE(group.contains("6")) << "its own count's place stays empty";
}

// A placing that cannot finish still answers, with no group, so the window that waits for it goes on.
TEST_F(TeamGroups, APlacingThatCannotFinishAnswersWithoutAGroup) {
    // One way for a placing to fail. Service::Cloud stands for no failing service, and counted 0
    // leaves the issue without a counter.
    struct Case {
        const char* what;
        const char* issue;
        bool withoutTeam;
        Service failing;
        int counted; // the issue's count before this placing
    };
    // Each case has an issue of its own, so a count left by one cannot turn the next from a first
    // team into a later one.
    const Case cases[] = {
        {"without the team's data", "20990101", true, Service::Cloud, 0},
        {"the count's transaction fails", "20990102", false, Service::Documents, 0},
        {"the first team's id cannot be stored", "20990103", false, Service::Realtime, 0},
        {"a later team's id cannot be stored", "20990104", false, Service::Realtime, 5},
    };
    // A copy, not a reference, because a case may set the game's team data to null and it has to
    // be put back afterwards.
    const TeamData team = *FirebaseDbMgr::myTeamData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.counted > 0) PutDocument(std::string("/TeamBattleGroup/") + c.issue, {{"TeamGroupNum_1", c.counted}});
        if (c.withoutTeam) FirebaseDbMgr::SetMyTeamData(nullptr);
        if (c.failing != Service::Cloud) ServiceLink::Set(c.failing, {.failing = true});
        std::optional<std::optional<std::string>> answer;
        FirebaseDbMgr::FirstAddTeamBattleToServer(
            c.issue, Unowned([&answer](const std::optional<std::string>& id) { answer = id; }), false);
        driver.WaitUntil("an answer", [&] { return answer.has_value(); });
        // The answer has arrived and holds no id, which differs from no answer at all: that would
        // have ended in the wait above.
        EXPECT_EQ(*answer, std::nullopt);
        // The failure and the missing team are undone inside the loop, so the next case meets only
        // its own trouble.
        ServiceLink::Set(c.failing, {});
        FirebaseDbMgr::SetMyTeamData(&team);
        EXPECT_TRUE(FirebaseDbMgr::myTeamData()->battleId.empty()) << "no group is adopted";
    }
}
