// The level cup on one larkbloom-server over loopback, with fifty other players' games: each draws the next place of
// the band and writes its own row there, as its game does, until the first group is full. The game's player, the
// fifty-first, wins a level and opens the second group; a later joiner's cups are seen there, none of the first
// group's, and the server turns away a row written over another's place or into a place not drawn. Started again
// without the server, the game shows the group it read last from the copy it kept.
#include "lab/Driver.h"
#include "lab/Script.h"
#include "lab/Workers.h"

#include "engine/core/Format.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "server/Handler.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/documents/DocumentDatabase.h"
#include "services/remote/RemoteLink.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace {

class CupsOnServer : public testing::Test {
protected:
    CupsOnServer() : started(TestServer::Start({}, RuleChecks)) { Services::UseServer(started.address); }
    ~CupsOnServer() override { Services::UseServer(""); }

    std::shared_ptr<DocumentDatabase> GameOf(const std::string& account) {
        const auto link = RemoteLink::Open(started.address, folder + "/" + account + ".credential");
        link->UseAccount(account);
        return MakeRemoteDocuments(link);
    }

    // A row of `account` at that place of group `group` in band 0, as its game writes it.
    Status WriteRow(Driver& driver, DocumentDatabase& documents, const std::string& account, int cups,
                    const std::string& issue, int group, const std::string& place) {
        const CupRankData row(account, Format("{0}/0/{1}/{2}", issue, group, place), "Rival " + account, cups, 1, 0, 0,
                              0, TimeU::Now() - 60'000, "");
        std::optional<Status> written;
        documents.Write(DbPath(Format("/Cup_New/{0}/0/{1}", issue, group)),
                        DocumentWrite::MergeFields({{place, row.ToServerString_New()}}),
                        Unowned([&written](const Status& done) { written = done; }));
        driver.WaitUntil("a rival's row", [&] { return written.has_value(); });
        return *written;
    }

    // Another player's game joins the cup of `issue`: it draws the next place of band 0 and writes its row there,
    // under its own account. Answers the row's group id.
    std::string Rival(Driver& driver, const std::string& account, int cups, const std::string& issue) {
        const std::shared_ptr<DocumentDatabase> documents = GameOf(account);
        const auto drawn = std::make_shared<int>(0);
        std::optional<Status> counted;
        documents->RunTransaction(DbPath("/Cup_New/" + issue), Unowned([drawn](const Document& counters) {
                                      const Value* stored = counters.fields.Find("GroupPlayerNum_0");
                                      *drawn = stored && stored->IsInteger() ? int(stored->AsInteger()) + 1 : 1;
                                      return DocumentWrite::MergeFields({{"GroupPlayerNum_0", *drawn}});
                                  }),
                                  Unowned([&counted](const Status& done) { counted = done; }));
        driver.WaitUntil("a rival's place", [&] { return counted.has_value(); });
        EXPECT_TRUE(counted->Ok()) << counted->error;
        const int group = FirebaseDbMgr::GetGroupByGroupNum(*drawn, 50);
        const std::string place = std::to_string(FirebaseDbMgr::GetGroupPosByGroupNum(*drawn, 50));
        const Status written = WriteRow(driver, *documents, account, cups, issue, group, place);
        EXPECT_TRUE(written.Ok()) << written.error;
        return Format("{0}/0/{1}/{2}", issue, group, place);
    }

    static std::vector<std::string> Names(const std::vector<CupRankData>& rows) {
        std::vector<std::string> names;
        for (const CupRankData& row : rows) names.push_back(Format("{0}:{1}", row.name, row.cup));
        return names;
    }

    TestServer::Started started;
    std::string folder = Files::CreateTemporaryFolder();
};

}

TEST_F(CupsOnServer, TheFiftyFirstJoinerOpensTheSecondGroupAndItsListShowsOfflineAfterARestart) {
    const std::string data = folder + "/game";
    const int first = InAnotherProcess([&] {
        alarm(240);
        Driver driver({.dataFolder = data});
        driver.SaveAtSecondRoom(60);
        PlayerData::SetNameStr("Juniper");
        driver.Launch();
        driver.WaitForHome();
        Script::Run(driver, "event open LevelCup; expect-event LevelCup 1");
        const std::string issue = std::to_string(FirebaseDbMgr::GetCupRankIssue(
            TimeU::Stamp2DataUtcTime(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelCup).EndTime)));
        for (int i = 1; i <= 50; ++i)
            EXPECT_EQ(Rival(driver, Format("rival{0}", i), 100 + i, issue), Format("{0}/0/1/{1}", issue, i));

        // A won level joins the cup: the fifty-first place is the first of group 2.
        Script::Run(driver, "tap startBtn; window GameStartAlert; tap playSmallButton; scene LevelScene; wait 2");
        if (driver.Window("UnlockElementAlert")) driver.Tap("UnlockElementAlert/closeBtn");
        Script::Run(driver, "win-board; tap tapToContinueButton; window LevelSucessAlert; tap continueSmallBtn_A2; "
                            "scene MainScene");
        driver.WaitUntil("the join", [] { return !PlayerData::GetActivityData().CupRankId.empty(); });
        EXPECT_EQ(PlayerData::GetActivityData().CupRankId, issue + "/0/2/1");
        const int cups = PlayerData::GetActivityData().LevelCupNum;
        EXPECT_GT(cups, 0);

        // The next joiner shares group 2 and sees the player there, as the player sees them.
        EXPECT_EQ(Rival(driver, "late", 3, issue), issue + "/0/2/2");
        // Nobody writes over the player's row, nor a row in a place nobody has drawn yet.
        EXPECT_FALSE(WriteRow(driver, *GameOf("late"), "late", 900, issue, 2, "1").Ok());
        EXPECT_FALSE(WriteRow(driver, *GameOf("late"), "late", 900, issue, 2, "3").Ok());

        // Two hours on, two cups a minute since the cup began are within what an honest game can hold.
        driver.MoveClock(2 * 3600);
        FirebaseDbMgr::LoadCupRankDatabase(true);
        driver.WaitUntil("the group read", [] { return FirebaseDbMgr::myCupRankList().size() == 2; });
        EXPECT_THAT(Names(FirebaseDbMgr::myCupRankList()),
                    testing::UnorderedElementsAre(Format("Juniper:{0}", cups), "Rival late:3"));
        Prefs::Commit();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    });
    ASSERT_EQ(first, 0) << "the first run";

    // Started again with no server to answer: the cup's leaderboard shows the group from the copy kept.
    const int again = InAnotherProcess([&] {
        alarm(240);
        Services::UseServer("ws://127.0.0.1:9");
        Driver driver({.dataFolder = data});
        driver.SetOnline(false);
        driver.Launch();
        driver.WaitForHome();
        Script::Run(driver, "dismiss 3");
        driver.Tap("CupBtn");
        driver.WaitForWindow("LevelCupAlert");
        driver.WaitUntil("the kept group", [&] { return driver.Shows("Rival late") && driver.Shows("Juniper"); });
        _exit(testing::Test::HasFailure() ? 1 : 0);
    });
    EXPECT_EQ(again, 0) << "the run without the server";
}

// A group the server drew that nobody else joined ranks its one player first: the ended cup's finished view reads
// place 1, and its claim pays the first place once, however often it is pressed, and the closed cup is saved with it.
TEST_F(CupsOnServer, APlayerAloneInTheGroupTheServerDrewIsFirstAndIsPaidFirstPlaceOnce) {
    const int run = InAnotherProcess([&] {
        alarm(240);
        Driver driver({.dataFolder = folder + "/alone"});
        driver.SaveAtSecondRoom(60);
        driver.Launch();
        driver.WaitForHome();
        Script::Run(driver, "event open LevelCup; expect-event LevelCup 1");
        ActivityData& events = PlayerData::GetActivityData();
        const int64_t endTime = events.GetActivityInfo(ActivityType::LevelCup).EndTime;
        events.LevelCupNum = 30;
        events.SaveData();
        bool joined = false;
        FirebaseDbMgr::FirstAddPlayerCupToServer("Juniper", 30, TimeU::Stamp2DataUtcTime(endTime),
                                                 Unowned([&joined] { joined = true; }));
        driver.WaitUntil("the join", [&] { return joined && !events.CupRankId.empty(); });
        EXPECT_THAT(events.CupRankId, testing::EndsWith("/0/1/1")) << "the band's first place, of a group of its own";

        driver.MoveClock(int((endTime - TimeU::Now()) / 1000) + 3600);
        FirebaseDbMgr::LoadCupRankDatabase(true);
        driver.WaitUntil("the final standings", [&] { return ActivityMgr::LevelCupLoadDataTime >= endTime; });
        ASSERT_EQ(FirebaseDbMgr::myCupRankList().size(), 1u);
        EXPECT_TRUE(FirebaseDbMgr::IsCupPlaceDrawn());

        UIMgr::Instance()->ShowAlert(LevelCupAlert::kKey, {.showBlackBgType = kNoMask});
        const Ref<LevelCupAlert> window = driver.WaitForWindow("LevelCupAlert").As<LevelCupAlert>();
        driver.WaitUntil("the finished view", [&] { return window->goFinish->ActiveSelf(); });
        EXPECT_EQ(window->txtRank->TextStr(), "1");
        EXPECT_EQ(window->txtClaim->TextId(), "1001021");
        driver.Wait(1);
        EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("2020013"))) << "no word of a place not won";
        const int coins = PlayerData::GoldCoin();
        window->OnCloseBtn();
        window->OnCloseBtn();
        driver.Step();
        EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500) << "the first place's coins, once";
        EXPECT_EQ(events.GetActivityInfo(ActivityType::LevelCup).State, 0);
        Prefs::Commit();
        PlayerServer::Init();
        EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500) << "saved with the closed cup";
        EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelCup).State, 0);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    });
    EXPECT_EQ(run, 0);
}
