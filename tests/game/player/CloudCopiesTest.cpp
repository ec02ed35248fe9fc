// What two copies of one account's save earned apart, from the copy that this device and the cloud last had in common.
#include "game/player/CloudCopies.h"
#include "engine/core/Json.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"

#include <gmock/gmock.h>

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

class CloudCopiesApart : public testing::Test {
protected:
    CloudCopiesApart() { Prefs::Open(Os::DataFolder()); }
};

}

// The tablet took the phone's copy, bought a pack and used two boosters; the phone, which kept its own copy and won a
// level meanwhile, takes what the tablet gained (the pack and its coins) and none of what it spent.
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
    EXPECT_FALSE(changed.contains("kItemData")) << "the boosters the tablet used went on its own copy's levels";
    EXPECT_EQ(Packs(changed), 1);

    // Met once, taken in: the same cloud copy at the next start adds nothing again.
    CloudCopies::NoteMet(kAccount, tablets);
    EXPECT_TRUE(CloudCopies::EarnedBeyond(Copy("400", 3840, 5, 1), tablets, *CloudCopies::CommonCopy(kAccount, tablets))
                    .empty());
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
