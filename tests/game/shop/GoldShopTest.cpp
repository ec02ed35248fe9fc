/*
 * Checks the gold shop's offer, its bought marks and its refusals by moving a simulated clock
 * through one week over a small hand-made table. The day has three periods of eight hours, and a
 * row's type says which weekday and period it belongs to. Asking the shop anything first brings
 * the stored offer up to the clock, which also clears the marks of a period that has passed.
 */
#include "engine/core/Time.h"
#include "game/config/ShopTables.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"
#include "game/shop/GoldShopData.h"
#include "game/shop/GoldShopMgr.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// 2025-06-02 is a Monday.
int64_t Monday(int hour, int minute = 0, int second = 0) {
    // Hours may run past 24 to reach later days: Monday(24) is Tuesday at midnight, and Monday(6 *
    // 24 + 3) is Sunday at three.
    return DateTime(2025, 6, 2).Stamp() + hour * TimeU::kMsPerHour + minute * TimeU::kMsPerMinute +
           second * TimeU::kMsPerSecond;
}

class GoldShop : public testing::Test {
protected:
    void SetUp() override {
        GoldShopCFG::items.clear();
        const auto row = [](int id, int type, int price) {
            // The thousands digit of the type is the weekday, from 1 for Monday to 7 for Sunday,
            // and the tens digit is the period: 3 before eight, 1 until sixteen, 2 until midnight.
            // So 7130 and 7039 read like 7030, while a tens digit of 0 or 4 matches no period.
            GoldShopCFG::items[std::to_string(id)] = {.Id = id, .Type = type, .Price = price, .Rewards = "11_2"};
        };
        row(1, 1030, 100); // Monday before eight, three rows: only two are offered
        row(2, 1030, 100);
        row(3, 1030, 100);
        row(4, 1010, 100); // Monday day
        row(5, 1020, 100); // Monday evening
        row(6, 2030, 100); // Tuesday night
        row(7, 7030, 100); // Sunday night, and two more that read the same
        row(8, 7130, 100);
        row(9, 7039, 100);
        row(10, 7000, 100); // digits that mean no period
        row(11, 7040, 100);
        PlayerData::SetGoldShopData({});
        PlayerData::SetGoldCoin(1000);
    }

    static std::vector<int> OfferedAt(int64_t stamp) {
        WallClock::Simulate(stamp);
        return GoldShopMgr::Instance().GetProductList();
    }
};

}

// A boundary belongs to the period it starts: at 7:59:59 the night's rows 1 and 2 are offered, at
// 8:00:00 the day's row 4.
TEST_F(GoldShop, EachPeriodOffersTheFirstTwoRowsOfItsWeekdayAndEndsAtItsBoundary) {
    const struct {
        int64_t now;
        std::vector<int> offered;
        int64_t next;
    } cases[] = {
        {Monday(7, 59, 59), {1, 2}, Monday(8)},
        {Monday(8), {4}, Monday(16)},
        {Monday(16, 30), {5}, Monday(24)},
        {Monday(24), {6}, Monday(32)},
        {Monday(6 * 24 + 3), {7, 8}, Monday(6 * 24 + 8)},
        {Monday(6 * 24 + 12), {}, Monday(6 * 24 + 16)},
    };
    for (const auto& c : cases) {
        // Reading the list is what refreshes NextUpdateTime, so this check must run before the one
        // below.
        EXPECT_THAT(OfferedAt(c.now), ElementsAreArray(c.offered)) << TimeU::Stamp2DataUtcTime(c.now).Hour();
        EXPECT_EQ(PlayerData::GetGoldShopData().NextUpdateTime, c.next);
    }
}

TEST_F(GoldShop, BoughtPacksStayTickedUntilThePeriodTurns) {
    GoldShopMgr& shop = GoldShopMgr::Instance();
    EXPECT_THAT(OfferedAt(Monday(3)), ElementsAre(1, 2));
    // One bit per slot, the lowest for slot 0: 0b10 marks only the second pack, and 0b11 marks
    // both.
    PlayerData::GetGoldShopData().StateFlag = 0b10;
    EXPECT_FALSE(shop.IsProductBought(0));
    EXPECT_TRUE(shop.IsProductBought(1));
    EXPECT_FALSE(shop.IsAllProductBought());
    PlayerData::GetGoldShopData().StateFlag = 0b11;
    EXPECT_TRUE(shop.IsAllProductBought());

    WallClock::Simulate(Monday(8));
    // No list is read after the clock moves, so the question itself has to notice the turn and
    // drop the old marks.
    EXPECT_FALSE(shop.IsProductBought(1));
    EXPECT_EQ(PlayerData::GetGoldShopData().StateFlag, 0u);
    WallClock::Simulate(Monday(6 * 24 + 12));
    EXPECT_TRUE(shop.IsAllProductBought()) << "a period without packs has nothing left to buy";
}

TEST_F(GoldShop, ASaleIsRefusedWhenBoughtTooPoorOrNoLongerThePackShown) {
    GoldShopMgr& shop = GoldShopMgr::Instance();
    WallClock::Simulate(Monday(15, 59, 50));
    ASSERT_EQ(shop.GetProductId(0), 4);
    // The last argument is the id of the pack the player was shown; a sale goes through only while
    // the slot still holds it.
    EXPECT_TRUE(shop.BuyProduct(0, false, 4));
    EXPECT_FALSE(shop.BuyProduct(1, false, -1)) << "no pack in that slot";

    PlayerData::SetGoldCoin(99);
    EXPECT_FALSE(shop.BuyProduct(0, false, 4));
    PlayerData::SetGoldCoin(1000);
    PlayerData::GetGoldShopData().StateFlag = 1;
    EXPECT_FALSE(shop.BuyProduct(0, false, 4));

    // The confirmation stayed open over the turn of the period: the slot now holds the evening's pack.
    WallClock::Simulate(Monday(16));
    EXPECT_FALSE(shop.BuyProduct(0, false, 4));
    // Slot 0 was marked as bought in the day's period, so this succeeds only because the turn
    // cleared the mark.
    EXPECT_TRUE(shop.BuyProduct(0, false, 5));
    EXPECT_EQ(PlayerData::GoldCoin(), 1000) << "asking changes nothing";
}
