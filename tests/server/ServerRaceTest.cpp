// What no number of servers lets two writes both pass: two servers on one database, and the same player's two
// writes sent at the same moment, one through each. Of each pair at most one holds, and the other is refused in the
// rule's own words, never told that the database cannot be reached.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "server/Handler.h"
#include "server/store/Postgres.h"
#include "server/wire/LoadClients.h"
#include "services/TestServer.h"
#include "services/jobs/Jobs.h"
#include "services/rules/Rules.h"

#include <gmock/gmock.h>

// Named, as the sources of one batch share what is unnamed.
namespace race {

// A player's game on one server, speaking the wire itself as an attacker's would: every answer's words are its own.
class Game {
public:
    Game(const std::string& address, const std::string& account) : wire("127.0.0.1", TestServer::PortOf(address)) {
        wire.Send(ValueMap{{"id", ++id},
                           {"op", Wire::OpName(Op::Session)},
                           {"credential", "race-credential-of-the-player-" + account},
                           {"account", account}});
        token = wire.Read().Member("ok").Member("token").AsText();
    }
    void Send(Op op, ValueMap arguments) {
        arguments["id"] = ++id;
        arguments["op"] = Wire::OpName(op);
        arguments["token"] = token;
        wire.Send(arguments);
    }
    // The answer of the last request sent: its error, "" when it held.
    std::string Answer() {
        const Value answer = wire.Read();
        if (answer.Member("error").IsText()) return answer.Member("error").AsText();
        return answer.Member("ok").Member("held") == Value(false) ? "not held" : "";
    }
    std::string Fails(Op op, ValueMap arguments) {
        Send(op, std::move(arguments));
        return Answer();
    }
    Value Request(Op op, ValueMap arguments) {
        Send(op, std::move(arguments));
        return wire.Read().Member("ok");
    }
    const std::string& Token() const { return token; }
    // A request that names another session's token in place of its own.
    std::string FailsNaming(const std::string& other, Op op, ValueMap arguments) {
        const std::string own = std::exchange(token, other);
        Send(op, std::move(arguments));
        token = own;
        return Answer();
    }

private:
    SlowReader wire;
    std::string token;
    int64_t id = 0;
};

constexpr int kRounds = 16;

ValueMap Parsed(std::string_view json) { return Json::Parse(json).value().AsMap(); }

// Team time: seconds from the team records' base.
using TestServer::TeamNow;

// The running ladder week's issue: the day it ends, three days on.
std::string LadderWeek() { return Jobs::IssueOf(WallClock::NowMs() + 3 * 86'400'000LL); }

struct Write {
    Op op;
    ValueMap arguments;
};

Write TeamDocument(const std::string& path, std::string_view fields) {
    return {Op::CommitDocument, {{"path", path}, {"write", "mergeFields"}, {"fields", Parsed(fields)}}};
}
Write Children(const std::string& path, std::string_view children) {
    return {Op::UpdateChildren, {{"path", path}, {"children", Parsed(children)}}};
}

// Open team 11 led by "ann" and open team 12 led by "bo"; "pat" is in none, and plays on both servers.
class ServerRace : public testing::Test {
public:
    // The chat's allowance apart, which its own test meets: the races post their gifts fast.
    static ServerSettings Settings() {
        ServerSettings settings;
        settings.chatPerMinute = 0;
        return settings;
    }
    explicit ServerRace(ServerSettings settings = Settings())
        : one(TestServer::Start(settings, RuleChecks)), two([&] {
              settings.database = one.server->GetStore().ConnectionText();
              return TestServer::Start(settings, RuleChecks);
          }()) {}

    Store& store() { return one.server->GetStore(); }

    // Each team as it stands at the start of a round, written as the jobs write: judged by no rule.
    void Seed(int id, std::string_view json) {
        const DbPath path = DbPath("/TeamData/Team/0").Child(std::to_string(id));
        store().CommitDocument(path, DocumentWrite::Delete(), std::nullopt);
        store().CommitDocument(path, DocumentWrite::MergeAll(Parsed(json)), std::nullopt);
    }
    void TwoOpenTeams() {
        Seed(11, R"({"name":"Larks","teamType":1,"memberNum":1,"members":{"ann":"1_1_1_40_3_0_Ann"}})");
        Seed(12, R"({"name":"Wrens","teamType":1,"memberNum":1,"members":{"bo":"1_1_1_40_3_0_Bo"}})");
        store().CommitDocument(DbPath("/TeamData/Team"), DocumentWrite::MergeAll({{"TeamCount", 12}}), std::nullopt);
    }

    // `first` through the first server and `second` through the second, sent at once: each answer's error, "" when
    // it held.
    std::pair<std::string, std::string> Race(Game& a, const Write& first, Game& b, const Write& second) {
        a.Send(first.op, first.arguments);
        b.Send(second.op, second.arguments);
        const std::string x = a.Answer();
        return {x, b.Answer()};
    }

    // Races the pair `kRounds` times from the world `start` makes: at most one of each pair holds, and every write
    // that does not is refused as `refusal` says.
    void AtMostOneHolds(const std::string& invariant, const std::function<void()>& start,
                        const std::function<Write()>& first, const std::function<Write()>& second, Game& a, Game& b,
                        const testing::Matcher<const std::string&>& refusal) {
        int both = 0;
        for (int round = 0; round < kRounds; ++round) {
            start();
            const auto [x, y] = Race(a, first(), b, second());
            if (x.empty() && y.empty()) ++both;
            for (const std::string& error : {x, y}) {
                if (!error.empty()) EXPECT_THAT(error, refusal) << invariant;
            }
        }
        EXPECT_EQ(both, 0) << invariant << ": both held in " << both << " of " << kRounds;
    }

    TestServer::Started one, two;
};

TEST_F(ServerRace, APlayerJoinsOneTeamThoughTwoServersTakeTheirJoinsAtOnce) {
    Game onOne(one.address, "pat"), onTwo(two.address, "pat");
    // The honest join still passes, through either server.
    TwoOpenTeams();
    const Write joinLarks = TeamDocument(
        "/TeamData/Team/0/11", R"({"members":{"ann":"1_1_1_40_3_0_Ann","pat":"0_1_1_30_2_0_Pat"},"memberNum":2})");
    const Write joinWrens = TeamDocument(
        "/TeamData/Team/0/12", R"({"members":{"bo":"1_1_1_40_3_0_Bo","pat":"0_1_1_30_2_0_Pat"},"memberNum":2})");
    EXPECT_EQ(onTwo.Fails(joinWrens.op, joinWrens.arguments), "");
    AtMostOneHolds(
        "one team a player", [&] { TwoOpenTeams(); }, [&] { return joinLarks; }, [&] { return joinWrens; }, onOne,
        onTwo, testing::HasSubstr("a player is in one team at a time"));
}

TEST_F(ServerRace, APlayerFoundsThreeTeamsADayThoughTwoServersTakeTheirFoundingsAtOnce) {
    Game onOne(one.address, "pat"), onTwo(two.address, "pat");
    int next = 20;
    const auto found = [&](int id) {
        return TeamDocument(Format("/TeamData/Team/0/{0}", id),
                            R"({"name":"Finches","memberNum":1,"members":{"pat":"1_1_1_30_2_0_Pat"}})");
    };
    const auto draw = [&](Game& game, int id) {
        return game.Fails(
            Op::CommitDocument,
            {{"path", "/TeamData/Team"}, {"write", "mergeFields"}, {"fields", ValueMap{{"TeamCount", id}}}});
    };
    // Two teams founded today and left: the third is the day's last, whichever server founds it.
    const auto start = [&] {
        for (const int last : {next - 1, next})
            store().CommitDocument(DbPath(Format("/TeamData/Team/0/{0}", last)), DocumentWrite::Delete(), std::nullopt);
        store().CommitDocument(DbPath("/TeamData/Team"), DocumentWrite::MergeAll({{"TeamCount", next}}), std::nullopt);
        Postgres(store().ConnectionText()).Run("DELETE FROM drawers WHERE counter LIKE 'TeamsFounded/%'");
        for (int founded = 0; founded < 2; ++founded) {
            ++next;
            ASSERT_EQ(draw(onOne, next) + onOne.Fails(found(next).op, found(next).arguments) +
                          onOne.Fails(Op::CommitDocument,
                                      {{"path", Format("/TeamData/Team/0/{0}", next)}, {"write", "delete"}}),
                      "");
        }
        ASSERT_EQ(draw(onOne, next + 1) + draw(onTwo, next + 2), "");
        next += 2;
    };
    AtMostOneHolds(
        "three teams a day", start, [&] { return found(next - 1); }, [&] { return found(next); }, onOne, onTwo,
        testing::AnyOf(testing::HasSubstr("no more new teams today"),
                       testing::HasSubstr("a player is in one team at a time")));
}

// A pass gift goes once a season from each member, a season known by its id: two gifts, at the two ends of the time
// that a device's clock may be off by, name at most one season that is running, once.
TEST_F(ServerRace, AMemberGivesOnePassGiftASeasonThoughTwoServersTakeTwoAtOnce) {
    // The pass's seasons as the content gives them: two weeks each, one after another.
    Rules::Limits limits = Rules::CurrentLimits();
    const Rules::Limits saved = limits;
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Rules::SetLimits(saved); });
    const int64_t season = 14 * 86'400;
    limits.events[Rules::kBattlePassEvent] = {.firstStart = 1'767'254'400, .period = season, .length = season};
    limits.passSeasonSeconds = season;
    Rules::SetLimits(limits);
    const int64_t now = WallClock::NowMs() / 1000;
    const int64_t seasonEnds = now + season - (now - 1'767'254'400) % season - 1'748'000'000;

    Game onOne(one.address, "pat"), onTwo(two.address, "pat");
    TwoOpenTeams();
    Seed(11, R"({"name":"Larks","teamType":1,"memberNum":2,
        "members":{"ann":"1_1_1_40_3_0_Ann","pat":"0_1_1_30_2_0_Pat"}})");
    const auto gift = [&](int64_t number, int64_t ends) {
        const ValueMap message{
            {"L", std::to_string(TeamNow())}, {"T", 6}, {"I", "pat"}, {"N", "Pat"}, {"M", std::to_string(ends)}};
        return Write{Op::UpdateChildren,
                     {{"path", "TeamData/11/Msg"}, {"children", ValueMap{{std::to_string(number), message}}}}};
    };
    const auto draw = [&] {
        return onOne.Request(Op::IncrementNode, {{"path", "TeamData/11/MsgCount"}}).Member("value").AsInteger();
    };
    // The honest gift of the season that runs.
    const Write honest = gift(draw(), seasonEnds);
    EXPECT_EQ(onTwo.Fails(honest.op, honest.arguments), "");

    int64_t first = 0;
    const auto start = [&] {
        Postgres(store().ConnectionText()).Run("DELETE FROM drawers WHERE counter LIKE 'Pass%'");
        first = draw();
        draw();
    };
    AtMostOneHolds(
        "one pass gift a season", start, [&] { return gift(first, TeamNow() - 590); },
        [&] { return gift(first + 1, TeamNow() + season + 590); }, onOne, onTwo,
        testing::AnyOf(testing::HasSubstr("one pass gift a season"),
                       testing::HasSubstr("a pass gift goes with a season that is running")));
}

// A member asks for lives every four hours: of two requests under two new numbers at once, one stands.
TEST_F(ServerRace, AMemberAsksForLivesOnceInFourHoursThoughTwoServersTakeTwoRequestsAtOnce) {
    Game onOne(one.address, "pat"), onTwo(two.address, "pat");
    TwoOpenTeams();
    Seed(11, R"({"name":"Larks","teamType":1,"memberNum":2,
        "members":{"ann":"1_1_1_40_3_0_Ann","pat":"0_1_1_30_2_0_Pat"}})");
    const auto ask = [&](int64_t number) {
        return Children("TeamData/11/LifeRequest",
                        Json::Print(ValueMap{{"pat", ValueMap{{"I", std::to_string(number)}, {"T", 5}, {"C", 0}}}}));
    };
    int64_t number = 0;
    const auto start = [&] {
        Postgres(store().ConnectionText()).Run("DELETE FROM drawers WHERE counter LIKE 'Lives%'");
        store().CommitNode(DbPath("TeamData/11/LifeRequest"), Value(), std::nullopt);
        number += 2;
    };
    AtMostOneHolds(
        "one life request in four hours", start, [&] { return ask(number - 1); }, [&] { return ask(number); }, onOne,
        onTwo, testing::HasSubstr("one life request every four hours"));
}

// A mate gives so many cards a day, to anyone in the team: of the day's last two, given to two mates at once (two
// mailboxes, so two places that no lock of one of them holds apart), one goes.
TEST_F(ServerRace, AMateGivesSoManyCardsADayThoughTwoServersTakeTheLastTwoAtOnce) {
    Game onOne(one.address, "pat"), onTwo(two.address, "pat");
    TwoOpenTeams();
    Seed(11, R"({"name":"Larks","teamType":1,"memberNum":4,"members":{"ann":"1_1_1_40_3_0_Ann",
        "pat":"0_1_1_30_2_0_Pat","cy":"0_1_1_20_1_0_Cy","dee":"0_1_1_20_1_0_Dee"}})");
    for (const char* mate : {"ann", "cy", "dee"})
        store().CommitNode(DbPath("UserData").Child(mate).Child("T"), Value("11_Larks_1"), std::nullopt);
    // What waits in each mailbox, as the giver's game read it.
    std::map<std::string, ValueMap> boxes;
    int64_t key = 1;
    const auto give = [&](const std::string& mate) {
        boxes[mate][std::to_string(++key)] = "1_1_3_1_Pat";
        return Write{Op::UpdateChildren, {{"path", "UserData/" + mate}, {"children", ValueMap{{"C", boxes[mate]}}}}};
    };
    const int64_t allowed = Rules::CurrentLimits().cardsPerDay;
    // The honest gifts of the day but its last, through either server.
    const auto start = [&] {
        Postgres(store().ConnectionText()).Run("DELETE FROM drawers WHERE counter LIKE 'CardsGiven/%'");
        boxes.clear();
        for (const char* mate : {"ann", "cy", "dee"})
            store().CommitNode(DbPath("UserData").Child(mate).Child("C"), Value(), std::nullopt);
        for (int64_t given = 0; given + 1 < allowed; ++given) {
            const Write honest = give("ann");
            ASSERT_EQ((given % 2 ? onTwo : onOne).Fails(honest.op, honest.arguments), "");
        }
    };
    AtMostOneHolds(
        "so many cards a day", start, [&] { return give("cy"); }, [&] { return give("dee"); }, onOne, onTwo,
        testing::HasSubstr("no more cards to give today"));
}

// The last two members leave at once: one leaves by removing themselves, and the last deletes the team, which no
// write leaves standing with no members.
TEST_F(ServerRace, TheLastMembersLeavingAtOnceLeaveNoTeamStandingEmpty) {
    Game pat(one.address, "pat"), ann(two.address, "ann");
    const auto start = [&] {
        Seed(11, R"({"name":"Larks","teamType":1,"memberNum":2,
            "members":{"ann":"1_1_1_40_3_0_Ann","pat":"0_1_1_30_2_0_Pat"}})");
    };
    const auto leaves = [&](const std::string& who) {
        return TeamDocument("/TeamData/Team/0/11", who == "pat"
                                                       ? R"({"members":{"ann":"1_1_1_40_3_0_Ann"},"memberNum":1})"
                                                       : R"({"members":{"pat":"1_1_1_30_2_0_Pat"},"memberNum":1})");
    };
    for (int round = 0; round < kRounds; ++round) {
        start();
        Race(pat, leaves("pat"), ann, leaves("ann"));
        const Document team = store().GetDocument(DbPath("/TeamData/Team/0/11"));
        ASSERT_TRUE(team.exists);
        EXPECT_EQ(team.fields.at("members").AsMap().size(), 1u) << "one of them is still in it";
    }
}

// A team from before a team had one leader, with two, both active today: each demotes the other at the same moment,
// and the team keeps one of them as its leader.
TEST_F(ServerRace, TwoLeadersDemotingEachOtherAtOnceLeaveTheTeamALeader) {
    Game pat(one.address, "pat"), ann(two.address, "ann");
    const auto start = [&] {
        const std::string today = std::to_string(TeamNow()) + "_0_2";
        Seed(11, R"({"name":"Larks","teamType":1,"memberNum":2,
            "members":{"ann":"1_1_1_40_3_0_Ann","pat":"1_1_1_30_2_0_Pat"},
            "memberDatas":{"ann":")" +
                     today + R"(","pat":")" + today + R"("}})");
    };
    const auto demotes = [&](const std::string& who) {
        return TeamDocument("/TeamData/Team/0/11",
                            who == "pat" ? R"({"members":{"ann":"0_1_1_40_3_0_Ann","pat":"1_1_1_30_2_0_Pat"}})"
                                         : R"({"members":{"ann":"1_1_1_40_3_0_Ann","pat":"0_1_1_30_2_0_Pat"}})");
    };
    AtMostOneHolds(
        "one leader", start, [&] { return demotes("pat"); }, [&] { return demotes("ann"); }, pat, ann,
        testing::HasSubstr("refused"));
    start();
    Race(pat, demotes("pat"), ann, demotes("ann"));
    const Document team = store().GetDocument(DbPath("/TeamData/Team/0/11"));
    int leaders = 0;
    for (const auto& [key, member] : team.fields.at("members").AsMap()) leaders += member.AsText()[0] == '1';
    EXPECT_EQ(leaders, 1);
}

// Each forgery the review sent, through either server as an attacker's client sends it, beside the honest request
// that must still pass at the same moment: no leader beside the leader, a role written one way, nobody but a member
// changing their own entry, no token but the connection's own, no team index or team documents read whole, and
// figures nobody earned.
TEST_F(ServerRace, EachForgeryIsRefusedThroughEitherServerBesideTheHonestRequest) {
    // A Friday noon: the team's week, and its treasure, half a day old.
    constexpr int64_t kAFriday = 1'767'312'000;
    constexpr int64_t kWeek = 7 * 86'400;
    WallClock::Simulate((kAFriday + ((WallClock::NowMs() / 1000 - kAFriday) / kWeek + 1) * kWeek + 12 * 3'600) * 1000);
    // The ladder's tiers as the content gives them.
    Rules::Limits limits = Rules::CurrentLimits();
    limits.ladderTotals = {3,  6,   10,  15,  20,  26,  32,  39,  46,  54,  62,  71,  80,
                           90, 100, 111, 122, 134, 146, 159, 172, 186, 200, 215, 230, 270};
    Rules::SetLimits(limits);
    struct Row {
        const char* name;
        // What the forgery is told; a rule's refusal where none is named.
        const char* refusal;
        std::function<std::string(Game& ann, Game& pat, const std::string& address)> forged;
        std::function<std::string(Game& ann, Game& pat, const std::string& address)> honest;
    };
    const auto members = [](std::string_view ann, std::string_view pat) {
        return TeamDocument(
            "/TeamData/Team/0/11",
            Format(R"({{"members":{{"ann":"{0}_1_1_40_3_0_Ann","pat":"{1}_1_1_30_2_0_Pat"}}}})", ann, pat));
    };
    const auto send = [](Game& game, const Write& write) { return game.Fails(write.op, write.arguments); };
    const auto activity = [](int64_t treasure) {
        return TeamDocument(
            "/TeamData/Team/0/11",
            Format(R"({{"memberDatas":{{"ann":"{0}_0_2","pat":"{0}_0_2_{1}"}}}})", TeamNow(), treasure));
    };
    // Pat's game tells the server of ten levels won, the last just now, after it last told of its level before the
    // week and the ladder's week began: what pat's treasure and ladder items come from. Each row's store forgets
    // what it noted, and keeps pat's record: the next row's levels lie above it.
    int64_t patsLevel = 30;
    const auto tenLevels = [&](Game& pat) {
        const int64_t now = WallClock::NowMs();
        WallClock::Simulate(now - 6 * 86'400'000LL);
        std::string verdicts = send(pat, Children("UserData/pat", Format(R"({{"L":{0}}})", patsLevel += 20)));
        WallClock::Simulate(now);
        return verdicts + send(pat, Children("UserData/pat", Format(R"({{"L":{0}}})", patsLevel + 10)));
    };
    // Pat's game played offline from install and meets the server first now, at a level: every level of that first
    // record may have been won this week, and gives the week's ladder row an item.
    const auto firstRecordAnd = [&](Game& pat, int64_t itemsPastItsLevels) {
        const std::string verdict = send(pat, Children("UserData/pat", Format(R"({{"L":{0}}})", patsLevel += 20)));
        return verdict + send(pat, Children("LadderTournamentData/" + LadderWeek() + "/pat",
                                            Format(R"({{"L":1,"P":{0}}})", patsLevel - 1 + itemsPastItsLevels)));
    };
    const Row kRows[] = {
        {"the leader gives the leader's role and keeps their own", nullptr,
         [&](Game& ann, Game&, const std::string&) { return send(ann, members("1", "1")); },
         [&](Game& ann, Game&, const std::string&) { return send(ann, members("0", "1")); }},
        {"a role written with a leading zero", nullptr,
         [&](Game& ann, Game&, const std::string&) { return send(ann, members("1", "01")); },
         [&](Game& ann, Game&, const std::string&) { return send(ann, members("1", "2")); }},
        {"a plain member writes the member list with only themselves in it", nullptr,
         [&](Game&, Game& pat, const std::string&) {
             return send(
                 pat, TeamDocument("/TeamData/Team/0/11", R"({"memberNum":1,"members":{"pat":"0_1_1_30_2_0_Pat"}})"));
         },
         [&](Game&, Game& pat, const std::string&) {
             return send(pat, TeamDocument("/TeamData/Team/0/11",
                                           R"({"members":{"ann":"1_1_1_40_3_0_Ann","pat":"0_1_1_31_2_0_Pat"}})"));
         }},
        {"a request in another connection's session, and one on a connection with no session",
         "sign in first / a token is good only on the connection its session began on",
         [&](Game& ann, Game& pat, const std::string& address) {
             ValueMap request{{"id", 1},
                              {"op", Wire::OpName(Op::UpdateChildren)},
                              {"path", "UserData/ann"},
                              {"children", ValueMap{{"N", "Pat"}}},
                              {"token", ann.Token()}};
             SlowReader bare("127.0.0.1", TestServer::PortOf(address));
             bare.Send(request);
             const Value answer = bare.Read();
             return std::string(answer.Member("error").IsText() ? answer.Member("error").AsText() : "") + " / " +
                    pat.FailsNaming(ann.Token(), Op::UpdateChildren,
                                    {{"path", "UserData/ann"}, {"children", ValueMap{{"N", "Pat"}}}});
         },
         [&](Game& ann, Game&, const std::string&) { return send(ann, Children("UserData/ann", R"({"N":"Ann"})")); }},
        {"every team document, and the whole team index, read at once", nullptr,
         [&](Game&, Game& pat, const std::string&) {
             return pat.Fails(Op::GetCollection, {{"path", "/TeamData/Team/0"}}) + " / " +
                    pat.Fails(Op::GetNode, {{"path", "Team"}});
         },
         [&](Game&, Game& pat, const std::string&) {
             return pat.Fails(Op::GetDocument, {{"path", "/TeamData/Team/0/11"}}) +
                    pat.Fails(Op::GetNode, {{"path", "Team/11"}});
         }},
        {"the treasure of members who left, in a team nobody left", nullptr,
         [&](Game&, Game& pat, const std::string&) {
             return send(pat, TeamDocument("/TeamData/Team/0/11", R"({"leftMemberTreasureScore":5184300})"));
         },
         [&](Game&, Game& pat, const std::string&) { return tenLevels(pat) + send(pat, activity(60)); }},
        {"a member's own treasure far past the levels since the window opened, at its first write", nullptr,
         [&](Game&, Game& pat, const std::string&) { return send(pat, activity(103'686)); },
         [&](Game&, Game& pat, const std::string&) { return tenLevels(pat) + send(pat, activity(60)); }},
        {"a member's own treasure past the levels they won, at its first write", nullptr,
         [&](Game&, Game& pat, const std::string&) { return tenLevels(pat) + send(pat, activity(66)); },
         [&](Game&, Game& pat, const std::string&) { return tenLevels(pat) + send(pat, activity(60)); }},
        {"a ladder row of the top tier from an account that never played a ladder week", nullptr,
         [&](Game&, Game& pat, const std::string&) {
             return send(pat, Children("LadderTournamentData/" + LadderWeek() + "/pat", R"({"L":26,"P":40})"));
         },
         [&](Game&, Game& pat, const std::string&) {
             return tenLevels(pat) +
                    send(pat, Children("LadderTournamentData/" + LadderWeek() + "/pat", R"({"L":1,"P":2})"));
         }},
        {"a first ladder row of more items than its player won levels", nullptr,
         [&](Game&, Game& pat, const std::string&) {
             return tenLevels(pat) +
                    send(pat, Children("LadderTournamentData/" + LadderWeek() + "/pat", R"({"L":1,"P":11})"));
         },
         [&](Game&, Game& pat, const std::string&) {
             return tenLevels(pat) +
                    send(pat, Children("LadderTournamentData/" + LadderWeek() + "/pat", R"({"L":1,"P":10})"));
         }},
        {"a first ladder row of more items than its player's first record holds levels", nullptr,
         [&](Game&, Game& pat, const std::string&) { return firstRecordAnd(pat, 1); },
         [&](Game&, Game& pat, const std::string&) { return firstRecordAnd(pat, 0); }},
    };
    for (const Row& row : kRows) {
        for (const TestServer::Started* server : {&one, &two}) {
            for (const bool isForged : {true, false}) {
                store().Connection().Run("TRUNCATE drawers");
                Seed(11, Format(R"({{"name":"Larks","teamType":1,"memberNum":2,
                    "members":{{"ann":"1_1_1_40_3_0_Ann","pat":"0_1_1_30_2_0_Pat"}},
                    "memberDatas":{{"ann":"{0}_0_2","pat":"{0}_0_2"}}}})",
                                TeamNow()));
                Game ann(server->address, "ann"), pat(server->address, "pat");
                const std::string verdict = (isForged ? row.forged : row.honest)(ann, pat, server->address);
                if (isForged && row.refusal) {
                    EXPECT_EQ(verdict, row.refusal) << row.name << " through " << server->address;
                } else if (isForged) {
                    EXPECT_THAT(verdict, testing::StartsWith("refused")) << row.name << " through " << server->address;
                } else {
                    EXPECT_EQ(verdict, "") << row.name << " through " << server->address;
                }
            }
        }
    }
}

// One account chats as fast as its allowance, however many connections and servers it posts through; a mate's
// message still goes.
class ServerChat : public ServerRace {
public:
    ServerChat() : ServerRace(ServerSettings()) {}
};

TEST_F(ServerChat, OneAccountsMessagesOverFourConnectionsOfTwoServersKeepToItsAllowance) {
    TwoOpenTeams();
    Seed(11, R"({"name":"Larks","teamType":1,"memberNum":2,
        "members":{"ann":"1_1_1_40_3_0_Ann","pat":"0_1_1_30_2_0_Pat"}})");
    Game first(one.address, "pat"), second(two.address, "pat"), third(one.address, "pat"), fourth(two.address, "pat");
    Game* const flooders[] = {&first, &second, &third, &fourth};
    constexpr int kEach = 20;
    int64_t last = 0;
    for (int drawn = 0; drawn < 4 * kEach; ++drawn)
        last = first.Request(Op::IncrementNode, {{"path", "TeamData/11/MsgCount"}}).Member("value").AsInteger();
    const auto message = [](int64_t number, const std::string& sender, const std::string& name) {
        const ValueMap text{{"L", std::to_string(TeamNow())}, {"T", 0}, {"I", sender}, {"N", name}, {"M", "hi"}};
        return ValueMap{{"path", "TeamData/11/Msg"}, {"children", ValueMap{{std::to_string(number), text}}}};
    };
    for (int each = 0; each < kEach; ++each) {
        for (int at = 0; at < 4; ++at)
            flooders[at]->Send(Op::UpdateChildren, message(last - 4 * each - at, "pat", "Pat"));
    }
    int held = 0;
    for (int each = 0; each < kEach; ++each) {
        for (Game* flooder : flooders) {
            const std::string answer = flooder->Answer();
            if (answer.empty())
                ++held;
            else
                EXPECT_EQ(answer, "chatting too fast: wait a moment and try again");
        }
    }
    const int burst = ServerSettings().chatBurst;
    EXPECT_GE(held, burst);
    EXPECT_LE(held, burst + 2) << "a burst, and what came back of the allowance meanwhile";

    Game ann(two.address, "ann");
    const int64_t number =
        ann.Request(Op::IncrementNode, {{"path", "TeamData/11/MsgCount"}}).Member("value").AsInteger();
    EXPECT_EQ(ann.Fails(Op::UpdateChildren, message(number, "ann", "Ann")), "") << "a mate's message goes";
}

}
