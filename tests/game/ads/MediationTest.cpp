/*
 * Checks how the mediation turns an advert's price into its next requests, without a stage or a
 * network. A price becomes micro-dollars, these find a place in a sorted table of floors, and the
 * request chain asks for the groups around it one by one. ChainRig plays the network and answers
 * each load in the second it was asked. The display picker then chooses among what the lanes hold.
 * First login and wall clock are shared by the process, so the tests of the second lane set the
 * login themselves.
 */
#include "engine/core/Lists.h"
#include "game/ads/AdLoadQueues.h"
#include "game/ads/channels/AdsIdData.h"
#include "game/ads/kv/KVAdDebugOverride.h"
#include "game/ads/kv/KVDisplayPicker.h"
#include "game/ads/kv/KVGroupHelper.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"

#include "engine/core/Frame.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

AdPrice Dollars(const char* amount) { return LoadedAdValue::Parse(amount, "USD", "estimated"); }

// A chain on a clock of its own, whose loads succeed for the groups in `filled`.
struct ChainRig {
    // The clock's lambda points at this rig, so a rig must stay where it was built. `nowMs` is
    // declared before `chain` so that it already holds 0 while the chain is constructed.
    explicit ChainRig(bool withKv2)
        : chain(KVGroupHelper::BuiltInFloorTable(KVAdKind::RV), &KVGroupHelper::GetNativeFloorTable,
                Unowned([this] { return nowMs; }), KVAdKind::RV, withKv2) {}

    // Returns each request as "second:group".
    std::vector<std::string> Run(int seconds) {
        requests.clear();
        // The clock runs on between calls: a second Run(10) covers the seconds 10 to 19.
        for (const int64_t end = nowMs + seconds * 1000; nowMs < end; nowMs += 1000) {
            // A lane that holds an advert may not load. The flags are worked out anew each second,
            // so emptying a slot between runs opens its lane again.
            context.Kv1CanLoad = !context.Kv1.Ready;
            context.Kv2CanLoad = !context.Kv2.Ready;
            for (const KVChainAction& action : chain.TryStart(context)) CarryOut(action);
        }
        return requests;
    }

    void CarryOut(const KVChainAction& action) {
        if (action.Kind != KVChainActionKind::Load) return;
        requests.push_back(Format("{0}:{1}", nowMs / 1000, KVLog::FormatGroup(action.UserGroup)));
        KVCandidate& slot = action.Slot == KVSlotId::Kv1 ? context.Kv1 : context.Kv2;
        // An empty group is a request without a floor, logged as KV0; it succeeds only if `filled`
        // holds "".
        slot.Ready = Lists::Contains(filled, action.UserGroup);
        slot.Loaded = slot.Ready ? Dollars("0.05") : nullptr;
        // The chain may answer with a further action, carried out in the same second; anything but
        // a Load ends the recursion.
        CarryOut(chain.OnLoadFinished(action.Generation, action.Slot, slot.Ready, slot.Loaded, slot.OnPaid));
    }

    int64_t nowMs = 0;
    KVRequestChain chain;
    KVChainContext context{.Tier = KVAdTier::High};
    std::vector<std::string> filled;
    std::vector<std::string> requests;
};

}

TEST(AdPrice, OnlyDollarsCanBePlaced) {
    EXPECT_EQ(LoadedAdValue::Parse(" 5e-2 ", "usd", "")->TryToLayerMicros(), 50'000);
    EXPECT_EQ(LoadedAdValue::FromPaidMicros(12'345, "USD", "Estimated")->LogValue(), "0.012345 USD，精度=预估");
    EXPECT_FALSE(LoadedAdValue::Parse("1", "EUR", "")->TryToLayerMicros());
    // A readable number, but its 1e36 micros are far beyond a 64-bit integer.
    EXPECT_FALSE(Dollars("1e30")->TryToLayerMicros());
    EXPECT_EQ(Dollars(" ")->State, LoadedAdValueState::Missing);
    for (const char* bad : {"-1", "1,000", "NaN"}) EXPECT_EQ(Dollars(bad)->State, LoadedAdValueState::Invalid) << bad;
}

// The developer's override puts the price as typed on every load, and its button shows that price: a price kept as a
// float is not a tenth of a micro-dollar off.
TEST(KVAdDebugOverride, EachLoadTakesThePriceAsTyped) {
    QVConst::kDebugMode = 0;
    using KVAdDebugOverride::Target;
    // A float holds 2.5 exactly but not the other three, so the exact comparison below catches a
    // price that went through one.
    for (const auto& [typed, price] : {std::pair{"0.3", 0.3}, {"2.5", 2.5}, {"0.07", 0.07}, {"1e-3", 0.001}}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(KVAdDebugOverride::TrySetUsdFromString(Target::RvKv, typed));
        const AdPrice kept = KVAdDebugOverride::ApplyLoaded(Target::RvKv, Dollars("0.05"));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Value, price);
        EXPECT_EQ(KVAdDebugOverride::GetButtonLabel(Target::RvKv), Format("RV KV\n开 {0:0.####} USD", price));
    }
    EXPECT_EQ(KVAdDebugOverride::ApplyLoaded(Target::RvNative, Dollars("0.05"))->Value, 0.05) << "another target's own";
}

TEST(KVFloorTable, KeepsGoodMembersAndClampsWindowsToItsEnds) {
    // Sorted from the highest floor: top 9, a 5, b 5, low 1. Equal floors go by name, and the
    // unreadable and the negative one are dropped.
    const KVFloorTable table(R"({"b":"5","a":"5","bad":"x","low":"1","top":"9","minus":"-1"})");
    const auto window = [&](int64_t micros, KVWindowKind kind) {
        return KVFloorWindow::Build(table.GetSorted(), table.LocateN(micros), kind);
    };
    // 5,000 micros are 0.005 USD, which is floor 5 and so the place of "a". The window reaches
    // past the top and is cut there; its last entry is the request without a floor.
    EXPECT_THAT(window(5000, KVWindowKind::MidLow), ElementsAre("top", "a", "b", ""));
    EXPECT_THAT(window(0, KVWindowKind::Native), ElementsAre("a", "b", "low"));
    EXPECT_THAT(window(99'000, KVWindowKind::HighShort), ElementsAre("top"));
    EXPECT_THAT(window(-1, KVWindowKind::BGroupKv1), ElementsAre(""));
    EXPECT_TRUE(KVFloorTable("{").GetSorted().empty());
}

TEST(KVRequestChain, WalksDownThenRetriesWithoutAFloorThenRests) {
    ChainRig rig(false);
    rig.context.Kv1.OnPaid = Dollars("0.05");
    // 0.05 USD is floor 50, RVGroup15: the walk starts two groups above it and ends one below, at
    // two-second steps. The requests without a floor then follow after 5, 10, 15 and 3 seconds.
    EXPECT_THAT(rig.Run(42), ElementsAre("0:RVGroup13", "2:RVGroup14", "4:RVGroup15", "6:RVGroup16", "8:KV0", "13:KV0",
                                         "23:KV0", "38:KV0", "41:KV0"));
    // An answer with an old generation changes nothing, even a successful one. The chain counts as
    // busy between loads too, since the rig leaves none pending.
    EXPECT_EQ(rig.chain.OnLoadFinished(1, KVSlotId::Kv1, true, Dollars("1"), {}).Kind, KVChainActionKind::None);
    EXPECT_TRUE(rig.chain.IsBusy());
}

TEST(KVRequestChain, FallsBackOnTheNativePriceAfterThreeFailures) {
    ChainRig rig(false);
    rig.context.Native = {true, Dollars("0.4")};
    // Without a price of its own the chain starts with no floor. At 30 the native 0.4 USD takes
    // over: floor 400 is the table's first, so the walk begins at RVGroup1.
    EXPECT_THAT(rig.Run(33), ElementsAre("0:KV0", "5:KV0", "15:KV0", "30:RVGroup1", "32:RVGroup2"));
}

TEST(KVRequestChain, TheSecondLaneWakesAfterTheFirstDayAndAimsHigher) {
    PlayerData::SetFirstLoginTime(TimeU::Now());
    ChainRig rig(true);
    rig.filled = {"", "RVGroup14"};
    EXPECT_THAT(rig.Run(10), ElementsAre("0:KV0"));

    // Only the wall clock jumps, which ends the first day; the rig's own seconds go on from 10.
    WallClock::Shift(TimeU::kMsPerDay);
    // The played price must be handed over before the slot is emptied, as it is read from there.
    rig.chain.OnKv1Played(rig.context.Kv1.Loaded);
    rig.context.Kv1 = {};
    // From the same 0.05 USD the first lane begins at floor 55 and fills at once, while the second
    // begins at 70 and walks down to 55.
    EXPECT_THAT(rig.Run(10), ElementsAre("10:RVGroup14", "10:RVGroup12", "12:RVGroup13", "14:RVGroup14"));
    EXPECT_TRUE(rig.context.Kv2.Ready);
}

// A refill that finds nothing is tried again at once from the first lane's price, and only a second miss in a row
// after the lane has once loaded waits 15 seconds; the Mid tier never starts the lane.
TEST(KVRequestChain, TheSecondLaneRetriesAtOnceThenRestsAfterASecondMiss) {
    PlayerData::SetFirstLoginTime(TimeU::Now() - TimeU::kMsPerDay);
    ChainRig rig(true);
    rig.filled = {"", "RVGroup14"};
    rig.Run(2);
    rig.chain.OnKv1Played(rig.context.Kv1.Loaded);
    rig.context.Kv1 = {};
    rig.Run(8);
    ASSERT_TRUE(rig.context.Kv2.Ready);

    // Shown, and nothing to be had any more: its own price first, then the first lane's at once, then a rest.
    rig.chain.SyncKv2CachedPriceFromPlayed(rig.context.Kv2.Loaded);
    rig.chain.OnSlotConsumed(KVSlotId::Kv2);
    rig.context.Kv2 = {};
    rig.filled = {};
    // Both prices are 0.05 USD here, so each walk names the same groups. The first miss ends at 14
    // and is retried at 15; the second ends at 19, and 15 seconds later it is 34.
    EXPECT_THAT(rig.Run(40), ElementsAre("10:RVGroup12", "12:RVGroup13", "14:RVGroup14", "15:RVGroup12", "17:RVGroup13",
                                         "19:RVGroup14", "34:RVGroup12", "36:RVGroup13", "38:RVGroup14"));

    rig.Run(20);
    rig.chain.OnSlotConsumed(KVSlotId::Kv2);
    rig.context.Tier = KVAdTier::Mid;
    // The first lane still holds its advert, so a request from either lane would show here.
    EXPECT_THAT(rig.Run(40), testing::IsEmpty());
}

TEST(KVDisplayPicker, ShowsTheUnpricedFirstAndThenTheDearest) {
    const KVCandidate none, cheap{true, Dollars("0.01")}, dear{true, Dollars("0.02")}, unpriced{true, Dollars("0")};
    const KVCandidate euros{true, LoadedAdValue::Parse("9", "EUR", "")};
    using KVDisplayPicker::Pick;
    EXPECT_EQ(Pick(KVAdTier::High, cheap, none, dear), KVPickId::Native);
    EXPECT_EQ(Pick(KVAdTier::High, dear, dear, dear), KVPickId::Kv2);
    EXPECT_EQ(Pick(KVAdTier::High, dear, dear, unpriced), KVPickId::Native);
    // Nine euros cannot be placed among dollars, so they lose to two cents.
    EXPECT_EQ(Pick(KVAdTier::High, cheap, euros, dear), KVPickId::Native);
    EXPECT_EQ(Pick(KVAdTier::Mid, cheap, dear, euros), KVPickId::Kv1);
    // The Mid tier passes over the second lane even when nothing else is ready.
    EXPECT_EQ(Pick(KVAdTier::Mid, none, dear, none), KVPickId::None);
}

TEST(AdLoadQueues, AHoldThatNobodyEndsLastsThirtySeconds) {
    AdLoadQueues queues;
    std::vector<int> ranAt;
    const AdEvent request{Unowned([&] { ranAt.push_back(int(Time::Now())); }), AdLoadType::RV, 3, true, 5};
    // The same request is offered every frame, yet repeats add no runs. The expected times are
    // absolute, so the engine's clock must start at 0.
    for (; Time::Now() < 60; Frame::Step(0.1)) {
        queues.AddAdEvent(request);
        queues.UpdateEvent();
    }
    // The 38 seconds between the runs are the hold's 30 plus the request's 5 and 3.
    EXPECT_THAT(ranAt, ElementsAre(3, 41));
}

TEST(KVGroupHelper, TheBuiltInFloorTablesNameEveryGroupWithItsFloor) {
    const std::vector<double> rewarded{400, 350, 300, 260, 220, 180, 160, 140, 120, 100, 80, 70,
                                       60,  55,  50,  45,  40,  35,  30,  25,  20,  17,  15, 12,
                                       11,  9,   8,   7,   6,   5,   4.5, 4,   3,   2,   1};
    const std::vector<double> native{280, 263, 245, 228, 210, 193, 175, 158, 140, 126, 112, 102, 91,
                                     81,  70,  63,  56,  49,  42,  35,  30,  25,  21,  18,  15,  13,
                                     11,  9,   8,   7,   6,   5,   4,   3,   2,   1.5, 1};
    const auto check = [](const KVFloorTable& table, const char* prefix, const std::vector<double>& floors) {
        const std::vector<KVFloorEntry>& sorted = table.GetSorted();
        // Guards the indexing below; a failure leaves only this lambda, so the other tables are
        // still checked.
        ASSERT_EQ(sorted.size(), floors.size()) << prefix;
        for (size_t i = 0; i < floors.size(); ++i) {
            EXPECT_EQ(sorted[i].Group, Format("{0}{1}", prefix, i + 1)) << prefix;
            EXPECT_DOUBLE_EQ(sorted[i].Floor, floors[i]) << sorted[i].Group;
        }
    };
    check(KVGroupHelper::BuiltInFloorTable(KVAdKind::RV), "RVGroup", rewarded);
    check(KVGroupHelper::BuiltInFloorTable(KVAdKind::Int), "INTGroup", rewarded);
    check(KVGroupHelper::GetNativeFloorTable(), "NativeGroup", native);
}

TEST(AdsIdData, TheSecondChannelsUnitsComeInTheirNetworksOrderAndNeverTwice) {
    const auto order = [](const std::vector<RecordAdsIdData>& units) {
        std::string networks;
        for (const RecordAdsIdData& unit : units) networks += unit.channel == AdsChannel::Yandex ? 'Y' : 'B';
        return networks;
    };
    EXPECT_EQ(order(AdsIdData::RVAdsIds()), "YBYBYYBYBYBYBYYBYBYY");
    EXPECT_EQ(order(AdsIdData::InterstitialAdsIds()), "YBYBYYBYBYBYBYYBYBYY");
    EXPECT_EQ(order(AdsIdData::BannerAdsIds()), "YYBYYBYBYBYBYYBYY");
    std::set<std::string> ids;
    for (const auto& list : {AdsIdData::RVAdsIds(), AdsIdData::InterstitialAdsIds(), AdsIdData::BannerAdsIds()}) {
        for (const RecordAdsIdData& unit : list) {
            EXPECT_FALSE(unit.AdsId.empty());
            ids.insert(unit.AdsId);
        }
    }
    // 20 + 20 + 17 units: one id used twice, even across two lists, would make the set smaller.
    EXPECT_EQ(ids.size(), 57u);
}
