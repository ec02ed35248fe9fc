// The ledger of the events that the kill runs keep: which event a saved key or a member of the events' record belongs
// to, and which commits are claims. Plain records read and written through the store, with no game running.
#include "lab/EventLedger.h"
#include "lab/KillRuns.h"

#include "engine/core/Enum.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "game/player/ActivityData.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The event that a saved key or a member of the events' record belongs to: the longest kind name it starts with.
TEST(EventLedger, NamesTheEventThatAKeyBelongsTo) {
    const std::pair<const char*, std::optional<ActivityType>> cases[] = {
        {"kMerge6Data", ActivityType::Merge6},
        {"MergeRedPoint", ActivityType::Merge},
        {"MergeShowLevel", ActivityType::Merge},
        {"Merge3HandbookRewardClick", ActivityType::Merge3},
        {"levelPassCurIdx", ActivityType::LevelPass},
        {"LevelPass2Progress", ActivityType::LevelPass2},
        {"kLadderData", ActivityType::LadderTournament},
        {"kBD_LastShownStageIdx", ActivityType::BalloonDog},
        {"KOpenVerticalEndless3Times", std::nullopt},
        {"kGoldCoin", std::nullopt},
        {"kItemData", std::nullopt},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(EventLedger::KindOf(name), kind) << name;
}

// Every member of the events' record, as the game declares it, is inside a check: lost from the save, it changes the
// saved state of the events it belongs to and of no other, or the wallet.
TEST(EventLedger, ALostMemberOfTheEventsRecordShowsInItsEventsState) {
    ActivityData record;
    for (const ActivityType kind : {ActivityType::Spin, ActivityType::PiggyBank}) {
        record.SetActivityState(kind, ActivityInfo::kOpen);
        record.activityRewards.TryAdd(int(kind), {.rewardStr = "1,10"});
    }
    record.LevelDoubleRewardEndTime = record.ActivityStep2_EndTime = record.ActivityMaxHp3_EndTime = 1000;
    const std::string whole = Json::Write(record);
    Prefs::DeleteAll();
    Prefs::SetString("kActivityData", whole);
    const std::map<ActivityType, std::string> states = EventLedger::States();
    const std::string wallet = EventLedger::Wallet();

    const std::vector<std::string> members = EventLedger::RecordMembers();
    ASSERT_GT(members.size(), 100u);
    for (const std::string& member : members) {
        const EventLedger::Owner owner = EventLedger::OwnerOf(member);
        std::optional<Value> lost = Json::Parse(whole);
        ASSERT_TRUE(lost && lost->AsMap().erase(member)) << member;
        Prefs::SetString("kActivityData", Json::Print(*lost));
        const std::map<ActivityType, std::string> after = EventLedger::States();
        std::set<ActivityType> changed;
        for (const ActivityType kind : EnumValues<ActivityType>())
            if (states.contains(kind) != after.contains(kind) ||
                (states.contains(kind) && states.at(kind) != after.at(kind)))
                changed.insert(kind);
        const std::set<ActivityType> owners = owner.byNumber
                                                  ? std::set{ActivityType::Spin, ActivityType::PiggyBank}
                                                  : std::set<ActivityType>(owner.kinds.begin(), owner.kinds.end());
        EXPECT_EQ(changed, owners) << member;
        EXPECT_EQ(EventLedger::Wallet() != wallet, owner.wallet) << member;
        EXPECT_TRUE(owner.wallet || owner.byNumber || !owner.kinds.empty()) << member << " belongs to nothing";
    }
    EXPECT_THAT(Faults::Take(), testing::IsEmpty());

    // The events whose members are not named after them.
    const std::pair<const char*, ActivityType> namedOtherwise[] = {
        {"CWProgress", ActivityType::CumulativeWins},     {"BRRound", ActivityType::BalloonRace},
        {"MPStateFlag1", ActivityType::MysteriousPalace}, {"PBProgress", ActivityType::PiggyBank},
        {"IsTriggerPBDiscount", ActivityType::PiggyBank}, {"LevelHamburgerCupNum", ActivityType::LevelCup2},
    };
    for (const auto& [member, kind] : namedOtherwise)
        EXPECT_EQ(EventLedger::OwnerOf(member).kinds, std::vector{kind}) << member;
    Prefs::DeleteAll();
}

// A member that a later save adds without naming its event is a fault of the check, not a member left unchecked.
TEST(EventLedger, AMemberOfNoEventIsAFault) {
    Prefs::DeleteAll();
    Prefs::SetString("kActivityData", R"({"BRRound":2,"SledRunDistance":40})");
    EXPECT_EQ(EventLedger::States().size(), 1u);
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("SledRunDistance")));
    Prefs::DeleteAll();
}

// The kill runs' check of a frame that commits the wallet: a record it changed must be saved, unless what parts it
// from its save is worked out again by the next check (the card offer paused in memory while the new season's album
// is out of its reach, the balloon dog ended with gifts to take). Any other state is a record left unsaved.
TEST(KillChecks, AStateThatTheEventsCheckWorksOutAgainIsNoRecordLeftUnsaved) {
    const auto record = [](ActivityType kind, int state, int popups = 0) {
        return Format(R"({{"activityInfos":{{"{0}":{{"Id":{0},"State":{1},"PopupTotalTimes":{2}}}}},"BRRound":1}})",
                      int(kind), state, popups);
    };
    struct Case {
        ActivityType kind;
        int inMemory, saved;
        bool ofNoValue;
    };
    for (const Case& c : {Case{ActivityType::CardGift, 3, 1, true}, Case{ActivityType::CardGift, 1, 3, true},
                          Case{ActivityType::BalloonDog, 3, 1, true}, Case{ActivityType::BalloonDog, 3, 2, true},
                          Case{ActivityType::CardGift, 1, 0, false}, Case{ActivityType::CardGift, 0, 1, false},
                          Case{ActivityType::BalloonDog, 1, 3, false}, Case{ActivityType::Rescue24, 3, 1, false},
                          Case{ActivityType::PiggyBank, 3, 1, false}})
        EXPECT_EQ(PartOnlyInWhatHoldsNoValue(record(c.kind, c.inMemory, 1), record(c.kind, c.saved)), c.ofNoValue)
            << Format("{0}: {1} in memory, {2} saved", c.kind, c.inMemory, c.saved);
    // The rest of the record still counts beside a state worked out again.
    EXPECT_FALSE(PartOnlyInWhatHoldsNoValue(
        Strings::Replace(record(ActivityType::CardGift, 3), "\"BRRound\":1", "\"BRRound\":2"),
        record(ActivityType::CardGift, 1)));
}

// A claim or purchase is a commit that changes the wallet with an event's own saved state; a commit that changes one
// without the other, or only an event's pop-up counts and end, is none.
TEST(EventLedger, CountsTheCommitsThatChangeTheWalletWithAnEventsState) {
    Prefs::DeleteAll();
    Prefs::SetInt("kGoldCoin", 100);
    Prefs::SetString("kMerge6Data", R"({"energy":5})");
    Prefs::SetString("kActivityData", R"({"activityInfos":{"2":{"Id":2,"State":1,"EndTime":10}}})");
    EventLedger::Claims claims;
    claims.Look();

    Prefs::SetString("kMerge6Data", R"({"energy":4})"); // a move on the board, nothing paid
    claims.Look();
    Prefs::SetInt("kGoldCoin", 150);
    Prefs::SetString("kMerge6Data", R"({"energy":4,"claimed":[1]})"); // an order claimed
    claims.Look();
    Prefs::SetInt("kGoldCoin", 140);
    Prefs::SetString("kActivityData", R"({"activityInfos":{"2":{"Id":2,"State":1,"EndTime":20}}})");
    claims.Look(); // coins spent elsewhere while the spin wheel's end moved on
    Prefs::SetInt("kGoldCoin", 40);
    Prefs::SetString("kActivityData", R"({"activityInfos":{"2":{"Id":2,"State":2,"EndTime":20}}})");
    claims.Look(); // the wheel's last spin bought

    EXPECT_EQ(claims.Counts(), (std::map<ActivityType, int>{{ActivityType::Spin, 1}, {ActivityType::Merge6, 1}}));
    std::map<ActivityType, int> added;
    EventLedger::Claims::Add(added, EventLedger::Claims::Describe(claims.Counts()));
    EXPECT_EQ(added, claims.Counts());
    Prefs::DeleteAll();
}

// Counting payments, a coin gained moves a mission's progress and its red dot with the wallet, and pays nothing; a
// stage claimed with its reward is a payment in either count.
TEST(EventLedger, CountingPaymentsLeavesOutTheProgressThatCoinsMove) {
    Prefs::DeleteAll();
    const auto mission = [](int progress, int claimed) {
        const std::string bits = std::to_string(claimed);
        Prefs::SetString("kMission1Data", R"({"MissionList":[{"MissionId":105,"Progress":)" + std::to_string(progress) +
                                              R"(,"ClaimRewardFlag":)" + bits + R"(}],"StageRewardClaimFlag":)" + bits +
                                              "}");
    };
    Prefs::SetInt("kGoldCoin", 100);
    mission(0, 0);
    EventLedger::Claims progress, payments(EventLedger::Kept::Payments);
    progress.Look();
    payments.Look();

    Prefs::SetInt("kGoldCoin", 700);
    mission(600, 0);
    Prefs::SetInt("Mission1RedPoint", 1);
    progress.Look();
    payments.Look();
    Prefs::SetInt("kGoldCoin", 900);
    mission(600, 1);
    progress.Look();
    payments.Look();

    EXPECT_EQ(progress.Counts(), (std::map<ActivityType, int>{{ActivityType::Mission1, 2}}));
    EXPECT_EQ(payments.Counts(), (std::map<ActivityType, int>{{ActivityType::Mission1, 1}}));
    Prefs::DeleteAll();
}
