// What two copies of one account's save earned apart, from the copy that this device and the cloud last had in common.
#include "game/player/CloudCopies.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/config/CardTables.h"
#include "game/config/CfgFiles.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/StoryTables.h"
#include "game/core/PaidNotes.h"
#include "game/core/PaidPeriods.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/profile/ProfileItemData.h"
#include "game/shop/GoldShopData.h"
#include "game/shop/SpinData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/story/HelpRewardsData.h"

#include <gmock/gmock.h>

#include <initializer_list>

namespace {

constexpr char kAccount[] = "Account_1_5";

// A typed copy: its stamp, coins, boosters (item 11) and packs bought (Coin_2).
ValueMap Copy(const char* stamp, int coins, int boosters, int packs) {
    const Value items = ValueMap{
        {"itemInfoDic", ValueMap{{"11", ValueMap{{"itemId", 11}, {"itemCount", boosters}, {"endlessEndTime", 0}}}}}};
    const Value bought =
        ValueMap{{"iapRecordDic", ValueMap{{"Coin_2", ValueMap{{"productName", "Coin_2"}, {"PurchaseCount", packs}}}}},
                 {"totalPurchaseAmount", 4.99 * packs}};
    return {{"kDataSaveTime", stamp},
            {"kGoldCoin", coins},
            {"kItemData", Json::Print(items)},
            {"KIapData", Json::Print(bought)},
            {"kLifeEndlessEndTime", ""}};
}

int Boosters(const ValueMap& changed) {
    return int(Json::Parse(changed.at("kItemData").AsText())
                   ->Member("itemInfoDic")
                   .Member("11")
                   .Member("itemCount")
                   .AsInteger());
}
int Packs(const ValueMap& changed) {
    return int(Json::Parse(changed.at("KIapData").AsText())
                   ->Member("iapRecordDic")
                   .Member("Coin_2")
                   .Member("PurchaseCount")
                   .AsInteger());
}

// The keys of the copy kept once it has taken in the other from the copy they last shared: what changed, and what
// the copy kept held where nothing did.
ValueMap TakenIn(const ValueMap& kept, const ValueMap& other,
                 std::initializer_list<const char*> keys = {"kGoldCoin", "kItemData"}) {
    ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
    for (const char* key : keys)
        if (!changed.contains(key)) changed[key] = kept.at(key);
    return changed;
}

class CloudCopiesApart : public testing::Test {
protected:
    CloudCopiesApart() { Prefs::Open(Os::DataFolder()); }
};

}

// The tablet took the phone's copy, bought a pack and used two boosters; the phone, which kept its own copy and won a
// level meanwhile, takes what the tablet gained (the pack and its coins) and what it used.
TEST_F(CloudCopiesApart, TheCopyKeptTakesWhatTheOtherGainedBeyondTheCopyTheyShared) {
    const ValueMap shared = Copy("100", 1000, 5, 0);
    CloudCopies::NoteSending(kAccount, shared);
    CloudCopies::NoteSent(kAccount, "100");
    const ValueMap tablets = Copy("300", 1000 + 2800, 3, 1);
    const ValueMap phones = Copy("200", 1000 + 40, 5, 0);

    const std::optional<Value> common = CloudCopies::CommonCopy(kAccount, tablets);
    ASSERT_TRUE(common);
    const ValueMap changed = CloudCopies::EarnedBeyond(phones, tablets, *common);
    EXPECT_EQ(changed.at("kGoldCoin"), Value(1000 + 40 + 2800));
    EXPECT_EQ(Boosters(changed), 3) << "the boosters the tablet used are used";
    EXPECT_EQ(Packs(changed), 1);

    // Met once, taken in: the same cloud copy at the next start adds nothing again.
    CloudCopies::NoteMet(kAccount, tablets);
    EXPECT_TRUE(CloudCopies::EarnedBeyond(Copy("400", 3840, 5, 1), tablets, *CloudCopies::CommonCopy(kAccount, tablets))
                    .empty());
}

// The coins and the boosters are one wallet on both copies: what the other copy spent of them beyond the copy shared
// is spent on the copy kept, as what it gained is gained, and neither goes below none. The shared copy held 1,000
// coins and five boosters.
TEST_F(CloudCopiesApart, WhatTheOtherCopySpentOfTheWalletIsSpentOnTheCopyKept) {
    struct Case {
        const char* what;
        int keptCoins, keptBoosters, otherCoins, otherBoosters;
        int coins, boosters;
    } cases[] = {
        {"bought a booster for 500 coins", 1040, 5, 500, 6, 540, 6},
        {"both gained", 1040, 5, 1300, 7, 1340, 7},
        {"used two boosters on a level that paid 50", 1040, 5, 1050, 3, 1090, 3},
        {"spent more than the copy kept holds", 100, 0, 200, 6, 0, 1},
        {"used every booster, the copy kept some", 1000, 1, 1000, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, Copy("100", 1000, 5, 0));
        const ValueMap kept = Copy("200", c.keptCoins, c.keptBoosters, 0);
        const ValueMap other = Copy("300", c.otherCoins, c.otherBoosters, 0);
        const ValueMap changed = TakenIn(kept, other);
        EXPECT_EQ(changed.at("kGoldCoin").AsInteger(), c.coins) << c.what;
        EXPECT_EQ(Boosters(changed), c.boosters) << c.what;
    }

    // Coins that say no number on the other copy are no spend.
    Prefs::DeleteAll();
    CloudCopies::NoteMet(kAccount, Copy("100", 1000, 5, 0));
    ValueMap damaged = Copy("300", 1000, 5, 0);
    damaged["kGoldCoin"] = Value();
    EXPECT_FALSE(
        CloudCopies::EarnedBeyond(Copy("200", 1040, 5, 0), damaged, *CloudCopies::CommonCopy(kAccount, damaged))
            .contains("kGoldCoin"));
}

// Lives are spent and bought on either copy as the wallet is, and both copies refill by the clock: a life the other
// copy bought or lost counts on the copy kept, a refill is not had twice, and none goes below none. The shared copy
// held two lives.
TEST_F(CloudCopiesApart, LivesTheOtherCopyBoughtOrLostCountOnTheCopyKept) {
    struct Case {
        const char* what;
        int keptLives;
        std::optional<int> otherLives;
        int lives;
    } cases[] = {
        {"bought a refill there, none used here", 2, 5, 5},
        {"lost two levels there", 2, 0, 0},
        {"lost one there, refilled here by the clock", 5, 1, 4},
        {"both refilled by the clock", 5, 5, 5},
        {"lost one each", 1, 1, 0},
        {"bought a refill there, lost one here", 1, 5, 4},
        {"no number there", 2, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        ValueMap shared = Copy("100", 1000, 5, 0);
        shared["kLifeCount"] = 2;
        CloudCopies::NoteMet(kAccount, shared);
        ValueMap kept = Copy("200", 1000, 5, 0), other = Copy("300", 1000, 5, 0);
        kept["kLifeCount"] = c.keptLives;
        other["kLifeCount"] = c.otherLives ? Value(*c.otherLives) : Value("5x");
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        EXPECT_EQ(changed.contains("kLifeCount") ? changed.at("kLifeCount").AsInteger() : c.keptLives, c.lives)
            << c.what;
    }
}

// The cloud holds a copy this device sent, whose answer never came back: it is this device's own, and what it holds
// is no other device's gain. Another account's record, or none, gives nothing to add.
TEST_F(CloudCopiesApart, ACopyThisDeviceSentIsNoOtherDevicesGain) {
    CloudCopies::NoteMet(kAccount, Copy("100", 1000, 5, 0));
    const ValueMap sent = Copy("200", 3800, 6, 1);
    CloudCopies::NoteSending(kAccount, sent);
    const std::optional<Value> common = CloudCopies::CommonCopy(kAccount, sent);
    ASSERT_TRUE(common);
    EXPECT_TRUE(CloudCopies::EarnedBeyond(Copy("250", 3900, 6, 1), sent, *common).empty());

    // The cloud replaces the save further on: the save's own gain since the copy it sent goes with it.
    const ValueMap changed = CloudCopies::EarnedBeyond(sent, Copy("250", 3900, 8, 1), *common);
    EXPECT_EQ(changed.at("kGoldCoin"), Value(3800 + 100));
    EXPECT_EQ(Boosters(changed), 8);

    EXPECT_FALSE(CloudCopies::CommonCopy("Account_1_6", sent));
}

// The tablet's pack activated the week gift (its run's end moved to the gift's 14 days); the phone, whose copy is kept,
// had the run open and not activated: the gift the pack paid for comes with the pack. A gift that the kept copy has
// activated itself, or a run it holds closed, stays its own.
TEST_F(CloudCopiesApart, AWeekGiftThatThePurchaseActivatedComesWithIt) {
    CloudCopies::NoteMet(kAccount, Copy("100", 1000, 5, 0));
    const auto withGift = [](ValueMap copy, int activated, int state, int64_t end) {
        copy["kWeekGiftData"] =
            Json::Print(Value(ValueMap{{"WeekGiftActivated", activated}, {"WeekGiftUnlockedDay", activated}}));
        copy["kActivityData"] = Json::Print(Value(
            ValueMap{{"activityInfos", ValueMap{{"74", ValueMap{{"Id", 74}, {"State", state}, {"EndTime", end}}}}}}));
        return copy;
    };
    const ValueMap tablets = withGift(Copy("300", 3800, 5, 1), 1, 1, 9'000);
    const Value common = *CloudCopies::CommonCopy(kAccount, tablets);
    const auto run = [](const ValueMap& changed) {
        return Json::Parse(changed.at("kActivityData").AsText())->Member("activityInfos").Member("74");
    };

    const ValueMap changed = CloudCopies::EarnedBeyond(withGift(Copy("200", 1040, 5, 0), 0, 1, 5'000), tablets, common);
    EXPECT_EQ(Json::Parse(changed.at("kWeekGiftData").AsText())->Member("WeekGiftActivated"), Value(1));
    EXPECT_EQ(run(changed).Member("EndTime"), Value(9'000));
    EXPECT_EQ(run(changed).Member("State"), Value(1));

    for (const ValueMap& phones :
         {withGift(Copy("200", 1040, 5, 0), 1, 1, 7'000), withGift(Copy("200", 1040, 5, 0), 0, 0, -1)}) {
        const ValueMap kept = CloudCopies::EarnedBeyond(phones, tablets, common);
        EXPECT_FALSE(kept.contains("kWeekGiftData"));
        EXPECT_FALSE(kept.contains("kActivityData"));
    }
}

namespace {

// A copy whose team record stands on the day of `at` with these counts, the week's score before it and the lives
// that team mates sent, which wait to be collected.
struct TeamCopy {
    int64_t at;
    int won = 0, asked = 0, sent = 0;
    int week = 0;
    std::vector<std::string> lives;
    int team = 11;
    // The team tournament's count, and its issue.
    int tournament = 0, issue = 20270314;
    // The team battle's and treasure's scores, the chests claimed, and the ends of the runs the copy stands in.
    int battle = 0, treasure = 0, chests = 0;
    int64_t battleEnd = 0, treasureEnd = 0;

    ValueMap Typed(const char* stamp) const {
        PlayerTeamData record;
        record.TeamId = team;
        record.BattleScore = battle;
        record.TreasureScore = treasure;
        record.TreasureRewardMask = chests;
        record.TournamentScore = tournament;
        record.TournamentScoreIssue = issue;
        record.ActivityTime = ChatMessage::GetTime(at);
        record.PassLvCount = won;
        record.RequestLiveTimes = asked;
        record.SendLiveCount = sent;
        record.TeamActivityScore = week;
        record.TodayTeamActivityScore = record.GetTeamActivityScore(false);
        record.FreeLives = lives;
        ValueMap copy = Copy(stamp, 1000, 5, 0);
        copy["kTeamData"] = Json::Write(record);
        ValueMap runs;
        for (const auto& [kind, end] : {std::pair{75, battleEnd}, std::pair{72, treasureEnd}})
            if (end > 0) runs[std::to_string(kind)] = ValueMap{{"Id", kind}, {"State", 1}, {"EndTime", end}};
        copy["kActivityData"] = Json::Print(Value(ValueMap{{"activityInfos", std::move(runs)}}));
        return copy;
    }
};

PlayerTeamData TeamIn(const ValueMap& changed) {
    return changed.contains("kTeamData") ? *Json::Read<PlayerTeamData>(changed.at("kTeamData").AsText())
                                         : PlayerTeamData{};
}

}

// One day's team counts on both copies are the player's, as one device's would be: what the other copy counted beyond
// the copy shared is added to the day it was counted on, a day that one copy closed adds its score to the week the
// other goes on in, and the lives that the other copy took from the mailbox come with it, those it collected going.
// The shared copy stood on Wednesday at 09:00, a level won and lives asked once, 10 points in the week before.
TEST_F(CloudCopiesApart, BothCopiesTeamCountsOfADayAreThePlayers) {
    const int64_t wednesday = DateTime(2027, 3, 10, 9).Stamp(), thursday = DateTime(2027, 3, 11, 9).Stamp();
    const TeamCopy shared{wednesday, 1, 1, 0, 10, {"Ann"}};
    struct Case {
        const char* what;
        TeamCopy kept, other;
        int won, asked, sent, today, week;
        std::vector<std::string> lives;
    } cases[] = {
        // 2 + 2 for each level won and each request, 4 for each life sent.
        {"both on Wednesday",
         {wednesday + 3'600'000, 2, 1, 0, 10, {"Ann"}},
         {wednesday + 7'200'000, 1, 2, 1, 10, {"Ann", "Bo"}},
         2,
         2,
         1,
         2 + 4 + 4 + 4,
         10,
         {"Ann", "Bo"}},
        // The kept copy's Wednesday (a level more: 8) closes into the week the other began on Thursday; Ann's life,
        // which the other collected, is collected.
        {"the other went on to Thursday",
         {wednesday + 3'600'000, 2, 1, 0, 10, {"Ann", "Cy"}},
         {thursday, 1, 0, 0, 10 + 6, {"Bo"}},
         1,
         0,
         0,
         2 + 2,
         10 + 8,
         {"Cy", "Bo"}},
        // The other's Wednesday (a request more: 8) closes into the week the kept copy goes on in on Thursday.
        {"the kept copy went on to Thursday",
         {thursday, 1, 0, 0, 10 + 6, {"Ann"}},
         {wednesday + 3'600'000, 1, 2, 0, 10, {"Ann"}},
         1,
         0,
         0,
         2 + 2,
         10 + 8,
         {"Ann"}},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, shared.Typed("100"));
        const ValueMap other = c.other.Typed("300");
        const PlayerTeamData team =
            TeamIn(CloudCopies::EarnedBeyond(c.kept.Typed("200"), other, *CloudCopies::CommonCopy(kAccount, other)));
        EXPECT_EQ(team.PassLvCount, c.won) << c.what;
        EXPECT_EQ(team.RequestLiveTimes, c.asked) << c.what;
        EXPECT_EQ(team.SendLiveCount, c.sent) << c.what;
        EXPECT_EQ(team.TodayTeamActivityScore, c.today) << c.what;
        EXPECT_EQ(team.TeamActivityScore, c.week) << c.what;
        EXPECT_EQ(team.FreeLives, c.lives) << c.what;
    }

    // Counts of another team are that team's.
    Prefs::DeleteAll();
    CloudCopies::NoteMet(kAccount, shared.Typed("100"));
    TeamCopy elsewhere{wednesday + 7'200'000, 1, 2, 1, 10, {"Ann", "Bo"}};
    elsewhere.team = 12;
    const ValueMap other = elsewhere.Typed("300");
    EXPECT_FALSE(CloudCopies::EarnedBeyond(TeamCopy{wednesday + 3'600'000, 2, 1}.Typed("200"), other,
                                           *CloudCopies::CommonCopy(kAccount, other))
                     .contains("kTeamData"));
}

// The team tournament's count says which tournament it is of (its issue): what the other copy counted in the
// tournament that the copy kept stands in is the player's, beyond the copy shared where that was of the same one. A
// count of another tournament, or one where the player may not take part, stays the copy kept's.
TEST_F(CloudCopiesApart, TheTeamTournamentsCountOfOneIssueOnBothCopiesIsThePlayers) {
    const int64_t sunday = DateTime(2027, 3, 14, 9).Stamp();
    constexpr int kThisWeek = 20270315, kLastWeek = 20270308;
    const auto copy = [sunday](int tournament, int issue, int64_t later = 0) {
        TeamCopy team{sunday + later};
        team.tournament = tournament;
        team.issue = issue;
        return team;
    };
    struct Case {
        const char* what;
        TeamCopy shared, kept, other;
        int count;
    } cases[] = {
        {"one tournament on all three", copy(3, kThisWeek), copy(5, kThisWeek, 60'000), copy(4, kThisWeek, 120'000), 6},
        {"begun on both after the copy shared", copy(7, kLastWeek), copy(2, kThisWeek, 60'000),
         copy(1, kThisWeek, 120'000), 3},
        {"the other's of the tournament before", copy(3, kLastWeek), copy(2, kThisWeek, 60'000),
         copy(5, kLastWeek, 120'000), 2},
        {"the other may not take part", copy(3, kThisWeek), copy(5, kThisWeek, 60'000), copy(-1, kThisWeek, 120'000),
         5},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, c.shared.Typed("100"));
        const ValueMap kept = c.kept.Typed("200"), other = c.other.Typed("300");
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        const PlayerTeamData team =
            *Json::Read<PlayerTeamData>(changed.ValueOr("kTeamData", kept.at("kTeamData")).AsText());
        EXPECT_EQ(team.TournamentScore, c.count) << c.what;
        EXPECT_EQ(team.TournamentScoreIssue, kThisWeek) << c.what;
    }
}

// The team battle's and treasure's scores say which run they are of by the run their copy stands in: what the other
// copy scored in the run the copy kept stands in is the player's, beyond the copy shared where that stood in the same
// run; a score of another run, or where the copy shared was noted before its runs were, stays the copy kept's. A chest
// claimed there in the same run is claimed here.
TEST_F(CloudCopiesApart, TheTeamBattlesAndTreasuresScoresOfOneRunOnBothCopiesAreThePlayers) {
    const int64_t sunday = DateTime(2027, 3, 14, 9).Stamp();
    const int64_t thisRun = DateTime(2027, 3, 15, 8).Stamp(), lastRun = DateTime(2027, 3, 8, 8).Stamp();
    const auto copy = [sunday](int score, int64_t run, int chests = 0, int64_t later = 0) {
        TeamCopy team{sunday + later};
        team.battle = team.treasure = score;
        team.battleEnd = team.treasureEnd = run;
        team.chests = chests;
        return team;
    };
    struct Case {
        const char* what;
        TeamCopy shared, kept, other;
        int score, chests;
        bool sharedNoted = true;
    } cases[] = {
        {"one run on all three", copy(30, thisRun), copy(50, thisRun, 0, 60'000), copy(40, thisRun, 2, 120'000), 60, 2},
        {"begun on both after the copy shared", copy(70, lastRun), copy(20, thisRun, 0, 60'000),
         copy(10, thisRun, 0, 120'000), 30, 0},
        {"the other's of the run before", copy(30, lastRun), copy(20, thisRun, 0, 60'000),
         copy(50, lastRun, 2, 120'000), 20, 0},
        {"the other may not take part", copy(30, thisRun), copy(50, thisRun, 0, 60'000), copy(-1, thisRun, 0, 120'000),
         50, 0},
        {"the copy shared noted before its runs", copy(30, thisRun), copy(50, thisRun, 0, 60'000),
         copy(40, thisRun, 2, 120'000), 50, 2, false},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, c.shared.Typed("100"));
        if (!c.sharedNoted) {
            Value met = *Json::Parse(Prefs::GetString(CloudCopies::kMetKey));
            met.AsMap()["met"].AsMap().erase("teamRuns");
            Prefs::SetString(CloudCopies::kMetKey, Json::Print(met));
        }
        const ValueMap kept = c.kept.Typed("200"), other = c.other.Typed("300");
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        const PlayerTeamData team =
            *Json::Read<PlayerTeamData>(changed.ValueOr("kTeamData", kept.at("kTeamData")).AsText());
        EXPECT_EQ(team.BattleScore, c.score) << c.what;
        EXPECT_EQ(team.TreasureScore, c.score) << c.what;
        EXPECT_EQ(team.TreasureRewardMask, c.chests) << c.what;
    }
}

// The wheel's spins of one period on both copies count against that period; a later period that the other copy began
// is the one the player stands in, with the spins it had there (none: its free spin is still to come).
TEST_F(CloudCopiesApart, TheWheelsSpinsOfAPeriodCountOnBothCopies) {
    const int64_t morning = DateTime(2027, 3, 11, 9).Stamp(), afternoon = DateTime(2027, 3, 11, 17).Stamp();
    const auto copy = [](const char* stamp, int64_t refreshed, int spins) {
        SpinData wheel;
        wheel.lastDayRefreshTime = refreshed;
        wheel.todayAdSpinCount = spins;
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kSpinData"] = Json::Write(wheel);
        return typed;
    };
    const auto spins = [](const ValueMap& changed) {
        return changed.contains("kSpinData") ? Json::Read<SpinData>(changed.at("kSpinData").AsText())->todayAdSpinCount
                                             : -1;
    };
    struct Case {
        const char* what;
        int64_t keptAt;
        int kept;
        int64_t otherAt;
        int other;
        int spins; // -1: the kept copy's stand
    } cases[] = {
        {"both in the morning's period", morning + 60'000, 1, morning + 120'000, 2, 1 + 2},
        {"the other began the afternoon's", morning + 60'000, 1, afternoon, 0, 0},
        {"the kept copy began the afternoon's", afternoon, 0, morning + 60'000, 1, -1},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", morning, 0));
        const ValueMap other = copy("300", c.otherAt, c.other);
        EXPECT_EQ(spins(CloudCopies::EarnedBeyond(copy("200", c.keptAt, c.kept), other,
                                                  *CloudCopies::CommonCopy(kAccount, other))),
                  c.spins)
            << c.what;
    }
}

// The album's cards, stars and team mates' gifts that the other copy gained in the season beyond the copy shared are
// the player's on the copy kept, and the stars it spent are spent; of the day's cards to give, what the other gave
// that day is given. The shared copy held card 7 once and three cards to give on Thursday; a copy of another season
// adds nothing.
TEST_F(CloudCopiesApart, TheAlbumsCardsThatTheOtherCopyGainedComeWithIt) {
    const int64_t thursday = DateTime(2027, 3, 11, 9).Stamp(), friday = DateTime(2027, 3, 12, 9).Stamp();
    const auto copy = [](const char* stamp, int period, std::map<int, int> cards, int stars, int toGive, int64_t gaveAt,
                         std::vector<int> gifts = {}) {
        PlayerCardData album;
        album.PeriodId = period;
        for (const auto& [id, count] : cards) album.CardDataMap[id] = CardData{id, count};
        album.StarCount = stars;
        album.RemainSendCardCount = toGive;
        album.LastSendCardTimeStamp = gaveAt;
        for (const int card : gifts) album.ReceiveCardDatas.push_back(ReceiveCardData{1, 1, card, period, "Ann"});
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kPlayerCardData"] = Json::Write(album);
        return typed;
    };
    const auto cards = [](const PlayerCardData& album) {
        std::map<int, int> held;
        for (const auto& [id, card] : album.CardDataMap) held[id] = card.Count;
        return held;
    };
    const ValueMap shared = copy("100", 11, {{7, 1}}, 0, 3, thursday);
    struct Case {
        const char* what;
        ValueMap kept, other;
        std::map<int, int> cards;
        int stars, toGive;
        std::vector<int> gifts;
    } cases[] = {
        // The other copy gained a card, a second 7 (two stars for it) and a gift, and gave one card.
        {"the same day",
         copy("200", 11, {{7, 1}, {9, 1}}, 0, 2, thursday + 60'000),
         copy("300", 11, {{7, 2}, {8, 1}}, 2, 2, thursday + 120'000, {12}),
         {{7, 2}, {8, 1}, {9, 1}},
         2,
         1,
         {12}},
        // Its day of giving is a later one: the allowance is that day's.
        {"a later day",
         copy("200", 11, {{7, 1}}, 0, 0, thursday + 60'000),
         copy("300", 11, {{7, 1}, {8, 1}}, 0, 3, friday),
         {{7, 1}, {8, 1}},
         0,
         3,
         {}},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, shared);
        const ValueMap changed =
            CloudCopies::EarnedBeyond(c.kept, c.other, *CloudCopies::CommonCopy(kAccount, c.other));
        ASSERT_TRUE(changed.contains("kPlayerCardData")) << c.what;
        const PlayerCardData album = *Json::Read<PlayerCardData>(changed.at("kPlayerCardData").AsText());
        EXPECT_EQ(cards(album), c.cards) << c.what;
        EXPECT_EQ(album.StarCount, c.stars) << c.what;
        EXPECT_EQ(album.RemainSendCardCount, c.toGive) << c.what;
        std::vector<int> gifts;
        for (const ReceiveCardData& gift : album.ReceiveCardDatas) gifts.push_back(gift.CardId);
        EXPECT_EQ(gifts, c.gifts) << c.what;
    }

    // The cards the other copy gave to team mates are given on the copy kept too, each card by what the other gained
    // of it less what it gave, and never its last copy: the shared copy held card 7 twice, 8 three times.
    struct Given {
        const char* what;
        std::map<int, int> kept, other, cards;
        int keptToGive, toGive;
    } given[] = {
        {"the other gave a 7", {{7, 2}, {8, 3}}, {{7, 1}, {8, 3}}, {{7, 1}, {8, 3}}, 3, 2},
        {"both gave the 7", {{7, 1}, {8, 3}}, {{7, 1}, {8, 3}}, {{7, 1}, {8, 3}}, 2, 1},
        {"the other gave two 8s, the kept gained one", {{7, 2}, {8, 4}}, {{7, 2}, {8, 1}}, {{7, 2}, {8, 2}}, 3, 1},
        {"the other gained a 7 and gave an 8", {{7, 2}, {8, 3}}, {{7, 3}, {8, 2}}, {{7, 3}, {8, 2}}, 3, 2},
        {"both gained an 8", {{7, 2}, {8, 4}}, {{7, 2}, {8, 4}}, {{7, 2}, {8, 5}}, 3, 3},
    };
    for (const Given& c : given) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", 11, {{7, 2}, {8, 3}}, 0, 3, thursday));
        const ValueMap other = copy("300", 11, c.other, 0, c.toGive + 3 - c.keptToGive, thursday + 120'000);
        const ValueMap changed = CloudCopies::EarnedBeyond(copy("200", 11, c.kept, 0, c.keptToGive, thursday + 60'000),
                                                           other, *CloudCopies::CommonCopy(kAccount, other));
        ASSERT_TRUE(changed.contains("kPlayerCardData")) << c.what;
        const PlayerCardData album = *Json::Read<PlayerCardData>(changed.at("kPlayerCardData").AsText());
        EXPECT_EQ(cards(album), c.cards) << c.what;
        EXPECT_EQ(album.RemainSendCardCount, c.toGive) << c.what;
    }

    // A team mate's 7 waited on the shared copy (held twice): taken into the album on one copy or on both, it is one
    // card; one still waiting where the other took it in waits no longer.
    struct Taken {
        const char* what;
        int keptSevens, otherSevens;
        std::vector<int> keptWaiting, otherWaiting;
        int sevens;
        std::vector<int> waiting;
    } taken[] = {
        {"the other took it in", 2, 3, {7}, {}, 3, {}},
        {"both took it in", 3, 3, {}, {}, 3, {}},
        {"the kept took it in", 3, 2, {}, {7}, 3, {}},
        {"neither took it in", 2, 2, {7}, {7}, 2, {7}},
    };
    for (const Taken& c : taken) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", 11, {{7, 2}}, 0, 3, thursday, {7}));
        const ValueMap kept = copy("200", 11, {{7, c.keptSevens}}, 0, 3, thursday, c.keptWaiting);
        const ValueMap other = copy("300", 11, {{7, c.otherSevens}}, 0, 3, thursday, c.otherWaiting);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        const PlayerCardData album =
            *Json::Read<PlayerCardData>(changed.ValueOr("kPlayerCardData", kept.at("kPlayerCardData")).AsText());
        EXPECT_EQ(cards(album), (std::map<int, int>{{7, c.sevens}})) << c.what;
        std::vector<int> waiting;
        for (const ReceiveCardData& gift : album.ReceiveCardDatas) waiting.push_back(gift.CardId);
        EXPECT_EQ(waiting, c.waiting) << c.what;
    }

    // Of ten stars shared, the other spent eight on a star box (whose rewards come with its gains); the kept copy
    // gained two.
    Prefs::DeleteAll();
    CloudCopies::NoteMet(kAccount, copy("100", 11, {{7, 1}}, 10, 3, thursday));
    const ValueMap spent = copy("300", 11, {{7, 1}}, 2, 3, thursday);
    EXPECT_EQ(Json::Read<PlayerCardData>(CloudCopies::EarnedBeyond(copy("200", 11, {{7, 2}}, 12, 3, thursday), spent,
                                                                   *CloudCopies::CommonCopy(kAccount, spent))
                                             .at("kPlayerCardData")
                                             .AsText())
                  ->StarCount,
              4);

    Prefs::DeleteAll();
    CloudCopies::NoteMet(kAccount, shared);
    const ValueMap nextSeason = copy("300", 12, {{30, 1}}, 0, 3, friday);
    EXPECT_FALSE(CloudCopies::EarnedBeyond(copy("200", 11, {{7, 1}}, 0, 3, thursday), nextSeason,
                                           *CloudCopies::CommonCopy(kAccount, nextSeason))
                     .contains("kPlayerCardData"));
}

// A team mate's card that waited on the copy shared and that both copies took into the album is one card: a deck it
// completed on both is completed once, and its reward (150 coins for the first deck of the season's first round) paid
// once; a second copy of a card held gives its stars once. Two cards alike given to each copy apart complete the deck
// once, and the second gives its stars. A deck that each copy completed on its own, or that only the other completed,
// is the player's as the other copy counted it.
TEST_F(CloudCopiesApart, WhatACardTakenInOnBothCopiesEarnedCountsOnce) {
    CfgFiles::LoadAll();
    // An album of season 1001 holding the first deck's eight first cards, and those given, each once; `gift` waits.
    const auto copy = [](const char* stamp, int coins, std::vector<int> more, int stars, int decks,
                         std::vector<int> gifts) {
        PlayerCardData album;
        album.PeriodId = 11;
        for (int card = 10011; card <= 10018; ++card) album.CardDataMap[card] = CardData{card, 1};
        for (const int card : more) album.CardDataMap[card].CardId = card, ++album.CardDataMap[card].Count;
        album.StarCount = stars;
        album.TotalCompleteDeckCount = decks;
        for (const int card : gifts) album.ReceiveCardDatas.push_back(ReceiveCardData{1, 1, card, 11, "Ann"});
        ValueMap typed = Copy(stamp, coins, 5, 0);
        typed["kPlayerCardData"] = Json::Write(album);
        return typed;
    };
    // The second deck's cards, all but its last, and that last.
    const std::vector<int> secondDeck{10021, 10022, 10023, 10024, 10025, 10026, 10027, 10028, 10029};
    struct Case {
        const char* what;
        ValueMap shared, kept, other;
        int coins, decks, stars, nineteens;
    } cases[] = {
        {"the deck's last card taken in on both", copy("100", 1000, {}, 0, 3, {10019}),
         copy("200", 1150, {10019}, 0, 4, {}), copy("300", 1150, {10019}, 0, 4, {}), 1150, 4, 0, 1},
        {"taken in on the other only", copy("100", 1000, {}, 0, 3, {10019}), copy("200", 1000, {}, 0, 3, {10019}),
         copy("300", 1150, {10019}, 0, 4, {}), 1150, 4, 0, 1},
        {"the first deck by the gift on the other, the second by cards of its own on the kept",
         copy("100", 1000, {}, 0, 3, {10019}), copy("200", 1200, secondDeck, 0, 4, {10019}),
         copy("300", 1150, {10019}, 0, 4, {}), 1350, 5, 0, 1},
        {"a second copy of a card held taken in on both", copy("100", 1000, {10019}, 0, 4, {10019}),
         copy("200", 1000, {10019, 10019}, 10, 4, {}), copy("300", 1000, {10019, 10019}, 10, 4, {}), 1000, 4, 10, 2},
        {"the deck's last card given to each copy apart", copy("100", 1000, {}, 0, 3, {}),
         copy("200", 1150, {10019}, 0, 4, {}), copy("300", 1150, {10019}, 0, 4, {}), 1150, 4, 10, 2},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, c.shared);
        const ValueMap changed =
            CloudCopies::EarnedBeyond(c.kept, c.other, *CloudCopies::CommonCopy(kAccount, c.other));
        const PlayerCardData album =
            *Json::Read<PlayerCardData>(changed.ValueOr("kPlayerCardData", c.kept.at("kPlayerCardData")).AsText());
        EXPECT_EQ(changed.ValueOr("kGoldCoin", c.kept.at("kGoldCoin")).AsInteger(), c.coins) << c.what;
        EXPECT_EQ(album.TotalCompleteDeckCount, c.decks) << c.what;
        EXPECT_EQ(album.StarCount, c.stars) << c.what;
        EXPECT_EQ(album.CardDataMap.Find(10019) ? album.CardDataMap.Find(10019)->Count : 0, c.nineteens) << c.what;
        EXPECT_TRUE(album.ReceiveCardDatas.empty()) << c.what;
    }
}

// A day of a daily sign-in that each copy signed apart (one of them without a network, say) was paid on both: the
// copy kept holds its payment already, so the other's payment of that day, as its counts then gave it, comes off its
// gains; a day that only the other signed stays the player's. The copy kept may hold the other's record of days signed
// whole by then (it signed later and holds every day the copy kept signed); the days it signed itself are read from it
// as it stood.
TEST_F(CloudCopiesApart, ADayOfTheSignInSignedOnBothCopiesIsPaidOnce) {
    CfgFiles::LoadAll();
    constexpr int64_t kNoon = 1'780'315'200'000, kDay = 86'400'000;
    // A copy that signed the first `days` days of the save, at `hour` on its last, paid by the first week's table (the
    // fourth day 100 coins and a booster of another kind, the fifth 200 coins).
    const auto copy = [](const char* stamp, int coins, int days, int hour = 0) {
        DailySignData sign;
        sign.toatalSignCount = sign.weekSignCount = sign.monthSignCount = days;
        for (int day = 0; day < days; ++day) {
            const auto [start, end] = PeriodOf::LocalDay(kNoon + day * kDay);
            sign.paidDays.Pay(kNoon + day * kDay, start, end);
        }
        sign.lastSignTime = kNoon + (days - 1) * kDay + hour * 3'600'000;
        ValueMap typed = Copy(stamp, coins, 5, 0);
        typed["kDailySignData"] = Json::Write(sign);
        return typed;
    };
    const ValueMap shared = copy("100", 1000, 3);
    struct Case {
        const char* what;
        ValueMap kept, other;
        std::optional<ValueMap> asItStood;
        int coins;
    } cases[] = {
        {"the fourth day on both", copy("200", 1100, 4), copy("300", 1100, 4, 1), std::nullopt, 1100},
        {"the fourth day on both, the fifth on the other", copy("200", 1100, 4), copy("300", 1300, 5), std::nullopt,
         1300},
        {"the fourth day on both, the other's record taken whole", copy("200", 1100, 4, 1), copy("300", 1100, 4, 1),
         copy("200", 1100, 4), 1100},
        {"the fourth day on the other only, its record taken whole", copy("200", 1000, 4, 1), copy("300", 1100, 4, 1),
         copy("200", 1000, 3), 1100},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, shared);
        const ValueMap changed = CloudCopies::EarnedBeyond(c.kept, c.other, *CloudCopies::CommonCopy(kAccount, c.other),
                                                           c.asItStood ? &*c.asItStood : nullptr);
        EXPECT_EQ(changed.ValueOr("kGoldCoin", c.kept.at("kGoldCoin")).AsInteger(), c.coins) << c.what;
    }

    // The new sign-in's run alike, by the game's days: its fourth day pays 100 coins.
    const auto run = [](const char* stamp, int coins, int days, int hour = 0) {
        NewDailySignData sign;
        sign.weekSignCount = days;
        for (int day = 0; day < days; ++day) {
            const auto [start, end] = PeriodOf::GameDay(kNoon + day * kDay);
            sign.paidDays.Pay(kNoon + day * kDay, start, end);
        }
        sign.lastSignTime = kNoon + (days - 1) * kDay + hour * 3'600'000;
        ValueMap typed = Copy(stamp, coins, 5, 0);
        typed["kNewDailySignData"] = Json::Write(sign);
        return typed;
    };
    const struct {
        const char* what;
        int keptDays, coins;
    } runs[] = {{"the run's fourth day on both", 4, 1100}, {"the run's fourth day on the other only", 3, 1100}};
    for (const auto& c : runs) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, run("100", 1000, 3));
        const ValueMap kept = run("200", c.keptDays == 4 ? 1100 : 1000, c.keptDays), other = run("300", 1100, 4, 1);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        EXPECT_EQ(changed.ValueOr("kGoldCoin", kept.at("kGoldCoin")).AsInteger(), c.coins) << c.what;
    }
}

// The story's gift, due on the copy shared, that the other copy claimed is claimed on the copy kept, which goes on from
// that claim; a copy kept that claimed it too, or a gift the other did not claim, stays as the copy kept holds it.
TEST_F(CloudCopiesApart, AStoryGiftThatTheOtherCopyClaimedIsClaimedOnTheCopyKept) {
    constexpr int kDue = 4, kClaimed = 3;
    const auto copy = [](const char* stamp, int state, int claims) {
        HelpRewardsData gift;
        gift.state = state;
        gift.totalGetTimes = claims;
        gift.rewardsIndex = claims % 3;
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kHelpRewardsData"] = Json::Write(gift);
        return typed;
    };
    struct Case {
        const char* what;
        int keptState, keptClaims, otherState, otherClaims;
        int state, claims; // 0: the copy kept's stand
    } cases[] = {
        {"claimed on the other", kDue, 5, kClaimed, 6, kClaimed, 6},
        {"claimed on both", kClaimed, 6, kClaimed, 6, 0, 0},
        {"claimed on neither", kDue, 5, kDue, 5, 0, 0},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", kDue, 5));
        const ValueMap other = copy("300", c.otherState, c.otherClaims);
        const ValueMap changed = CloudCopies::EarnedBeyond(copy("200", c.keptState, c.keptClaims), other,
                                                           *CloudCopies::CommonCopy(kAccount, other));
        if (c.state == 0) {
            EXPECT_FALSE(changed.contains("kHelpRewardsData")) << c.what;
            continue;
        }
        const std::optional<HelpRewardsData> gift =
            Json::Read<HelpRewardsData>(changed.at("kHelpRewardsData").AsText());
        EXPECT_EQ(gift->state, c.state) << c.what;
        EXPECT_EQ(gift->totalGetTimes, c.claims) << c.what;
        EXPECT_EQ(gift->rewardsIndex, c.claims % 3) << c.what;
    }
}

// One story gift falls due a day. Each device that made a day's gift due by its own play and claimed it was paid that
// gift, as the story's table gives it: the copy kept holds the payment already, so the other copy's payment of the same
// day's gift does not come on top. Gifts of different days claimed on each copy are both the player's. The gift's
// record counts each gift the player was paid once and goes on from the last claimed, whichever copy claimed it.
TEST_F(CloudCopiesApart, AStoryGiftOfOneDayClaimedOnBothCopiesIsPaidOnce) {
    CfgFiles::LoadAll();
    // The coins and the boosters (item 11) of the gifts at these indices, from the story's table.
    const auto paid = [](const std::vector<int>& gifts) {
        std::pair<int, int> sum;
        for (const int gift : gifts)
            for (const HelpRewardVo& row : HelpRewardCFG::Rows())
                if (row.Type == 1 && row.Id == gift + 1)
                    for (const RewardConfig& reward : RewardConfigSet::ParseStr(row.Reward).rewardConfigList) {
                        if (reward.itemId == 2) sum.first += reward.rewardCount;
                        if (reward.itemId == 11) sum.second += reward.rewardCount;
                    }
        return sum;
    };
    ASSERT_GT(paid({0}).first, 0);
    constexpr int kClaimed = 3, kDue = 4;
    constexpr int64_t kNoon = 1'780'315'200'000, kDay = 86'400'000;
    // A copy: its gift's state, the days (from the first) on which its gifts fell due, and the gifts it claimed since
    // the copy in common (which claimed five before), each paid as the table says; and the day its last gift fell due,
    // where the days noted hold the other copy's later ones too, as the records of days paid meet before.
    struct Side {
        int state;
        std::vector<int> days;
        std::vector<int> claimed;
        int last = -1;
    };
    const auto copy = [&](const char* stamp, const Side& side) {
        HelpRewardsData gift;
        gift.state = side.state;
        gift.totalGetTimes = 5 + int(side.claimed.size());
        gift.rewardsIndex = int(side.claimed.size());
        for (const int day : side.days) {
            const auto [start, end] = PeriodOf::LocalDay(kNoon + day * kDay);
            gift.giftDays.Pay(kNoon + day * kDay, start, end);
        }
        gift.rewardsTime = kNoon + (side.last >= 0 ? side.last : side.days.back()) * kDay;
        const auto [coins, boosters] = paid(side.claimed);
        ValueMap typed = Copy(stamp, 1000 + coins, 5 + boosters, 0);
        typed["kHelpRewardsData"] = Json::Write(gift);
        return typed;
    };
    const Side claimedOnTheFirst{kClaimed, {0}, {}}, dueOnTheSecond{kDue, {0, 1}, {}};
    struct Case {
        const char* what;
        Side shared, kept, other;
        std::vector<int> merged; // the gifts the copy kept is to have paid since the copy in common
    } cases[] = {
        {"the second day's gift made due and claimed on both",
         claimedOnTheFirst,
         {kClaimed, {0, 1}, {0}},
         {kClaimed, {0, 1}, {0}},
         {0}},
        {"the second day's gift on one, the third day's on the other",
         claimedOnTheFirst,
         {kClaimed, {0, 1}, {0}},
         {kClaimed, {0, 2}, {0}},
         {0, 0}},
        {"the gift due on the copy in common claimed on both",
         dueOnTheSecond,
         {kClaimed, {0, 1}, {0}},
         {kClaimed, {0, 1}, {0}},
         {0}},
        {"that gift claimed on both, and the third day's on the other",
         dueOnTheSecond,
         {kClaimed, {0, 1}, {0}},
         {kClaimed, {0, 1, 2}, {0, 1}},
         {0, 1}},
        {"that gift claimed on the other only", dueOnTheSecond, {kDue, {0, 1}, {}}, {kClaimed, {0, 1}, {0}}, {0}},
        {"that gift claimed on both, and the third day's on the other, whose day the copy kept notes too",
         dueOnTheSecond,
         {kClaimed, {0, 1, 2}, {0}, 1},
         {kClaimed, {0, 1, 2}, {0, 1}},
         {0, 1}},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", c.shared));
        const ValueMap kept = copy("200", c.kept), other = copy("300", c.other);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        const auto [coins, boosters] = paid(c.merged);
        EXPECT_EQ(changed.ValueOr("kGoldCoin", kept.at("kGoldCoin")).AsInteger(), 1000 + coins) << c.what;
        EXPECT_EQ(changed.contains("kItemData") ? Boosters(changed) : Boosters(kept), 5 + boosters) << c.what;
        const std::optional<HelpRewardsData> gift =
            Json::Read<HelpRewardsData>(changed.ValueOr("kHelpRewardsData", kept.at("kHelpRewardsData")).AsText());
        const auto lastDay = [](const Side& side) { return side.last >= 0 ? side.last : side.days.back(); };
        const Side& last = lastDay(c.kept) > lastDay(c.other) ? c.kept : c.other;
        EXPECT_EQ(gift->totalGetTimes, 5 + int(c.merged.size())) << c.what;
        EXPECT_EQ(gift->rewardsIndex, int(c.merged.size())) << c.what;
        EXPECT_EQ(gift->state, last.state) << c.what;
        EXPECT_EQ(gift->rewardsTime, kNoon + lastDay(last) * kDay) << c.what;
    }
}

// A run of an event that each copy settled apart (the pass's season end, met on each device before either's copy
// reached the other) paid what the run left on both: the copy kept holds its own payment, so the other's comes off its
// gains. A run that only the other settled stays paid, and so does one settled in the copy in common, or where that
// copy was noted before its settled runs were.
TEST_F(CloudCopiesApart, ARunSettledOnBothCopiesIsPaidOnce) {
    constexpr int64_t kEnd = 1'804'752'000'000, kLater = kEnd + 14 * 86'400'000;
    const auto copy = [](const char* stamp, int coins, int boosters, std::vector<int64_t> settled) {
        SettledRuns runs;
        for (const int64_t end : settled) {
            runs.Note(6, end);
            runs.NotePaid(6, end, "2_50|11_1");
        }
        ValueMap typed = Copy(stamp, coins, boosters, 0);
        typed["kSettledRuns"] = Json::Write(runs);
        return typed;
    };
    struct Case {
        const char* what;
        std::vector<int64_t> shared, kept, other;
        bool sharedNoted;
        int coins, boosters;
    } cases[] = {
        {"settled on both", {}, {kEnd}, {kEnd}, true, 1050, 6},
        {"settled on the other only", {}, {}, {kEnd}, true, 1050, 6},
        {"settled on both, a later run on the other only", {}, {kEnd}, {kEnd, kLater}, true, 1100, 7},
        {"settled in the copy in common", {kEnd}, {kEnd}, {kEnd}, true, 1000, 5},
        {"the copy in common noted before its settled runs", {}, {kEnd}, {kEnd}, false, 1100, 7},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", 1000, 5, c.shared));
        if (!c.sharedNoted) {
            // As a game that noted no settled runs with the copies it met left the record.
            Value met = *Json::Parse(Prefs::GetString(CloudCopies::kMetKey));
            met.AsMap()["met"].AsMap().erase("settledRuns");
            Prefs::SetString(CloudCopies::kMetKey, Json::Print(met));
        }
        const int ownGain = c.kept.size() > c.shared.size() ? 50 : 0;
        const ValueMap kept = copy("200", 1000 + ownGain, 5 + ownGain / 50, c.kept);
        const int otherGain = 50 * int(c.other.size() - c.shared.size());
        const ValueMap other = copy("300", 1000 + otherGain, 5 + otherGain / 50, c.other);
        const ValueMap changed = TakenIn(kept, other);
        EXPECT_EQ(changed.at("kGoldCoin").AsInteger(), c.coins) << c.what;
        EXPECT_EQ(Boosters(changed), c.boosters) << c.what;
    }

    // The rewards a run pays on its way are told apart by their part of it: the team treasure's first chest claimed on
    // both is paid once, its second, claimed on the other only, stays paid.
    Prefs::DeleteAll();
    const auto chests = [](const char* stamp, int coins, std::vector<int> claimed) {
        SettledRuns runs;
        for (const int chest : claimed) runs.NotePaid(72, kLater, "2_50", chest);
        ValueMap typed = Copy(stamp, coins, 5, 0);
        typed["kSettledRuns"] = Json::Write(runs);
        return typed;
    };
    CloudCopies::NoteMet(kAccount, chests("100", 1000, {}));
    const ValueMap kept = chests("200", 1050, {2}), other = chests("300", 1100, {2, 4});
    EXPECT_EQ(CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other)).at("kGoldCoin"),
              Value(1100));
}
// A server mail that the copy in common held, collected on each device apart (each noting it with its own moment), is
// paid once when the copies meet; collected on one only, it takes nothing off, nor does the same text collected before
// the copy in common. The cloud copy that notes it collected since tells the device that took it in that the mail is
// the player's no more; one the copy in common never held (sent to this save) is not.
TEST_F(CloudCopiesApart, AServerMailCollectedOnBothCopiesIsPaidOnce) {
    constexpr char kMail[] = "1|2_500";
    constexpr int64_t kEarlier = 1'804'000'000'000, kHere = 1'804'752'000'000, kThere = kHere + 3'600'000;
    const auto copy = [&](const char* stamp, int coins, const char* mail, std::vector<int64_t> collected) {
        SettledRuns runs;
        for (const int64_t at : collected)
            runs.NotePaid(PaidNotes::kServerMailKind, at, "2_500", PaidNotes::PartOf(kMail));
        ValueMap typed = Copy(stamp, coins, 5, 0);
        typed["kSettledRuns"] = Json::Write(runs);
        typed["kMailStr"] = mail;
        return typed;
    };
    struct Case {
        const char* what;
        std::vector<int64_t> shared, kept, other;
        int coins;
    } cases[] = {
        {"collected on both", {}, {kHere}, {kThere}, 1500},
        {"collected here only", {}, {kHere}, {}, 1500},
        {"collected there only", {}, {}, {kThere}, 1500},
        {"collected on both, the same text collected before", {kEarlier}, {kEarlier, kHere}, {kEarlier, kThere}, 1500},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", 1000, kMail, c.shared));
        const ValueMap kept = copy("200", c.kept.size() > c.shared.size() ? 1500 : 1000,
                                   c.kept.size() > c.shared.size() ? "" : kMail, c.kept);
        const ValueMap other = copy("300", c.other.size() > c.shared.size() ? 1500 : 1000,
                                    c.other.size() > c.shared.size() ? "" : kMail, c.other);
        EXPECT_EQ(TakenIn(kept, other).at("kGoldCoin").AsInteger(), c.coins) << c.what;
        EXPECT_EQ(CloudCopies::MailCollectedSince(kMail, other, *CloudCopies::CommonCopy(kAccount, other)),
                  c.other.size() > c.shared.size())
            << c.what;
    }
    Prefs::DeleteAll();
    CloudCopies::NoteMet(kAccount, copy("100", 1000, "", {}));
    const ValueMap other = copy("300", 1500, "", {kThere});
    EXPECT_FALSE(CloudCopies::MailCollectedSince(kMail, other, *CloudCopies::CommonCopy(kAccount, other)))
        << "a mail the copy in common never held";
}

// The place the other device drew in a cup's group, for the cup's run both copies stand in, is the account's seat on
// the copy kept where it drew none: its join finds the seat and draws no second place in the group. A seat of another
// run, and one the copy kept drew itself, are left.
TEST_F(CloudCopiesApart, ACupSeatTheOtherCopyDrewIsTheCopyKeptsWhereItDrewNone) {
    constexpr int64_t kRun = 1'804'752'000'000;
    const auto copy = [](const char* stamp, int64_t run, const char* seat) {
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        ActivityData events;
        events.activityInfos[int(ActivityType::LevelCup)] = {
            .Id = int(ActivityType::LevelCup), .State = 1, .EndTime = run};
        events.activityInfos[int(ActivityType::LevelCup2)] = {
            .Id = int(ActivityType::LevelCup2), .State = 1, .EndTime = run};
        events.CupRankId = seat;
        events.LevelCupStart = *seat ? 1 : 0;
        events.LevelCupVersion = 3;
        typed["kActivityData"] = Json::Write(events);
        return typed;
    };
    struct Case {
        const char* what;
        int64_t keptRun;
        const char* keptSeat;
        const char* seat;
    } cases[] = {
        {"drew none here", kRun, "", "2905/3/4/17"},
        {"drew its own here", kRun, "2905/3/1/2", "2905/3/1/2"},
        {"stands in another run here", kRun + 7 * 86'400'000, "", ""},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", kRun, ""));
        const ValueMap kept = copy("200", c.keptRun, c.keptSeat);
        const ValueMap other = copy("300", kRun, "2905/3/4/17");
        const ActivityData events =
            *Json::Read<ActivityData>(TakenIn(kept, other, {"kActivityData"}).at("kActivityData").AsText());
        EXPECT_EQ(events.CupRankId, c.seat) << c.what;
        EXPECT_EQ(events.LevelCupStart, *c.seat ? 1 : 0) << c.what;
        EXPECT_EQ(events.HamburgerCupRankId, "") << c.what << ": the other cup has no seat there";
    }
}

// The album's whole set (season 1001's first: 10,000 coins and two boosters, among more) completed on both copies apart
// was paid on both, and each began the next round: the set is completed once, its reward and its last deck's (150
// coins) paid once, and the round counted once. A copy that took the last card in and still owes the set's reward
// goes on in the round the other copy began, which paid it; the cards of a round the copy kept has left are of a set
// it completed, and the other copy's new round comes with its cards.
TEST_F(CloudCopiesApart, AWholeSetCompletedOnBothCopiesIsCompletedOnce) {
    CfgFiles::LoadAll();
    enum Album { AllButTheLastCard, OwesTheSet, NextRound };
    const auto copy = [](const char* stamp, Album album, std::vector<int> newRound = {}) {
        PlayerCardData cards;
        cards.PeriodId = 11;
        cards.SeasonId = 1001;
        cards.TotalCompleteDeckCount = album == AllButTheLastCard ? 14 : 15;
        if (album == NextRound) {
            cards.CollectTimes = cards.TotalCompleteSetCount = 1;
            for (const int card : newRound) cards.CardDataMap[card] = CardData{card, 1};
        } else {
            for (const CardDeckVo& deck : CardDeckCFG::Rows())
                if (deck.SeasonId == 1001)
                    for (const std::string& id : Strings::Split(deck.CardIds, '_'))
                        if (const int card = *Strings::ParseInt(id); album == OwesTheSet || card != 10019)
                            cards.CardDataMap[card] = CardData{card, 1};
        }
        if (album == OwesTheSet) cards.ReissueData = CardReissueData{11, RewardConfigSet::ParseStr("2_10000|11_2"), 0};
        const int coins = 1000 + (album == AllButTheLastCard ? 0 : 150) + (album == NextRound ? 10000 : 0);
        ValueMap typed = Copy(stamp, coins, album == NextRound ? 7 : 5, 0);
        typed["kPlayerCardData"] = Json::Write(cards);
        return typed;
    };
    struct Case {
        const char* what;
        ValueMap kept, other;
        int coins, boosters, rounds;
        size_t cards;
    } cases[] = {
        {"paid on both", copy("200", NextRound), copy("300", NextRound), 11150, 7, 1, 0},
        {"paid on the other, owed on the copy kept", copy("200", OwesTheSet), copy("300", NextRound, {10011}), 11150, 7,
         1, 1},
        {"paid on the copy kept, owed on the other", copy("200", NextRound), copy("300", OwesTheSet), 11150, 7, 1, 0},
        {"paid on the other only", copy("200", AllButTheLastCard), copy("300", NextRound, {10011}), 11150, 7, 1, 1},
        {"owed on both", copy("200", OwesTheSet), copy("300", OwesTheSet), 1150, 5, 0, 135},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", AllButTheLastCard));
        const ValueMap changed = TakenIn(c.kept, c.other, {"kGoldCoin", "kItemData", "kPlayerCardData"});
        const PlayerCardData album = *Json::Read<PlayerCardData>(changed.at("kPlayerCardData").AsText());
        EXPECT_EQ(changed.at("kGoldCoin").AsInteger(), c.coins) << c.what;
        EXPECT_EQ(Boosters(changed), c.boosters) << c.what;
        EXPECT_EQ(album.CollectTimes, c.rounds) << c.what;
        EXPECT_EQ(album.TotalCompleteSetCount, c.rounds) << c.what;
        EXPECT_EQ(album.TotalCompleteDeckCount, 15) << c.what;
        EXPECT_EQ(album.CardDataMap.size(), c.cards) << c.what;
        EXPECT_EQ(album.ReissueData.has_value(), c.rounds == 0) << c.what;
    }
}

// The daily counts (here the adverts watched for lives, which a day caps) are the player's of the day whichever copy
// counted them: a later day that only the other copy ran on is kept with its counts, which the copy kept's new day
// begins with; of one day on both, what the other counted beyond the copy shared counts here too; an earlier day of the
// other's, or a day on both where the copy shared was noted before its counts were, leaves the copy kept's.
TEST_F(CloudCopiesApart, TheDailyCountsOfTheDayTheOtherCopyRanAreThePlayers) {
    const int64_t monday = DateTime(2027, 3, 8).Stamp(), tuesday = DateTime(2027, 3, 9).Stamp();
    const auto copy = [](const char* stamp, int64_t day, int adverts) {
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kDayCounts"] = Json::Write(DayCounts{.day = day});
        typed["kLifeAdDailyTimes"] = adverts;
        return typed;
    };
    struct Case {
        const char* what;
        int64_t sharedDay, keptDay, otherDay;
        int shared, kept, other, adverts;
        std::optional<int> keptWithTheDay;
        bool sharedNoted = true;
    } cases[] = {
        {"a later day on the other only", monday, monday, tuesday, 2, 3, 1, 3, 1},
        {"one day on both", monday, monday, monday, 2, 3, 4, 5},
        {"one day on both, begun after the copy shared", monday, tuesday, tuesday, 2, 1, 2, 3},
        {"the other's of an earlier day", monday, tuesday, monday, 2, 1, 4, 1},
        {"one day on both, the copy shared noted before its counts", monday, monday, monday, 2, 3, 4, 3, {}, false},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", c.sharedDay, c.shared));
        if (!c.sharedNoted) {
            Value met = *Json::Parse(Prefs::GetString(CloudCopies::kMetKey));
            met.AsMap()["met"].AsMap().erase("dayCounts");
            Prefs::SetString(CloudCopies::kMetKey, Json::Print(met));
        }
        const ValueMap kept = copy("200", c.keptDay, c.kept), other = copy("300", c.otherDay, c.other);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        EXPECT_EQ(changed.ValueOr("kLifeAdDailyTimes", kept.at("kLifeAdDailyTimes")).AsInteger(), c.adverts) << c.what;
        const DayCounts days = *Json::Read<DayCounts>(changed.ValueOr("kDayCounts", kept.at("kDayCounts")).AsText());
        EXPECT_EQ(days.day, c.keptDay) << c.what;
        const auto withTheDay = std::ranges::find_if(
            days.left, [&c](const CountsOfADay& day) { return day.day == c.otherDay && day.otherCopy; });
        EXPECT_EQ(withTheDay == days.left.end() ? std::nullopt
                  : withTheDay->counts.Find("LifeAdDailyTimes")
                      ? std::optional(*withTheDay->counts.Find("LifeAdDailyTimes"))
                      : std::nullopt,
                  c.keptWithTheDay)
            << c.what;
    }
}

// A reward that an event of the other copy set aside since the copy shared (the duel's hour of lives for joining,
// granted at the next home) waits on the copy kept too; one that the copy shared held, which the copy kept has granted
// since, is not set aside again, and one of the copy kept's own for the same event stays its own.
TEST_F(CloudCopiesApart, ARewardThatTheOtherCopySetAsideWaitsOnTheCopyKept) {
    const auto copy = [](const char* stamp, std::optional<int64_t> setAside, const char* reward = "5_3600") {
        ActivityData events;
        if (setAside) events.activityRewards[35] = ActivityRewards{reward, *setAside};
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kActivityData"] = Json::Write(events);
        return typed;
    };
    struct Case {
        const char* what;
        std::optional<int64_t> shared, kept, other;
        std::optional<int64_t> waits;
        bool sharedNoted = true;
    } cases[] = {
        {"set aside on the other", {}, {}, 200, 200},
        {"set aside before the copy shared, granted on the copy kept", 100, {}, 100, {}},
        {"set aside on both", {}, 150, 200, 150},
        {"the copy shared noted before what was set aside", {}, {}, 200, {}, false},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", c.shared));
        if (!c.sharedNoted) {
            Value met = *Json::Parse(Prefs::GetString(CloudCopies::kMetKey));
            met.AsMap()["met"].AsMap().erase("setAside");
            Prefs::SetString(CloudCopies::kMetKey, Json::Print(met));
        }
        const ValueMap kept = copy("200", c.kept), other = copy("300", c.other);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        const ActivityData events =
            *Json::Read<ActivityData>(changed.ValueOr("kActivityData", kept.at("kActivityData")).AsText());
        const ActivityRewards* waiting = events.activityRewards.Find(35);
        EXPECT_EQ(waiting ? std::optional(waiting->getTime) : std::nullopt, c.waits) << c.what;
    }
}

// A border or an avatar that the other copy came to own since the copy shared is owned on the copy kept too; one that
// the copy shared owned and the other let go (a ladder badge of a week over) stays as the copy kept holds it.
TEST_F(CloudCopiesApart, AProfileItemThatTheOtherCopyCameToOwnIsOwnedOnTheCopyKept) {
    const auto copy = [](const char* stamp, std::vector<int> items) {
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kProfileData"] = Json::Write(ProfileItemData{.itemList = std::move(items)});
        return typed;
    };
    CloudCopies::NoteMet(kAccount, copy("100", {101, 201}));
    const ValueMap kept = copy("200", {101, 201, 301}), other = copy("300", {101, 202});
    const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
    ASSERT_TRUE(changed.contains("kProfileData"));
    EXPECT_EQ(Json::Read<ProfileItemData>(changed.at("kProfileData").AsText())->itemList,
              (std::vector<int>{101, 201, 301, 202}));
}

// A slot of the coin-priced shop that the other copy bought in the same period of the same offers is bought on the
// copy kept too, and sells no second time; a slot of another period's offers is not.
TEST_F(CloudCopiesApart, AShopSlotTheOtherCopyBoughtInThePeriodIsBoughtOnTheCopyKept) {
    const auto copy = [](const char* stamp, uint64_t bought, int64_t next) {
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kGoldShopData"] =
            Json::Write(GoldShopData{.ProductList = {3, 7, 9}, .StateFlag = bought, .NextUpdateTime = next});
        return typed;
    };
    constexpr int64_t kNext = 1'804'752'000'000, kLater = kNext + 86'400'000;
    for (const auto& [otherNext, flags] : {std::pair{kNext, uint64_t{0b101}}, std::pair{kLater, uint64_t{0b001}}}) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", 0, kNext));
        const ValueMap kept = copy("200", 0b001, kNext), other = copy("300", 0b100, otherNext);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        EXPECT_EQ(
            Json::Read<GoldShopData>(changed.ValueOr("kGoldShopData", kept.at("kGoldShopData")).AsText())->StateFlag,
            flags);
    }
}

// A merge board's gift pack, sold once a run of the board, that the other copy bought in the run the copy kept stands
// in is bought on the copy kept too (the first board's, in its own record; the second's, in the events' record); one
// bought in another run of the board is not.
TEST_F(CloudCopiesApart, AGiftPackTheOtherCopyBoughtInTheBoardsRunIsBoughtOnTheCopyKept) {
    constexpr int64_t kEnd = 1'804'752'000'000, kEarlier = kEnd - 7 * 86'400'000;
    const auto copy = [](const char* stamp, int64_t end, bool bought) {
        ActivityData events;
        for (const ActivityType board : {ActivityType::Merge, ActivityType::Merge2})
            events.activityInfos[int(board)] = ActivityInfo{.Id = int(board), .State = 1, .EndTime = end};
        events.Merge2GiftBuyTimes = bought ? 1 : 0;
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kActivityData"] = Json::Write(events);
        typed["kMergeData"] = Json::Print(Value(ValueMap{{"MergeGiftBuyTimes", bought ? 1 : 0}}));
        return typed;
    };
    for (const auto& [otherEnd, bought] : {std::pair{kEnd, true}, std::pair{kEarlier, false}}) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", kEnd, false));
        const ValueMap kept = copy("200", kEnd, false), other = copy("300", otherEnd, true);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        const ActivityData events =
            *Json::Read<ActivityData>(changed.ValueOr("kActivityData", kept.at("kActivityData")).AsText());
        EXPECT_EQ(events.Merge2GiftBuyTimes, bought ? 1 : 0) << otherEnd;
        EXPECT_EQ(Json::Parse(changed.ValueOr("kMergeData", kept.at("kMergeData")).AsText())
                      ->Member("MergeGiftBuyTimes")
                      .AsInteger(),
                  bought ? 1 : 0)
            << otherEnd;
    }
}

// The first mission event's claims that the other copy made in the run the copy kept stands in, of the same missions,
// are claimed on the copy kept too (a stage's box claimed there is not claimed a second time here), and each
// mission's progress is the further of the two; claims of another run, or of other missions, are not. The window
// reorders the missions by their words' width at its first look, so a copy that has not opened it yet holds them in
// the order of their draw: they are the same missions all the same.
TEST_F(CloudCopiesApart, AMissionsClaimsOnTheOtherCopyInTheRunAreClaimedOnTheCopyKept) {
    constexpr int64_t kEnd = 1'804'752'000'000;
    const auto copy = [](const char* stamp, int64_t end, int firstMission, int progress, int claims, int boxes,
                         bool reordered = false) {
        ActivityData events;
        events.activityInfos[59] = ActivityInfo{.Id = 59, .State = 1, .EndTime = end};
        Mission1Data missions;
        missions.MissionList = {{firstMission, progress, claims}, {110, 1, 0}};
        if (reordered) std::ranges::reverse(missions.MissionList);
        missions.StageRewardClaimFlag = boxes;
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kActivityData"] = Json::Write(events);
        typed["kMission1Data"] = Json::Write(missions);
        return typed;
    };
    struct Case {
        const char* what;
        ValueMap other;
        int progress, claims, boxes;
    } cases[] = {
        {"the same run", copy("300", kEnd, 109, 9, 0b11, 0b1), 9, 0b11, 0b1},
        {"another run", copy("300", kEnd + 86'400'000, 109, 9, 0b11, 0b1), 4, 0b01, 0},
        {"other missions", copy("300", kEnd, 103, 9, 0b11, 0b1), 4, 0b01, 0},
        {"the same missions in another order", copy("300", kEnd, 109, 9, 0b11, 0b1, true), 9, 0b11, 0b1},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", kEnd, 109, 0, 0, 0));
        const ValueMap kept = copy("200", kEnd, 109, 4, 0b01, 0);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, c.other, *CloudCopies::CommonCopy(kAccount, c.other));
        const Mission1Data missions =
            *Json::Read<Mission1Data>(changed.ValueOr("kMission1Data", kept.at("kMission1Data")).AsText());
        EXPECT_EQ(missions.MissionList.at(0).Progress, c.progress) << c.what;
        EXPECT_EQ(missions.MissionList.at(0).ClaimRewardFlag, c.claims) << c.what;
        EXPECT_EQ(missions.StageRewardClaimFlag, c.boxes) << c.what;
    }
}

// The same for the second mission event, whose claims pay tickets to one total that opens its boxes: a mission's
// tickets collected and a box opened on the other device are collected and opened on the copy kept too, the tickets
// of the claims taken added to its total; a claim made on both is counted once.
TEST_F(CloudCopiesApart, TheSecondMissionEventsClaimsOnTheOtherCopyAreClaimedOnTheCopyKept) {
    constexpr int64_t kEnd = 1'804'752'000'000;
    CfgFiles::LoadAll();
    const auto tickets = [](int place) { return Mission2TaskRewardCFG::at(place + 1).Stage1; };
    ASSERT_GT(tickets(1), 0);
    const auto copy = [](const char* stamp, int secondClaims, int total, int boxes, bool reordered) {
        ActivityData events;
        events.activityInfos[60] = ActivityInfo{.Id = 60, .State = 1, .EndTime = kEnd};
        Mission2Data missions;
        missions.MissionList = {{209, 5, 0b1}, {210, 5, secondClaims}, {205, 0, 0}, {206, 0, 0}, {207, 0, 0}};
        if (reordered) std::ranges::reverse(missions.MissionList);
        missions.TotalProgress = total;
        missions.BoxRewardClaimFlag = boxes;
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kActivityData"] = Json::Write(events);
        typed["kMission2Data"] = Json::Write(missions);
        return typed;
    };
    for (const bool reordered : {false, true}) {
        // The tickets follow the mission's place in the list: reversed, the second mission stands fourth there.
        const int both = tickets(0) + tickets(reordered ? 3 : 1);
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", 0, 0, 0, false));
        const ValueMap kept = copy("200", 0, tickets(0), 0, false);
        const ValueMap other = copy("300", 0b1, both, 0b1, reordered);
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        const Mission2Data missions =
            *Json::Read<Mission2Data>(changed.ValueOr("kMission2Data", kept.at("kMission2Data")).AsText());
        EXPECT_EQ(missions.MissionList.at(0).ClaimRewardFlag, 0b1) << reordered;
        EXPECT_EQ(missions.MissionList.at(1).ClaimRewardFlag, 0b1) << reordered;
        EXPECT_EQ(missions.BoxRewardClaimFlag, 0b1) << "the box opened there is not opened again here";
        EXPECT_EQ(missions.TotalProgress, both) << "the tickets of the mission collected on both count once";
    }
}

// The week's spending, from which next week's coin challenge and holiday tiers are drawn, holds what both copies spent
// in it, and last week's what both spent in the week before, as one device holds them: weeks turn on Fridays, each
// copy at its own launch in the new week. 4.99 a pack; the copy in common held one pack of the first week.
TEST_F(CloudCopiesApart, TheWeeksSpendingOfBothCopiesIsThePlayers) {
    const int64_t first = DateTime(2027, 3, 5, 9).Stamp(), second = DateTime(2027, 3, 12, 10).Stamp();
    struct Side {
        int packs;
        double week, lastWeek;
        int64_t turned;
        bool ownCopy = false; // the device's own: its week turned as the store holds it
    };
    const auto copy = [](const char* stamp, const Side& side) {
        ValueMap typed = Copy(stamp, 1000, 5, side.packs);
        Value bought = *Json::Parse(typed.at("KIapData").AsText());
        bought.AsMap()["weekPurchaseAmount"] = side.week;
        bought.AsMap()["lastWeekPurchaseAmount"] = side.lastWeek;
        typed["KIapData"] = Json::Print(bought);
        typed["kRestOfSave"] =
            side.ownCopy ? "" : Json::Print(ValueMap{{"kWeeklyEventTime", std::to_string(side.turned)}});
        return typed;
    };
    struct Case {
        const char* what;
        Side shared, kept, other;
        double week, lastWeek;
        int64_t turned; // the copy kept's week turned after, where it changes
    } cases[] = {
        {"a pack on each in one week, turned at other hours",
         {1, 4.99, 0, first},
         {2, 9.98, 0, first + 7'200'000},
         {2, 9.98, 0, first},
         14.97,
         0,
         0},
        {"both turned the week since, the other bought in each",
         {1, 4.99, 0, first},
         {2, 4.99, 4.99, second},
         {3, 4.99, 9.98, second + 3'600'000},
         9.98,
         9.98,
         0},
        {"the device's own copy kept has not reached the week the other turned",
         {1, 4.99, 0, first},
         {2, 9.98, 0, first, true},
         {2, 4.99, 4.99, second},
         4.99,
         9.98,
         second},
        {"the copy kept turned the week the other bought in",
         {1, 4.99, 0, first},
         {2, 4.99, 4.99, second},
         {2, 9.98, 0, first},
         4.99,
         9.98,
         0},
        {"neither turned a week yet", {1, 4.99, 0, 0}, {2, 9.98, 0, 0, true}, {2, 9.98, 0, 0}, 14.97, 0, 0},
        {"the copy kept first turned the week after the other's first, in which the other bought",
         {1, 4.99, 0, 0},
         {1, 0, 4.99, second},
         {2, 4.99, 4.99, first},
         0,
         4.99,
         0},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", c.shared));
        if (c.kept.ownCopy) Prefs::SetString(CloudCopies::kSpendingWeekKey, std::to_string(c.kept.turned));
        const ValueMap other = copy("300", c.other);
        const ValueMap changed =
            CloudCopies::EarnedBeyond(copy("200", c.kept), other, *CloudCopies::CommonCopy(kAccount, other));
        ASSERT_TRUE(changed.contains("KIapData")) << c.what;
        const Value bought = *Json::Parse(changed.at("KIapData").AsText());
        EXPECT_NEAR(bought.Member("weekPurchaseAmount").AsDouble(), c.week, 0.001) << c.what;
        EXPECT_NEAR(bought.Member("lastWeekPurchaseAmount").AsDouble(), c.lastWeek, 0.001) << c.what;
        EXPECT_EQ(changed.contains(CloudCopies::kSpendingWeekKey)
                      ? Strings::ParseInt64(changed.at(CloudCopies::kSpendingWeekKey).AsText()).value_or(-1)
                      : 0,
                  c.turned)
            << c.what;
    }
}

// The team mates' requests that the player helped on the other copy count in the player's helps, in all and in the
// week the player stands in (the helps' weeks turn on Fridays), as one device counts them. The copy in common had
// helped 10 times, 2 of them in the week of Wednesday 10 March.
TEST_F(CloudCopiesApart, TheHelpsOfTheWeekOnBothCopiesAreThePlayers) {
    const int64_t wednesday = DateTime(2027, 3, 10, 9).Stamp(), thursday = DateTime(2027, 3, 11, 9).Stamp(),
                  saturday = DateTime(2027, 3, 13, 9).Stamp();
    const auto copy = [](const char* stamp, int made, int week, int64_t at) {
        ValueMap typed = Copy(stamp, 1000, 5, 0);
        typed["kHelpsMadeCount"] = made;
        typed["kHelpsMadeWeeklyCount"] = week;
        typed["kHelpsMadeTime"] = std::to_string(at);
        return typed;
    };
    struct Case {
        const char* what;
        int keptMade, keptWeek;
        int64_t keptAt;
        int otherMade, otherWeek;
        int64_t otherAt;
        int made, week; // -1: as the copy kept holds it
    } cases[] = {
        {"both helped in the week", 11, 3, thursday, 12, 4, thursday, 13, 5},
        {"the other helped in the next week", 11, 3, thursday, 11, 1, saturday, 12, 1},
        {"the copy kept stands in the next week", 11, 1, saturday, 11, 3, thursday, 12, -1},
        {"the other helped none", 11, 3, thursday, 10, 2, wednesday, -1, -1},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        CloudCopies::NoteMet(kAccount, copy("100", 10, 2, wednesday));
        const ValueMap other = copy("300", c.otherMade, c.otherWeek, c.otherAt);
        const ValueMap changed = CloudCopies::EarnedBeyond(copy("200", c.keptMade, c.keptWeek, c.keptAt), other,
                                                           *CloudCopies::CommonCopy(kAccount, other));
        const auto held = [&](const char* key) { return changed.contains(key) ? changed.at(key).AsInteger() : -1; };
        EXPECT_EQ(held("kHelpsMadeCount"), c.made) << c.what;
        EXPECT_EQ(held("kHelpsMadeWeeklyCount"), c.week) << c.what;
    }
}

// A pass gift of the team's chat taken, or a mate's request for lives helped, is marked with the coins it paid, and
// the marks of both copies are the player's: one taken on the other copy only is taken on the copy kept too, so that
// it is not paid a second time here, and one taken on both apart is paid once. The copy in common held 1,000 coins.
TEST_F(CloudCopiesApart, ATeamGiftOrHelpTakenOnEitherCopyIsTakenOnTheCopyKeptAndPaidOnce) {
    struct Kind {
        const char* key;
        int coins;
    } kinds[] = {{"kCurBpGiftList", 50}, {"kCurHelpLivesList", 5}};
    struct Case {
        const char* what;
        const char *shared, *kept, *other;
        int keptTaken, otherTaken; // marks each copy took beyond the copy in common
        const char* marks;         // as the copy kept is to hold them; none: as it holds them
        int taken;                 // paid in all beyond the copy in common
    } cases[] = {
        {"taken there only", "", "", "_7:42", 0, 1, "_7:42", 1},
        {"taken here only", "", "_7:42", "", 1, 0, nullptr, 1},
        {"taken on both", "", "_7:42", "_7:42", 1, 1, nullptr, 1},
        {"each its own", "", "_7:41", "_7:42", 1, 1, "_7:41_7:42", 2},
        {"taken before the copy in common, another there", "_7:42", "_7:42", "_7:42_7:43", 0, 1, "_7:42_7:43", 1},
        {"the same number in another team", "", "_7:42", "_8:42", 1, 1, "_7:42_8:42", 2},
    };
    for (const Kind& kind : kinds)
        for (const Case& c : cases) {
            Prefs::DeleteAll();
            const auto copy = [&](const char* stamp, int taken, const char* marks) {
                ValueMap typed = Copy(stamp, 1000 + taken * kind.coins, 5, 0);
                typed[kind.key] = marks;
                return typed;
            };
            CloudCopies::NoteMet(kAccount, copy("100", 0, c.shared));
            const ValueMap kept = copy("200", c.keptTaken, c.kept), other = copy("300", c.otherTaken, c.other);
            const ValueMap changed = TakenIn(kept, other, {"kGoldCoin", kind.key});
            EXPECT_EQ(changed.at("kGoldCoin").AsInteger(), 1000 + c.taken * kind.coins) << kind.key << ": " << c.what;
            EXPECT_EQ(changed.at(kind.key).AsText(), c.marks ? c.marks : c.kept) << kind.key << ": " << c.what;
        }

    // A copy in common noted before the marks were cannot tell a mark taken on both apart from one taken before it:
    // the marks still meet, and nothing comes off.
    Prefs::DeleteAll();
    CloudCopies::NoteMet(kAccount, Copy("100", 1000, 5, 0));
    Value record = *Json::Parse(Prefs::GetString(CloudCopies::kMetKey));
    ASSERT_TRUE(record.Member("met").IsMap());
    record.AsMap()["met"].AsMap().erase("teamMarks");
    Prefs::SetString(CloudCopies::kMetKey, Json::Print(record));
    ValueMap kept = Copy("200", 1050, 5, 0), other = Copy("300", 1050, 5, 0);
    kept["kCurBpGiftList"] = "_7:42";
    other["kCurBpGiftList"] = "_7:42_7:43";
    const ValueMap changed = TakenIn(kept, other, {"kGoldCoin", "kCurBpGiftList"});
    EXPECT_EQ(changed.at("kGoldCoin").AsInteger(), 1100);
    EXPECT_EQ(changed.at("kCurBpGiftList").AsText(), "_7:42_7:43");
}
