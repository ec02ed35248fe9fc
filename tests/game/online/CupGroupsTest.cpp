// The cups' groups of 50 and the level pass's subgroups of 20 on the embedded databases. Other players' rows are
// written into the databases as their own games would write them.
#include "game/CloudWorld.h"

#include "engine/core/Format.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "lab/HeldAnswers.h"
#include "lab/teams/TeamWorld.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

// Milliseconds, as TimeU::Now() counts them: 24 * kHour is 86'400'000, one day. The driver's
// MoveClock takes seconds instead, so the two must not be mixed.
constexpr int64_t kHour = 3'600'000;

ActivityData& Events() { return PlayerData::GetActivityData(); }

class CupGroups : public CloudWorld {
protected:
    void SetUp() override {
        // Level 30 lies in band 0 (levels up to 100), which is why the places in these tests carry
        // "/0/" after the issue. The save, the name and the level are set before the launch, and
        // the account id is taken after it.
        driver.SaveAtSecondRoom(30);
        PlayerData::SetNameStr("Juniper");
        PlayerData::SetLastPlayLevelId(30);
        LaunchOnline();
        own = PlayerData::AccountId();
    }

    // A cup running for another day, on the newest storage.
    std::string OpenCup(ActivityType type) {
        // The end given to the cup and the end the issue is made of are the same moment, a day
        // from now. The tests seed rows under the returned issue, so if the two ends fell on
        // different days the rows would lie beside the player's group and not in it.
        Events().OpenActivity(type, TimeU::Now() + 24 * kHour);
        // Version 5 goes to both cups, whichever was opened. A test of an older storage sets its
        // own version after this call and before the join, because the join already writes to the
        // storage that the version names.
        Events().LevelCupVersion = Events().LevelHamburgerCupVersion = 5;
        Events().SaveData();
        return std::to_string(FirebaseDbMgr::GetCupRankIssue(TimeU::Stamp2DataUtcTime(TimeU::Now() + 24 * kHour)));
    }

    // Join's callbacks keep a reference to this object, so it has to stay alive until the outcome
    // has arrived. Counters are used instead of flags so that an outcome reported twice to one
    // caller shows up as a wrong number.
    struct Joins {
        int saved = 0, joined = 0, failed = 0;
    };
    void Join(Joins& joins, bool isHamburger = false) {
        // Both functions take the same arguments, so one pointer chooses the cup and a single call
        // serves the two.
        const auto join = isHamburger ? &FirebaseDbMgr::FirstAddPlayerHamburgerCupToServer
                                      : &FirebaseDbMgr::FirstAddPlayerCupToServer;
        join("", 0, TimeU::Stamp2DataUtcTime(TimeU::Now() + 24 * kHour), Unowned([&joins] { ++joins.saved; }),
             Unowned([&joins] { ++joins.joined; }), Unowned([&joins] { ++joins.failed; }));
    }

    // Loads and waits for the notification.
    template <class Load>
    void LoadAndHear(Event<>& loaded, Load load) {
        int heard = 0;
        // The subscription hangs on this token. It expires when the function returns, together
        // with the local counter that the handler refers to, so the handler is tied to the life of
        // what it writes to.
        const auto listener = std::make_shared<int>();
        // Subscribed before the load starts, so that a notification raised during load() itself is
        // counted as well.
        loaded.Add({std::weak_ptr<int>(listener), [&heard] { ++heard; }});
        load();
        driver.WaitUntil("the group read", [&] { return heard > 0; });
    }

    static std::vector<std::string> Names(const std::vector<CupRankData>& rows) {
        std::vector<std::string> names;
        // Keeps the order of the list, so one comparison with ElementsAre checks the names, the
        // counts and the ranking together: "Ann:30" before "Juniper:5".
        for (const CupRankData& row : rows) names.push_back(Format("{0}:{1}", row.name, row.cup));
        return names;
    }

    std::string own;

public:
    // The player's team, founded and placed in this week's group of the battle or the tournament.
    void SeatTeam(ActivityType type) {
        // A fatal assertion inside FoundTeam would end only FoundTeam. The macro makes this method
        // stop too, so no event is opened for a team that does not exist. The method is public
        // because the parameter lambdas further down call it from outside the class.
        ASSERT_NO_FATAL_FAILURE(FoundTeam());
        Events().OpenActivity(type, TimeU::Now() + 2 * 24 * kHour);
        TeamWorld::RunEventAsOpened(type);
        if (type == ActivityType::TeamBattle) {
            TeamWorld::TellLevelsWon(driver, 2);
            PlayerData::GetTeamData().BattleScore = 12;
        }
        // The outer optional tells whether the answer has come, the inner one whether it holds a
        // group id. With a single optional, an answer without a group would look the same as no
        // answer yet, and the wait could not tell them apart.
        std::optional<std::optional<std::string>> placed;
        const auto answer = Unowned([&placed](const std::optional<std::string>& id) { placed = id; });
        if (type == ActivityType::TeamBattle)
            FirebaseDbMgr::GetTeamBattleId(answer);
        else
            FirebaseDbMgr::GetTeamTournamentId(answer);
        driver.WaitUntil("the group", [&] { return placed.has_value(); });
        ASSERT_TRUE(placed->has_value());
    }
};

}

TEST(CupRankRows, BothRowStringsGiveBackNamesThatHoldTheirSeparators) {
    // The name holds both separators, "_" between the fields and "|" before the account, so a
    // split at the first separator found would cut it short. The new string ends in "_42|acc9";
    // the name has to come back as everything before the trailing fields.
    const CupRankData row("acc9", "1/0/1/3", "Ann_B|C", 42, 7, 8, 2, 3, 1'800'000'000'000, "");
    const CupRankData fromNew(row.ToServerString_New(), "1/0/1/3", true);
    EXPECT_EQ(fromNew.name, "Ann_B|C");
    EXPECT_EQ(fromNew.userId, "acc9") << "the account follows the last \"|\"";
    EXPECT_EQ(CupRankData("Ann_B_1_7_0_0_1800000000000_42", "x", true).userId, "") << "no \"|\", no owner";
    EXPECT_EQ(std::tie(fromNew.cup, fromNew.headIcon, fromNew.borderIcon, fromNew.nameStyleId, fromNew.badgeId),
              std::tie(row.cup, row.headIcon, row.borderIcon, row.nameStyleId, row.badgeId));
    const CupRankData fromOld(row.ToServerString(), "1/0/1/3");
    EXPECT_EQ(fromOld.name, "Ann_B|C");
    EXPECT_EQ(fromOld.cup, 42);
    EXPECT_EQ(fromOld.lastCupTime, 1'800'000'000'000);
    // Read as the old form, a string of the new form is refused: the row comes back with an empty
    // uid although "x" was passed in.
    EXPECT_TRUE(CupRankData(row.ToServerString_New(), "x", false).uid.empty());
}

TEST(CupRankRows, BandsIssuesAndPlaces) {
    // Each pair of neighbours checks one edge. The upper limits belong to the lower band: level
    // 100 is still band 0 and 101 is band 1, and so on to 4000 in band 4 and 4001 in band 5.
    for (const auto& [level, band] : std::vector<std::pair<int, int>>{{100, 0},
                                                                      {101, 1},
                                                                      {500, 1},
                                                                      {501, 2},
                                                                      {1000, 2},
                                                                      {1001, 3},
                                                                      {2000, 3},
                                                                      {2001, 4},
                                                                      {4000, 4},
                                                                      {4001, 5}}) {
        PlayerData::SetLastPlayLevelId(level);
        EXPECT_EQ(FirebaseDbMgr::GetGroupIndexByScore(), band) << level;
    }
    // An issue is the year times 1000 plus the day of the year. 2028 is a leap year, so its last
    // day is number 366; 1 March 2027 is day 31 + 28 + 1 = 60, padded to 060.
    EXPECT_EQ(FirebaseDbMgr::GetCupRankIssue(DateTime(2028, 12, 31)), 2028366);
    EXPECT_EQ(FirebaseDbMgr::GetCupRankIssue(DateTime(2027, 3, 1)), 2027060);
    // Places count from 1. For n = 51 the group is (51 - 1) / 50 + 1 = 2 and the position is (51 -
    // 1) % 50 + 1 = 1. Zero, no place drawn, must stay 0 in both; the group formula alone would
    // give 1 for it, since integer division cuts -1 / 50 to 0.
    for (const auto& [n, group, position] :
         std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {50, 1, 50}, {51, 2, 1}, {0, 0, 0}}) {
        EXPECT_EQ(FirebaseDbMgr::GetGroupByGroupNum(n, 50), group) << n;
        EXPECT_EQ(FirebaseDbMgr::GetGroupPosByGroupNum(n, 50), position) << n;
    }
    // The same arithmetic with subgroups of 20: number 40 is still the last seat of subgroup 2, as
    // (40 - 1) / 20 + 1 = 2 and (40 - 1) % 20 + 1 = 20.
    for (const auto& [n, group, position] :
         std::vector<std::tuple<int, int, int>>{{20, 1, 20}, {21, 2, 1}, {40, 2, 20}}) {
        EXPECT_EQ(FirebaseDbMgr::GetLevelPassGroupByGroupNum(n, 20), group) << n;
        EXPECT_EQ(FirebaseDbMgr::GetLevelPassGroupPosByGroupNum(n, 20), position) << n;
    }
}

// Two requests while one join runs draw one place, and both callers hear each outcome once.
TEST_F(CupGroups, TheFirstJoinerMakesTheGroupAndTwoRequestsDrawOnePlace) {
    const std::string issue = OpenCup(ActivityType::LevelCup);
    Joins joins;
    Join(joins);
    EXPECT_TRUE(FirebaseDbMgr::IsJoiningCup());
    // Sent before any wait, while the first join is still running. After a wait it would be a
    // second join in turn and would test something else.
    Join(joins);
    driver.WaitUntil("both saved", [&] { return joins.saved == 2; });
    EXPECT_EQ(joins.joined, 2);
    EXPECT_EQ(joins.failed, 0);
    EXPECT_FALSE(FirebaseDbMgr::IsJoiningCup());
    // The counter is what shows that one place was drawn: two separate draws would have left it at
    // 2, even if both callers had been told of success.
    EXPECT_EQ(ReadDocument("/Cup_New/" + issue).fields.at("GroupPlayerNum_0"), Value(1));
    // A rank id reads issue, band, group, position. The group is a document and the position is
    // the name of a field in it, which is why the row is read below as field "1" of ".../0/1".
    EXPECT_EQ(Events().CupRankId, issue + "/0/1/1");
    EXPECT_EQ(Events().LevelCupStart, 1);
    const Value row = ReadDocument("/Cup_New/" + issue + "/0/1").fields.at("1");
    EXPECT_THAT(row.AsText(), testing::StartsWith("Juniper_"));
    EXPECT_THAT(row.AsText(), testing::EndsWith("|" + own));
    ASSERT_NE(FirebaseDbMgr::GetMyCupRankData(), nullptr);
    EXPECT_EQ(FirebaseDbMgr::GetMyCupRankData()->uid, issue + "/0/1/1");
    // The home screen's next check of the cup pays the join reward, once.
    const int coins = PlayerData::GoldCoin();
    // Checked twice in a row: the first check adds the 50 coins and the second must add nothing,
    // so the total rises by 50 and not by 100.
    ActivitySwitchboard::CheckNow(ActivityType::LevelCup);
    ActivitySwitchboard::CheckNow(ActivityType::LevelCup);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
}

TEST_F(CupGroups, TheFiftyFirstJoinerOpensTheNextGroup) {
    const std::string issue = OpenCup(ActivityType::LevelCup);
    // Fifty places are marked as drawn without writing any rows, because the join takes its number
    // from this counter. The next number is 51, which is group 2, position 1.
    PutDocument("/Cup_New/" + issue, {{"GroupPlayerNum_0", 50}});
    Events().LevelCupNum = 3;
    Joins joins;
    Join(joins);
    driver.WaitUntil("saved", [&] { return joins.saved == 1; });
    EXPECT_EQ(Events().CupRankId, issue + "/0/2/1");
    // The row carries the count held at the time of the join, 3, as the last field before the
    // owner's account.
    EXPECT_THAT(ReadDocument("/Cup_New/" + issue + "/0/2").fields.at("1").AsText(),
                testing::MatchesRegex("Juniper_.*_3\\|.*"));
}

// No honest row holds more than two cups a minute since 48 hours before the end; one player's two places keep the
// larger count; the final standings are read once after the end and then only announced.
TEST_F(CupGroups, AReadGroupIsCappedMergedSortedAndFinalAfterTheEnd) {
    const std::string issue = OpenCup(ActivityType::LevelCup);
    Joins joins;
    Events().LevelCupNum = 5;
    Join(joins);
    driver.WaitUntil("saved", [&] { return joins.saved == 1; });
    const std::string group = "/Cup_New/" + issue + "/0/1";
    // The cup ends in 24 hours, so about 24 of the 48 hours have passed and the limit is near 24 *
    // 60 * 2 = 2880 cups. Ann's 30 pass. Bo's 9999 do not, and his row is left out altogether
    // rather than cut down to the limit.
    PutDocument(group, {{"2", "Ann_1_1_0_0_100_30|ann"}, {"3", "Bo_1_1_0_0_200_9999|bo"}});
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(true); });
    EXPECT_THAT(Names(FirebaseDbMgr::myCupRankList()), testing::ElementsAre("Ann:30", "Juniper:5"));
    // Ann's account now holds places 2 and 4, with 30 and 40 cups, and may appear once, with 40.
    // Cy has the same count as Juniper but a save time of 300, far earlier than a row saved by the
    // running game, which decides the tie.
    PutDocument(group, {{"4", "Ann_1_1_0_0_300_40|ann"}, {"5", "Cy_1_1_0_0_300_5|cy"}});
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(true); });
    EXPECT_THAT(Names(FirebaseDbMgr::myCupRankList()), testing::ElementsAre("Ann:40", "Cy:5", "Juniper:5"))
        << "the earlier save ranks first among equal counts";
    // rankIndex counts from 0, so the third row has index 2.
    EXPECT_EQ(FirebaseDbMgr::GetMyCupRankData()->rankIndex, 2);
    // The local copy starts with the rank id it belongs to, which ties the kept list to one issue,
    // band, group and position.
    EXPECT_THAT(PrefsU::GetString("kSaveCupRankList"), testing::StartsWith(Events().CupRankId + "_"));

    // Seconds: 25 hours, one more than the cup had left. The load after this is the final read,
    // the one that is still allowed to fetch.
    driver.MoveClock(25 * 3600);
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(true); });
    // Di's 9 cups are well under the limit, so a further read would add a fourth row. The size of
    // 3 shows that even a forced load raises the notification from what is already held.
    PutDocument(group, {{"6", "Di_1_1_0_0_300_9|di"}});
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(true); });
    EXPECT_EQ(FirebaseDbMgr::myCupRankList().size(), 3u) << "after the final read nothing more is read";
}

TEST_F(CupGroups, TheHamburgerCupHasNoCapAndKeepsItsOwnRowsAndCopy) {
    // The opened type is LevelCup2, which the hamburger functions serve. Its places go to
    // HamburgerCupRankId, and the level cup's id, list and local copy are each checked to have
    // stayed empty.
    const std::string issue = OpenCup(ActivityType::LevelCup2);
    Joins joins;
    Join(joins, true);
    driver.WaitUntil("saved", [&] { return joins.saved == 1; });
    EXPECT_EQ(Events().HamburgerCupRankId, issue + "/0/1/1");
    EXPECT_TRUE(Events().CupRankId.empty());
    // The same 9999 cups that the level cup refuses. Here the row has to stay and to rank first.
    PutDocument("/HamburgerCup_New/" + issue + "/0/1", {{"2", "Bo_1_1_0_0_200_9999|bo"}});
    LoadAndHear(FirebaseDbMgr::OnHamburgerRankLoaded(), [] { FirebaseDbMgr::LoadHamburgerCupRankDatabase(true); });
    EXPECT_THAT(Names(FirebaseDbMgr::myHamburgerCupRankList()), testing::ElementsAre("Bo:9999", "Juniper:0"));
    EXPECT_TRUE(FirebaseDbMgr::myCupRankList().empty());
    EXPECT_TRUE(PrefsU::GetString("kSaveCupRankList").empty());
    EXPECT_THAT(PrefsU::GetString("kSaveHamburgerCupRankList"), testing::StartsWith(issue + "/0/1/1_"));
}

// Join number 20 is the last seat of the first subgroup; a place the player's account held before is taken away.
TEST_F(CupGroups, TheLevelPassSeatsTwentyAndDropsAnOlderPlaceOfTheSameAccount) {
    // Twelve days left is more than the eleven at which joiners go to the other band, so this join
    // lands in band 0, where the rows below are seeded.
    Events().OpenActivity(ActivityType::LevelPass2, TimeU::Now() + 12 * 24 * kHour);
    const int issue = FirebaseDbMgr::GetLevelPassRankIssue(TimeU::Stamp2DataUtcTime(TimeU::Now() + 12 * 24 * kHour));
    const std::string root = Format("LevelPassRank/{0}/0", issue);
    // Nineteen drawn places make the next number 20, the last one that still belongs to subgroup
    // 1; 21 would open subgroup 2.
    Put(root + "/GroupPlayerNum", 19);
    // An older place under the player's own account. Ann's row beside it belongs to somebody else
    // and must survive the clean-up.
    Put(root + "/1/3", ValueMap{{"i", own}, {"u", Format("{0}/0/1/3", issue)}, {"n", "Juniper"}, {"k", 1}});
    Put(root + "/1/2", ValueMap{{"i", "ann"}, {"u", Format("{0}/0/1/2", issue)}, {"n", "Ann"}, {"k", 50}});
    PlayerData::GetLevelPassData().KeyCount = 7;
    // Empty until the callback runs, so a join that was refused (false) is told apart from one
    // still on its way.
    std::optional<bool> joined;
    FirebaseDbMgr::FirstAddPlayerLevelPassToServer("", 0, TimeU::Stamp2DataUtcTime(TimeU::Now() + 12 * 24 * kHour),
                                                   Unowned([&joined](bool ok) { joined = ok; }));
    driver.WaitUntil("joined", [&] { return joined.has_value(); });
    ASSERT_TRUE(*joined);
    EXPECT_EQ(PlayerData::GetLevelPassData().RankId, Format("{0}/0/1/20", issue));
    EXPECT_EQ(PlayerData::GetLevelPassData().GroupId, 0);
    EXPECT_EQ(Read(root + "/1/20/k"), Value(7));
    LoadAndHear(FirebaseDbMgr::OnLevelPassRankLoaded(), [] { FirebaseDbMgr::LoadLevelPassRankDatabase(true); });
    std::vector<std::string> rows;
    for (const LevelPassRankData& row : FirebaseDbMgr::myLevelPassRankList()) rows.push_back(row.n + ":" + row.u);
    // One row for the player, the newly drawn place 20. Ann leads with 50 against 7, which also
    // gives the player the index 1 checked at the end.
    EXPECT_THAT(rows, testing::ElementsAre(Format("Ann:{0}/0/1/2", issue), Format("Juniper:{0}/0/1/20", issue)));
    // Waited for on its own: the notification tells that the list is ready, not that the removal
    // has reached the database.
    driver.WaitUntil("the older place gone", [&] { return Read(root + "/1/3").IsNull(); });
    EXPECT_EQ(FirebaseDbMgr::GetMyLevelPassRankData()->rankIndex, 1);
}

TEST_F(CupGroups, ALevelPassJoinWithElevenDaysLeftGoesToTheSecondGroup) {
    // 950'400'000 ms is 11 * 86'400'000, exactly eleven days. That moment already belongs to group
    // index 1; one millisecond more still gives 0.
    for (const auto& [left, group] : std::vector<std::pair<int64_t, int>>{{950'400'000, 1}, {950'400'001, 0}}) {
        Events().OpenActivity(ActivityType::LevelPass2, TimeU::Now() + left);
        EXPECT_EQ(FirebaseDbMgr::GetLevelPassGroupIndexByScore(), group) << left;
    }
}

// A restart finds the group in the local copy, and shows it without a read while the cool-down runs.
TEST_F(CupGroups, TheLocalCopyShowsTheGroupAfterARestart) {
    const std::string issue = OpenCup(ActivityType::LevelCup);
    Joins joins;
    Join(joins);
    driver.WaitUntil("saved", [&] { return joins.saved == 1; });
    PutDocument("/Cup_New/" + issue + "/0/1", {{"2", "Ann_1_1_0_0_100_30|ann"}});
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(true); });
    // Kept aside as the expected list, since the group in the database changes before the next
    // load.
    const std::vector<std::string> read = Names(FirebaseDbMgr::myCupRankList());
    // As a new run starts: nothing in memory, and the group has moved on meanwhile.
    FirebaseDbMgr::CleanCupRankData();
    // -1 means that no read is noted, the state of a process that has just started.
    ActivityMgr::LevelCupLoadDataTime = -1;
    // Bo's row is in the database but not in the local copy. With 7 cups he would stand between
    // Ann and Juniper, so a list without him proves that nothing was fetched.
    PutDocument("/Cup_New/" + issue + "/0/1", {{"3", "Bo_1_1_0_0_100_7|bo"}});
    // Not forced, unlike the loads before: a forced load would go to the database and bring Bo in.
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(false); });
    EXPECT_EQ(Names(FirebaseDbMgr::myCupRankList()), read);
    EXPECT_THAT(read, testing::ElementsAre("Ann:30", "Juniper:0"));
}

// A season begun on a realtime storage keeps it: the count and the rows live in the tree, as old row strings.
TEST_F(CupGroups, ASeasonOnTheRealtimeStorageJoinsWritesAndReadsThere) {
    const std::string issue = OpenCup(ActivityType::LevelCup);
    // Set between OpenCup, which chose version 5, and the join, which picks its storage by this
    // number.
    Events().LevelCupVersion = 4;
    Events().LevelCupNum = 6;
    Joins joins;
    Join(joins);
    driver.WaitUntil("saved", [&] { return joins.saved == 1; });
    EXPECT_EQ(Events().CupRankId, issue + "/0/1/1");
    EXPECT_EQ(Read("CupRank_New/" + issue + "/0/GroupPlayerNum"), Value(1));
    // The old row string ends with the count; there is no "|" and no account after it.
    EXPECT_THAT(Read("CupRank_New/" + issue + "/0/1/1").AsText(), testing::MatchesRegex("Juniper_.*_6"));
    // Four fields follow the name in this form, so "Ann_B_1_1_100_9" gives the name "Ann_B" with
    // its underscore, and 9 cups.
    Put("CupRank_New/" + issue + "/0/1/2", "Ann_B_1_1_100_9");
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(true); });
    EXPECT_THAT(Names(FirebaseDbMgr::myCupRankList()), testing::ElementsAre("Ann_B:9", "Juniper:6"));
}

// A season begun on the storage of row documents keeps it: a document for each row in the group's collection.
TEST_F(CupGroups, ASeasonOnRowDocumentsJoinsWritesAndReadsThere) {
    const std::string issue = OpenCup(ActivityType::LevelCup);
    Events().LevelCupVersion = 2;
    Events().LevelCupNum = 4;
    Joins joins;
    Join(joins);
    driver.WaitUntil("saved", [&] { return joins.saved == 1; });
    EXPECT_EQ(Events().CupRankId, issue + "/0/1/1");
    // The counter is a document of its own with the field "count", next to the band's document "0"
    // in the issue's collection. The newest storage keeps it as a field of the issue's document
    // instead.
    EXPECT_EQ(ReadDocument("/Rank/CupRank/" + issue + "/GroupPlayerNum_0").fields.at("count"), Value(1));
    EXPECT_TRUE(ReadDocument("/Rank/CupRank/" + issue + "/0").fields.contains("CreateTime"));
    EXPECT_EQ(ReadDocument("/Rank/CupRank/" + issue + "/0/1/1").fields.at("userId"), Value(own));
    PutDocument("/Rank/CupRank/" + issue + "/0/1/2",
                {{"userId", "ann"}, {"uid", issue + "/0/1/2"}, {"name", "Ann"}, {"cup", 8}, {"lastCupTime", 100}});
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(true); });
    EXPECT_THAT(Names(FirebaseDbMgr::myCupRankList()), testing::ElementsAre("Ann:8", "Juniper:4"));
}

// Listening to a season on row documents: the first load attaches to the group's collection, a row that another game
// writes later shows without another load, and an unforced load while listening raises nothing.
TEST_F(CupGroups, ListeningToRowDocumentsShowsALaterRowWithoutALoad) {
    const std::string issue = OpenCup(ActivityType::LevelCup);
    Events().LevelCupVersion = 2;
    Events().LevelCupNum = 4;
    Joins joins;
    Join(joins);
    driver.WaitUntil("saved", [&] { return joins.saved == 1; });
    // Switched on after the join, so that the first load below is the call that starts the
    // listening.
    FirebaseDbMgr::isOpenListen = true;
    // A guard for the end of the scope. A shared_ptr made from nullptr with a deleter still runs
    // that deleter, unlike a unique_ptr. isOpenListen is static, so leaving it on would carry the
    // listening into later tests in the same process.
    const std::shared_ptr<void> stopListening(nullptr, [](void*) {
        FirebaseDbMgr::LevelCupEnd();
        FirebaseDbMgr::isOpenListen = false;
    });
    LoadAndHear(FirebaseDbMgr::OnRankLoaded(), [] { FirebaseDbMgr::LoadCupRankDatabase(false); });
    EXPECT_THAT(Names(FirebaseDbMgr::myCupRankList()), testing::ElementsAre("Juniper:4"));

    PutDocument("/Rank/CupRank/" + issue + "/0/1/2",
                {{"userId", "ann"}, {"uid", issue + "/0/1/2"}, {"name", "Ann"}, {"cup", 8}, {"lastCupTime", 100}});
    // No load is called between the write and this wait, so the row can reach the list only
    // through the listener.
    driver.WaitUntil("Ann's row", [] { return FirebaseDbMgr::myCupRankList().size() == 2; });
    EXPECT_THAT(Names(FirebaseDbMgr::myCupRankList()), testing::ElementsAre("Ann:8", "Juniper:4"));

    int heard = 0;
    const auto listener = std::make_shared<int>();
    FirebaseDbMgr::OnRankLoaded().Add({std::weak_ptr<int>(listener), [&heard] { ++heard; }});
    FirebaseDbMgr::LoadCupRankDatabase(false);
    // There is no event to wait for when the expected result is silence, so the test gives a stray
    // notification one second to arrive.
    driver.Wait(1);
    EXPECT_EQ(heard, 0);
}

// Every read of a group's standings fails (no connection) for a player seated in a group that this device never read:
// no place counts as known from it, nor do the cups' standings count as final, whichever storage the season started
// on. Once a read answers the place is known, and a later failed read leaves it known.
struct FailedReadKind {
    // Becomes the last part of the test's name, so it must be unique among the kinds and made of
    // letters, digits or underscores.
    const char* name;
    // Runs inside the test, with the fixture passed in, because seating a team needs the fixture's
    // driver.
    std::function<void(CupGroups&)> seat;
    std::function<void()> load;
    std::function<bool()> known;
    // The end's read counts as the last once it notes its time; nothing else may note it.
    int64_t* readTime;
    // What the period's close does to the board.
    std::function<void()> close;
};

// The base CupGroups lets a test hand itself to kind.seat, and the parameter interface supplies
// the kind.
class FailedGroupReads : public CupGroups, public testing::WithParamInterface<FailedReadKind> {};

// Gives the player a place without running a join: the id, the started mark and the version are
// set by hand and saved. No group is read on the way, so whatever counts as known later must come
// from the loads of the test.
void SeatInCup(ActivityType type, int version) {
    Events().OpenActivity(type, TimeU::Now() + 24 * kHour);
    const std::string id =
        std::to_string(FirebaseDbMgr::GetCupRankIssue(TimeU::Stamp2DataUtcTime(TimeU::Now() + 24 * kHour))) + "/0/1/1";
    if (type == ActivityType::LevelCup) {
        Events().LevelCupVersion = version;
        Events().LevelCupStart = 1;
        Events().SetLevelCupRankId(id);
    } else {
        Events().LevelHamburgerCupVersion = version;
        Events().LevelHamburgerCupStart = 1;
        Events().SetHamburgerCupRankId(id);
    }
    Events().SaveData();
}

FailedReadKind Cup(const char* name, ActivityType type, int version) {
    const bool burger = type == ActivityType::LevelCup2;
    // The functions and the read time are stored as addresses, so they are used when the test
    // runs; building the table reads no value of the game.
    return {name,
            [type, version](CupGroups&) { SeatInCup(type, version); },
            [burger] {
                burger ? FirebaseDbMgr::LoadHamburgerCupRankDatabase(true) : FirebaseDbMgr::LoadCupRankDatabase(true);
            },
            burger ? &FirebaseDbMgr::IsHamburgerCupPlaceKnown : &FirebaseDbMgr::IsCupPlaceKnown,
            burger ? &ActivityMgr::LevelHamburgerCupLoadDataTime : &ActivityMgr::LevelCupLoadDataTime,
            burger ? &FirebaseDbMgr::CleanHamburgerCupRankData : &FirebaseDbMgr::CleanCupRankData};
}

TEST_P(FailedGroupReads, LeaveNoPlaceKnown) {
    const FailedReadKind& kind = GetParam();
    kind.seat(*this);
    *kind.readTime = -1;
    {
        // Listens are failed along with plain reads, so a storage that attaches to its group
        // instead of reading it once is covered as well.
        HeldAnswers failing("", {DatabaseCall::Read, DatabaseCall::Listen});
        failing.Fail();
        kind.load();
        // A failed load may give no sign to wait for, so two seconds pass before the state is
        // judged.
        driver.Wait(2);
        EXPECT_FALSE(kind.known()) << "a place known from reads that all failed: " << failing.Describe();
        EXPECT_EQ(*kind.readTime, -1) << "a failed read noted as the last one read";
        // Released before the next load, which has to be answered for the second half of the test.
        failing.Release();
    }
    kind.load();
    driver.WaitUntil("a read that answers", kind.known);
    // The failure is repeated after a good read. This time the place must stay known: a lost
    // connection may not take back what was already learned.
    HeldAnswers failing("", {DatabaseCall::Read, DatabaseCall::Listen});
    failing.Fail();
    kind.load();
    driver.Wait(2);
    EXPECT_TRUE(kind.known()) << "a read that answered before still counts";
}

// A period's read goes with it when it closes: the next period's group is no place known before its own read, and
// the last period's cool-down does not hold that read back.
TEST_P(FailedGroupReads, GoWithThePeriodTheyRead) {
    const FailedReadKind& kind = GetParam();
    kind.seat(*this);
    *kind.readTime = -1;
    kind.load();
    driver.WaitUntil("a read that answers", kind.known);
    // Makes sure that a time was noted at all; otherwise the -1 expected after the close would
    // prove nothing.
    ASSERT_GT(*kind.readTime, 0);
    kind.close();
    // Back at -1, the next period starts with no read to count a cool-down from.
    EXPECT_EQ(*kind.readTime, -1) << "the closed period's read time stays";
    EXPECT_FALSE(kind.known());
}

// The level cup runs on each of its five versions and the hamburger cup on 5 and 3; the level pass
// and the two team events bring their own seat, load and close. Both tests above run for each
// kind.
INSTANTIATE_TEST_SUITE_P(
    CupGroups, FailedGroupReads,
    testing::Values(
        Cup("LevelCupNewest", ActivityType::LevelCup, 5), Cup("LevelCupOwnerless", ActivityType::LevelCup, 3),
        Cup("LevelCupRowDocuments", ActivityType::LevelCup, 2), Cup("LevelCupRealtime", ActivityType::LevelCup, 4),
        Cup("LevelCupFirst", ActivityType::LevelCup, 1), Cup("HamburgerCupNewest", ActivityType::LevelCup2, 5),
        Cup("HamburgerCupOwnerless", ActivityType::LevelCup2, 3),
        FailedReadKind{"LevelPass",
                       [](CupGroups&) {
                           // Twelve days left gives band 0, which agrees with the "/0/1/1" of the
                           // id set below. The clock is read when the test runs, not when the
                           // table is built.
                           Events().OpenActivity(ActivityType::LevelPass2, TimeU::Now() + 12 * 24 * kHour);
                           const int issue = FirebaseDbMgr::GetLevelPassRankIssue(
                               TimeU::Stamp2DataUtcTime(TimeU::Now() + 12 * 24 * kHour));
                           PlayerData::GetLevelPassData().RankId = Format("{0}/0/1/1", issue);
                       },
                       [] { FirebaseDbMgr::LoadLevelPassRankDatabase(true); }, &FirebaseDbMgr::IsLevelPassPlaceKnown,
                       &ActivityMgr::LevelPassRankLoadDataTime, &FirebaseDbMgr::CleanLevelPassRankData},
        FailedReadKind{"TeamBattle", [](CupGroups& world) { world.SeatTeam(ActivityType::TeamBattle); },
                       [] { FirebaseDbMgr::LoadTeamBattleData(true); }, &FirebaseDbMgr::isTeamBattleDataLoaded,
                       &ActivityMgr::TeamBattleLoadDataTime, &ActivityMgr::ResetTeamBattle},
        FailedReadKind{"TeamTournament", [](CupGroups& world) { world.SeatTeam(ActivityType::TeamTournament); },
                       [] { FirebaseDbMgr::LoadTeamTournamentData(true); }, &FirebaseDbMgr::isTeamTournamentDataLoaded,
                       &ActivityMgr::TeamTournamentLoadDataTime, &ActivityMgr::ResetTeamTournament}),
    [](const testing::TestParamInfo<FailedReadKind>& info) { return std::string(info.param.name); });
