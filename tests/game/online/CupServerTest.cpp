// The level cup on one larkbloom-server that judges by the game's rules: the game, and other clients that join and
// write as those players' games would. Players of one group see each other's cups; the 51st joiner of a band opens the
// next group; nobody may write into a place that another drew; a restart without the network shows the group kept.
#include "lab/Driver.h"
#include "lab/Workers.h"

#include "engine/core/Format.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/TimeU.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "server/Handler.h"
#include "server/store/Store.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/remote/RemoteLink.h"

#include <gmock/gmock.h>

namespace {

// One day in milliseconds, the unit of the activity's end time.
constexpr int64_t kDay = 86'400'000;

ActivityData& CupData() { return PlayerData::GetActivityData(); }

// Another player's game, signed in to its own account on the same server.
std::shared_ptr<DocumentDatabase> ClientOf(const std::string& address, const std::string& account) {
    // The credential lies in a folder named after the account, so two clients on the same machine
    // do not sign in with each other's. The account is set on the link before the database is made
    // from it.
    const auto link = RemoteLink::Open(address, Os::DataFolder() + "/" + account + "/credential");
    link->UseAccount(account);
    return MakeRemoteDocuments(link);
}

// That game joins band 0 of the cup: it draws the next place, then writes its row there, under its account. Answers
// the place drawn, or 0 when the server refused either step.
int ClientJoins(Driver& driver, DocumentDatabase& client, const std::string& name, const std::string& account,
                const std::string& issue, int cups) {
    // Shared with the transaction's callback, which sets it anew from the counters it is handed.
    // Should the callback run again on newer counters, the last number drawn is the one that
    // counts.
    const auto drawn = std::make_shared<int>(0);
    std::optional<Status> counted;
    client.RunTransaction(DbPath("/Cup_New/" + issue), Unowned([drawn](const Document& counters) {
                              // A band that nobody has joined has no counter yet, so a missing
                              // field means place 1; a count of 49 means place 50.
                              const Value* n = counters.fields.Find("GroupPlayerNum_0");
                              *drawn = n && n->IsInteger() ? int(n->AsInteger()) + 1 : 1;
                              // Merged, so the counters of the other bands in the same document
                              // stay as they are.
                              return DocumentWrite::MergeFields({{"GroupPlayerNum_0", *drawn}});
                          }),
                          Unowned([&counted](const Status& status) { counted = status; }));
    driver.WaitUntil("the place drawn", [&] { return counted.has_value(); });
    // Places start at 1, so 0 is free to mean a refusal. After a refused draw no row is written,
    // since the place is not this account's.
    if (!counted->Ok()) return 0;
    // The game's own arithmetic turns the number into a document and a field: 51 becomes document
    // ".../0/2", field "1".
    const int group = FirebaseDbMgr::GetGroupByGroupNum(*drawn, 50);
    const int position = FirebaseDbMgr::GetGroupPosByGroupNum(*drawn, 50);
    std::optional<Status> written;
    // For the account p1 with 101 cups at place 1 this writes field "1" as
    // "p1_1_1_0_0_100_101|p1". The part after the "|" names the owner. The write is merged,
    // because the other players' rows are fields of the same document.
    client.Write(DbPath(Format("/Cup_New/{0}/0/{1}", issue, group)),
                 DocumentWrite::MergeFields(
                     {{std::to_string(position), Format("{0}_1_1_0_0_100_{1}|{2}", name, cups, account)}}),
                 Unowned([&written](const Status& status) { written = status; }));
    driver.WaitUntil("the row written", [&] { return written.has_value(); });
    return written->Ok() ? *drawn : 0;
}

class CupOnServer : public testing::Test {
protected:
    // The order matters: the server is started first, then the services are pointed at its
    // address, and only then is the driver made. That is why the driver is an optional and not a
    // plain member, which would be built before this body runs.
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
        // Kept in the fixture, since the join, the issue and the hamburger cup of the storage
        // tests must all use the same end. A fresh "now plus a day" could fall on the next date
        // and give another issue.
        end = TimeU::Now() + kDay;
        CupData().OpenActivity(ActivityType::LevelCup, end);
        CupData().LevelCupVersion = 5;
        CupData().SaveData();
        return std::to_string(FirebaseDbMgr::GetCupRankIssue(TimeU::Stamp2DataUtcTime(end)));
    }

    // Bee's game joins band 0. Answers the place drawn.
    int BeeJoins(const std::string& issue, int cups) { return ClientJoins(*driver, *bee, "Bee", "bee", issue, cups); }

    // "" when the server took it, else its refusal.
    std::string BeeWritesRow(const std::string& group, int position, int cups) {
        // Writes straight to the position given, without drawing it first. This is how a test
        // tries a place that belongs to somebody else or to nobody.
        std::optional<Status> written;
        bee->Write(DbPath(group),
                   DocumentWrite::MergeFields({{std::to_string(position), Format("Bee_1_1_0_0_100_{0}|bee", cups)}}),
                   Unowned([&written](const Status& status) { written = status; }));
        driver->WaitUntil("Bee's row", [&] { return written.has_value(); });
        return written->Ok() ? "" : written->error;
    }

    void PlayerJoins() {
        // The callback refers to this local, so the method has to wait for it before returning.
        bool saved = false;
        FirebaseDbMgr::FirstAddPlayerCupToServer("", 0, TimeU::Stamp2DataUtcTime(end),
                                                 Unowned([&saved] { saved = true; }));
        driver->WaitUntil("the player's row", [&] { return saved; });
    }

    std::vector<std::string> ReadTheGroup() {
        bool heard = false;
        // Keeps the subscription alive for the length of this call; on return it expires along
        // with the flag that the handler sets.
        const auto listening = std::make_shared<int>();
        FirebaseDbMgr::OnRankLoaded().Add({std::weak_ptr<int>(listening), [&heard] { heard = true; }});
        // Forced, so that a second call within the cool-down still fetches what the others have
        // written in the meantime.
        FirebaseDbMgr::LoadCupRankDatabase(true);
        driver->WaitUntil("the group", [&] { return heard; });
        std::vector<std::string> rows;
        for (const CupRankData& row : FirebaseDbMgr::myCupRankList())
            rows.push_back(Format("{0}:{1}", row.name, row.cup));
        return rows;
    }

    // Members are destroyed in reverse order: Bee's database first, then the driver, then the
    // server, so both clients are gone before the server they talk to.
    TestServer::Started started;
    std::optional<Driver> driver;
    std::shared_ptr<DocumentDatabase> bee;
    int64_t end = 0;
};

}

TEST_F(CupOnServer, PlayersOfOneGroupSeeEachOthersCupsAndNoneWritesAnothersPlace) {
    const std::string issue = LaunchInTheCup();
    // Bee joins first and takes place 1, which leaves place 2 for the player.
    EXPECT_EQ(BeeJoins(issue, 7), 1);
    CupData().LevelCupNum = 3;
    PlayerJoins();
    EXPECT_EQ(CupData().CupRankId, issue + "/0/1/2");
    EXPECT_THAT(ReadTheGroup(), testing::ElementsAre("Bee:7", "Juniper:3"));

    // Place 2 was drawn by the player and place 9 by nobody; the server refuses both. Place 1 is
    // Bee's own, and there the same kind of write passes.
    EXPECT_THAT(BeeWritesRow(Format("/Cup_New/{0}/0/1", issue), 2, 99), testing::HasSubstr("denied"));
    EXPECT_THAT(BeeWritesRow(Format("/Cup_New/{0}/0/1", issue), 9, 99), testing::HasSubstr("denied"));
    EXPECT_EQ(BeeWritesRow(Format("/Cup_New/{0}/0/1", issue), 1, 12), "") << "Bee's own place";
    // The refused 99 shows nowhere: Bee stands at the 12 of the accepted write, and the player's
    // row is untouched.
    EXPECT_THAT(ReadTheGroup(), testing::ElementsAre("Bee:12", "Juniper:3"));
}

TEST_F(CupOnServer, TheFiftyFirstJoinerOfABandOpensTheNextGroup) {
    const std::string issue = LaunchInTheCup();
    // Forty-nine players before them, as the server holds them.
    started.server->GetStore().CommitDocument(DbPath("/Cup_New/" + issue),
                                              DocumentWrite::MergeFields({{"GroupPlayerNum_0", 49}}), std::nullopt);
    // The counter stands at 49, so the player draws 50, the last place of group 1, and Bee after
    // that draws 51.
    PlayerJoins();
    EXPECT_EQ(CupData().CupRankId, issue + "/0/1/50");
    EXPECT_EQ(BeeJoins(issue, 4), 51);
    // The forty-nine exist as a number and have no rows, so the player's row is the only one in
    // group 1.
    EXPECT_THAT(ReadTheGroup(), testing::ElementsAre("Juniper:0")) << "Bee is in group 2";
}

// Every storage, the older ones that old saves keep and the newest, for both cups: the game's own join, its first row
// and a later one pass the rules, and its group reads back with the later count.
struct CupStorage {
    // Chooses between two sets of functions and fields that run side by side: ids, counts, lists
    // and notifications are separate for the two cups.
    bool isHamburger;
    int version;
};

class CupOnServerInEachStorage : public CupOnServer, public testing::WithParamInterface<CupStorage> {
protected:
    // The player's row (group 1, place 1) as the server keeps it, in the storage's own encoding.
    std::string StoredRow(const std::string& issue) {
        // Versions 1 and 4 keep their rows in the realtime tree, versions 2, 3 and 5 in documents.
        // Each is read straight from the server's store, past the game's own reading code.
        const auto [isHamburger, version] = GetParam();
        const std::string cup = isHamburger ? "HamburgerCup" : "Cup";
        Store& store = started.server->GetStore();
        // Joins the leaves below a node as "path=value ". The blank after each value marks its
        // end, so a search for "/cup=8 " does not match a count of 80.
        const auto leaves = [&](const std::string& node) {
            std::string text;
            for (const auto& [path, value] : store.GetLeaves(DbPath(node))) text += path + "=" + value + " ";
            return text;
        };
        // Gives "none" for a missing field instead of failing, so that the text shows up in the
        // message of the check that follows.
        const auto field = [&](const std::string& document, const std::string& name) {
            const Document stored = store.GetDocument(DbPath(document));
            const Value* value = stored.fields.Find(name);
            return value ? ToText(*value) : std::string("none");
        };
        switch (version) {
        case 1: return leaves(Format("/{0}Rank/{1}/0/1/1", cup, issue));
        case 2: return field(Format("/Rank/{0}Rank/{1}/0/1/1", cup, issue), "cup");
        case 3: return field(Format("/{0}/{1}/0/1", cup, issue), "1");
        case 4: return leaves(Format("/{0}Rank_New/{1}/0/1/1", cup, issue));
        default: return field(Format("/{0}_New/{1}/0/1", cup, issue), "1");
        }
    }
};

TEST_P(CupOnServerInEachStorage, TheGamesJoinAndRowsPass) {
    const auto [isHamburger, version] = GetParam();
    std::string issue = LaunchInTheCup();
    if (isHamburger) {
        // The hamburger cup gets the same end as the level cup opened by LaunchInTheCup, so the
        // issue returned there is valid for both.
        CupData().OpenActivity(ActivityType::LevelCup2, end);
        CupData().LevelHamburgerCupVersion = version;
        CupData().LevelHamburgerCupNum = 3;
    } else {
        CupData().LevelCupVersion = version;
        CupData().LevelCupNum = 3;
    }
    CupData().SaveData();
    bool saved = false;
    const auto join =
        isHamburger ? &FirebaseDbMgr::FirstAddPlayerHamburgerCupToServer : &FirebaseDbMgr::FirstAddPlayerCupToServer;
    // The outcome waited for is the saved row; the other two callbacks are left empty.
    join("", 0, TimeU::Stamp2DataUtcTime(end), Unowned([&saved] { saved = true; }), {}, {});
    driver->WaitUntil("the player's first row", [&] { return saved; });
    EXPECT_EQ(isHamburger ? CupData().HamburgerCupRankId : CupData().CupRankId, issue + "/0/1/1");

    const auto read = [&] {
        bool heard = false;
        const auto listening = std::make_shared<int>();
        (isHamburger ? FirebaseDbMgr::OnHamburgerRankLoaded() : FirebaseDbMgr::OnRankLoaded())
            .Add({std::weak_ptr<int>(listening), [&heard] { heard = true; }});
        // Both lists are emptied before the load, so the rows returned come from this read and not
        // from an earlier one.
        FirebaseDbMgr::CleanCupRankData();
        FirebaseDbMgr::CleanHamburgerCupRankData();
        isHamburger ? FirebaseDbMgr::LoadHamburgerCupRankDatabase(true) : FirebaseDbMgr::LoadCupRankDatabase(true);
        driver->WaitUntil("the group", [&] { return heard; });
        std::vector<std::string> rows;
        for (const CupRankData& row :
             isHamburger ? FirebaseDbMgr::myHamburgerCupRankList() : FirebaseDbMgr::myCupRankList())
            rows.push_back(Format("{0}:{1}", row.name, row.cup));
        return rows;
    };
    EXPECT_THAT(read(), testing::ElementsAre("Juniper:3"));

    // A later win: the row is written again, at the place drawn.
    CupRankData row = isHamburger ? *FirebaseDbMgr::GetMyHamburgerCupRankData() : *FirebaseDbMgr::GetMyCupRankData();
    // Changes a copy of the player's row. It keeps the uid, so the save goes to the place already
    // drawn and does not join again.
    row.cup = 8;
    bool rewritten = false;
    const auto save = isHamburger ? &FirebaseDbMgr::SavePlayerHamburgerCupData : &FirebaseDbMgr::SavePlayerCupData;
    save(row, Unowned([&rewritten] { rewritten = true; }), false);
    driver->WaitUntil("the later row", [&] { return rewritten; });
    (isHamburger ? CupData().LevelHamburgerCupNum : CupData().LevelCupNum) = 8;
    // The game's own count was set to 8 just before, so this checks that the list and the count
    // agree; whether the server has the new row is checked separately below.
    EXPECT_THAT(read(), testing::ElementsAre("Juniper:8"));
    // The list always shows the player's own count; the server's copy is what the others read.
    const std::string stored = StoredRow(issue);
    // The expected text follows the encoding: version 2 has a field of its own for the count,
    // version 5 puts the owner behind it ("_8|"), version 1 has a leaf named cup, and versions 3
    // and 4 end their row string with it.
    EXPECT_THAT(stored, testing::HasSubstr(version == 2   ? "8"
                                           : version == 5 ? "_8|"
                                           : version == 1 ? "/cup=8 "
                                                          : "_8"))
        << stored;
}

// Two cups by five versions, ten cases, named like "LevelCup1" or "HamburgerCup5".
INSTANTIATE_TEST_SUITE_P(Versions, CupOnServerInEachStorage,
                         testing::Values(CupStorage{false, 1}, CupStorage{false, 2}, CupStorage{false, 3},
                                         CupStorage{false, 4}, CupStorage{false, 5}, CupStorage{true, 1},
                                         CupStorage{true, 2}, CupStorage{true, 3}, CupStorage{true, 4},
                                         CupStorage{true, 5}),
                         [](const testing::TestParamInfo<CupStorage>& info) {
                             return Format("{0}{1}", info.param.isHamburger ? "HamburgerCup" : "LevelCup",
                                           info.param.version);
                         });

// Fifty players fill a group and the next one opens group 2, each game on its own account; after a restart without
// the network the player's game shows the group of fifty that it kept. Each run of the game is a process of its own.
TEST(CupOnServerWithMany, FiftyFillAGroupTheNextOpensGroupTwoAndARestartOfflineShowsTheKeptList) {
    // The server lives in the test's own process, so it outlasts the game process that fills it.
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Services::UseServer(started.address);
    // Both runs use this folder. The second one finds in it the save and the list that the first
    // one left.
    const std::string folder = Files::CreateTemporaryFolder();
    // Another process shares no variables with the test and hands back just a number, so the
    // results travel as text in this file.
    const std::string note = folder + "/note.txt";
    const int joined = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        driver.SaveAtSecondRoom(30);
        PlayerData::SetNameStr("Juniper");
        PlayerData::SetLastPlayLevelId(30);
        driver.Launch();
        const int64_t end = TimeU::Now() + kDay;
        CupData().OpenActivity(ActivityType::LevelCup, end);
        CupData().LevelCupVersion = 5;
        CupData().SaveData();
        const std::string issue = std::to_string(FirebaseDbMgr::GetCupRankIssue(TimeU::Stamp2DataUtcTime(end)));
        std::string seen;
        // The others get 101 to 149 cups, all below the player's 200, so the player must come
        // first. Each client lives for one join.
        for (int other = 1; other <= 49; ++other) {
            const std::string account = Format("p{0}", other);
            seen += Format(
                "{0} ", ClientJoins(driver, *ClientOf(started.address, account), account, account, issue, 100 + other));
        }
        CupData().LevelCupStart = 1;
        CupData().LevelCupNum = 200;
        bool saved = false;
        FirebaseDbMgr::FirstAddPlayerCupToServer("Juniper", 200, TimeU::Stamp2DataUtcTime(end),
                                                 Unowned([&saved] { saved = true; }));
        driver.WaitUntil("the player's row", [&] { return saved; });
        const auto readGroup = [&] {
            bool heard = false;
            const auto listening = std::make_shared<int>();
            FirebaseDbMgr::OnRankLoaded().Add({std::weak_ptr<int>(listening), [&heard] { heard = true; }});
            FirebaseDbMgr::LoadCupRankDatabase(true);
            driver.WaitUntil("the group", [&] { return heard; });
            // rankIndex counts from 0; one is added to give the place as a player sees it.
            return Format("{0} rows, first {1}, own place {2}", FirebaseDbMgr::myCupRankList().size(),
                          FirebaseDbMgr::myCupRankList().at(0).name, FirebaseDbMgr::GetMyCupRankData()->rankIndex + 1);
        };
        const std::string before = readGroup();
        // With 500 cups this player would lead the list if the row were in group 1. That the
        // second read still shows the player first tells that it went to group 2.
        const int fiftyFirst = ClientJoins(driver, *ClientOf(started.address, "late"), "late", "late", issue, 500);
        driver.Wait(61); // past the read's cool-down
        // Five parts divided by "| ". The first, the list of drawn places, ends in a blank of its
        // own, which the expected text below has too.
        Files::Write(note,
                     Format("{0}| {1}| {2}| {3}| {4}", seen, CupData().CupRankId, before, fiftyFirst, readGroup()));
    });
    ASSERT_EQ(joined, 0);
    std::string expected;
    for (int other = 1; other <= 49; ++other) expected += Format("{0} ", other);
    const auto parts = [](const std::string& text) {
        std::vector<std::string> out;
        // Each round cuts up to the next "| " and goes on two characters later: "a| b" has its bar
        // at 1, gives "a" and continues at 3. At the end bar is the text's size, so from passes it
        // and the loop stops. An empty text gives one empty part, which the size check below
        // catches.
        for (size_t from = 0, bar; from <= text.size(); from = bar + 2) {
            bar = text.find("| ", from);
            if (bar == std::string::npos) bar = text.size();
            out.push_back(text.substr(from, bar - from));
        }
        return out;
    };
    const std::vector<std::string> first = parts(Files::Read(note).value_or(""));
    // Fatal, because the lines after it index the five parts. On a mismatch the whole note is
    // printed.
    ASSERT_EQ(first.size(), 5u) << Files::Read(note).value_or("");
    EXPECT_EQ(first[0], expected) << "each of the 49 drew the next place and wrote its row";
    EXPECT_THAT(first[1], testing::EndsWith("/0/1/50")) << "the player took the last place of group 1";
    EXPECT_EQ(first[2], "50 rows, first Juniper, own place 1");
    EXPECT_EQ(first[3], "51") << "the 51st joiner's place is the first of group 2";
    EXPECT_EQ(first[4], "50 rows, first Juniper, own place 1") << "and it is not in the player's group";

    const int restarted = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        // The driver and then each service link are taken offline before the launch, so the game
        // has no chance to fetch the group while starting.
        driver.SetOnline(false);
        for (const Service service : EnumValues<Service>()) ServiceLink::Set(service, {.offline = true});
        driver.Launch();
        // The cup's window is opened the way the game opens it, so the test covers the path from
        // the kept copy to the rows on screen and not just the list in memory.
        UIMgr::Instance()->ShowAlert(LevelCupAlert::kKey, {.showBlackBgType = kNoMask});
        const Ref<LevelCupAlert> window = driver.WaitForWindow("LevelCupAlert").As<LevelCupAlert>();
        driver.Wait(1);
        // Replaces the first run's text. The three values come from the list in memory, the
        // window's list and the label of the player's own row, and must agree.
        Files::Write(note, Format("{0} rows, {1} listed, own place {2}", FirebaseDbMgr::myCupRankList().size(),
                                  window->scrollList->Size(), window->myRankItem->txtID->TextStr()));
    });
    ASSERT_EQ(restarted, 0);
    EXPECT_EQ(Files::Read(note).value_or(""), "50 rows, 50 listed, own place 1");
}
