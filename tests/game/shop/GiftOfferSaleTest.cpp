// A gift offer's sale through the store's sheet while the offer's run turns: the weekend ends as the day turns, or
// the offer closes and a new run of it opens. A pack sold in a run counts as bought on that run only: answered after
// the turn, its contents are the player's as they would have been in time, and the run on offer now is still to be
// bought. The pass's ticket unlocks its own season: once another season has opened, it is given back and the player
// told so. The same sale answered in time is granted and counts on its run once.
#include "engine/core/Format.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/holiday_gifts/HolidayGiftTierData.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Workers.h"
#include "services/Services.h"
#include "services/store/FreeStore.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t kOfferHour = int64_t{3600} * 1000;

struct GiftSale {
    const char* name;
    const char* product;
    ActivityType run;           // the tier or offer on sale when the player taps buy
    ActivityType next;          // the one the offer opens at when it runs again
    ActivityType* onOffer;      // where the game keeps the tier on offer, for offers of several tiers
    int boughtState;            // the run's state once the pack counts on it
    bool givenBackOnceRunAgain; // the pack is worth nothing to a run opened since
    // What the offer's next run starts from, as the record keeps it once the run has ended: where the run stood when
    // the sale was asked, and where a purchase leaves it (the weekend's tiers, the series' period record).
    void (*runStarts)(int64_t end) = nullptr;
    std::string (*memory)() = nullptr;
    const char* memoryOfTheRun = ""; // as the run started
    const char* memoryBoughtIn = ""; // once a pack was bought in it
};

// The weekend that started at the first tier.
void WeekendStarts(int64_t) { PlayerData::GetActivityData().WeekEndGiftIdx = 1212; }
std::string WeekendMemory() { return std::to_string(PlayerData::GetActivityData().WeekEndGiftIdx); }

void SeriesPeriodStarts(HolidayGiftPeriodOwner owner, int64_t end) {
    HolidayGiftTierData& period = PlayerData::GetHolidayGiftTierData();
    period = {
        .OpenTier = 1, .CurTier = 1, .PeriodStartTime = TimeU::Now(), .PeriodEndTime = end, .PeriodOwner = int(owner)};
    period.SaveData();
}
void NewYearPeriodStarts(int64_t end) { SeriesPeriodStarts(HolidayGiftPeriodOwner::NewYear, end); }
void MonthlyPeriodStarts(int64_t end) { SeriesPeriodStarts(HolidayGiftPeriodOwner::Monthly, end); }
std::string SeriesMemory() {
    const HolidayGiftTierData& period = PlayerData::GetHolidayGiftTierData();
    return Format("owner {0} bought {1} tier up {2}", period.PeriodOwner, int(period.HasBought),
                  int(period.PendingTierUpOnNextOpen));
}

const GiftSale kGiftSales[] = {
    {"WeekendGift", "Sale_1", ActivityType::WeekendGift, ActivityType::WeekendGift, &ActivityMgr::weekendType,
     ActivityInfo::kFinished, false, &WeekendStarts, &WeekendMemory, "1212", "1213"},
    {"NewbieGift", "Newbie_1", ActivityType::NewbieGift1, ActivityType::NewbieGift2, &ActivityMgr::newbieType,
     ActivityInfo::kFinished, false},
    {"NewYearGift", "NewYear_1", ActivityType::NewYearGift, ActivityType::NewYearGift, &ActivityMgr::newYearType,
     ActivityInfo::kFinished, false, &NewYearPeriodStarts, &SeriesMemory, "owner 2 bought 0 tier up 0",
     "owner 2 bought 1 tier up 0"},
    // Bought with no window of its own up, the free part is granted and claimed with the pack, which ends the tier.
    // Answered after its run, the free part it brings counts as one left unclaimed at the end: the next run starts a
    // tier up, as for a pack bought in time whose free part was claimed.
    {"MonthlyGift", "Gift_1", ActivityType::MonthlyGift, ActivityType::MonthlyGift, &ActivityMgr::monthlyGiftType,
     ActivityInfo::kFinished, false, &MonthlyPeriodStarts, &SeriesMemory, "owner 1 bought 0 tier up 0",
     "owner 1 bought 1 tier up 1"},
    {"ThreeRowGiftsBundle", "Deal_4", ActivityType::ThreeRowGift, ActivityType::ThreeRowGift, nullptr,
     ActivityInfo::kClosed, false},
    {"BattlePassTicket", "BattlePass_Ticket", ActivityType::BattlePass, ActivityType::BattlePass, nullptr,
     ActivityInfo::kOpen, true},
    {"BattlePassLastChance", "RerarArid_Reward", ActivityType::BattlePass, ActivityType::BattlePass, nullptr,
     ActivityInfo::kOpen, true},
};

enum class OfferTurn { None, GameStartsAgain, RunEnds, RunOpensAgain };

std::shared_ptr<FreeStore> SalesLedgerStore() { return std::dynamic_pointer_cast<FreeStore>(Services::Get().store); }

ActivityInfo OfferInfo(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

void PutOnOffer(const GiftSale& s, ActivityType type, int64_t end) {
    PlayerData::GetActivityData().OpenActivity(type, end);
    if (s.runStarts) s.runStarts(end);
    PlayerData::GetActivityData().SaveData();
    if (s.onOffer) *s.onOffer = type;
}

// A player of level 60 at the last hour of the offer's run, the pack on the store's sheet.
void OnTheSheetInTheLastHour(Driver& driver, const GiftSale& s) {
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    ActivityMgr::Init();
    MakeTheStoresProducts();
    PutOnOffer(s, s.run, TimeU::Now() + kOfferHour);
    driver.Step();
    // As every buy button of the offer asks, naming nothing but the pack.
    IapMgr::PurchaseProduct(IapMgr::GetProductByName(s.product));
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
}

// While the sheet is up the run ends, as the day turns past its end, and with `RunOpensAgain` the offer runs again.
void WhileTheSheetIsUp(Driver& driver, const GiftSale& s, OfferTurn turn) {
    if (turn == OfferTurn::None) return;
    if (turn == OfferTurn::GameStartsAgain) {
        // As a game started again behind the sheet holds it until its home has checked the offers.
        if (s.onOffer) *s.onOffer = ActivityType::None;
        return;
    }
    driver.SetClock(OfferInfo(s.run).EndTime + 60 * 1000);
    PlayerData::GetActivityData().SetActivityState(s.run, ActivityInfo::kClosed);
    PlayerData::GetActivityData().SaveData();
    if (s.onOffer) *s.onOffer = ActivityType::None;
    if (turn == OfferTurn::RunOpensAgain) PutOnOffer(s, s.next, TimeU::Now() + 7 * 24 * kOfferHour);
    driver.Step();
}

// The player confirms on the sheet: the coins the sale brought.
int64_t ConfirmedCoins(Driver& driver) {
    const int64_t before = PlayerData::GoldCoin();
    driver.Tap("Row/confirmBtn");
    driver.Wait(1);
    return PlayerData::GoldCoin() - before;
}

// The coins the same pack brings when the player confirms in time, on a road of its own.
int64_t CoinsInTime(const GiftSale& s) {
    const std::string folder = Files::CreateTemporaryFolder();
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver;
        OnTheSheetInTheLastHour(driver, s);
        std::ofstream(folder + "/coins.txt") << ConfirmedCoins(driver);
    });
    EXPECT_EQ(ended, 0);
    int64_t coins = -1;
    std::ifstream(folder + "/coins.txt") >> coins;
    return coins;
}

class GiftOfferSale : public testing::TestWithParam<std::tuple<GiftSale, OfferTurn>> {};

std::string GiftSaleName(const testing::TestParamInfo<std::tuple<GiftSale, OfferTurn>>& info) {
    const OfferTurn turn = std::get<1>(info.param);
    const char* when[] = {"InTime", "InTimeAsTheGameStartsAgain", "AfterTheRunEnded", "AfterTheRunOpenedAgain"};
    return std::string(std::get<0>(info.param).name) + when[int(turn)];
}

}

TEST_P(GiftOfferSale, APackCountsOnTheRunItWasSoldInOrIsGivenBack) {
    const auto& [s, turn] = GetParam();
    // A game started again behind the sheet answers in time: the run it was sold in goes on.
    const bool answeredInTime = turn == OfferTurn::None || turn == OfferTurn::GameStartsAgain;
    const int64_t inTime = answeredInTime ? -1 : CoinsInTime(s);
    Driver driver;
    OnTheSheetInTheLastHour(driver, s);
    const ActivityInfo sold = OfferInfo(s.run);
    const bool passOnItsSeason = s.run == ActivityType::BattlePass;
    WhileTheSheetIsUp(driver, s, turn);
    const ActivityInfo turned = OfferInfo(s.next);
    const int64_t coins = ConfirmedCoins(driver);
    const int purchases = PlayerData::GetIapData().GetIapPurchaseCount(s.product);
    ASSERT_EQ(SalesLedgerStore()->Ledger().size(), 1u);

    if (turn == OfferTurn::RunOpensAgain && s.givenBackOnceRunAgain) {
        EXPECT_TRUE(driver.Shows("Purchase not delivered"));
        EXPECT_FALSE(driver.Window("PayResultAlert")) << "no success over nothing";
        EXPECT_EQ(SalesLedgerStore()->Ledger()[0].settled, FreeStore::Settled::GivenBack);
        EXPECT_EQ(purchases, 0);
        EXPECT_EQ(coins, 0);
        EXPECT_FALSE(ActivityMgr::isBpTicketActivated) << "the new season's ticket is still to be bought";
        EXPECT_EQ(OfferInfo(s.next).State, turned.State);
        return;
    }
    EXPECT_FALSE(driver.Shows("Purchase not delivered"));
    EXPECT_EQ(purchases, 1) << "granted once";
    driver.WaitUntil("the store finishing the sale",
                     [&] { return SalesLedgerStore()->Ledger()[0].settled == FreeStore::Settled::Finished; });
    if (answeredInTime) {
        if (passOnItsSeason)
            EXPECT_TRUE(ActivityMgr::isBpTicketActivated);
        else
            EXPECT_EQ(OfferInfo(s.run).State, s.boughtState) << "the run it was sold in counts it as bought";
        EXPECT_EQ(OfferInfo(s.run).OpenTimes, sold.OpenTimes);
        return;
    }
    EXPECT_EQ(coins, inTime) << "the pack holds what it holds in time";
    if (turn == OfferTurn::RunOpensAgain) {
        EXPECT_EQ(OfferInfo(s.next).State, ActivityInfo::kOpen) << "the run opened since is still to be bought";
        EXPECT_EQ(OfferInfo(s.next).OpenTimes, turned.OpenTimes);
    } else {
        EXPECT_EQ(OfferInfo(s.run).State, ActivityInfo::kClosed) << "the ended run stays closed";
    }
    if (s.onOffer == &ActivityMgr::monthlyGiftType)
        EXPECT_EQ(PlayerData::GetActivityData().MothlyGiftClaimCount, 0) << "no free claim waits on the new run";
    if (s.memory && turn == OfferTurn::RunEnds)
        EXPECT_EQ(s.memory(), s.memoryBoughtIn) << "the ended run keeps the purchase that the next one starts from";
    if (s.memory && turn == OfferTurn::RunOpensAgain)
        EXPECT_EQ(s.memory(), s.memoryOfTheRun) << "the run opened since counts nothing of it";
}

INSTANTIATE_TEST_SUITE_P(Gifts, GiftOfferSale,
                         testing::Combine(testing::ValuesIn(kGiftSales),
                                          testing::Values(OfferTurn::None, OfferTurn::GameStartsAgain,
                                                          OfferTurn::RunEnds, OfferTurn::RunOpensAgain)),
                         GiftSaleName);

// Every pack of the content whose grant writes on an event's record, found by granting each with every event
// running: a case of the table above, or a pack that carries the board or the run it was sold for of its own (the
// merge boards' packs, passes and chain cells, the bank's and the coin challenge's), whose sales their own checks
// play.
TEST(GiftOfferSales, EveryPackThatCountsOnAnEventsRunIsACaseOfTheTable) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    ActivityMgr::Init();
    MakeTheStoresProducts();
    for (int kind = 1; kind <= kLastActivityKind; ++kind)
        PlayerData::GetActivityData().OpenActivity(ActivityType(kind), TimeU::Now() + kOfferHour);
    // The offers of several tiers or gifts on sale at their first.
    ActivityMgr::newbieType = ActivityType::NewbieGift1;
    ActivityMgr::weekendType = ActivityType::WeekendGift;
    ActivityMgr::newYearType = ActivityType::NewYearGift;
    ActivityMgr::monthlyGiftType = ActivityType::MonthlyGift;
    PlayerData::GetActivityData().SaveData();
    driver.Step();
    const ActivityData running = PlayerData::GetActivityData();
    Prefs::Commit();
    const std::optional<std::string> before = Prefs::GetText("kActivityData");

    std::set<IapProductType> inTheTable;
    for (const GiftSale& s : kGiftSales) inTheTable.insert(IapMgr::GetProductByName(s.product)->productType);
    const std::set<IapProductType> carryTheirOwn = {IapProductType::MergeGift, IapProductType::MergeGift2,
                                                    IapProductType::MergePass, IapProductType::MergeEndlessGift,
                                                    IapProductType::PiggyOrCoinChallenge};
    int counting = 0;
    for (const auto& [name, config] : ConfigMgr::Instance()->iapConfig.iapProductConfigDic) {
        IapProduct* product = IapMgr::GetProductByName(name);
        ASSERT_TRUE(product);
        IapMgr::Iap_PurchaseSuccess(*product);
        PlayerData::GetActivityData().SaveData();
        Prefs::Commit();
        if (Prefs::GetText("kActivityData") != before) {
            ++counting;
            EXPECT_TRUE(inTheTable.contains(product->productType) || carryTheirOwn.contains(product->productType))
                << name << " counts on an event's run and is no case of the table";
        }
        PlayerData::GetActivityData() = running;
        PlayerData::GetActivityData().SaveData();
        UIMgr::Instance()->CloseAllAlert();
        driver.Step();
    }
    EXPECT_GT(counting, 0);
}
