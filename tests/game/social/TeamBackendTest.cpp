// The team half of the backend on the embedded databases. Other players are written into the databases as their
// own devices would write them.
#include "game/CloudWorld.h"

#include "game/core/FirebaseMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamLeaderHandOver.h"
#include "game/social/TeamRecords.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// A team lives in several places, and these tests check that they stay in step: the document
// /TeamData/Team/0/<id> with its members and their activities, the index entry Team/<id>, the
// counters and requests under TeamData/<id>, and the field UserData/<account>/T that names a
// player's team. Tests seed others with Put and PutDocument, act through FirebaseDbMgr, and let
// the driver run until the callback or the expected write has come.
class TeamBackend : public CloudWorld {
protected:
    // The save and the name are set before the game launches, so it starts with them. The account
    // id is read last, so that it is the one the launched game plays under.
    void SetUp() override {
        driver.SaveAtSecondRoom(30);
        PlayerData::SetNameStr("Juniper");
        LaunchOnline();
        own = PlayerData::GetAccountId_DB();
    }

    // Another player in the player's team, as their game made it.
    void AddMate(const std::string& key) {
        // The members are read back and extended, so those already there are kept. The write goes
        // to the databases directly and leaves the game's own copy of the team as it was, which
        // the test of a new member's life request depends on.
        const std::string path = "/TeamData/Team/0/" + std::to_string(TeamId());
        ValueMap members = ReadDocument(path).fields.at("members").AsMap();
        members[key] = "0_1_1_20_0_0_" + key;
        PutDocument(path, {{"members", members}, {"memberNum", int(members.size())}});
        Put("UserData/" + key + "/T", std::to_string(TeamId()) + "_Mates_1");
    }
    // A team of others, as their devices made it.
    void SeedTeam(int id, const std::string& name, int teamType, const std::vector<std::string>& members) {
        ValueMap wires, datas;
        for (size_t i = 0; i < members.size(); ++i) {
            // The first name in the list becomes the leader: the text starts with the role, 1 for
            // a leader, 0 for a plain member and 2 for a co-leader. {"ann"} gives
            // "1_1_1_40_0_0_ann", and a second name would start with 0. The activity text starts
            // with the time of the last activity, here the present, so nobody seeded counts as
            // away.
            wires[members[i]] = (i == 0 ? "1" : "0") + std::string("_1_1_40_0_0_") + members[i];
            datas[members[i]] = ChatMessage::GetTimeStr(-1) + "_0_2";
        }
        PutDocument("/TeamData/Team/0/" + std::to_string(id), {{"name", name},
                                                               {"badge", 2},
                                                               {"teamType", teamType},
                                                               {"memberNum", int(members.size())},
                                                               {"members", wires},
                                                               {"memberDatas", datas},
                                                               {"teamActivityScore", 2}});
        // The index entry repeats the document's name, badge, member count and type under n, b, c
        // and t. Both are built from the same arguments, so a seeded team does not contradict
        // itself.
        Put("Team/" + std::to_string(id), ValueMap{{"n", name},
                                                   {"b", 2},
                                                   {"c", int(members.size())},
                                                   {"s", 40},
                                                   {"l", 0},
                                                   {"k", 0},
                                                   {"t", teamType},
                                                   {"r", 1}});
        // Both counters start at 0, so a test can tell one change from none: a first application
        // must bring RequestOpCount to exactly 1.
        Put("TeamData/" + std::to_string(id), ValueMap{{"MsgCount", 0}, {"RequestOpCount", 0}});
    }
    // What the callback heard: the team is passed for the moment of the call only.
    std::optional<TeamData> Fetch(int id) {
        std::optional<std::optional<TeamData>> answer;
        // The outer optional says that an answer came, the inner one whether there was a team. The
        // conditional yields an inner optional even for null, so the outer one is filled either
        // way. Assigning a bare nullopt would empty the outer one, and the wait below would not
        // see the answer.
        FirebaseDbMgr::GetTeamInfo(
            id, Unowned([&answer](const TeamData* team) { answer = team ? std::optional(*team) : std::nullopt; }));
        driver.WaitUntil("the team", [&] { return answer.has_value(); });
        return *answer;
    }
    bool Create(const std::string& name, int teamType) {
        std::optional<bool> made;
        // The 3 is the badge, which comes back as the last field of the player's team text,
        // "1_Larks_3". The callback hears false when the team could not be made, and that still
        // ends the wait.
        FirebaseDbMgr::CreateTeam(name, 3, "Tea and levels", teamType, 0, 0, Unowned([&made](bool ok) { made = ok; }));
        driver.WaitUntil("the new team", [&] { return made.has_value(); });
        return *made;
    }
    // Turns a call that answers by callback into one that returns its answer. start is handed a
    // function that stores the answer, and the driver runs the game until it has been called. That
    // function refers to a local of this method, so it must not be called again after Await has
    // returned.
    template <class Answer, class Start>
    Answer Await(std::string_view what, Start start) {
        std::optional<Answer> answer;
        start([&answer](Answer a) { answer = std::move(a); });
        driver.WaitUntil(what, [&] { return answer.has_value(); });
        return *answer;
    }
    // This is 0 while the player is in no team, so a test that needs a team's id after leaving
    // must save it first.
    static int TeamId() { return PlayerData::GetTeamData().TeamId; }
    static std::string Key(std::string_view path) { return std::string(path); }

    std::string own;
};

}

TEST_F(TeamBackend, ACreatedTeamIsLedByThePlayerAndFoundByItsPrefix) {
    ASSERT_TRUE(Create("Larks", 1));
    // The first team made in this world gets id 1, which the paths below spell out. The seeded
    // teams start at 2 so that they do not overwrite it.
    EXPECT_EQ(TeamId(), 1);
    const Document team = ReadDocument("/TeamData/Team/0/1");
    EXPECT_EQ(TeamMemberData(own, team.fields.at("members").AsMap().at(own).AsText()).role, TeamRole::Leader);
    EXPECT_EQ(TeamWire::Text(Read("UserData/" + own + "/T")), "1_Larks_3");
    EXPECT_EQ(Read("TeamData/1/MsgCount"), Value(0));
    EXPECT_EQ(TeamWire::Text(Read("Team/1/n")), "Larks");

    SeedTeam(2, "Lark", 1, {"a"});
    SeedTeam(3, "larks", 1, {"b"});
    SeedTeam(4, "Анна и Ко", 1, {"c"});
    const auto search = [this](std::string name) {
        return Await<std::vector<int>>("the search", [name](auto done) {
            FirebaseDbMgr::SearchTeams(name, Unowned([done](const std::vector<TeamRankData_DB>* teams) {
                                           std::vector<int> ids;
                                           for (const TeamRankData_DB& team : *teams) ids.push_back(team.id);
                                           done(ids);
                                       }));
        });
    };
    // The search matches the start of a name with case ignored: "Lar" begins Larks, Lark and
    // larks. "LARKS" drops team 2, since the four letters of Lark are shorter than the text
    // searched for.
    EXPECT_THAT(search("Lar"), testing::UnorderedElementsAre(1, 2, 3)) << "a name is found whatever its case";
    EXPECT_THAT(search("LARKS"), testing::UnorderedElementsAre(1, 3));
    EXPECT_THAT(search("анна"), testing::ElementsAre(4)) << "in every script";
}

TEST_F(TeamBackend, JoiningAnOpenTeamAddsThePlayerAndTheLastToLeaveDeletesIt) {
    SeedTeam(40, "Owls", 1, {"ann"});
    const std::optional<TeamData> owls = Fetch(40);
    ASSERT_TRUE(owls);
    const TeamData seen = *owls;
    // For an open team, type 1, the answer is true: the player is in at once. A closed team, type
    // 0, answers false and records an application instead. The call gets a pointer to the local
    // copy, which stays alive because Await blocks until the answer.
    EXPECT_TRUE(Await<bool>("joining", [&seen](auto done) { FirebaseDbMgr::RequestJoinTeam(&seen, Unowned(done)); }));
    EXPECT_EQ(TeamId(), 40);
    ASSERT_NE(FirebaseDbMgr::myTeamData(), nullptr);
    EXPECT_EQ(FirebaseDbMgr::myTeamData()->memberNum, 2);
    EXPECT_EQ(ReadDocument("/TeamData/Team/0/40").fields.at("members").AsMap().size(), 2u);

    Await<bool>("leaving", [](auto done) {
        // LeaveTeam's callback carries no result, so done(true) says that the call has finished
        // and nothing about how it went. The checks after it read the databases.
        FirebaseDbMgr::LeaveTeam(PlayerData::GetAccountId_DB(), Unowned([done] { done(true); }));
    });
    EXPECT_EQ(TeamId(), 0);
    EXPECT_EQ(ReadDocument("/TeamData/Team/0/40").fields.at("members").AsMap().size(), 1u) << "Ann stays";

    ASSERT_TRUE(Create("Solo", 1));
    const int solo = TeamId();
    Await<bool>("leaving", [](auto done) {
        FirebaseDbMgr::LeaveTeam(PlayerData::GetAccountId_DB(), Unowned([done] { done(true); }));
    });
    // The index entry's end is waited for apart from the answer to leaving. After that neither the
    // document nor the counters may remain, or a team without members would be left behind.
    driver.WaitUntil("the team's end", [&] { return Read("Team/" + std::to_string(solo)).IsNull(); });
    EXPECT_FALSE(ReadDocument("/TeamData/Team/0/" + std::to_string(solo)).exists);
    EXPECT_TRUE(Read("TeamData/" + std::to_string(solo)).IsNull());
}

// A player who never did anything for a team before founds or joins one: the entry that every later refresh of their
// own place writes says they are active now, so the first member to look at the chat finds no leader away to replace.
TEST_F(TeamBackend, ANewTeamsFounderAndANewMemberStayActiveWhenTheirOwnEntryIsRefreshed) {
    // Refreshes the player's own entry and returns the activity text that the document then holds.
    // Reading it back from the document checks what other members' games would see, rather than
    // what this game has in memory.
    const auto refreshedEntry = [this] {
        bool refreshed = false;
        FirebaseDbMgr::UpdateTeamData(own, Unowned([&refreshed] { refreshed = true; }), nullptr, true);
        driver.WaitUntil("the refreshed entry", [&] { return refreshed; });
        const std::string path = "/TeamData/Team/0/" + std::to_string(TeamId());
        return ReadDocument(path).fields.at("memberDatas").AsMap().at(own).AsText();
    };
    // The test depends on this starting point: with an earlier activity time, the entry could look
    // recent without founding the team having set anything.
    ASSERT_EQ(PlayerData::GetTeamData().ActivityTime, 0) << "a player who never did anything for a team";
    ASSERT_TRUE(Create("Founders", 1));
    const std::string founderText = refreshedEntry();
    const TeamMemberActivityData founder(own, founderText);
    EXPECT_GT(founder.ActivityTime, TimeU::Now() - TimeU::kMsPerDay);
    EXPECT_GE(founder.ActivityScore, 1);

    // A member joins and loads the chat: the founder leads on.
    TeamData team;
    // This team is put together in memory from the founder's stored text and an active mate, and
    // no database is involved. ChooseSuccessor answers with an empty id when the leader is to
    // stay. Had the founder's entry kept time 0, the founder would look long away and moss could
    // be chosen.
    team.memberDatas[own] = founderText;
    team.memberDatas["moss"] = ChatMessage::GetTimeStr(-1) + "_0_2";
    std::map<std::string, TeamMemberData> members;
    members[own].role = TeamRole::Leader;
    members["moss"].id = "moss";
    EXPECT_EQ(TeamLeaderHandOver::ChooseSuccessor(team, members, TimeU::Now()), "");

    Await<bool>("leaving", [](auto done) {
        FirebaseDbMgr::LeaveTeam(PlayerData::GetAccountId_DB(), Unowned([done] { done(true); }));
    });
    SeedTeam(41, "Wrens", 1, {"ann"});
    const TeamData wrens = *Fetch(41);
    ASSERT_TRUE(Await<bool>("joining", [&wrens](auto done) { FirebaseDbMgr::RequestJoinTeam(&wrens, Unowned(done)); }));
    // The same check for the other way into a team: the player has left the first one and joined
    // Wrens, and the refreshed entry must again carry a time within the last day and a score of at
    // least 1.
    const TeamMemberActivityData joiner(own, refreshedEntry());
    EXPECT_GT(joiner.ActivityTime, TimeU::Now() - TimeU::kMsPerDay);
    EXPECT_GE(joiner.ActivityScore, 1);
}

TEST_F(TeamBackend, AnApplicationToAClosedTeamIsListedOnBothSides) {
    SeedTeam(50, "Wrens", 0, {"ann"});
    SeedTeam(51, "Kites", 0, {"bo"});
    for (const int id : {50, 51}) {
        const TeamData team = *Fetch(id);
        EXPECT_FALSE(
            Await<bool>("applying", [&team](auto done) { FirebaseDbMgr::RequestJoinTeam(&team, Unowned(done)); }));
    }
    // The list in the player's own field grows in the order of applying and is joined with
    // underscores, so two applications read "50_51". The same text is kept in the preferences on
    // the device, and each team has its own counter and request entry.
    driver.WaitUntil("both applications", [&] { return TeamWire::Text(Read("UserData/" + own + "/A")) == "50_51"; });
    EXPECT_EQ(Read("TeamData/50/RequestOpCount"), Value(1));
    EXPECT_FALSE(Read("TeamData/50/Request/" + own).IsNull());
    EXPECT_EQ(PrefsU::GetString("kUserRequireTeam"), "50_51");
    EXPECT_EQ(TeamId(), 0);
}

TEST_F(TeamBackend, ALeaderAcceptsAnApplicantWhoseOtherApplicationsVanish) {
    ASSERT_TRUE(Create("Robins", 0));
    const int robins = TeamId();
    SeedTeam(99, "Jays", 0, {"jay"});
    // The applicant has applied to two teams, and both sides are seeded: the list in their field A
    // and a request under each team. Accepting must clear the list and the request at team 99 too,
    // or that team would go on showing someone who already has a team.
    Put("UserData/pal/A", "99_" + std::to_string(robins));
    Put("TeamData/99/Request/pal", "1_1_33_0_Pal");
    Put("TeamData/" + std::to_string(robins) + "/Request/pal", "1_1_33_0_Pal");
    FirebaseDbMgr::AgreeMemberJoin("pal", 1, 1, 0, 0, 33, 0, "Pal");
    // AgreeMemberJoin is given no callback here, so its effects are waited for. The underscore
    // after the id keeps one id from matching the start of a longer one: "1_" does not match
    // "10_Robins_3".
    driver.WaitUntil("the applicant's field",
                     [&] { return TeamWire::Text(Read("UserData/pal/T")).starts_with(std::to_string(robins) + "_"); });
    driver.WaitUntil("the other application's end", [&] { return Read("TeamData/99/Request/pal").IsNull(); });
    EXPECT_EQ(Read("TeamData/99/RequestOpCount"), Value(1)) << "the counter of the team whose list changed";
    EXPECT_EQ(TeamWire::Text(Read("UserData/pal/A")), "");
    EXPECT_TRUE(
        ReadDocument("/TeamData/Team/0/" + std::to_string(robins)).fields.at("members").AsMap().contains("pal"));
}

TEST_F(TeamBackend, AFullTeamTakesNobodyAndGivesTheApplicantsFieldBack) {
    ASSERT_TRUE(Create("Crowd", 0));
    const std::string path = "/TeamData/Team/0/" + std::to_string(TeamId());
    ValueMap members = ReadDocument(path).fields.at("members").AsMap();
    // The loop runs on the map's size, not on i. It starts with the founder and adds m0 to m48, 49
    // members, which makes the 50 of a full team.
    for (int i = 0; members.size() < 50; ++i) members["m" + std::to_string(i)] = "0_1_1_1_0_0_M";
    PutDocument(path, {{"members", members}, {"memberNum", 50}});
    Put("TeamData/" + std::to_string(TeamId()) + "/Request/pal", "1_1_33_0_Pal");
    FirebaseDbMgr::AgreeMemberJoin("pal", 1, 1, 0, 0, 33, 0, "Pal");
    // A field of "0" means no team. Once it reads so, the attempt to add the applicant is over and
    // the members can be checked; a field still naming the team would tie the applicant to one
    // that does not list them.
    driver.WaitUntil("the field given back", [&] { return TeamWire::Text(Read("UserData/pal/T")) == "0"; });
    EXPECT_FALSE(ReadDocument(path).fields.at("members").AsMap().contains("pal"));
}

TEST_F(TeamBackend, ARemovedMemberLeavesWhateverTheirFieldSaysAndKeepsAnotherTeamsName) {
    ASSERT_TRUE(Create("Finches", 0));
    const int id = TeamId();
    const std::string path = "/TeamData/Team/0/" + std::to_string(id);
    ValueMap members = ReadDocument(path).fields.at("members").AsMap();
    members["pal"] = "0_1_1_20_0_0_Pal";
    members["gull"] = "0_1_1_20_0_0_Gull";
    members["kit"] = "0_1_1_20_0_0_Kit";
    PutDocument(path, {{"members", members}});
    // The three fields cover the cases a removal can meet: pal's already says no team, gull's
    // names another team, and kit's names this one. All three must leave the members, but kit's
    // field alone is to be reset. Resetting gull's would take them out of Herons.
    Put("UserData/pal/T", "0");
    Put("UserData/gull/T", "77_Herons_1");
    Put("UserData/kit/T", std::to_string(id) + "_Finches_3");
    for (const char* member : {"pal", "gull", "kit"})
        Await<bool>(member, [member](auto done) { FirebaseDbMgr::LeaveTeam(member, Unowned([done] { done(true); })); });
    EXPECT_EQ(ReadDocument(path).fields.at("members").AsMap().size(), 1u);
    EXPECT_EQ(TeamWire::Text(Read("UserData/gull/T")), "77_Herons_1");
    EXPECT_EQ(TeamWire::Text(Read("UserData/kit/T")), "0");
    // The seeding wrote three extra members without a new memberNum, so the 1 expected here is the
    // number of members left, the founder.
    EXPECT_EQ(FirebaseDbMgr::myTeamData()->memberNum, 1);
}

// A player whose team still lists them under the account they played before as well as under this one is one member:
// the refresh of their own entry takes the old one out of the members and their activities, and keeps their role.
TEST_F(TeamBackend, ARefreshOfTheOwnEntryTakesOutTheOneUnderThePreviousAccount) {
    ASSERT_TRUE(Create("Plovers", 1));
    const std::string path = "/TeamData/Team/0/" + std::to_string(TeamId());
    const Document made = ReadDocument(path);
    // Both maps are changed, since the old account has an entry in each. Its member text has role
    // 0 while the player's own has role 1, so the role check at the end shows that merging the two
    // did not take the old entry's role.
    ValueMap members = made.fields.at("members").AsMap(), datas = made.fields.at("memberDatas").AsMap();
    members["guest-before"] = "0_1_1_20_0_0_Juniper";
    datas["guest-before"] = ChatMessage::GetTimeStr(-1) + "_0_5";
    PutDocument(path, {{"members", members}, {"memberDatas", datas}, {"memberNum", 2}});
    // This is how the game learns which other account was the player's. It is set before the
    // refresh, which has no other sign that "guest-before" is not simply another member.
    PlayerData::SetOldAccountId("guest-before");
    bool refreshed = false;
    FirebaseDbMgr::UpdateTeamData(own, Unowned([&refreshed] { refreshed = true; }), nullptr, false);
    driver.WaitUntil("the refreshed entry", [&] { return refreshed; });
    const Document team = ReadDocument(path);
    // Keys must be exactly the own id in both maps: an entry left in either would still count the
    // player twice somewhere. The stored memberNum and the game's own copy must both fall from 2
    // to 1.
    EXPECT_THAT(team.fields.at("members").AsMap().Keys(), ElementsAre(own));
    EXPECT_THAT(team.fields.at("memberDatas").AsMap().Keys(), ElementsAre(own));
    EXPECT_EQ(team.fields.at("memberNum"), Value(1));
    EXPECT_EQ(TeamMemberData(own, team.fields.at("members").AsMap().at(own).AsText()).role, TeamRole::Leader);
    EXPECT_EQ(FirebaseDbMgr::myTeamData()->memberNum, 1);
}

TEST_F(TeamBackend, PromotingChangesOnlyTheRoleOfTheStoredText) {
    ASSERT_TRUE(Create("Terns", 0));
    const std::string path = "/TeamData/Team/0/" + std::to_string(TeamId());
    // Pal's text has a decimal field and a name that itself contains an underscore. Taking it
    // apart and putting it together again could alter either, so the whole text is compared
    // afterwards: the leading 0 becomes 2 and every other character stays.
    PutDocument(path, {{"members", ValueMap{{own, "1_1_1_30_0_0_Juniper"}, {"pal", "0_5.3001_2_20_4_1_Pal_Pal"}}},
                       {"memberNum", 2}});
    Await<bool>("promoting", [](auto done) {
        // The last number is the new role, 2 for a co-leader. Success and failure have separate
        // callbacks, and both call done, so the wait ends whichever comes.
        FirebaseDbMgr::TeamCoLead("pal", 0, 2, Unowned([done] { done(true); }), Unowned([done] { done(false); }));
    });
    EXPECT_EQ(ReadDocument(path).fields.at("members").AsMap().at("pal").AsText(), "2_5.3001_2_20_4_1_Pal_Pal");
    EXPECT_EQ(FirebaseDbMgr::myTeamData()->GetCoLeaderCount(), 1);
}

// A team has one leader, whose role is handed over in one write: a member who takes over from a leader who is away
// makes them a plain member in it, and a leader who leaves names the next (a co-leader first) in the write that
// takes them out. The rules would refuse each step taken apart.
TEST_F(TeamBackend, TheLeadersRoleIsHandedOverInOneWrite) {
    ASSERT_TRUE(Create("Terns", 1));
    const std::string path = "/TeamData/Team/0/" + std::to_string(TeamId());
    const auto roles = [&] {
        std::map<std::string, char> of;
        // The document is held in a local so that what AsMap refers to lives through the loop.
        // Before C++23, a temporary made inside the loop's range expression could be gone before
        // the body ran. The role is the first character of each text, so this works for roles of
        // one digit.
        const Document team = ReadDocument(path);
        for (const auto& [key, entry] : team.fields.at("members").AsMap()) of[key] = entry.AsText()[0];
        return of;
    };
    // The founder Ann, away for 60 days: the player, a plain member, takes the lead.
    const std::string today = ChatMessage::GetTimeStr(-1) + "_0_2";
    // The activity text starts with a time, so setting it 60 days back is what makes Ann count as
    // away. The product is 5,184,000,000 milliseconds, more than 32 bits can hold.
    const std::string away = std::to_string(ChatMessage::GetTime(TimeU::Now() - 60 * TimeU::kMsPerDay)) + "_0_2";
    PutDocument(path, {{"members", ValueMap{{"ann", "1_1_1_40_3_0_Ann"},
                                            {own, "0_1_1_30_0_0_Juniper"},
                                            {"pal", "0_1_1_20_4_1_Pal"},
                                            {"moss", "0_1_1_90_9_0_Moss"}}},
                       {"memberDatas", ValueMap{{"ann", away}, {own, today}, {"pal", today}, {"moss", today}}},
                       {"memberNum", 4}});
    ASSERT_TRUE(Await<bool>("taking the lead", [&](auto done) {
        FirebaseDbMgr::TeamCoLead(own, 0, 1, Unowned([done] { done(true); }), Unowned([done] { done(false); }));
    }));
    // Exactly one '1' may remain. The call names the player alone, so Ann's change from '1' to '0'
    // has to come from the same handover.
    EXPECT_EQ(roles(), (std::map<std::string, char>{{"ann", '0'}, {own, '1'}, {"pal", '0'}, {"moss", '0'}}));
    ASSERT_TRUE(Await<bool>("promoting", [&](auto done) {
        FirebaseDbMgr::TeamCoLead("pal", 0, 2, Unowned([done] { done(true); }), Unowned([done] { done(false); }));
    }));
    // Pal, a co-leader, leads once the player has gone, though Moss has more levels and keys.
    Await<bool>("leaving", [](auto done) {
        FirebaseDbMgr::LeaveTeam(PlayerData::GetAccountId_DB(), Unowned([done] { done(true); }));
    });
    // Pal leads with 20 levels against Moss's 90, so the role of co-leader is weighed before
    // progress. Ann, who led before, stays a plain member.
    EXPECT_EQ(roles(), (std::map<std::string, char>{{"ann", '0'}, {"pal", '1'}, {"moss", '0'}}));
}

TEST_F(TeamBackend, EachMessageArrivesOnceAndTheNewestSeenNeverFalls) {
    ASSERT_TRUE(Create("Chatty", 1));
    const std::string team = "TeamData/" + std::to_string(TeamId());
    for (const char* text : {"hello", "again"})
        Await<int>(text, [text](auto done) {
            FirebaseDbMgr::SendChatMsg(ChatMessage::ToChatStr(text), 0, true,
                                       Unowned([done](int id, const ValueMap&) { done(id); }));
        });
    // Messages are numbered from 1 within a team, so two sent messages make the newest number seen
    // 2. The other member's message below continues with 3, in both the counter and the entry's
    // key.
    EXPECT_EQ(FirebaseDbMgr::lastMsgId, 2);
    // Another member's message.
    Put(team + "/MsgCount", 3);
    Put(team + "/Msg/3", ValueMap{{"L", ChatMessage::GetTimeStr(-1)}, {"T", 0}, {"M", "hi"}, {"N", "Ann"}});
    const auto read = [this] {
        return Await<std::vector<int>>("the chat", [](auto done) {
            FirebaseDbMgr::GetTeamChatMsg(true, Unowned([done](const std::vector<ChatMessage>& chat) {
                                              std::vector<int> ids;
                                              for (const ChatMessage& message : chat) ids.push_back(message.msgId);
                                              done(ids);
                                          }));
        });
    };
    EXPECT_THAT(read(), ElementsAre(1, 2, 3));
    // The second read must give the same three numbers: messages already held are neither added
    // again nor lost when there is nothing new.
    EXPECT_THAT(read(), ElementsAre(1, 2, 3));
    // A counter ahead of what is stored finds nothing new, and the newest seen stays.
    Put(team + "/MsgCount", 5);
    read();
    // The counter says 5 while the last stored message is 3. Any value from 3 up is accepted,
    // since the rule under test is that the number does not fall back.
    EXPECT_GE(FirebaseDbMgr::lastMsgId, 3);
}

TEST_F(TeamBackend, ALifeRequestClosesAfterItsFifthHelpAndTheLivesAreCollected) {
    ASSERT_TRUE(Create("Helpers", 1));
    const std::string team = "TeamData/" + std::to_string(TeamId());
    EXPECT_TRUE(Await<bool>("asking", [](auto done) { FirebaseDbMgr::SendLifeRequest(Unowned(done)); }));
    EXPECT_EQ(Read(team + "/LifeRequest/" + own).Member("T"), Value(5));

    AddMate("pal");
    // T is the number of helps asked for and C the number given, so 4 of 5 leaves room for exactly
    // one more. The "2" passed to HelpLifeRequest is this request's I.
    Put(team + "/LifeRequest/pal", ValueMap{{"I", "2"}, {"T", 5}, {"C", 4}});
    const auto help = [this] {
        return Await<bool>("helping", [](auto done) {
            FirebaseDbMgr::HelpLifeRequest(
                "2", "pal", 4, Unowned([done](const ValueMap* left, const Status&) { done(left != nullptr); }));
        });
    };
    EXPECT_TRUE(help());
    EXPECT_TRUE(Read(team + "/LifeRequest/pal").IsNull()) << "the fifth help closes it";
    driver.WaitUntil("the life", [&] { return !Read("UserData/pal/E").IsNull(); });
    EXPECT_FALSE(help()) << "a sixth helper finds nothing";
    // The pause gives a life wrongly sent by the second help time to arrive. The count in the
    // mailbox must still be 1 after it.
    driver.Wait(0.5f);
    EXPECT_EQ(Read("UserData/pal/E").Member("C"), Value(1));

    // The mailbox goes whole, and the lives held stay at most 15: names past the room left go with it. At the cap
    // nothing is read.
    PlayerData::GetTeamData().SetFreeLives(std::vector<std::string>(12, "Old"));
    // With 12 lives held and 5 in the mailbox there is room for 15 - 12 = 3. A, B and C are taken,
    // so C is the last name held, and D and E go with the mailbox. The count of helps received
    // rises by the 3 taken, not by the 5 sent.
    Put("UserData/" + own + "/E",
        ValueMap{{"C", 5}, {"T", 5}, {"1", "A"}, {"2", "B"}, {"3", "C"}, {"4", "D"}, {"5", "E"}});
    const int received = PlayerData::HelpsReceivedCount();
    EXPECT_TRUE(Await<bool>("collecting", [](auto done) { FirebaseDbMgr::AddMyFreeLives(Unowned(done)); }));
    EXPECT_EQ(PlayerData::GetTeamData().FreeLives.size(), 15u);
    EXPECT_EQ(PlayerData::GetTeamData().FreeLives.back(), "C");
    EXPECT_EQ(PlayerData::HelpsReceivedCount(), received + 3);
    EXPECT_TRUE(Read("UserData/" + own + "/E").IsNull());
    Put("UserData/" + own + "/E", ValueMap{{"C", 1}, {"T", 5}, {"1", "F"}});
    // With 15 held there is no room, so the answer is false and the mailbox must stay. Emptying it
    // here would lose the life named F.
    EXPECT_FALSE(Await<bool>("collecting", [](auto done) { FirebaseDbMgr::AddMyFreeLives(Unowned(done)); }));
    EXPECT_EQ(PlayerData::GetTeamData().FreeLives.size(), 15u);
    EXPECT_FALSE(Read("UserData/" + own + "/E").IsNull()) << "kept for a collection under the cap";
}

// A mate who joined after this game last read its team asks for lives: the team is read again rather than the
// request taken for a leaver's, which the list would hide and try to remove. A leaver's still goes.
TEST_F(TeamBackend, ANewMembersLifeRequestIsListedThoughTheTeamWasReadBeforeTheyJoined) {
    ASSERT_TRUE(Create("Newcomers", 1));
    const std::string team = "TeamData/" + std::to_string(TeamId());
    // AddMate changes the stored document alone, so the game's own copy of the team does not list
    // pal yet. Both requests thus come from ids it does not know, and reading the team again is
    // what tells pal, who is a member, from "gone", who is not.
    AddMate("pal");
    Put(team + "/LifeRequest/pal", ValueMap{{"I", "1"}, {"T", 5}, {"C", 0}});
    Put(team + "/LifeRequest/gone", ValueMap{{"I", "2"}, {"T", 5}, {"C", 0}});
    Put(team + "/LifeRequestOpCount", 2);
    const std::vector<LifeRequest> listed = Await<std::vector<LifeRequest>>("the requests", [](auto done) {
        FirebaseDbMgr::GetLivesRequestList(Unowned([done](const std::vector<LifeRequest>& list) { done(list); }), {});
    });
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].userId, "pal");
    EXPECT_TRUE(FirebaseDbMgr::myTeamData()->members.contains("pal"));
    // The list is answered without word of the removal, so time is left for it. The pause also
    // serves the other check: pal's request would be gone by now if it had been taken for a
    // leaver's.
    driver.Wait(0.5f);
    EXPECT_FALSE(Read(team + "/LifeRequest/pal").IsNull());
    EXPECT_TRUE(Read(team + "/LifeRequest/gone").IsNull());
}

TEST_F(TeamBackend, ACardRequestIsFilledOnceAndTwoGiftsInOneSecondBothArrive) {
    ASSERT_TRUE(Create("Cards", 1));
    const std::string team = "TeamData/" + std::to_string(TeamId());
    AddMate("pal");
    // Cards of the album, as the rules know it from the content.
    Put(team + "/CardRequest/pal", ValueMap{{"I", 10011}, {"L", ChatMessage::GetTime(-1)}});
    const auto help = [this] {
        return Await<bool>("helping", [](auto done) {
            FirebaseDbMgr::HelpCardRequest("pal", Unowned([done](bool closed, const Status&) { done(closed); }));
        });
    };
    // The first help closes the request and hears true. The second finds no request and hears
    // false, which tells a helper's game that no card should be given.
    EXPECT_TRUE(help());
    EXPECT_FALSE(help()) << "the request is gone: the second helper gives nothing";

    // The two gifts follow at once, so they can fall in the same second. Both must be in the
    // mailbox afterwards, so an entry may not be keyed by the second alone. The answer is the
    // card's number when the gift was stored.
    for (const int card : {10011, 10012})
        EXPECT_EQ(
            Await<int>("giving", [card](auto done) { FirebaseDbMgr::AddHelpCard_DB("pal", card, Unowned(done)); }),
            card);
    EXPECT_EQ(Read("UserData/pal/C").AsMap().size(), 2u);
}

TEST_F(TeamBackend, WithTheDatabasesDownTheTeamCallsAnswerAndCatchUpLater) {
    ASSERT_TRUE(Create("Storm", 1));
    const int id = TeamId();
    // Both databases fail from here on. Each call must still answer, or the waits in Create, Await
    // and Fetch would not end: creating says false and leaves the current team in place, and
    // sending gives -1 as the message number.
    ServiceLink::Set(Service::Realtime, {.failing = true});
    ServiceLink::Set(Service::Documents, {.failing = true});
    EXPECT_FALSE(Create("Never", 1));
    EXPECT_EQ(TeamId(), id);
    const int sent = Await<int>("a message", [](auto done) {
        FirebaseDbMgr::SendChatMsg(ChatMessage::ToChatStr("lost?"), 0, true,
                                   Unowned([done](int msgId, const ValueMap&) { done(msgId); }));
    });
    EXPECT_EQ(sent, -1) << "told as not sent";
    EXPECT_TRUE(Fetch(id)) << "the own team from its cache";

    // Default settings take the failure away again. A number above 0 for the next message shows
    // that sending works without a new launch or joining again.
    ServiceLink::Set(Service::Realtime, {});
    ServiceLink::Set(Service::Documents, {});
    EXPECT_GT(Await<int>("a message",
                         [](auto done) {
                             FirebaseDbMgr::SendChatMsg(ChatMessage::ToChatStr("back"), 0, true,
                                                        Unowned([done](int msgId, const ValueMap&) { done(msgId); }));
                         }),
              0);
}

TEST_F(TeamBackend, ValuesReadFromTheDatabaseBecomePathsOnlyWhenWellFormed) {
    // An application list and member keys are other players' writing.
    Put("UserData/" + own + "/A", "12_Msg/1_7..3_");
    // The message and the counter are there to show what was touched. Split at the underscores,
    // the list gives "12", "Msg/1", "7..3" and an empty piece. Just the first is a plain number; a
    // piece with a slash, used in a path, would reach a deeper place than a team's entry.
    Put("TeamData/12/Msg/1", ValueMap{{"T", 0}, {"M", "kept"}});
    Put("TeamData/12/RequestOpCount", 0);
    EXPECT_TRUE(Await<bool>("withdrawing", [this](auto done) {
        FirebaseDbMgr::RemoveAllUserDataTeamRequestFromDatabase(own, Unowned(done));
    }));
    // The pause lets late writes land, so that the message still being there and the counter
    // standing at exactly 1 mean something.
    driver.Wait(1);
    EXPECT_EQ(Read("TeamData/12/Msg/1").Member("M"), Value("kept"));
    EXPECT_EQ(Read("TeamData/12/RequestOpCount"), Value(1)) << "only the well-formed id 12 was acted on";

    ASSERT_TRUE(Create("Keys", 1));
    const std::string team = "TeamData/" + std::to_string(TeamId());
    // A slash separates the parts of a path, so a key that contains one would point somewhere
    // other than a player's entry. Such a key is turned down with an ordinary answer, false for a
    // help and -1 for a gift, so the caller is not left waiting.
    EXPECT_FALSE(Await<bool>("a help", [](auto done) {
        FirebaseDbMgr::HelpCardRequest("../../UserData/x",
                                       Unowned([done](bool closed, const Status&) { done(closed); }));
    }));
    EXPECT_EQ(Await<int>("a gift", [](auto done) { FirebaseDbMgr::AddHelpCard_DB("a/b", 3, Unowned(done)); }), -1);
}
