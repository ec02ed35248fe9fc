// Two players on one larkbloom-server over loopback: the game, and a second client that writes what that player's
// game would write.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/os/Os.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamChatInfo.h"
#include "game/social/TeamJoinInfo.h"
#include "game/social/TeamRecords.h"
#include "game/ui/widgets/ButtonEx.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteLink.h"

#include <gmock/gmock.h>

namespace {

class TeamOnServer : public testing::Test {
protected:
    TeamOnServer() : started(TestServer::Start()) {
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
