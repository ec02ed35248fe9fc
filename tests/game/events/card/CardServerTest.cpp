// Cards between team mates on one larkbloom-server over loopback: the game's player asks the team for a card, Bee
// gives it as Bee's game would, and it arrives at home; what Bee's game could never send does not.
#include "CardAlbumAtHome.h"
#include "engine/os/Os.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/teams/TeamWorld.h"
#include "server/Handler.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteLink.h"

#include <gtest/gtest.h>

namespace {

// Runs the game against a real server on loopback, with the mates played by the test through
// connections of their own. The game is driven by taps and manager calls, while a mate's actions
// are written straight into the team document or the realtime tree. Founding the team comes first
// in each test, since the server takes a mailbox gift from a team mate only. Writes are answered
// later, so the helpers keep stepping the driver until the answer is in.
class CardsOnServer : public testing::Test {
protected:
    CardsOnServer() : started(TestServer::Start({}, RuleChecks)) {
        // The server must be chosen before the game launches on the next line, as the launch is
        // what begins to use the services.
        Services::UseServer(started.address);
        driver.emplace(CardAlbumAtHome::Start());
        for (const char* mate : {"bee", "wasp"}) {
            // Each mate has a credential file in a folder of its own, so Bee, Wasp and the player
            // stay three separate accounts. The name given to the account is also the key used in
            // paths such as UserData/bee.
            const auto link = RemoteLink::Open(started.address, Os::DataFolder() + "/" + mate + "/credential");
            link->UseAccount(mate);
            realtime[mate] = MakeRemoteRealtime(link);
            documents[mate] = MakeRemoteDocuments(link);
        }
    }

    // The player's team, with Bee in it; Wasp stays outside.
    void FoundTeamWithBee() {
        TeamWorld::LaunchAt(*driver, 60, 0);
        std::optional<bool> made;
        FirebaseDbMgr::CreateTeam("Meadow", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
        // The callback writes into a local of this function, so the wait has to stand in the same
        // scope, before the result is read.
        driver->WaitUntil("the team", [&] { return made.has_value(); });
        ASSERT_TRUE(*made);
        team = PlayerData::GetTeamData().TeamId;
        std::optional<Status> joined;
        // Bee joins by changing what is stored: both maps are read, gain her entry and are written
        // back, so members already there stay. The member number is counted from the new map; with
        // one member stored, it becomes 2.
        documents["bee"]->RunTransaction(
            DbPath("/TeamData/Team/0/" + std::to_string(team)), Unowned([](const Document& document) {
                ValueMap members = document.fields.ValueOr("members", ValueMap{}).AsMap();
                ValueMap datas = document.fields.ValueOr("memberDatas", ValueMap{}).AsMap();
                members["bee"] = "0_2.1_1_80_0_0_Bee";
                datas["bee"] = ChatMessage::GetTimeStr(-1) + "_0_2";
                return DocumentWrite::MergeFields(
                    {{"members", members}, {"memberDatas", datas}, {"memberNum", int(members.size())}});
            }),
            Unowned([&joined](const Status& status) { joined = status; }));
        driver->WaitUntil("Bee's join", [&] { return joined.has_value(); });
        ASSERT_TRUE(joined->Ok());
        // The membership stands in two places, the team's document and Bee's own node, and the
        // second is written once the first has succeeded. Name and number repeat those the team
        // was founded with.
        ASSERT_TRUE(Put("bee", "UserData/bee/T", std::to_string(team) + "_Meadow_4").Ok());
    }

    // Writes a single child through its parent: for UserData/bee/T the parent is UserData/bee and
    // the key T. It returns the server's answer, refusals included, so the caller decides whether
    // a failure is expected.
    Status Put(const std::string& who, std::string_view path, Value value) {
        std::optional<Status> done;
        realtime.at(who)->UpdateChildren(DbPath(path).Parent(), {{DbPath(path).Key(), std::move(value)}},
                                         Unowned([&done](const Status& status) { done = status; }));
        driver->WaitUntil(path, [&] { return done.has_value(); });
        return *done;
    }

    // A gift in the player's mailbox, written as a mate's game writes one: head, border, card, period and name.
    Status Give(const std::string& who, int cardId, int64_t key) {
        // Card 1011 in period 5 gives 3_1_1011_5_Bee. The period is taken from the player's
        // record, so the gift belongs to the season being played.
        const std::string gift =
            "3_1_" + std::to_string(cardId) + "_" + std::to_string(PlayerData::GetPlayerCardData().PeriodId) + "_Bee";
        std::optional<Status> done;
        // A transaction on the whole mailbox, so a new gift joins those already there.
        realtime.at(who)->RunTransaction(DbPath("UserData/" + TeamBackend::OwnKey() + "/C"),
                                         Unowned([gift, key](const Value& stored) {
                                             // A mailbox that holds nothing yet is not a map and
                                             // starts as an empty one. A key used before would
                                             // replace its gift, so callers pass a different key
                                             // for each.
                                             ValueMap box = stored.IsMap() ? stored.AsMap() : ValueMap{};
                                             box[std::to_string(key)] = gift;
                                             return Value(std::move(box));
                                         }),
                                         Unowned([&done](const Result<Value>& written) { done = Status(written); }));
        driver->WaitUntil("the gift", [&] { return done.has_value(); });
        return *done;
    }

    // Back at home, the game looks into its mailbox and shows what came.
    void GoHomeAndLook() {
        driver->Tap("CardTab/Hit");
        driver->Wait(1);
        // The clock moves while the player is away from home, so the return comes at a later time
        // than the last look.
        driver->MoveClock(5);
        driver->Tap("HomeTab/Hit");
        driver->WaitForHome();
    }

    // Declared first and so destroyed last: the database handles and the game go before the server
    // they talk to.
    TestServer::Started started;
    // Optional because the game can only be launched in the constructor's body, after the server
    // has been chosen.
    std::optional<Driver> driver;
    std::map<std::string, std::shared_ptr<RealtimeDatabase>> realtime;
    std::map<std::string, std::shared_ptr<DocumentDatabase>> documents;
    int team = 0;
};

}

TEST_F(CardsOnServer, AskedForCardGivenByAMateArrivesAtHomeWhileAForgedSpecialOneAndAStrangersAreTurnedAway) {
    FoundTeamWithBee();
    TeamWorld::OpenAlbum(*driver, {});
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<const CardVo*> album = cards.GetCards();
    // The first card of each kind is picked from the album by the game's own rule, so the test
    // depends on no card id. The iterators point into the local copy of the list, which has to
    // outlive them.
    const auto ordinary = std::ranges::find_if(album, [](const CardVo* card) { return !CardMgr::IsSpecialCard(card); });
    const auto special = std::ranges::find_if(album, [](const CardVo* card) { return CardMgr::IsSpecialCard(card); });
    ASSERT_NE(ordinary, album.end());
    ASSERT_NE(special, album.end());
    const int asked = (*ordinary)->Id;

    // The request stands in the team's node for every mate to see.
    cards.RequestCard(asked);
    const std::string request = "TeamData/" + std::to_string(team) + "/CardRequest/" + TeamBackend::OwnKey();
    // The request reaches the server some steps after the call, so the node is polled until it is
    // there.
    driver->WaitUntil("the request", [&] { return !TeamWorld::Read(*driver, request).IsNull(); });
    EXPECT_EQ(TeamWorld::Read(*driver, request).Member("I"), Value(asked));

    // Bee gives it; a stranger's entry and a gift of a special card are Bee's next tries.
    const int64_t now = ChatMessage::GetTime(-1);
    // One time serves as the base and each try adds to it, so the three gifts have keys of their
    // own and none can hide another.
    ASSERT_TRUE(Give("bee", asked, now).Ok());
    EXPECT_FALSE(Give("wasp", asked, now + 1).Ok()) << "only a team mate adds to the mailbox";
    ASSERT_TRUE(Give("bee", (*special)->Id, now + 2).Ok()) << "the server cannot tell the card; the game does";

    GoHomeAndLook();
    driver->WaitForWindow("ReceiveCardAlert");
    EXPECT_TRUE(cards.HaveCard(asked));
    EXPECT_FALSE(cards.HaveCard((*special)->Id));
    // The special card was neither collected nor left pending: it is dropped on arrival and will
    // not come up again later.
    EXPECT_TRUE(PlayerData::GetPlayerCardData().ReceiveCardDatas.empty());
}

// Two spare copies given to one mate within the same second both land in the mate's mailbox, each under its own key.
TEST_F(CardsOnServer, TwoGiftsToOneMateInOneSecondBothArrive) {
    FoundTeamWithBee();
    TeamWorld::OpenAlbum(*driver, {});
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<const CardVo*> album = cards.GetCards();
    const auto ordinary = std::ranges::find_if(album, [](const CardVo* card) { return !CardMgr::IsSpecialCard(card); });
    ASSERT_NE(ordinary, album.end());
    const int cardId = (*ordinary)->Id;
    // Three copies let two be given and one be kept.
    for (int copy = 0; copy < 3; ++copy) cards.CollectOneCard(cardId);
    TeamMemberData bee;
    bee.id = "bee";
    std::optional<Value> mailbox;
    const auto read = [&] {
        // Cleared first, so the wait below ends on a fresh answer. A failed read is stored as a
        // null value, which ends the wait and then fails the map check.
        mailbox.reset();
        realtime.at("bee")->Get(DbPath("UserData/bee/C"), Unowned([&mailbox](const Result<Snapshot>& got) {
                                    mailbox = got.Ok() ? got.value.value : Value();
                                }));
        driver->WaitUntil("Bee's mailbox", [&] { return mailbox.has_value(); });
    };

    cards.SendCardInCardDetail(cardId, bee);
    // The second give follows with no driver step between, so the first has not been answered when
    // its key is chosen.
    cards.SendCardInCardDetail(cardId, bee);
    driver->Wait(1);
    EXPECT_TRUE(driver->Shows(LanguageMgr::GetText("2004828"))) << "a give tapped is told when it arrives";
    read();
    ASSERT_TRUE(mailbox->IsMap());
    // A key shared by both gifts would leave a single entry here.
    ASSERT_EQ(mailbox->AsMap().size(), 2u);
    for (const auto& [key, gift] : mailbox->AsMap())
        EXPECT_TRUE(gift.AsText().find("_" + std::to_string(cardId) + "_") != std::string::npos) << key;
    // Three copies less two given; the gifts left fall in the same way, from 3 at the season's
    // start to 1.
    EXPECT_EQ(cards.GetCollectCardCount(cardId), 1);
    EXPECT_EQ(PlayerData::GetPlayerCardData().RemainSendCardCount, 1);
}
