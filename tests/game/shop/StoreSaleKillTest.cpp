// A sale of the store and its grant, with the game killed at each of its steps and started again on what it saved:
// the next start settles what the kill left, so that the player has the pack and the store keeps the payment, or has
// neither and the payment comes back; never the pack with the payment returned, the payment kept for nothing, or the
// pack twice. The store's ledger outlives the kill, as a real store's does.
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/ObserverMgr.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "lab/Driver.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/store/FreeStore.h"
#include "tests/game/KilledGame.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace {

constexpr const char* kPack = "Coin_1";

// The embedded store, with the game killed as the store hears that a sale is finished: before it has taken the word,
// or right after.
class KilledAtTheFinish final : public Store {
public:
    KilledAtTheFinish(std::shared_ptr<Store> inner, bool afterIt) : inner(std::move(inner)), afterIt(afterIt) {}

    void Connect(std::vector<StoreProduct> products, Finished done) override { inner->Connect(products, done); }
    bool IsReady() const override { return inner->IsReady(); }
    std::optional<StoreProduct> Find(std::string_view id) const override { return inner->Find(id); }
    void Purchase(const StoreProduct& product, std::string title, Answered<StoreSale> done) override {
        inner->Purchase(product, std::move(title), done);
    }
    void Finish(const StoreSale& sale) override {
        if (!afterIt) raise(SIGKILL);
        inner->Finish(sale);
        raise(SIGKILL);
    }
    void GiveBack(const StoreSale& sale) override { inner->GiveBack(sale); }
    std::vector<StoreSale> Unsettled() const override { return inner->Unsettled(); }

private:
    std::shared_ptr<Store> inner;
    bool afterIt;
};

struct KillPoint {
    const char* name;
    void (*arm)(); // what kills the game on the sale's way, if `play` does not return first
    bool granted;  // whether the pack is the player's after the next start
    bool told;     // whether the next start tells the player that a sale they paid for was not delivered
};

void NoArm() {}
void InTheGrantsFrame() {
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", [] { raise(SIGKILL); });
}
void BeforeTheStoreHearsOfIt() {
    Services::Get().store = std::make_shared<KilledAtTheFinish>(Services::Get().store, false);
}
void OnceTheStoreHeardOfIt() {
    Services::Get().store = std::make_shared<KilledAtTheFinish>(Services::Get().store, true);
}

const KillPoint kKillPoints[] = {
    {"WithTheSheetUp", &NoArm, false, false},
    {"InTheFrameOfTheGrant", &InTheGrantsFrame, false, true},
    {"OnceTheGrantIsSavedBeforeTheStoreHearsOfIt", &BeforeTheStoreHearsOfIt, true, false},
    {"OnceTheStoreHeardOfIt", &OnceTheStoreHeardOfIt, true, false},
    {"AfterTheThanks", &NoArm, true, false},
};

std::shared_ptr<FreeStore> TheStore() { return std::dynamic_pointer_cast<FreeStore>(Services::Get().store); }

void ToTheSheet(Driver& driver) {
    IapMgr::PurchaseProduct(IapMgr::GetProductByName(kPack));
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
}

class StoreSaleKill : public testing::TestWithParam<KillPoint> {};

}

TEST_P(StoreSaleKill, TheNextStartSettlesWhatTheKillLeftOnce) {
    const KillPoint& k = GetParam();
    KilledGame killed;
    const std::string coinsFile = killed.folder + "/coins.txt";
    ASSERT_TRUE(killed.Play([&](Driver& driver) {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        MakeTheStoresProducts();
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        k.arm();
        ToTheSheet(driver);
        if (k.name == std::string_view("WithTheSheetUp")) return;
        driver.Tap("Row/confirmBtn");
        driver.WaitForWindow("PayResultAlert");
        driver.Step(5);
    }));
    int coins = 0;
    std::ifstream(coinsFile) >> coins;
    constexpr const char* kNotDelivered = "The game stopped before your purchase could be delivered, so it was not "
                                          "delivered. You will get your money back.";
    // Killed again with that message up and unanswered: the start after tells it again, and gives nothing back twice.
    if (k.told)
        ASSERT_TRUE(killed.Play([&](Driver& driver) {
            driver.Launch();
            driver.WaitForHome();
            driver.WaitUntil("the message", [&] { return driver.Shows(kNotDelivered); });
        }));

    Driver& driver = killed.Launch();
    driver.Wait(1);
    const int pack = IapMgr::GetProductByName(kPack)->productConfig.GetCoinRewardConfig()->rewardCount;
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount(kPack), k.granted ? 1 : 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + (k.granted ? pack : 0));
    EXPECT_TRUE(TheStore()->Unsettled().empty()) << "the store holds no payment the game has not settled";
    for (const FreeStore::Entry& entry : TheStore()->Ledger())
        EXPECT_EQ(entry.settled, k.granted ? FreeStore::Settled::Finished : FreeStore::Settled::GivenBack)
            << entry.sale.id << ": the store keeps the payment exactly when the pack was granted";
    EXPECT_FALSE(Prefs::HasKey("StoreSalesGranted")) << "every note settled";
    // A payment returned for a pack the player never got is told, once they are home; a sale never confirmed took
    // nothing, and is not.
    driver.WaitForHome();
    if (k.told) {
        driver.WaitUntil("the message", [&] { return driver.Shows(kNotDelivered); });
        driver.Tap("CommonAlert/continueBtn");
        driver.WaitForWindowToClose("CommonAlert");
    }
    driver.Wait(2);
    EXPECT_FALSE(driver.Shows(kNotDelivered)) << (k.told ? "told once" : "nothing was paid for");
    EXPECT_FALSE(Prefs::HasKey("OwedMessages"));

    // The honest sale after the start: granted, and finished once saved.
    const size_t before = TheStore()->Ledger().size();
    ToTheSheet(driver);
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    driver.Step(3);
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount(kPack), k.granted ? 2 : 1);
    ASSERT_EQ(TheStore()->Ledger().size(), before + 1);
    EXPECT_EQ(TheStore()->Ledger().back().settled, FreeStore::Settled::Finished);
}

INSTANTIATE_TEST_SUITE_P(Kills, StoreSaleKill, testing::ValuesIn(kKillPoints),
                         [](const testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

// A start that cannot reach the store settles what the kill left once the store answers again, in the same run, and
// tells the player then.
TEST(StoreSaleKillUnreached, WhatTheKillLeftIsSettledAndToldOnceTheStoreAnswers) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&](Driver& driver) {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        MakeTheStoresProducts();
        InTheGrantsFrame();
        ToTheSheet(driver);
        driver.Tap("Row/confirmBtn");
        driver.WaitForWindow("PayResultAlert");
    }));
    ServiceLink::Set(Service::Store, {.offline = true});
    Driver& driver = killed.Launch();
    driver.WaitForHome();
    driver.Wait(2);
    ASSERT_EQ(TheStore()->Unsettled().size(), 1u) << "the payment is held while the store cannot be reached";
    EXPECT_FALSE(driver.Shows("Purchase not delivered"));

    ServiceLink::Set(Service::Store, {});
    driver.WaitUntil("the message", [&] { return driver.Shows("Purchase not delivered"); }, 40);
    EXPECT_TRUE(TheStore()->Unsettled().empty());
    EXPECT_EQ(TheStore()->Ledger().back().settled, FreeStore::Settled::GivenBack);
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount(kPack), 0);
}
