// What a player earns and what they go by, against two servers on one database as behind one balancer, driven by the
// game's own link as a forger would drive it, beside the honest request: one account on two devices, each on its
// own server, climbs its level as levels are won; a cup's cups count from the player's own entry, drawn through one
// server and written through the other; a mate's name is not taken in a look-alike through either.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/Hash.h"
#include "game/config/EventTables.h"
#include "game/events/ActivityMgr.h"
#include "lab/Driver.h"
#include "server/Handler.h"
#include "services/TestServer.h"
#include "services/auth/Credential.h"
#include "services/jobs/Jobs.h"
#include "services/jobs/Population.h"
#include "services/rules/Rules.h"
#include "tests/services/TreasureWeek.h"

#include <gmock/gmock.h>

#include <chrono>
#include <map>

using testing::HasSubstr;

namespace {

struct Pair {
    TestServer::Started one = TestServer::Start({}, RuleChecks);
    TestServer::Started two = [this] {
        ServerSettings sameDatabase;
        sameDatabase.database = one.server->GetStore().ConnectionText();
        return TestServer::Start(sameDatabase, RuleChecks);
    }();
    Store& store() { return one.server->GetStore(); }
};

ValueMap Record(int64_t level, int64_t keys) { return {{"L", level}, {"K", keys}}; }

// The issue of a cup that ends today: its year and its day of the year.
std::string CupIssue() {
    using namespace std::chrono;
    const sys_days today = floor<days>(sys_time<milliseconds>(milliseconds(WallClock::NowMs())));
    const year_month_day date(today);
    return std::to_string(int(date.year()) * 1000 + int((today - sys_days(date.year() / January / 1)).count()) + 1);
}

}

TEST(ServerFigures, OneAccountOnTwoServersClimbsOnlyAsFastAsLevelsAreWon) {
    Pair pair;
    const int64_t start = WallClock::NowMs();
    const std::string account = "pair-climber";
    TestServer::Game phone(pair.one.address, account, "pair-install");
    TestServer::Game tablet(pair.two.address, account, "pair-install");
    const std::string record = "UserData/" + account;
    const auto write = [&](TestServer::Game& game, ValueMap children) {
        return game.Fails(Op::UpdateChildren, {{"path", record}, {"children", std::move(children)}});
    };
    ASSERT_EQ(write(phone, Record(40, 3)), "");
    // The forger's jump through the other server, a level's time later.
    WallClock::Simulate(start + 10'000);
    EXPECT_THAT(write(tablet, Record(1201, 3)), HasSubstr("denied"));
    EXPECT_THAT(write(tablet, Record(40, 7206)), HasSubstr("denied"));
    EXPECT_THAT(tablet.Fails(Op::UpdateChildren, {{"path", "UserRankData/" + account}, {"children", Record(1201, 3)}}),
                HasSubstr("denied"));
    // The level pass's board shows the same keys, in a row of a place the tablet drew.
    ASSERT_EQ(tablet.Fails(Op::IncrementNode, {{"path", "LevelPassRank/2027060/0/GroupPlayerNum"}}), "");
    const auto passRow = [&](int64_t keys) {
        const ValueMap row{{"i", account}, {"u", "2027060/0/1/1"}, {"n", "Cy"}, {"k", keys}};
        return tablet.Fails(Op::UpdateChildren,
                            {{"path", "LevelPassRank"}, {"children", ValueMap{{"2027060/0/1/1", row}}}});
    };
    EXPECT_THAT(passRow(7206), HasSubstr("denied"));
    EXPECT_EQ(passRow(3), "");
    // The tablet, behind the phone, writes what it holds; the phone wins the next level.
    EXPECT_EQ(write(tablet, Record(38, 3)), "");
    WallClock::Simulate(start + 16'000);
    EXPECT_EQ(write(phone, Record(41, 9)), "");
    // Weeks offline, back at level 300 through the other server.
    WallClock::Simulate(start + 21 * 86'400'000LL);
    EXPECT_EQ(write(tablet, Record(300, 40)), "");
    EXPECT_EQ(pair.store().GetNode(DbPath(record + "/L")).value, Value(300));
}

// The roads an honest player takes with their level and keys, each beside the forgery that the same moment refuses:
// a device of its own on either server (the first on the first server, the others on the second), a new device
// holding the account as one signed in to it does.
TEST(ServerFigures, EveryHonestRoadOfALevelPassesBesideItsForgery) {
    enum Place { kRecord, kRankCopy, kMemberEntry };
    struct Step {
        int device;
        int64_t seconds;
        Place place;
        int64_t level;
        int64_t keys;
        bool isForged = false;
    };
    struct Road {
        const char* name;
        std::vector<Step> steps;
    };
    constexpr int64_t kDay = 86'400;
    const Road kRoads[] = {
        {"a player who played offline for weeks signs in at level 300",
         {{0, 0, kRecord, 20, 10},
          {0, 21 * kDay, kRecord, 300, 40},
          {0, 21 * kDay, kRankCopy, 300, 40},
          {0, 21 * kDay + 1, kMemberEntry, 300, 40},
          {0, 21 * kDay + 10, kRecord, 340, 40, true}}},
        {"a save restored on a new device",
         {{0, 0, kRecord, 120, 300},
          {1, 3'600, kRecord, 118, 290},
          {1, 3'615, kRecord, 119, 296},
          {1, 3'630, kRecord, 121, 302},
          {1, 3'640, kRecord, 200, 302, true}}},
        {"one account played on two devices, each on its own server, the second offline for a week",
         {{0, 0, kRecord, 40, 3},
          {1, 10, kRecord, 38, 3},
          {0, 16, kRecord, 41, 9},
          {1, 20, kRecord, 39, 3},
          {0, 7 * kDay - 60, kRecord, 45, 30},
          {1, 7 * kDay, kRecord, 300, 40},
          {1, 7 * kDay, kMemberEntry, 300, 40},
          {0, 7 * kDay + 10, kRecord, 302, 40, true},
          {1, 7 * kDay + 10, kRecord, 400, 40, true}}},
        // The second device's first write is the cloud's copy as it stands, as a restored save writes it: its line
        // starts there all the same.
        {"a second device whose first write holds what the first wrote, back a week later",
         {{0, 0, kRecord, 40, 3},
          {1, 10, kRecord, 40, 3},
          {0, 7 * kDay - 60, kRecord, 45, 30},
          {1, 7 * kDay, kRecord, 300, 40},
          {0, 7 * kDay + 10, kRecord, 302, 40, true},
          {1, 7 * kDay + 10, kRecord, 400, 40, true}}},
        {"a second device whose first write is a key behind the first, back a week later",
         {{0, 0, kRecord, 40, 3},
          {1, 10, kRecord, 40, 2},
          {0, 7 * kDay - 60, kRecord, 45, 30},
          {1, 7 * kDay, kRecord, 300, 40},
          {1, 7 * kDay + 10, kRecord, 400, 40, true}}},
    };
    for (const Road& road : kRoads) {
        Pair pair;
        const int64_t start = WallClock::NowMs();
        const std::string account = "roads-player";
        pair.store().CommitDocument(DbPath("/TeamData/Team/0/7"),
                                    DocumentWrite::MergeAll(Json::Parse(R"({"name":"Larks","teamType":0,"memberNum":2,
                "members":{"roads-lead":"1_1_1_40_3_0_Ann","roads-player":"0_1_1_1_0_0_Cy"}})")
                                                                ->AsMap()),
                                    std::nullopt);
        pair.store().UpdateChildren(DbPath("UserData/" + account), {{"T", Value("7_Larks_1")}});
        std::vector<std::unique_ptr<TestServer::Game>> devices;
        for (int device = 0; device < 2; ++device) {
            const std::string install = Format("roads-device-{0}", device);
            pair.store().Grant(account, Sha256(InstallCredential(Os::DataFolder() + "/" + install + "/credential")));
            devices.push_back(std::make_unique<TestServer::Game>(device == 0 ? pair.one.address : pair.two.address,
                                                                 account, install));
        }
        for (const Step& step : road.steps) {
            WallClock::Simulate(start + step.seconds * 1000);
            TestServer::Game& game = *devices[size_t(step.device)];
            const ValueMap record = Record(step.level, step.keys);
            const std::string verdict =
                step.place == kMemberEntry
                    ? game.Fails(Op::CommitDocument,
                                 {{"path", "/TeamData/Team/0/7"},
                                  {"write", "mergeFields"},
                                  {"fields", Json::Parse(Format(R"({{"members":{{"roads-lead":"1_1_1_40_3_0_Ann",
                                      "roads-player":"0_1_1_{0}_{1}_0_Cy"}}}})",
                                                                step.level, step.keys))
                                                 ->AsMap()}})
                    : game.Fails(Op::UpdateChildren,
                                 {{"path", (step.place == kRecord ? "UserData/" : "UserRankData/") + account},
                                  {"children", record}});
            const std::string at =
                Format("{0}: device {1} at {2} s, level {3}", road.name, step.device, step.seconds, step.level);
            if (step.isForged)
                EXPECT_THAT(verdict, HasSubstr("denied")) << at;
            else
                EXPECT_EQ(verdict, "") << at;
        }
    }
}

TEST(ServerFigures, ACupsCupsCountFromThePlayersOwnEntryWhicheverServerTakesThem) {
    Pair pair;
    const int64_t start = WallClock::NowMs();
    const std::string issue = CupIssue();
    TestServer::Game drawing(pair.one.address, "pair-cupper");
    TestServer::Game writing(pair.two.address, "pair-cupper");
    ASSERT_EQ(drawing.Fails(Op::CommitDocument, {{"path", "/Cup_New/" + issue},
                                                 {"write", "mergeFields"},
                                                 {"fields", ValueMap{{"GroupPlayerNum_2", 1}}}}),
              "");
    const auto row = [&](int64_t cups) {
        return writing.Fails(Op::CommitDocument,
                             {{"path", "/Cup_New/" + issue + "/2/1"},
                              {"write", "mergeFields"},
                              {"fields", ValueMap{{"1", Format("Cy_1_1_0_0_5_{0}|pair-cupper", cups)}}}});
    };
    WallClock::Simulate(start + 5'000);
    EXPECT_THAT(row(5000), HasSubstr("denied"));
    EXPECT_EQ(row(3), "");
    WallClock::Simulate(start + 600'000);
    EXPECT_THAT(row(5000), HasSubstr("denied"));
    EXPECT_EQ(row(200), "");

    // A player who drew no place, writing their row where another's draw left one free, enters the cup with that
    // row: its cups count from then.
    TestServer::Game forger(pair.one.address, "pair-undrawn");
    const auto undrawn = [&](int64_t cups) {
        return forger.Fails(Op::CommitDocument,
                            {{"path", "/Cup_New/" + issue + "/2/1"},
                             {"write", "mergeFields"},
                             {"fields", ValueMap{{"2", Format("Bo_1_1_0_0_5_{0}|pair-undrawn", cups)}}}});
    };
    ASSERT_EQ(drawing.Fails(Op::CommitDocument, {{"path", "/Cup_New/" + issue},
                                                 {"write", "mergeFields"},
                                                 {"fields", ValueMap{{"GroupPlayerNum_2", 2}}}}),
              "");
    EXPECT_THAT(undrawn(5000), HasSubstr("denied"));
    EXPECT_EQ(undrawn(3), "");
    EXPECT_THAT(undrawn(5000), HasSubstr("denied")) << "the first row noted the entry";
}

TEST(ServerFigures, AMatesNameIsNotTakenInALookAlikeThroughEitherServer) {
    Pair pair;
    pair.store().CommitDocument(DbPath("/TeamData/Team/0/7"),
                                DocumentWrite::MergeAll(Json::Parse(R"({"name":"Larks","teamType":0,"memberNum":2,
            "members":{"pair-lead":"1_1_1_40_3_0_Leader Lu","pair-mate":"0_1_1_25_1_0_Cy"}})")
                                                            ->AsMap()),
                                std::nullopt);
    pair.store().UpdateChildren(DbPath("UserData/pair-mate"), {{"T", Value("7_Larks_1")}});
    for (const TestServer::Started* server : {&pair.one, &pair.two}) {
        TestServer::Game mate(server->address, "pair-mate");
        const auto named = [&](const std::string& name) {
            return mate.Fails(Op::UpdateChildren,
                              {{"path", "UserData/pair-mate"}, {"children", ValueMap{{"N", name}}}});
        };
        for (const char* lookalike : {"ᏞᎬᎪᎠᎬᎡ ᏞU", "𝐋𝐞𝐚𝐝𝐞𝐫 𝐋𝐮", "Lea\u3164der Lu", "Leader\U000E0020Lu", "ʟᴇᴀᴅᴇʀ ʟᴜ"})
            EXPECT_THAT(named(lookalike), HasSubstr("denied")) << lookalike;
        EXPECT_THAT(named(std::string("Leader Lu\0", 10)), HasSubstr("denied")) << "a name holding NUL";
        EXPECT_EQ(named("Leader Li"), "");
    }
}

TEST(ServerFigures, ATeamsAndALaddersFiguresComeFromWhatEarnedThemWhicheverServerTakesThem) {
    Rules::Limits limits = Rules::CurrentLimits();
    // The ladder's tiers as the content gives them.
    limits.ladderTotals = {3,  6,   10,  15,  20,  26,  32,  39,  46,  54,  62,  71,  80,
                           90, 100, 111, 122, 134, 146, 159, 172, 186, 200, 215, 230, 270};
    Rules::SetLimits(limits);
    Pair pair;
    const int64_t start = WallClock::NowMs();
    const int64_t today = start / 1000 - 1'748'000'000;
    pair.store().CommitDocument(
        DbPath("/TeamData/Team/0/7"),
        DocumentWrite::MergeAll(Json::Parse(Format(R"({{"name":"Larks","teamType":0,"memberNum":2,
            "members":{{"pair-lead":"1_1_1_40_3_0_Ann","pair-mate":"0_1_1_25_1_0_Cy"}},
            "memberDatas":{{"pair-lead":"{0}_0_2","pair-mate":"{0}_0_2_0"}}}})",
                                                   today))
                                    ->AsMap()),
        std::nullopt);
    pair.store().UpdateChildren(DbPath("UserData/pair-mate"), {{"T", Value("7_Larks_1")}});
    pair.store().UpdateChildren(DbPath("UserData/pair-lead"), {{"T", Value("7_Larks_1")}});
    pair.store().UpdateChildren(DbPath("TeamData/7/LifeRequest"),
                                {{"pair-lead", Value(ValueMap{{"I", "2"}, {"T", 8}, {"C", 0}})}});
    TestServer::Game mateOne(pair.one.address, "pair-mate");
    TestServer::Game mateTwo(pair.two.address, "pair-mate");
    const auto team = [&](TestServer::Game& game, const std::string& fields) {
        return game.Fails(
            Op::CommitDocument,
            {{"path", "/TeamData/Team/0/7"}, {"write", "mergeFields"}, {"fields", Json::Parse(fields)->AsMap()}});
    };
    const auto entry = [](int64_t helps) {
        return Format(R"({{"members":{{"pair-lead":"1_1_1_40_3_0_Ann","pair-mate":"0_1_1_25_1_{0}_Cy"}}}})", helps);
    };
    // The treasure of members who left, in a team nobody left; helps nobody gave.
    EXPECT_THAT(team(mateTwo, R"({"leftMemberTreasureScore":5184300})"), HasSubstr("denied"));
    EXPECT_THAT(team(mateTwo, entry(999'999)), HasSubstr("denied"));
    // A help through one server counts for the entry written through the other.
    EXPECT_EQ(mateOne.Fails(Op::CommitNode, {{"path", "TeamData/7/LifeRequest/pair-lead"},
                                             {"value", ValueMap{{"I", "2"}, {"T", 8}, {"C", 1}}}}),
              "");
    EXPECT_EQ(team(mateTwo, entry(2)), "");

    // A ladder row of the top tier from a player with no row before, and items faster than levels are won.
    const std::string week =
        "LadderTournamentData/" +
        Format("{0}",
               [&] {
                   using namespace std::chrono;
                   const year_month_day day{
                       floor<days>(sys_time<milliseconds>(milliseconds(start + 3 * 86'400'000LL)))};
                   return Format("{0:D4}{1:D2}{2:D2}", int(day.year()), unsigned(day.month()), unsigned(day.day()));
               }()) +
        "/pair-mate";
    const auto ladder = [&](TestServer::Game& game, int64_t tier, int64_t items) {
        return game.Fails(Op::UpdateChildren, {{"path", week}, {"children", ValueMap{{"L", tier}, {"P", items}}}});
    };
    // The items come from the levels won: ten of them, then forty, written through either server. The mate's game
    // last told the server of their level before the week began.
    const auto won = [&](TestServer::Game& game, int64_t level) {
        return game.Fails(Op::UpdateChildren, {{"path", "UserData/pair-mate"}, {"children", Record(level, 0)}});
    };
    WallClock::Simulate(start - 5 * 86'400'000LL);
    ASSERT_EQ(won(mateOne, 20), "");
    WallClock::Simulate(start);
    EXPECT_THAT(ladder(mateTwo, 26, 40), HasSubstr("denied"));
    EXPECT_THAT(ladder(mateTwo, 1, 10), HasSubstr("denied")) << "no level won this week yet";
    WallClock::Simulate(start + 150'000);
    ASSERT_EQ(won(mateTwo, 30), "");
    EXPECT_EQ(ladder(mateOne, 3, 10), "");
    WallClock::Simulate(start + 210'000);
    EXPECT_THAT(ladder(mateTwo, 3, 400), HasSubstr("denied"));
    EXPECT_THAT(ladder(mateOne, 3, 11), HasSubstr("denied"));
    WallClock::Simulate(start + 700'000);
    ASSERT_EQ(won(mateOne, 60), "");
    EXPECT_EQ(ladder(mateTwo, 9, 40), "");
}

// A team event's score comes from the levels its member's own level line shows won inside the event's window, by
// the content's own times, and no first score is taken for a window that has closed: on the days outside each
// window the forgeries are refused beside the honest roads of a member who played offline inside it and wrote
// late, and one who joined in its middle, each through either server. So is a week's ladder row of items that no
// level of its player's won.
TEST(ServerFigures, ATeamEventsScoreComesFromItsMembersLevelsWonWhileItsWindowRan) {
    const Rules::Limits kept = Rules::CurrentLimits();
    UseContentLimits(kept);
    const Rules::EventTimes treasure = Rules::CurrentLimits().events.at(Rules::kTeamTreasureEvent);
    ASSERT_GT(treasure.period, 0) << "the content's times";
    // The treasure's next opening, a Monday: the battle runs from the Thursday before it to the Sunday, the
    // tournament from the Sunday to the Monday.
    const int64_t monday = TreasureWeek::NextMonday(treasure);
    using TreasureWeek::kDay;
    constexpr int64_t kHour = 3'600;
    const auto at = TreasureWeek::At;
    Pair pair;
    pair.store().CommitDocument(DbPath("/TeamData/Team/0/7"),
                                DocumentWrite::MergeAll(Json::Parse(R"({"name":"Larks","teamType":1,"memberNum":2,
            "members":{"pair-lead":"1_1_1_1_0_0_Ann","pair-mate":"0_1_1_100_3_0_Cy","pair-away":"0_1_1_100_0_0_Ed"},
            "memberDatas":{"pair-lead":"1_0_2","pair-mate":"1_0_2","pair-away":"1_0_2"}})")
                                                            ->AsMap()),
                                std::nullopt);
    for (const char* member : {"pair-lead", "pair-mate", "pair-away"})
        pair.store().UpdateChildren(DbPath(std::string("UserData/") + member), {{"T", Value("7_Larks_1")}});
    TestServer::Game leadOne(pair.one.address, "pair-lead"), leadTwo(pair.two.address, "pair-lead");
    TestServer::Game mateOne(pair.one.address, "pair-mate"), mateTwo(pair.two.address, "pair-mate");
    TestServer::Game newOne(pair.one.address, "pair-new"), newTwo(pair.two.address, "pair-new");
    TestServer::Game awayOne(pair.one.address, "pair-away"), awayTwo(pair.two.address, "pair-away");
    const auto record = [](TestServer::Game& game, const std::string& account, int64_t level, int64_t keys) {
        return game.Fails(Op::UpdateChildren, {{"path", "UserData/" + account}, {"children", Record(level, keys)}});
    };
    // A member's own entry and activity in one write, as their game writes them: the activity is
    // time_week_today_treasure_lastTreasure_battle_lastBattle_tournament_lastTournament_issue.
    struct Scores {
        int64_t treasure = 0, lastTreasure = 0, battle = 0, tournament = 0;
    };
    std::map<std::string, std::string> entries{
        {"pair-lead", "1_1_1_1_0_0_Ann"}, {"pair-mate", "0_1_1_100_3_0_Cy"}, {"pair-away", "0_1_1_100_0_0_Ed"}};
    std::map<std::string, std::string> datas{{"pair-lead", "1_0_2"}, {"pair-mate", "1_0_2"}, {"pair-away", "1_0_2"}};
    const auto own = [&](TestServer::Game& game, const std::string& account, const std::string& entry, Scores scores) {
        std::map<std::string, std::string> members = entries, activities = datas;
        members[account] = entry;
        activities[account] = Format("{0}_0_2_{1}_{2}_{3}_0_{4}_0_0", WallClock::NowMs() / 1000 - 1'748'000'000,
                                     scores.treasure, scores.lastTreasure, scores.battle, scores.tournament);
        ValueMap memberMap, activityMap;
        for (const auto& [key, text] : members) memberMap[key] = text;
        for (const auto& [key, text] : activities) activityMap[key] = text;
        const std::string verdict = game.Fails(
            Op::CommitDocument,
            {{"path", "/TeamData/Team/0/7"},
             {"write", "mergeFields"},
             {"fields",
              ValueMap{{"members", memberMap}, {"memberDatas", activityMap}, {"memberNum", int64_t(members.size())}}}});
        if (verdict.empty()) entries = members, datas = activities;
        return verdict;
    };

    // The Sunday before: the leader stands at level 1, the mate at 100 as their games last told the server.
    at(monday - 12 * kHour);
    ASSERT_EQ(record(leadOne, "pair-lead", 1, 0), "");
    ASSERT_EQ(record(mateOne, "pair-mate", 100, 3), "");
    ASSERT_EQ(record(awayTwo, "pair-away", 100, 0), "");
    // A player who joins in the treasure's middle: at level 60 on Monday, in the team on Tuesday, five levels on.
    at(monday + kHour);
    ASSERT_EQ(record(newOne, "pair-new", 60, 0), "");
    at(monday + kDay + 10 * kHour);
    EXPECT_EQ(own(newTwo, "pair-new", "0_1_1_60_0_0_Di", {}), "") << "the join";
    at(monday + kDay + 10 * kHour + 90);
    EXPECT_EQ(record(newOne, "pair-new", 65, 0), "");
    EXPECT_THAT(own(newTwo, "pair-new", "0_1_1_65_0_0_Di", {.treasure = 36}), HasSubstr("denied"))
        << "more than five levels give";
    EXPECT_EQ(own(newTwo, "pair-new", "0_1_1_65_0_0_Di", {.treasure = 30}), "");
    // The leader, at level 1 all along, has no level that gives a treasure.
    at(monday + 2 * kDay);
    EXPECT_THAT(own(leadTwo, "pair-lead", "1_1_1_1_0_0_Ann", {.treasure = 6}), HasSubstr("denied"));
    // The mate played offline from Sunday and writes late on Wednesday, through the other server: 50 levels won.
    at(monday + 2 * kDay + 23 * kHour + 30 * 60);
    EXPECT_THAT(own(mateTwo, "pair-mate", "0_1_1_150_3_0_Cy", {.treasure = 306}), HasSubstr("denied"));
    EXPECT_EQ(own(mateTwo, "pair-mate", "0_1_1_150_3_0_Cy", {.treasure = 300}), "");
    EXPECT_EQ(record(mateOne, "pair-mate", 150, 3), "");

    // Saturday: the treasure and the tournament have closed, the battle is 47 hours old.
    const int64_t saturday = monday + 5 * kDay;
    at(saturday + 7 * kHour);
    EXPECT_THAT(own(leadOne, "pair-lead", "1_1_1_1_0_0_Ann", {.battle = 49'968}), HasSubstr("denied"))
        << "no level of the leader's was won";
    // Nor a row of the team in the battle's group, which the game writes as it counts its own levels: the mate's
    // fifty levels of the week give theirs, the leader's none.
    const std::string battle = "/TeamBattleGroup/" + Jobs::IssueOf((monday + 6 * kDay) * 1000);
    ASSERT_EQ(leadTwo.Fails(Op::CommitDocument,
                            {{"path", battle}, {"write", "mergeFields"}, {"fields", ValueMap{{"TeamGroupNum_1", 1}}}}),
              "");
    const auto teamRow = [&](TestServer::Game& game, int64_t score) {
        return game.Fails(Op::CommitDocument, {{"path", battle + "/1/1"},
                                               {"write", "mergeFields"},
                                               {"fields", ValueMap{{"1", Format("7_Larks_1_{0}", score)}}}});
    };
    EXPECT_THAT(teamRow(leadOne, 49'968), HasSubstr("denied"));
    EXPECT_EQ(teamRow(mateTwo, 300), "");
    // The team's entry in the search index carries the same figure beside its group, for the jobs to take to the
    // group's row.
    const std::string battleIssue = Jobs::IssueOf((monday + 6 * kDay) * 1000);
    pair.store().UpdateChildren(DbPath("Team/7"), {{"z", Value(battleIssue + "/1/1/1")}});
    const auto indexed = [&](TestServer::Game& game, int64_t score) {
        return game.Fails(Op::UpdateChildren, {{"path", "Team/7"}, {"children", ValueMap{{"j", score}}}});
    };
    EXPECT_THAT(indexed(leadTwo, 49'968), HasSubstr("denied"));
    EXPECT_EQ(indexed(mateOne, 300), "");
    at(saturday + 12 * kHour);
    EXPECT_THAT(own(leadTwo, "pair-lead", "1_1_1_1_0_0_Ann", {.treasure = 103'686}), HasSubstr("denied"));
    EXPECT_THAT(own(leadOne, "pair-lead", "1_1_1_1_0_0_Ann", {.tournament = 34'566}), HasSubstr("denied"));
    EXPECT_THAT(own(newOne, "pair-new", "0_1_1_65_0_0_Di", {.treasure = 30, .tournament = 6}), HasSubstr("denied"))
        << "a first tournament score after its window closed";
    // A member whose game played the whole treasure offline and is back on Saturday: the fifty levels it tells of
    // give its treasure, as they would have while the window ran, and no more.
    EXPECT_THAT(own(awayOne, "pair-away", "0_1_1_150_0_0_Ed", {.treasure = 306}), HasSubstr("denied"));
    EXPECT_EQ(own(awayTwo, "pair-away", "0_1_1_150_0_0_Ed", {.treasure = 300}), "");
    // The mate's game still holds the treasure it wrote while the window ran, and now as last week's too.
    EXPECT_EQ(own(mateOne, "pair-mate", "0_1_1_150_3_0_Cy", {.treasure = 300, .lastTreasure = 300}), "");

    // A ladder week that began on the treasure's Monday: a never-played account's first row, and the mate's.
    const std::string ladder = TreasureWeek::LadderWeek(monday);
    const auto row = [&](TestServer::Game& game, const std::string& account, int64_t tier, int64_t items) {
        return game.Fails(Op::UpdateChildren,
                          {{"path", ladder + account}, {"children", ValueMap{{"L", tier}, {"P", items}}}});
    };
    TestServer::Game ghost(pair.two.address, "pair-ghost");
    EXPECT_THAT(row(ghost, "pair-ghost", 1, 27'528), HasSubstr("denied"));
    // An account whose game played offline from install meets the server on Saturday at level 80: its first record's
    // 79 levels may have been won this week, and give its row an item each.
    TestServer::Game offlineOne(pair.one.address, "pair-offline"), offlineTwo(pair.two.address, "pair-offline");
    ASSERT_EQ(record(offlineOne, "pair-offline", 80, 0), "");
    EXPECT_THAT(row(offlineTwo, "pair-offline", 1, 80), HasSubstr("denied"));
    EXPECT_EQ(row(offlineTwo, "pair-offline", 1, 79), "");
    EXPECT_THAT(row(mateTwo, "pair-mate", 1, 51), HasSubstr("denied"));
    EXPECT_EQ(row(mateOne, "pair-mate", 1, 50), "");

    // The next Monday the next treasure opens, and each game keeps last week's score beside it: the mate's the
    // server took, the leader's none.
    at(monday + 7 * kDay + kHour);
    EXPECT_THAT(own(leadTwo, "pair-lead", "1_1_1_1_0_0_Ann", {.lastTreasure = 103'686}), HasSubstr("denied"));
    EXPECT_THAT(own(mateOne, "pair-mate", "0_1_1_150_3_0_Cy", {.lastTreasure = 306}), HasSubstr("denied"));
    EXPECT_EQ(own(mateTwo, "pair-mate", "0_1_1_150_3_0_Cy", {.lastTreasure = 300}), "");
    Rules::SetLimits(kept);
}

// A guest who signs in to a new account takes their save there, and what the server remembers of how far their
// figures came goes with it: on the other server, the account's first ladder row (written before its record, as the
// game sends them at once) keeps the tier carried over from last week and the week's items, its member entry moves
// in the team with the treasure it scored, and they climb on as levels are won. Beside it, an account that another
// install signs in to carries none of that guest's.
TEST(ServerFigures, AGuestsFiguresGoOnUnderTheAccountItSignsInTo) {
    const Rules::Limits kept = Rules::CurrentLimits();
    UseContentLimits(kept);
    const Rules::EventTimes treasure = Rules::CurrentLimits().events.at(Rules::kTeamTreasureEvent);
    ASSERT_GT(treasure.period, 0) << "the content's times";
    ASSERT_GE(Rules::CurrentLimits().LadderTotalOf(10), 1) << "the content's ladder";
    const int64_t monday = TreasureWeek::NextMonday(treasure);
    using TreasureWeek::kDay;
    const auto at = TreasureWeek::At;
    Pair pair;
    pair.store().CommitDocument(DbPath(TreasureWeek::kGuestsTeam), DocumentWrite::MergeAll(TreasureWeek::GuestsTeam()),
                                std::nullopt);
    for (const auto& [node, children] : TreasureWeek::GuestsNodes(monday))
        pair.store().UpdateChildren(DbPath(node), children);
    const std::string week = TreasureWeek::LadderWeek(monday);

    const auto record = [](TestServer::Game& game, const std::string& account, int64_t level, int64_t keys) {
        return game.Fails(Op::UpdateChildren, {{"path", "UserData/" + account}, {"children", Record(level, keys)}});
    };
    const auto row = [&](TestServer::Game& game, const std::string& account, int64_t tier, int64_t items) {
        return game.Fails(Op::UpdateChildren,
                          {{"path", week + account}, {"children", ValueMap{{"L", tier}, {"P", items}}}});
    };
    const auto entry = [&](TestServer::Game& game, const std::string& account, int64_t level, int64_t treasure) {
        return game.Fails(Op::CommitDocument, {{"path", TreasureWeek::kGuestsTeam},
                                               {"write", "mergeFields"},
                                               {"fields", TreasureWeek::GuestsEntry(account, level, treasure)}});
    };

    // The guest plays the treasure's first day on the first server: thirty levels and seven keys, whose treasure its
    // game has still to send.
    TestServer::Game guest(pair.one.address, "move-guest", "move-install");
    at(monday - kDay / 2);
    ASSERT_EQ(record(guest, "move-guest", 100, 3), "");
    at(monday + kDay);
    ASSERT_EQ(record(guest, "move-guest", 130, 10), "");
    ASSERT_EQ(entry(guest, "move-guest", 130, 0), "");
    ASSERT_EQ(row(guest, "move-guest", 10, 30), "");
    // And it drew a place in the day's cup, where its row stands.
    const std::string cup = "/Cup_New/" + CupIssue();
    ASSERT_EQ(guest.Fails(Op::CommitDocument,
                          {{"path", cup}, {"write", "mergeFields"}, {"fields", ValueMap{{"GroupPlayerNum_2", 1}}}}),
              "");
    const auto cupRow = [&](TestServer::Game& game, const std::string& account, int64_t cups) {
        return game.Fails(Op::CommitDocument,
                          {{"path", cup + "/2/1"},
                           {"write", "mergeFields"},
                           {"fields", ValueMap{{"1", Format("Gus_1_1_0_0_5_{0}|{1}", cups, account)}}}});
    };
    ASSERT_EQ(cupRow(guest, "move-guest", 12), "");
    // And it drew the team's place in the week's battle group, where its mates write the team's row.
    const std::string battle = "/TeamBattleGroup/" + Jobs::IssueOf((monday + 6 * kDay) * 1000);
    ASSERT_EQ(guest.Fails(Op::CommitDocument,
                          {{"path", battle}, {"write", "mergeFields"}, {"fields", ValueMap{{"TeamGroupNum_1", 1}}}}),
              "");
    const auto teamRow = [&](TestServer::Game& game, int64_t score) {
        return game.Fails(Op::CommitDocument, {{"path", battle + "/1/1"},
                                               {"write", "mergeFields"},
                                               {"fields", ValueMap{{"1", Format("7_Wrens_1_{0}", score)}}}});
    };
    ASSERT_EQ(teamRow(guest, 0), "");

    // Signed in the next day on the other server to a new account, which takes the save.
    TestServer::Game moving(pair.two.address, "move-guest", "move-install");
    const Value user = moving.link->Request(Op::SignIn, {{"provider", 1}, {"user", ""}});
    ASSERT_TRUE(user.Member("user").IsText());
    const std::string account = "Account_1_" + user.Member("user").AsText();
    moving.link->UseAccount(account);
    at(monday + 2 * kDay);
    EXPECT_EQ(row(moving, account, 10, 30), "") << "the week's row, before the record";
    EXPECT_EQ(record(moving, account, 130, 10), "");
    EXPECT_THAT(entry(moving, account, 130, 223), HasSubstr("denied")) << "more than the day's levels give";
    EXPECT_EQ(entry(moving, account, 130, 150), "") << "the entry moved, with its treasure";
    EXPECT_EQ(cupRow(moving, account, 12), "") << "the cup's place, under the account";
    TestServer::Game lead(pair.one.address, "move-lead");
    EXPECT_EQ(teamRow(lead, 6), "") << "the team's place, drawn by the member who moved";
    const Document team = pair.store().GetDocument(DbPath("/TeamData/Team/0/7"));
    EXPECT_TRUE(team.fields.at("members").AsMap().contains(account));
    EXPECT_FALSE(team.fields.at("members").AsMap().contains("move-guest"));
    // Five levels on, through the first server.
    TestServer::Game played(pair.one.address, account, "move-install");
    at(monday + 2 * kDay + 90);
    EXPECT_THAT(entry(played, account, 130, 1'000), HasSubstr("denied")) << "no level won since";
    EXPECT_EQ(record(played, account, 135, 10), "");
    EXPECT_THAT(entry(played, account, 135, 186), HasSubstr("denied")) << "more than five levels give";
    EXPECT_EQ(entry(played, account, 135, 180), "");
    EXPECT_EQ(row(played, account, 10, 35), "");

    // A new account the game signs in to, which it then plays.
    const auto signsInToANewAccount = [](TestServer::Game& game) {
        const Value user = game.link->Request(Op::SignIn, {{"provider", 1}, {"user", ""}});
        EXPECT_TRUE(user.Member("user").IsText());
        const std::string made = "Account_1_" + (user.Member("user").IsText() ? user.Member("user").AsText() : "");
        game.link->UseAccount(made);
        return made;
    };
    // Another install's new account carries nothing of the guest's: its first row is what its own levels give.
    TestServer::Game other(pair.two.address, "move-other", "other-install");
    const std::string otherAccount = signsInToANewAccount(other);
    EXPECT_THAT(row(other, otherAccount, 10, 30), HasSubstr("denied"));
    EXPECT_THAT(cupRow(other, otherAccount, 12), HasSubstr("denied"));

    // The install makes a second new account while it still plays the guest: the figures went to the first, so the
    // second carries none of them, and one player's scores do not count twice.
    TestServer::Game again(pair.one.address, "move-guest", "move-install");
    const std::string second = signsInToANewAccount(again);
    EXPECT_THAT(row(again, second, 10, 30), HasSubstr("denied"));
    EXPECT_THAT(entry(again, second, 130, 150), HasSubstr("denied")) << "the guest's treasure, counted once";
    Rules::SetLimits(kept);
}

// A player's ladder rows as the game writes them with each level won at its first try, one item a level, the tier
// the game's own for the items and the tier carried from the week before, through two servers on one database:
// every tier to the top and over the week's turn is taken, at a level every 16 seconds and every two minutes, and
// the public record's level and keys with it. Beside each road, at the same moments, the forged rows stay refused:
// another player's first row at a tier above what its items reach, and items that no level won.
TEST(ServerFigures, ALadderClimbedAsTheGameClimbsItIsTakenToTheTopTierAndOverTheWeeksTurn) {
    Driver driver;
    driver.OpenStage();
    const Rules::Limits kept = Rules::CurrentLimits();
    UseContentLimits(kept);
    Pair pair;
    const std::string& one = pair.one.address;
    const std::string& two = pair.two.address;
    int tiers = 0;
    for (const LadderRewardVo& row : LadderRewardCFG::Rows()) tiers += row.Type <= 99 ? 1 : 0;
    // The game's base for a week that starts at `tier`: the items that reach it (LadderData::Init).
    const auto baseOf = [&](int tier) { return tier > 1 ? ActivityMgr::GetLadderTierReward(tier - 1)->Score : 0; };
    // A Monday, a week from now: each ladder week runs from one to the next.
    constexpr int64_t kDay = 86'400, kFirstMonday = 1'767'571'200;
    const int64_t monday =
        (WallClock::NowMs() / 1000 - kFirstMonday) / (7 * kDay) * (7 * kDay) + kFirstMonday + 7 * kDay;
    const auto weekOf = [&](int week) {
        return "LadderTournamentData/" + Jobs::IssueOf((monday + (week + 1) * 7 * kDay) * 1000) + "/";
    };
    struct Road {
        int64_t secondsALevel;
        int levels;
    };
    // The fast player climbs past the top and keeps it; the slow one plays two weeks of a few tiers.
    const Road roads[] = {{16, 0}, {120, 40}};
    for (const Road& road : roads) {
        const std::string account = Format("ladder-{0}", road.secondsALevel);
        TestServer::Game games[] = {{one, account, account + "-install"}, {two, account, account + "-install"}};
        // To the top, and on past the items that keep it; the next week starts there.
        const int toTheTop = int(Rules::CurrentLimits().LadderTotalOf(tiers)) + 45;
        int64_t now = monday - kDay;
        int64_t level = 60, keys = 0;
        const auto at = [&](int64_t seconds) { WallClock::Simulate(seconds * 1000); };
        const auto record = [&](TestServer::Game& game) {
            return game.Fails(Op::UpdateChildren, {{"path", "UserData/" + account},
                                                   {"children", ValueMap{{"N", "Cy"}, {"L", level}, {"K", keys}}}});
        };
        const auto row = [&](TestServer::Game& game, int week, int64_t tier, int64_t items) {
            return game.Fails(Op::UpdateChildren,
                              {{"path", weekOf(week) + account},
                               {"children", ValueMap{{"N", "Cy"}, {"L", tier}, {"P", items}, {"R", 44}}}});
        };
        at(now);
        ASSERT_EQ(record(games[0]), "");
        int tier = 1;
        for (int week = 0; week < 2; ++week) {
            now = monday + week * 7 * kDay + 3'600;
            const int base = baseOf(tier);
            const int levels = road.levels > 0 ? road.levels : week == 0 ? toTheTop : 45;
            for (int items = 1; items <= levels; ++items) {
                now += road.secondsALevel;
                at(now);
                ++level;
                keys += 2;
                TestServer::Game& game = games[items % 2];
                ASSERT_EQ(record(game), "") << account << " level " << level;
                if (week == 0 && items == 10) {
                    // An account whose game told of ten levels won since the week began, at its first row.
                    const std::string another = account + "-other";
                    TestServer::Game other(game.link == games[0].link ? two : one, another);
                    const auto first = [&](int64_t tier) {
                        return other.Fails(Op::UpdateChildren,
                                           {{"path", weekOf(week) + another},
                                            {"children", ValueMap{{"N", "Di"}, {"L", tier}, {"P", items}}}});
                    };
                    const auto otherAt = [&](int64_t otherLevel) {
                        return other.Fails(Op::UpdateChildren, {{"path", "UserData/" + another},
                                                                {"children", ValueMap{{"L", otherLevel}}}});
                    };
                    at(monday - kDay);
                    ASSERT_EQ(otherAt(60), "");
                    at(now);
                    ASSERT_EQ(otherAt(70), "");
                    const int64_t reached = ActivityMgr::GetLadderTierByItemCount(items);
                    EXPECT_THAT(first(reached + 1), HasSubstr("denied")) << "a first tier above its items";
                    EXPECT_EQ(first(reached), "");
                    // The player's own row, with a level won since its last but more items than it and its keys.
                    EXPECT_THAT(row(game, week, tier, items + 3), HasSubstr("denied")) << "items no level won";
                }
                tier = ActivityMgr::GetLadderTierByItemCount(base + items);
                ASSERT_EQ(row(game, week, tier, items), "")
                    << account << " week " << week << ", tier " << tier << " at " << items << " items";
            }
            if (road.levels == 0) EXPECT_EQ(tier, tiers) << "the top tier";
        }
    }
    Rules::SetLimits(kept);
}
