// What a player earns and what they go by, against two servers on one database as behind one balancer, driven by the
// game's own link as a forger would drive it, beside the honest request: one account on two devices, each on its
// own server, climbs its level as levels are won; a cup's cups count from the player's own entry, drawn through one
// server and written through the other; a mate's name is not taken in a look-alike through either.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "server/Handler.h"
#include "services/TestServer.h"

#include <gmock/gmock.h>

#include <chrono>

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
    // The tablet, behind the phone, writes what it holds; the phone wins the next level.
    EXPECT_EQ(write(tablet, Record(38, 3)), "");
    WallClock::Simulate(start + 16'000);
    EXPECT_EQ(write(phone, Record(41, 9)), "");
    // Weeks offline, back at level 300 through the other server.
    WallClock::Simulate(start + 21 * 86'400'000LL);
    EXPECT_EQ(write(tablet, Record(300, 40)), "");
    EXPECT_EQ(pair.store().GetNode(DbPath(record + "/L")).value, Value(300));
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
