// The level cup on one larkbloom-server that judges by the game's rules: the game, and a second client that joins and
// writes as that player's game would. Players of one group see each other's cups; the 51st joiner of a band opens the
// next group; nobody may write into a place that another drew.
#include "lab/Driver.h"

#include "engine/core/Format.h"
#include "engine/os/Os.h"
#include "game/core/TimeU.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "server/Handler.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/documents/DocumentDatabase.h"
#include "services/remote/RemoteLink.h"

#include <gmock/gmock.h>

namespace {

constexpr int64_t kDay = 86'400'000;

ActivityData& CupData() { return PlayerData::GetActivityData(); }

class CupOnServer : public testing::Test {
protected:
    CupOnServer() : started(TestServer::Start({}, RuleChecks)) {
        Services::UseServer(started.address);
        driver.emplace();
        const auto link = RemoteLink::Open(started.address, Os::DataFolder() + "/bee/credential");
        link->UseAccount("bee");
        bee = MakeRemoteDocuments(link);
    }

    // The player's game, in a level cup that ends tomorrow, on the newest storage.
    std::string LaunchInTheCup() {
        driver->SaveAtSecondRoom(30);
        PlayerData::SetNameStr("Juniper");
        PlayerData::SetLastPlayLevelId(30);
        driver->Launch();
        end = TimeU::Now() + kDay;
        CupData().OpenActivity(ActivityType::LevelCup, end);
        CupData().LevelCupVersion = 5;
        CupData().SaveData();
        return std::to_string(FirebaseDbMgr::GetCupRankIssue(TimeU::Stamp2DataUtcTime(end)));
    }

    // Bee's game joins band 0: it draws the next place and writes its row there. Answers the place drawn.
    int BeeJoins(const std::string& issue, int cups) {
        const auto drawn = std::make_shared<int>(0);
        std::optional<Status> counted;
        bee->RunTransaction(DbPath("/Cup_New/" + issue), Unowned([drawn](const Document& counters) {
                                const Value* n = counters.fields.Find("GroupPlayerNum_0");
                                *drawn = n && n->IsInteger() ? int(n->AsInteger()) + 1 : 1;
                                return DocumentWrite::MergeFields({{"GroupPlayerNum_0", *drawn}});
                            }),
                            Unowned([&counted](const Status& status) { counted = status; }));
        driver->WaitUntil("Bee's place", [&] { return counted.has_value(); });
        EXPECT_TRUE(counted->Ok()) << counted->error;
        const int group = FirebaseDbMgr::GetGroupByGroupNum(*drawn, 50);
        const int position = FirebaseDbMgr::GetGroupPosByGroupNum(*drawn, 50);
        EXPECT_EQ(BeeWritesRow(Format("/Cup_New/{0}/0/{1}", issue, group), position, cups), "");
        return *drawn;
    }

    // "" when the server took it, else its refusal.
    std::string BeeWritesRow(const std::string& group, int position, int cups) {
        std::optional<Status> written;
        bee->Write(DbPath(group),
                   DocumentWrite::MergeFields({{std::to_string(position), Format("Bee_1_1_0_0_100_{0}|bee", cups)}}),
                   Unowned([&written](const Status& status) { written = status; }));
        driver->WaitUntil("Bee's row", [&] { return written.has_value(); });
        return written->Ok() ? "" : written->error;
    }

    void PlayerJoins() {
        bool saved = false;
        FirebaseDbMgr::FirstAddPlayerCupToServer("", 0, TimeU::Stamp2DataUtcTime(end),
                                                 Unowned([&saved] { saved = true; }));
        driver->WaitUntil("the player's row", [&] { return saved; });
    }

    std::vector<std::string> ReadTheGroup() {
        bool heard = false;
        const auto listening = std::make_shared<int>();
        FirebaseDbMgr::OnRankLoaded().Add({std::weak_ptr<int>(listening), [&heard] { heard = true; }});
        FirebaseDbMgr::LoadCupRankDatabase(true);
        driver->WaitUntil("the group", [&] { return heard; });
        std::vector<std::string> rows;
        for (const CupRankData& row : FirebaseDbMgr::myCupRankList())
            rows.push_back(Format("{0}:{1}", row.name, row.cup));
        return rows;
    }

    TestServer::Started started;
    std::optional<Driver> driver;
    std::shared_ptr<DocumentDatabase> bee;
    int64_t end = 0;
};

}

TEST_F(CupOnServer, PlayersOfOneGroupSeeEachOthersCupsAndNoneWritesAnothersPlace) {
    const std::string issue = LaunchInTheCup();
    EXPECT_EQ(BeeJoins(issue, 7), 1);
    CupData().LevelCupNum = 3;
    PlayerJoins();
    EXPECT_EQ(CupData().CupRankId, issue + "/0/1/2");
    EXPECT_THAT(ReadTheGroup(), testing::ElementsAre("Bee:7", "Juniper:3"));

    EXPECT_THAT(BeeWritesRow(Format("/Cup_New/{0}/0/1", issue), 2, 99), testing::HasSubstr("denied"));
    EXPECT_THAT(BeeWritesRow(Format("/Cup_New/{0}/0/1", issue), 9, 99), testing::HasSubstr("denied"));
    EXPECT_EQ(BeeWritesRow(Format("/Cup_New/{0}/0/1", issue), 1, 12), "") << "Bee's own place";
    EXPECT_THAT(ReadTheGroup(), testing::ElementsAre("Bee:12", "Juniper:3"));
}

TEST_F(CupOnServer, TheFiftyFirstJoinerOfABandOpensTheNextGroup) {
    const std::string issue = LaunchInTheCup();
    // Forty-nine players before them, as the server holds them.
    started.server->GetStore().CommitDocument(DbPath("/Cup_New/" + issue),
                                              DocumentWrite::MergeFields({{"GroupPlayerNum_0", 49}}), std::nullopt);
    PlayerJoins();
    EXPECT_EQ(CupData().CupRankId, issue + "/0/1/50");
    EXPECT_EQ(BeeJoins(issue, 4), 51);
    EXPECT_THAT(ReadTheGroup(), testing::ElementsAre("Juniper:0")) << "Bee is in group 2";
}

// The storages that older saves keep: the game's own join and row pass the rules, and its group reads back.
class CupOnServerInOlderStorage : public CupOnServer, public testing::WithParamInterface<int> {};

TEST_P(CupOnServerInOlderStorage, TheGamesJoinAndRowPass) {
    const std::string issue = LaunchInTheCup();
    CupData().LevelCupVersion = GetParam();
    CupData().LevelCupNum = 3;
    PlayerJoins();
    EXPECT_EQ(CupData().CupRankId, issue + "/0/1/1");
    EXPECT_THAT(ReadTheGroup(), testing::ElementsAre("Juniper:3"));
}

INSTANTIATE_TEST_SUITE_P(Versions, CupOnServerInOlderStorage, testing::Values(1, 2, 3, 4));
