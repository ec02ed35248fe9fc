// Two players on one larkbloom-server over loopback: the game, and a second client that writes what that player's
// game would write.
#include "lab/Driver.h"
#include "lab/HeldAnswers.h"
#include "lab/Workers.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/ui/TextInput.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/profile/NameSettingAlert.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/social/ChatMessage.h"
#include "game/social/FreeLifeAlert.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamChatInfo.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamJoinInfo.h"
#include "game/social/TeamMemberAlerts.h"
#include "game/social/TeamMemberInfoCell.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"
#include "server/Handler.h"
#include "server/jobs/JobRunner.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteLink.h"

#include "services/rules/Rules.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace {

// What the team's chat holds of `text`, read through `realtime`; -1 while it cannot be read.
int ChatHolds(Driver& driver, RealtimeDatabase& realtime, int team, const std::string& text) {
    std::optional<Result<Snapshot>> read;
    realtime.Get(DbPath("TeamData/" + std::to_string(team) + "/Msg"),
                 Unowned([&read](const Result<Snapshot>& got) { read = got; }));
    driver.WaitUntil("the chat's read", [&] { return read.has_value(); }, 60);
    if (!read->Ok()) return -1;
    int count = 0;
    if (read->value.value.IsMap())
        for (const auto& [number, message] : read->value.value.AsMap()) count += message.Member("M") == Value(text);
    return count;
}

// Until `condition` holds, in the servers' time: the database comes back in seconds of the wall's clock.
void WaitOnTheWall(Driver& driver, std::string_view what, const std::function<bool()>& condition, int seconds) {
    for (int waited = 0; waited < seconds * 4; ++waited) {
        if (condition()) return;
        driver.Wait(0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    FAIL() << "waited for " << what;
}

class TeamOnServer : public testing::Test {
protected:
    explicit TeamOnServer(ChecksOf checks = {}, ServerSettings settings = {})
        : started(TestServer::Start(std::move(settings), std::move(checks))) {
        Services::UseServer(started.address);
        driver.emplace();
        const auto link = RemoteLink::Open(started.address, Os::DataFolder() + "/bee/credential");
        link->UseAccount("bee");
        beeRealtime = MakeRemoteRealtime(link);
        beeDocuments = MakeRemoteDocuments(link);
    }

    // What Bee's game writes, and waits for.
    void BeePut(std::string_view path, Value value) {
        bool done = false;
        beeRealtime->UpdateChildren(DbPath(path).Parent(), {{DbPath(path).Key(), std::move(value)}},
                                    Unowned([&done](const Status&) { done = true; }));
        driver->WaitUntil(path, [&] { return done; });
    }
    int BeeRaise(std::string_view path) {
        std::optional<int> raised;
        beeRealtime->RunTransaction(
            DbPath(path), [](const Value& old) { return Value(int(old.IsInteger() ? old.AsInteger() : 0) + 1); },
            Unowned([&raised](const Result<Value>& done) { raised = done.Ok() ? int(done.value.AsInteger()) : -1; }));
        driver->WaitUntil(path, [&] { return raised.has_value(); });
        return *raised;
    }
    // Bee's game asks for lives in the team at `node` as the game itself asks: five, none given yet.
    void BeeAsksForLives(const std::string& node) {
        BeeRaise(node + "/LifeRequestOpCount");
        BeeRaise(node + "/LifeRequestCount");
        BeePut(node + "/LifeRequest/bee", ValueMap{{"I", "1"}, {"T", 5}, {"C", 0}});
    }

    // The player's team, and its tab open on the chat.
    Ref<TeamAlert> CreateAndOpen(const std::string& name, int teamType) {
        TeamWorld::LaunchAt(*driver, 60, 0);
        std::optional<bool> made;
        FirebaseDbMgr::CreateTeam(name, 4, "", teamType, 0, 0, Unowned([&made](bool ok) { made = ok; }));
        driver->WaitUntil("the team", [&] { return made.has_value(); });
        EXPECT_TRUE(*made);
        TeamWorld::OpenTab(*driver);
        const Ref<TeamAlert> tab = driver->WaitForWindow("TeamAlert").As<TeamAlert>();
        driver->WaitUntil("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
        driver->Wait(1);
        return tab;
    }

    // Another player's game on the same server: its account key, and the name it plays under.
    struct Mate {
        std::string key;
        std::string name;
        std::shared_ptr<RealtimeDatabase> realtime;
        std::shared_ptr<DocumentDatabase> documents;
    };
    Mate NewMate(const std::string& key, const std::string& name) {
        const auto link = RemoteLink::Open(started.address, Os::DataFolder() + "/" + key + "/credential");
        link->UseAccount(key);
        return {key, name, MakeRemoteRealtime(link), MakeRemoteDocuments(link)};
    }
    // A player adds themselves to an open team, as their game joins one.
    Status Joins(const Mate& mate, int team, int role = 0) {
        std::optional<Status> done;
        mate.documents->RunTransaction(
            DbPath("/TeamData/Team/0/" + std::to_string(team)), Unowned([role, mate](const Document& document) {
                ValueMap members = document.fields.ValueOr("members", ValueMap{}).AsMap();
                ValueMap datas = document.fields.ValueOr("memberDatas", ValueMap{}).AsMap();
                members[mate.key] = std::to_string(role) + "_2.1_1_80_0_0_" + mate.name;
                datas[mate.key] = ChatMessage::GetTimeStr(-1) + "_0_2";
                return DocumentWrite::MergeFields(
                    {{"members", members}, {"memberDatas", datas}, {"memberNum", int(members.size())}});
            }),
            Unowned([&done](const Status& status) { done = status; }));
        driver->WaitUntil("the join", [&] { return done.has_value(); });
        if (!done->Ok()) return *done;
        bool put = false;
        mate.realtime->UpdateChildren(DbPath("UserData/" + mate.key),
                                      {{"T", std::to_string(team) + "_" + PlayerData::GetTeamData().TeamName + "_4"}},
                                      Unowned([&put](const Status&) { put = true; }));
        driver->WaitUntil("the team field", [&] { return put; });
        return *done;
    }
    // Bee adds itself to an open team, as Bee's game joins one.
    Status BeeJoins(int team, int role = 0) { return Joins({"bee", "Bee", beeRealtime, beeDocuments}, team, role); }
    // Whatever Bee's game would write to a team document, judged by the server.
    Status BeeWritesTeam(int team, ValueMap fields) {
        std::optional<Status> done;
        beeDocuments->Write(DbPath("/TeamData/Team/0/" + std::to_string(team)),
                            DocumentWrite::MergeFields(std::move(fields)),
                            Unowned([&done](const Status& status) { done = status; }));
        driver->WaitUntil("Bee's write", [&] { return done.has_value(); });
        return *done;
    }
    std::optional<Document> BeeReadsTeam(int team) {
        std::optional<Result<Document>> read;
        beeDocuments->Get(DbPath("/TeamData/Team/0/" + std::to_string(team)),
                          Unowned([&read](const Result<Document>& got) { read = got; }));
        driver->WaitUntil("Bee's read", [&] { return read.has_value(); });
        if (!read->Ok() || !read->value.exists) return std::nullopt;
        return read->value;
    }
    // The game's own copy of its team, once it holds Bee as Bee's game wrote it.
    void WaitForBeeInTheTeam(std::string_view role) {
        // As when the copy of the team on this device has aged.
        FirebaseDbMgr::teamLocalData().teamTimeDict[PlayerData::GetTeamData().TeamId] = 0;
        bool read = false;
        TeamHelper::GetTeamInfo(PlayerData::GetTeamData().TeamId, Unowned([&read](const TeamData*) { read = true; }),
                                {});
        driver->WaitUntil("the team read", [&] { return read; });
        driver->WaitUntil("Bee in the team", [&] {
            const TeamData* team = FirebaseDbMgr::myTeamData();
            return team && team->members.Find("bee") && team->members.Find("bee")->starts_with(role);
        });
    }
    // The row of a member on the team card.
    Ref<TeamMemberInfoCell> RowOf(const Ref<TeamInfoAlert>& card, std::string_view id) {
        for (size_t i = 0; i < card->memberDatas.size(); ++i)
            if (card->memberDatas[i].id == id) return card->memberList->GetItemAt(int(i)).As<TeamMemberInfoCell>();
        return {};
    }
    Ref<TeamInfoAlert> OpenOwnCard() {
        TeamInfoAlert::Show(-1, true);
        const Ref<TeamInfoAlert> card = driver->WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
        driver->Wait(1);
        return card;
    }

    TestServer::Started started;
    std::optional<Driver> driver;
    std::shared_ptr<RealtimeDatabase> beeRealtime;
    std::shared_ptr<DocumentDatabase> beeDocuments;
};

}

TEST_F(TeamOnServer, AChatMessageOfAnotherPlayerArrivesLiveAndOnce) {
    const Ref<TeamAlert> tab = CreateAndOpen("Herons", 1);
    const int team = PlayerData::GetTeamData().TeamId;

    const std::string node = "TeamData/" + std::to_string(team);
    const int id = BeeRaise(node + "/MsgCount");
    BeePut(node + "/Msg/" + std::to_string(id),
           ValueMap{{"L", ChatMessage::GetTimeStr(-1)}, {"T", 0}, {"I", "bee"}, {"N", "Bee"}, {"M", "hello from Bee"}});
    const Ref<TeamChatInfo> chat = tab->chatInfo;
    const auto bees = [&] {
        return std::ranges::count_if(chat->msgObjList, [](const Ref<TeamChatMsg>& entry) {
            return entry && entry->chatMessage.senderId == "bee";
        });
    };
    driver->WaitUntil("Bee's message", [&] { return bees() == 1; });
    driver->Wait(2);
    EXPECT_EQ(bees(), 1);
}

TEST_F(TeamOnServer, AnApplicationArrivesLiveAndTheAcceptedPlayersOtherApplicationsVanish) {
    EXPECT_EQ(Services::Get().settings.server, started.address);
    const Ref<TeamAlert> tab = CreateAndOpen("Kestrels", 0);
    const int team = PlayerData::GetTeamData().TeamId;

    // Bee applies here and to another team, as Bee's game does.
    const std::string node = "TeamData/" + std::to_string(team);
    BeeRaise(node + "/RequestOpCount");
    BeePut(node + "/Request/bee", "2.1_1_80_0_Bee");
    BeeRaise("TeamData/999/RequestOpCount");
    BeePut("TeamData/999/Request/bee", "2.1_1_80_0_Bee");
    BeePut("UserData/bee/A", "999_" + std::to_string(team));

    const Ref<TeamChatInfo> chat = tab->chatInfo;
    driver->WaitUntil("Bee's application", [&] { return !chat->requestObjList.empty(); });
    driver->Tap(chat->requestObjList.front()->sureBtn->node);
    driver->WaitUntil("Bee in the team", [&] {
        return FirebaseDbMgr::myTeamData() && FirebaseDbMgr::myTeamData()->members.contains("bee");
    });
    driver->WaitUntil("Bee's other application gone",
                      [&] { return TeamWorld::Read(*driver, "TeamData/999/Request/bee").IsNull(); });
    EXPECT_EQ(TeamWire::Text(TeamWorld::Read(*driver, "UserData/bee/T")).substr(0, std::to_string(team).size()),
              std::to_string(team));
    EXPECT_EQ(TeamWire::Text(TeamWorld::Read(*driver, "UserData/bee/A")), "");
}

TEST_F(TeamOnServer, APlayerFindsAnotherPlayersTeamByItsPrefixAndJoinsIt) {
    TeamWorld::LaunchAt(*driver, 60, 0);
    // Bee's team, as Bee's game made it.
    bool made = false;
    beeDocuments->Write(
        DbPath("/TeamData/Team/0/77"),
        DocumentWrite::MergeAll({{"name", "Puffins"},
                                 {"badge", 12},
                                 {"teamType", 1},
                                 {"memberNum", 1},
                                 {"members", ValueMap{{"bee", "1_2.1_1_80_0_0_Bee"}}},
                                 {"memberDatas", ValueMap{{"bee", ChatMessage::GetTimeStr(-1) + "_0_2"}}},
                                 {"teamActivityScore", 2}}),
        Unowned([&made](const Status&) { made = true; }));
    driver->WaitUntil("Bee's team", [&] { return made; });
    BeePut("Team/77",
           ValueMap{{"n", "Puffins"}, {"b", 12}, {"c", 1}, {"s", 80}, {"l", 0}, {"k", 0}, {"t", 1}, {"r", 1}});

    TeamWorld::OpenTab(*driver);
    driver->Tap("teamInput");
    driver->Type("Puf");
    driver->Tap("searchBtn");
    const Ref<TeamAlert> tab = driver->WaitForWindow("TeamAlert").As<TeamAlert>();
    driver->WaitUntil("the search", [&] { return tab->joinInfo->teamRecommendationDatas.size() == 1; });
    driver->Tap("View");
    driver->WaitForWindow("TeamInfoAlert");
    driver->Tap("TeamInfoAlert/joinBtn");
    driver->WaitUntil("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
    EXPECT_EQ(FirebaseDbMgr::myTeamData()->members.size(), 2u);

    std::optional<size_t> seenByBee;
    beeDocuments->Get(DbPath("/TeamData/Team/0/77"), Unowned([&seenByBee](const Result<Document>& read) {
                          seenByBee = read.Ok() ? read.value.fields.at("members").AsMap().size() : 0;
                      }));
    driver->WaitUntil("Bee's read", [&] { return seenByBee.has_value(); });
    EXPECT_EQ(*seenByBee, 2u);
}

namespace {

// The same, with the server judging every request by the game's rules.
class TeamOnRuledServer : public TeamOnServer {
protected:
    TeamOnRuledServer() : TeamOnServer(RuleChecks) {}
};

}

namespace {

// The database goes first, so that both servers stand on it: the game's, and Bee's on a second server.
struct OfItsOwn {
    TestServer::OwnCluster cluster;
    ServerSettings OnIt() const {
        ServerSettings settings;
        settings.database = cluster.Database();
        return settings;
    }
};

class TeamOnTwoServersOfOneDatabase : protected OfItsOwn, public TeamOnServer {
protected:
    TeamOnTwoServersOfOneDatabase() : TeamOnServer(RuleChecks, OnIt()), second(TestServer::Start(OnIt(), RuleChecks)) {
        const auto link = RemoteLink::Open(second.address, Os::DataFolder() + "/bee-two/credential");
        link->UseAccount("bee");
        beeRealtime = MakeRemoteRealtime(link);
        beeDocuments = MakeRemoteDocuments(link);
    }

    // What the team's chat holds of `text`, read by Bee through the second server; -1 while it cannot be read.
    int Stored(int team, const std::string& text) { return ChatHolds(*driver, *beeRealtime, team, text); }
    void WaitReally(std::string_view what, const std::function<bool()>& condition, int seconds = 60) {
        WaitOnTheWall(*driver, what, condition, seconds);
    }

    TestServer::Started second;
};

}

// A database stopped under two servers, as PostgreSQL was for twenty seconds: what the game typed meanwhile says it
// was not sent, and goes by itself once the database is back, stored once; beside it the honest road, a message sent
// before, and Bee's on the other server after, each stored once. A message with no time is refused either way.
TEST_F(TeamOnTwoServersOfOneDatabase, AMessageTypedWhileTheDatabaseIsAwayIsSentOnceItIsBackAndStoredOnce) {
    const Ref<TeamAlert> tab = CreateAndOpen("Storms", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    const Ref<TeamChatInfo> chat = tab->chatInfo;
    const std::string node = "TeamData/" + std::to_string(team);
    const auto write = [&](const std::string& text) {
        TapPencil(*driver);
        driver->Type(text);
        driver->PressEnter();
        return chat->msgObjList.back();
    };

    write("before the storm");
    WaitReally("the first message", [&] { return Stored(team, "before the storm") == 1; });

    cluster.Stop();
    const Ref<TeamChatMsg> typed = write("in the storm");
    WaitReally("the message not sent", [&] { return typed->failedObj->ActiveSelf(); });
    EXPECT_EQ(typed->timeTxt->TextStr(), "Not sent");
    EXPECT_EQ(Stored(team, "in the storm"), -1) << "the database is away";
    std::this_thread::sleep_for(std::chrono::seconds(5));
    driver->Wait(10);
    cluster.Start();

    WaitReally("the message sent again", [&] { return Stored(team, "in the storm") == 1; }, 90);
    WaitReally("the mark gone", [&] { return !typed->failedObj->ActiveSelf(); });
    EXPECT_GT(typed->chatMessage.msgId, 0);
    const int id = BeeRaise(node + "/MsgCount");
    BeePut(node + "/Msg/" + std::to_string(id),
           ValueMap{{"L", ChatMessage::GetTimeStr(-1)}, {"T", 0}, {"I", "bee"}, {"N", "Bee"}, {"M", "back again"}});
    driver->Wait(5);
    EXPECT_EQ(Stored(team, "in the storm"), 1);
    EXPECT_EQ(Stored(team, "back again"), 1);
    EXPECT_EQ(Stored(team, "before the storm"), 1);

    const int timeless = BeeRaise(node + "/MsgCount");
    std::optional<Status> refused;
    beeRealtime->UpdateChildren(
        DbPath(node + "/Msg"),
        {{std::to_string(timeless), ValueMap{{"T", 0}, {"I", "bee"}, {"N", "Bee"}, {"M", "when was this?"}}}},
        Unowned([&refused](const Status& status) { refused = status; }));
    driver->WaitUntil("the timeless one", [&] { return refused.has_value(); });
    EXPECT_TRUE(refused->Refused()) << refused->error;
    EXPECT_EQ(Stored(team, "when was this?"), 0);
}

// One game typing through a stop of PostgreSQL, as a player goes on typing: what it typed before, during and just
// after is stored once each, under numbers in the order it was typed, so mates read the talk as it went; and once
// the database has it, the screen marks none of it as not sent.
TEST_F(TeamOnTwoServersOfOneDatabase, MessagesTypedThroughAStopAreStoredInTheOrderTypedAndNoneStaysMarked) {
    const Ref<TeamAlert> tab = CreateAndOpen("Gusts", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    const Ref<TeamChatInfo> chat = tab->chatInfo;
    const auto pass = [&](float seconds) {
        for (float waited = 0; waited < seconds; waited += 0.25f) {
            driver->Wait(0.25f);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    };
    std::vector<std::string> typed;
    std::vector<Ref<TeamChatMsg>> entries;
    const auto write = [&](const std::string& text) {
        TapPencil(*driver);
        driver->Type(text);
        driver->PressEnter();
        typed.push_back(text);
        entries.push_back(chat->msgObjList.back());
    };
    write("before the gust");
    WaitReally("the first message", [&] { return Stored(team, "before the gust") == 1; });

    cluster.Stop();
    for (int each = 0; each < 6; ++each) {
        write(Format("in the gust {0}", each));
        pass(3);
    }
    cluster.Start();
    write("after the gust");
    pass(3);
    write("after the gust again");

    // The chat as the mates read it: each text by the number it is stored under.
    const auto numbers = [&] {
        std::optional<Result<Snapshot>> read;
        beeRealtime->Get(DbPath("TeamData/" + std::to_string(team) + "/Msg"),
                         Unowned([&read](const Result<Snapshot>& got) { read = got; }));
        driver->WaitUntil("the chat's read", [&] { return read.has_value(); }, 60);
        std::map<std::string, std::vector<int>> stored;
        if (read->Ok() && read->value.value.IsMap())
            for (const auto& [number, message] : read->value.value.AsMap())
                if (message.Member("M").IsText()) stored[message.Member("M").AsText()].push_back(std::stoi(number));
        return stored;
    };
    WaitReally(
        "every message stored",
        [&] {
            const auto stored = numbers();
            return std::ranges::all_of(typed, [&](const std::string& text) { return stored.contains(text); });
        },
        90);
    const auto marked = [&] {
        std::vector<std::string> texts;
        // By its mark and by the words in its corner, as the screen draws them.
        for (const Ref<TeamChatMsg>& entry : entries)
            if (entry && (entry->failedObj->ActiveSelf() || entry->timeTxt->TextStr() == "Not sent"))
                texts.push_back(entry->chatMessage.msg);
        return texts;
    };
    // As long as the screen may take to hear of the last one, and no longer.
    WaitReally("no mark", [&] { return marked().empty() && PrefsU::GetString("kUnsentChat").empty(); }, 20);
    EXPECT_THAT(marked(), testing::IsEmpty()) << "stored, and still marked as not sent";
    const auto stored = numbers();
    int last = 0;
    for (const std::string& text : typed) {
        ASSERT_EQ(stored.at(text).size(), 1u) << text << " stored once";
        EXPECT_GT(stored.at(text).front(), last) << text << " stored after the one typed before it";
        last = stored.at(text).front();
    }
    for (const Ref<TeamChatMsg>& entry : entries) EXPECT_GT(entry->chatMessage.msgId, 0) << entry->chatMessage.msg;
}

// A help tapped on a request whose asker has just left the team, before the chat has heard of it: the server holds
// no help of it (no help counted on the request, no life in the asker's mailbox), so neither does the device: the
// help says why and counts nothing in the helper's figures (its coins were paid at the tap, as every help's are).
// The honest road beside it is AHelpFromThisGameReachesTheMembersMailbox.
TEST_F(TeamOnTwoServersOfOneDatabase, AHelpForAMateWhoHasJustLeftSaysWhyAndCountsNothing) {
    const Ref<TeamAlert> tab = CreateAndOpen("Rooks", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    const std::string node = "TeamData/" + std::to_string(team);
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");
    BeeAsksForLives(node);
    const Ref<TeamChatInfo> chat = tab->chatInfo;
    const auto rowOf = [&](const std::string& member) {
        const auto found = std::ranges::find(chat->lifeObjList, member, &TeamLifeMsg::playerId);
        return found == chat->lifeObjList.end() ? Ref<TeamLifeMsg>() : *found;
    };
    WaitReally("Bee's request", [&] { return rowOf("bee") && rowOf("bee")->IsCanHelp(); });

    // Bee leaves through the other server, as Bee's game writes it.
    const Document before = *BeeReadsTeam(team);
    ValueMap members = before.fields.at("members").AsMap(), datas = before.fields.at("memberDatas").AsMap();
    members.erase("bee");
    datas.erase("bee");
    ASSERT_TRUE(BeeWritesTeam(team, {{"members", members}, {"memberDatas", datas}, {"memberNum", 1}}).Ok());
    BeePut("UserData/bee/T", "0");

    const int coins = PlayerData::GoldCoin(), helps = PlayerData::HelpsMadeCount(),
              weekly = PlayerData::HelpsMadeWeeklyCount();
    const Ref<TeamLifeMsg> row = rowOf("bee");
    driver->Tap(row->helpBtn->node);
    WaitReally("the refusal", [&] { return driver->Shows(LanguageMgr::GetText(::TeamBackend::kHelpCameTooLateTip)); });
    driver->Wait(2);
    EXPECT_EQ(PlayerData::HelpsMadeCount(), helps) << "no help the server holds nowhere";
    EXPECT_EQ(PlayerData::HelpsMadeWeeklyCount(), weekly);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 5) << "paid once, at the tap, as every help is";
    // The request holds no help, or went as an ex-member's when the chat read the requests again.
    const Value request = TeamWorld::Read(*driver, node + "/LifeRequest/bee");
    EXPECT_TRUE(request.IsNull() || request.Member("C") == Value(0)) << "no help counted: " << Json::Print(request);
    EXPECT_TRUE(TeamWorld::Read(*driver, "UserData/bee/E").IsNull()) << "no life sent";
    EXPECT_EQ(PrefsU::GetString("kPendingLifeHelps"), "") << "nothing left to send";
}

// A leader named Ben keeps a team that takes requests: through the other server, a player asking to join under
// "Ben", a Cyrillic "Вen" or "Ben" and a filler is refused as a join under that name is, and the same player asking
// as "Bea" is taken, so the leader's chat shows one request, Bea's, and no second Ben.
TEST_F(TeamOnTwoServersOfOneDatabase, ARequestToJoinUnderAMembersNameIsRefusedAsAJoinUnderItIs) {
    TeamWorld::LaunchAt(*driver, 60, 0);
    PlayerData::SetNameStr("Ben");
    std::optional<bool> made;
    FirebaseDbMgr::CreateTeam("Wrens", 4, "", 0, 0, 0, Unowned([&made](bool ok) { made = ok; }));
    driver->WaitUntil("the team", [&] { return made.has_value(); });
    ASSERT_TRUE(*made);
    const int team = PlayerData::GetTeamData().TeamId;
    const std::string node = "TeamData/" + std::to_string(team);
    TeamWorld::OpenTab(*driver);
    const Ref<TeamAlert> tab = driver->WaitForWindow("TeamAlert").As<TeamAlert>();
    WaitReally("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
    const auto asks = [&](const std::string& name) {
        BeeRaise(node + "/RequestOpCount");
        std::optional<Status> done;
        beeRealtime->UpdateChildren(DbPath(node + "/Request"), {{"bee", "0_1_1_0_" + name}},
                                    Unowned([&done](const Status& status) { done = status; }));
        driver->WaitUntil("Bee's request", [&] { return done.has_value(); });
        return *done;
    };
    for (const char* name : {"Ben", "\u0412en", "Ben\u3164"}) {
        const Status asked = asks(name);
        EXPECT_TRUE(asked.Refused()) << name;
        EXPECT_EQ(Rules::TeamRefusalOf(asked.why), Rules::TeamRefusal::NameOfAMate) << name;
    }
    EXPECT_TRUE(TeamWorld::Read(*driver, node + "/Request/bee").IsNull());
    EXPECT_TRUE(asks("Bea").Ok());
    const Ref<TeamChatInfo> chat = tab->chatInfo;
    WaitReally("the request", [&] { return !chat->requestObjList.empty(); });
    driver->Wait(2);
    ASSERT_EQ(chat->requestObjList.size(), 1u);
    EXPECT_EQ(chat->requestObjList.front()->playerName, "Bea");
}

namespace {

// Two servers on a database of their own, and a game killed and started again on its save folder: no game runs in the
// test's process before the killed one, which plays in a process of its own; the game started again plays on the
// second server.
class KilledOnTwoServersOfOneDatabase : protected OfItsOwn, public testing::Test {
protected:
    KilledOnTwoServersOfOneDatabase() { Services::UseServer(first.address); }

    // What the team's chat holds of `text`, as the game reads it; -1 while it cannot be read.
    int Stored(int team, const std::string& text) { return ChatHolds(*driver, *Services::Get().realtime, team, text); }
    void WaitReally(std::string_view what, const std::function<bool()>& condition, int seconds = 60) {
        WaitOnTheWall(*driver, what, condition, seconds);
    }

    TestServer::Started first = TestServer::Start(OnIt(), RuleChecks);
    TestServer::Started second = TestServer::Start(OnIt(), RuleChecks);
    const std::string folder = Files::CreateTemporaryFolder();
    std::optional<Driver> driver;
};

}

// A name saved before the name rules behind a direction mark a keyboard put there ("\u202EneB", which every screen
// draws "neB") is kept as it is drawn from the launch on: the player joins Ben's team under it, through one server, and
// their public record, their chat and their keys in the team's document are held. Written as it stands on the other
// server, the marked name is refused in each of those places beside the real "Ben": no second "Ben".
TEST_F(TeamOnTwoServersOfOneDatabase, ANameSavedBehindADirectionMarkIsKeptAsDrawnAndTheMarkedNameStaysRefused) {
    // The name saved so before the rules, met at the launch.
    driver->SaveAtSecondRoom(60);
    PlayerData::SetNameStr("\u202EneB");
    driver->Launch();
    driver->WaitForHome();
    driver->WaitUntil("the cloud services", [] { return FirebaseMgr::IsReady() && FirebaseMgr::IsFirestoreReady(); });
    EXPECT_EQ(PlayerData::NameStr(), "neB");
    EXPECT_EQ(PrefsU::GetString("kNameStr"), "neB") << "saved so";
    std::optional<bool> made;
    FirebaseDbMgr::CreateTeam("Nest", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
    driver->WaitUntil("the team", [&] { return made.has_value(); });
    ASSERT_TRUE(*made);
    const int team = PlayerData::GetTeamData().TeamId;
    const std::string node = "TeamData/" + std::to_string(team);
    const std::string own = PlayerData::GetAccountId_DB();
    const auto entryOf = [&](const std::string& key) {
        const std::optional<Document> read = BeeReadsTeam(team);
        const Value* members = read ? read->fields.Find("members") : nullptr;
        const Value* entry = members && members->IsMap() ? members->AsMap().Find(key) : nullptr;
        return entry ? std::optional(TeamMemberData(key, entry->AsText())) : std::nullopt;
    };
    ASSERT_TRUE(entryOf(own));
    EXPECT_EQ(entryOf(own)->name, "neB");
    driver->WaitUntil("the public record",
                      [&] { return TeamWorld::Read(*driver, "UserData/" + own).Member("N") == Value("neB"); });

    // Ben joins through the other server. The forgeries there, each beside the same write under an honest name: a
    // newcomer joining under the marked name, and Ben's own record and chat under it.
    ASSERT_TRUE(Joins({"bee", "Ben", beeRealtime, beeDocuments}, team).Ok());
    const auto link = RemoteLink::Open(second.address, Os::DataFolder() + "/eve/credential");
    link->UseAccount("eve");
    const Mate eve{"eve", "\u202EneB", MakeRemoteRealtime(link), MakeRemoteDocuments(link)};
    EXPECT_TRUE(Joins(eve, team).Refused()) << "a member entry";
    EXPECT_TRUE(Joins({eve.key, "Eve", eve.realtime, eve.documents}, team).Ok());
    const auto written = [&](const std::string& path, ValueMap fields) {
        std::optional<Status> done;
        beeRealtime->UpdateChildren(DbPath(path), std::move(fields),
                                    Unowned([&done](const Status& status) { done = status; }));
        driver->WaitUntil(path, [&] { return done.has_value(); });
        return *done;
    };
    EXPECT_TRUE(written("UserData/bee", {{"N", "\u202EneB"}}).Refused()) << "a public record";
    EXPECT_TRUE(written("UserData/bee", {{"N", "Ben"}}).Ok());
    const auto message = [&](const std::string& name) {
        return ValueMap{{"L", ChatMessage::GetTimeStr(-1)},
                        {"T", int(ChatMessage::Text)},
                        {"I", "bee"},
                        {"N", name},
                        {"M", "it is me"}};
    };
    const std::string number = std::to_string(BeeRaise(node + "/MsgCount"));
    EXPECT_TRUE(written(node + "/Msg", {{number, message("\u202EneB")}}).Refused()) << "a chat message's sender";
    EXPECT_TRUE(written(node + "/Msg", {{number, message("Ben")}}).Ok());
    EXPECT_EQ(entryOf("bee")->name, "Ben");

    // The player's keys reach their record and the team's document, and their chat is stored under the name drawn.
    WaitForBeeInTheTeam("0_");
    PlayerData::GetLevelPassData().KeyCount += 4;
    const int keys = PlayerData::GetLevelPassData().KeyCount;
    TeamHelper::UpdateUserData(true, false);
    driver->WaitUntil("the keys in the team", [&] { return entryOf(own) && entryOf(own)->key == keys; });
    EXPECT_EQ(TeamWorld::Read(*driver, "UserData/" + own).Member("K"), Value(keys));
    TeamWorld::OpenTab(*driver);
    const Ref<TeamAlert> tab = driver->WaitForWindow("TeamAlert").As<TeamAlert>();
    driver->WaitUntil("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
    driver->Wait(1);
    TapPencil(*driver);
    driver->Type("hello Ben");
    driver->PressEnter();
    WaitReally("the message stored", [&] { return Stored(team, "hello Ben") == 1; });
    std::optional<Result<Snapshot>> chat;
    beeRealtime->Get(DbPath(node + "/Msg"), Unowned([&chat](const Result<Snapshot>& got) { chat = got; }));
    driver->WaitUntil("Ben's read", [&] { return chat.has_value(); });
    ASSERT_TRUE(chat->Ok() && chat->value.value.IsMap());
    std::vector<std::string> senders;
    for (const auto& [at, stored] : chat->value.value.AsMap())
        if (stored.Member("M") == Value(std::string("hello Ben"))) senders.push_back(stored.Member("N").AsText());
    EXPECT_THAT(senders, testing::ElementsAre("neB"));
}

// A message refused for its sender's name says so in the words of the rules' refusal, though the name is one any
// player may take: the player renamed and the record's write did not reach the server, so the team and the record
// hold the name before. The chat tells them to see to their name, not to type the message again (which would be
// refused again); once their profile's name is written, a tap on the mark sends it through the other server's
// database, stored once under that name.
TEST_F(TeamOnTwoServersOfOneDatabase, AMessageRefusedForItsSendersNameSaysSoAndGoesOnceTheRecordHoldsIt) {
    const Ref<TeamAlert> tab = CreateAndOpen("Finches", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    const std::string own = PlayerData::GetAccountId_DB();
    const std::string renamed = PlayerData::NameStr() == "Wren" ? "Robin" : "Wren";
    PlayerData::SetNameStr(renamed);
    TapPencil(*driver);
    driver->Type("hello finches");
    driver->PressEnter();
    const Ref<TeamChatMsg> typed = tab->chatInfo->msgObjList.back();
    WaitReally("refused", [&] { return typed->failedObj->ActiveSelf(); });
    driver->Wait(0.2f);
    EXPECT_TRUE(driver->Shows(LanguageMgr::GetText("2004616"))) << "the name, as the server said";
    EXPECT_FALSE(driver->Shows(LanguageMgr::GetText("2004617")));
    EXPECT_EQ(Stored(team, "hello finches"), 0);

    // The profile saved again writes the name to the record; a tap on the mark sends the message.
    TeamHelper::UpdateUserData(true, false);
    driver->WaitUntil("the name in the record",
                      [&] { return TeamWorld::Read(*driver, "UserData/" + own).Member("N") == Value(renamed); });
    driver->Wait(4);
    driver->Tap(typed->failedObj);
    WaitReally("the message stored", [&] { return Stored(team, "hello finches") == 1; });
    WaitReally("the mark gone", [&] { return !typed->failedObj->ActiveSelf(); });
    driver->Wait(3);
    EXPECT_EQ(Stored(team, "hello finches"), 1);
    EXPECT_EQ(PrefsU::GetString("kUnsentChat"), "");
}

// A name saved before the name rules that shows nothing (a filler, "\u3164") is one the server takes from no one, and
// a write is taken or refused whole: the player's ladder row goes without it, in the name every board draws as
// "Player", and keeps the week's items, through the other server as through the game's; beside it the same row under
// the filler, written as it stands, is refused, and the row of a player with a name goes under it.
TEST_F(TeamOnTwoServersOfOneDatabase, ALadderRowIsKeptWithoutANameThatShowsNothing) {
    driver->SaveAtSecondRoom(60);
    PlayerData::SetNameStr("\u3164");
    driver->Launch();
    driver->WaitForHome();
    driver->WaitUntil("the cloud services", [] { return FirebaseMgr::IsReady() && FirebaseMgr::IsFirestoreReady(); });
    ASSERT_EQ(PlayerData::NameStr(), "\u3164") << "kept as drawn: nothing to take out";
    const std::string own = PlayerData::GetAccountId_DB();
    // The record first, as the level's win tells of it, then the week's row: four days into the week, twelve items.
    TeamHelper::UpdateUserData(true, false);
    driver->WaitUntil("the record",
                      [&] { return TeamWorld::Read(*driver, "UserData/" + own).Member("L").IsInteger(); });
    LadderData& ladder = PlayerData::GetLadderData();
    ladder.LadderEndTime = TimeU::Now() + 3 * 86'400'000LL;
    ladder.LadderTierId = 1;
    ladder.LadderItemCount = 12;
    const DateTime end = DateTime::FromStamp(ladder.LadderEndTime);
    const std::string week =
        "LadderTournamentData/" + std::to_string(end.Year() * 10000 + end.Month() * 100 + end.Day());
    TeamHelper::UpdateUserData(true, true);
    const auto rowOf = [&](const std::string& key) {
        std::optional<Result<Snapshot>> read;
        beeRealtime->Get(DbPath(week + "/" + key), Unowned([&read](const Result<Snapshot>& got) { read = got; }));
        driver->WaitUntil("Bee's read", [&] { return read.has_value(); });
        return read->Ok() ? read->value.value : Value();
    };
    WaitReally("the row", [&] { return rowOf(own).Member("P") == Value(12); }, 20);
    EXPECT_EQ(rowOf(own).Member("N"), Value("")) << "drawn as Player";

    // Bee's rows through the other server: under the filler, and under Bee's name.
    const auto written = [&](ValueMap row) {
        std::optional<Status> done;
        beeRealtime->UpdateChildren(DbPath(week + "/bee"), std::move(row),
                                    Unowned([&done](const Status& status) { done = status; }));
        driver->WaitUntil("Bee's row", [&] { return done.has_value(); });
        return *done;
    };
    EXPECT_TRUE(written({{"N", "\u3164"}, {"L", 1}, {"P", 0}}).Refused());
    EXPECT_TRUE(written({{"N", "Bee"}, {"L", 1}, {"P", 0}}).Ok());
    EXPECT_EQ(rowOf("bee").Member("N"), Value("Bee"));
}

// The storm with the game killed in it: what it typed while the database was away is kept in its save, and the game
// started again on that save, while the database is still away, sends it once the database is back, under the number
// it drew, stored once; the message before it stays stored once, and the chat holds them in the order typed, as it
// does for a game that was never killed.
TEST_F(KilledOnTwoServersOfOneDatabase, AMessageTypedWhileTheDatabaseIsAwayGoesOnceTheGameIsStartedAgain) {
    const std::string save = folder + "/game";
    const int ended = InAnotherProcess([&] {
        alarm(170); // a game that hangs is ended instead of the test
        Driver game({.dataFolder = save});
        TeamWorld::LaunchAt(game, 60, 0);
        std::optional<bool> made;
        FirebaseDbMgr::CreateTeam("Gales", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
        game.WaitUntil("the team", [&] { return made.has_value(); });
        if (!*made) _exit(2);
        TeamWorld::OpenTab(game);
        const Ref<TeamAlert> tab = game.WaitForWindow("TeamAlert").As<TeamAlert>();
        game.WaitUntil("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
        game.Wait(1);
        const auto write = [&](const std::string& text) {
            TapPencil(game);
            game.Type(text);
            game.PressEnter();
            return tab->chatInfo->msgObjList.back();
        };
        const Ref<TeamChatMsg> before = write("before the gale");
        game.WaitUntil("the first message", [&] { return before->chatMessage.msgId > 0; }, 60);
        cluster.Stop();
        const Ref<TeamChatMsg> typed = write("in the gale");
        for (int waited = 0; waited < 240 && !typed->failedObj->ActiveSelf(); ++waited) {
            game.Wait(0.5f);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        if (!typed->failedObj->ActiveSelf() || PrefsU::GetString("kUnsentChat").empty()) _exit(3);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL) << "the game ended before its kill";

    // Started again on what the killed game saved, while the database is still away, on the other server.
    Services::UseServer(second.address);
    driver.emplace(DriverOptions{.dataFolder = save});
    driver->Launch();
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_GT(team, 0);
    EXPECT_NE(PrefsU::GetString("kUnsentChat"), "") << "kept across the kill";
    driver->Wait(5);
    cluster.Start();
    WaitReally("the message sent again", [&] { return Stored(team, "in the gale") == 1; }, 90);
    EXPECT_EQ(Stored(team, "before the gale"), 1);
    WaitReally("nothing kept", [&] { return PrefsU::GetString("kUnsentChat").empty(); });

    TeamWorld::OpenTab(*driver);
    const Ref<TeamAlert> tab = driver->WaitForWindow("TeamAlert").As<TeamAlert>();
    WaitReally("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
    driver->Wait(2);
    std::vector<std::string> shown;
    for (const Ref<TeamChatMsg>& entry : tab->chatInfo->msgObjList)
        if (entry && entry->node->ActiveSelf()) {
            shown.push_back(entry->chatMessage.msg);
            EXPECT_FALSE(entry->failedObj->ActiveSelf()) << entry->chatMessage.msg;
        }
    EXPECT_THAT(shown, testing::ElementsAre("before the gale", "in the gale"));
    driver->Wait(5);
    EXPECT_EQ(Stored(team, "in the gale"), 1) << "and once";
}

// Three games of one team posting on two servers while PostgreSQL is stopped for twenty seconds, each in a process
// of its own: every message typed before, during and after is stored once when the database is back, none by a tap,
// and no game still shows one as not sent.
TEST_F(KilledOnTwoServersOfOneDatabase, ThreeGamesPostingWhileTheDatabaseIsAwayHaveEveryMessageStoredOnce) {
    constexpr int kGames = 3;
    const auto mark = [&](const std::string& name) { std::ofstream(folder + "/" + name) << "1"; };
    const auto marked = [&](const std::string& name) { return std::filesystem::exists(folder + "/" + name); };
    std::map<int, WorkerResult> results;
    RunInWorkers(
        kGames + 1, kGames + 1,
        [&](int game) {
            alarm(300);
            // The last process is the storm's: the database goes once every game is in the chat, and comes back
            // twenty seconds later.
            if (game == kGames) {
                for (int waited = 0; waited < 1200; ++waited) {
                    if (marked("ready-0") && marked("ready-1") && marked("ready-2")) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                std::this_thread::sleep_for(std::chrono::seconds(6));
                cluster.Stop();
                std::this_thread::sleep_for(std::chrono::seconds(20));
                cluster.Start();
                mark("back");
                return std::string("stormed");
            }
            Services::UseServer(game == 1 ? second.address : first.address);
            Driver driver({.dataFolder = folder + "/game" + std::to_string(game)});
            const auto wait = [&](float seconds) {
                for (float waited = 0; waited < seconds; waited += 0.25f) {
                    driver.Wait(0.25f);
                    std::this_thread::sleep_for(std::chrono::milliseconds(250));
                }
            };
            TeamWorld::LaunchAt(driver, 60, 0);
            // Three players of one team go by three names.
            PlayerData::SetNameStr(Format("Gale{0}", game));
            if (game == 0) {
                std::optional<bool> made;
                FirebaseDbMgr::CreateTeam("Squall", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
                driver.WaitUntil("the team", [&] { return made.has_value(); }, 60);
                if (!*made) return std::string("no team");
                std::ofstream(folder + "/team") << PlayerData::GetTeamData().TeamId;
            } else {
                while (!marked("team")) wait(0.5f);
                const int id = std::stoi(*Files::Read(folder + "/team"));
                std::optional<bool> joined;
                TeamHelper::GetTeamInfo(id, Unowned([&joined](const TeamData* team) {
                                            if (!team) return void(joined = false);
                                            FirebaseDbMgr::RequestJoinTeam(
                                                team, Unowned([&joined](bool ok) { joined = ok; }));
                                        }));
                driver.WaitUntil("the join", [&] { return joined.has_value(); }, 60);
                if (!*joined) return std::string("no join");
            }
            TeamWorld::OpenTab(driver);
            const Ref<TeamAlert> tab = driver.WaitForWindow("TeamAlert").As<TeamAlert>();
            driver.WaitUntil("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; }, 60);
            mark("ready-" + std::to_string(game));
            while (!marked("ready-0") || !marked("ready-1") || !marked("ready-2")) wait(0.25f);
            // A message every three seconds, from before the database goes until after it is back.
            std::vector<std::string> typed;
            std::vector<Ref<TeamChatMsg>> entries;
            const auto wallMs = [] {
                using namespace std::chrono;
                return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
            };
            int64_t backAt = 0;
            while (backAt == 0 || wallMs() - backAt < 4'000) {
                TapPencil(driver);
                typed.push_back(Format("game {0} says {1}", game, typed.size()));
                driver.Type(typed.back());
                driver.PressEnter();
                entries.push_back(tab->chatInfo->msgObjList.back());
                wait(3);
                if (backAt == 0 && marked("back")) backAt = wallMs();
            }
            // Then it waits, and taps nothing.
            const auto sent = [&] {
                return PrefsU::GetString("kUnsentChat").empty() &&
                       std::ranges::none_of(entries, [](const Ref<TeamChatMsg>& entry) {
                           return entry && entry->failedObj->ActiveSelf();
                       });
            };
            for (int waited = 0; waited < 480 && !sent(); ++waited) wait(0.25f);
            const int64_t tookMs = wallMs() - backAt;
            const auto marks = std::ranges::count_if(
                entries, [](const Ref<TeamChatMsg>& entry) { return entry && entry->failedObj->ActiveSelf(); });
            return Format("{0}|{1}|{2}|{3}", Strings::Join(typed, ";"), marks,
                          PrefsU::GetString("kUnsentChat").empty() ? "none kept" : "kept", tookMs);
        },
        [&](int game, const WorkerResult& result) { results[game] = result; });
    ASSERT_EQ(results[kGames].text, "stormed");

    const Value chat = first.server->GetStore().GetNode(DbPath("TeamData/1/Msg")).value;
    std::map<std::string, int> stored;
    if (chat.IsMap())
        for (const auto& [number, message] : chat.AsMap())
            if (message.Member("M").IsText()) ++stored[message.Member("M").AsText()];
    for (int game = 0; game < kGames; ++game) {
        ASSERT_TRUE(results[game].succeeded) << results[game].text;
        const std::vector<std::string> parts = Strings::Split(results[game].text, '|');
        ASSERT_EQ(parts.size(), 4u) << results[game].text;
        EXPECT_EQ(parts[1], "0") << "game " << game << " shows messages not sent";
        EXPECT_EQ(parts[2], "none kept") << "game " << game;
        const std::vector<std::string> typed = Strings::Split(parts[0], ';');
        EXPECT_GE(typed.size(), 8u) << "game " << game << " typed through the storm";
        for (const std::string& text : typed) EXPECT_EQ(stored[text], 1) << text;
        std::printf("game %d: %zu typed, all sent %s ms after the database was back\n", game, typed.size(),
                    parts[3].c_str());
    }
}

TEST_F(TeamOnRuledServer, TheLeaderPromotesAndRemovesAMemberAndTheLastToLeaveEndsTheTeam) {
    CreateAndOpen("Herons", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");

    Ref<TeamInfoAlert> card = OpenOwnCard();
    Ref<TeamMemberInfoCell> bee = RowOf(card, "bee");
    ASSERT_TRUE(bee);
    driver->Tap(bee->clickBtn->node);
    driver->Wait(0.3f); // the panel opens
    ASSERT_TRUE(bee->coLeaderBtn->node->ActiveSelf());
    driver->Tap(bee->coLeaderBtn->node);
    driver->Tap(driver->WaitForWindow("TeamCoLeaderAlert").As<TeamCoLeaderAlert>()->sureBtn->node);
    driver->WaitUntil("Bee promoted", [&] {
        const std::optional<Document> read = BeeReadsTeam(team);
        return read && read->fields.at("members").AsMap().at("bee").AsText().starts_with("2_");
    });

    // A co-leader may not make itself leader, nor remove the leader.
    const std::string leader = PlayerData::GetAccountId_DB();
    ValueMap members = BeeReadsTeam(team)->fields.at("members").AsMap();
    ValueMap usurped = members;
    usurped["bee"] = "1" + members.at("bee").AsText().substr(1);
    usurped[leader] = "0" + members.at(leader).AsText().substr(1);
    EXPECT_TRUE(BeeWritesTeam(team, {{"members", usurped}}).Refused());
    ValueMap withoutLeader = members;
    withoutLeader.erase(leader);
    EXPECT_TRUE(BeeWritesTeam(team, {{"members", withoutLeader}, {"memberNum", 1}}).Refused());

    driver->WaitForWindowToClose("TeamCoLeaderAlert");
    bee = RowOf(card, "bee");
    ASSERT_TRUE(bee);
    driver->Tap(bee->clickBtn->node);
    driver->Wait(0.3f);
    ASSERT_TRUE(bee->kickBtn->node->ActiveSelf());
    driver->Tap(bee->kickBtn->node);

    driver->Tap(driver->WaitForWindow("TeamKickOutAlert").As<TeamKickOutAlert>()->sureBtn->node);
    driver->WaitUntil("Bee removed", [&] {
        const std::optional<Document> read = BeeReadsTeam(team);
        return read && !read->fields.at("members").AsMap().contains("bee");
    });
    driver->WaitForWindowToClose("TeamKickOutAlert");

    // Alone in it now, the leader leaves, and the team goes with them.
    driver->Tap(card->leaveBtn->node);
    driver->WaitForWindow("CommonAlert");
    driver->Tap("CommonAlert/sureBtn");
    driver->WaitUntil("the team gone", [&] { return !BeeReadsTeam(team).has_value(); });
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 0);
}

TEST_F(TeamOnRuledServer, APlainMembersPromotionsAndRemovalsAreRefusedByTheServer) {
    CreateAndOpen("Gulls", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");
    const std::string self = PlayerData::GetAccountId_DB();
    ValueMap members = BeeReadsTeam(team)->fields.at("members").AsMap();
    EXPECT_TRUE(BeeWritesTeam(team, {{"members",
                                      [&] {
                                          ValueMap promoted = members;
                                          promoted["bee"] = "2" + members.at("bee").AsText().substr(1);
                                          return promoted;
                                      }()}})
                    .Refused())
        << "a plain member promotes nobody";

    const auto asks = [&](const std::string& member, int role) {
        std::optional<bool> answer;
        FirebaseDbMgr::TeamCoLead(member, team, role, Unowned([&answer] { answer = true; }),
                                  Unowned([&answer] { answer = false; }));
        driver->WaitUntil("the role change", [&] { return answer.has_value(); });
        return *answer;
    };
    // The leader hands over, promoting first, and so becomes a plain member.
    EXPECT_TRUE(asks("bee", 1));
    EXPECT_TRUE(asks(self, 0));
    const std::string before = BeeReadsTeam(team)->fields.at("members").AsMap().at(self).AsText();
    ASSERT_TRUE(before.starts_with("0_"));

    // What a plain member's buttons would not offer, the server refuses when asked all the same.
    // Each refusal tells the player that their role changed, where it said nothing.
    const std::string why = LanguageMgr::GetText(::TeamBackend::kRoleChangedTip);
    const auto told = [&](const std::string& what) {
        driver->WaitUntil(what, [&] { return driver->Shows(why); });
        driver->Wait(4); // the tip goes
    };
    EXPECT_FALSE(asks(self, 2));
    told("the refusal of a promotion");
    EXPECT_FALSE(asks("bee", 0));
    told("the refusal of a demotion");
    bool removed = false;
    FirebaseDbMgr::RemoveMemberFormTeamDoc(team, "bee", Unowned([&removed] { removed = true; }));
    told("the refusal of a removal from the team");
    driver->Wait(2);
    EXPECT_FALSE(removed);
    FirebaseDbMgr::LeaveTeam("bee", Unowned([&removed] { removed = true; }));
    told("the refusal of a removal of the mate's team field");
    EXPECT_FALSE(removed);
    const std::optional<Document> after = BeeReadsTeam(team);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->fields.at("members").AsMap().contains("bee"));
    EXPECT_EQ(after->fields.at("members").AsMap().at(self).AsText(), before);
}

TEST_F(TeamOnRuledServer, ALifeRequestClosesAfterFiveHelpsAndItsLivesAreCollectedOnce) {
    const Ref<TeamAlert> tab = CreateAndOpen("Plovers", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");
    const std::string self = PlayerData::GetAccountId_DB();
    const std::string node = "TeamData/" + std::to_string(team);

    driver->Tap(tab->chatInfo->lifeBtn->node);
    driver->WaitUntil("the request stored",
                      [&] { return !TeamWorld::Read(*driver, node + "/LifeRequest/" + self).IsNull(); });
    const auto ownEntries = [&] {
        return std::ranges::count_if(tab->chatInfo->lifeObjList, [](const Ref<TeamLifeMsg>& entry) {
            return entry && entry->isMe && entry->node->ActiveSelf();
        });
    };
    EXPECT_EQ(ownEntries(), 1) << "the local request and the stored one are one entry";

    // Five helps of five mates, as each one's game gives it: the counter, the request, the mailbox. A mate helps a
    // request once.
    std::vector<Mate> mates = {{"bee", "Bee", beeRealtime, beeDocuments}};
    for (const char* name : {"Cat", "Dot", "Eel", "Fox"}) {
        mates.push_back(NewMate(Strings::ToLower(name), name));
        ASSERT_TRUE(Joins(mates.back(), team).Ok());
    }
    ValueMap box;
    for (int help = 1; help <= 5; ++help) {
        const Mate& mate = mates[size_t(help - 1)];
        BeeRaise(node + "/LifeRequestOpCount");
        std::optional<bool> helped;
        mate.realtime->RunTransaction(DbPath(node + "/LifeRequest/" + self), Unowned([](const Value& stored) {
                                          if (!stored.IsMap()) return stored;
                                          ValueMap entry = stored.AsMap();
                                          const int64_t count = entry.at("C").AsInteger() + 1;
                                          if (count >= entry.at("T").AsInteger()) return Value();
                                          entry["C"] = count;
                                          return Value(entry);
                                      }),
                                      Unowned([&helped](const Result<Value>& done) { helped = done.Ok(); }));
        driver->WaitUntil("Bee's help", [&] { return helped.has_value(); });
        ASSERT_TRUE(*helped) << help;
        std::optional<bool> sent;
        box["C"] = help;
        box["T"] = 5;
        box[std::to_string(help)] = mate.name;
        mate.realtime->UpdateChildren(DbPath("UserData/" + self), {{"E", box}},
                                      Unowned([&sent](const Status& done) { sent = done.Ok(); }));
        driver->WaitUntil("Bee's life", [&] { return sent.has_value(); });
        ASSERT_TRUE(*sent) << help;
    }
    EXPECT_TRUE(TeamWorld::Read(*driver, node + "/LifeRequest/" + self).IsNull());
    driver->WaitUntil("the request closed in the chat", [&] { return ownEntries() == 0; });

    PlayerData::SetLifeCount(0);
    std::optional<bool> taken;
    TeamHelper::AddFreeLives(Unowned([&taken](bool ok) { taken = ok; }));
    driver->WaitUntil("the lives taken in", [&] { return taken.has_value(); });
    ASSERT_EQ(PlayerData::GetTeamData().FreeLives.size(), 5u);
    UIMgr::Instance()->ShowAlert(FreeLifeAlert::kKey);
    const Ref<FreeLifeAlert> lives = driver->WaitForWindow("FreeLifeAlert").As<FreeLifeAlert>();
    driver->Tap(lives->lifeCellList.at(0)->getBtn->node);
    lives->lifeCellList.at(0)->OnGetBtnClick(); // a second tap in the same frame
    EXPECT_EQ(PlayerData::LifeCount(), 1);
    EXPECT_EQ(PlayerData::GetTeamData().FreeLives.size(), 4u);
    // The mailbox was emptied when they were taken in: asking again brings none twice.
    std::optional<bool> again;
    TeamHelper::AddFreeLives(Unowned([&again](bool ok) { again = ok; }));
    driver->WaitUntil("a second look", [&] { return again.has_value(); });
    EXPECT_EQ(PlayerData::GetTeamData().FreeLives.size(), 4u);
}

// A mate who joined after this game last read its team asks for lives: the chat shows the request, whose asker the
// team is read again to know, where before it was taken for a leaver's and left out.
TEST_F(TeamOnRuledServer, ALifeRequestOfAMateWhoJoinedSinceTheTeamWasReadReachesTheChat) {
    const Ref<TeamAlert> tab = CreateAndOpen("Avocets", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    ASSERT_FALSE(FirebaseDbMgr::myTeamData()->members.contains("bee")) << "this game's copy of the team predates Bee";
    const std::string node = "TeamData/" + std::to_string(team);
    BeeAsksForLives(node);
    const auto bees = [&] {
        return std::ranges::count_if(tab->chatInfo->lifeObjList, [](const Ref<TeamLifeMsg>& entry) {
            return entry && entry->playerId == "bee" && entry->node->ActiveSelf();
        });
    };
    driver->WaitUntil("Bee's request in the chat", [&] { return bees() == 1; });
    EXPECT_FALSE(TeamWorld::Read(*driver, node + "/LifeRequest/bee").IsNull());
}

TEST_F(TeamOnRuledServer, ACardRequestIsFilledByOneHelperOnly) {
    CreateAndOpen("Terns", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");
    const std::string node = "TeamData/" + std::to_string(team);
    BeeRaise(node + "/CardRequestOpCount");
    BeePut(node + "/CardRequest/bee", ValueMap{{"I", 1203}, {"L", ChatMessage::GetTime(-1)}});

    // Two helps from this game at once, as from two taps or two members: the request closes once.
    std::vector<bool> answers;
    for (int tap = 0; tap < 2; ++tap)
        TeamHelper::HelpCardRequest("bee",
                                    Unowned([&answers](bool given, const Status&) { answers.push_back(given); }));
    driver->WaitUntil("both answers", [&] { return answers.size() == 2; });
    EXPECT_EQ(std::ranges::count(answers, true), 1);
    EXPECT_TRUE(TeamWorld::Read(*driver, node + "/CardRequest/bee").IsNull());

    // A giver whose close's answer was lost closes again and learns that the close was theirs, as often as it asks.
    const auto closeAgain = [&] {
        std::optional<bool> mine;
        FirebaseDbMgr::CloseCardRequestAgain("bee", Unowned([&mine](const Status&, bool ours) { mine = ours; }));
        driver->WaitUntil("the close again", [&] { return mine.has_value(); });
        return *mine;
    };
    EXPECT_TRUE(closeAgain());
    EXPECT_TRUE(closeAgain());

    // A card sent again under the second it went under is taken once, even after Bee has emptied the mailbox.
    const int64_t second = ChatMessage::GetTime(-1);
    const auto give = [&](bool again) {
        std::optional<Status> given;
        FirebaseDbMgr::GiveCardUnder("bee", 1203, second, again,
                                     Unowned([&given](const Status& sent) { given = sent; }));
        driver->WaitUntil("the card", [&] { return given.has_value(); });
        return *given;
    };
    EXPECT_TRUE(give(false).Ok());
    EXPECT_TRUE(give(true).Refused()) << "in the mailbox already";
    BeePut("UserData/bee/C", Value());
    EXPECT_TRUE(give(true).Refused()) << "taken from the mailbox already";
    EXPECT_TRUE(TeamWorld::Read(*driver, "UserData/bee/C").IsNull());

    // A giver whose card was refused asks whether it went in: yes under its second, no under any other, and the same
    // once Bee is out of the team, whose mailbox the giver can no longer read.
    const auto taken = [&](int64_t under) {
        std::optional<bool> answer;
        FirebaseDbMgr::WasCardTaken("bee", under,
                                    Unowned([&answer](const Status& asked, bool was) { answer = asked.Ok() && was; }));
        driver->WaitUntil("the answer", [&] { return answer.has_value(); });
        return *answer;
    };
    EXPECT_TRUE(taken(second));
    EXPECT_FALSE(taken(second + 7));
    bool out = false;
    TeamHelper::TeamKickOut("bee", Unowned([&out] { out = true; }));
    driver->WaitUntil("Bee out", [&] { return out; });
    std::optional<Status> late;
    FirebaseDbMgr::GiveCardUnder("bee", 1203, second + 9, false, Unowned([&late](const Status& sent) { late = sent; }));
    driver->WaitUntil("a card to a member gone", [&] { return late.has_value(); });
    EXPECT_TRUE(late->Refused());
    EXPECT_TRUE(taken(second));
    EXPECT_FALSE(taken(second + 9));
}

TEST_F(TeamOnRuledServer, ASlowFailingOrLostServerLosesNothingAndTheTabCatchesUp) {
    const Ref<TeamAlert> tab = CreateAndOpen("Rails", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    const Ref<TeamChatInfo> chat = tab->chatInfo;
    const auto mine = [&] {
        return std::ranges::count_if(chat->msgObjList,
                                     [](const Ref<TeamChatMsg>& entry) { return entry && entry->isMe; });
    };

    // Slow: the message shows at once, and is confirmed in place.
    ServiceLink::Set(Service::Realtime, {.delay = 2});
    TapPencil(*driver);
    driver->Type("slow but sure");
    driver->PressEnter();
    EXPECT_EQ(mine(), 1);
    driver->WaitUntil("the message stored", [&] { return chat->msgObjList.back()->chatMessage.msgId > 0; }, 10);
    EXPECT_EQ(mine(), 1);
    EXPECT_FALSE(chat->msgObjList.back()->failedObj->ActiveSelf());

    // Failing: the message says it was not sent.
    ServiceLink::Set(Service::Realtime, {.failing = true});
    TapPencil(*driver);
    driver->Type("lost in the storm");
    driver->PressEnter();
    driver->WaitUntil("the failure", [&] { return chat->msgObjList.back()->failedObj->ActiveSelf(); });

    // Lost: the tab says so, and the game plays on at home. Back online, the tab shows what Bee wrote meanwhile.
    for (const Service service : {Service::Realtime, Service::Documents}) ServiceLink::Set(service, {});
    driver->SetOnline(false);
    driver->Tap("HomeTab");
    driver->WaitForHome();
    TeamWorld::OpenTab(*driver);
    EXPECT_EQ(tab->ShownPage(), TeamAlert::Page::ConnectionLost);
    driver->Tap("HomeTab");
    driver->WaitForHome();
    driver->SetOnline(true);
    const std::string node = "TeamData/" + std::to_string(team);
    const int id = BeeRaise(node + "/MsgCount");
    BeePut(node + "/Msg/" + std::to_string(id),
           ValueMap{{"L", ChatMessage::GetTimeStr(-1)}, {"T", 0}, {"I", "bee"}, {"N", "Bee"}, {"M", "anyone home?"}});
    TeamWorld::OpenTab(*driver);
    driver->WaitUntil("the chat again", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
    driver->WaitUntil("Bee's message", [&] {
        return std::ranges::any_of(chat->msgObjList, [](const Ref<TeamChatMsg>& entry) {
            return entry && entry->chatMessage.senderId == "bee" && entry->node->ActiveSelf();
        });
    });
    EXPECT_EQ(TeamWire::Text(TeamWorld::Read(*driver, node + "/Msg/1").Member("M")), "slow but sure");
}

// The game's own help, judged by the server: counted on the request, and the life in the member's mailbox.
TEST_F(TeamOnRuledServer, AHelpFromThisGameReachesTheMembersMailbox) {
    CreateAndOpen("Stilts", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");
    const std::string node = "TeamData/" + std::to_string(team);
    BeeAsksForLives(node);
    std::optional<bool> helped;
    TeamHelper::HelpLife("1", "bee", 0,
                         Unowned([&helped](const ValueMap* copy, const Status&) { helped = copy != nullptr; }));
    driver->WaitUntil("the help", [&] { return helped.has_value(); });
    EXPECT_TRUE(*helped);
    driver->Wait(2);
    std::optional<Result<Snapshot>> box;
    beeRealtime->Get(DbPath("UserData/bee/E"), Unowned([&box](const Result<Snapshot>& got) { box = got; }));
    driver->WaitUntil("Bee's mailbox", [&] { return box.has_value(); });
    ASSERT_TRUE(box->Ok());
    EXPECT_EQ(box->value.value, Value(ValueMap{{"1", "Juniper"}, {"C", 1}, {"T", 5}}));
    EXPECT_EQ(TeamWorld::Read(*driver, node + "/LifeRequest/bee").Member("C"), Value(1));
    // The life sent again, as after a lost answer, is its help's life, which the mailbox holds already.
    FirebaseDbMgr::AddHelpFreeLives_DB("bee", 5);
    driver->Wait(2);
    EXPECT_EQ(TeamWorld::Read(*driver, "UserData/bee/E").Member("C"), Value(1));

    // A help the server refuses answers why, in the words the game tells the player by: this player helped the
    // request already (as from another device of theirs), or it has gone.
    const auto refusal = [&] {
        std::optional<Status> answer;
        TeamHelper::HelpLife("1", "bee", 1, Unowned([&answer](const ValueMap*, const Status& why) { answer = why; }));
        driver->WaitUntil("the answer", [&] { return answer.has_value(); });
        return answer->Refused() ? Rules::TeamRefusalOf(answer->why) : Rules::TeamRefusal::Other;
    };
    EXPECT_EQ(refusal(), Rules::TeamRefusal::HelpedAlready);
    BeePut(node + "/LifeRequest/bee", Value());
    EXPECT_EQ(refusal(), Rules::TeamRefusal::RequestGone);
    driver->Wait(2);
    EXPECT_EQ(TeamWorld::Read(*driver, "UserData/bee/E").Member("C"), Value(1)) << "no life for a help refused";
}

// Another player's cloud save is theirs alone on the server: their card opens from the public record their game
// keeps, which anyone may read part by part.
TEST_F(TeamOnRuledServer, AnotherPlayersProfileOpensFromTheirPublicRecord) {
    TeamWorld::LaunchAt(*driver, 60, 0);
    bool written = false;
    beeRealtime->UpdateChildren(
        DbPath("UserData/bee"),
        {{"N", "Bee"}, {"H", 4}, {"B", 3}, {"S", 0}, {"Z", 0}, {"L", 80}, {"K", 6}, {"R", 3}, {"T", "12_Hive_5"}},
        Unowned([&written](const Status& status) { written = status.Ok(); }));
    driver->WaitUntil("Bee's record", [&] { return written; });
    std::optional<Status> saved;
    beeDocuments->Write(DbPath("/UserData/bee"),
                        DocumentWrite::MergeAll({{"PlayerServer", ValueMap{{"kHelpsMadeCount", 9}}}}),
                        Unowned([&saved](const Status& status) { saved = status; }));
    driver->WaitUntil("Bee's save", [&] { return saved.has_value(); });
    ASSERT_TRUE(saved->Ok());

    PlayerProfileAlert::Show({.playerId = "bee", .lv = -1});
    const Ref<PlayerProfileAlert> card = driver->WaitForWindow("PlayerProfileAlert").As<PlayerProfileAlert>();
    driver->WaitUntil("the record", [&] { return !card->isLoadingProfile; });
    ASSERT_TRUE(card->content->ActiveSelf());
    EXPECT_EQ(card->playeName->defaultTxt->TextStr(), "Bee");
    EXPECT_EQ(card->playerAvatar->headIconId, 4);
    EXPECT_EQ(card->playerAvatar->headBorderId, 3);
    EXPECT_EQ(card->lvNumTxt->TextStr(), "80");
    EXPECT_EQ(card->teamNameTxt->TextStr(), "Hive");
    EXPECT_EQ(card->helpsMadeStatsTxt->TextStr(), "0") << "the save itself stays Bee's";
}

// A name a mate holds is the one thing the server refuses of a player's profile: their keys still reach their public
// record and the team's document, and the name window asks for another name rather than taking it.
TEST_F(TeamOnRuledServer, ANameAMateHoldsIsRefusedAloneAndTheRestOfTheProfileStillReachesTheServer) {
    CreateAndOpen("Terns", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");
    const std::string own = PlayerData::GetAccountId_DB();
    const std::string record = "UserData/" + own;
    driver->WaitUntil("the public record",
                      [&] { return TeamWorld::Read(*driver, record).Member("N") == Value("Juniper"); });

    // Bee's game may not take the player's name, however it spells it.
    bool refused = false;
    beeRealtime->UpdateChildren(DbPath("UserData/bee"), {{"N", "ＪＵＮＩＰＥＲ"}, {"K", 1}},
                                Unowned([&refused](const Status& status) { refused = status.Refused(); }));
    driver->WaitUntil("Bee's rename", [&] { return refused; });

    // A name taken on this device (before the team was read, as a restored save holds it): the keys go up anyway.
    PlayerData::SetNameStr("bee");
    PlayerData::GetLevelPassData().KeyCount += 4;
    const int keys = PlayerData::GetLevelPassData().KeyCount;
    TeamHelper::UpdateUserData(true, false);
    driver->WaitUntil("the keys in the record",
                      [&] { return TeamWorld::Read(*driver, record).Member("K") == Value(keys); });
    EXPECT_EQ(TeamWorld::Read(*driver, record).Member("N"), Value("Juniper"));
    driver->WaitUntil("the keys in the team", [&] {
        const std::optional<Document> read = BeeReadsTeam(team);
        return read && TeamMemberData(own, read->fields.at("members").AsMap().at(own).AsText()).key == keys;
    });
    EXPECT_EQ(TeamMemberData(own, BeeReadsTeam(team)->fields.at("members").AsMap().at(own).AsText()).name, "Juniper");

    // Chosen in the name window, a mate's name is refused there with a word to the player.
    PlayerData::SetNameStr("Juniper");
    PlayerData::SetEditNameCount(1);
    UIMgr::Instance()->ShowAlert(NameSettingAlert::kKey, {.openAnimation = 1});
    const Ref<NameSettingAlert> window = driver->WaitForWindow("NameSettingAlert").As<NameSettingAlert>();
    window->inputName->SetText("B e e");
    driver->Tap("NameSettingAlert/btnSave");
    driver->WaitForWindow("TipView");
    EXPECT_EQ(driver->TextOf("TipView/txtTip"), LanguageMgr::GetText(NameSettingAlert::kNameTakenTip));
    EXPECT_FALSE(driver->Window("NameChangeConfirmAlert"));
    EXPECT_TRUE(driver->Window("NameSettingAlert"));
    EXPECT_EQ(PlayerData::NameStr(), "Juniper");
    window->inputName->SetText("Beeswax");
    driver->Tap("NameSettingAlert/btnSave");
    driver->WaitForWindow("NameChangeConfirmAlert");
}

// A game that plays against a shared server keeps a device's clock, which agrees with the server's: the server bounds
// what the game stamps by its own time. A run that names a time, and one without a shared server, keep the lab's.
TEST_F(TeamOnServer, AgainstASharedServerTheLabsClockIsTheWallsUnlessTheRunNamesATime) {
    EXPECT_NEAR(double(WallClock::NowMs()), double(Driver::kEpochMs), 60'000.0);
    const auto wall = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    driver.reset();
    driver.emplace(DriverOptions{.paceWithAServer = true});
    EXPECT_NEAR(double(WallClock::NowMs()), double(wall()), 60'000.0);
    driver.reset();
    driver.emplace(DriverOptions{.now = Driver::kEpochMs - 86'400'000, .paceWithAServer = true});
    EXPECT_NEAR(double(WallClock::NowMs()), double(Driver::kEpochMs - 86'400'000), 60'000.0);
}

// This game helps Bee's request, then asks for lives itself: its own request must not take as read the help that
// changed Bee's, or the next read of the list shows Bee's request without it.
TEST_F(TeamOnRuledServer, AHelpIsStillShownAfterThisGameAsksForLives) {
    TeamWorld::LaunchAt(*driver, 60, 0);
    std::optional<bool> made;
    FirebaseDbMgr::CreateTeam("Sanderlings", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
    driver->WaitUntil("the team", [&] { return made.has_value(); });
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");
    const std::string node = "TeamData/" + std::to_string(team);
    BeeAsksForLives(node);
    const auto beesHelps = [&] {
        std::optional<std::vector<LifeRequest>> read;
        TeamHelper::GetLivesRequestList(Unowned([&read](const std::vector<LifeRequest>& list) { read = list; }), {});
        driver->WaitUntil("the requests", [&] { return read.has_value(); });
        const auto bees = std::ranges::find(*read, std::string("bee"), &LifeRequest::userId);
        return bees == read->end() ? -1 : bees->count;
    };
    ASSERT_EQ(beesHelps(), 0);

    std::optional<bool> helped;
    TeamHelper::HelpLife("1", "bee", 0,
                         Unowned([&helped](const ValueMap* copy, const Status&) { helped = copy != nullptr; }));
    driver->WaitUntil("the help", [&] { return helped.has_value(); });
    ASSERT_TRUE(*helped);
    std::optional<bool> asked;
    TeamHelper::RequestLives(Unowned([&asked](bool ok) { asked = ok; }));
    driver->WaitUntil("the own request", [&] { return asked.has_value(); });
    ASSERT_TRUE(*asked);
    EXPECT_EQ(beesHelps(), 1) << "the list forgot the help";

    // Nothing changed since: the list is not read again, and still holds the help.
    EXPECT_EQ(beesHelps(), 1);
}

// A mate's card request reaches the chat, live, of a player who holds a spare of the card: none and one copy show
// no entry, as the player could not give it; the second copy shows it at the request's next change.
TEST_F(TeamOnRuledServer, AMatesCardRequestReachesTheChatOfAPlayerWithASpareLive) {
    TeamWorld::LaunchAt(*driver, 60, 0);
    CardMgr& cards = *CardMgr::Instance();
    cards.Init();
    ASSERT_GT(cards.CalcSeasonId(), 0) << "an album's season runs all year";
    const int card = cards.GetCards().at(0)->Id;
    cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
    cards.InitPlayerData();
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    PlayerData::GetPlayerCardData().SaveData();
    std::optional<bool> made;
    FirebaseDbMgr::CreateTeam("Godwits", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
    driver->WaitUntil("the team", [&] { return made.has_value(); });
    const int team = PlayerData::GetTeamData().TeamId;
    ASSERT_TRUE(BeeJoins(team).Ok());
    WaitForBeeInTheTeam("0_");
    TeamWorld::OpenTab(*driver);
    const Ref<TeamAlert> tab = driver->WaitForWindow("TeamAlert").As<TeamAlert>();
    driver->WaitUntil("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
    driver->Wait(1);
    const std::string node = "TeamData/" + std::to_string(team);
    const auto beesEntryShows = [&] {
        return std::ranges::any_of(tab->chatInfo->cardObjList, [](const Ref<TeamCardMsg>& entry) {
            return entry && entry->PlayerId() == "bee" && entry->node->ActiveSelf();
        });
    };
    for (const int copies : {0, 1, 2}) {
        SCOPED_TRACE(copies);
        if (copies > 0) cards.CollectOneCard(card);
        ASSERT_EQ(cards.GetCollectCardCount(card), copies);
        BeeRaise(node + "/CardRequestOpCount");
        BeeRaise(node + "/CardRequestCount");
        BeePut(node + "/CardRequest/bee", ValueMap{{"I", card}, {"L", ChatMessage::GetTime(-1)}});
        if (copies < 2) {
            driver->Wait(3);
            EXPECT_FALSE(beesEntryShows());
        } else {
            driver->WaitUntil("Bee's card request", beesEntryShows);
        }
    }
}

// Bee joins this game's team: the server's jobs tell of it in the chat, which shows the welcome live.
TEST_F(TeamOnRuledServer, AMateWhoJoinsIsWelcomedInTheChat) {
    const Ref<TeamAlert> tab = CreateAndOpen("Curlews", 1);
    const int team = PlayerData::GetTeamData().TeamId;
    JobRunner jobs(started.server->GetStore(), 0, std::nullopt);
    ASSERT_TRUE(jobs.RunNow()); // the team as founded
    ASSERT_TRUE(BeeJoins(team).Ok());
    ASSERT_TRUE(jobs.RunNow());
    driver->WaitUntil("the welcome in the chat", [&] {
        return std::ranges::any_of(tab->chatInfo->notificationMsgObjList, [&](const Ref<TeamNotificationMsg>& entry) {
            return entry && entry->node->ActiveSelf() && entry->chatMsg.msgType == 3 && entry->chatMsg.msg == "Bee" &&
                   entry->chatMsg.senderName == PlayerData::NameStr() &&
                   entry->msgTxt->TextStr().find("Bee") != std::string::npos;
        });
    });
    ASSERT_TRUE(jobs.RunNow());
    driver->Wait(2);
    EXPECT_EQ(tab->chatInfo->notificationMsgObjList.size(), 1u) << "once";
}

// A join that the server would refuse for the player's name, a mate of the team holding it however spelt, is told in
// words the player can act on, at the tap, for an open team and for one that takes requests alike: the player stays
// without a team and sends no request that its leader could never accept. A name of their own joins.
TEST_F(TeamOnServer, AJoinUnderANameAMateHoldsIsToldWhyAndAnotherNameJoins) {
    TeamWorld::LaunchAt(*driver, 60, 0);
    const std::string own = PlayerData::GetAccountId_DB();
    int next = 80;
    for (const int teamType : {0, 1}) {
        const int team = ++next;
        const std::string name = Format("Gulls{0}", team);
        bool made = false;
        beeDocuments->Write(
            DbPath("/TeamData/Team/0/" + std::to_string(team)),
            DocumentWrite::MergeAll({{"name", name},
                                     {"badge", 12},
                                     {"teamType", teamType},
                                     {"memberNum", 1},
                                     {"members", ValueMap{{"bee", "1_2.1_1_80_0_0_ｊｕｎｉｐｅｒ"}}},
                                     {"memberDatas", ValueMap{{"bee", ChatMessage::GetTimeStr(-1) + "_0_2"}}},
                                     {"teamActivityScore", 2}}),
            Unowned([&made](const Status&) { made = true; }));
        driver->WaitUntil("Bee's team", [&] { return made; });
        BeePut("Team/" + std::to_string(team),
               ValueMap{{"n", name}, {"b", 12}, {"c", 1}, {"s", 80}, {"l", 0}, {"k", 0}, {"t", teamType}, {"r", 1}});
        PlayerData::SetNameStr("Juniper");

        // The name a mate holds; for a team that takes requests, a request the server does not take; another name.
        enum class Try { NameHeld, NotTaken, Renamed };
        for (const Try attempt : {Try::NameHeld, Try::NotTaken, Try::Renamed}) {
            if (attempt == Try::NotTaken && teamType) continue;
            const bool renamed = attempt != Try::NameHeld;
            if (renamed) PlayerData::SetNameStr("Juniper Wren");
            TeamWorld::OpenTab(*driver);
            const Ref<TeamAlert> tab = driver->WaitForWindow("TeamAlert").As<TeamAlert>();
            driver->Tap("teamInput");
            driver->Erase(40);
            driver->Type(name);
            driver->Tap("searchBtn");
            driver->WaitUntil("the search", [&] { return tab->joinInfo->teamRecommendationDatas.size() == 1; });
            driver->Tap("View");
            driver->WaitForWindow("TeamInfoAlert");
            driver->Wait(2);
            std::optional<HeldAnswers> refused;
            if (attempt == Try::NotTaken) {
                refused.emplace(Format("TeamData/{0}", team), std::vector{DatabaseCall::Write});
                refused->Fail();
            }
            driver->Tap("TeamInfoAlert/joinBtn");
            if (attempt == Try::NotTaken) {
                driver->WaitForWindow("TipView");
                EXPECT_EQ(driver->TextOf("TipView/txtTip"), LanguageMgr::GetText(::TeamBackend::kFailedTip))
                    << "a request the server did not take is not told as sent";
                refused.reset();
                driver->WaitForWindowToClose("TipView", 10);
                UIMgr::Instance()->CloseAlert(TeamInfoAlert::kKey);
                driver->Wait(1);
                continue;
            }
            const std::string when = Format("{0} team, {1}", teamType ? "open" : "closed", PlayerData::NameStr());
            if (!renamed) {
                driver->WaitForWindow("TipView");
                EXPECT_EQ(driver->TextOf("TipView/txtTip"), LanguageMgr::GetText(::TeamBackend::kNameOfAMateTip))
                    << when;
                driver->Wait(3);
                EXPECT_LT(PlayerData::GetTeamData().TeamId, 1) << when;
                EXPECT_FALSE(TeamWorld::Read(*driver, Format("TeamData/{0}/Request/{1}", team, own)).IsText())
                    << when << ": a request its leader could never accept";
                EXPECT_FALSE(driver->Find("TeamInfoAlert/loadingObj") &&
                             driver->Find("TeamInfoAlert/loadingObj")->ActiveInHierarchy())
                    << when << ": the card still waits";
                UIMgr::Instance()->CloseAlert(TeamInfoAlert::kKey);
                driver->Wait(1);
                continue;
            }
            if (teamType) {
                driver->WaitUntil("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
                EXPECT_EQ(PlayerData::GetTeamData().TeamId, team) << when;
            } else {
                driver->WaitUntil("the request", [&] {
                    return TeamWorld::Read(*driver, Format("TeamData/{0}/Request/{1}", team, own)).IsText();
                });
                driver->WaitForWindow("TipView");
                EXPECT_EQ(driver->TextOf("TipView/txtTip"), LanguageMgr::GetText("2004518")) << when;
                UIMgr::Instance()->CloseAlert(TeamInfoAlert::kKey);
                driver->Wait(1);
            }
        }
    }
}
